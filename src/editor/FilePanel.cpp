/*
 * Builds the panel of one open file and keeps the global Obj on the grid in view. The constructor
 * turns each grid from the file into a TTable on its own tab, so an index into Tables is also a
 * tab index, and the lookups here rely on that. User tab changes run through RosterControlChange,
 * which moves Obj and the search lists along.
 */
#include "editor/FilePanel.h"

#include <QVBoxLayout>

#include "editor/Fonts.h"
#include "editor/LocaleData.h"
#include "editor/MainWindow.h"
#include "editor/Panels.h"
#include "editor/Shell.h"
#include "editor/TablePanel.h"
#include "gamefile/GameFile.h"
#include "grid/core/KRVStringGrid.h"

namespace korvane {

std::vector<RFile> Files;
TKRVStringGrid* Obj = nullptr;

TSingleFile::TSingleFile(TGameFile& file, const TLocaleData& names, const std::function<void(TTable&)>& wire,
                         QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  RosterControl = new QTabWidget(this);
  RosterControl->setFont(Tahoma(8));
  RosterControl->setDocumentMode(true);  // no frame around the pages, as the file tabs have none
  layout->addWidget(RosterControl);
  KrvStringGridArr grids = file.GetGrids();
  for (size_t i = 0; i < grids.size(); ++i) {
    // The document's name goes by position i, while the fallback finds its model through the
    // grid's Tag.
    QString name = names.TableName(static_cast<int>(i));
    if (name.isEmpty())
      name = QString::fromStdString(file.Grids.at(static_cast<size_t>(grids[i]->Tag())).Name);
    // Built under the tab widget, so moving it into its page changes no font below it.
    auto* table = new TTable(file, std::move(grids[i]), wire, RosterControl);
    RosterControl->addTab(table, name);
    Tables.push_back(table);
  }
  // Connected after the loop because adding the first tab already makes it current; construction
  // therefore leaves Obj untouched.
  connect(RosterControl, &QTabWidget::currentChanged, this, [this](int) { RosterControlChange(); });
}

TKRVStringGrid* TSingleFile::ActiveGrid() const {
  // The index is -1 without tabs, so it is tested before the cast to an unsigned type.
  const int i = RosterControl->currentIndex();
  return i >= 0 && i < static_cast<int>(Tables.size()) ? Tables[static_cast<size_t>(i)]->Grid() : nullptr;
}

void TSingleFile::RosterControlChange() {
  if (Tables.size() != static_cast<size_t>(RosterControl->count())) return;  // still being built
  Obj = ActiveGrid();
  if (Form1) Form1->FillInComboboxes(Obj);
  LayOutNow();  // a panel shown the first time is painted once
}

void TSingleFile::FixNames() {
  for (TTable* t : Tables)
    if (TKRVStringGrid* g = t->Grid()) g->FixNames();
}

void TSingleFile::CommitEdits() {
  for (TTable* t : Tables)
    if (TKRVStringGrid* g = t->Grid()) g->CommitEdit();
}

void TSingleFile::RefillFilters(const QStringList& names) {
  for (TTable* t : Tables) t->RefillFilters(names);
}

TKRVStringGrid* TSingleFile::TableGrid(std::size_t i) const {
  return i < Tables.size() ? Tables[i]->Grid() : nullptr;
}

QString TSingleFile::TableName(std::size_t i) const {
  return i < Tables.size() ? RosterControl->tabText(static_cast<int>(i)) : QString();
}

void TSingleFile::ShowNextTable() {
  const int n = RosterControl->count();
  // With three tabs, index 2 goes to (2 + 1) % 3 = 0. The change signal then updates Obj.
  if (n > 1) RosterControl->setCurrentIndex((RosterControl->currentIndex() + 1) % n);
}

void TSingleFile::ShowTableQuietly(int i) {
  // Only the tab widget's own signals are held back: the page still switches, but Obj and the
  // search lists stay as they are.
  RosterControl->blockSignals(true);
  RosterControl->setCurrentIndex(i);
  RosterControl->blockSignals(false);
}

}  // namespace korvane
