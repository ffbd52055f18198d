/*
 * Shares the tables with the script through the interpreter's global state: snapshots enter
 * DBObjects in table order, the parser runs over them, and the same indexes lead back to the
 * grids.
 */
#include "RADU/ScriptRun.h"

#include "grid/core/KRVStringGrid.h"

namespace korvane {

void RunScriptOverTables(const std::string& source, const std::vector<TScriptTable>& tables,
                         const TOutputEvent& onError, std::uint64_t iterationBudget,
                         const std::function<bool()>& stopRequest) {
  struct TReset {
    ~TReset() { ResetInterpriter(); }
  } reset;
  ResetInterpriter();
  for (const TScriptTable& t : tables) {
    DBObjects.push_back(std::make_unique<TDBObject>(t.Caption, *t.Grid));
    // Row 0 holds the captions, so a grid of 5 rows gives 4.
    AddVar(t.Caption + "_Num", TValue::Integer(t.Grid->RowCount() - 1));
  }
  {
    TTURKParser parser;
    if (onError) parser.OnError = onError;
    parser.IterationBudget = iterationBudget;
    parser.StopRequest = stopRequest;
    parser.Execute(source);
  }
  for (std::size_t i = 0; i < tables.size(); ++i) DBObjects[i]->ToGrid(*tables[i].Grid);
}

}  // namespace korvane
