// Arbitrary bytes as a filter line: parsing either refuses it or gives conditions that evaluate
// on short and long rows and, when storable, write back to a line that parses to the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/GameFileError.h"
#include "gamefile/Filters.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ColArr cols = [] {
    ColArr c;
    for (const char* line : {";String,1", ";Int,0,9999", "Name;String,-1", ";Int,0,255", ";Double,25,110.3",
                             ";Hex,2", ";Bool", ";Enum,a,b,c"})
      c.emplace_back().Load(line);
    return c;
  }();
  static const std::vector<std::vector<std::string>> rows = {
      {},
      {"", "0"},
      {"\xe2\x9c\x98", "1", "North", "70", "91.6", "FF", "1", "2"},
      {"", "2147483647", "", "", "", "", "", "", "extra"}};
  const std::string line(reinterpret_cast<const char*>(data), size);
  for (int32_t columnCount : {-1, 8}) {
    RFilterLine parsed;
    try {
      parsed = ParseFilterLine(line, "fuzz", columnCount);
    } catch (const EGameFile&) {
      continue;
    }
    const FilterArr f = MakeFilters(parsed);
    for (const auto& row : rows) RowPasses(f, row, cols);
    std::string stored;
    try {
      stored = WriteFilterLine(parsed);
    } catch (const EGameFile&) {
      continue;
    }
    if (ParseFilterLine(stored, "fuzz", columnCount) != parsed) std::abort();
  }
  return 0;
}
