/*
 * Builds synthetic roster files in memory, opens them through the loader, and checks the grids,
 * name tags, links and clones that come out. A test fills a FixtureBuilder, OpenRoster turns it
 * into a loaded object, and the assertions read its Grids, Names and raw Structs side by side. The
 * three have to agree: row i of a grid describes record i of the raw block, and a tag in a name
 * column points into one list of name entries shared by the tables. Cloning has to keep that
 * agreement while it appends bytes and a row and raises the use counts of the names involved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/GameFileError.h"
#include "base/TextHelpers.h"
#include "gamefile/PlayerRecord.h"
#include "gamefile/RosterLoader.h"
#include "gamefile/TableLayouts.h"
#include "support/GameFileErrors.h"
#include "support/OpenRoster.h"
#include "support/ProgramTest.h"
#include "support/fixture/PlayerFixture.h"

namespace korvane {
namespace {

using test::FixtureBuilder;
using test::FixturePlayer;
using test::OpenRoster;
using test::OpenRosterError;

// Grid columns of the three names. Column 0 holds the row state and column 1 the record number, so
// the data starts at column 2.
constexpr int kLast = 2, kFirst = 3, kNick = 4;

// Fields not set here keep the fixture's defaults: no nickname, which loads as tag -1, and a team
// link of 0, which loads as "-1".
FixturePlayer Player(std::u16string last, std::u16string first) {
  FixturePlayer p;
  p.LastName = std::move(last);
  p.FirstName = std::move(first);
  return p;
}

using RosterLoader = test::ProgramTest;

TEST_F(RosterLoader, PlayersBecomeRowsWithNamesTagsAndLinks) {
  FixtureBuilder b;
  test::SetLinkTargets(b, 30, 5, 4);
  FixturePlayer a = Player(u"Walker", u"James");
  a.HasNickname = true;
  a.Nickname = u"Skywalker";
  // With 30 teams, 29 and 0 are the two ends of the table. Record 0 must show as "0" and stay
  // distinct from a link of 0, which shows as "-1".
  a.Team = 29;
  a.Team2 = 0;
  a.College = 4;
  a.HeadShape = 3;
  a.DraftedBy = 1;
  a.Cells = {{8, "210"}, {9, "257"}, {50, "91.6"}, {236, "302010"}};
  FixturePlayer c = Player(u"Brooks", u"James");
  FixturePlayer d = Player(u"Walker", u"Tim");
  test::SetPlayers(b, 4, {a, c, d});
  auto f = OpenRoster(b);

  ASSERT_EQ(f->Grids.size(), 4u);  // the players, then the teams, colleges and head shapes
  const RGrid& m = f->Grids[0];
  EXPECT_EQ(m.Name, "Players");
  EXPECT_EQ(m.Tag, 4);
  EXPECT_EQ(m.TypeID, kPlayersKey);
  // These sizes are asserted rather than expected, because the checks below index into the rows
  // and would read out of range after a mismatch.
  ASSERT_EQ(m.Items.size(), 3u);
  ASSERT_EQ(m.Items[0].size(), 242u);
  ASSERT_EQ(m.Caption.size(), 242u);
  EXPECT_EQ(m.Caption[kNick], "Nickname");

  const TTextRow& r0 = m.Items[0];
  EXPECT_EQ(r0[0], "");
  EXPECT_EQ(r0[1], "0");
  EXPECT_EQ(r0[kLast], "Walker");
  EXPECT_EQ(r0[kFirst], "James");
  EXPECT_EQ(r0[kNick], "Skywalker");
  EXPECT_EQ(r0[8], "210");
  EXPECT_EQ(r0[9], "257");
  EXPECT_EQ(r0[50], "91.6");
  EXPECT_EQ(r0[236], "302010");
  EXPECT_EQ(r0[15], "4");   // college
  EXPECT_EQ(r0[16], "1");   // drafted by
  EXPECT_EQ(r0[25], "3");   // head shape
  EXPECT_EQ(r0[45], "29");  // team, the last record of its table
  EXPECT_EQ(r0[46], "0");   // team 2, the first record
  EXPECT_EQ(m.Items[1][1], "1");
  EXPECT_EQ(m.Items[1][45], "-1");  // link 0
  EXPECT_EQ(m.Items[2][kNick], "");

  // Names were added in record order: Walker, James, Skywalker, Brooks, James, Walker, Tim.
  const std::span<const std::int32_t> t0 = m.Tags[0];
  EXPECT_EQ(t0[kLast], 0);
  EXPECT_EQ(t0[kFirst], 1);
  EXPECT_EQ(t0[kNick], 2);
  // Columns that hold no name have tag 0. That is also the entry number of Walker in the last-name
  // column, so a tag means something only together with its column.
  for (std::size_t c = 0; c < t0.size(); ++c) {
    if (c < 2 || c > 4) {
      EXPECT_EQ(t0[c], 0) << "column " << c;
    }
  }
  EXPECT_EQ(m.Tags[1][kLast], 3);
  EXPECT_EQ(m.Tags[2][kNick], -1);  // pointer 0 designates no string
  // Equal texts are not merged: James and Walker were each added twice and have separate entries,
  // so every count is 1 and not 2.
  for (std::size_t i = 0; i < f->Names.size(); ++i) EXPECT_EQ(f->Names[i].Assigned, 1u) << "entry " << i;
}

TEST_F(RosterLoader, LinksToFirstAndLastByteOfARecordNameThatRecord) {
  FixtureBuilder b;
  test::SetLinkTargets(b, 30, 5, 4);
  std::vector<FixturePlayer> players(3, Player(u"A", u"B"));
  test::SetPlayers(b, 0, players);
  // Player 0 points at first bytes, player 1 at last bytes, player 2 into itself (players slot).
  b.Link(0, 0, rplayer::TeamID, test::kTeamsSlot, 7, 0);
  b.Link(0, 0, rplayer::College, test::kCollegesSlot, 2, 0);
  // Offset 667 is the last byte of a 668-byte team record, so the link still has to resolve to
  // record 7; one byte further would be record 8. The same edge is tried at 15 for colleges and 99
  // for head shapes.
  b.Link(0, 1, rplayer::TeamID, test::kTeamsSlot, 7, 667);
  b.Link(0, 1, rplayer::College, test::kCollegesSlot, 2, 15);
  b.Link(0, 1, rplayer::HeadShape, test::kHeadShapesSlot, 3, 99);
  b.Link(0, 2, rplayer::TeamID2, test::kTeamsSlot, 0, 0);
  // Together with the link above it this covers the outer limits of the teams table: first byte of
  // record 0 and last byte of record 29.
  b.Link(0, 2, rplayer::DraftedBy, test::kTeamsSlot, 29, 667);
  auto f = OpenRoster(b);
  const auto& items = f->Grids.at(0).Items;
  EXPECT_EQ(items[0][45], "7");
  EXPECT_EQ(items[0][15], "2");
  EXPECT_EQ(items[1][45], "7");
  EXPECT_EQ(items[1][15], "2");
  EXPECT_EQ(items[1][25], "3");
  EXPECT_EQ(items[2][46], "0");
  EXPECT_EQ(items[2][16], "29");
}

TEST_F(RosterLoader, EverySlotWithThePlayersKeyGetsItsOwnModel) {
  FixtureBuilder b;
  test::SetLinkTargets(b, 30, 5, 4);
  test::SetPlayers(b, 2, {Player(u"One", u"A")});
  test::SetPlayers(b, 6, {Player(u"Two", u"B"), Player(u"Three", u"C")});
  b.SetSlot(3, 0x0C0FFEE1, 1, Bytes(8, 7));  // a key nobody knows: no model
  auto f = OpenRoster(b);
  ASSERT_EQ(f->Grids.size(), 5u);  // two players tables and the three link targets
  EXPECT_EQ(f->Grids[0].Tag, 2);
  EXPECT_EQ(f->Grids[1].Tag, 6);
  EXPECT_EQ(f->Grids[0].Items.size(), 1u);
  EXPECT_EQ(f->Grids[1].Items.size(), 2u);
  EXPECT_EQ(f->Grids[1].Items[1][kLast], "Three");
  EXPECT_EQ(f->Grids[1].Tags[1][kLast], 4);  // entries: One, A, Two, B, Three, C
  // A slot with an unknown key gets no grid, but its raw bytes stay as they were read.
  EXPECT_EQ(f->RawRoster->Structs[3], Bytes(8, 7));
}

TEST_F(RosterLoader, EmptyPlayersTableLooksNothingUp) {
  FixtureBuilder b;
  // No link targets are set up and the one name is never referred to, so the load has to succeed
  // without resolving anything and leave that name's count at 0.
  b.SetSlot(1, kPlayersKey, 0, Bytes());
  b.AddName(u"unused");
  auto f = OpenRoster(b);
  ASSERT_EQ(f->Grids.size(), 1u);
  EXPECT_TRUE(f->Grids[0].Items.empty());
  EXPECT_TRUE(f->Grids[0].Tags.empty());
  EXPECT_EQ(f->Names.at(0).Assigned, 0u);
}

TEST_F(RosterLoader, LinkIntoTableWithoutRecordsNamesTableRecordAndField) {
  FixtureBuilder b;
  test::SetLinkTargets(b, 30, 5, 4);
  test::SetPlayers(b, 0, {Player(u"A", u"B"), Player(u"C", u"D")});
  b.Link(0, 1, rplayer::TeamID, test::kTeamsSlot, 0, 0);
  // The teams block keeps its bytes but its directory count becomes 0.
  Bytes file = b.Build();
  // The count is changed in the finished file, because the link needed a real team record to point
  // at while it was built. Only player 1 carries such a link, hence "record 1" in the message.
  test::PokeI32(file, b.Layout().DefinerField(test::kTeamsSlot, 0), 0);
  const std::string e =
      test::ErrorOf([&] { VEDE2V10Uzidid f(std::make_unique<TRawRoster>(file, 0), "test.ROS"); });
  EXPECT_NE(e.find("Division by zero"), std::string::npos) << e;
  EXPECT_NE(e.find("Players"), std::string::npos) << e;
  EXPECT_NE(e.find("record 1"), std::string::npos) << e;
  EXPECT_NE(e.find("TeamID"), std::string::npos) << e;
}

TEST_F(RosterLoader, RecordCountThatDoesNotFitItsBlockIsAnError) {
  // The third case needs 3 * 572 = 1716 bytes and gets 1715, so it is a single byte short.
  // INT32_MAX * 572 does not fit in 32 bits, and a negative count must not pass as a small or
  // wrapped size.
  struct RCase {
    const char* what;
    int32_t count;
    std::size_t bytes;
  } cases[] = {
      {"negative", -1, 572},
      {"smallest 32-bit value", INT32_MIN, 572},
      {"one record more than the block", 3, 2 * 572 + 571},
      {"huge", INT32_MAX, 572},
  };
  for (const auto& c : cases) {
    FixtureBuilder b;
    b.SetSlot(5, kPlayersKey, c.count, Bytes(c.bytes, 0));
    const std::string e = OpenRosterError(b);
    EXPECT_NE(e.find("Stream read error"), std::string::npos) << c.what << ": " << e;
    EXPECT_NE(e.find("slot 5"), std::string::npos) << c.what << ": " << e;
  }
}

// The loader sizes its block check by the kind, the parse by the layout: both must agree.
TEST(RosterLoaderKinds, EveryKindChecksTheRecordSizeItsLayoutReads) {
  ASSERT_EQ(TableKinds().size(), 17u);
  for (const RTableKind& k : TableKinds()) {
    if (const RTableLayout* l = FindTableLayout(k.TypeID)) {
      EXPECT_EQ(k.RecordSize, l->RecordBytes) << k.Name << " " << k.TypeID;
    } else {
      // These two kinds are allowed to have no layout, so their sizes are compared with their own
      // constants after the loop.
      EXPECT_TRUE(k.TypeID == kPlayersKey || k.TypeID == kFreeAgentsKey) << k.TypeID;
    }
  }
  EXPECT_EQ(FindTableKind(kPlayersKey)->RecordSize, kPlayerRecordSize);
  EXPECT_EQ(FindTableKind(kFreeAgentsKey)->RecordSize, kFreeAgentsBytes);
}

TEST_F(RosterLoader, CloneAppendsBytesAndRowAndCountsItsNames) {
  FixtureBuilder b;
  test::SetLinkTargets(b, 30, 5, 4);
  FixturePlayer a = Player(u"Walker", u"James");
  a.Team = 3;
  a.Cells = {{8, "222"}};
  test::SetPlayers(b, 0, {a, Player(u"Brooks", u"Tim")});
  auto f = OpenRoster(b);
  const Bytes before = f->RawRoster->Structs[0];

  // Index -1 means no record: the call returns without an error and adds no row.
  f->CloneRecord(0, -1);
  EXPECT_EQ(f->Grids[0].Items.size(), 2u);
  f->CloneRecord(0, 0);
  const RGrid& m = f->Grids[0];
  ASSERT_EQ(m.Items.size(), 3u);
  EXPECT_EQ(m.Items[2][1], "2");
  EXPECT_EQ(m.Items[2][kLast], "Walker");
  EXPECT_EQ(m.Items[2][8], "222");
  EXPECT_EQ(m.Items[2][45], "3");
  // The clone has the same tags as its source, so both rows use the same name entries. That is why
  // the use counts below go from 1 to 2.
  EXPECT_TRUE(std::ranges::equal(m.Tags[2], m.Tags[0]));
  const Bytes& after = f->RawRoster->Structs[0];
  ASSERT_EQ(after.size(), before.size() + kPlayerRecordSize);
  EXPECT_TRUE(
      std::equal(before.begin(), before.begin() + kPlayerRecordSize, after.end() - kPlayerRecordSize));
  // Count still reports the 2 records the file was loaded with, although rows and bytes already
  // cover 3.
  EXPECT_EQ(f->RawRoster->Count(0), 2);
  EXPECT_EQ(f->Names[0].Assigned, 2u);  // Walker: the source row and its clone
  EXPECT_EQ(f->Names[1].Assigned, 2u);

  // Renaming the clone leaves the source's entry alive for the source.
  std::int32_t tag = m.Tags[2][kLast];
  // SetName changes the tag it is given: entry 0 keeps "Walker" for the source and drops from 2
  // uses to 1, while the tag moves to an entry reading "Clone". Overwriting the shared entry would
  // have renamed both players.
  f->SetName(tag, "Clone");
  EXPECT_EQ(f->Names[0].Assigned, 1u);
  EXPECT_EQ(f->Pool.TextOf(m.Tags[0][kLast]), "Walker");
  EXPECT_EQ(f->Pool.TextOf(tag), "Clone");

  // A clone of the clone reads the bytes appended before it.
  f->CloneRecord(0, 2);
  EXPECT_EQ(f->Grids[0].Items[3][1], "3");
  EXPECT_EQ(f->RawRoster->Structs[0].size(), before.size() + 2 * kPlayerRecordSize);
}

TEST_F(RosterLoader, NameFromTheImportsBlockShowsAndClonesWithoutCounts) {
  FixtureBuilder b;
  test::SetPlayers(b, 0, {Player(u"Walker", u"James")});
  b.PointToImport(0, 0, rplayer::Nickname, b.AddImport(u"Imported"));
  auto f = OpenRoster(b);
  const RGrid& m = f->Grids[0];
  EXPECT_EQ(m.Items[0][kNick], "Imported");
  // Tags from -2 downwards mark names from the imports block; -1 is already taken by "no string".
  // Such names have no entry in Names, so after cloning it still holds just Walker and James.
  EXPECT_LE(m.Tags[0][kNick], -2);
  f->CloneRecord(0, 0);
  EXPECT_EQ(m.Items[1][kNick], "Imported");
  EXPECT_EQ(f->Names[0].Assigned, 2u);
  EXPECT_EQ(f->Names.size(), 2u);
}

TEST_F(RosterLoader, CloneBeyondTheRecordsFailsBeforeAnythingIsAppended) {
  FixtureBuilder b;
  test::SetPlayers(b, 0, {Player(u"A", u"B")});
  auto f = OpenRoster(b);
  const std::size_t size = f->RawRoster->Structs[0].size();
  try {
    // The table has one record, so index 1 is the first one past the end. Rows and bytes are
    // compared afterwards because a clone that failed halfway would leave them out of step.
    f->CloneRecord(0, 1);
    FAIL() << "no error";
  } catch (const EGameFile& e) {
    EXPECT_EQ(e.base(), "Stream read error");
  }
  EXPECT_EQ(f->Grids[0].Items.size(), 1u);
  EXPECT_EQ(f->RawRoster->Structs[0].size(), size);
}

TEST_F(RosterLoader, MissingDefinitionsTextFailsTheLoad) {
  FixtureBuilder b;
  test::SetPlayers(b, 0, {Player(u"A", u"B")});
  // The file is removed after the fixture is prepared and before the roster is opened, so the
  // error comes from the load itself.
  std::filesystem::remove(program.path() / "Temp" / "CaptionsNBA2K10.txt");
  EXPECT_THROW(OpenRoster(b), std::exception);
}

TEST_F(RosterLoader, SyntheticRosterHasTheRosterSizeAndLoadsEveryPlayer) {
  const FixtureBuilder b = test::SyntheticRoster(1500);
  const Bytes file = b.Build();
  EXPECT_EQ(static_cast<int64_t>(file.size()), test::kRosterFileSize);
  auto f = std::make_unique<VEDE2V10Uzidid>(std::make_unique<TRawRoster>(file, 0), "roster.ROS");
  const RGrid* players = nullptr;
  // The players grid is found by its key, so the test does not depend on which slot the synthetic
  // roster uses.
  for (const auto& g : f->Grids)
    if (g.TypeID == kPlayersKey) players = &g;
  ASSERT_NE(players, nullptr);
  ASSERT_EQ(players->Items.size(), 1500u);
  const test::FixturePlayer p = test::SamplePlayer(1234);
  const TTextRow& row = players->Items[1234];
  EXPECT_EQ(row[1], "1234");
  EXPECT_EQ(row[kFirst], std::string(Utf8Of(p.FirstName)));
  EXPECT_EQ(row[kLast], std::string(Utf8Of(p.LastName)));
  EXPECT_EQ(row[45], std::to_string(p.Team));
  EXPECT_EQ(row[25], std::to_string(p.HeadShape));
  for (const auto& [col, text] : p.Cells)
    EXPECT_EQ(row[static_cast<std::size_t>(col)], text) << "column " << col;
}

}  // namespace
}  // namespace korvane
