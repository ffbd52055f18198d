/*
 * Classifies a game file by byte count and extension alone, never by its content, and gives each
 * kind its prefix length.
 */
#include "gamefile/FileKind.h"

#include <fstream>
#include <string>

#include "base/GameFileError.h"
#include "base/Platform.h"
#include "base/TextHelpers.h"

namespace korvane {

RosterType DefineFileType(std::uint64_t size, std::string_view extension) {
  const std::string ext = AsciiUpperCase(extension);
  if (size == 2129952 && ext == ".ROS") return rtRoster;
  if (size == 3491424 && ext == ".FXG") return rtAssociation;
  if (size == 4123456 && ext == ".CMG") return rtMyPlayer;
  return rtRoster;
}

RosterType DefineFileType(const std::filesystem::path& file) {
  // Opening at the end makes tellg give the size. It gives -1 on failure, which must be caught
  // before the unsigned cast turns it into a huge size.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) throw EGameFile("Cannot open file \"" + PathText(file) + "\"");
  const auto end = in.tellg();
  if (end < 0) throw EGameFile("Cannot open file \"" + PathText(file) + "\"");
  return DefineFileType(static_cast<std::uint64_t>(end), PathText(file.extension()));
}

std::uint32_t PrefixLength(RosterType kind) {
  switch (kind) {
    case rtAssociation:
      return 833860;
    case rtMyPlayer:
      return 858144;
    default:
      return 0;
  }
}

}  // namespace korvane
