#include "editor/FilePanel.h"

#include <QVBoxLayout>

#include "editor/Fonts.h"
#include "editor/MainWindow.h"
#include "editor/Shell.h"
#include "editor/TablePanel.h"
#include "gamefile/GameFile.h"

namespace korvane {

std::vector<RFile> Files;
TKRVStringGrid* Obj = nullptr;

TSingleFile::TSingleFile(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  RosterControl = new QTabWidget(this);
  RosterControl->setFont(Tahoma(8));
  layout->addWidget(RosterControl);
  connect(RosterControl, &QTabWidget::currentChanged, this, [this](int) { RosterControlChange(); });
}

TKRVStringGrid* TSingleFile::ActiveGrid() const {
  const int i = RosterControl->currentIndex();
  return i >= 0 && i < static_cast<int>(Tables.size()) ? Tables[static_cast<size_t>(i)]->Grid() : nullptr;
}

void TSingleFile::RosterControlChange() {
  if (Tables.size() != static_cast<size_t>(RosterControl->count())) return;  // still being built
  Obj = ActiveGrid();
  if (Form1) Form1->FillInComboboxes(Obj);
}

}  // namespace korvane
