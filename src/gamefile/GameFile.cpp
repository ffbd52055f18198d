#include "gamefile/GameFile.h"

#include "base/GameFileError.h"
#include "grid/core/KRVStringGrid.h"

namespace korvane {

namespace {

TTextRow& RecordRow(std::vector<RGrid>& grids, int GridId, int RecId) {
  if (GridId < 0 || static_cast<std::size_t>(GridId) >= grids.size())
    throw EGameFile("List index out of bounds (" + std::to_string(GridId) + ")", "table model");
  RGrid& m = grids[static_cast<std::size_t>(GridId)];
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

}  // namespace korvane
