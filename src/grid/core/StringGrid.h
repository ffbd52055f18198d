#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/TextRow.h"
#include "grid/core/GridTypes.h"
#include "grid/core/InplaceEditor.h"

namespace korvane {

// A string grid without widgets: the cell store, fixed rows and columns, the current cell, the
// selection, column widths, the scroll position in whole cells, the in-place editor state, and the
// keyboard and mouse handling that a desktop string grid has. A view (grid/view) paints it and
// forwards the user's input to the *Event entry points; tests drive those directly.
//
// Rules the rest of the program relies on:
// - Cells are UTF-8 texts, addressed (column, row); row 0 is normally the caption row.
// - Fixed columns 0 .. FixedCols()-1 and rows 0 .. FixedRows()-1 never scroll and are never current.
//   FixedRows() may equal RowCount() (a table with a caption row only); then HasCurrentCell() is
//   false, nothing can be selected, and Row() names the row just past the grid.
// - The current cell moves through SelectCell (the veto hook, run with the old cell still current)
//   when it is moved by the user, by SetCol/SetRow/FocusCell; SetSelection and changes of the fixed
//   counts move it without SelectCell (they call CommitEdit first).
// - ColWidth(c) == -1 hides column c (drawn with no pixels); ColWidth(c) for c >= ColCount() is
//   DefaultColWidth().
// - LeftCol()/TopRow() are the first scrollable column and row shown, in [FixedCols, ColCount-1]
//   and [FixedRows, RowCount-1].
// - Errors (an index outside the grid, a fixed count too big) throw EGridError.
class TStringGrid {
 public:
  TStringGrid();
  virtual ~TStringGrid();
  TStringGrid(const TStringGrid&) = delete;
  TStringGrid& operator=(const TStringGrid&) = delete;

  // ---- cell store ----
  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  void SetColCount(int n);
  void SetRowCount(int n);
  // Cell texts; CellText is the text in place, valid until the row is next changed.
  std::string Cell(int col, int row) const { return std::string(CellText(col, row)); }
  std::string_view CellText(int col, int row) const;
  void SetCell(int col, int row, std::string_view text);
  // Calls f(k, text) with the text of column `col` in each row first + k up to the last row. The
  // rows ahead are fetched while the present one is read, so reading one column down a long grid
  // (a sort's keys) does not wait on memory row by row.
  template <class F>
  void ForEachInColumn(int col, int first, F&& f) const;
  // A whole row at once (shorter lists leave the remaining cells empty, longer ones are cut).
  // New cells are a new row: the row's identity is cleared unless one is given with them. A row
  // of the right length is shared with where it came from (a table model), not copied.
  std::vector<std::string> RowCells(int row) const { return RowTexts(row).ToStrings(); }
  const TTextRow& RowTexts(int row) const;
  void SetRowCells(int row, TTextRow cells);
  void SetRowCells(int row, TTextRow cells, int id);
  // A hidden number per row that moves with the row's cells when rows are removed, inserted or
  // reordered (its owner's key for the row, such as the model row it shows); -1 for none. Rows
  // the grid adds have none; single cell writes keep it.
  int RowId(int row) const;
  void SetRowId(int row, int id);
  // Reorders rows first .. first + from.size() - 1 at once: row first + i takes the cells and the
  // identity that row first + from[i] had. `from` must be a permutation of 0 .. from.size() - 1.
  void PermuteRows(int first, const std::vector<int>& from);

  // ---- fixed part ----
  int FixedCols() const { return fixedCols_; }
  int FixedRows() const { return fixedRows_; }
  // Both make the first scrollable cell current and scroll to the top left, without SelectCell.
  void SetFixedCols(int n);
  void SetFixedRows(int n);

  // ---- current cell and selection ----
  bool HasCurrentCell() const { return fixedCols_ < colCount_ && fixedRows_ < rowCount_; }
  int Col() const { return current_.X; }
  int Row() const { return current_.Y; }
  // Moves through SelectCell; setting the present value does nothing.
  void SetCol(int col);
  void SetRow(int row);
  // Moves to (col, row) through SelectCell; false when SelectCell vetoed it.
  bool FocusCell(int col, int row);
  TGridRect Selection() const;
  // The top-left cell becomes the anchor, the bottom-right one the current cell; no SelectCell.
  void SetSelection(const TGridRect& r);

  // ---- sizes and scrolling ----
  int ColWidth(int col) const;
  void SetColWidth(int col, int width);
  bool ColHidden(int col) const { return ColWidth(col) < 0; }
  int DefaultColWidth() const { return defaultColWidth_; }
  // Resets every column to the new default width.
  void SetDefaultColWidth(int width);
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int height);
  int GridLineWidth() const { return 1; }
  int LeftCol() const { return topLeft_.X; }
  int TopRow() const { return topLeft_.Y; }
  void SetLeftCol(int col);
  void SetTopRow(int row);
  // The client area the view gives the grid, in pixels (the scroll arithmetic needs it).
  void SetClientSize(int width, int height);
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  // Scrollable columns / rows shown whole from LeftCol / TopRow (at least 1).
  int VisibleColCount() const;
  int VisibleRowCount() const;
  // The greatest LeftCol / TopRow that still fills the client area with the last columns / rows.
  int MaxLeftCol() const;
  int MaxTopRow() const;
  // Pixel rectangle of a cell in the client area as it is shown now; empty when it is not shown.
  TRect CellRect(int col, int row) const;
  // The cell under a client point; {-1, -1} outside every cell.
  TGridCoord MouseCoord(int x, int y) const;
  // Cells shown now, fixed ones first, in painting order (for the view).
  std::vector<TGridSpan> ShownCols() const;
  std::vector<TGridSpan> ShownRows() const;
  // The column whose right border lies under (x, y) in a caption row, or -1.
  int SizingColAt(int x, int y) const;
  TGridDrawState DrawState(int col, int row) const;

  // ---- options, tag, font ----
  TGridOptions Options() const { return options_; }
  void SetOptions(TGridOptions o) { options_ = o; }
  bool HasOption(TGridOption o) const { return (options_ & o) != 0; }
  void SetOption(TGridOption o, bool on) { options_ = on ? (options_ | o) : (options_ & ~unsigned(o)); }
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  const std::string& FontName() const { return fontName_; }
  int FontSize() const { return fontSize_; }
  void SetFont(const std::string& name, int points) {
    fontName_ = name;
    fontSize_ = points;
    Changed(gcLayout);
  }

  // ---- in-place editor ----
  bool EditorMode() const { return editorMode_; }
  // Opens the editor on the current cell (when goEditing is set and there is a current cell).
  void ShowEditor();
  // Hands the editor's text in (SetEditText) and closes it.
  void HideEditor();
  // Hands the editor's text in when it is open; used before the current cell moves.
  void UpdateText();
  // The cell the open editor edits ({-1, -1} when closed).
  TGridCoord EditorCell() const { return {inplaceCol_, inplaceRow_}; }
  TInplaceEditor& Editor() { return *editor_; }
  // The view installs its line edit here (nullptr puts the headless editor back). Not owned.
  void SetInplaceEditor(TInplaceEditor* editor);
  // The editor's text changed by itself (typing handled by the widget, paste, delete): hand it in.
  void EditorChanged();
  // Everything that moves the current cell without SelectCell or rewrites rows calls this first:
  // it closes the editor; subclasses also commit an edit waiting for its copy-back.
  virtual void CommitEdit();

  // ---- input entry points (the view and tests call these) ----
  // A key went down. While the editor is open only the keys the editor does not keep reach the
  // grid; the result says whether the grid took the key (false: the editor's own handling).
  bool KeyDownEvent(TGridKey key, TShiftState shift);
  // A character was typed (after its key went down).
  void KeyPressEvent(char32_t ch);
  void MouseDownEvent(TMouseButton button, TShiftState shift, int x, int y);
  void MouseMoveEvent(TShiftState shift, int x, int y);
  void MouseUpEvent(TMouseButton button, TShiftState shift, int x, int y);
  void DblClickEvent() { DblClick(); }
  // A context menu was asked for at (x, y).
  void ContextPopupEvent(int x, int y);
  bool IsSizing() const { return state_ == TGridState::gsColSizing; }

  // ---- events to the owner ----
  // Before the current cell moves to (col, row); the old cell is still current. Return false to veto.
  std::function<bool(TStringGrid&, int col, int row)> OnSelectCell;
  std::function<void(TStringGrid&)> OnDblClick;
  std::function<void(TStringGrid&, int x, int y)> OnContextPopup;
  std::function<void(TStringGrid&, int col, int row)> OnFixedCellClick;
  // Repaint and relayout requests for the view.
  std::function<void(unsigned changes)> OnChange;

 protected:
  // Hooks of the grid, overridden by TKRVStringGrid; each base version is the grid's own handling.
  virtual bool SelectCell(int col, int row);
  virtual void KeyDown(TGridKey key, TShiftState shift);
  virtual void KeyPress(char32_t& key);
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual std::string GetEditText(int col, int row);
  virtual void SetEditText(int col, int row, const std::string& text);
  virtual void FixedCellClick(int col, int row);
  virtual void DblClick();

  // Moves the current cell through SelectCell; with moveAnchor false the selection grows.
  bool MoveCurrent(int col, int row, bool moveAnchor, bool show);
  // Scrolls as little as needed to show the cell whole.
  void ClampInView(int col, int row);
  void Changed(unsigned changes) {
    if (OnChange) OnChange(changes);
  }
  // Modifier keys of the mouse press or release being handled.
  TShiftState MouseShift() const { return mouseShift_; }
  void CheckCell(int col, int row) const;

  // Removes / inserts a row of the store; the current cell stays within the grid.
  void DeleteStoreRow(int row);
  void InsertStoreRow(int row);

 private:
  enum class TGridState { gsNormal, gsSelecting, gsColSizing };
  void ChangeSize(int cols, int rows);
  void Initialize();
  void ForwardToEditor(char32_t ch);
  void CloseEditor();
  int Extent(int col) const;
  int FixedWidth() const;
  int FixedHeight() const;
  int RowExtent() const { return defaultRowHeight_ + GridLineWidth(); }

  int colCount_ = 5;
  int rowCount_ = 5;
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  std::vector<TTextRow> cells_;
  std::vector<int> rowIds_;
  std::vector<int> colWidths_;
  int defaultColWidth_ = 64;
  int defaultRowHeight_ = 24;
  TGridCoord current_{1, 1};
  TGridCoord anchor_{1, 1};
  TGridCoord topLeft_{1, 1};
  TGridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
  int clientWidth_ = 640;
  int clientHeight_ = 480;
  int tag_ = 0;
  std::string fontName_ = "Tahoma";
  int fontSize_ = 8;

  bool editorMode_ = false;
  int inplaceCol_ = -1;
  int inplaceRow_ = -1;
  std::string openText_;
  THeadlessEditor headless_;
  TInplaceEditor* editor_ = &headless_;

  TGridState state_ = TGridState::gsNormal;
  int sizingCol_ = -1;
  int sizingLeft_ = 0;
  TGridCoord pressedFixed_{-1, -1};
  TShiftState mouseShift_ = 0;
};

template <class F>
void TStringGrid::ForEachInColumn(int col, int first, F&& f) const {
  CheckCell(col, std::min(first, rowCount_ - 1));  // every row has ColCount() cells, so `col` is in each
  if (first >= rowCount_) return;
  // Rows whose slots are being fetched, and rows whose longer text is (their slots have arrived).
  constexpr int kSlots = 32, kText = 16;
  const auto c = size_t(col);
  const int n = rowCount_;
  for (int r = first; r < n && r < first + kSlots; ++r) cells_[size_t(r)].PrefetchSlot(c);
  for (int r = first; r < n; ++r) {
    if (r + kSlots < n) cells_[size_t(r + kSlots)].PrefetchSlot(c);
    if (r + kText < n) cells_[size_t(r + kText)].PrefetchText(c);
    f(size_t(r - first), cells_[size_t(r)].TextAt(c));
  }
}

}  // namespace korvane
