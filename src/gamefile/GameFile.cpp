/*
 * Holds the parts of the table model that release it, set or clear delete marks and clone a grid
 * row. Marks go through RecordRow, which checks both indexes and returns the row whose cell 0 is
 * the state text.
 */
#include "gamefile/GameFile.h"

#include "base/GameFileError.h"
#include "grid/core/KRVStringGrid.h"

namespace korvane {

namespace {

TTextRow& RecordRow(std::vector<RGrid>& grids, int GridId, int RecId) {
  if (GridId < 0 || static_cast<std::size_t>(GridId) >= grids.size())
    throw EGameFile("List index out of bounds (" + std::to_string(GridId) + ")", "table model");
  RGrid& m = grids[static_cast<std::size_t>(GridId)];
  // A negative RecId turns into a huge size_t and fails here too; the test for an empty row
  // guarantees that cell 0 exists.
  if (static_cast<std::size_t>(RecId) >= m.Items.size() || m.Items[static_cast<std::size_t>(RecId)].empty())
    throw EGameFile("List index out of bounds (" + std::to_string(RecId) + ")",
                    "record of table " + m.Name + " (" + std::to_string(m.Items.size()) + " records)");
  return m.Items[static_cast<std::size_t>(RecId)];
}

}  // namespace

void RGrid::Destroy() {
  Caption.clear();
  Items.clear();
  Tags.clear();
  Structure.reset();
  Groups.reset();
}

TGameFile::~TGameFile() {
  for (auto& g : Grids) g.Destroy();
  Grids.clear();
  Names.clear();
  Imports.clear();
}

void TGameFile::MarkDeleted(int GridId, int RecId) {
  if (RecId < 0) return;
  RecordRow(Grids, GridId, RecId).Set(0, TKRVStringGrid::DeleteMark);
}

void TGameFile::UnDelete(int GridId, int RecId) {
  if (RecId < 0) return;
  RecordRow(Grids, GridId, RecId).Set(0, "");
}

void TGameFile::CloneGridRow(TKRVStringGrid& Grid, int Row, int From) {
  const auto model = static_cast<std::size_t>(Grid.Tag());
  // Taken before CloneRecord, because the old record count is the index of the appended copy: with
  // 40 records the copy is record 40, which becomes both its number text and its row identity.
  const std::size_t n = Grids.at(model).Items.size();
  CloneRecord(Grid.Tag(), From);
  std::vector<std::string> cells = Grid.RowCells(Row);
  for (std::string& cell : cells)
    if (cell.empty()) cell = " ";
  // The clone carries its record's state: a copy of a deleted record is marked as its record is.
  const RGrid& m = Grids.at(model);
  cells[0] = n < m.Items.size() ? m.Items[n][0] : std::string();
  cells[1] = std::to_string(n);
  Grid.SetRowCount(Grid.RowCount() + 1);
  Grid.SetRowCells(Grid.RowCount() - 1, std::move(cells), static_cast<int>(n));
}

}  // namespace korvane
