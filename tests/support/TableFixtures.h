#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "support/FixtureBuilder.h"

namespace korvane::test {

// Record writers for the table kinds besides the players (PlayerFixture.h has those).
//
//   TableWriter teams(b, 9, kTeamsKey, 30);      // 30 zeroed 668-byte records in slot 9
//   teams.Name(0, 0xA0, u"Hawks");               // string field -> a new names entry
//   teams.Link(0, 0x00, 2, 14);                  // rotation entry -> player record 14
//   teams.I32(0, 0xB4, 1610612737);
class TableWriter {
 public:
  // Sets `slot` to `count` zeroed records of the kind of `key` (its record size).
  TableWriter(FixtureBuilder& b, int slot, std::int32_t key, std::int32_t count);

  void U8(int record, int offset, std::uint8_t v);
  void U16(int record, int offset, std::uint16_t v);
  void I32(int record, int offset, std::int32_t v);
  void Raw(int record, int offset, const std::vector<std::uint8_t>& bytes);
  // A new names-block string for the field; returns its index among the names.
  int Name(int record, int offset, const std::u16string& text);
  // A field pointing at an existing names entry.
  void NameIndex(int record, int offset, int nameIndex);
  void Link(int record, int offset, int toSlot, int toRecord, int byteInRecord = 0);

  int Slot() const { return slot_; }
  int RecordSize() const { return size_; }

 private:
  FixtureBuilder& b_;
  int slot_;
  int size_;
};

// Record size of a known key (players, free agents and the fifteen others).
int RecordSizeOfKey(std::int32_t key);

// Fills `count` records of a known non-player kind in `slot`: every string field gets a names
// entry of its own ("<label> <record>.<column>"), every link a record of its target slot (the
// team's arena reference one of slot 8), every other byte a pattern from `seed`. Target slots
// must already hold their tables. Free agents: `count` records, each listing `count`-dependent
// players of slot 2.
void FillTable(FixtureBuilder& b, int slot, std::int32_t key, std::int32_t count, const std::u16string& label,
               std::uint32_t seed = 1);

// A complete synthetic file of a kind at its exact size (ExactSizeOf): all seventeen table kinds in their
// usual slots with realistic record counts (1,500 players, 30 teams with their rotations, arenas,
// jerseys, staff, colleges, first and last names ...), both string blocks, and an opaque slot
// that fills the file to its size.
FixtureBuilder FullSizeFile(FixtureKind kind);

// The same kinds in the same slots with a few records each, not padded (fuzz seeds, quick tests).
FixtureBuilder SmallAllKindsFile(FixtureKind kind);

// The slots FullSizeFile uses, for tests and tools.
struct FullSizeSlot {
  int slot;
  std::int32_t key;
  std::int32_t count;
};
const std::vector<FullSizeSlot>& FullSizeSlots();

}  // namespace korvane::test
