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

#include "gamefile/base/Definitions.h"
#include "grid/core/KRVStringGrid.h"

using namespace korvane;

namespace {

std::unique_ptr<TKRVStringGrid> MakeGrid() {
  auto cols = std::make_shared<ColArr>();
  for (const char* line : {";String,1", ";Int,0,9999", ";Int,-5,300", ";Double,0,100", ";Hex,2", ";Bool",
                           ";Enum,a,b,c", "Name;String,-1", ";String,3", ";Double,-1e9,1e9", ";Hex,8"})
    cols->emplace_back().Load(line);
  auto g = std::make_unique<TKRVStringGrid>(cols, std::make_shared<GroupArr>());
  g->SetClientSize(2000, 2000);
  const std::vector<std::vector<std::string>> records = {
      {"1", "5", "0A", "1", "0", "Ann", "x", "-3.5", "FFFFFFFF"},
      {"-5", "6.25", "0B", "0", "2", "\xD0\x96", "yy", "1e3", "00000000"},
      {"300", "0", "FF", "1", "1", "", "", "0", "7FFFFFFF"},
      {"2", "100", "00", "0", "1", "Bo", "z", "2", "00000001"}};
  g->SetRowCount(int(records.size()) + 1);
  std::vector<std::string> caps{" ", "ID"};
  for (int c = 2; c < g->ColCount(); ++c) caps.push_back("C" + std::to_string(c));
  g->SetRowCells(0, caps);
  g->SetFixedCols(2);
  g->SetFixedRows(1);
  for (size_t r = 0; r < records.size(); ++r) {
    std::vector<std::string> row{"", std::to_string(r)};
    row.insert(row.end(), records[r].begin(), records[r].end());
    g->SetRowCells(int(r) + 1, row);
  }
  g->SetCell(1, 0, "\xE2\x96\xBC ID");
  return g;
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
