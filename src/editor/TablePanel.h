#pragma once
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "editor/CheckListBox.h"
#include "editor/Dialogs.h"

namespace korvane {

class TGameFile;
class TKRVStringGrid;
class TGridView;

// The panel of one table tab: the saved filters (a ticked filter narrows the grid), the table's
// column groups (a ticked group is shown) and the editing grid below them.
class TTable : public QWidget {
  Q_OBJECT
 public:
  TTable(TGameFile& file, QWidget* parent = nullptr);
  ~TTable() override;

  // Takes the grid, shows it below the two lists and lists its column groups.
  void SetGrid(std::unique_ptr<TKRVStringGrid> grid);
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

  // The filter area and the column-group area.
  QFrame* Panel3;
  QFrame* Panel4;
  QLabel* FiltersCaption;
  QPushButton* FilterB;
  QPushButton* Button1;
  TCheckListBox* RowFilter;
  QMenu* FiltersPopUp;
  QAction *Apply1, *Revoke1, *New1, *Edit1, *Delete1;
  QFrame* Panel1;
  QFrame* Panel2;
  QLabel* GroupsCaption;
  QPushButton* Button2;
  TCheckListBox* GroupFilter;

 private:
  // Narrows the shown rows by a filter line; tells the user when no row satisfies it.
  void Narrow(const std::string& line, const QString& name);

  TGameFile& file_;
  std::unique_ptr<TKRVStringGrid> grid_;
  TGridView* view_ = nullptr;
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
