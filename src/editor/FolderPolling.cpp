// The timers that follow the Filters folder.
#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/TablePanel.h"
#include "gamefile/FilterFiles.h"

namespace korvane {

void TForm1::FiltersSyncTimer() {
  // A command that walks a filter list (and may show a message box, in whose loop this timer
  // ticks) keeps its list as it was: the refill waits for the next tick.
  if (TCommandGuard::Busy()) return;
  Filters.clear();
  for (const auto& name : ListFilters()) Filters << QString::fromStdString(name);
  for (RFile& f : Files)
    for (TTable* t : f.UI->Tables) t->RefillFilters(Filters);
}

}  // namespace korvane
