#pragma once
#include <filesystem>

namespace korvane {

// `Path`: the program folder. Every data path is Path() / "Temp" | "Filters" | "Scripts" / ...
// It defaults to the folder of the running executable; tests point it at a temporary folder.
std::filesystem::path Path();
void SetPath(const std::filesystem::path& folder);

}  // namespace korvane
