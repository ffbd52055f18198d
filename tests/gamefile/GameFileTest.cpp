#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/GameFileError.h"
#include "gamefile/GameFile.h"
#include "gamefile/PlayerRecord.h"
#include "gamefile/RosterLoader.h"
#include "grid/core/KRVStringGrid.h"
#include "support/GridInput.h"
#include "support/ProgramTest.h"
#include "support/fixture/PlayerFixture.h"

namespace korvane {
namespace {

using test::FixtureBuilder;
using test::FixturePlayer;
using test::kArrow;
using test::Type;

constexpr int kLast = 2, kFirst = 3, kHeight = 8, kRating = 50;

FixturePlayer Player(std::u16string last, std::u16string first, int height) {
  FixturePlayer p;
  p.LastName = std::move(last);
  p.FirstName = std::move(first);
  p.Cells = {{kHeight, std::to_string(height)}};
  return p;
}

class GameFile : public test::ProgramTest {
 protected:
  // Slot 2: four players; slot 5: an empty players table; slot 7: one more player.
  void SetUp() override {
    FixtureBuilder b;
    test::SetPlayers(b, 2,
                     {Player(u"Walker", u"James", 200), Player(u"Brooks", u"Tim", 210),
                      Player(u"Carter", u"Tim", 220), Player(u"Dawson", u"Al", 230)});
    b.SetSlot(5, kPlayersKey, 0, Bytes());
    test::SetPlayers(b, 7, {Player(u"Ellis", u"Bo", 240)});
    const Bytes file = b.Build();
    f = std::make_unique<VEDE2V10Uzidid>(std::make_unique<TRawRoster>(file, 0), "/some/folder/test.ROS");
    grids = f->GetGrids();
  }

  std::unique_ptr<VEDE2V10Uzidid> f;
  KrvStringGridArr grids;
};

TEST_F(GameFile, OneGridPerShownTableInModelOrder) {
  EXPECT_EQ(f->Name(), "test.ROS");
  EXPECT_EQ(f->FileName(), "/some/folder/test.ROS");
  ASSERT_EQ(grids.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const TKRVStringGrid& g = *grids[static_cast<std::size_t>(i)];
    const RGrid& m = f->Grids[static_cast<std::size_t>(i)];
    EXPECT_EQ(g.Tag(), i);
    EXPECT_EQ(g.TableName, "Players");
    EXPECT_EQ(g.ColCount(), 242);
    EXPECT_EQ(g.RowCount(), static_cast<int>(m.Items.size()) + 1);
    EXPECT_EQ(g.FixedCols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.Cell(1, 0), "\u25BC ID");
    EXPECT_EQ(g.Cell(kLast, 0), "Last_Name");
    EXPECT_EQ(g.KrvCols.get(), m.Structure.get());  // shared, not copied
    for (int r = 1; r < g.RowCount(); ++r) {
      EXPECT_FALSE(g.ShowsMarker(r)) << "grid " << i << " row " << r;
      EXPECT_EQ(g.RowCells(r), m.Items[static_cast<std::size_t>(r - 1)]);
      // The grid holds no second copy of the texts until a cell is written.
      EXPECT_TRUE(g.RowTexts(r).SharesTexts(m.Items[static_cast<std::size_t>(r - 1)]));
    }
  }
  // The empty table opens with its caption row only.
  EXPECT_EQ(grids[1]->RowCount(), 1);
  EXPECT_EQ(grids[1]->Cell(kFirst, 0), "First_Name");
}

TEST_F(GameFile, NoShownTableGivesNoGrid) {
  for (auto& m : f->Grids) m.Name.clear();
  EXPECT_TRUE(f->GetGrids().empty());
}

TEST_F(GameFile, TypedEditIsCheckedAndCopiedBackWhenTheCellChanges) {
  TKRVStringGrid& g = *grids[0];
  g.OnSelectCell = [this](TStringGrid& s, int, int) {
    auto& k = static_cast<TKRVStringGrid&>(s);
    if (k.Updated) f->SyncronizeCell(k, k.Col(), k.Row(), -1);
    return true;
  };
  ASSERT_TRUE(g.FocusCell(kHeight, 2));
  Type(g, U"999\r");  // outside 128..383: the cell keeps its last valid text
  EXPECT_EQ(g.Cell(kHeight, 2), "210");
  Type(g, U"300\r");
  EXPECT_EQ(g.Cell(kHeight, 2), "300");
  EXPECT_EQ(f->Grids[0].Items[1][kHeight], "210");  // not yet: the cell has not changed
  g.SetRow(3);
  EXPECT_EQ(f->Grids[0].Items[1][kHeight], "300");
  EXPECT_EQ(f->Grids[0].Items[2][kHeight], "220");
}

TEST_F(GameFile, NameCellsAreRepointedInThePool) {
  TKRVStringGrid& g = *grids[0];
  RGrid& m = f->Grids[0];
  // Entries: Walker, James, Brooks, Tim, Carter, Tim, Dawson, Al, Ellis, Bo.
  ASSERT_EQ(m.Tags[1][kFirst], 3);
  ASSERT_EQ(m.Tags[2][kFirst], 5);

  // Unchanged text: no count moves.
  f->SyncronizeRow(g, 2, -1);
  EXPECT_EQ(f->Names[3].Assigned, 1u);
  EXPECT_EQ(m.Tags[1][kFirst], 3);

  // Record 2 takes the text of entry 1; record 1 gets a new longer text, appended.
  g.SetCell(kFirst, 3, "James");
  f->SyncronizeCell(g, kFirst, 3, -1);
  EXPECT_EQ(m.Items[2][kFirst], "James");
  EXPECT_EQ(m.Tags[2][kFirst], 1);
  EXPECT_EQ(f->Names[1].Assigned, 2u);
  EXPECT_EQ(f->Names[5].Assigned, 0u);
  g.SetCell(kFirst, 2, "Timothy");
  f->SyncronizeCell(g, kFirst, 2, -1);
  EXPECT_EQ(f->Pool.TextOf(m.Tags[1][kFirst]), "Timothy");
  EXPECT_EQ(f->Names[3].Assigned, 0u);
}

TEST_F(GameFile, ARowCopiedBackHoldsOneCopyOfItsTextsWithItsRecord) {
  TKRVStringGrid& g = *grids[0];
  RGrid& m = f->Grids[0];
  g.SetCell(kHeight, 2, "300");
  g.SetCell(kLast, 2, "Baker");
  ASSERT_FALSE(g.RowTexts(2).SharesTexts(m.Items[1]));
  f->Syncronize(g, -1);
  EXPECT_EQ(m.Items[1][kHeight], "300");
  EXPECT_EQ(f->Pool.TextOf(m.Tags[1][kLast]), "Baker");
  for (int r = 1; r < g.RowCount(); ++r)
    EXPECT_TRUE(g.RowTexts(r).SharesTexts(m.Items[static_cast<std::size_t>(r - 1)])) << "row " << r;
  // The row showing the marker: its fields reach the record, its state text does not.
  ASSERT_TRUE(g.FocusCell(kHeight, 3));
  g.SetCell(kHeight, 3, "310");
  f->SyncronizeRow(g, 3, -1);
  EXPECT_EQ(m.Items[2][kHeight], "310");
  EXPECT_EQ(m.Items[2][0], "");
  EXPECT_EQ(g.Cell(0, 3), kArrow);
}

TEST_F(GameFile, SortedGridCopiesEachRowIntoTheRecordOfItsIdCell) {
  TKRVStringGrid& g = *grids[0];
  // Reverse the rows as a sort would, then edit every height.
  std::vector<StrArr> rows;
  for (int r = 1; r <= 4; ++r) rows.push_back(g.RowCells(r));
  for (int r = 1; r <= 4; ++r) {
    StrArr row = rows[static_cast<std::size_t>(4 - r)];
    row[kHeight] = std::to_string(300 + r);
    g.SetRowCells(r, row);
  }
  f->Syncronize(g, -1);
  const RGrid& m = f->Grids[0];
  EXPECT_EQ(m.Items[3][kHeight], "301");
  EXPECT_EQ(m.Items[2][kHeight], "302");
  EXPECT_EQ(m.Items[1][kHeight], "303");
  EXPECT_EQ(m.Items[0][kHeight], "304");
  EXPECT_EQ(m.Items[0][kLast], "Walker");
  EXPECT_EQ(f->Grids[2].Items[0][kHeight], "240");  // another table is untouched
}

TEST_F(GameFile, ColumnCopyReachesOnlyTheRowsShown) {
  TKRVStringGrid& g = *grids[0];
  // A filtered grid showing records 3 and 1 only.
  StrArr a = g.RowCells(4), b = g.RowCells(2);
  g.SetRowCount(3);
  a[kRating] = "99";
  b[kRating] = "98.6";
  a[kHeight] = "383";
  g.SetRowCells(1, a);
  g.SetRowCells(2, b);
  f->SyncronizeCol(g, kRating, -1);
  const RGrid& m = f->Grids[0];
  EXPECT_EQ(m.Items[3][kRating], "99");
  EXPECT_EQ(m.Items[1][kRating], "98.6");
  EXPECT_EQ(m.Items[0][kRating], "25");
  EXPECT_EQ(m.Items[2][kRating], "25");
  EXPECT_EQ(m.Items[3][kHeight], "230");  // only the column asked for
  // The state and ID columns are no fields: the row marker never reaches a record.
  ASSERT_TRUE(g.FocusCell(kHeight, 1));
  ASSERT_EQ(g.Cell(0, 1), kArrow);
  f->SyncronizeCol(g, 0, -1);
  f->SyncronizeCell(g, 1, 1, -1);
  EXPECT_EQ(m.Items[3][0], "");
  EXPECT_EQ(m.Items[3][1], "3");
  // _To names the model explicitly.
  f->SyncronizeCell(g, kHeight, 1, 0);
  EXPECT_EQ(m.Items[3][kHeight], "383");
}

TEST_F(GameFile, CopyBackOfARowWithoutItsRecordIsAnError) {
  TKRVStringGrid& g = *grids[0];
  const std::vector<RGrid> before = f->Grids;
  for (const char* id : {"4", "-1", "x", ""}) {
    g.SetCell(1, 1, id);
    EXPECT_THROW(f->SyncronizeRow(g, 1, -1), EGameFile) << "ID '" << id << "'";
  }
  g.SetCell(1, 1, "0");
  EXPECT_THROW(f->SyncronizeCell(g, kHeight, 1, 3), EGameFile);  // no model 3
  EXPECT_THROW(f->SyncronizeCell(g, kHeight, 1, 1), EGameFile);  // model 1 has no records
  EXPECT_EQ(f->Grids[0].Items, before[0].Items);
}

TEST_F(GameFile, DeleteMarksReachTheRecordsOnly) {
  f->MarkDeleted(0, 2);
  EXPECT_EQ(f->Grids[0].Items[2][0], "\u2718");
  EXPECT_EQ(grids[0]->Cell(0, 3), "");
  f->UnDelete(0, 2);
  EXPECT_EQ(f->Grids[0].Items[2][0], "");
  const std::vector<RGrid> before = f->Grids;
  f->MarkDeleted(0, -1);
  f->UnDelete(0, -1);
  EXPECT_EQ(f->Grids[0].Items, before[0].Items);
  EXPECT_THROW(f->MarkDeleted(0, 4), EGameFile);
  EXPECT_THROW(f->MarkDeleted(3, 0), EGameFile);
}

TEST_F(GameFile, CloneShowsInANewGridRowAfterTheCommandAddsIt) {
  f->CloneRecord(0, 1);
  auto again = f->GetGrids();
  ASSERT_EQ(again[0]->RowCount(), 6);
  EXPECT_EQ(again[0]->Cell(1, 5), "4");
  EXPECT_EQ(again[0]->Cell(kLast, 5), "Brooks");
  // The clone copies back into its own record.
  again[0]->SetCell(kHeight, 5, "333");
  f->SyncronizeRow(*again[0], 5, -1);
  EXPECT_EQ(f->Grids[0].Items[4][kHeight], "333");
  EXPECT_EQ(f->Grids[0].Items[1][kHeight], "210");
}

}  // namespace
}  // namespace korvane
