// Arbitrary clipboard text pasted into a table grid, then sorted by every column and copied:
// every data cell still passes its column's check, the fixed part keeps its record numbers, and
// the copy of the whole grid pasted back onto itself changes nothing.
// Input: byte 0 picks the current data column, byte 1 the current data row, byte 2 a hidden column;
// the rest is the clipboard text.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/Definitions.h"
#include "grid/GridFixture.h"
#include "grid/core/KRVStringGrid.h"

using namespace korvane;

namespace {

// Every column type, four records of valid texts.
std::unique_ptr<TKRVStringGrid> MakeGrid() {
  return test::MakeGrid({";Int,-5,300", ";Double,0,100", ";Hex,2", ";Bool", ";Enum,a,b,c", "Name;String,-1",
                         ";String,3", ";Double,-1e9,1e9", ";Hex,8"},
                        {{"1", "5", "0A", "1", "0", "Ann", "x", "-3.5", "FFFFFFFF"},
                         {"-5", "6.25", "0B", "0", "2", "\xD0\x96", "yy", "1e3", "00000000"},
                         {"300", "0", "FF", "1", "1", "", "", "0", "7FFFFFFF"},
                         {"2", "100", "00", "0", "1", "Bo", "z", "2", "00000001"}});
}

void CheckCells(const TKRVStringGrid& g) {
  std::vector<std::string> ids;
  for (int r = 1; r < g.RowCount(); ++r) {
    ids.push_back(g.Cell(1, r));
    for (int c = 2; c < g.ColCount(); ++c)
      if (!g.ColumnDef(c).Check(g.Cell(c, r))) std::abort();
  }
  std::sort(ids.begin(), ids.end());
  if (ids != std::vector<std::string>{"0", "1", "2", "3"}) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  auto g = MakeGrid();
  const int width = g->ColCount();
  const int height = g->RowCount();
  g->FocusCell(2 + data[0] % (width - 2), 1 + data[1] % (height - 1));
  if (data[2] < width) g->SetColWidth(data[2], -1);
  const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);
  int cols = 0, rows = 0;
  g->PasteText(text, cols, rows);
  if (rows < 1 || cols < 1 || g->ColCount() != width || g->RowCount() != height) std::abort();
  CheckCells(*g);
  for (int c = 0; c < width; ++c) {
    try {
      g->SortBy(c);
    } catch (const EGridError&) {
    }
  }
  CheckCells(*g);
  g->FocusCell(2, 1);
  g->SelectAll();
  const std::string all = g->CopyText();
  g->FocusCell(2, 1);
  g->PasteText(all, cols, rows);
  g->SelectAll();
  if (g->CopyText() != all) std::abort();
  return 0;
}
