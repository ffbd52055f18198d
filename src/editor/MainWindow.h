#pragma once
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <chrono>
#include <memory>
#include <vector>

#include "editor/FileTabs.h"
#include "editor/LocaleData.h"

namespace korvane {

class TKRVStringGrid;
class TGameFile;

// The main window: menus, actions, the grid pop-up menu, the search panel, the status bar and the
// strip of file tabs. The commands behind them live in the files named after their area.
class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The one writer of the status bar; repaints at once so the text shows during long commands.
  void SetStatus(const QString& s, unsigned pos);
  QString StatusText(unsigned pos) const;

  // Key routing: the pop-up menus of the focused control and its parents, then the main menu's
  // entries, then the action list. Returns true when the key was taken.
  bool RouteKey(QWidget* target, int key, Qt::KeyboardModifiers mods);

  // No file open / files open (menus, swap actions, search panel).
  void SetFilesOpenState(bool open);

  // Opening and closing files, switching files and tables.
  void OpenRClick();
  // The open command for files already chosen (the dialog's answer).
  void OpenFiles(const QStringList& paths);
  void CloseFile(int id);
  void Close1Click();
  void FilesControlChange();
  void SwapGridExecute();
  void SwapSubGridExecute();
  void FillInComboboxes(TKRVStringGrid* Sender);

  // The grid's double-click and pop-up events go to the main window.
  void WireGrid(TKRVStringGrid& grid, QWidget& view);
  void GridDblClick(TKRVStringGrid& grid);
  void ContextPopup(TKRVStringGrid& grid, int x, int y);

  // Commands on the current grid (GridCommands.cpp).
  void Search1Click();
  void SearchDownExecute();
  void SearchUpExecute();
  void SelectAllExecute();
  void CopyToClipboardExecute();
  void PasteFromClipboardExecute();
  void CloneItemExecute();
  void DeleteExecute();
  void UndeleteExecute();
  void FixNamesExecute();
  void GlobalEditor1Click();
  // Shows the scripting wizard, modeless (ScriptingWizard.cpp).
  void ScriptingWizard1Click();
  // The parsed file of the active file tab (nullptr when no file is open).
  TGameFile* ActiveFile() const;

  // Folder polling and script runs.
  void FiltersSyncTimer();
  void RADUSyncTimer();
  void ScriptClick(const QString& name);
  // How long a script runs before its progress window shows, and how often the window then answers.
  std::chrono::milliseconds ScriptProgressDelay{1000};
  std::chrono::milliseconds ScriptProgressInterval{50};

  const TLocaleData& Locale() const { return LocaleData; }
  QStringList Filters;  // filter names found at the last tick of the filter timer

  // Components, named as the rest of the editor refers to them.
  TFilesControl* FilesControl = nullptr;
  QFrame* SrchPanel = nullptr;
  QLineEdit* LName = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QLineEdit* FName = nullptr;
  QComboBox* ComboBox2 = nullptr;
  QPushButton* FindUp = nullptr;
  QPushButton* FindDown = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QMenu* GridPopUp = nullptr;
  QTimer* FiltersSync = nullptr;
  QTimer* RADUSync = nullptr;

  // Main menu.
  QMenu* File1 = nullptr;
  QMenu* Edit1 = nullptr;
  QMenu* Options1 = nullptr;
  QMenu* RADU1 = nullptr;
  QAction* Open1 = nullptr;
  QAction* Save1 = nullptr;
  QAction* SaveAs1 = nullptr;
  QAction* Close1 = nullptr;
  QAction* Quit1 = nullptr;
  QAction* Search1 = nullptr;
  QAction* GlobalEditor1 = nullptr;
  QAction* ScriptingWizard1 = nullptr;

  // Action list.
  QAction* SearchDown = nullptr;
  QAction* SelectAll = nullptr;
  QAction* CopyToClipboard = nullptr;
  QAction* PasteFromClipboard = nullptr;
  QAction* SearchUp = nullptr;
  QAction* CloneItem = nullptr;
  QAction* Delete = nullptr;
  QAction* Undelete = nullptr;
  QAction* FixNames = nullptr;
  QAction* SwapSubGrid = nullptr;
  QAction* SwapGrid = nullptr;
  std::vector<QAction*> ActionList1;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildActions();
  void BuildSearchPanel(QWidget* parent);
  void BuildStatusBar();
  void PlaceOnScreen();
  QAction* NewAction(const QString& caption, const QKeySequence& key);

  TLocaleData LocaleData;
  std::vector<QLabel*> panels_;
  bool filtersFolderReported_ = false;  // told once that the Filters folder cannot be made
};

// The shortcut a menu entry or action answers to (empty for none).
QKeySequence KeyOf(const QAction* a);
// Attaches a pop-up menu to a control for key routing (its entries' shortcuts are looked up when
// the control or one of its children has the focus).
void SetPopupMenu(QWidget* control, QMenu* menu);
QMenu* PopupMenuOf(const QWidget* control);

}  // namespace korvane
