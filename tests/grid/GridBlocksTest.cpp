/*
 * Drives TKRVStringGrid by direct calls and made-up mouse and key input through the operations
 * that touch many cells: sorting, Ctrl+click and select-all, copy and paste, and freezing the name
 * columns. MakeGrid puts the state text in column 0 and the record number in column 1, so
 * Column(grid, 1) tells after a sort which record went where. The grid keeps its sort column,
 * current cell, row marker and waiting edit from call to call, so the steps inside a test depend
 * on their order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "GridFixture.h"
#include "grid/core/KRVStringGrid.h"

namespace korvane {
namespace {

using test::kArrow;
using test::kDeleted;
using test::MakeGrid;
using test::Type;
const std::string kUp = kSortUp;
const std::string kDown = kSortDown;

std::vector<std::string> Column(const TKRVStringGrid& g, int col) {
  std::vector<std::string> out;
  for (int r = 1; r < g.RowCount(); ++r) out.push_back(g.Cell(col, r));
  return out;
}

// Clicks a cell the way the mouse does (press and release on it).
void Click(TKRVStringGrid& g, int col, int row, TShiftState shift = 0) {
  TRect r = g.CellRect(col, row);
  // A fatal assertion returns from this helper only: for a cell without width no mouse event is
  // sent, and the calling test runs on.
  ASSERT_GT(r.Width(), 0);
  const int x = (r.Left + r.Right) / 2, y = (r.Top + r.Bottom) / 2;
  g.MouseDownEvent(TMouseButton::mbLeft, shift, x, y);
  g.MouseUpEvent(TMouseButton::mbLeft, shift, x, y);
}

// The typed column is number 3, behind state, record number and a filler. Keys compare by value:
// the Double 9.75 comes before 10.5, and the Hex 80000000, read unsigned, after 7FFFFFFF. Strings
// put capitals before small letters.
TEST(GridSort, ColumnsSortByTheirTypeAndARepeatedClickReverses) {
  struct Case {
    std::string line;
    std::vector<std::string> texts, ascending;
  };
  const Case cases[] = {
      {";Int,-100,100", {"5", "-3", "12"}, {"-3", "5", "12"}},
      {";Int,-100,100", {"5", "", "-1"}, {"-1", "", "5"}},  // empty reads as 0
      {";Hex,8",
       {"80000000", "7FFFFFFF", "FFFFFFFF", "00000001"},
       {"00000001", "7FFFFFFF", "80000000", "FFFFFFFF"}},
      {";String,-1", {"b", "B", "a", "Z"}, {"B", "Z", "a", "b"}},
      {";Double,0,100", {"10.5", "9.75", "100"}, {"9.75", "10.5", "100"}},
      {";Enum,a,b,c", {"2", "0", "1"}, {"0", "1", "2"}},
  };
  for (const Case& c : cases) {
    std::vector<std::vector<std::string>> recs;
    for (const auto& t : c.texts) recs.push_back({"x", t});
    auto g = MakeGrid({";Int,0,9", c.line}, recs);
    g->SortBy(3);
    EXPECT_EQ(Column(*g, 3), c.ascending) << c.line;
    EXPECT_EQ(g->Cell(3, 0), kUp + "C3");
    EXPECT_EQ(g->Sort(), 3);
    g->SortBy(3);
    // Reversing the list is right only because the keys within a case are distinct; ties would
    // follow the swaps of the quicksort instead.
    std::vector<std::string> descending(c.ascending.rbegin(), c.ascending.rend());
    EXPECT_EQ(Column(*g, 3), descending) << c.line;
    EXPECT_EQ(g->Cell(3, 0), kDown + "C3");
    // Rows move whole: every record number still stands beside its own text.
    for (int r = 1; r < g->RowCount(); ++r)
      EXPECT_EQ(g->Cell(3, r), c.texts[size_t(std::stoi(g->Cell(1, r)))]);
  }
}

TEST(GridSort, ClicksOnFixedCellsSortAndMoveTheCaptionMarker) {
  auto g = MakeGrid({";Int,0,99", ";Int,0,99", ";Int,0,99", ";Int,0,99"},
                    {{"1", "9", "5", "3"}, {"2", "8", "4", "1"}, {"3", "7", "6", "2"}});
  // After filling the ID column is marked "▼ " while the rows stand ascending: the first click
  // on it sorts descending and keeps "▼ ".
  Click(*g, 1, 0);
  EXPECT_EQ(Column(*g, 1), (std::vector<std::string>{"2", "1", "0"}));
  EXPECT_EQ(g->Cell(1, 0), kDown + "ID");
  // Column 2 already ascending: the first click still sorts ascending.
  Click(*g, 2, 0);
  EXPECT_EQ(g->Cell(1, 0), "ID");
  EXPECT_EQ(g->Cell(2, 0), kUp + "C2");
  EXPECT_EQ(Column(*g, 2), (std::vector<std::string>{"1", "2", "3"}));
  Click(*g, 2, 0);
  EXPECT_EQ(Column(*g, 2), (std::vector<std::string>{"3", "2", "1"}));
  Click(*g, 5, 0);
  EXPECT_EQ(g->Cell(2, 0), "C2");
  EXPECT_EQ(g->Cell(5, 0), kUp + "C5");
  // A click on the ID cell of a data row sorts by the ID column too.
  Click(*g, 1, 2);
  EXPECT_EQ(g->Sort(), 1);
  EXPECT_EQ(g->Cell(5, 0), "C5");
}

TEST(GridSort, ATextThatDoesNotReadStopsTheSortBeforeAnythingChanges) {
  // An empty text reads as 0 in an Int column but not in a Double one, so record 1 makes a sort by
  // column 2 fail. Sorting by column 3 first gives an order and a marker to compare with.
  auto g = MakeGrid({";Double,0,100", ";Int,0,99"}, {{"5", "1"}, {"", "2"}, {"7", "3"}});
  g->SortBy(3);
  const std::vector<std::string> order = Column(*g, 1);
  try {
    g->SortBy(2);
    FAIL() << "no error";
  } catch (const EGridError& e) {
    EXPECT_STREQ(e.what(), "'' is not a valid floating point value");
  }
  EXPECT_THROW(Click(*g, 2, 0), EGridError);
  EXPECT_EQ(Column(*g, 1), order);
  EXPECT_EQ(g->Cell(2, 0), "C2");
  EXPECT_EQ(g->Cell(3, 0), kUp + "C3");  // the old marker stays with fSort
  EXPECT_EQ(g->Sort(), 3);
  // SetCell takes the blank without checking it against the column, so it is met only when the
  // sort reads its keys.
  g->SetCell(3, 2, " ");
  EXPECT_THROW(g->SortBy(3), EGridError);  // a blank integer does not read either
}

// The marker belongs to the row index, the state text under it to the record. Record 0 is edited
// from 3 to 9 and sorts from row 1 to row 3 with its deleted mark, while the marker stays in row 1
// and now covers the empty state of record 1.
TEST(GridSort, TheMarkerStaysOnTheCurrentRowIndexAndAWaitingEditIsCommitted) {
  auto g = MakeGrid({";Int,0,99"}, {{"3"}, {"1"}, {"2"}});
  g->SetCell(0, 1, kDeleted);
  std::vector<std::string> committed;
  g->OnCommitEdit = [&](TKRVStringGrid& k, int c, int r) {
    committed.push_back(k.Cell(c, r) + "@" + std::to_string(r));
  };
  g->FocusCell(2, 1);
  Type(*g, U"9");
  g->SortBy(2);
  // The callback sees row 1, so the commit ran while record 0 still stood there; after the sort
  // that index names record 1.
  EXPECT_EQ(committed, (std::vector<std::string>{"9@1"}));
  EXPECT_EQ(Column(*g, 2), (std::vector<std::string>{"1", "2", "9"}));
  EXPECT_EQ(Column(*g, 0), (std::vector<std::string>{kArrow, "", kDeleted}));  // record 0 kept its mark
  EXPECT_EQ(g->OldArrowValue, "");
  g->FocusCell(2, 2);
  EXPECT_EQ(Column(*g, 0), (std::vector<std::string>{"", kArrow, kDeleted}));
}

// The order equal keys end in is the grid's quicksort's own and shows to the user: these orders
// were taken from the sort as it was first built, and every later sort must give them again.
TEST(GridSort, EqualKeysEndInTheOrderOfTheGridsQuicksort) {
  enum { cInt = 2, cDbl, cHex, cStr, cName };
  // The pools hold different texts with the same key, such as 3 and 03 or the empty text and 0 for
  // Int, and 0A, a and 0000000A for Hex, so many of the 48 records tie.
  const std::vector<std::vector<std::string>> pools{
      {"3", "-1", "", "0", "7", "03"},
      {"1.5", "1.50", "2", "0.25", "2.0", "-3"},
      {"0A", "a", "0000000A", "FF", "80000000", "0"},
      {"b", "B", "a", "ab", "", "B"},
      {"Smith", "Jones", "smith", "\xC3\x89mile", "\xEF\xBC\xA1", "\xF0\x9D\x92\x9C", "Jones"}};
  std::vector<std::vector<std::string>> recs(48);
  // The expected orders hold for exactly the records this generator draws. Unsigned overflow
  // wraps: 12345 becomes 3554416254, its upper half is 54236, and 54236 % 6 = 2 gives record 0 the
  // empty Int text. Changing a pool or the record count can invalidate the orders below.
  uint32_t seed = 12345;
  for (auto& rec : recs)
    for (const auto& pool : pools) {
      seed = seed * 1103515245u + 12345u;
      rec.push_back(pool[(seed >> 16) % pool.size()]);
    }
  auto g = MakeGrid({";Int,-100,100", ";Double,-10,10", ";Hex,8", ";String,-1", "Name;String,-1"}, recs);
  for (int r = 1; r < g->RowCount(); ++r) g->SetRowId(r, 1000 + r - 1);
  // Each sort starts from the row order the one before left, and ties depend on that order:
  // ascending by cInt begins 21 17 15 as the first step but 21 26 17 as the last. Moving or
  // removing a step can change what the later ones must give.
  struct Step {
    int col;
    std::string order;  // record numbers from the first data row down
  };
  const Step steps[] = {
      {cInt,
       "21 17 15 29 26 23 1 38 37 4 18 22 0 30 35 24 41 42 14 47 8 33 34 31 32 36 40 39 45 44 43 5 16 19 7 "
       "12 13 6 27 9 10 28 46 11 25 2 20 3"},
      {cInt,
       "28 46 9 10 11 20 3 25 2 45 44 43 39 32 36 40 5 13 6 27 12 16 19 7 33 34 31 22 0 30 18 38 37 4 14 47 "
       "8 42 35 24 41 15 17 21 29 1 23 26"},
      {cDbl,
       "31 7 45 22 21 8 14 46 33 34 27 12 47 1 10 9 2 3 0 29 42 37 4 18 15 25 40 5 13 6 20 23 16 19 24 28 26 "
       "41 17 39 11 36 32 43 44 35 30 38"},
      {cDbl,
       "17 39 11 41 24 28 26 35 30 38 44 36 32 43 5 13 40 15 25 16 19 23 6 20 42 29 0 18 4 37 12 47 27 33 34 "
       "2 3 9 1 10 45 22 31 7 14 46 21 8"},
      {cDbl,
       "31 7 45 22 21 8 14 46 33 34 27 12 47 1 10 9 2 3 0 29 42 37 4 18 15 25 40 5 13 6 20 23 16 19 24 28 26 "
       "41 17 39 11 36 32 43 44 35 30 38"},
      {cHex,
       "22 8 4 37 2 17 26 42 28 23 6 20 15 25 19 11 14 46 33 21 31 30 45 36 32 44 34 35 41 43 16 0 12 10 47 "
       "18 7 40 38 1 27 24 5 13 29 9 39 3"},
      {cHex,
       "24 5 27 38 1 39 3 9 13 29 0 12 16 41 43 7 40 18 10 47 44 32 35 34 23 28 6 15 20 2 37 17 42 26 25 31 "
       "21 30 36 45 11 19 14 33 46 22 8 4"},
      {cStr,
       "7 44 16 43 31 8 34 42 1 37 17 27 38 6 15 46 22 24 19 5 36 45 29 12 13 26 11 18 14 32 4 28 30 41 33 9 "
       "2 40 35 10 3 25 39 23 21 47 20 0"},
      {cStr,
       "21 23 47 0 20 9 2 33 30 41 40 25 39 3 35 10 18 11 26 14 28 4 32 13 6 15 46 38 37 17 27 22 45 29 12 "
       "36 24 19 5 16 43 7 44 31 42 1 8 34"},
      {cName,
       "40 30 27 15 6 3 39 47 7 21 20 16 13 14 32 43 37 19 26 46 35 38 0 45 18 4 11 28 5 42 34 10 17 2 23 8 "
       "1 31 12 29 33 25 24 36 41 9 44 22"},
      {cName,
       "9 41 22 44 31 12 1 23 8 24 36 25 29 33 34 42 5 2 17 10 4 18 28 11 35 46 38 45 0 32 14 13 43 26 19 37 "
       "15 6 3 40 30 27 21 20 16 39 47 7"},
      {cName,
       "40 30 27 15 6 3 39 47 7 21 20 16 13 14 32 43 37 19 26 46 35 38 0 45 18 4 11 28 5 42 34 10 17 2 23 8 "
       "1 31 12 29 33 25 24 36 41 9 44 22"},
      {cInt,
       "21 26 17 1 23 29 15 4 37 42 8 38 35 18 0 47 24 41 30 14 22 44 5 34 12 31 36 33 16 7 32 13 27 40 39 6 "
       "45 19 43 3 9 28 11 20 2 46 10 25"},
  };
  for (const Step& s : steps) {
    g->SortBy(s.col);
    std::string order;
    for (int r = 1; r < g->RowCount(); ++r) {
      order += (r > 1 ? " " : "") + g->Cell(1, r);
      // The hidden identity moves with its row's cells.
      EXPECT_EQ(g->RowId(r), 1000 + std::stoi(g->Cell(1, r))) << "row " << r;
      EXPECT_EQ(g->Cell(s.col, r), recs[size_t(std::stoi(g->Cell(1, r)))][size_t(s.col - 2)]);
    }
    EXPECT_EQ(order, s.order) << "after sorting by column " << s.col;
  }
}

// The quicksort step by step over (key, record) pairs: middle pivot taken once, both ends moving
// in, `cmp` in the sort's direction.
template <class Key>
void StepByStep(std::vector<std::pair<Key, int>>& v, int L, int R, bool up) {
  // Gives -1, 0 or 1, the bool of the second comparison turning into 0 or 1. Descending exchanges
  // a and b here; reversing an ascending result would leave ties in another order.
  auto cmp = [up](const Key& a, const Key& b) { return up ? (a < b ? -1 : b < a) : (b < a ? -1 : a < b); };
  int i = L, j = R;
  // A copy, not a reference: the swaps below can move the pivot's entry while both scans still
  // compare with its key.
  const Key pivot = v[size_t(L + R) / 2].first;
  do {
    while (cmp(v[size_t(i)].first, pivot) < 0) ++i;
    while (cmp(v[size_t(j)].first, pivot) > 0) --j;
    // The scans stop on keys equal to the pivot, so ties are swapped too, and i == j swaps an
    // entry with itself just to move both indexes past it. Keys 2, 1, 2 of records 0, 1, 2 sorted
    // up end as records 1, 2, 0: the ties have changed places.
    if (i <= j) std::swap(v[size_t(i++)], v[size_t(j--)]);
  } while (i <= j);
  // Only parts of two or more entries are sorted further; an entry left between j and i equals the
  // pivot and is in place.
  if (L < j) StepByStep(v, L, j, up);
  if (i < R) StepByStep(v, i, R, up);
}

// Long number columns, with few or many distinct values, in any order, sort exactly as the steps
// do, in both directions and over and over.
TEST(GridSort, LongNumberColumnsEndInTheOrderOfTheStepsOfTheQuicksort) {
  struct Type {
    std::string line;
    std::function<std::string(uint32_t)> text;
  };
  // The keys of all three types grow with v, so ascending and descending inputs mean the same for
  // each. The Double texts run from -50000.25 to 49999.25, past the column's limits of 1000,
  // because filling rows directly does not check them.
  const Type types[] = {
      {";Int,-100000,100000", [](uint32_t v) { return std::to_string(int(v) - 50000); }},
      {";Double,-1000,1000", [](uint32_t v) { return std::to_string(int(v) - 50000) + ".25"; }},
      {";Hex,8", [](uint32_t v) { return std::to_string(80000000 + v); }},  // digits read as hexadecimal
  };
  uint32_t seed = 2024;
  // Drops the low eight bits, which repeat in short cycles in a generator of this kind.
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  for (const Type& type : types)
    for (int n : {63, 64, 65, 130, 1000, 2600})
      for (uint32_t distinct : {1u, 3u, 60u, 100000u})
        for (int order : {0, 1, 2}) {  // random, ascending, descending values
          std::vector<uint32_t> values(static_cast<size_t>(n));
          for (auto& v : values) v = next() % distinct;
          if (order == 1) std::sort(values.begin(), values.end());
          if (order == 2) std::sort(values.rbegin(), values.rend());
          std::vector<std::vector<std::string>> recs;
          for (uint32_t v : values) recs.push_back({type.text(v)});
          auto g = MakeGrid({type.line}, recs);
          // The keys as the grid compares them, beside their record numbers.
          std::vector<std::pair<double, int>> steps;
          for (int r = 0; r < n; ++r) {
            const std::string& t = recs[size_t(r)][0];
            steps.emplace_back(type.line == ";Hex,8" ? double(std::stoull(t, nullptr, 16)) : std::stod(t), r);
          }
          for (int click = 0; click < 3; ++click) {
            // The first click on the new column sorts up. After that the rows decide: up if the
            // first key is above the last, otherwise down. With all keys equal the direction makes
            // no difference, since cmp gives 0 either way.
            const bool up = click == 0 || steps.front().first > steps.back().first;
            g->SortBy(2);
            // The pairs are sorted on from click to click, as the grid's rows are; starting afresh
            // could give other orders among ties.
            StepByStep(steps, 0, n - 1, up);
            std::vector<std::string> expected;
            for (const auto& s : steps) expected.push_back(std::to_string(s.second));
            ASSERT_EQ(Column(*g, 1), expected) << type.line << ", " << n << " rows, " << distinct
                                               << " values, order " << order << ", click " << click;
          }
        }
}

// Row 2 sorts by the empty text under its marker. The first pass swaps rows 1 and 4, giving
// records 3, 1, 2, 0; the right part then swaps 2 and 0, giving 3, 1, 0, 2. Record 1 ends in row
// 2, where the marker stays.
TEST(GridSort, TheStateColumnSortsTheMarkerRowByItsOwnStateText) {
  auto g = MakeGrid({";Int,0,9"}, {{"1"}, {"2"}, {"3"}, {"4"}});
  g->SetCell(0, 3, kDeleted);
  g->FocusCell(2, 2);  // record 1 shows the marker over its empty state text
  ASSERT_TRUE(g->ShowsMarker(2));
  Click(*g, 0, 0);
  // Records 0, 1 and 3 are equal (empty); the deleted record 2 comes last.
  EXPECT_EQ(Column(*g, 1), (std::vector<std::string>{"3", "1", "0", "2"}));
  EXPECT_EQ(Column(*g, 0), (std::vector<std::string>{"", kArrow, "", kDeleted}));
  EXPECT_EQ(g->OldArrowValue, "");
  EXPECT_EQ(g->Cell(0, 0), kUp + " ");
}

// A column selection makes the last row current and shows no marker, so the deleted mark goes back
// into row 2. A row selection starts at column 2, behind the fixed columns, and does show the
// marker. The rectangles read left, top, right, bottom.
TEST(GridCtrlClick, CaptionSelectsTheColumnAndAFixedCellOfADataRowSelectsTheRow) {
  auto g = MakeGrid({";Int,0,9", ";Int,0,9", ";Int,0,9"}, {{}, {}, {}, {}, {}});
  g->SetCell(0, 2, kDeleted);
  g->FocusCell(3, 2);
  Click(*g, 3, 0, ssCtrl);
  EXPECT_EQ(g->Selection(), (TGridRect{3, 1, 3, 5}));
  EXPECT_EQ(g->Row(), 5);
  EXPECT_EQ(g->Cell(0, 2), kDeleted);
  for (int r = 1; r <= 5; ++r) EXPECT_FALSE(g->ShowsMarker(r));
  Click(*g, 1, 4, ssCtrl);
  EXPECT_EQ(g->Selection(), (TGridRect{2, 4, 4, 4}));
  EXPECT_EQ(g->Row(), 4);
  EXPECT_EQ(g->Cell(0, 4), kArrow);
  g->FocusCell(2, 2);
  EXPECT_EQ(g->Cell(0, 4), "");
  EXPECT_EQ(g->Cell(0, 2), kArrow);
  EXPECT_EQ(g->Sort(), 1);  // Ctrl+clicks never sort
}

// FocusCell hides the deleted mark of row 2 under the marker. SelectAll has to put it back, since
// no row shows the marker afterwards.
TEST(GridSelectAll, SelectsTheScrollableDataCellsAndLeavesNoMarker) {
  auto g = MakeGrid({"Name;String,-1", ";Int,0,9", ";Int,0,9"}, {{}, {}, {}});
  g->SetCell(0, 2, kDeleted);
  g->FocusCell(3, 2);
  g->SelectAll();
  EXPECT_EQ(g->Selection(), (TGridRect{2, 1, 4, 3}));
  EXPECT_EQ(Column(*g, 0), (std::vector<std::string>{"", kDeleted, ""}));
  g->FixNames();
  g->SelectAll();
  EXPECT_EQ(g->Selection(), (TGridRect{3, 1, 4, 3}));  // from the first column after the frozen ones
  g->FocusCell(4, 1);
  EXPECT_EQ(Column(*g, 0), (std::vector<std::string>{kArrow, kDeleted, ""}));
}

// A width of -1 hides a column. Copy leaves out its texts h and i, and paste steps over it:
// starting at column 2, the second text B goes to column 4, and h and i stay.
TEST(GridClipboard, CopyLeavesOutHiddenColumnsAndPasteSkipsThem) {
  auto g = MakeGrid({";String,-1", ";String,-1", ";String,-1", ";String,-1"},
                    {{"a", "h", "b", "z"}, {"c", "i", "d", "y"}});
  g->SetColWidth(3, -1);
  g->SetSelection({2, 1, 4, 2});
  EXPECT_EQ(g->CopyText(), "a\tb\r\nc\td\r\n");
  g->SetColWidth(5, -1);
  g->SetSelection({2, 1, 5, 1});
  EXPECT_EQ(g->CopyText(), "a\tb\t\r\n");  // a hidden last column leaves its tab behind
  g->SetSelection({2, 1, 2, 1});
  int cols = 0, rows = 0;
  g->PasteText("A\tB\r\nC\tD\r\n", cols, rows);
  EXPECT_EQ(cols, 2);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(g->RowCells(1), (std::vector<std::string>{"", "0", "A", "h", "B", "z"}));
  EXPECT_EQ(g->RowCells(2), (std::vector<std::string>{"", "1", "C", "i", "D", "y"}));
}

// The counts tell what the text held, not what was written: x is refused by its Int column yet
// counted, and four lines pasted onto two rows give 4.
TEST(GridClipboard, PasteChecksEveryTextAndCountsTextsAndLines) {
  struct Case {
    std::string text;
    int cols, rows;
    std::vector<std::string> row1, row2;  // columns 2.. of rows 1 and 2 afterwards
  };
  const Case cases[] = {
      {"7\tx", 2, 1, {"7", "2", "s"}, {"3", "4", "t"}},           // x fails its Int column
      {"7\t8\r\n9", 2, 2, {"7", "8", "s"}, {"9", "4", "t"}},      // last line without CR LF
      {"", 1, 1, {"", "2", "s"}, {"3", "4", "t"}},                // empty text empties the cell
      {"5\t\r\n", 1, 1, {"5", "2", "s"}, {"3", "4", "t"}},        // no extra text after a final tab
      {"5\t6\t7\t8\t9", 5, 1, {"5", "6", "7"}, {"3", "4", "t"}},  // beyond the last column: counted only
      {"a\nb\t1", 2, 1, {"1", "1", "s"}, {"3", "4", "t"}},        // a lone LF stays inside a text
      {"1\r\n2\r\n3\r\n4", 1, 4, {"1", "2", "s"}, {"2", "4", "t"}},
  };
  for (const Case& c : cases) {
    auto g = MakeGrid({";Int,0,9", ";Int,0,9", ";String,1"}, {{"1", "2", "s"}, {"3", "4", "t"}});
    g->FocusCell(2, 1);
    int cols = -1, rows = -1;
    g->PasteText(c.text, cols, rows);
    EXPECT_EQ(cols, c.cols) << c.text;
    EXPECT_EQ(rows, c.rows) << c.text;
    const std::vector<std::string> row1 = g->RowCells(1), row2 = g->RowCells(2);
    EXPECT_EQ(std::vector<std::string>(row1.begin() + 2, row1.end()), c.row1) << c.text;
    EXPECT_EQ(std::vector<std::string>(row2.begin() + 2, row2.end()), c.row2) << c.text;
    EXPECT_FALSE(g->Updated);
  }
}

// The paste starts at the current column 1. The 7 is used up by the fixed ID column without being
// written, and the 8 lands in column 2.
TEST(GridClipboard, PasteNeverWritesTheFixedColumns) {
  auto g = MakeGrid({";Int,0,9"}, {{"1"}, {"2"}});
  Click(*g, 1, 0, ssCtrl);  // the ID column selected: its last row is current
  ASSERT_EQ(g->Col(), 1);
  int cols = 0, rows = 0;
  g->PasteText("7\t8", cols, rows);
  EXPECT_EQ(g->Cell(1, 2), "1");
  EXPECT_EQ(g->Cell(2, 2), "8");
}

// The two name columns raise the fixed columns from 2 to 4, and the left column goes from 2 to 6;
// the next call undoes both. Column 10 is not among the frozen ones, so the current cell keeps its
// place.
TEST(GridFixNames, FreezingAndFreeingTheNameColumns) {
  std::vector<std::string> lines{"Name;String,-1", "Name;String,-1"};
  for (int i = 0; i < 16; ++i) lines.push_back(";Int,0,9");
  auto g = MakeGrid(lines, {{}, {}, {}, {}});
  ASSERT_EQ(g->FixedNames, 2);
  g->FocusCell(10, 3);
  g->FixNames();
  EXPECT_EQ(g->FixedCols(), 4);
  EXPECT_EQ(g->LeftCol(), 2 + 4);
  EXPECT_EQ(g->Col(), 10);
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(g->Cell(0, 3), kArrow);
  EXPECT_FALSE(g->ShowsMarker(1));
  g->FixNames();
  EXPECT_EQ(g->FixedCols(), 2);
  EXPECT_EQ(g->LeftCol(), 2);
  EXPECT_EQ(g->Col(), 10);
  // A frozen current column leaves the current cell on the first scrollable column.
  g->FocusCell(3, 2);
  g->FixNames();
  EXPECT_EQ(g->Col(), 4);
  EXPECT_EQ(g->Row(), 2);
}

// Freezing makes column 4 the first scrollable one, and the current cell is there already, so no
// marker appears. Without name columns a call moves the left column on by the two fixed ones, from
// 2 to 4, 6 and 8, and stays at 8, the last of nine columns.
TEST(GridFixNames, NoMarkerWhenTheCurrentCellDoesNotMoveAndNoNamesOnlyScroll) {
  std::vector<std::string> lines{"Name;String,-1", "Name;String,-1", ";Int,0,9", ";Int,0,9"};
  auto g = MakeGrid(lines, {{}, {}});
  g->FocusCell(4, 1);
  g->FixNames();
  EXPECT_EQ(g->FixedCols(), 4);
  EXPECT_FALSE(g->ShowsMarker(1));
  auto plain =
      MakeGrid({";Int,0,9", ";Int,0,9", ";Int,0,9", ";Int,0,9", ";Int,0,9", ";Int,0,9", ";Int,0,9"}, {{}});
  plain->FocusCell(2, 1);
  for (int expect : {4, 6, 8, 8}) {
    plain->FixNames();
    EXPECT_EQ(plain->FixedCols(), 2);
    EXPECT_EQ(plain->LeftCol(), expect);
    EXPECT_FALSE(plain->ShowsMarker(1));
  }
}

// The typed 42 can reach the list in two ways: through OnCommitEdit, or through OnSelectCell while
// Updated is still set. A single entry for column 4, row 2 means it arrived once and under its own
// cell.
TEST(GridFixNames, AWaitingEditReachesItsOwnCellBeforeTheColumnsChange) {
  auto g = MakeGrid({"Name;String,-1", ";Int,0,99", ";Int,0,99"}, {{"Ann", "1", "2"}, {"Bob", "3", "4"}});
  std::vector<std::string> copied;
  auto copy = [&](TKRVStringGrid& k, int c, int r) {
    copied.push_back(k.Cell(c, r) + "@" + std::to_string(c) + "," + std::to_string(r));
  };
  g->OnCommitEdit = copy;
  g->OnSelectCell = [&](TStringGrid& s, int, int) {
    auto& k = static_cast<TKRVStringGrid&>(s);
    if (k.Updated) copy(k, k.Col(), k.Row());
    return true;
  };
  g->FocusCell(4, 2);
  Type(*g, U"42");
  g->FixNames();
  EXPECT_EQ(copied, (std::vector<std::string>{"42@4,2"}));
  EXPECT_EQ(g->Col(), 4);
  EXPECT_EQ(g->Row(), 2);
}

}  // namespace
}  // namespace korvane

namespace korvane {
namespace {

// Arbitrary clipboard texts pasted anywhere, then sorts by every column: the grid keeps only
// texts its columns accept, never touches its fixed part, and a sort only permutes whole rows.
TEST(GridRobustness, RandomPastesAndSortsKeepEveryCellValid) {
  const std::vector<std::string> lines{";Int,-5,300", ";Double,0,100", ";Hex,2",
                                       ";Bool",       ";Enum,a,b",     ";String,3"};
  const std::vector<std::string> pieces{"1", "-",  "7",           "0",   "2.5", "FF",
                                        "a", "\t", "\r\n",        "\r",  "\n",  "\xD0\x96",
                                        " ", "",   "99999999999", "$1F", "1e2"};
  std::mt19937 rng(12345);
  for (int round = 0; round < 200; ++round) {
    auto g = test::MakeGrid(
        lines,
        {{"1", "5", "0A", "1", "0", "x"}, {"2", "6", "0B", "0", "1", "y"}, {"3", "7", "0C", "1", "1", "z"}});
    g->SetColWidth(3 + int(rng() % 4), -1);
    for (int paste = 0; paste < 3; ++paste) {
      g->FocusCell(2 + int(rng() % 6), 1 + int(rng() % 3));
      std::string text;
      for (int k = int(rng() % 12); k > 0; --k) text += pieces[rng() % pieces.size()];
      int cols = 0, rows = 0;
      g->PasteText(text, cols, rows);
      ASSERT_GE(rows, 1);
    }
    for (int c = 1; c < g->ColCount(); ++c) {
      // A text can stand in a column and still not read as a sort key, as the empty Double text
      // above. Such a sort changes nothing, so the checks below hold either way.
      try {
        g->SortBy(c);
      } catch (const EGridError&) {
      }
    }
    // A multiset keeps duplicates, so a record copied over another shows as well as a lost one.
    std::multiset<std::string> ids;
    for (int r = 1; r < g->RowCount(); ++r) {
      ids.insert(g->Cell(1, r));
      for (int c = 2; c < g->ColCount(); ++c)
        ASSERT_TRUE(g->ColumnDef(c).Check(g->Cell(c, r))) << "round " << round << " cell " << c << "," << r;
    }
    EXPECT_EQ(ids, (std::multiset<std::string>{"0", "1", "2"}));
  }
}

}  // namespace
}  // namespace korvane
