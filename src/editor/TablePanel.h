#pragma once
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "editor/CheckListBox.h"
#include "editor/Dialogs.h"

namespace korvane {

class TGameFile;
class TKRVStringGrid;
class TGridView;

// The panel of one table tab: the saved filters (a ticked filter narrows the grid), the table's
// column groups (a ticked group is shown) and the editing grid below them. Its widgets are made
// when it is first shown: a file opens with many panels and the user sees one. Until then the
// areas, lists and view are null; the grid, its callbacks and the pop-up's commands exist from
// the start.
class TTable : public QWidget {
  Q_OBJECT
 public:
  // Takes the table's grid; `wireView` runs once the grid's view is made.
  TTable(TGameFile& file, std::unique_ptr<TKRVStringGrid> grid, std::function<void(TTable&)> wireView,
         QWidget* parent = nullptr);
  ~TTable() override;

  TKRVStringGrid* Grid() const { return grid_.get(); }
  TGridView* View() const { return view_; }
  TGameFile& File() const { return file_; }

  // Lists the saved filters `names` in that order, each ticked when an item of that name was
  // (the last such item decides); the selection stays, or moves up to the last item; the
  // pop-up's commands on an item are enabled exactly when the list has items.
  void RefillFilters(const QStringList& names);
  void ReNewFilters();
  void RowFilterClickCheck();
  void Apply1Click();
  void Revoke1Click();
  void Button1Click();
  void New1Click() { Button1Click(); }
  void Edit1Click();
  void Delete1Click();
  void RowFilterContextPopup(const QPoint& pos);
  void RowFilterDblClick(const QPoint& pos);
  void FilterBClick();
  void Button2Click();
  void GroupFilterClickCheck();
  void GroupFilterDblClick(const QPoint& pos);
  // Runs before the grid's current cell moves: the coordinates into the status bar, and a cell
  // edited since the last move is copied into its record.
  bool SelectCell(int ACol, int ARow);
  void setVisible(bool visible) override;

  // The filter area and the column-group area.
  QFrame* Panel3 = nullptr;
  QFrame* Panel4 = nullptr;
  QLabel* FiltersCaption = nullptr;
  QPushButton* FilterB = nullptr;
  QPushButton* Button1 = nullptr;
  TCheckListBox* RowFilter = nullptr;
  QMenu* FiltersPopUp = nullptr;
  QAction *Apply1, *Revoke1, *New1, *Edit1, *Delete1;
  QFrame* Panel1 = nullptr;
  QFrame* Panel2 = nullptr;
  QLabel* GroupsCaption = nullptr;
  QPushButton* Button2 = nullptr;
  TCheckListBox* GroupFilter = nullptr;

 private:
  // Makes the panel's widgets, once.
  void Build();
  // A command of the panel as its widgets run it: the folder timers wait, errors are shown.
  std::function<void()> Guarded(void (TTable::*command)());
  std::function<void(QPoint)> Guarded(void (TTable::*command)(const QPoint&));
  // Narrows the shown rows by a filter line; tells the user when no row satisfies it.
  void Narrow(const std::string& line, const QString& name);

  TGameFile& file_;
  std::unique_ptr<TKRVStringGrid> grid_;
  std::function<void(TTable&)> wireView_;
  TGridView* view_ = nullptr;
  QStringList filterNames_;  // listed while the panel is not made
};

// Marks a running command of a table panel, so the folder timers leave its lists alone while it
// runs (also under a message box it shows).
class TCommandGuard : public TCountedGuard<TCommandGuard> {
 public:
  static bool Busy() { return Active(); }
};

// The filter line stored under Name, or "ERROR!" after telling the user it is missing.
std::string ReadFilter(const QString& Name);

}  // namespace korvane
