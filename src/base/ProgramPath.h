#pragma once
#include <filesystem>

namespace korvane {

// `Path`: the program folder. Every data path is Path() / "Temp" | "Filters" | "Scripts" / ...
// It defaults to the folder of the running executable (the current folder when asked before the
// application object exists); tests point it at a temporary folder.
std::filesystem::path Path();
void SetPath(const std::filesystem::path& folder);

}  // namespace korvane
