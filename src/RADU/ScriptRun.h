#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "RADU/RADU.h"

namespace korvane {

class TKRVStringGrid;

// One table of the active file as a script sees it: its tab caption and its grid.
struct TScriptTable {
  std::string Caption;
  TKRVStringGrid* Grid = nullptr;
};

// Runs one script (8-bit text) over the tables: one snapshot and one "_Num" variable per table,
// the front end, then every snapshot written back into its grid. A faulty script is reported
// through onError and the unchanged snapshots are written back. An error of the run passes to the
// caller with no snapshot written back, and so does a run that stopRequest stops (ERaduStopped).
// The interpreter is reset in every case.
void RunScriptOverTables(const std::string& source, const std::vector<TScriptTable>& tables,
                         const TOutputEvent& onError, std::uint64_t iterationBudget = 0,
                         const std::function<bool()>& stopRequest = {});

}  // namespace korvane
