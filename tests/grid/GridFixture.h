#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/Definitions.h"
#include "grid/core/KRVStringGrid.h"
#include "support/GridInput.h"

namespace korvane::test {

// A table structure from column lines, with the two implicit leading columns a table has.
inline ColArrPtr MakeStructure(const std::vector<std::string>& lines) {
  auto cols = std::make_shared<ColArr>();
  for (const char* implicit : {";String,1", ";Int,0,9999"}) {
    cols->emplace_back();
    cols->back().Load(implicit);
  }
  for (const auto& l : lines) {
    cols->emplace_back();
    cols->back().Load(l);
  }
  return cols;
}

// A grid filled the way the parsed file fills one: captions " ", "ID", "C2", ...; row r holds
// state "", record number r - 1 and the given field texts; FixedCols 2, FixedRows 1.
inline std::unique_ptr<TKRVStringGrid> MakeGrid(const std::vector<std::string>& lines,
                                                const std::vector<std::vector<std::string>>& records,
                                                int clientWidth = 2000, int clientHeight = 2000) {
  auto g = std::make_unique<TKRVStringGrid>(MakeStructure(lines), std::make_shared<GroupArr>());
  g->SetClientSize(clientWidth, clientHeight);
  g->SetRowCount(int(records.size()) + 1);
  std::vector<std::string> caps{" ", "ID"};
  for (size_t c = 2; c < size_t(g->ColCount()); ++c) caps.push_back("C" + std::to_string(c));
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

}  // namespace korvane::test
