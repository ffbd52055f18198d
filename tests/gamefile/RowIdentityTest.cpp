#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/GameFileError.h"
#include "gamefile/FilterApply.h"
#include "gamefile/RosterLoader.h"
#include "grid/core/KRVStringGrid.h"
#include "support/TempProgram.h"
#include "support/fixture/FreeAgentsFixture.h"

namespace korvane {
namespace {

using test::FreeAgentSources;
constexpr int kPlayerCol = test::kFreeAgentPlayerCol;
constexpr int kHeight = test::kPlayerHeightCol;

class RowIdentity : public ::testing::Test {
 protected:
  void SetUp() override {
    const Bytes bytes = test::FreeAgentsFile().Build();
    f = std::make_unique<VEDE2V10Uzidid>(std::make_unique<TRawRoster>(bytes, 0), "test.ROS");
    grids = f->GetGrids();
    ASSERT_EQ(grids.size(), 2u);
    ASSERT_EQ(FreeAgents().TableName, "Free Agents");
  }
  TKRVStringGrid& Players() { return *grids[0]; }
  TKRVStringGrid& FreeAgents() { return *grids[1]; }
  RGrid& Model(const TKRVStringGrid& g) { return f->Grids.at(static_cast<size_t>(g.Tag())); }

  // Every shown free-agents row names the record and entry its player came from; each gets a
  // new player (its old one + 10), copied back cell by cell, and the model row it reached
  // must be that record's entry and hold the new player.
  void EditEveryFreeAgentRow(const std::string& when) {
    TKRVStringGrid& g = FreeAgents();
    RGrid& m = Model(g);
    for (int r = 1; r < g.RowCount(); ++r) {
      const std::string player = g.Cell(kPlayerCol, r);
      const auto source = FreeAgentSources().find(player.size() > 1 ? player.substr(1) : player);
      ASSERT_NE(source, FreeAgentSources().end()) << when << ": row " << r << " shows " << player;
      const int i = f->ModelRow(m, g, r);
      ASSERT_GE(i, 0);
      const RRowRef ref = m.RowRefs.at(static_cast<size_t>(i));
      EXPECT_EQ(std::make_pair(ref.Record, ref.Entry), source->second) << when << ": row " << r;
      const std::string edited = std::to_string(std::stoi(player) + 10);
      g.SetCell(kPlayerCol, r, edited);
      f->SyncronizeCell(g, kPlayerCol, r, -1);
      EXPECT_EQ(m.Items[static_cast<size_t>(i)][kPlayerCol], edited) << when << ": row " << r;
    }
  }

  // Delete marks as the commands set them: through the row's model row.
  void Mark(TKRVStringGrid& g, int row, bool deleted) {
    const int i = f->ModelRow(Model(g), g, row);
    if (deleted)
      f->MarkDeleted(g.Tag(), i);
    else
      f->UnDelete(g.Tag(), i);
  }

  // The model rows whose state is the delete mark.
  std::vector<int> Marked(const TKRVStringGrid& g) {
    std::vector<int> out;
    const RGrid& m = f->Grids.at(static_cast<size_t>(g.Tag()));
    for (size_t i = 0; i < m.Items.size(); ++i)
      if (m.Items[i][0] == TKRVStringGrid::DeleteMark) out.push_back(static_cast<int>(i));
    return out;
  }

  int RowShowing(const TKRVStringGrid& g, int col, const std::string& text) {
    for (int r = 1; r < g.RowCount(); ++r)
      if (g.Cell(col, r) == text) return r;
    return -1;
  }

  test::TempProgram program;
  std::unique_ptr<VEDE2V10Uzidid> f;
  KrvStringGridArr grids;
};

TEST_F(RowIdentity, SortedFreeAgentsReachTheirRecordAndEntry) {
  TKRVStringGrid& g = FreeAgents();
  g.SortBy(1);  // by the ID cells that repeat: "0" x3, "1" x3, "2"
  g.SortBy(1);
  EditEveryFreeAgentRow("sorted by ID");
  g.SortBy(kPlayerCol);
  EditEveryFreeAgentRow("sorted by player");

  // Record 3's second row and record 0's first row, both far from their places now.
  const int r2 = RowShowing(g, kPlayerCol, "22"), r0 = RowShowing(g, kPlayerCol, "23");
  ASSERT_GT(r2, 0);
  ASSERT_GT(r0, 0);
  Mark(g, r2, true);
  Mark(g, r0, true);
  EXPECT_EQ(Marked(g), (std::vector<int>{0, 6}));
  Mark(g, r0, false);
  EXPECT_EQ(Marked(g), (std::vector<int>{6}));
}

TEST_F(RowIdentity, FreeAgentsNarrowedTwiceAndRenewedReachTheirRecordAndEntry) {
  TKRVStringGrid& g = FreeAgents();
  g.SortBy(kPlayerCol);
  ASSERT_EQ(ApplyFilter(*f, g, "2,>,1;", false), TFilterOutcome::foNarrowed);
  ASSERT_EQ(ApplyFilter(*f, g, "2,<,9;", false), TFilterOutcome::foNarrowed);
  ASSERT_EQ(g.RowCount(), 6);  // players 2, 3, 5, 6, 8 in player order
  ASSERT_EQ(g.Cell(kPlayerCol, 1), "2");
  const int r5 = RowShowing(g, kPlayerCol, "5");
  Mark(g, r5, true);
  EditEveryFreeAgentRow("narrowed twice");
  EXPECT_EQ(Marked(g), (std::vector<int>{3}));

  // Renewed from the model: the edits are there, in record order, and still reach their entries.
  ASSERT_EQ(ApplyFilter(*f, g, "2,<>,15;", true), TFilterOutcome::foNarrowed);
  ASSERT_EQ(g.RowCount(), 7);
  EXPECT_EQ(g.Cell(kPlayerCol, 1), "13");
  EXPECT_EQ(g.Cell(kPlayerCol, 4), "1");  // record 2, entry 0 (marked, player 15) is filtered out
  EXPECT_EQ(g.Cell(0, 4), "");
  Mark(g, RowShowing(g, kPlayerCol, "12"), true);
  EXPECT_EQ(Marked(g), (std::vector<int>{3, 6}));
  EditEveryFreeAgentRow("renewed");
  // An empty filter shows every row again, each still tied to its own.
  ASSERT_EQ(ApplyFilter(*f, g, "", true), TFilterOutcome::foAllRecords);
  g.SortBy(1);
  EditEveryFreeAgentRow("all rows again");
  Mark(g, RowShowing(g, kPlayerCol, "25"), false);
  Mark(g, RowShowing(g, kPlayerCol, "32"), false);
  EXPECT_TRUE(Marked(g).empty());
}

TEST_F(RowIdentity, RefusedFreeAgentCloneLeavesEveryRowTiedToItsEntry) {
  TKRVStringGrid& g = FreeAgents();
  g.SortBy(kPlayerCol);
  EXPECT_THROW(f->CloneRecord(g.Tag(), f->ModelRow(Model(g), g, 1)), EGameFile);
  EXPECT_EQ(Model(g).Items.size(), 7u);
  EditEveryFreeAgentRow("after a refused clone");
}

TEST_F(RowIdentity, PlayersSortedFilteredAndClonedReachTheirRecords) {
  TKRVStringGrid& g = Players();
  RGrid& m = Model(g);
  g.SortBy(kHeight);  // records by height: 0, 3, 6, 9, 2, 5, 8, 1, 4, 7
  ASSERT_EQ(g.Cell(1, 1), "0");
  ASSERT_EQ(g.Cell(1, 2), "3");
  ASSERT_EQ(ApplyFilter(*f, g, "8,>=,170;", false), TFilterOutcome::foNarrowed);
  ASSERT_EQ(ApplyFilter(*f, g, "8,<,230;", false), TFilterOutcome::foNarrowed);
  ASSERT_EQ(g.RowCount(), 7);  // records 6, 9, 2, 5, 8, 1
  ASSERT_EQ(g.Cell(1, 1), "6");

  // A clone appended the way the command does it: the new record's number is the row's identity.
  const int source = f->ModelRow(m, g, 3);
  ASSERT_EQ(source, 2);
  f->CloneRecord(g.Tag(), source);
  std::vector<std::string> cells = g.RowCells(3);
  cells[1] = "10";
  g.SetRowCount(g.RowCount() + 1);
  g.SetRowCells(g.RowCount() - 1, cells, 10);
  g.SortBy(kHeight);  // reversed: the clone moves up beside its source
  ASSERT_EQ(std::stoi(g.Cell(1, 4)) + std::stoi(g.Cell(1, 5)), 12);

  for (int r = 1; r < g.RowCount(); ++r) {
    const int rec = std::stoi(g.Cell(1, r));
    EXPECT_EQ(f->ModelRow(m, g, r), rec) << r;
    g.SetCell(kHeight, r, std::to_string(300 + rec));
    f->SyncronizeRow(g, r, -1);
  }
  for (int rec : {6, 9, 2, 5, 8, 1, 10})
    EXPECT_EQ(m.Items[static_cast<size_t>(rec)][kHeight], std::to_string(300 + rec));
  for (int rec : {0, 3, 4, 7})
    EXPECT_LT(std::stoi(std::string(m.Items[static_cast<size_t>(rec)][kHeight])), 300) << rec;
  Mark(g, RowShowing(g, 1, "10"), true);
  Mark(g, RowShowing(g, 1, "9"), true);
  Mark(g, RowShowing(g, 1, "9"), false);
  EXPECT_EQ(Marked(g), (std::vector<int>{10}));

  ASSERT_EQ(ApplyFilter(*f, g, "8,>=,309;", true), TFilterOutcome::foNarrowed);
  ASSERT_EQ(g.RowCount(), 3);  // records 9 and 10 in record order
  EXPECT_EQ(g.Cell(1, 2), "10");
  EXPECT_EQ(g.Cell(0, 2), TKRVStringGrid::DeleteMark);
  EXPECT_EQ(f->ModelRow(m, g, 2), 10);
}

TEST_F(RowIdentity, AnIdCellThatNoLongerMatchesItsRowIsRefused) {
  TKRVStringGrid& g = Players();
  const std::vector<RGrid> before = f->Grids;
  g.SetCell(1, 1, "2");  // a record of the table, but not the one row 1 was filled from
  g.SetCell(kHeight, 1, "299");
  EXPECT_THROW(f->SyncronizeRow(g, 1, -1), EGameFile);
  EXPECT_EQ(f->Grids[0].Items, before[0].Items);
  // Without its identity the row is what its ID cell says, as for rows a caller builds itself.
  g.SetRowId(1, -1);
  f->SyncronizeRow(g, 1, -1);
  EXPECT_EQ(f->Grids[0].Items[2][kHeight], "299");
}

}  // namespace
}  // namespace korvane
