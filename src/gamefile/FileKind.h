#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace korvane {

// The kind of a game file, decided by its exact size and extension.
enum RosterType : std::uint8_t { rtRoster = 0, rtAssociation = 1, rtMyPlayer = 2, rtDraftClass = 3 };

// 2,129,952 bytes with ".ROS": roster; 3,491,424 with ".FXG": association; 4,123,456 with ".CMG":
// MyPlayer; every other combination: roster. The extension is compared in upper case.
RosterType DefineFileType(std::uint64_t size, std::string_view extension);
// The same for a file on disk (opened for reading only); throws EGameFile "Cannot open file ...".
RosterType DefineFileType(const std::filesystem::path& file);

// Bytes between the checksum word and the table database: 0, 833,860, 858,144.
std::uint32_t PrefixLength(RosterType kind);

}  // namespace korvane
