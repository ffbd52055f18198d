// The timers that follow the Filters folder.
#include "base/GameFileError.h"
#include "editor/Dialogs.h"
#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/TablePanel.h"
#include "gamefile/FilterFiles.h"

namespace korvane {

void TForm1::FiltersSyncTimer() {
  // A command that walks a filter list (and may show a message box, in whose loop this timer
  // ticks) keeps its list as it was: the refill waits for the next tick.
  if (TCommandGuard::Busy()) return;
  std::vector<std::string> names;
  QString failure;
  try {
    names = ListFilters();
  } catch (const EGameFile& e) {
    failure = QString::fromStdString(e.what());  // a folder that cannot be made lists nothing
  }
  Filters.clear();
  for (const auto& name : names) Filters << QString::fromStdString(name);
  for (RFile& f : Files) f.UI->RefillFilters(Filters);
  // Said once, not at every tick, until the folder can be made again; the flag is set first
  // because the timer ticks on under the message box.
  if (failure.isEmpty()) {
    filtersFolderReported_ = false;
  } else if (!filtersFolderReported_) {
    filtersFolderReported_ = true;
    Dialogs().ShowError(this, failure);
  }
}

}  // namespace korvane
