/*
 * Keeps the texts of a grid and drives its current cell, selection, scrolling, in-place editor and
 * column sizing; painting is left to the view, which learns through Changed what to refresh. Input
 * enters by the Event methods and goes on to the virtual KeyDown, KeyPress and MouseDown. Moves by
 * key or mouse pass MoveCurrent, which stores the open edit, asks SelectCell and only then moves.
 * Changed counts meet in ChangeSize, which pulls the shared coordinates back into range.
 * SetSelection and Initialize place the current cell without SelectCell, so an edit has to be
 * committed before they do.
 */
#include "grid/core/StringGrid.h"

#include <algorithm>
#include <cstdlib>

namespace korvane {

namespace {
const char* const kIndexOutOfRange = "Grid index out of range";
}

TStringGrid::TStringGrid() { ChangeSize(colCount_, rowCount_); }

TStringGrid::~TStringGrid() = default;

// ---------------------------------------------------------------- cell store

void TStringGrid::ChangeSize(int cols, int rows) {
  colCount_ = cols;
  rowCount_ = rows;
  // Surplus rows are cut first, so the loop below resizes only rows that stay.
  if (cells_.size() > size_t(rows)) cells_.resize(size_t(rows));
  for (auto& r : cells_) r.Resize(size_t(cols));
  // New rows share one block of empty cells until they are written.
  cells_.resize(size_t(rows), TTextRow(size_t(cols)));
  rowIds_.resize(size_t(rows), -1);
  colWidths_.resize(size_t(cols), defaultColWidth_);
  fixedCols_ = std::min(fixedCols_, cols);
  fixedRows_ = std::min(fixedRows_, rows);
  auto clampCoord = [&](TGridCoord& c) {
    // std::clamp needs an upper bound no lower than the lower one, hence the max. With 1 row that
    // is also fixed, both bounds for Y are 1, so Y becomes 1, one past the last row.
    c.X = std::clamp(c.X, fixedCols_, std::max(fixedCols_, cols - 1));
    c.Y = std::clamp(c.Y, fixedRows_, std::max(fixedRows_, rows - 1));
  };
  clampCoord(current_);
  clampCoord(anchor_);
  clampCoord(topLeft_);
  Changed(gcLayout | gcCells | gcScroll | gcCurrent);
}

void TStringGrid::SetColCount(int n) {
  if (n == colCount_) return;
  if (n < 1) throw EGridError(kIndexOutOfRange);
  CommitEdit();
  // One scrollable column has to remain: shrinking to 2 columns with 2 fixed ones leaves 1 fixed.
  // Rows have no such rule; ChangeSize merely caps the fixed rows at the row count.
  if (n <= fixedCols_) fixedCols_ = n - 1;
  ChangeSize(n, rowCount_);
}

void TStringGrid::SetRowCount(int n) {
  if (n == rowCount_) return;
  if (n < 1) throw EGridError(kIndexOutOfRange);
  // Must come before the resize, because the row being edited may be among those cut off.
  CommitEdit();
  ChangeSize(colCount_, n);
}

void TStringGrid::CheckCell(int col, int row) const {
  if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) throw EGridError(kIndexOutOfRange);
}

std::string_view TStringGrid::CellText(int col, int row) const {
  CheckCell(col, row);
  return cells_[size_t(row)][size_t(col)];
}

void TStringGrid::SetCell(int col, int row, std::string_view text) {
  CheckCell(col, row);
  cells_[size_t(row)].Set(size_t(col), text);
  Changed(gcCells);
}

const TTextRow& TStringGrid::RowTexts(int row) const {
  CheckCell(0, row);
  return cells_[size_t(row)];
}

void TStringGrid::SetRowCells(int row, TTextRow cells) { SetRowCells(row, std::move(cells), -1); }

void TStringGrid::SetRowCells(int row, TTextRow cells, int id) {
  CheckCell(0, row);
  // Brings the row to the grid's column count, since CellText checks a column against that count
  // and not against the row itself.
  cells.Resize(size_t(colCount_));
  cells_[size_t(row)] = std::move(cells);
  rowIds_[size_t(row)] = id < 0 ? -1 : id;
  Changed(gcCells);
}

int TStringGrid::RowId(int row) const {
  CheckCell(0, row);
  return rowIds_[size_t(row)];
}

void TStringGrid::SetRowId(int row, int id) {
  CheckCell(0, row);
  rowIds_[size_t(row)] = id < 0 ? -1 : id;
}

// Entry k of `from` names the row that goes to place k, both counted from `first`. With first 1
// and from {2, 0, 1}, old row 3 lands in row 1, old row 1 in row 2 and old row 2 in row 3.
void TStringGrid::PermuteRows(int first, const std::vector<int>& from) {
  const size_t n = from.size();
  if (first < 0 || first > rowCount_ || n > size_t(rowCount_ - first)) throw EGridError(kIndexOutOfRange);
  std::vector<char> waiting(n, 0);  // rows still to take their place
  for (int f : from) {
    // Entries that are in range and free of duplicates make a full permutation. The whole list is
    // tested before a row moves, so a throw leaves the rows as they were.
    if (f < 0 || size_t(f) >= n || waiting[size_t(f)]) throw EGridError("Rows to reorder are no permutation");
    waiting[size_t(f)] = 1;
  }
  // Along each cycle of the permutation every row moves once, in place.
  TTextRow* cells = cells_.data() + first;
  int* ids = rowIds_.data() + first;
  for (size_t s = 0; s < n; ++s) {
    if (!waiting[s]) continue;
    // The first row of the cycle is held aside, which frees its place for the next one. For {2, 0,
    // 1} place 0 takes row 2, place 2 takes row 1, and the held row 0 closes the cycle at place 1.
    TTextRow row = std::move(cells[s]);
    const int id = ids[s];
    size_t k = s;
    for (size_t f = size_t(from[k]); f != s; k = f, f = size_t(from[k])) {
      cells[k] = std::move(cells[f]);
      ids[k] = ids[f];
      waiting[k] = 0;
    }
    cells[k] = std::move(row);
    ids[k] = id;
    waiting[k] = 0;
  }
  Changed(gcCells);
}

void TStringGrid::DeleteStoreRow(int row) {
  CheckCell(0, row);
  CommitEdit();
  // The row count never drops below 1, so the only row is emptied and loses its identity instead
  // of being removed.
  if (rowCount_ == 1) {
    cells_[0] = TTextRow(size_t(colCount_));
    rowIds_[0] = -1;
    Changed(gcCells);
    return;
  }
  cells_.erase(cells_.begin() + row);
  rowIds_.erase(rowIds_.begin() + row);
  // Texts and identities already have the new length here, so ChangeSize has only counts and
  // coordinates to adjust. Without the erase it would cut the last row rather than `row`.
  ChangeSize(colCount_, rowCount_ - 1);
}

void TStringGrid::InsertStoreRow(int row) {
  if (row < 0 || row > rowCount_) throw EGridError(kIndexOutOfRange);
  CommitEdit();
  cells_.insert(cells_.begin() + row, TTextRow(size_t(colCount_)));
  rowIds_.insert(rowIds_.begin() + row, -1);
  ChangeSize(colCount_, rowCount_ + 1);
}

// ---------------------------------------------------------------- fixed part

void TStringGrid::Initialize() {
  // View, current cell and anchor all return to the first scrollable cell. SelectCell is not
  // asked, which is why the two setters below commit the edit first.
  topLeft_ = {fixedCols_, fixedRows_};
  current_ = topLeft_;
  anchor_ = current_;
  Changed(gcLayout | gcScroll | gcCurrent);
}

void TStringGrid::SetFixedCols(int n) {
  if (n == fixedCols_) return;
  if (n < 0) throw EGridError(kIndexOutOfRange);
  if (n >= colCount_) throw EGridError("Fixed column count must be less than column count");
  CommitEdit();
  fixedCols_ = n;
  Initialize();
}

void TStringGrid::SetFixedRows(int n) {
  if (n == fixedRows_) return;
  if (n < 0) throw EGridError(kIndexOutOfRange);
  // A grid may consist of its fixed rows alone: a table without records shows its captions.
  if (n > rowCount_) throw EGridError("Fixed row count must not exceed row count");
  CommitEdit();
  fixedRows_ = n;
  Initialize();
}

// ---------------------------------------------------------------- current cell and selection

void TStringGrid::SetCol(int col) {
  if (col != current_.X) MoveCurrent(col, current_.Y, true, true);
}

void TStringGrid::SetRow(int row) {
  if (row != current_.Y) MoveCurrent(current_.X, row, true, true);
}

bool TStringGrid::FocusCell(int col, int row) { return MoveCurrent(col, row, true, true); }

bool TStringGrid::MoveCurrent(int col, int row, bool moveAnchor, bool show) {
  if (col < fixedCols_ || col >= colCount_ || row < fixedRows_ || row >= rowCount_)
    throw EGridError(kIndexOutOfRange);
  // The editor's text reaches the cell before the owner hears of the move, so the owner's
  // copy-back of the cell being left sees the edit.
  if (editorMode_) UpdateText();
  // A refusal leaves the current cell, the anchor and the view alone, but the editor's text has
  // already been stored and the editor stays open.
  if (!SelectCell(col, row)) return false;
  TGridCoord old = current_;
  current_ = {col, row};
  if (moveAnchor || !HasOption(goRangeSelect)) anchor_ = current_;
  // CloseEditor and not HideEditor: the text was handed in above, and handing it in again would
  // come after SelectCell has dealt with the cell being left.
  if (editorMode_ && !(old == current_)) CloseEditor();
  if (show) ClampInView(col, row);
  Changed(gcCurrent);
  return true;
}

TGridRect TStringGrid::Selection() const {
  return {std::min(anchor_.X, current_.X), std::min(anchor_.Y, current_.Y), std::max(anchor_.X, current_.X),
          std::max(anchor_.Y, current_.Y)};
}

void TStringGrid::SetSelection(const TGridRect& r) {
  int left = std::min(r.Left, r.Right), right = std::max(r.Left, r.Right);
  int top = std::min(r.Top, r.Bottom), bottom = std::max(r.Top, r.Bottom);
  // Both corners are checked before the commit, so a bad rectangle changes nothing. Fixed cells
  // pass this check, unlike in MoveCurrent. The current cell ends at the bottom right corner, and
  // the view does not scroll.
  CheckCell(left, top);
  CheckCell(right, bottom);
  CommitEdit();
  anchor_ = {left, top};
  current_ = {right, bottom};
  Changed(gcCurrent);
}

bool TStringGrid::SelectCell(int col, int row) {
  if (OnSelectCell) return OnSelectCell(*this, col, row);
  return true;
}

// ---------------------------------------------------------------- sizes and scrolling

int TStringGrid::ColWidth(int col) const {
  if (col < 0) throw EGridError(kIndexOutOfRange);
  if (col >= colCount_) return defaultColWidth_;
  return colWidths_[size_t(col)];
}

void TStringGrid::SetColWidth(int col, int width) {
  if (col < 0 || col >= colCount_) throw EGridError(kIndexOutOfRange);
  // Any negative width is stored as -1 and means hidden. Width 0 is different: Extent still counts
  // the grid line for it, while a hidden column takes no room at all.
  colWidths_[size_t(col)] = width < 0 ? -1 : width;
  Changed(gcLayout);
}

void TStringGrid::SetDefaultColWidth(int width) {
  defaultColWidth_ = std::max(0, width);
  // Overwrites every width, so hidden columns show again.
  std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
  Changed(gcLayout);
}

void TStringGrid::SetDefaultRowHeight(int height) {
  defaultRowHeight_ = std::max(1, height);
  Changed(gcLayout);
}

int TStringGrid::Extent(int col) const {
  int w = colWidths_[size_t(col)];
  return w < 0 ? 0 : w + GridLineWidth();
}

int TStringGrid::FixedWidth() const {
  int w = 0;
  for (int c = 0; c < fixedCols_; ++c) w += Extent(c);
  return w;
}

int TStringGrid::FixedHeight() const { return fixedRows_ * RowExtent(); }

void TStringGrid::SetClientSize(int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (width == clientWidth_ && height == clientHeight_) return;
  clientWidth_ = width;
  clientHeight_ = height;
  Changed(gcScroll);
}

void TStringGrid::SetLeftCol(int col) {
  col = std::clamp(col, fixedCols_, std::max(fixedCols_, colCount_ - 1));
  if (col == topLeft_.X) return;
  topLeft_.X = col;
  Changed(gcScroll);
}

void TStringGrid::SetTopRow(int row) {
  row = std::clamp(row, fixedRows_, std::max(fixedRows_, rowCount_ - 1));
  if (row == topLeft_.Y) return;
  topLeft_.Y = row;
  Changed(gcScroll);
}

int TStringGrid::VisibleColCount() const {
  int room = clientWidth_ - FixedWidth();
  int n = 0, x = 0;
  // Counts only columns that fit whole: with 200 pixels of room and 65 per column, the sums 65,
  // 130 and 195 fit and 260 does not, which gives 3. Hidden columns add no width but are counted.
  for (int c = topLeft_.X; c < colCount_; ++c) {
    x += Extent(c);
    if (x > room) break;
    ++n;
  }
  return std::max(1, n);
}

int TStringGrid::VisibleRowCount() const {
  return std::max(1, (clientHeight_ - FixedHeight()) / RowExtent());
}

int TStringGrid::MaxLeftCol() const {
  int room = clientWidth_ - FixedWidth();
  int c = colCount_ - 1, x = 0;
  // Walks back from the last column while whole columns fit. With 10 columns of 65 pixels and 200
  // of room, columns 9, 8 and 7 fit, so 7 is the answer. If not even the last one fits, the clamp
  // below returns it anyway.
  while (c >= fixedCols_ && x + Extent(c) <= room) {
    x += Extent(c);
    --c;
  }
  return std::clamp(c + 1, fixedCols_, std::max(fixedCols_, colCount_ - 1));
}

int TStringGrid::MaxTopRow() const {
  // With 101 rows and 20 visible the limit is 81, so the last page shows rows 81 to 100.
  return std::clamp(rowCount_ - VisibleRowCount(), fixedRows_, std::max(fixedRows_, rowCount_ - 1));
}

void TStringGrid::ClampInView(int col, int row) {
  if (!HasCurrentCell()) return;
  TGridCoord tl = topLeft_;
  if (col >= fixedCols_) {
    int room = clientWidth_ - FixedWidth();
    if (col < tl.X) {
      tl.X = col;
    } else {
      int x = 0;
      for (int c = tl.X; c <= col; ++c) x += Extent(c);
      if (x > room) {
        // Scrolls right no further than needed by making `col` the last whole column in view. With
        // 65 pixels each and 200 of room, column 6 brings column 4 to the left edge. A column
        // wider than the room becomes the leftmost itself.
        int left = col, w = Extent(col);
        while (left - 1 >= fixedCols_ && w + Extent(left - 1) <= room) w += Extent(--left);
        tl.X = left;
      }
    }
  }
  if (row >= fixedRows_) {
    int vis = VisibleRowCount();
    if (row < tl.Y)
      tl.Y = row;
    else if (row >= tl.Y + vis)
      tl.Y = row - vis + 1;
  }
  if (!(tl == topLeft_)) {
    // Both axes are set together, so the view hears of one scroll and not two.
    topLeft_ = tl;
    Changed(gcScroll);
  }
}

std::vector<TGridSpan> TStringGrid::ShownCols() const {
  std::vector<TGridSpan> out;
  int x = 0;
  auto add = [&](int c) {
    int w = colWidths_[size_t(c)];
    out.push_back({c, x, w < 0 ? 0 : w});
    x += Extent(c);
  };
  // Scrolled columns follow the fixed ones directly. Hidden columns are listed with size 0, and
  // the last entry may reach beyond the client area.
  for (int c = 0; c < fixedCols_ && x < clientWidth_; ++c) add(c);
  for (int c = topLeft_.X; c < colCount_ && x < clientWidth_; ++c) add(c);
  return out;
}

std::vector<TGridSpan> TStringGrid::ShownRows() const {
  std::vector<TGridSpan> out;
  int y = 0;
  auto add = [&](int r) {
    out.push_back({r, y, defaultRowHeight_});
    y += RowExtent();
  };
  for (int r = 0; r < fixedRows_ && y < clientHeight_; ++r) add(r);
  for (int r = topLeft_.Y; r < rowCount_ && y < clientHeight_; ++r) add(r);
  return out;
}

TRect TStringGrid::CellRect(int col, int row) const {
  CheckCell(col, row);
  TRect r;
  bool found = false;
  for (const auto& s : ShownCols())
    if (s.Index == col) {
      r.Left = s.Pos;
      r.Right = s.Pos + s.Size;
      found = true;
    }
  // A cell that is scrolled out of view gets an empty rectangle; one cut by the edge gets its full
  // size.
  if (!found) return {};
  found = false;
  for (const auto& s : ShownRows())
    if (s.Index == row) {
      r.Top = s.Pos;
      r.Bottom = s.Pos + s.Size;
      found = true;
    }
  return found ? r : TRect{};
}

TGridCoord TStringGrid::MouseCoord(int x, int y) const {
  TGridCoord c{-1, -1};
  if (x < 0 || y < 0 || x >= clientWidth_ || y >= clientHeight_) return c;
  // A grid line belongs to the cell before it, so clicks on lines are not lost. Columns of size 0
  // cannot be hit.
  for (const auto& s : ShownCols())
    if (s.Size > 0 && x >= s.Pos && x < s.Pos + s.Size + GridLineWidth()) c.X = s.Index;
  for (const auto& s : ShownRows())
    if (y >= s.Pos && y < s.Pos + s.Size + GridLineWidth()) c.Y = s.Index;
  if (c.X < 0 || c.Y < 0) return {-1, -1};
  return c;
}

int TStringGrid::SizingColAt(int x, int y) const {
  if (!HasOption(goColSizing) || y < 0 || y >= FixedHeight()) return -1;
  for (const auto& s : ShownCols()) {
    // A hidden column's border lies where the next column starts, so without this test a drag
    // there could take hold of it.
    if (colWidths_[size_t(s.Index)] < 0) continue;
    int border = s.Pos + s.Size;
    // The border can be caught 2 pixels to either side; where two borders are that close, the left
    // column wins.
    if (x >= border - 2 && x <= border + 2) return s.Index;
  }
  return -1;
}

TGridDrawState TStringGrid::DrawState(int col, int row) const {
  if (col < fixedCols_ || row < fixedRows_) return gdFixed;
  TGridDrawState s = 0;
  // The current cell is a corner of the selection, so a focused cell is also a selected one.
  if (Selection().Contains(col, row)) s |= gdSelected;
  if (col == current_.X && row == current_.Y) s |= gdFocused;
  return s;
}

// ---------------------------------------------------------------- in-place editor

void TStringGrid::ShowEditor() {
  if (editorMode_ || !HasOption(goEditing) || !HasCurrentCell()) return;
  if (current_.X < fixedCols_ || current_.Y < fixedRows_) return;  // fixed cells are never edited
  ClampInView(current_.X, current_.Y);
  editorMode_ = true;
  // The edited cell is kept apart from current_, so UpdateText writes to the cell the editor was
  // opened on.
  inplaceCol_ = current_.X;
  inplaceRow_ = current_.Y;
  openText_ = GetEditText(inplaceCol_, inplaceRow_);
  editor_->Open(openText_);
  Changed(gcEditor);
}

void TStringGrid::UpdateText() {
  if (editorMode_ && inplaceCol_ >= 0 && inplaceRow_ >= 0)
    SetEditText(inplaceCol_, inplaceRow_, editor_->Text());
}

void TStringGrid::HideEditor() {
  if (!editorMode_) return;
  UpdateText();
  CloseEditor();
}

void TStringGrid::CloseEditor() {
  // Discards whatever has not been stored, so callers run UpdateText first. With the mode cleared
  // before Close, a late EditorChanged no longer writes into a cell.
  editorMode_ = false;
  inplaceCol_ = -1;
  inplaceRow_ = -1;
  editor_->Close();
  Changed(gcEditor | gcCells);
}

void TStringGrid::SetInplaceEditor(TInplaceEditor* editor) {
  // The old editor has to hand in its text before it is replaced. The grid does not delete the
  // editor it is given, so that object must outlive its use here; null brings back the headless
  // one.
  HideEditor();
  editor_ = editor ? editor : &headless_;
}

void TStringGrid::EditorChanged() { UpdateText(); }

void TStringGrid::CommitEdit() { HideEditor(); }

std::string TStringGrid::GetEditText(int col, int row) { return Cell(col, row); }

void TStringGrid::SetEditText(int col, int row, const std::string& text) { SetCell(col, row, text); }

// ---------------------------------------------------------------- keyboard

bool TStringGrid::KeyDownEvent(TGridKey key, TShiftState shift) {
  // The result tells the caller whether the grid took the key. While the editor is open, Left,
  // Right, Home, End and others return false, so the line edit can use them for its caret.
  if (editorMode_) {
    switch (key) {
      case TGridKey::tkUp:
      case TGridKey::tkDown:
      case TGridKey::tkPageUp:
      case TGridKey::tkPageDown:
      case TGridKey::tkEscape:
        KeyDown(key, shift);
        return true;
      case TGridKey::tkTab:
        if (shift & ssAlt) return false;
        KeyDown(key, shift);
        return true;
      default:
        return false;
    }
  }
  KeyDown(key, shift);
  return true;
}

void TStringGrid::KeyPressEvent(char32_t ch) {
  if (editorMode_)
    ForwardToEditor(ch);
  else
    KeyPress(ch);
}

void TStringGrid::ForwardToEditor(char32_t ch) {
  KeyPress(ch);
  // KeyPress acts as the filter: it may zero the character to drop it, or close the editor, as
  // Enter does. Either way there is nothing left to type.
  if (ch == 0 || !editorMode_) return;
  if (ch < 32 && ch != 8) return;  // other control characters do nothing in a line editor
  editor_->TypeChar(ch);
  UpdateText();
}

void TStringGrid::KeyPress(char32_t& key) {
  if (key == U'\r') {
    if (editorMode_)
      HideEditor();
    else
      ShowEditor();
    key = 0;
    return;
  }
  if (!editorMode_ && HasOption(goEditing) && (key >= 32 || key == 8) && key != 127) {
    // The character is consumed here and typed into the fresh editor, whose selected text it
    // replaces. ForwardToEditor calls KeyPress again, but editorMode_ is then set, so this branch
    // is not entered twice.
    char32_t ch = key;
    key = 0;
    ShowEditor();
    if (editorMode_) ForwardToEditor(ch);
  }
}

void TStringGrid::KeyDown(TGridKey key, TShiftState shift) {
  if (key == TGridKey::tkEscape) {
    if (editorMode_) {
      editor_->SetText(openText_);  // Escape takes the cell back to the text it had
      HideEditor();
    }
    return;
  }
  if (key == TGridKey::tkF2) {
    ShowEditor();
    return;
  }
  if (!HasCurrentCell()) return;
  const bool ctrl = shift & ssCtrl;
  bool extend = (shift & ssShift) && HasOption(goRangeSelect);
  // The switch only proposes a new cell and top row, which may lie outside the grid; the clamps
  // after it bring them back.
  TGridCoord n = current_;
  TGridCoord tl = topLeft_;
  const int page = VisibleRowCount();
  switch (key) {
    case TGridKey::tkUp:
      if (ctrl)
        tl.Y--;
      else
        n.Y--;
      break;
    case TGridKey::tkDown:
      if (ctrl)
        tl.Y++;
      else
        n.Y++;
      break;
    case TGridKey::tkLeft:
      n.X--;
      break;
    case TGridKey::tkRight:
      n.X++;
      break;
    case TGridKey::tkPageUp:
      // Cell and view move by the same page, so the cell keeps its place on the screen unless a
      // clamp steps in.
      n.Y -= page;
      tl.Y -= page;
      break;
    case TGridKey::tkPageDown:
      n.Y += page;
      tl.Y += page;
      break;
    case TGridKey::tkHome:
      if (ctrl) n.Y = fixedRows_;
      n.X = fixedCols_;
      break;
    case TGridKey::tkEnd:
      if (ctrl) n.Y = rowCount_ - 1;
      n.X = colCount_ - 1;
      break;
    case TGridKey::tkTab:
      if (!HasOption(goTabs) || (shift & ssAlt)) return;
      // Tab wraps at the row ends and at the grid ends: with 10 columns, 2 of them fixed, (9, 5)
      // goes on to (2, 6), and the last cell to the first scrollable one.
      extend = false;
      if (shift & ssShift) {
        if (--n.X < fixedCols_) {
          n.X = colCount_ - 1;
          if (--n.Y < fixedRows_) n.Y = rowCount_ - 1;
        }
      } else {
        if (++n.X >= colCount_) {
          n.X = fixedCols_;
          if (++n.Y >= rowCount_) n.Y = fixedRows_;
        }
      }
      break;
    default:
      return;
  }
  n.X = std::clamp(n.X, fixedCols_, colCount_ - 1);
  n.Y = std::clamp(n.Y, fixedRows_, rowCount_ - 1);
  tl.Y = std::clamp(tl.Y, fixedRows_, MaxTopRow());
  if (tl.Y != topLeft_.Y) SetTopRow(tl.Y);
  // An unchanged position is skipped, so SelectCell does not run when a key pushes against the
  // edge.
  if (!(n == current_)) MoveCurrent(n.X, n.Y, !extend, true);
}

// ---------------------------------------------------------------- mouse

void TStringGrid::MouseDownEvent(TMouseButton button, TShiftState shift, int x, int y) {
  // FixedCellClick has no parameter for modifier keys, so they are kept here; TKRVStringGrid reads
  // them through MouseShift() to tell Ctrl+click from a sort.
  mouseShift_ = shift;
  MouseDown(button, shift, x, y);
}

void TStringGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button != TMouseButton::mbLeft) return;
  // Tested before the cells, so a press beside a caption border starts sizing and does not end as
  // a click on the caption.
  int sc = SizingColAt(x, y);
  if (sc >= 0) {
    CommitEdit();
    state_ = TGridState::gsColSizing;
    sizingCol_ = sc;
    for (const auto& s : ShownCols())
      if (s.Index == sc) sizingLeft_ = s.Pos;
    return;
  }
  TGridCoord cell = MouseCoord(x, y);
  if (cell.X < 0) return;
  // The press is only remembered; MouseUpEvent reports the click if the button is released over
  // the same cell.
  if (cell.X < fixedCols_ || cell.Y < fixedRows_) {
    if ((cell.X < fixedCols_ && HasOption(goFixedColClick)) ||
        (cell.Y < fixedRows_ && HasOption(goFixedRowClick)))
      pressedFixed_ = cell;
    return;
  }
  bool extend = (shift & ssShift) && HasOption(goRangeSelect);
  MoveCurrent(cell.X, cell.Y, !extend, true);
  if (HasOption(goRangeSelect)) state_ = TGridState::gsSelecting;
}

void TStringGrid::MouseMoveEvent(TShiftState shift, int x, int y) {
  mouseShift_ = shift;
  if (state_ == TGridState::gsColSizing) {
    // A column starting at 100 with the pointer at 180 becomes 80 wide. The minimum of 1 keeps a
    // drag from producing a negative width, which would hide the column.
    SetColWidth(sizingCol_, std::max(1, x - sizingLeft_));
    return;
  }
  if (state_ == TGridState::gsSelecting) {
    TGridCoord cell = MouseCoord(std::clamp(x, 0, std::max(0, clientWidth_ - 1)),
                                 std::clamp(y, 0, std::max(0, clientHeight_ - 1)));
    if (cell.X < 0) return;
    // Over the fixed part the drag aims at the first scrollable column or row, and MoveCurrent
    // scrolls there. The anchor stays where the drag began.
    cell.X = std::max(cell.X, fixedCols_);
    cell.Y = std::max(cell.Y, fixedRows_);
    if (!(cell == current_)) MoveCurrent(cell.X, cell.Y, false, true);
  }
}

void TStringGrid::MouseUpEvent(TMouseButton button, TShiftState shift, int x, int y) {
  mouseShift_ = shift;
  if (button != TMouseButton::mbLeft) return;
  if (state_ == TGridState::gsColSizing) {
    SetColWidth(sizingCol_, std::max(1, x - sizingLeft_));
    state_ = TGridState::gsNormal;
    return;
  }
  state_ = TGridState::gsNormal;
  TGridCoord pressed = pressedFixed_;
  // Cleared before the click is reported, so the press cannot count again for a later release.
  pressedFixed_ = {-1, -1};
  if (pressed.X >= 0 && MouseCoord(x, y) == pressed) FixedCellClick(pressed.X, pressed.Y);
}

void TStringGrid::FixedCellClick(int col, int row) {
  if (OnFixedCellClick) OnFixedCellClick(*this, col, row);
}

void TStringGrid::DblClick() {
  if (OnDblClick) OnDblClick(*this);
}

void TStringGrid::ContextPopupEvent(int x, int y) {
  if (OnContextPopup) OnContextPopup(*this, x, y);
}

}  // namespace korvane
