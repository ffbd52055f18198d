#pragma once
#include <QTabWidget>
#include <QWidget>
#include <memory>
#include <vector>

namespace korvane {

class TGameFile;
class TTable;
class TKRVStringGrid;

// The panel on a file's tab: one table tab per shown table, each holding a table panel.
class TSingleFile : public QWidget {
  Q_OBJECT
 public:
  explicit TSingleFile(QWidget* parent = nullptr);

  QTabWidget* RosterControl;
  std::vector<TTable*> Tables;  // in table-tab order; owned by their tabs

  // The grid of the active table tab (nullptr without tables).
  TKRVStringGrid* ActiveGrid() const;
  void RosterControlChange();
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
