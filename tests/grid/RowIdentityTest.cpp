#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GridFixture.h"
#include "grid/core/KRVStringGrid.h"

namespace korvane {
namespace {

using test::MakeGrid;

// Rows with distinct texts in column 2 and identities unlike their positions (10 * record + 7),
// so a test can tell from a row's cells which identity it must carry.
std::unique_ptr<TKRVStringGrid> IdentifiedGrid() {
  auto g = MakeGrid({";Int,0,99", ";String,9"}, {{"40", "d"}, {"10", "a"}, {"30", "c"}, {"20", "b"}});
  for (int r = 1; r < g->RowCount(); ++r) g->SetRowId(r, 10 * (r - 1) + 7);
  return g;
}

// Every data row's identity matches the one its text in column 3 was given.
void ExpectIdentitiesFollowTexts(const TKRVStringGrid& g, const std::string& when) {
  const std::map<std::string, int> idOf{{"d", 7}, {"a", 17}, {"c", 27}, {"b", 37}};
  for (int r = 1; r < g.RowCount(); ++r) {
    const auto it = idOf.find(g.Cell(3, r));
    EXPECT_EQ(g.RowId(r), it == idOf.end() ? -1 : it->second) << when << ", row " << r;
  }
}

TEST(RowIdentity, MovesWithItsRowThroughSortsInsertsAndRemovals) {
  auto g = IdentifiedGrid();
  EXPECT_EQ(g->RowId(0), -1);  // the caption row has none
  g->SortBy(2);
  ASSERT_EQ(g->Cell(3, 1), "a");
  ExpectIdentitiesFollowTexts(*g, "ascending");
  g->SortBy(2);
  ASSERT_EQ(g->Cell(3, 1), "d");
  ExpectIdentitiesFollowTexts(*g, "reversed");
  g->SortBy(3);
  ExpectIdentitiesFollowTexts(*g, "by another column");

  g->AddRow(1);  // a new row 2 without identity
  ASSERT_EQ(g->RowCount(), 6);
  EXPECT_EQ(g->RowId(2), -1);
  ExpectIdentitiesFollowTexts(*g, "after an insert");
  g->DeleteRow(1);
  ASSERT_EQ(g->Cell(3, 2), "b");
  ExpectIdentitiesFollowTexts(*g, "after a removal");
}

TEST(RowIdentity, RowsRewrittenOrAddedCarryNoStaleIdentity) {
  auto g = IdentifiedGrid();
  // Shrinking and growing again: the rows that come back are new rows.
  g->SetRowCount(3);
  g->SetRowCount(5);
  EXPECT_EQ(g->RowId(2), 17);
  EXPECT_EQ(g->RowId(3), -1);
  EXPECT_EQ(g->RowId(4), -1);
  // New cells are a new row unless they come with their identity; cell writes keep it.
  g->SetRowCells(1, {"", "0", "41", "d"});
  EXPECT_EQ(g->RowId(1), -1);
  g->SetRowCells(3, {"", "2", "31", "c"}, 27);
  EXPECT_EQ(g->RowId(3), 27);
  g->SetCell(2, 3, "32");
  EXPECT_EQ(g->RowId(3), 27);
  g->SetRowId(3, -5);
  EXPECT_EQ(g->RowId(3), -1);
  EXPECT_THROW(g->RowId(5), EGridError);
  EXPECT_THROW(g->SetRowId(-1, 0), EGridError);

  // The last row of a grid is emptied rather than removed: it loses its identity too.
  TKRVStringGrid one;
  one.SetRowCount(1);
  one.SetRowId(0, 3);
  one.DeleteRow(0);
  EXPECT_EQ(one.RowId(0), -1);
}

TEST(RowIdentity, ReorderingRowsMovesCellsAndIdentitiesTogetherAndRefusesANonPermutation) {
  auto g = IdentifiedGrid();
  g->PermuteRows(2, {2, 0, 1});  // rows 2, 3, 4 take what rows 4, 2, 3 held
  std::vector<std::string> texts;
  for (int r = 0; r < g->RowCount(); ++r) texts.push_back(g->Cell(3, r));
  EXPECT_EQ(texts, (std::vector<std::string>{"C3", "d", "b", "a", "c"}));
  ExpectIdentitiesFollowTexts(*g, "after reordering");
  for (const std::vector<int>& bad : {std::vector<int>{0, 0}, {0, 2}, {-1, 0}, {0, 1, 2, 3, 4}}) {
    EXPECT_THROW(g->PermuteRows(1, bad), EGridError);
    EXPECT_THROW(g->PermuteRows(-1, {0}), EGridError);
  }
  EXPECT_THROW(g->PermuteRows(5, {0}), EGridError);
  g->PermuteRows(5, {});  // nothing to reorder past the last row
  ExpectIdentitiesFollowTexts(*g, "after refused reorders");
  EXPECT_EQ(g->Cell(3, 2), "b");
}

TEST(RowIdentity, SelectAllAndPasteKeepEveryRowsIdentity) {
  auto g = IdentifiedGrid();
  g->SelectAll();
  ASSERT_TRUE(g->FocusCell(2, 2));
  int cols = 0, rows = 0;
  g->PasteText("11\tx\r\n12\ty\r\n", cols, rows);
  ASSERT_EQ(g->Cell(3, 3), "y");
  for (int r = 1; r < g->RowCount(); ++r) EXPECT_EQ(g->RowId(r), 10 * (r - 1) + 7) << r;
}

}  // namespace
}  // namespace korvane
