#pragma once
#include <QStringList>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace korvane {

class TGameFile;
class TLocaleData;
class TTable;
class TKRVStringGrid;

// The panel on a file's tab: one table tab per shown table, each holding a table panel.
class TSingleFile : public QWidget {
  Q_OBJECT
 public:
  // One table tab per editing grid of `file`, named from `names` (a table past their end by its
  // model's name); `wire` connects a table panel's grid and its view to the main window once the
  // view is made.
  TSingleFile(TGameFile& file, const TLocaleData& names, const std::function<void(TTable&)>& wire,
              QWidget* parent = nullptr);

  QTabWidget* RosterControl;
  std::vector<TTable*> Tables;  // in table-tab order; owned by their tabs

  // The grid of the active table tab (nullptr without tables).
  TKRVStringGrid* ActiveGrid() const;
  void RosterControlChange();
  // Freezes or frees the name columns of every grid of the file.
  void FixNames();
  // Every grid's edit still waiting goes into its record.
  void CommitEdits();
  // Every table panel's filter list shows `names` again.
  void RefillFilters(const QStringList& names);
  // The number of table tabs, the grid of table tab i (nullptr past the tabs) and its tab's name.
  std::size_t TableCount() const { return Tables.size(); }
  TKRVStringGrid* TableGrid(std::size_t i) const;
  QString TableName(std::size_t i) const;
  // Makes the next table tab current, after the last the first.
  void ShowNextTable();
  // Shows table tab i without the tab change handler: the caller sets the current grid.
  void ShowTableQuietly(int i);
};

// One open file: its panel (owned by its file tab) and its parsed object (owned here).
struct RFile {
  TSingleFile* UI = nullptr;
  std::unique_ptr<TGameFile> Physical;
};

// The open files in file-tab order, and the current grid (nullptr when none).
extern std::vector<RFile> Files;
extern TKRVStringGrid* Obj;

}  // namespace korvane
