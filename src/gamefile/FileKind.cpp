/*
 * Tells a game file's kind from its size and extension alone, without reading its contents; the
 * kind then selects the prefix length.
 */
#include "gamefile/FileKind.h"

#include <fstream>
#include <string>

#include "base/GameFileError.h"

namespace korvane {

RosterType DefineFileType(std::uint64_t size, std::string_view extension) {
  std::string ext;
  // Only ASCII letters change, whatever the locale, so ".ros" matches ".ROS".
  for (char c : extension) ext += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  if (size == 2129952 && ext == ".ROS") return rtRoster;
  if (size == 3491424 && ext == ".FXG") return rtAssociation;
  if (size == 4123456 && ext == ".CMG") return rtMyPlayer;
  return rtRoster;
}

RosterType DefineFileType(const std::filesystem::path& file) {
  // Opening at the end makes tellg give the size in bytes.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) throw EGameFile("Cannot open file \"" + file.string() + "\"");
  const auto end = in.tellg();
  if (end < 0) throw EGameFile("Cannot open file \"" + file.string() + "\"");
  return DefineFileType(static_cast<std::uint64_t>(end), file.extension().string());
}

std::uint32_t PrefixLength(RosterType kind) {
  switch (kind) {
    case rtAssociation:
      return 833860;
    case rtMyPlayer:
      return 858144;
    // rtRoster and rtDraftClass both land here: no prefix.
    default:
      return 0;
  }
}

}  // namespace korvane
