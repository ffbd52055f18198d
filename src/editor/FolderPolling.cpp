// The timers that follow the Filters folder.
#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/TablePanel.h"
#include "gamefile/FilterFiles.h"

namespace korvane {

int TCommandGuard::depth_ = 0;

void TForm1::FiltersSyncTimer() {
  // A command that walks a filter list (and may show a message box, in whose loop this timer
  // ticks) keeps its list as it was: the refill waits for the next tick.
  if (TCommandGuard::Busy()) return;
  Filters.clear();
  for (const auto& name : ListFilters()) Filters << QString::fromStdString(name);
  for (RFile& f : Files) {
    for (TTable* t : f.UI->Tables) {
      TCheckListBox* list = t->RowFilter;
      const int keep = list->ItemIndex();
      std::vector<std::pair<QString, bool>> saved;
      for (int i = 0; i < list->Count(); ++i) saved.emplace_back(list->Text(i), list->Checked(i));
      list->clear();
      for (const QString& name : Filters) list->Add(name, false);
      for (const auto& [name, checked] : saved)
        for (int i = 0; i < list->Count(); ++i)
          if (list->Text(i) == name) list->SetChecked(i, checked);
      const bool any = list->Count() > 0;
      if (any) list->SetItemIndex(std::min(list->Count() - 1, keep));
      for (QAction* a : {t->Apply1, t->Revoke1, t->Edit1, t->Delete1}) a->setEnabled(any);
    }
  }
}

}  // namespace korvane
