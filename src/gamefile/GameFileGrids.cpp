// The parsed file's side of the editing grids: making them and copying their cells back.
#include <algorithm>

#include "base/GameFileError.h"
#include "base/TextHelpers.h"
#include "gamefile/GameFile.h"
#include "grid/core/KRVStringGrid.h"

namespace korvane {

KrvStringGridArr TGameFile::GetGrids() const {
  KrvStringGridArr result;
  result.reserve(Grids.size());
  for (std::size_t i = 0; i < Grids.size(); ++i) {
    const RGrid& m = Grids[i];
    if (!m.Visible()) continue;
    auto g = std::make_unique<TKRVStringGrid>(m.Structure, m.Groups);
    g->TableName = m.Name;
    // A table without records keeps its caption row alone: RowCount 1 with one fixed row.
    g->SetRowCount(static_cast<int>(m.Items.size()) + 1);
    g->SetRowCells(0, m.Caption);
    g->SetFixedCols(2);
    g->SetFixedRows(1);
    for (std::size_t r = 0; r < m.Items.size(); ++r)
      g->SetRowCells(static_cast<int>(r) + 1, m.Items[r], static_cast<int>(r));
    g->SetTag(static_cast<int>(i));
    if (g->ColCount() > 1) g->SetCell(1, 0, std::string(kSortDown) + g->Cell(1, 0));
    result.push_back(std::move(g));
  }
  return result;
}

RGrid& TGameFile::Model(const TKRVStringGrid& Grid, int _To) {
  const int id = _To == -1 ? Grid.Tag() : _To;
  if (id < 0 || static_cast<std::size_t>(id) >= Grids.size())
    throw EGameFile("List index out of bounds (" + std::to_string(id) + ")",
                    "copy-back of grid " + Grid.TableName);
  return Grids[static_cast<std::size_t>(id)];
}

int TGameFile::ModelRow(const RGrid& m, const TKRVStringGrid& Grid, int Row) const {
  const std::string& number = Grid.Cell(1, Row);
  const auto rec = TryStrToInt(number);
  const std::string where = "copy-back of grid row " + std::to_string(Row);
  if (!rec || *rec < 0 || static_cast<std::size_t>(*rec) >= m.Items.size())
    throw EGameFile("'" + number + "' is no record of table " + m.Name, where);
  // The row's identity is the model row it was filled from; its ID cell must still be that row's.
  const int id = Grid.RowId(Row);
  if (id >= 0) {
    const auto i = static_cast<std::size_t>(id);
    if (i >= m.Items.size() || m.Items[i].size() < 2 || m.Items[i][1] != number)
      throw EGameFile("This row of " + m.Name + " no longer shows the row it was filled from!", where);
    return id;
  }
  if (m.RowRefs.empty()) return *rec;
  // A row without its identity in a table whose rows are no records (free agents, whose ID cells
  // restart in every record): the model row with its ID when only one has it, or one whose texts
  // it shows unchanged (copying it back changes nothing). Anything else would guess.
  const TTextRow& cells = Grid.RowTexts(Row);
  int byId = -1, idCount = 0, unchanged = -1;
  for (std::size_t i = 0; i < m.Items.size(); ++i) {
    const TTextRow& it = m.Items[i];
    if (it.size() < 2 || it[1] != number) continue;
    ++idCount;
    byId = static_cast<int>(i);
    if (unchanged < 0 && std::equal(it.begin() + 2, it.end(),
                                    cells.begin() + std::min<std::size_t>(2, cells.size()), cells.end()))
      unchanged = static_cast<int>(i);
  }
  if (idCount == 1) return byId;
  if (unchanged >= 0) return unchanged;
  // A grid that still shows every other model row in its own place, and this row's ID in this
  // place, has not been reordered around it.
  if (Grid.RowCount() == static_cast<int>(m.Items.size()) + 1 && Row >= 1 &&
      m.Items[static_cast<std::size_t>(Row - 1)][1] == number) {
    bool inPlace = true;
    for (int r = 1; r < Grid.RowCount() && inPlace; ++r) {
      if (r == Row) continue;
      const TTextRow& it = m.Items[static_cast<std::size_t>(r - 1)];
      const TTextRow& other = Grid.RowTexts(r);
      inPlace = it.size() == other.size() && std::equal(it.begin() + 1, it.end(), other.begin() + 1);
    }
    if (inPlace) return Row - 1;
  }
  throw EGameFile("This row of " + m.Name + " cannot be told from the others with its ID!", where);
}

namespace {

bool IsNameCell(const RGrid& m, std::size_t r, std::size_t c) {
  return m.Structure && c < m.Structure->size() && (*m.Structure)[c].CType == ftName && r < m.Tags.size() &&
         c < m.Tags[r].size();
}

}  // namespace

void TGameFile::CopyCell(RGrid& m, const TKRVStringGrid& Grid, int Col, int Row) {
  // The state column may show the row marker and the ID column names the record: neither is
  // a field, and the delete commands own the state text.
  if (Col < 2) return;
  CopyCellTo(m, static_cast<std::size_t>(ModelRow(m, Grid, Row)), Grid, Col, Row);
}

void TGameFile::CopyCellTo(RGrid& m, std::size_t r, const TKRVStringGrid& Grid, int Col, int Row) {
  const auto c = static_cast<std::size_t>(Col);
  TTextRow& items = m.Items[r];
  if (Col < 0 || c >= items.size())
    throw EGameFile("List index out of bounds (" + std::to_string(Col) + ")",
                    "copy-back of table " + m.Name + ", record " + std::to_string(r));
  const std::string text = Grid.Cell(Col, Row);
  items.Set(c, text);
  if (IsNameCell(m, r, c)) SetName(m.Tags[r][c], text);
}

void TGameFile::SyncronizeRow(const TKRVStringGrid& Grid, int Row, int _To) {
  RGrid& m = Model(Grid, _To);
  if (Grid.ColCount() <= 2) return;
  const auto r = static_cast<std::size_t>(ModelRow(m, Grid, Row));
  TTextRow& items = m.Items[r];
  const TTextRow& cells = Grid.RowTexts(Row);
  const std::size_t n = cells.size();
  // A row that shares the record's texts has no text to copy; one that differs from the record in
  // its fields alone becomes the record's texts at once, shared again.
  const bool whole =
      items.SharesTexts(cells) || (n == items.size() && cells[0] == items[0] && cells[1] == items[1]);
  if (!whole) {
    for (int c = 2; c < Grid.ColCount(); ++c) CopyCellTo(m, r, Grid, c, Row);
    return;
  }
  items = cells;
  // A name cell is re-pointed in the pool whether its text changed or not, as a copy cell by cell does.
  for (std::size_t c = 2; c < n; ++c)
    if (IsNameCell(m, r, c)) SetName(m.Tags[r][c], std::string(cells[c]));
}

void TGameFile::Syncronize(const TKRVStringGrid& Grid, int _To) {
  for (int r = 1; r < Grid.RowCount(); ++r) SyncronizeRow(Grid, r, _To);
}

void TGameFile::SyncronizeCol(const TKRVStringGrid& Grid, int Col, int _To) {
  RGrid& m = Model(Grid, _To);
  for (int r = 1; r < Grid.RowCount(); ++r) CopyCell(m, Grid, Col, r);
}

void TGameFile::SyncronizeCell(const TKRVStringGrid& Grid, int Col, int Row, int _To) {
  CopyCell(Model(Grid, _To), Grid, Col, Row);
}

}  // namespace korvane
