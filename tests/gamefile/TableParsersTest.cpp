/*
 * Builds small game files in memory, opens them and checks the grids that the table parsers make
 * of them. A test fills slots, names and links through FixtureBuilder and TableWriter, and
 * OpenRoster then turns the result into a model holding one RGrid per recognised table. Expected
 * values are read from those grids by slot, row and column, while tests of bad input compare the
 * message that OpenRosterError returns. The free-agents tests also edit the visible grids from
 * GetGrids and copy the change back, so they cover the path from the screen to the model as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/GameFileError.h"
#include "gamefile/FreeAgentRecords.h"
#include "gamefile/PlayerRecord.h"
#include "gamefile/RosterLoader.h"
#include "gamefile/TableLayouts.h"
#include "grid/core/KRVStringGrid.h"
#include "support/GameFileErrors.h"
#include "support/OpenRoster.h"
#include "support/ProgramTest.h"
#include "support/fixture/PlayerFixture.h"
#include "support/fixture/TableFixtures.h"

namespace korvane {
namespace {

using test::FixtureBuilder;
using test::OpenRoster;
using test::OpenRosterError;
using test::TableWriter;

// The model read from `slot`.
const RGrid& ModelOf(const VEDE2V10Uzidid& f, int slot) {
  // In a model grid Tag is the slot number, so the search works whatever place the table took in
  // Grids. The reference points into f and is valid only as long as f lives.
  for (const RGrid& g : f.Grids)
    if (g.Tag == slot) return g;
  // Throwing ends the test with the slot number in the message, so callers need no check of their
  // own.
  throw std::logic_error("no model for slot " + std::to_string(slot));
}

// Row and column count from 0, and column 1 holds the row's ID, so a layout's own fields start at
// column 2. The at() calls turn a wrong index into an exception; a negative one becomes a huge
// size_t and throws too.
std::string Cell(const RGrid& g, int row, int col) {
  return std::string(g.Items.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col)));
}

// Players in slot 2 with no names or links of their own.
void Players(FixtureBuilder& b, int count) {
  // A player record takes 572 bytes. The size matters to the links: byte 571 of player 7 must
  // still resolve to 7, while one byte more would be player 8. Zeroed records leave every name and
  // link unset.
  b.SetSlot(kPlayersSlot, kPlayersKey, count, Bytes(572u * count, 0));
}

using TableParsers = test::ProgramTest;

// Links are stored as positions inside the target table, and the parser turns them into record
// numbers by dividing by the record size. Pointing at the first and at the last byte of a record
// shows that both ends give the same number.
TEST_F(TableParsers, TeamsResolveNamesArenasAndLinksAcrossTheFile) {
  FixtureBuilder b;
  Players(b, 20);
  TableWriter arenas(b, kArenasSlot, kArenasKey, 6);
  arenas.Name(3, 0x00, u"Garden");
  arenas.Name(3, 0x04, u"Madison Square Garden");
  // One byte feeds two cells: 0x0B is binary 1011, which reads as 3 in the low three bits and 1
  // above them, the values expected in columns 4 and 5.
  arenas.U8(3, 0x2C, 0x0B);
  TableWriter teams(b, kTeamsSlot, kTeamsKey, 3);
  TableWriter staff(b, kStaffSlot, kStaffKey, 4);
  TableWriter records(b, kRecordsSlot, kRecordsKey, 2);
  for (int r = 0; r < 3; ++r) {
    teams.Name(r, 0xA0, u"Team " + std::u16string(1, u'A' + r));
    teams.Name(r, 0x218, u"Nick " + std::u16string(1, u'A' + r));
  }
  // Team 1: arena 3 by its first byte, team 2 by its last byte; team 0 holds 0.
  teams.Link(1, 0xB0, kArenasSlot, 3, 0);
  teams.Link(2, 0xB0, kArenasSlot, 3, 75);
  teams.Link(1, 0xD8, kTeamsSlot, 2);                   // Rival1
  // A link to record 0 must show 0, not the -1 of an unset link. Byte 667 also catches a division
  // that rounds up, which would give team 1.
  teams.Link(1, 0x298, kTeamsSlot, 0, 667);             // SomeRelT: the last byte of team 0
  teams.Link(1, 0x00, kPlayersSlot, 19);                // Rot1_PG
  // Entry 34 lies at 0x124 + 136 = 0x1AC and ends at 0x1B0, exactly where the 16-bit field written
  // below begins, so a wrong stride would run into that field.
  teams.Link(1, 0x124 + 4 * 34, kPlayersSlot, 7, 571);  // Sit_FT_C
  teams.Link(1, 0xF8 + 4 * 6, kStaffSlot, 3);           // Staff_SNBA
  // Entry 19 of the record links lies at 0x220 + 76 = 0x26C. These links start at column 122, so
  // it appears in column 122 + 19 = 141.
  teams.Link(1, 0x220 + 4 * 19, kRecordsSlot, 1);       // Record19
  teams.U16(1, 0x1B0, 41);

  const auto f = OpenRoster(b);
  const RGrid& t = ModelOf(*f, kTeamsSlot);
  EXPECT_EQ(t.Name, "Teams");
  ASSERT_EQ(t.Items.size(), 3u);
  EXPECT_EQ(Cell(t, 1, 1), "1");
  EXPECT_EQ(Cell(t, 1, 2), "Team B");
  EXPECT_EQ(Cell(t, 1, 6), "Nick B");
  EXPECT_EQ(Cell(t, 0, 10), "-1");
  EXPECT_EQ(Cell(t, 1, 10), "3");
  EXPECT_EQ(Cell(t, 2, 10), "3");
  EXPECT_EQ(Cell(t, 1, 11), "2");
  EXPECT_EQ(Cell(t, 1, 18), "0");
  EXPECT_EQ(Cell(t, 1, 20), "19");
  EXPECT_EQ(Cell(t, 1, 94), "7");
  EXPECT_EQ(Cell(t, 1, 101), "3");
  EXPECT_EQ(Cell(t, 1, 141), "1");
  EXPECT_EQ(Cell(t, 1, 104), "41");
  // Entries that hold 0 show -1, even under columns whose minimum is 0.
  EXPECT_EQ(Cell(t, 0, 20), "-1");
  EXPECT_EQ(Cell(t, 0, 95), "-1");
  // Name cells carry their pool entry as tag; other cells keep 0.
  const auto& tags = t.Tags.at(1);
  // The tag is used as an index next, so a negative value has to stop the test here.
  ASSERT_GE(tags[2], 0);
  EXPECT_EQ(f->Names.at(static_cast<std::size_t>(tags[2])).Data, u"Team B");
  EXPECT_EQ(tags[10], 0);
  EXPECT_EQ(tags[20], 0);

  const RGrid& a = ModelOf(*f, kArenasSlot);
  EXPECT_EQ(Cell(a, 3, 2), "Garden");
  EXPECT_EQ(Cell(a, 3, 3), "Madison Square Garden");
  EXPECT_EQ(Cell(a, 3, 4), "3");
  EXPECT_EQ(Cell(a, 3, 5), "1");
}

// Both tables share one key, so the key alone can't identify a model; each must keep its slot as
// Tag and resolve names from its own position.
TEST_F(TableParsers, NamesKeyInTwoSlotsGivesTwoModelsWithTheirOwnNames) {
  FixtureBuilder b;
  TableWriter first(b, 12, kRookieNamesKey, 2);
  TableWriter last(b, 13, kRookieNamesKey, 3);
  first.Name(0, 0, u"Kobe");
  first.Name(1, 0, u"Tim");
  last.Name(0, 0, u"Bryant");
  last.Name(2, 0, u"Duncan");
  // All-ones bits must come out unsigned as 65535 in column 3 but signed as -1 in column 4, which
  // pins the signedness of both fields.
  last.Raw(2, 4, {0xFF, 0xFF, 0xFF, 0x02});
  const auto f = OpenRoster(b);
  ASSERT_EQ(f->Grids.size(), 2u);
  EXPECT_EQ(f->Grids[0].Name, "Names");
  EXPECT_EQ(f->Grids[1].Name, "Names");
  EXPECT_EQ(f->Grids[0].Tag, 12);
  EXPECT_EQ(f->Grids[1].Tag, 13);
  EXPECT_EQ(Cell(f->Grids[0], 1, 2), "Tim");
  EXPECT_EQ(Cell(f->Grids[1], 0, 2), "Bryant");
  // Record 1 was given no name, so its cell stays empty instead of picking up a neighbour's text.
  EXPECT_EQ(Cell(f->Grids[1], 1, 2), "");
  EXPECT_EQ(Cell(f->Grids[1], 2, 2), "Duncan");
  EXPECT_EQ(Cell(f->Grids[1], 2, 3), "65535");
  EXPECT_EQ(Cell(f->Grids[1], 2, 4), "-1");
  EXPECT_EQ(Cell(f->Grids[1], 2, 5), "1");
}

TEST_F(TableParsers, JerseysOutsideTheirSlotReadNamesFromTheFixedBase) {
  FixtureBuilder b;
  constexpr int kAway = 5;
  TableWriter jerseys(b, kAway, kJerseysKey, 2);
  b.SetSlot(kJerseysSlot, 0x0C0FFEE5, 1, Bytes(40, 0));  // some table in slot 24
  const int home = b.AddName(u"home texture");
  const int logo = b.AddName(u"logo");
  // Record 0 points physically at "home texture"; record 1's value is what a jersey in slot 24
  // would hold for "logo" at the same record and offset.
  jerseys.NameIndex(0, 0x14, home);
  // Positions are taken once all slots and names are in place, since adding another could move
  // them. The I32 below only fills a record that already exists.
  const test::FixtureLayout l = b.Layout();
  // A name value is relative to its own field, plus 1. Record 1 starts 56 bytes into the table and
  // the field 0x18 further, so the field is at table + 80 and the value is name position - (table
  // + 80) + 1. The table start used is that of slot 24, although these jerseys are in slot 5.
  const std::int64_t v =
      l.namePositions.at(static_cast<std::size_t>(logo)) - l.tables[kJerseysSlot] + 1 - 56 - 0x18;
  jerseys.I32(1, 0x18, static_cast<std::int32_t>(v));
  const auto f = OpenRoster(b);
  const RGrid& g = ModelOf(*f, kAway);
  EXPECT_EQ(g.Name, "Jerseys");
  // Record 0 holds a value that is right for slot 5, so reading it from the base of slot 24 must
  // land somewhere else.
  EXPECT_NE(Cell(g, 0, 2), "home texture");
  EXPECT_EQ(Cell(g, 1, 3), "logo");
}

TEST_F(TableParsers, HiddenTablesAreParsedWithoutAGrid) {
  FixtureBuilder b;
  Players(b, 4);
  TableWriter teams(b, kTeamsSlot, kTeamsKey, 2);
  // Five Struct1 records: the name base is the table's own slot's, whatever its size.
  TableWriter s1(b, 1, kStructs1Key, 5);
  for (int r = 0; r < 5; ++r) s1.Name(r, 0, u"s1 " + std::u16string(1, u'a' + r));
  TableWriter awards(b, 33, kAwardsKey, 1);
  for (int i = 0; i < 5; ++i) awards.Name(0, 4 * i, u"award " + std::u16string(1, u'0' + i));
  const int shared = b.AddName(u"shared");
  // The five names above fill offsets 0 to 0x10, so 0x14 is the sixth field and appears in column
  // 7.
  awards.NameIndex(0, 0x14, shared);
  TableWriter s20(b, 34, kStructs20Key, 1);
  s20.Link(0, 0, kTeamsSlot, 1);
  s20.Link(0, 4, kPlayersSlot, 3);
  TableWriter s23(b, 35, kStructs23Key, 1);
  s23.Link(0, 4, kTeamsSlot, 1);
  TableWriter s11(b, 11, kStructs11Key, 1);
  s11.Link(0, 0, kTeamsSlot, 0, 100);
  const auto f = OpenRoster(b);

  const RGrid& g1 = ModelOf(*f, 1);
  EXPECT_EQ(g1.Name, "");
  EXPECT_EQ(Cell(g1, 4, 2), "s1 e");
  const RGrid& aw = ModelOf(*f, 33);
  EXPECT_EQ(Cell(aw, 0, 2), "award 0");
  EXPECT_EQ(Cell(aw, 0, 7), "shared");
  // One field refers to this entry, so its use count must be exactly 1.
  EXPECT_EQ(f->Names.at(static_cast<std::size_t>(shared)).Assigned, 1u);
  EXPECT_EQ(Cell(ModelOf(*f, 34), 0, 2), "1");
  EXPECT_EQ(Cell(ModelOf(*f, 34), 0, 3), "3");
  // Only the link at offset 4 was written; the one at offset 0 is still 0 and therefore shows -1.
  EXPECT_EQ(Cell(ModelOf(*f, 35), 0, 2), "-1");
  EXPECT_EQ(Cell(ModelOf(*f, 35), 0, 3), "1");
  EXPECT_EQ(Cell(ModelOf(*f, 11), 0, 2), "0");
  // Tables that are not shown carry captions for the two leading columns only, even though their
  // cells are parsed in full.
  EXPECT_EQ(ModelOf(*f, 11).Caption.size(), 2u);
  // Only the players and teams are shown.
  EXPECT_EQ(f->GetGrids().size(), 2u);
}

TEST_F(TableParsers, LinkIntoATableWithoutRecordsIsAClearError) {
  struct Case {
    const char* what;
    std::int32_t key;
    int offset;
    int target;
  };
  for (const Case& c :
       {Case{"rotation player", kRotationsKey, 0x04, kPlayersSlot},
        Case{"team rival", kTeamsKey, 0xD8, kTeamsSlot}, Case{"team staff", kTeamsKey, 0xF8, kStaffSlot}}) {
    FixtureBuilder b;
    // The target slot gets its proper key but no records, so there is no record size to divide by.
    b.SetSlot(c.target,
              c.target == kPlayersSlot ? kPlayersKey
              : c.target == kStaffSlot ? kStaffKey
                                       : kTeamsKey,
              0, Bytes());
    // The table under test goes into slot 26, so its layout is chosen by key. In the rival case
    // this keeps a team record to read while the teams slot itself is empty.
    TableWriter w(b, 26, c.key, 1);
    // The value must not be 0: an unset link shows -1 and never reaches the division.
    w.I32(0, c.offset, 1234);
    const std::string e = OpenRosterError(b);
    EXPECT_NE(e.find("Division by zero"), std::string::npos) << c.what << ": " << e;
    EXPECT_NE(e.find("slot " + std::to_string(c.target)), std::string::npos) << c.what << ": " << e;
  }
}

TEST_F(TableParsers, FreeAgentsListPlayersOfEveryRecordWithTheirSource) {
  FixtureBuilder b;
  Players(b, 10);
  b.SetSlot(6, 0x0C0FFEE6, 1, Bytes(20, 0));  // slot 6 is not empty here
  TableWriter fa(b, 7, kFreeAgentsKey, 3);
  // A record is a count followed by 4-byte links, entry i at 4 + 4 * i. A count of 3 covers
  // offsets 4, 8 and 12; entry 1 at offset 8 stays 0 and is left out.
  fa.I32(0, 0, 3);
  fa.Link(0, 4, kPlayersSlot, 3);
  fa.Link(0, 12, kPlayersSlot, 8);
  fa.Link(0, 16, kPlayersSlot, 9);  // beyond the count
  fa.I32(1, 0, 0);
  fa.Link(1, 4, kPlayersSlot, 2);  // a count of 0 lists nothing
  fa.I32(2, 0, 2);
  fa.Link(2, 4, kPlayersSlot, 5);
  fa.Link(2, 8, kPlayersSlot, 1);
  const auto f = OpenRoster(b);
  const RGrid& g = ModelOf(*f, 7);
  EXPECT_EQ(g.Name, "Free Agents");
  const std::vector<std::vector<std::string>> rows{
      {"", "0", "3"}, {"", "1", "8"}, {"", "0", "5"}, {"", "1", "1"}};
  ASSERT_EQ(g.Items.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(g.Items[i], rows[i]) << i;
  EXPECT_TRUE(g.Tags.empty());
  // Each pair is record and entry. Row 1 has ID "1" but comes from entry 2, because IDs number the
  // listed players while Entry keeps the true position in the record.
  const std::vector<std::pair<int, int>> refs{{0, 0}, {0, 2}, {2, 0}, {2, 1}};
  ASSERT_EQ(g.RowRefs.size(), refs.size());
  for (std::size_t i = 0; i < refs.size(); ++i) {
    EXPECT_EQ(g.RowRefs[i].Record, refs[i].first) << i;
    EXPECT_EQ(g.RowRefs[i].Entry, refs[i].second) << i;
  }
}

TEST_F(TableParsers, FreeAgentsCountBeyondTheEntriesEndsTheLoad) {
  FixtureBuilder b;
  Players(b, 2);
  TableWriter fa(b, 7, kFreeAgentsKey, 2);
  // Record 0 has a valid count, so the message must single out record 1 along with its count.
  fa.I32(0, 0, 1);
  fa.I32(1, 0, 1001);
  const std::string e = OpenRosterError(b);
  EXPECT_NE(e.find("record 1"), std::string::npos) << e;
  EXPECT_NE(e.find("1001"), std::string::npos) << e;
}

TEST_F(TableParsers, FreeAgentRowsCannotBeCloned) {
  FixtureBuilder b;
  Players(b, 2);
  TableWriter fa(b, 7, kFreeAgentsKey, 1);
  fa.I32(0, 0, 1);
  fa.Link(0, 4, kPlayersSlot, 1);
  const auto f = OpenRoster(b);
  const std::size_t before = f->RawRoster->Structs[7].size();
  // Here 1 is the place in Grids, after the players, and not a slot number. A refused clone must
  // leave both the rows and the raw data of slot 7 as they were.
  const std::string m = test::ErrorOf([&] { f->CloneRecord(1, 0); });
  EXPECT_EQ(m.back(), '!') << m;
  EXPECT_EQ(f->Grids[1].Items.size(), 1u);
  EXPECT_EQ(f->RawRoster->Structs[7].size(), before);
}

// Free-agents rows repeat their ID cells from record to record, so copy-back finds a row's
// model row by its identity in the grid, or without one by a unique match, never by the ID cell
// alone.
TEST_F(TableParsers, FreeAgentCopyBackReachesTheRowItCameFrom) {
  FixtureBuilder b;
  Players(b, 10);
  TableWriter fa(b, 7, kFreeAgentsKey, 2);
  fa.I32(0, 0, 2);
  fa.Link(0, 4, kPlayersSlot, 3);
  fa.Link(0, 8, kPlayersSlot, 8);
  fa.I32(1, 0, 2);
  fa.Link(1, 4, kPlayersSlot, 5);
  fa.Link(1, 8, kPlayersSlot, 1);
  const auto f = OpenRoster(b);
  auto grids = f->GetGrids();
  ASSERT_EQ(grids.size(), 2u);
  TKRVStringGrid& g = *grids[1];
  // Unlike the Tag of a model grid, the Tag of a visible grid is an index into f->Grids.
  const int model = g.Tag();
  const RGrid& m = f->Grids[static_cast<std::size_t>(model)];
  // Grid row 3 shows record 1, entry 0, whose ID cell is "0" like row 1's.
  g.SetCell(2, 3, "9");
  // The visible grid takes column before row, the reverse of Cell() above, and its row 0 is the
  // header. Grid row 3 is thus model row 2.
  f->SyncronizeCell(g, 2, 3, -1);
  EXPECT_EQ(Cell(m, 2, 2), "9");
  EXPECT_EQ(Cell(m, 0, 2), "3");
  EXPECT_EQ(f->ModelRow(m, g, 3), 2);
  // Once sorted, the row's identity still names record 1, entry 1, whose ID "1" row 2 shares.
  g.SortBy(2);
  // Looks a row up by the player it shows, since sorting changes row numbers. The search skips the
  // header, and -1 for no match is caught by the ASSERT_GT that follows each call.
  auto rowShowing = [&](const std::string& player) {
    for (int r = 1; r < g.RowCount(); ++r)
      if (g.Cell(2, r) == player) return r;
    return -1;
  };
  const int moved = rowShowing("1");
  ASSERT_GT(moved, 0);
  g.SetCell(2, moved, "4");
  f->SyncronizeRow(g, moved, -1);
  // Player 1 came from model row 3 and player 8 from model row 1, both with ID "1". Only the first
  // may change.
  EXPECT_EQ(Cell(m, 3, 2), "4");
  EXPECT_EQ(Cell(m, 1, 2), "8");
  // Rows rewritten without their identity: an ID cell shared by two rows names no single row,
  // so a changed row is refused and nothing is written.
  for (int r = 1; r < g.RowCount(); ++r) g.SetRowCells(r, g.RowCells(r));
  // Player 8 is in model row 1, whose ID "1" also belongs to model row 3, so once its player is
  // changed nothing tells the two apart.
  const int other = rowShowing("8");
  ASSERT_GT(other, 0);
  g.SetCell(2, other, "6");
  EXPECT_THROW(f->SyncronizeRow(g, other, -1), EGameFile);
  EXPECT_EQ(Cell(m, 3, 2), "4");
  EXPECT_EQ(Cell(m, 1, 2), "8");
}

TEST_F(TableParsers, FreeAgentsOfOneRecordCopyBackAfterSorting) {
  FixtureBuilder b;
  Players(b, 10);
  TableWriter fa(b, 7, kFreeAgentsKey, 1);
  fa.I32(0, 0, 3);
  // Entries 0, 1 and 2 point to players 9, 8 and 7, so sorting by player has to reorder the rows.
  for (int i = 0; i < 3; ++i) fa.Link(0, 4 + 4 * i, kPlayersSlot, 9 - i);
  const auto f = OpenRoster(b);
  auto grids = f->GetGrids();
  TKRVStringGrid& g = *grids[1];
  g.SortBy(2);  // PlayerIDs 9, 8, 7 -> rows move
  int row = -1;
  for (int r = 1; r < g.RowCount(); ++r)
    if (g.Cell(2, r) == "9") row = r;
  ASSERT_GT(row, 0);
  g.SetCell(2, row, "2");
  f->SyncronizeRow(g, row, -1);
  const RGrid& m = f->Grids[static_cast<std::size_t>(g.Tag())];
  // The model keeps file order whatever the visible grid does, so the edit lands in row 0, where
  // player 9 was.
  EXPECT_EQ(Cell(m, 0, 2), "2");
  EXPECT_EQ(Cell(m, 1, 2), "8");
  EXPECT_EQ(Cell(m, 2, 2), "7");
}

TEST_F(TableParsers, OtherTablesReadTheirNamesInCellOrder) {
  FixtureBuilder b;
  TableWriter staff(b, kStaffSlot, kStaffKey, 2);
  TableWriter colleges(b, kCollegesSlot, kCollegesKey, 1);
  TableWriter books(b, kPlaybooksSlot, kPlaybooksKey, 1);
  TableWriter records(b, kRecordsSlot, kRecordsKey, 1);
  for (int r = 0; r < 2; ++r) {
    // The last name is stored after the first name but shown before it, so columns follow the
    // layout and not the offsets.
    staff.Name(r, 0x04, u"Last" + std::u16string(1, u'0' + r));
    staff.Name(r, 0x00, u"First" + std::u16string(1, u'0' + r));
  }
  // The same four FF bytes give -1 here and 4294967295 in the playbook below: one field is signed,
  // the other unsigned. This one is shown as stored, without being resolved as a link.
  staff.Raw(1, 0x0A, {0xFF, 0xFF, 0xFF, 0xFF});
  colleges.Name(0, 0, u"Duke");
  books.Name(0, 0, u"Triangle");
  books.Raw(0, 0x0C, {0xFF, 0xFF, 0xFF, 0xFF});
  records.Name(0, 0x00, u"Wilt");
  records.Name(0, 0x04, u"Chamberlain");
  const auto f = OpenRoster(b);
  const RGrid& s = ModelOf(*f, kStaffSlot);
  EXPECT_EQ(Cell(s, 1, 2), "Last1");
  EXPECT_EQ(Cell(s, 1, 3), "First1");
  EXPECT_EQ(Cell(s, 1, 13), "-1");
  EXPECT_EQ(Cell(ModelOf(*f, kCollegesSlot), 0, 2), "Duke");
  EXPECT_EQ(Cell(ModelOf(*f, kPlaybooksSlot), 0, 2), "Triangle");
  EXPECT_EQ(Cell(ModelOf(*f, kPlaybooksSlot), 0, 3), "4294967295");
  EXPECT_EQ(Cell(ModelOf(*f, kRecordsSlot), 0, 2), "Chamberlain");
  EXPECT_EQ(Cell(ModelOf(*f, kRecordsSlot), 0, 3), "Wilt");
  // Each Name call added an entry of its own, so a count other than 1 would mean a field was read
  // twice or missed.
  for (const RName& n : f->Names) EXPECT_EQ(n.Assigned, 1u);
}

TEST_F(TableParsers, FullSizeFilesLoadEveryKind) {
  for (auto kind : {test::FixtureKind::Roster, test::FixtureKind::Association, test::FixtureKind::MyPlayer}) {
    const FixtureBuilder b = test::FullSizeFile(kind);
    const Bytes file = b.Build();
    EXPECT_EQ(static_cast<std::int64_t>(file.size()), test::ExactSizeOf(kind));
    const auto f =
        std::make_unique<VEDE2V10Uzidid>(std::make_unique<TRawRoster>(file, b.PrefixLength()), "full");
    // A set, because one key can sit in several slots; 17 is the number of different table kinds.
    std::set<std::int32_t> keys;
    for (const RGrid& g : f->Grids) keys.insert(g.TypeID);
    EXPECT_EQ(keys.size(), 17u);
    for (const test::FullSizeSlot& s : test::FullSizeSlots()) {
      const RGrid& g = ModelOf(*f, s.slot);
      EXPECT_EQ(g.TypeID, s.key);
      if (s.key != kFreeAgentsKey) {
        EXPECT_EQ(g.Items.size(), static_cast<std::size_t>(s.count)) << s.slot;
      } else {
        // Free-agents rows count listed players and not records, so the record count can't be
        // compared and a lower bound has to do.
        EXPECT_GT(g.Items.size(), 30u);
      }
    }
    // Fixture names read back: every string field got its own entry.
    EXPECT_EQ(Cell(ModelOf(*f, kCollegesSlot), 299, 2), "Table 10 299.2");
    // The expected text spells out its own place: slot 22, record 7, column 2. A name read from
    // the wrong record or column would show other numbers.
    EXPECT_EQ(Cell(ModelOf(*f, 22), 7, 2), "Last 22 7.2");
    EXPECT_EQ(Cell(ModelOf(*f, kJerseysSlot), 5, 3), "Table 24 5.3");
  }
}

}  // namespace
}  // namespace korvane
