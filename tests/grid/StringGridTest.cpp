/*
 * Tests the string grid by itself: the current cell and its veto, key navigation, scrolling, cell
 * geometry, mouse handling and the text store. Each test builds its own grid, drives it through
 * setters and event methods and reads the state back. The first tests share Recorded, whose
 * handler logs every requested move. Pixel numbers rest on columns of 64 px and rows of 24 px,
 * each followed by a 1 px grid line.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "grid/core/StringGrid.h"

namespace korvane {
namespace {

// The from cell is read from the grid inside the handler, the to cell is what was asked for; the
// defaulted == lets whole vectors of moves be compared.
struct Move {
  int fromCol, fromRow, toCol, toRow;
  bool operator==(const Move&) const = default;
};

// A 10 x 20 grid with one fixed row and column that records every SelectCell.
struct Recorded {
  TStringGrid g;
  std::vector<Move> moves;
  bool allow = true;
  Recorded() {
    g.SetColCount(10);
    g.SetRowCount(20);
    g.SetClientSize(1000, 1000);
    // The handler captures this, so a Recorded has to stay where it was built; a copied handler
    // would still write to the first one's moves.
    g.OnSelectCell = [this](TStringGrid& grid, int c, int r) {
      moves.push_back({grid.Col(), grid.Row(), c, r});
      return allow;
    };
  }
};

TEST(StringGridCurrentCell, SettersRunSelectCellWithTheOldCellStillCurrent) {
  Recorded t;
  t.g.SetCol(4);
  t.g.SetRow(7);
  // Each setter changes one coordinate and asks once: SetRow(7) goes out from (4, 1), the cell
  // SetCol had just reached.
  ASSERT_EQ(t.moves, (std::vector<Move>{{1, 1, 4, 1}, {4, 1, 4, 7}}));
  EXPECT_EQ(t.g.Col(), 4);
  EXPECT_EQ(t.g.Row(), 7);
  // Setting the present value does nothing.
  t.g.SetCol(4);
  t.g.SetRow(7);
  EXPECT_EQ(t.moves.size(), 2u);
}

TEST(StringGridCurrentCell, VetoKeepsTheCurrentCell) {
  Recorded t;
  t.allow = false;
  EXPECT_FALSE(t.g.FocusCell(3, 3));
  t.g.KeyDownEvent(TGridKey::tkDown, 0);
  EXPECT_EQ(t.g.Col(), 1);
  EXPECT_EQ(t.g.Row(), 1);
  EXPECT_EQ(t.moves.size(), 2u);
}

TEST(StringGridCurrentCell, FixedAndOutsideCellsCannotBecomeCurrent) {
  Recorded t;
  EXPECT_THROW(t.g.SetCol(0), EGridError);
  EXPECT_THROW(t.g.SetRow(20), EGridError);
  EXPECT_THROW(t.g.FocusCell(10, 1), EGridError);
  // The range checks throw before the handler runs, so a bad request leaves no move behind.
  EXPECT_TRUE(t.moves.empty());
  EXPECT_THROW((void)t.g.Cell(-1, 0), EGridError);
  EXPECT_THROW(t.g.SetCell(0, 20, "x"), EGridError);
}

TEST(StringGridCurrentCell, SelectionAndFixedCountsMoveWithoutSelectCell) {
  Recorded t;
  t.g.SetSelection({5, 9, 2, 3});
  EXPECT_EQ(t.g.Selection(), (TGridRect{2, 3, 5, 9}));
  EXPECT_EQ(t.g.Col(), 5);  // bottom-right becomes current
  EXPECT_EQ(t.g.Row(), 9);
  // Scrolled away first, so that the reset of TopRow to 1 by SetFixedCols shows.
  t.g.SetTopRow(8);
  t.g.SetFixedCols(3);
  EXPECT_EQ(t.g.Col(), 3);
  EXPECT_EQ(t.g.Row(), 1);
  EXPECT_EQ(t.g.LeftCol(), 3);
  EXPECT_EQ(t.g.TopRow(), 1);
  EXPECT_TRUE(t.moves.empty());
  EXPECT_THROW(t.g.SetFixedCols(10), EGridError);
}

TEST(StringGridCurrentCell, ShiftExtendsTheSelectionFromTheAnchor) {
  Recorded t;
  t.g.FocusCell(2, 2);
  t.g.KeyDownEvent(TGridKey::tkRight, ssShift);
  t.g.KeyDownEvent(TGridKey::tkDown, ssShift);
  // The anchor stays at (2, 2) while the current cell goes to (3, 3); a plain Down then moves from
  // there to (3, 4) and collapses the selection to that cell.
  EXPECT_EQ(t.g.Selection(), (TGridRect{2, 2, 3, 3}));
  t.g.KeyDownEvent(TGridKey::tkDown, 0);
  EXPECT_EQ(t.g.Selection(), (TGridRect{3, 4, 3, 4}));
}

TEST(StringGridKeys, NavigationKeysStayInsideTheScrollableCells) {
  Recorded t;
  struct Case {
    TGridKey key;
    TShiftState shift;
    int col, row;
  };
  t.g.FocusCell(5, 5);
  // One grid runs through the whole list, so each case starts where the one before ended and their
  // order matters. Shift+Tab at (1, 1) wraps to the last cell (9, 19), and Tab wraps back from
  // there.
  for (Case c :
       {Case{TGridKey::tkHome, 0, 1, 5}, Case{TGridKey::tkLeft, 0, 1, 5}, Case{TGridKey::tkEnd, 0, 9, 5},
        Case{TGridKey::tkRight, 0, 9, 5}, Case{TGridKey::tkEnd, ssCtrl, 9, 19},
        Case{TGridKey::tkDown, 0, 9, 19}, Case{TGridKey::tkHome, ssCtrl, 1, 1}, Case{TGridKey::tkUp, 0, 1, 1},
        Case{TGridKey::tkTab, ssShift, 9, 19}, Case{TGridKey::tkTab, 0, 1, 1},
        Case{TGridKey::tkTab, 0, 2, 1}}) {
    if (c.key == TGridKey::tkTab) t.g.SetOption(goTabs, true);
    t.g.KeyDownEvent(c.key, c.shift);
    EXPECT_EQ(t.g.Col(), c.col) << int(c.key);
    EXPECT_EQ(t.g.Row(), c.row) << int(c.key);
  }
}

TEST(StringGridScroll, CurrentCellIsScrolledIntoViewInWholeCells) {
  TStringGrid g;
  g.SetColCount(30);
  g.SetRowCount(100);
  // Fixed column 0 (64 + 1 px), then 4 whole columns of 65 px fit into 330 px.
  g.SetClientSize(330, 25 * 11);
  EXPECT_EQ(g.VisibleColCount(), 4);
  EXPECT_EQ(g.VisibleRowCount(), 10);
  g.FocusCell(6, 1);
  EXPECT_EQ(g.LeftCol(), 3);  // column 6 becomes the last whole column
  g.FocusCell(2, 1);
  EXPECT_EQ(g.LeftCol(), 2);
  g.FocusCell(2, 50);
  EXPECT_EQ(g.TopRow(), 41);
  g.KeyDownEvent(TGridKey::tkPageDown, 0);
  // A page is the 10 visible rows: 50 + 10 = 60, and the top follows to 51.
  EXPECT_EQ(g.Row(), 60);
  EXPECT_EQ(g.TopRow(), 51);
  // The furthest starts that still fill the view: rows 90 to 99 and columns 26 to 29. SetLeftCol
  // below may go beyond that, up to the last column.
  EXPECT_EQ(g.MaxTopRow(), 90);
  EXPECT_EQ(g.MaxLeftCol(), 26);
  g.SetLeftCol(500);
  EXPECT_EQ(g.LeftCol(), 29);  // clamped to the last column
}

TEST(StringGridGeometry, HiddenColumnsTakeNoPixelsAndCannotBeHit) {
  TStringGrid g;
  g.SetColCount(6);
  g.SetClientSize(1000, 200);
  g.SetColWidth(2, -1);
  EXPECT_TRUE(g.ColHidden(2));
  EXPECT_EQ(g.ColWidth(6), g.DefaultColWidth());  // beyond the last column
  EXPECT_EQ(g.CellRect(1, 1), (TRect{65, 25, 129, 49}));
  // Column 1 ends before 129, its line takes pixel 129, and column 3 starts at 130: hidden column
  // 2 gives up its line as well as its width.
  EXPECT_EQ(g.CellRect(3, 1), (TRect{130, 25, 194, 49}));
  EXPECT_EQ(g.MouseCoord(130, 30), (TGridCoord{3, 1}));
  EXPECT_EQ(g.MouseCoord(129, 30), (TGridCoord{1, 1}));  // the grid line belongs to the cell on its left
  EXPECT_EQ(g.MouseCoord(999, 30), (TGridCoord{-1, -1}));
  g.SetLeftCol(4);
  EXPECT_EQ(g.CellRect(3, 1), TRect{});
  EXPECT_EQ(g.CellRect(0, 0), (TRect{0, 0, 64, 24}));  // fixed cells stay put
  EXPECT_EQ(g.CellRect(4, 0), (TRect{65, 0, 129, 24}));
}

TEST(StringGridMouse, DraggingACaptionBorderResizesTheColumn) {
  TStringGrid g;
  g.SetClientSize(1000, 200);
  g.SetOption(goColSizing, true);
  // Right border of column 1 lies at x = 65 + 64 = 129.
  EXPECT_EQ(g.SizingColAt(129, 10), 1);
  EXPECT_EQ(g.SizingColAt(129, 30), -1);  // only in the caption row
  g.MouseDownEvent(TMouseButton::mbLeft, 0, 128, 10);
  EXPECT_TRUE(g.IsSizing());
  g.MouseMoveEvent(0, 160, 12);
  // The width is the pointer's x less the column's left edge, 160 - 65 = 95, not the old width
  // plus the distance dragged, which would give 96.
  EXPECT_EQ(g.ColWidth(1), 95);
  g.MouseUpEvent(TMouseButton::mbLeft, 0, 200, 12);
  EXPECT_EQ(g.ColWidth(1), 135);
  EXPECT_FALSE(g.IsSizing());
  EXPECT_EQ(g.Col(), 1);  // the press moved nothing
  // Without the option the border is an ordinary caption cell.
  g.SetOption(goColSizing, false);
  // The border now lies at 65 + 135 = 200, so only the missing option explains the -1.
  EXPECT_EQ(g.SizingColAt(200, 10), -1);
}

TEST(StringGridMouse, ClicksSelectDragsExtendAndFixedCellsReportTheirClick) {
  TStringGrid g;
  g.SetColCount(6);
  g.SetRowCount(6);
  g.SetClientSize(1000, 1000);
  g.SetOptions(g.Options() | goFixedColClick | goFixedRowClick);
  std::vector<TGridCoord> fixed;
  g.OnFixedCellClick = [&](TStringGrid&, int c, int r) { fixed.push_back({c, r}); };
  g.MouseDownEvent(TMouseButton::mbLeft, 0, 140, 30);  // cell (2, 1)
  g.MouseMoveEvent(0, 270, 80);                        // cell (4, 3)
  g.MouseUpEvent(TMouseButton::mbLeft, 0, 270, 80);
  EXPECT_EQ(g.Selection(), (TGridRect{2, 1, 4, 3}));
  g.MouseDownEvent(TMouseButton::mbLeft, 0, 140, 5);  // caption of column 2
  g.MouseUpEvent(TMouseButton::mbLeft, 0, 140, 5);
  g.MouseDownEvent(TMouseButton::mbLeft, 0, 10, 60);  // fixed cell (0, 2), released elsewhere
  g.MouseUpEvent(TMouseButton::mbLeft, 0, 140, 60);
  // The second click went down on (0, 2) and up over a data cell, so just the caption is reported.
  EXPECT_EQ(fixed, (std::vector<TGridCoord>{{2, 0}}));
  EXPECT_EQ(g.Selection(), (TGridRect{2, 1, 4, 3}));
}

TEST(StringGridStore, CountsKeepTheTextsAndAGridMayHoldItsCaptionRowAlone) {
  TStringGrid g;
  g.SetCell(3, 2, "x");
  g.SetColCount(8);
  g.SetRowCount(9);
  EXPECT_EQ(g.Cell(3, 2), "x");
  g.SetRowCells(2, {"a", "b"});
  EXPECT_EQ(g.RowCells(2).size(), 8u);
  // SetRowCells replaces the whole row: two texts are padded to eight cells, and the x in column 3
  // goes.
  EXPECT_EQ(g.Cell(3, 2), "");
  g.SetRowCount(1);
  EXPECT_EQ(g.FixedRows(), 1);
  EXPECT_FALSE(g.HasCurrentCell());
  // Nothing can be selected, keys and clicks do nothing.
  g.KeyDownEvent(TGridKey::tkDown, 0);
  g.MouseDownEvent(TMouseButton::mbLeft, 0, 100, 30);
  EXPECT_THROW(g.SetFixedRows(2), EGridError);
  EXPECT_THROW(g.SetRowCount(0), EGridError);
}

// Reading one column down the grid relies on every row having ColCount() cells, whatever wrote it.
TEST(StringGridStore, ColumnReadsVisitEveryRowAfterAnyKindOfWrite) {
  TStringGrid g;
  g.SetColCount(3);
  g.SetRowCount(100);  // more rows than the read fetches ahead
  for (int r = 0; r < 100; ++r) g.SetRowCells(r, {std::to_string(r)});  // shorter rows
  g.SetRowCells(5, {"5", "b", "c", "too long"});
  g.SetCell(2, 7, "seven");
  g.SetColCount(5);  // rows widened
  g.SetCell(4, 99, "last");
  const TTextRow shared = g.RowTexts(3);
  g.SetRowCells(50, shared);  // a row shared with another
  auto column = [&](int col, int first) {
    std::vector<std::string> out;
    // k counts from the first row asked for, not from row 0, so with first = 1 index 4 is row 5.
    g.ForEachInColumn(col, first, [&](size_t k, std::string_view t) {
      EXPECT_EQ(k, out.size());
      out.emplace_back(t);
    });
    return out;
  };
  const std::vector<std::string> first = column(0, 0);
  ASSERT_EQ(first.size(), 100u);
  EXPECT_EQ(first[0], "0");
  EXPECT_EQ(first[50], "3");
  EXPECT_EQ(first[99], "99");
  const std::vector<std::string> third = column(2, 1);
  ASSERT_EQ(third.size(), 99u);
  EXPECT_EQ(third[4], "c");
  EXPECT_EQ(third[6], "seven");
  EXPECT_EQ(third[0], "");
  const std::vector<std::string> last = column(4, 98);
  EXPECT_EQ(last, (std::vector<std::string>{"", "last"}));
  // Starting at the row count is an empty read, but the column is checked even then, so (5, 100)
  // throws.
  EXPECT_TRUE(column(0, 100).empty());
  EXPECT_THROW(column(5, 0), EGridError);
  EXPECT_THROW(column(5, 100), EGridError);
  EXPECT_THROW(column(0, -1), EGridError);
}

}  // namespace
}  // namespace korvane
