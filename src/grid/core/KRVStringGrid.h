#pragma once
#include <functional>
#include <string>

#include "base/Definitions.h"
#include "grid/core/StringGrid.h"

namespace korvane {

class TSortKeys;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// The rectangle spanned by two columns and two rows, in any order.
TGridRect FormSel(int x1, int x2, int y1, int y2);

// Sort markers put before the caption of the sorted column ("▲ " ascending, "▼ " descending).
inline constexpr const char* kSortUp = "\xE2\x96\xB2 ";
inline constexpr const char* kSortDown = "\xE2\x96\xBC ";

// The editing grid of one table: a TStringGrid that knows its column definitions.
//
// Layout: row 0 holds the captions, column 0 the state ("✘" or empty, or the row marker),
// column 1 the record number, the table's fields from column 2 on; FixedCols 2 (more while the
// name columns are frozen), FixedRows 1. KrvCols[c] defines column c.
//
// Filling (TGameFile::GetGrids): construct with the table's structure and groups, then
// SetRowCount(records + 1), the captions into row 0 (SetRowCells(0, ...)), SetFixedCols(2),
// SetFixedRows(1), the records into rows 1.. (SetRowCells with the model row as the row's
// identity, which sorting and row removal carry along), SetTag(table index), "▼ " before
// the caption of column 1. A table without records keeps RowCount 1 (captions only).
//
// Editing: a typed character opens the in-place editor (while goEditing is on); keys are filtered
// by the column's DType; every text the editor hands in sets Updated and is stored only if
// RColumn::Check accepts it, so the cell always holds its last valid text (OldValue).
//
// Copy-back contract with the owner (the table panel):
// - OnSelectCell runs before every move of the current cell with the cell being left still
//   current; when Updated is set the owner copies (Col(), Row()) into its record. The grid then
//   clears Updated and moves the row marker.
// - OnCommitEdit(grid, col, row) is the safeguard: before anything rewrites rows or moves the
//   current cell without SelectCell (sorting, Select All, name freezing, fixed-count and row-count
//   changes, and every caller that calls CommitEdit() first: filters, closing a file, the global
//   editor, script runs), an edit still waiting (Updated) is handed to it and Updated is cleared.
//   Wire it to the same copy-back as OnSelectCell's Updated branch.
//
// Row marker: at most one row shows Arrow in column 0, the current row; OldArrowValue holds the
// text it covers. TakeMarkerOff() gives that row its own text back.
class TKRVStringGrid : public TStringGrid {
 public:
  // The row marker (U+2588 full block) and the delete mark (U+2718), as UTF-8.
  static constexpr const char* Arrow = "\xE2\x96\x88";
  static constexpr const char* DeleteMark = "\xE2\x9C\x98";
  // Number of the grid cursor "GRIDCURSOR" in the application's cursor table.
  static constexpr int crGridCursor = 25;

  // An empty grid of the default size, every column a plain text column.
  TKRVStringGrid();
  // The grid of a table: one column per definition (shared, not copied).
  TKRVStringGrid(ColArrPtr structure, GroupArrPtr groups);
  ~TKRVStringGrid() override;

  // The definition of column `col` (a plain text column beyond the structure).
  const RColumn& ColumnDef(int col) const;

  // Column of the last sort (1 after construction).
  int Sort() const { return fSort; }

  void CommitEdit() override;
  // Takes the row marker off the current row (the row gets OldArrowValue back).
  void TakeMarkerOff();
  // Moves the row marker to `row` without moving the current cell.
  void PutMarkerOn(int row);
  // Whether column 0 of `row` shows the row marker.
  bool ShowsMarker(int row) const;

  // Switches editing on and opens the editor on the current cell (double-click without Ctrl).
  void DefaultDblClick();
  // Inserts an empty row below `row` / removes `row` (negative rows count as 0).
  void AddRow(int row);
  void DeleteRow(int row);
  // Empties column 0 and puts the marker on row 1, which becomes current.
  void ResetState();

  // Alignment the painter uses for a cell's text.
  TAlignment CellAlignment(int col, int row) const;

  // Sorts the data rows by a column's texts, read as its DType says; a repeated sort of the same
  // column reverses the order the rows show. The caption of the column gets the sort marker.
  // A text that does not read as the column's type throws EGridError before anything changes.
  void SortBy(int col);
  // Select All: every data row of every scrollable column; no row shows the marker until the
  // next cell selection.
  void SelectAll();
  // Freezes the name columns beside the ID column, or frees them again.
  void FixNames();
  // The selection as clipboard text: cells separated by tabs, lines ended by CR LF, hidden columns
  // left out; empty when no cell can be selected (a grid without data rows).
  std::string CopyText() const;
  // Writes clipboard text from the current cell on; each text passes its column's check or is
  // dropped; nothing outside the grid is written. cols: texts of the first line, rows: lines.
  // Cells are written into the store only: Updated stays, nothing is copied back. Returns the last
  // column a text of any line reached (hidden columns skipped), -1 when none reached the grid.
  int PasteText(const std::string& text, int& cols, int& rows);

  // Fields of the table grid.
  std::string OldValue;
  int FixedNames = 0;
  GroupArrPtr Groups;
  ColArrPtr KrvCols;
  std::string TableName;
  std::string OldArrowValue;
  bool Updated = false;

  std::function<void(TKRVStringGrid&, int col, int row)> OnCommitEdit;

 protected:
  bool SelectCell(int col, int row) override;
  void KeyDown(TGridKey key, TShiftState shift) override;
  void KeyPress(char32_t& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  std::string GetEditText(int col, int row) override;
  void SetEditText(int col, int row, const std::string& text) override;
  // Ctrl+click on a caption selects the column, on a fixed cell of a data row the row; a click
  // without Ctrl sorts by the column.
  void FixedCellClick(int col, int row) override;

  int fSort = 1;

 private:
  void InitComponent();
  // The sort once the column's keys are read.
  void SortWith(int col, TSortKeys& keys);
};

}  // namespace korvane
