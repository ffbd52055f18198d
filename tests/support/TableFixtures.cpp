/*
 * Writes whole tables of the known kinds into a fixture builder and assembles them into small or
 * full-size files. TableWriter sizes a slot from its key and stores fields by record and offset;
 * FillTable uses it to lay down patterned bytes and then replace the pointer fields. AllKinds
 * walks FullSizeSlots in order, which matters because FillTable reads the record counts of link
 * targets from the builder. No random source is involved, so the same kind gives the same file
 * contents.
 */
#include "support/TableFixtures.h"

#include <stdexcept>

#include "gamefile/FreeAgentRecords.h"
#include "gamefile/PlayerRecord.h"
#include "gamefile/TableLayouts.h"
#include "support/PlayerFixture.h"

namespace korvane::test {

// The record size is looked up before the slot is touched, so an unknown key throws and leaves the
// builder as it was. Otherwise the slot is replaced by `count` zeroed records.
TableWriter::TableWriter(FixtureBuilder& b, int slot, std::int32_t key, std::int32_t count)
    : b_(b), slot_(slot), size_(RecordSizeOfKey(key)) {
  b.SetSlot(slot, key, count, Bytes(static_cast<std::size_t>(count) * static_cast<std::size_t>(size_), 0));
}

void TableWriter::U8(int record, int offset, std::uint8_t v) {
  // The product is taken in 64 bits, and the slot's bytes are fetched anew on each write, so
  // replacing them between writes does no harm.
  StoreU8(b_.SlotBytes(slot_), std::int64_t{record} * size_ + offset, v);
}
void TableWriter::U16(int record, int offset, std::uint16_t v) {
  StoreU16(b_.SlotBytes(slot_), std::int64_t{record} * size_ + offset, v);
}
void TableWriter::I32(int record, int offset, std::int32_t v) {
  StoreI32(b_.SlotBytes(slot_), std::int64_t{record} * size_ + offset, v);
}
void TableWriter::Raw(int record, int offset, const std::vector<std::uint8_t>& bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) U8(record, offset + static_cast<int>(i), bytes[i]);
}
// Adds a new string even when the text was used before; pass the returned index to NameIndex to
// let another field share it.
int TableWriter::Name(int record, int offset, const std::u16string& text) {
  const int i = b_.AddName(text);
  b_.PointToName(slot_, record, offset, i);
  return i;
}
void TableWriter::NameIndex(int record, int offset, int nameIndex) {
  b_.PointToName(slot_, record, offset, nameIndex);
}
void TableWriter::Link(int record, int offset, int toSlot, int toRecord, int byteInRecord) {
  b_.Link(slot_, record, offset, toSlot, toRecord, byteInRecord);
}

int RecordSizeOfKey(std::int32_t key) {
  if (key == kPlayersKey) return kPlayerRecordSize;
  if (key == kFreeAgentsKey) return kFreeAgentsBytes;
  if (const RTableLayout* l = FindTableLayout(key)) return l->RecordBytes;
  throw std::logic_error("no record size for this key");
}

namespace {

// A linear congruential generator that wraps at 32 bits; the same seed gives the same bytes. It
// hands out the top byte because the low bits of such a sequence repeat after short periods.
struct Pattern {
  std::uint32_t state;
  std::uint8_t Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<std::uint8_t>(state >> 24);
  }
};

std::u16string Number(int v) {
  std::u16string s;
  for (char c : std::to_string(v)) s.push_back(static_cast<char16_t>(c));
  return s;
}

int CountOf(const FixtureBuilder& b, int slot) { return b.Slot(slot).count; }

}  // namespace

void FillTable(FixtureBuilder& b, int slot, std::int32_t key, std::int32_t count, const std::u16string& label,
               std::uint32_t seed) {
  TableWriter w(b, slot, key, count);
  Pattern p{seed};
  // The pattern covers every byte first, pointer fields included. The loops below must then
  // overwrite each pointer field with a link, a string or 0, or its noise would be read as a
  // pointer; plain fields keep the pattern.
  for (auto& byte : b.SlotBytes(slot)) byte = p.Next();
  if (key == kFreeAgentsKey) {
    const int players = CountOf(b, kPlayersSlot);
    for (int r = 0; r < count; ++r) {
      const int num = 40 + 10 * r;
      w.I32(r, 0, num);
      for (int i = 0; i < kFreeAgentEntries; ++i) {
        const int off = 4 + 4 * i;
        // Zero entries are those past the count, every seventh from entry 3 (3, 10, 17), and all
        // of them when there are no players. Otherwise record 1, entry 2 links to player 245 of
        // 1500.
        if (i >= num || i % 7 == 3 || players == 0)
          w.I32(r, off, 0);
        else
          w.Link(r, off, kPlayersSlot, (r * 211 + i * 17) % players);
      }
    }
    return;
  }
  const RTableLayout* layout = FindTableLayout(key);
  if (layout == nullptr) throw std::logic_error("FillTable: not a per-record table kind");
  for (int r = 0; r < count; ++r) {
    // Counts grid columns from 2, as the player cells do, and must advance for every layout
    // column, since texts and link targets are derived from it.
    int column = 2;
    for (const RTableColumn& c : layout->Columns) {
      const int off = c.Field.Offset;
      if (c.Form == ETableForm::tfArenaRef) {
        // The link may designate a byte inside the arena record: with 40 arenas, record 5 points
        // to byte 5 of arena 15.
        if (CountOf(b, kArenasSlot) > 0)
          w.Link(r, off, kArenasSlot, (r * 3) % CountOf(b, kArenasSlot), r % 76);
        else
          w.I32(r, off, 0);
      } else if (c.Form == ETableForm::tfShared && c.Field.Form == EForm::fmString) {
        // The text names its own place: "Table 9 3.5" is slot 9, record 3, column 5.
        w.Name(r, off, label + u" " + Number(r) + u"." + Number(column));
      } else if (c.Form == ETableForm::tfShared && c.Field.Form == EForm::fmLink) {
        // For a link field, Extra is the number of the target slot. A target not yet filled has
        // count 0 and yields only zero fields. With 30 target records, record 2, column 3 links to
        // 83 % 30 = 23, while record 4, column 5 stays 0.
        const int target = c.Field.Extra;
        const int n = CountOf(b, target);
        // Some empty entries (bench places, unused records), the rest spread over the target.
        if (n == 0 || (r + column) % 9 == 0)
          w.I32(r, off, 0);
        else
          w.Link(r, off, target, (r * 31 + column * 7) % n);
      }
      ++column;
    }
  }
}

const std::vector<FullSizeSlot>& FullSizeSlots() {
  // Link targets come before the tables that link into them, so FillTable finds their counts.
  // The shown tables stand in the order the language document names them: five players tables
  // (the four after the first empty), free agents, arenas, teams, colleges, staff, playbooks,
  // first and last names, jerseys, head shapes, rotations, records.
  static const std::vector<FullSizeSlot> slots{
      {1, kStructs1Key, 3},    {8, kArenasKey, 40},         {10, kCollegesKey, 300},
      {18, kStaffKey, 240},    {25, kHeadshapesKey, 1500},  {2, kPlayersKey, 1500},
      {32, kRecordsKey, 100},  {9, kTeamsKey, 30},          {7, kFreeAgentsKey, 1},
      {11, kStructs11Key, 30}, {21, kRookieNamesKey, 2000}, {22, kRookieNamesKey, 2500},
      {20, kPlaybooksKey, 30}, {24, kJerseysKey, 120},      {26, kRotationsKey, 30},
      {33, kAwardsKey, 20},    {34, kStructs20Key, 60},     {35, kStructs23Key, 60},
      {3, kPlayersKey, 0},     {4, kPlayersKey, 0},         {5, kPlayersKey, 0},
      {6, kPlayersKey, 0},
  };
  return slots;
}

namespace {

// Every kind in its usual slot, `countOf` giving the record count of each.
template <typename CountOf>
FixtureBuilder AllKinds(FixtureKind kind, CountOf countOf) {
  FixtureBuilder b;
  b.SetPrefixLength(PrefixLengthOf(kind));
  std::uint32_t seed = 7;
  for (const FullSizeSlot& s : FullSizeSlots()) {
    const std::int32_t count = countOf(s);
    if (s.key == kPlayersKey) {
      // SamplePlayer picks its links without asking for record counts, so the players may be
      // written before the teams they point to.
      std::vector<FixturePlayer> players;
      players.reserve(static_cast<std::size_t>(count));
      for (int i = 0; i < count; ++i) players.push_back(SamplePlayer(i));
      SetPlayers(b, s.slot, players);
      // Leaves the seed alone, so a players table does not shift the patterns of the tables after
      // it.
      continue;
    }
    // Slots 21 and 22 have the same key, so only the slot tells first names from last names.
    const char* label = s.key == kRookieNamesKey ? (s.slot == 21 ? "First" : "Last") : "Table";
    std::u16string l;
    for (const char* c = label; *c; ++c) l.push_back(static_cast<char16_t>(*c));
    FillTable(b, s.slot, s.key, count, l + u" " + Number(s.slot), seed++);
  }
  b.AddImport(u"Imported");
  b.SetSlot(0, 0x0C0FFEE4, 2, Bytes{1, 2, 3, 4, 5, 6, 7, 8});
  std::array<std::uint8_t, 24> trailer{};
  // The 24 bytes run from 0xD0 to 0xE7, all different, so a trailer read from a shifted position
  // does not match.
  for (std::size_t i = 0; i < trailer.size(); ++i) trailer[i] = static_cast<std::uint8_t>(0xD0 + i);
  b.SetTrailer(trailer);
  return b;
}

}  // namespace

FixtureBuilder SmallAllKindsFile(FixtureKind kind) {
  // Enough colleges, teams and head shapes for the sample players' links.
  return AllKinds(kind, [](const FullSizeSlot& s) -> std::int32_t {
    // Sample players 1 and 2 have colleges 13 and 26, so 27 is the smallest count that holds both.
    if (s.key == kCollegesKey) return 27;
    if (s.key == kFreeAgentsKey) return 1;
    return 3;
  });
}

FixtureBuilder FullSizeFile(FixtureKind kind) {
  FixtureBuilder b = AllKinds(kind, [](const FullSizeSlot& s) { return s.count; });
  // An opaque slot fills the file to its exact size.
  constexpr int kFillSlot = 38;
  b.SetSlot(kFillSlot, 0x0C0FFEE3, 1, Bytes());
  const std::int64_t size = b.Layout().end;
  const std::int64_t want = ExactSizeOf(kind);
  // Must come before the cast below, where a negative difference would become a huge length.
  if (size > want) throw std::logic_error("the synthetic tables do not fit the file size");
  Bytes fill(static_cast<std::size_t>(want - size));
  // 131 is odd, so any 256 neighbouring bytes of the fill are all different.
  for (std::size_t k = 0; k < fill.size(); ++k) fill[k] = static_cast<std::uint8_t>(k * 131);
  b.SlotBytes(kFillSlot) = std::move(fill);
  return b;
}

}  // namespace korvane::test
