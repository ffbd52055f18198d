// Opening, closing and switching files and tables.
#include <QApplication>
#include <QFileInfo>

#include "base/Platform.h"
#include "base/TextHelpers.h"
#include "editor/Dialogs.h"
#include "editor/DropDowns.h"
#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/Panels.h"
#include "editor/SecondaryWindows.h"
#include "editor/Shell.h"
#include "editor/TablePanel.h"
#include "gamefile/FileKind.h"
#include "gamefile/GameFile.h"
#include "gamefile/RosterLoader.h"
#include "grid/core/KRVStringGrid.h"
#include "grid/view/GridView.h"

namespace korvane {

namespace {
// The open dialog's file types; the patterns match extensions in any case.
QStringList OpenFilters() {
  auto anyCase = [](const char* ext) {
    QString p = QStringLiteral("*.");
    for (const char* c = ext; *c; ++c)
      p += QString("[%1%2]").arg(QChar(*c).toUpper()).arg(QChar(*c).toLower());
    return p;
  };
  return {"All Supported Files (" + anyCase("ROS") + " " + anyCase("FXG") + " " + anyCase("CMG") + " " +
              anyCase("FDC") + ")",
          "NBA 2K10 Roster Files (" + anyCase("ROS") + ")",
          "NBA 2K10 Association Files (" + anyCase("FXG") + ")",
          "NBA 2K10 MyPlayer Files (" + anyCase("CMG") + ")",
          "NBA 2K10 DraftClass Files (" + anyCase("FDC") + ")"};
}

}  // namespace

void TForm1::OpenRClick() {
  const QStringList chosen = Dialogs().OpenFiles(this, QStringLiteral("Open..."), OpenFilters());
  if (chosen.isEmpty()) return;
  OpenFiles(chosen);
}

void TForm1::OpenFiles(const QStringList& paths) {
  SetStatus(QStringLiteral("Opening Files..."), 1);
  // The main window's own cursor: a message box shown meanwhile keeps the normal one.
  setCursor(Qt::BusyCursor);
  struct Restore {
    TForm1* w;
    ~Restore() {
      w->unsetCursor();
      w->SetStatus(QString(), 1);
    }
  } restore{this};

  int opened = 0;
  for (const QString& p : paths) {
    // All or nothing per file: the entry and the tab are added only once the file stands.
    std::unique_ptr<TGameFile> physical;
    std::unique_ptr<TSingleFile> panel;
    try {
      const auto path = StdPath(p);
      physical = std::make_unique<VEDE2V10Uzidid>(path, PrefixLength(DefineFileType(path)));
      panel = std::make_unique<TSingleFile>(*physical, LocaleData, [this](TTable& table) {
        SetPopupMenu(table.View(), GridPopUp);
        WireGrid(*table.Grid(), *table.View());
      });
      if (FixNames->isChecked()) panel->FixNames();
    } catch (const std::exception& e) {
      Dialogs().ShowError(this, "Cannot open \"" + p + "\": " + QString::fromUtf8(e.what()));
      break;  // files chosen after a failing one are not opened
    }
    FilesControl->blockSignals(true);
    TSingleFile* ui = panel.release();
    const QString caption = QString::fromStdString(physical->Name());
    Files.push_back(RFile{ui, std::move(physical)});
    FilesControl->addTab(ui, caption);
    FilesControl->blockSignals(false);
    ++opened;
  }
  if (opened == 0) return;
  RFile& last = Files.back();
  Obj = last.UI->TableGrid(0);
  FillInComboboxes(Obj);
  FilesControl->blockSignals(true);
  FilesControl->setCurrentIndex(FilesControl->count() - 1);
  FilesControl->blockSignals(false);
  SetFilesOpenState(true);
  // The status bar's immediate repaint at the end then paints the new tab once, in its place.
  LayOutNow();
}

void TForm1::CloseFile(int id) {
  if (id < 0 || id >= static_cast<int>(Files.size())) return;
  // An edit still waiting in the file's grids goes into its records before they go.
  Files[static_cast<size_t>(id)].UI->CommitEdits();
  FilesControl->blockSignals(true);
  QWidget* page = FilesControl->widget(id);
  FilesControl->removeTab(id);
  delete page;
  Files.erase(Files.begin() + id);
  // The tab that followed the closed one becomes active (the first after the last).
  if (FilesControl->count() > 0) FilesControl->setCurrentIndex(id < FilesControl->count() ? id : 0);
  FilesControl->blockSignals(false);
  if (!Files.empty()) {
    Obj = Files[static_cast<size_t>(FilesControl->currentIndex())].UI->ActiveGrid();
    FillInComboboxes(Obj);
  } else {
    Obj = nullptr;
    SetFilesOpenState(false);
  }
}

void TForm1::Close1Click() { CloseFile(FilesControl->currentIndex()); }

void TForm1::FilesControlChange() {
  const int i = FilesControl->currentIndex();
  if (i < 0 || i >= static_cast<int>(Files.size())) return;
  Obj = Files[static_cast<size_t>(i)].UI->ActiveGrid();
  FillInComboboxes(Obj);
}

void TForm1::SwapGridExecute() {
  const int n = FilesControl->count();
  if (n > 1) FilesControl->setCurrentIndex((FilesControl->currentIndex() + 1) % n);
}

void TForm1::SwapSubGridExecute() {
  const int i = FilesControl->currentIndex();
  if (i < 0 || i >= static_cast<int>(Files.size())) return;
  Files[static_cast<size_t>(i)].UI->ShowNextTable();
}

void TForm1::FillInComboboxes(TKRVStringGrid* Sender) {
  const int I1 = ComboBox1->currentIndex();
  const int I2 = ComboBox2->currentIndex();
  QStringList items;
  if (Sender) {
    for (int c = 0; c < Sender->ColCount(); ++c) {
      std::string item = GetShortVersion(Sender->Cell(c, 0));
      if (c == Sender->Sort()) item = DropChars(item, 2);  // the sort marker
      items << QString::fromStdString(item);
    }
  }
  SetTexts(ComboBox1, items);
  SetTexts(ComboBox2, items);
  // The selection carries over by position, not by column name.
  ComboBox1->setCurrentIndex(I1 < ComboBox1->count() ? I1 : -1);
  ComboBox2->setCurrentIndex(I2 < ComboBox2->count() ? I2 : -1);
  if (GEForm) GEForm->FillInComboboxes();
  if (CreateFilterForm) CreateFilterForm->FillInComboboxes();
  if (ScrWizard) ScrWizard->FillInComboBoxes();
}

}  // namespace korvane

namespace korvane {

void TForm1::WireGrid(TKRVStringGrid& grid, QWidget& view) {
  grid.OnDblClick = [this](TStringGrid& g) {
    RunCommand(this, [&] { GridDblClick(static_cast<TKRVStringGrid&>(g)); });
  };
  grid.OnContextPopup = [this, &view](TStringGrid& g, int x, int y) {
    RunCommand(this, [&] { ContextPopup(static_cast<TKRVStringGrid&>(g), x, y); });
    GridPopUp->popup(view.mapToGlobal(QPoint(x, y)));
  };
}

}  // namespace korvane
