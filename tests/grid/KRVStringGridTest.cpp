#include <gtest/gtest.h>

#include "GridFixture.h"
#include "grid/core/DrawGrids.h"
#include "grid/core/KRVStringGrid.h"

namespace korvane {
namespace {

using test::kArrow;
using test::kDeleted;
using test::MakeGrid;
using test::Type;

// Columns 2.. : String max 5, Int 0..255, Int -5..5, Double 25..110.3, Bool, Enum (3 values), Hex 6,
// Name (any length).
const std::vector<std::string> kTypes{";String,5", ";Int,0,255",  ";Int,-5,5", ";Double,25,110.3",
                                      ";Bool",     ";Enum,a,b,c", ";Hex,6",    "Name;String,-1"};
enum { cStr = 2, cInt, cNeg, cDbl, cBool, cEnum, cHex, cName };

std::unique_ptr<TKRVStringGrid> TypedGrid(int rows = 3) {
  std::vector<std::vector<std::string>> recs;
  for (int r = 0; r < rows; ++r) recs.push_back({"abc", "7", "-1", "50.5", "1", "2", "00FF00", "Smith"});
  return MakeGrid(kTypes, recs);
}

TEST(KRVStringGridConstruction, TableConstructorSizesColumnsAndCountsNameColumns) {
  auto g = MakeGrid({"Name;String,-1", ";Int,0,9", "Name;String,-1", "Name;String,-1", "Color;Hex,6"}, {{}});
  EXPECT_EQ(g->ColCount(), 7);
  EXPECT_EQ(g->ColWidth(0), 13);
  EXPECT_EQ(g->ColWidth(1), 35);
  EXPECT_EQ(g->ColWidth(2), 150);
  EXPECT_EQ(g->ColWidth(3), 72);
  EXPECT_EQ(g->ColWidth(6), 72);
  EXPECT_EQ(g->FixedNames, 2);  // three name columns, at most two freeze
  EXPECT_EQ(g->Sort(), 1);
  EXPECT_FALSE(g->HasOption(goEditing));
  EXPECT_TRUE(g->HasOption(goColSizing) && g->HasOption(goTabs) && g->HasOption(goFixedRowClick) &&
              g->HasOption(goFixedColClick) && g->HasOption(goThumbTracking));
  EXPECT_EQ(g->FontName(), "Arial Unicode MS");
  EXPECT_EQ(g->FontSize(), 9);
  EXPECT_EQ(MakeGrid({";Int,0,9"}, {{}})->FixedNames, 0);
  // The component constructor gives every default column a plain text definition.
  TKRVStringGrid plain;
  EXPECT_EQ(plain.KrvCols->size(), size_t(plain.ColCount()));
  EXPECT_EQ(plain.Cell(0, 1), kArrow);
}

TEST(KRVStringGridConstruction, ATableWithoutRecordsShowsItsCaptionRowOnly) {
  auto g = MakeGrid(kTypes, {});
  EXPECT_EQ(g->RowCount(), 1);
  EXPECT_EQ(g->FixedRows(), 1);
  EXPECT_FALSE(g->HasCurrentCell());
  Type(*g, U"12\r");
  g->KeyDownEvent(TGridKey::tkRight, 0);
  g->DefaultDblClick();
  g->CommitEdit();
  g->ResetState();
  EXPECT_FALSE(g->EditorMode());
  EXPECT_EQ(g->Cell(2, 0), "C2");
}

// Which characters reach the editor of each column type.
TEST(KRVStringGridKeyFilter, AllowedCharactersFollowTheColumnType) {
  struct Case {
    int col;
    std::u32string allowed, refused;
  };
  const Case cases[] = {
      {cInt, U"0123456789", U"-a+. \u00e9"},
      {cNeg, U"09-", U"a."},
      {cDbl, U"09,.", U"-e"},
      {cBool, U"01", U"29t"},
      {cEnum, U"0123456789", U"-a\u0416"},
      {cHex, U"09AFaf", U"gG-"},
      {cName, U"a-.\u0416\u2718 ", U""},
  };
  for (const Case& c : cases) {
    for (char32_t ch : c.allowed) {
      auto g = TypedGrid();
      g->FocusCell(c.col, 1);
      Type(*g, std::u32string{ch});
      ASSERT_TRUE(g->EditorMode());
      EXPECT_EQ(g->Editor().Text(), Utf8Of(ch)) << "column " << c.col << " char " << uint32_t(ch);
    }
    for (char32_t ch : c.refused) {
      auto g = TypedGrid();
      g->FocusCell(c.col, 1);
      std::string before = g->Cell(c.col, 1);
      Type(*g, std::u32string{ch});
      // The editor opened on the cell, but the refused character never reached it.
      EXPECT_EQ(g->Editor().Text(), before) << "column " << c.col << " char " << uint32_t(ch);
      EXPECT_FALSE(g->Updated);
    }
  }
}

TEST(KRVStringGridKeyFilter, CharactersPassUnfilteredWhileTheEditorIsClosed) {
  auto g = TypedGrid();
  g->FocusCell(cInt, 1);
  g->SetOption(goEditing, false);
  g->KeyPressEvent(U'x');  // editing off: nothing opens, nothing changes
  EXPECT_FALSE(g->EditorMode());
  EXPECT_EQ(g->Cell(cInt, 1), "7");
}

TEST(KRVStringGridEditCheck, TheCellKeepsItsLastValidText) {
  struct Case {
    int col;
    std::u32string typed;
    std::string cell;  // what the cell holds after typing and Enter
  };
  const Case cases[] = {
      {cInt, U"25", "25"},         {cInt, U"256", "25"},    // out of range: the last valid text stays
      {cInt, U"25\b\b", "2"},                               // every character deleted: not empty for a number
      {cDbl, U"91.6", "91.6"},     {cDbl, U"1,5", "50.5"},  // "," is typed but never valid
      {cDbl, U"1000", "100"},      {cStr, U"abcdefg", "abcde"},  // longer than 5: the last text that fitted
      {cStr, U"ab\b\b", ""},                                     // a text column may be emptied
      {cHex, U"0a0b0c", "0a0b0c"}, {cHex, U"0a0b0", "00FF00"},   // too short
      {cEnum, U"3", "2"},          {cBool, U"0", "0"},
  };
  for (const Case& c : cases) {
    auto g = TypedGrid();
    g->FocusCell(c.col, 2);
    Type(*g, c.typed + U"\r");
    EXPECT_FALSE(g->EditorMode());
    EXPECT_EQ(g->Cell(c.col, 2), c.cell) << "column " << c.col;
    EXPECT_TRUE(g->Updated);
    EXPECT_EQ(g->Row(), 2);  // Enter with the editor open only closes it
  }
}

TEST(KRVStringGridEditCheck, EscapeTakesTheCellBackAndOldValueTracksTheLastAcceptedText) {
  auto g = TypedGrid();
  g->FocusCell(cInt, 1);
  Type(*g, U"12");
  EXPECT_EQ(g->OldValue, "12");
  EXPECT_EQ(g->Cell(cInt, 1), "12");  // every accepted text reaches the cell at once
  g->KeyDownEvent(TGridKey::tkEscape, 0);
  EXPECT_FALSE(g->EditorMode());
  EXPECT_EQ(g->Cell(cInt, 1), "7");
}

TEST(KRVStringGridEnter, EnterMovesDownAndOnTheLastRowSwitchesEditingOff) {
  auto g = TypedGrid(3);
  g->FocusCell(cInt, 2);
  Type(*g, U"\r");
  EXPECT_EQ(g->Row(), 3);
  EXPECT_FALSE(g->EditorMode());
  Type(*g, U"\r");  // last row: stays, editing off
  EXPECT_EQ(g->Row(), 3);
  EXPECT_FALSE(g->HasOption(goEditing));
  g->KeyPressEvent(U'5');
  EXPECT_FALSE(g->EditorMode());
  // Any other key switches editing on again; a click switches it off.
  g->KeyDownEvent(TGridKey::tkOther, ssShift);
  EXPECT_TRUE(g->HasOption(goEditing));
  g->MouseDownEvent(TMouseButton::mbLeft, 0, 5, 5);
  EXPECT_FALSE(g->HasOption(goEditing));
  g->KeyDownEvent(TGridKey::tkOther, ssCtrl);
  EXPECT_FALSE(g->HasOption(goEditing));
  g->DefaultDblClick();
  EXPECT_TRUE(g->EditorMode());
  EXPECT_EQ(g->Editor().Text(), "7");
}

TEST(KRVStringGridMarker, TheMarkerFollowsTheCurrentRowAndGivesEachRowItsOwnState) {
  auto g = TypedGrid(8);
  g->SetCell(0, 5, kDeleted);
  for (int r = 1; r < g->RowCount(); ++r) EXPECT_FALSE(g->ShowsMarker(r)) << r;  // none after filling
  g->FocusCell(3, 5);
  EXPECT_EQ(g->Cell(0, 5), kArrow);
  EXPECT_EQ(g->OldArrowValue, kDeleted);
  g->FocusCell(3, 7);
  EXPECT_EQ(g->Cell(0, 5), kDeleted);
  EXPECT_EQ(g->Cell(0, 7), kArrow);
  g->FocusCell(4, 7);  // same row
  EXPECT_EQ(g->Cell(0, 7), kArrow);
  EXPECT_EQ(g->OldArrowValue, "");
  // Rows rewritten under the marker: the next selection leaves the rewritten text alone.
  g->SetRowCells(7, {kDeleted, "6"});
  g->FocusCell(4, 2);
  EXPECT_EQ(g->Cell(0, 7), kDeleted);
  EXPECT_EQ(g->Cell(0, 2), kArrow);
  int shown = 0;
  for (int r = 1; r < g->RowCount(); ++r) shown += g->ShowsMarker(r);
  EXPECT_EQ(shown, 1);
}

TEST(KRVStringGridMarker, AVetoedMoveKeepsMarkerAndWaitingEdit) {
  auto g = TypedGrid();
  g->FocusCell(cInt, 1);
  Type(*g, U"9");
  g->OnSelectCell = [](TStringGrid&, int, int) { return false; };
  g->KeyDownEvent(TGridKey::tkDown, 0);
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(g->Cell(0, 1), kArrow);
  EXPECT_EQ(g->Cell(0, 2), "");
  EXPECT_TRUE(g->Updated);
}

TEST(KRVStringGridCopyBack, TheOwnerSeesTheEditedCellBeforeEveryMove) {
  auto g = TypedGrid();
  std::vector<std::string> copied;
  g->OnSelectCell = [&](TStringGrid& s, int, int) {
    auto& k = static_cast<TKRVStringGrid&>(s);
    if (k.Updated) copied.push_back(k.Cell(k.Col(), k.Row()) + "@" + std::to_string(k.Row()));
    return true;
  };
  g->FocusCell(cInt, 1);
  Type(*g, U"42");
  g->KeyDownEvent(TGridKey::tkDown, 0);  // the arrow leaves the open editor
  EXPECT_FALSE(g->EditorMode());
  EXPECT_FALSE(g->Updated);
  g->KeyDownEvent(TGridKey::tkDown, 0);  // no edit, nothing to copy
  EXPECT_EQ(copied, (std::vector<std::string>{"42@1"}));
}

// Every operation that moves the current cell without SelectCell or rewrites rows first hands a
// waiting edit to the owner.
TEST(KRVStringGridSafeguard, AWaitingEditIsCommittedBeforeMovesWithoutSelectCell) {
  struct Case {
    const char* name;
    std::function<void(TKRVStringGrid&)> op;
  };
  const Case cases[] = {
      {"selection",
       [](TKRVStringGrid& g) {
         g.SetSelection({2, 1, 9, 3});
       }},
      {"select all", [](TKRVStringGrid& g) { g.SelectAll(); }},
      {"sort", [](TKRVStringGrid& g) { g.SortBy(4); }},
      {"fix names", [](TKRVStringGrid& g) { g.FixNames(); }},
      {"fixed columns", [](TKRVStringGrid& g) { g.SetFixedCols(4); }},
      {"row count", [](TKRVStringGrid& g) { g.SetRowCount(2); }},
      {"reset state", [](TKRVStringGrid& g) { g.ResetState(); }},
      {"explicit", [](TKRVStringGrid& g) { g.CommitEdit(); }},
  };
  for (const Case& c : cases) {
    for (bool closeFirst : {true, false}) {
      auto g = TypedGrid();
      std::vector<std::string> committed;
      g->OnCommitEdit = [&](TKRVStringGrid& k, int col, int row) {
        committed.push_back(k.Cell(col, row) + "@" + std::to_string(col) + "," + std::to_string(row));
      };
      g->FocusCell(cInt, 3);
      Type(*g, closeFirst ? U"42\r" : U"42");  // handed in, or still in the open editor
      c.op(*g);
      EXPECT_FALSE(g->EditorMode()) << c.name;
      EXPECT_FALSE(g->Updated) << c.name;
      EXPECT_EQ(committed, (std::vector<std::string>{"42@3,3"})) << c.name;
    }
  }
}

TEST(KRVStringGridSafeguard, NothingIsCommittedWithoutAnEdit) {
  auto g = TypedGrid();
  int calls = 0;
  g->OnCommitEdit = [&](TKRVStringGrid&, int, int) { ++calls; };
  g->FocusCell(cInt, 2);
  g->SetSelection({2, 1, 3, 3});
  g->SetFixedCols(3);
  EXPECT_EQ(calls, 0);
}

TEST(KRVStringGridHiddenColumns, RightAndLeftSkipHiddenRunsAndNeverLeaveTheGrid) {
  // Columns 2..9; 4, 5 and 6 hidden; then the case's own columns hidden too.
  struct Case {
    std::vector<int> alsoHidden;
    int start;
    TGridKey key;
    int expect;
  };
  const Case cases[] = {
      {{}, 3, TGridKey::tkRight, 7},      // over the run to the first visible column after it
      {{}, 7, TGridKey::tkLeft, 3},       // and back
      {{8, 9}, 7, TGridKey::tkRight, 7},  // everything to the right hidden: stays
      {{3}, 7, TGridKey::tkLeft, 2},
      {{2, 3}, 7, TGridKey::tkLeft, 7},  // everything scrollable to the left hidden: never a fixed column
      {{}, 9, TGridKey::tkRight, 9},
      {{}, 2, TGridKey::tkLeft, 2},
  };
  for (const Case& c : cases) {
    auto g = MakeGrid(
        {";Int,0,9", ";Int,0,9", ";Int,0,9", ";Int,0,9", ";Int,0,9", ";Int,0,9", ";Int,0,9", ";Int,0,9"},
        {{}, {}});
    for (int h : {4, 5, 6}) g->SetColWidth(h, -1);
    for (int h : c.alsoHidden) g->SetColWidth(h, -1);
    g->FocusCell(c.start, 1);
    g->KeyDownEvent(c.key, 0);
    EXPECT_EQ(g->Col(), c.expect) << "from " << c.start;
    EXPECT_GE(g->Col(), g->FixedCols());
  }
}

TEST(KRVStringGridHiddenColumns, TabStopsOnHiddenColumnsAndRightLeavesThem) {
  auto g = MakeGrid({";Int,0,9", ";Int,0,9", ";Int,0,9"}, {{}});
  g->SetColWidth(3, -1);
  g->SetColWidth(4, -1);
  g->FocusCell(2, 1);
  g->KeyDownEvent(TGridKey::tkTab, 0);
  EXPECT_EQ(g->Col(), 3);
  // From a hidden column with nothing visible to its right, Right stays within the grid.
  g->KeyDownEvent(TGridKey::tkRight, 0);
  EXPECT_EQ(g->Col(), 3);
}

TEST(KRVStringGridPainter, AlignmentsOfCaptionsAndDataCells) {
  auto g = TypedGrid();
  EXPECT_EQ(g->CellAlignment(cInt, 0), taCenter);
  EXPECT_EQ(g->CellAlignment(cStr, 0), taCenter);  // 150 px is not wider than 150
  g->SetColWidth(cStr, 151);
  EXPECT_EQ(g->CellAlignment(cStr, 0), taLeftJustify);
  g->SetColWidth(1, 200);
  EXPECT_EQ(g->CellAlignment(1, 0), taCenter);  // a fixed caption stays centred
  EXPECT_EQ(g->CellAlignment(0, 1), taLeftJustify);
  EXPECT_EQ(g->CellAlignment(1, 1), taRightJustify);
  EXPECT_EQ(g->CellAlignment(cStr, 1), taLeftJustify);
  for (int c : {cInt, cDbl, cBool, cEnum, cHex}) EXPECT_EQ(g->CellAlignment(c, 1), taRightJustify);
}

TEST(KRVStringGridPainter, TextPlacementByAlignmentCode) {
  auto width = [](std::string_view s) { return int(s.size()) * 6; };
  const std::string caption = "HS_ID        (Head Shape ID)";
  // A 72-pixel column: centred on "HS_ID" (30 px), the bracketed part runs on to be clipped.
  TTextPlacement p = Display({100, 10, 172, 34}, caption, taCenter, width, 14);
  EXPECT_TRUE(p.Draw);
  EXPECT_EQ(p.X, 100 + (72 - 30) / 2);
  EXPECT_EQ(p.Y, 10 + (24 - 14) / 2);
  auto g = MakeGrid({";Int,0,9"}, {{"5"}});
  g->SetCell(2, 0, caption);
  g->SetColWidth(2, 160);
  EXPECT_EQ(PlaceCellText(*g, 2, 0, {100, 10, 260, 34}, width, 14).X, 102);
  EXPECT_EQ(PlaceCellText(*g, 2, 1, {100, 10, 172, 34}, width, 14).X, 172 - 6 - 3);
  // Odd heights and texts taller than the cell divide toward zero.
  EXPECT_EQ(WriteText({0, 0, 10, 5}, "x", 0, width, 8).Y, -1);
  EXPECT_FALSE(WriteText({0, 0, 10, 5}, "x", 7, width, 8).Draw);
  EXPECT_EQ(CaptionShortPart("(x)"), "");
  EXPECT_EQ(CaptionShortPart(" ID "), " ID ");
}

TEST(KRVStringGridRows, AddAndDeleteRowTakeTheMarkerOffAndKeepEveryState) {
  auto g = TypedGrid(4);
  g->SetCell(0, 3, kDeleted);
  g->FocusCell(2, 3);
  g->AddRow(-5);  // below row 0
  EXPECT_EQ(g->RowCount(), 6);
  EXPECT_EQ(g->Cell(1, 1), "");
  EXPECT_EQ(g->Cell(0, 4), kDeleted);
  for (int r = 0; r < g->RowCount(); ++r) EXPECT_FALSE(g->ShowsMarker(r));
  g->DeleteRow(1);
  EXPECT_EQ(g->RowCount(), 5);
  EXPECT_EQ(g->Cell(0, 3), kDeleted);
  g->ResetState();
  EXPECT_EQ(g->Row(), 1);
  EXPECT_EQ(g->Cell(0, 1), kArrow);
  EXPECT_EQ(g->Cell(0, 3), "");
  EXPECT_EQ(g->OldArrowValue, "");
}

}  // namespace
}  // namespace korvane
