#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/ByteReader.h"

namespace korvane {

class TRawRoster;

// One string of a pool. Texts keep their UTF-16 form; the models get UTF-8.
struct RName {
  std::u16string Data;
  int32_t Position = 0;   // byte offset from the first byte of the names block (imports: < 0)
  int32_t Length = 0;     // UTF-16 units of Data
  uint32_t Assigned = 0;  // cells pointed at this entry; 0 = free for reuse
};

using NArr = std::vector<RName>;

// Reads one zero-terminated UTF-16LE string at `start` (-1: the cursor); a string without a
// terminator ends at the block's end; a single byte left over is "Stream read error".
std::u16string ReadCString(ByteReader& Stream, int64_t start);
// Every string from the cursor to the end; the first gets Position `start`.
NArr ReadCStrings(ByteReader& Stream, int32_t start);

// Cell tags of name cells:
//   k >= 0  entry k of Names;
//   -1      no string (the key designates no string start);
//   <= -2   entry ImportsIndex(tag) of Imports (imports strings have no use counts).
constexpr int32_t kNoName = -1;
constexpr int32_t ImportsTag(int32_t index) { return -2 - index; }
constexpr int32_t ImportsIndex(int32_t tag) { return -2 - tag; }

// The two string pools of a parsed file: the imports and the names block.
class TNamesPool {
 public:
  // Fill the pools from the container's string blocks; imports first.
  void ParseImports(const TRawRoster& raw);
  void ParseNames(const TRawRoster& raw);

  // The name base B(s) of the table in `slot`: the name key of a string field at offset f of
  // record r, holding v, is B(s) + r*R + f + v (signed 32-bit).
  static int32_t NameBase(const TRawRoster& raw, int slot);

  // The cell text of a string field with name `key` (UTF-8). Sets `tag` (see above); a Names hit
  // raises the entry's use count and moves `cursor` past it. A key past the last names string
  // gives "" and tag -1, leaving the cursor and the counts alone.
  std::string GetName(int32_t key, int32_t& cursor, int32_t& tag);

  // Re-points a name cell whose tag is `Id` to the text `Name` (UTF-8): copying back an unchanged
  // text changes nothing; otherwise the cell leaves its entry and takes the first entry with that
  // text, else the first free entry with room, else a new entry (Position 0).
  void SetName(int32_t& Id, const std::string& Name);

  // The text of a tag (UTF-8), "" for -1 or a tag naming no entry.
  std::string TextOf(int32_t tag) const;

  NArr Imports;
  NArr Names;
};

}  // namespace korvane
