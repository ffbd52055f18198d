/*
 * Checks how raw table records become rows of cell texts, without loading a roster. RecordOf and
 * LE32 build a record from a few byte patches, Row runs it through the layout found for its key,
 * and FakeFrame stands in for the surroundings a layout asks for names, links and arena distances.
 * Because the fake logs its calls, the tests can check which offsets are looked up, in which order
 * and against which slot, besides the resulting text. The arena reference arithmetic and the
 * free-agents parser, which does not go through a layout, are tested directly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "base/GameFileError.h"
#include "gamefile/FreeAgentRecords.h"
#include "gamefile/TableLayouts.h"
#include "support/GameFileErrors.h"

namespace korvane {
namespace {

// A parse frame that answers string lookups with "s<offset>" and links with the stored value,
// and records what it was asked, in order.
class FakeFrame : public IRowFrame {
 public:
  // The returned text carries the offset, for example "s160" for 0xA0, so a string that lands in
  // the wrong column can be recognised in the finished row.
  std::string Name(int column, int offset, std::int32_t value) override {
    names.push_back({column, offset, value});
    return "s" + std::to_string(offset);
  }
  // The stored value is returned unresolved, so a link cell shows the number that was patched into
  // the record.
  std::int32_t Link(int, int offset, std::int32_t value, int target) override {
    links[offset] = target;
    return value;
  }
  std::int32_t ArenaDistance() override { return distance; }
  std::int32_t Record() const override { return record; }

  struct Call {
    int column, offset;
    std::int32_t value;
  };
  std::vector<Call> names;
  std::map<int, int> links;  // offset -> target slot
  // Both values are set by the arena test, which needs a known position in the teams table;
  // elsewhere they stay 0.
  std::int32_t distance = 0;
  std::int32_t record = 0;
};

struct Patch {
  int offset;
  std::vector<std::uint8_t> bytes;
};

// Bytes outside the patches are 0, and where patches overlap the later one wins. The at() call
// makes a patch that runs past the record throw instead of writing beyond it.
std::vector<std::uint8_t> RecordOf(int size, const std::vector<Patch>& patches) {
  std::vector<std::uint8_t> rec(static_cast<std::size_t>(size), 0);
  for (const Patch& p : patches)
    for (std::size_t i = 0; i < p.bytes.size(); ++i)
      rec.at(static_cast<std::size_t>(p.offset) + i) = p.bytes[i];
  return rec;
}

std::vector<std::uint8_t> LE32(std::int32_t v) {
  // The value is made unsigned before shifting so that negative numbers give their two's
  // complement bytes: -5 becomes FB FF FF FF.
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
}

// The key must belong to a kind that has a layout, since the layout is dereferenced right after
// the check; kFreeAgentsKey has none. The caller passes its own frame when it wants to inspect the
// calls or preset the distance and record.
std::vector<std::string> Row(std::int32_t key, const std::vector<std::uint8_t>& rec, FakeFrame& frame) {
  const RTableLayout* layout = FindTableLayout(key);
  EXPECT_NE(layout, nullptr);
  ByteReader r(rec, "test record");
  TTextRowBuilder row;
  TLayoutRows(*layout).Build(r, frame, row);
  return row.Finish().ToStrings();
}

std::vector<std::string> Row(std::int32_t key, const std::vector<std::uint8_t>& rec) {
  FakeFrame frame;
  return Row(key, rec, frame);
}

// Byte patterns and the cell texts they give, across the table kinds.
struct CellCase {
  const char* what;
  std::int32_t key;
  int recordBytes;
  std::vector<Patch> patches;
  // Lists just the columns a case cares about; the others are not compared.
  std::vector<std::pair<int, std::string>> cells;  // column -> text
};

class CellTextTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellTextTest, BytesGiveCellTexts) {
  const CellCase& c = GetParam();
  const auto row = Row(c.key, RecordOf(c.recordBytes, c.patches));
  for (const auto& [col, text] : c.cells) {
    // Stops the case before an out-of-range index when a layout yields fewer columns than
    // expected.
    ASSERT_LT(static_cast<std::size_t>(col), row.size()) << c.what;
    EXPECT_EQ(row[static_cast<std::size_t>(col)], text) << c.what << ", column " << col;
  }
}

// Packed fields are worked out from their bits: arena type 0x0B is 00001 011, so column 4 gets the
// low three bits, 3, and column 5 the rest, 1. JType 773 is 512 + 256 + 4 + 1: bits 2-4 give 1 in
// column 6 and the bits from 9 up give 1 in column 10. JType -1 is a case of its own, because
// slicing its bits would put 7 and not 0 in column 6. Multi-byte numbers are little-endian, so 34
// 12 reads 0x1234 = 4660, and colour bytes 11 22 33 print as "332211".
INSTANTIATE_TEST_SUITE_P(
    Tables, CellTextTest,
    ::testing::Values(
        CellCase{"arena type 0xFF", kArenasKey, kArenaBytes, {{0x2C, {0xFF}}}, {{4, "7"}, {5, "31"}}},
        CellCase{"arena type 0x0B", kArenasKey, kArenaBytes, {{0x2C, {0x0B}}}, {{4, "3"}, {5, "1"}}},
        CellCase{"arena floor and capacity",
                 kArenasKey,
                 kArenaBytes,
                 {{0x34, LE32(-5)}, {0x32, {0xFF, 0xFF}}},
                 {{6, "-5"}, {16, "65535"}}},
        CellCase{
            "team type, GID, player count, statistics",
            kTeamsKey,
            kTeamBytes,
            {{0xCC, {11}},
             {0xB4, {0x34, 0x12}},
             {0xB9, {13}},
             {0x1D6, {50, 32}},
             {0x1B0, {0xFF, 0xFF}},
             {0x1D2, {0x02, 0x01}}},
            {{8, "11"}, {9, "4660"}, {19, "13"}, {102, "50"}, {103, "32"}, {104, "65535"}, {121, "258"}}},
        CellCase{"jersey JType 773",
                 kJerseysKey,
                 kJerseyBytes,
                 {{0x04, LE32(773)}},
                 {{6, "1"}, {7, "1"}, {8, "0"}, {9, "0"}, {10, "1"}, {11, "1"}}},
        CellCase{"jersey JType -1",
                 kJerseysKey,
                 kJerseyBytes,
                 {{0x04, LE32(-1)}},
                 {{6, "0"}, {7, "-1"}, {8, "0"}, {9, "0"}, {10, "0"}, {11, "0"}}},
        CellCase{"jersey collar and socks from bits",
                 kJerseysKey,
                 kJerseyBytes,
                 {{0x04, LE32((4 << 5) | (1000 << 9) | (7 << 2))}},
                 {{6, "7"}, {9, "4"}, {10, "1000"}}},
        CellCase{"jersey name, most significant digit first",
                 kJerseysKey,
                 kJerseyBytes,
                 {{0x1C, {0x78, 0x56, 0x34, 0x12}}, {0x00, LE32(INT_MAX)}},
                 {{5, "12345678"}, {4, "2147483647"}}},
        CellCase{"jersey negative name", kJerseysKey, kJerseyBytes, {{0x1C, LE32(-2)}}, {{5, "FFFFFFFE"}}},
        CellCase{
            "jersey colours alternate between the two arrays",
            kJerseysKey,
            kJerseyBytes,
            {{0x08, {0x11, 0x22, 0x33, 0x44}},
             {0x24, {0xAA, 0xBB, 0xCC, 0xDD}},
             {0x0C, {1, 2, 3, 0}},
             {0x28, {4, 5, 6, 0}},
             {0x10, {7, 8, 9, 0}},
             {0x2C, {0x0A, 0x0B, 0x0C, 0}}},
            {{12, "332211"}, {13, "CCBBAA"}, {14, "030201"}, {15, "060504"}, {16, "090807"}, {17, "0C0B0A"}}},
        // CusJColors: LColor1..3 bits 0-8, JColor3 9-11, JColor2 12-14, JColor1 15-17, NameColor
        // 18-20, NumColor2 27-30.
        CellCase{"jersey custom colours",
                 kJerseysKey,
                 kJerseyBytes,
                 {{0x30, LE32(1 | 2 << 3 | 3 << 6 | 4 << 9 | 0 << 12 | 3 << 15 | 2 << 18 | 9 << 27)}},
                 {{18, "1"}, {19, "2"}, {20, "3"}, {21, "3"}, {22, "0"}, {23, "4"}, {24, "2"}, {26, "9"}}},
        // CusSColors: NumColor1 bits 3-5, ShsColor3 6-8, ShsColor2 9-11, ShsColor1 12-30.
        CellCase{"jersey shoe colours",
                 kJerseysKey,
                 kJerseyBytes,
                 {{0x34, LE32(4 << 3 | 1 << 6 | 2 << 9 | 3 << 12)}},
                 {{25, "4"}, {27, "3"}, {28, "2"}, {29, "1"}}},
        CellCase{"staff team as stored, money unsigned",
                 kStaffKey,
                 kStaffBytes,
                 {{0x0A, {0xFF, 0xFF, 0xFF, 0xFF}},
                  {0x14, {0xFF, 0xFF, 0xFF, 0xFF}},
                  {0x10, {4}},
                  {0x08, {0xE7, 0x03}},
                  {0x0E, {200}},
                  {0x1A, {1, 2, 3, 4, 5, 6}},
                  {0x20, {3}},
                  {0x28, {17}},
                  {0x90, {9}},
                  {0x9F, {99}}},
                 {{13, "-1"},
                  {15, "4294967295"},
                  {4, "4"},
                  {5, "999"},
                  {6, "200"},
                  {7, "1"},
                  {11, "5"},
                  {12, "6"},
                  {14, "3"},
                  {16, "17"},
                  {17, "9"},
                  {32, "99"}}},
        CellCase{"playbook plays unsigned",
                 kPlaybooksKey,
                 kPlaybookBytes,
                 {{0x0C, {0xFF, 0xFF, 0xFF, 0xFF}}, {0x58, {0x00, 0x00, 0x01, 0x00}}},
                 {{3, "4294967295"}, {4, "0"}, {22, "65536"}}},
        CellCase{"names record",
                 kRookieNamesKey,
                 kRookieNameBytes,
                 {{0x04, {0xFF, 0xFF, 0xFF, 0x02}}},
                 {{3, "65535"}, {4, "-1"}, {5, "1"}}},
        CellCase{"names record, flag 0",
                 kRookieNamesKey,
                 kRookieNameBytes,
                 {{0x06, {0x7F, 0x00}}},
                 {{4, "127"}, {5, "0"}}},
        CellCase{"head shape bytes unsigned",
                 kHeadshapesKey,
                 kHeadshapeBytes,
                 {{0x00, {0xFF}}, {0x63, {0x80}}},
                 {{2, "255"}, {101, "128"}, {50, "0"}}}));

TEST(TableLayoutTest, ColumnCountsMatchTheTables) {
  const std::vector<std::pair<std::int32_t, std::size_t>> counts{
      {kStructs1Key, 1}, {kArenasKey, 15},      {kTeamsKey, 140},    {kCollegesKey, 1},
      {kStaffKey, 31},   {kPlaybooksKey, 21},   {kStructs11Key, 2},  {kRookieNamesKey, 4},
      {kJerseysKey, 28}, {kHeadshapesKey, 100}, {kRotationsKey, 13}, {kRecordsKey, 2},
      {kAwardsKey, 6},   {kStructs20Key, 2},    {kStructs23Key, 2}};
  for (const auto& [key, n] : counts) {
    const RTableLayout* l = FindTableLayout(key);
    ASSERT_NE(l, nullptr) << key;
    EXPECT_EQ(l->Columns.size(), n) << key;
    // Every row has two cells ahead of the layout's columns, so the 140 team columns give 142
    // cells and the last one is column 141.
    EXPECT_EQ(Row(key, std::vector<std::uint8_t>(static_cast<std::size_t>(l->RecordBytes), 0)).size(), n + 2)
        << key;
  }
  EXPECT_EQ(FindTableLayout(kFreeAgentsKey), nullptr);
}

TEST(TableLayoutTest, ArenaReferenceThresholdAndResolution) {
  // |v| <= 20 gives -1, the most negative value too (no overflow on its magnitude).
  for (std::int32_t v : {0, 20, -20, 1, INT_MIN}) EXPECT_EQ(ArenaReference(v, 5, 1000), -1) << v;
  // Ten arenas (760 bytes) before the teams table; team record 2 pointing at the first and at
  // the last byte of arena record 3 (offsets 228 and 303 from the first arena byte).
  const std::int32_t d = 760, r = 2;
  // Inverts the formula under test, which adds the distance, the team record's start and 175 to
  // the stored value and divides by the arena size. 175 is one less than 0xB0, the offset of the
  // field in the team record. With 76-byte arenas, 228 / 76 and 303 / 76 both give 3, and 304 / 76
  // gives 4.
  const auto v = [&](std::int32_t offset) { return offset - d - r * kTeamBytes - 175; };
  EXPECT_EQ(ArenaReference(v(228), r, d), 3);
  EXPECT_EQ(ArenaReference(v(303), r, d), 3);
  EXPECT_EQ(ArenaReference(v(304), r, d), 4);
  // 21 and -21 are the smallest magnitudes that count as references. They add up to 196 and 154,
  // and both give arena 2 after division by 76.
  EXPECT_EQ(ArenaReference(21, 0, 0), 196 / kArenaBytes);
  EXPECT_EQ(ArenaReference(-21, 0, 0), 154 / kArenaBytes);
  // Wrapping sums stay defined.
  EXPECT_EQ(ArenaReference(INT_MAX, 0, 0), static_cast<std::int32_t>(0x80000000u + 174u) / kArenaBytes);

  // The same arithmetic through a whole team record: the layout takes distance and record number
  // from the frame and puts the result in column 10.
  FakeFrame frame;
  frame.distance = d;
  frame.record = r;
  EXPECT_EQ(Row(kTeamsKey, RecordOf(kTeamBytes, {{0xB0, LE32(v(228))}}), frame)[10], "3");
  EXPECT_EQ(Row(kTeamsKey, RecordOf(kTeamBytes, {{0xB0, LE32(-20)}}), frame)[10], "-1");
}

TEST(TableLayoutTest, LinkCellsNameTheirTargetSlots) {
  struct Expect {
    std::int32_t key;
    int recordBytes;
    // Maps are compared as a whole, so an extra link fails the test just as a missing one does.
    std::map<int, int> links;  // offset -> target slot, all of the layout's links
  };
  // Adds up to 110 link fields in one team record: 8 single offsets and runs of 40, 35, 7 and 20
  // consecutive 4-byte values, where each run shares one target slot.
  std::map<int, int> team;
  for (int off : {0xD8, 0xDC, 0xE0, 0x270, 0x274, 0x278, 0x27C, 0x298}) team[off] = 9;
  for (int i = 0; i < 40; ++i) team[4 * i] = 2;
  for (int i = 0; i < 35; ++i) team[0x124 + 4 * i] = 2;
  for (int i = 0; i < 7; ++i) team[0xF8 + 4 * i] = 18;
  for (int i = 0; i < 20; ++i) team[0x220 + 4 * i] = 32;
  std::map<int, int> rotation{{0, 9}};
  for (int i = 0; i < 12; ++i) rotation[4 + 4 * i] = 2;
  const std::vector<Expect> cases{
      {kTeamsKey, kTeamBytes, team},
      {kRotationsKey, kRotationBytes, rotation},
      {kStructs11Key, kStruct11Bytes, {{0, 9}, {4, 9}}},
      {kStructs20Key, kStruct20Bytes, {{0, 9}, {4, 2}}},
      {kStructs23Key, kStruct23Bytes, {{0, 9}, {4, 9}}},
      {kStaffKey, kStaffBytes, {}},  // its TeamID is shown as stored
  };
  for (const Expect& e : cases) {
    // A new frame for each layout keeps the links of the previous one out of the comparison.
    FakeFrame frame;
    Row(e.key, std::vector<std::uint8_t>(static_cast<std::size_t>(e.recordBytes), 0), frame);
    EXPECT_EQ(frame.links, e.links) << e.key;
  }
  // Link values pass through the frame: a team's first rotation entry goes to column 20.
  EXPECT_EQ(Row(kTeamsKey, RecordOf(kTeamBytes, {{0x00, LE32(77)}, {0x26C, LE32(-3)}}))[20], "77");
  // 0x26C is the last of the 20 links starting at 0x220 (0x220 + 4 * 19), and it fills the last
  // team column.
  EXPECT_EQ(Row(kTeamsKey, RecordOf(kTeamBytes, {{0x26C, LE32(-3)}}))[141], "-3");
}

TEST(TableLayoutTest, StringLookupsComeInCellOrder) {
  struct Expect {
    std::int32_t key;
    int recordBytes;
    // The order follows the columns and not the offsets: for teams, column 5 reads 0xA4 after
    // column 4 has read 0xE8. Sorting the lookups by offset would break this.
    std::vector<std::pair<int, int>> calls;  // (column, offset) in lookup order
  };
  const std::vector<Expect> cases{
      {kArenasKey,
       kArenaBytes,
       {{2, 0x00},
        {3, 0x04},
        {7, 0x08},
        {8, 0x0C},
        {9, 0x10},
        {10, 0x14},
        {11, 0x18},
        {12, 0x1C},
        {13, 0x20},
        {14, 0x24},
        {15, 0x28}}},
      {kTeamsKey, kTeamBytes, {{2, 0xA0}, {3, 0xE4}, {4, 0xE8}, {5, 0xA4}, {6, 0x218}, {7, 0x20C}}},
      {kJerseysKey, kJerseyBytes, {{2, 0x14}, {3, 0x18}}},
      {kStaffKey, kStaffBytes, {{2, 0x04}, {3, 0x00}}},
      {kRecordsKey, kRecordBytes, {{2, 0x04}, {3, 0x00}}},
      {kAwardsKey, kAwardBytes, {{2, 0x00}, {3, 0x04}, {4, 0x08}, {5, 0x0C}, {6, 0x10}, {7, 0x14}}},
      {kCollegesKey, kCollegeBytes, {{2, 0x00}}},
      {kPlaybooksKey, kPlaybookBytes, {{2, 0x00}}},
      {kRookieNamesKey, kRookieNameBytes, {{2, 0x00}}},
      {kStructs1Key, kStruct1Bytes, {{2, 0x00}}},
      {kHeadshapesKey, kHeadshapeBytes, {}},
  };
  for (const Expect& e : cases) {
    FakeFrame frame;
    const auto row = Row(e.key, std::vector<std::uint8_t>(static_cast<std::size_t>(e.recordBytes), 0), frame);
    std::vector<std::pair<int, int>> got;
    for (const auto& c : frame.names) {
      got.emplace_back(c.column, c.offset);
      // Ties the column passed to the frame to the cell that receives the text; a layout that
      // announced one column and filled another would fail here.
      EXPECT_EQ(row[static_cast<std::size_t>(c.column)], "s" + std::to_string(c.offset));
    }
    EXPECT_EQ(got, e.calls) << e.key;
  }
}

// The slot or marker each layout names as the base for its strings. Every kind that the
// lookup-order test expects string calls from has a slot number or kOwnSlot here, and head shapes,
// which make no such call, have kNoStrings.
TEST(TableLayoutTest, NameBaseSlots) {
  const std::vector<std::pair<std::int32_t, int>> slots{{kArenasKey, 8},
                                                        {kTeamsKey, 9},
                                                        {kJerseysKey, 24},
                                                        {kCollegesKey, 10},
                                                        {kStaffKey, 18},
                                                        {kPlaybooksKey, 20},
                                                        {kRookieNamesKey, kOwnSlot},
                                                        {kRecordsKey, kOwnSlot},
                                                        {kAwardsKey, kOwnSlot},
                                                        {kStructs1Key, kOwnSlot},
                                                        {kStructs11Key, kNoStrings},
                                                        {kHeadshapesKey, kNoStrings},
                                                        {kRotationsKey, kNoStrings},
                                                        {kStructs20Key, kNoStrings},
                                                        {kStructs23Key, kNoStrings}};
  for (const auto& [key, slot] : slots) EXPECT_EQ(FindTableLayout(key)->NameBaseSlot, slot) << key;
}

// The record starts with the 4-byte entry count and entry i follows at 4 + 4 * i, so entry 999
// lies at offset 4000. Entries not listed are 0, which the parser treats as unused.
std::vector<std::uint8_t> FreeAgentsRecord(std::int32_t num,
                                           const std::vector<std::pair<int, std::int32_t>>& ids) {
  std::vector<Patch> p{{0, LE32(num)}};
  for (const auto& [i, v] : ids) p.push_back({4 + 4 * i, LE32(v)});
  return RecordOf(kFreeAgentsBytes, p);
}

TEST(FreeAgentsTest, OneRowPerNonZeroEntryAmongTheCounted) {
  // Entries a, 0, b: two rows numbered 0 and 1; P grows by 4 for every examined entry.
  const std::int32_t p0 = 1000, a = 572 * 3 - 1004, b = 572 * 8 - 1012 + 571;
  // The value at entry 3 lies beyond the count of 3, so it must not produce a row even though it
  // is not zero.
  const auto rec = FreeAgentsRecord(3, {{0, a}, {2, b}, {3, 572 * 50}});
  std::vector<RRowRef> refs;
  const auto rows = ParseFreeAgentRecord(ByteReader(rec, "slot 7"), 4, p0, refs);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"", "0", "3"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"", "1", "8"}));
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[0].Record, 4);
  EXPECT_EQ(refs[0].Entry, 0);
  EXPECT_EQ(refs[1].Record, 4);
  // The row number is 1 but the entry is 2, because the empty entry gets no row. The reference
  // keeps the real entry index so that an edit of the row can find its place in the record.
  EXPECT_EQ(refs[1].Entry, 2);
}

TEST(FreeAgentsTest, CountsOutsideTheEntries) {
  std::vector<RRowRef> refs;
  for (std::int32_t num : {0, -1, INT_MIN}) {
    // Both entries are non-zero, so the empty result is due to the count alone. INT_MIN must
    // behave like any other count below 1.
    const auto rec = FreeAgentsRecord(num, {{0, 5000}, {1, 6000}});
    EXPECT_TRUE(ParseFreeAgentRecord(ByteReader(rec), 0, 0, refs).empty()) << num;
  }
  EXPECT_TRUE(refs.empty());
  // All 1000 entries are read; one more is an error naming the record, not a read past it.
  const auto full = FreeAgentsRecord(1000, {{999, 572 * 2}});
  // All 1000 entries are examined, but just the last is non-zero, hence a single row.
  EXPECT_EQ(ParseFreeAgentRecord(ByteReader(full), 0, 0, refs).size(), 1u);
  // The error has to name the record and the count, so that a damaged table can be located from
  // the message.
  const auto over = FreeAgentsRecord(1001, {});
  const std::string e = test::ErrorOf([&] { ParseFreeAgentRecord(ByteReader(over, "slot 7"), 2, 0, refs); });
  EXPECT_NE(e.find("record 2"), std::string::npos) << e;
  EXPECT_NE(e.find("1001"), std::string::npos) << e;
}

}  // namespace
}  // namespace korvane
