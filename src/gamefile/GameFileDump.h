#pragma once
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace korvane {

class TRawRoster;
class TNamesPool;

// The prefix length of a game file by its exact size and (case-blind) extension: 2,129,952 bytes
// and ".ROS" is a roster (0), 3,491,424 and ".FXG" an association (833,860), 4,123,456 and
// ".CMG" a MyPlayer file (858,144); everything else opens as a roster.
uint32_t PrefixLengthFor(uint64_t size, const std::string& extension);
// The same for a file on disk; throws EGameFile "Cannot open file ..." when it has no size.
uint32_t PrefixLengthFor(const std::filesystem::path& file);

// Diagnostic text of a container, tab-separated, one section per part, each headed by a line
// "# <section>" and a line of column names:
//   # file / # directory / # blocks / # imports / # names
// Directory row 39 gives Num, the imports and names pointers, then the two block sizes.
// Pool texts escape backslash, tab, CR and LF as \\ \t \r \n.
void DumpContainer(std::ostream& out, const std::string& fileName, const TRawRoster& raw);
void DumpPools(std::ostream& out, const TNamesPool& pool);

// A pool text or any other cell text made safe for one tab-separated field.
std::string EscapeField(std::string_view text);

}  // namespace korvane
