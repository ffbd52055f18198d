#include "gamefile/FilterApply.h"

#include "base/GameFileError.h"
#include "gamefile/Filters.h"
#include "gamefile/GameFile.h"
#include "grid/core/KRVStringGrid.h"

namespace korvane {

TFilterOutcome ApplyFilter(TGameFile& file, TKRVStringGrid& Grid, std::string_view Filter, bool ReNew,
                           int _From, std::string_view filterName) {
  if (_From == -1) _From = Grid.Tag();
  if (_From < 0 || static_cast<size_t>(_From) >= file.Grids.size())
    throw EGameFile("List index out of bounds (" + std::to_string(_From) + ")",
                    "table model of a filtered grid");
  const RGrid& model = file.Grids[static_cast<size_t>(_From)];
  static const ColArr kNoColumns;
  const ColArr& structure = model.Structure ? *model.Structure : kNoColumns;

  // Parsed before anything is touched, so a malformed line changes nothing. One folder of filters
  // serves every table: a condition on a column this table lacks holds for every row.
  const FilterArr filters = Trim(Filter).empty() ? FilterArr{} : MakeFilters(Filter, filterName);
  Grid.CommitEdit();

  if (filters.empty()) {
    Grid.SetRowCount(static_cast<int>(model.Items.size()) + 1);
    for (size_t r = 0; r < model.Items.size(); ++r)
      Grid.SetRowCells(static_cast<int>(r) + 1, model.Items[r], static_cast<int>(r));
    return TFilterOutcome::foAllRecords;
  }

  // Each row keeps its identity (the model row it shows) for copy-back; rows that pass keep
  // sharing their texts with the model.
  std::vector<TTextRow> passed;
  std::vector<int> ids;
  auto passes = [&](const TTextRow& row) { return RowPasses(filters, row, structure); };
  if (ReNew) {
    for (size_t r = 0; r < model.Items.size(); ++r)
      if (passes(model.Items[r])) {
        passed.push_back(model.Items[r]);
        ids.push_back(static_cast<int>(r));
      }
  } else {
    for (int r = 1; r < Grid.RowCount(); ++r) {
      TTextRow row = Grid.RowTexts(r);
      // The marked row is judged and kept with its own state text.
      if (Grid.ShowsMarker(r) && !row.empty()) row.Set(0, Grid.OldArrowValue);
      if (passes(row)) {
        passed.push_back(std::move(row));
        ids.push_back(Grid.RowId(r));
      }
    }
  }
  if (passed.empty()) return TFilterOutcome::foNoMatch;

  Grid.SetRowCount(static_cast<int>(passed.size()) + 1);
  for (size_t r = 0; r < passed.size(); ++r)
    Grid.SetRowCells(static_cast<int>(r) + 1, std::move(passed[r]), ids[r]);
  return TFilterOutcome::foNarrowed;
}

}  // namespace korvane
