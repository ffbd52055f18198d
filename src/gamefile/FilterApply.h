#pragma once
#include <string_view>

namespace korvane {

class TGameFile;
class TKRVStringGrid;

// How applying a filter line to a grid ended.
enum class TFilterOutcome {
  foAllRecords,  // the line was empty: every record of the table is shown again, in record order
  foNarrowed,    // the grid now shows the rows that satisfy the line
  foNoMatch,     // no row satisfied it: the grid is exactly as it was; tell the user
                 // kNoItemsSatisfyFilter (gamefile/Filters.h)
};

// Shows in `Grid` the rows of its table model that satisfy `Filter`: with `ReNew` the records of
// the model (file.Grids[_From], -1: the grid's tag) in record order, otherwise the rows the grid
// shows now in their order, each with its own state text in column 0 (not the row marker).
// A pending edit is committed first. A malformed line throws EGameFile naming `filterName`
// before anything changes; so does a model index outside the file's tables.
TFilterOutcome ApplyFilter(TGameFile& file, TKRVStringGrid& Grid, std::string_view Filter, bool ReNew,
                           int _From = -1, std::string_view filterName = "");

}  // namespace korvane
