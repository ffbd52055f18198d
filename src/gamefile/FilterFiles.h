#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// Filter files: Path()/"Filters"/NAME.fltr, one filter line and CR LF, Windows-1252. A filter name
// becomes a file name, so every operation checks it and touches only regular files that resolve
// inside the Filters folder; a refusal throws EGameFile with a short message ending in "!".

std::filesystem::path FiltersFolder();

// The refusal message for a name that cannot name a filter file (empty after trimming, a path
// separator, a control character or NUL, "." or "..", too long for a file name), else "".
std::string CheckFilterName(std::string_view name);

// FiltersFolder()/NAME.fltr after CheckFilterName (throws its message).
std::filesystem::path FilterFilePath(std::string_view name);

// The names of the regular "*.fltr" files of the folder (the file name up to its last "."),
// sorted; directories and other entries named like filters are skipped. Creates the folder.
std::vector<std::string> ListFilters();

// The first line of the filter's file as UTF-8 ("" for an empty file); std::nullopt when there
// is no such file.
std::optional<std::string> ReadFilterFile(std::string_view name);

// Creates the folder if needed and writes the line and CR LF, replacing an existing file (the
// new content is written beside it and renamed over it). Throws EGameFile when the name is
// refused, the line holds a line break or a character Windows-1252 lacks, or writing fails.
void WriteFilterFile(std::string_view name, std::string_view line);

// Deletes the filter's file; false when there was none. Throws EGameFile for a refused name or
// an entry that is not a regular file.
bool DeleteFilterFile(std::string_view name);

}  // namespace korvane
