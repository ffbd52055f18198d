// Arbitrary bytes read as a game file with its two string pools; every 4-byte field of the
// first records of every table is looked up as a string pointer and resolved as a link.
// A file that loads must be written back byte for byte after its checksum.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "gamefile/NamesPool.h"
#include "gamefile/RawGameFile.h"

using namespace korvane;

namespace {

void Probe(TRawRoster& raw, TNamesPool& pool) {
  for (int slot = 0; slot < kTableSlots; ++slot) {
    int32_t size = 0;
    try {
      size = raw.RecordSize(slot);
    } catch (const EGameFile&) {
      continue;
    }
    if (size <= 0) continue;
    const ByteReader table(raw.Structs[slot]);
    const int32_t base = TNamesPool::NameBase(raw, slot);
    int32_t cursor = 0;
    for (int32_t r = 0; r < 8 && r < raw.Count(slot); ++r) {
      for (int32_t f = 0; f + 4 <= size && f < 64; f += 4) {
        const int64_t at = static_cast<int64_t>(r) * size + f;
        if (!table.Has(at, 4)) break;
        const int32_t v = table.ReadI32(at);
        int32_t tag = 0;
        const std::string text =
            pool.GetName(AddI32(AddI32(AddI32(base, MulI32(r, size)), f), v), cursor, tag);
        if ((f & 4) != 0) pool.SetName(tag, text + "x");
        pool.SetName(tag, text);
        try {
          raw.GetKeyByLink(v, slot, r, f, (slot + r + f) % kTableSlots);
        } catch (const EGameFile&) {
        }
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    TRawRoster raw(std::span<const uint8_t>(data, size), 0);
    const Bytes again = raw.Assemble();
    if (again.size() != size || std::memcmp(again.data() + 4, data + 4, size - 4) != 0) std::abort();
    TNamesPool pool;
    pool.ParseImports(raw);
    pool.ParseNames(raw);
    Probe(raw, pool);
  } catch (const EGameFile&) {
  }
  return 0;
}
