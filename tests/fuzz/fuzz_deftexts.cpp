// Arbitrary bytes as structures and captions texts: either a clear EGameFile or blocks whose
// column checks answer for any cell text.
#include <cstdint>
#include <string>

#include "base/Definitions.h"
#include "base/GameFileError.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  try {
    TGridStructs s;
    s.LoadFromBytes(bytes);
    for (int32_t key : s.TypeIDs) {
      for (const RColumn& c : *s.GetStruct(key))
        for (const char* text : {"", "0", "-1", "$FF", "91.6", "ab", "FFFFFFFF", "2147483648"}) c.Check(text);
      s.GetGroups(key);
    }
  } catch (const EGameFile&) {
  }
  try {
    TGridCaptions c;
    c.LoadFromBytes(bytes);
    for (int32_t key : c.TypeIDs) c.GetCaption(key);
  } catch (const EGameFile&) {
  }
  return 0;
}
