/*
 * Adds typed columns, a row marker and a copy-back signal to the base string grid. Editor input is
 * filtered by character in KeyPress and by whole text in SetEditText, which raises Updated. The
 * flag drops in SelectCell, once the owner has been asked about the move, or in CommitEdit after
 * its callback. The marker is ordinary text in column 0, so OldArrowValue must take the covered
 * text before the marker is written.
 */
#include "grid/core/KRVStringGrid.h"

#include <algorithm>

namespace korvane {

namespace {
const RColumn& PlainColumn() {
  static const RColumn plain;
  return plain;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Characters a filtered column lets into its editor, besides Backspace and Enter.
bool Allowed(const RColumn& def, char32_t c) {
  // One character is judged at a time, so a minus in the middle of a number passes here and is
  // left to the check in SetEditText.
  switch (def.DType) {
    case dtString:
      return true;
    case dtInt:
      return IsDigit(c) || (c == U'-' && def.MinV < 0);
    case dtDouble:
      return IsDigit(c) || c == U',' || c == U'.' || (c == U'-' && def.MinV < 0);
    case dtBool:
      return c == U'0' || c == U'1';
    case dtEnum:
      return IsDigit(c);
    case dtHex:
      return IsDigit(c) || (c >= U'A' && c <= U'F') || (c >= U'a' && c <= U'f');
  }
  return false;
}
}  // namespace

TKRVStringGrid::TKRVStringGrid() {
  KrvCols = std::make_shared<const ColArr>(size_t(ColCount()));
  InitComponent();
}

TKRVStringGrid::TKRVStringGrid(ColArrPtr structure, GroupArrPtr groups) {
  // Runs before the widths below because SetDefaultColWidth overwrites the width of every existing
  // column.
  InitComponent();
  Groups = groups ? std::move(groups) : std::make_shared<const GroupArr>();
  KrvCols = structure ? std::move(structure) : std::make_shared<const ColArr>();
  SetColCount(std::max<int>(1, int(KrvCols->size())));
  if (ColCount() > 0) SetColWidth(0, 13);
  if (ColCount() > 1) SetColWidth(1, 35);
  for (int c = 2; c < int(KrvCols->size()); ++c) {
    const RColumn& def = (*KrvCols)[size_t(c)];
    if (def.DType == dtString) SetColWidth(c, 150);
    if (def.CType == ftName && FixedNames < 2) ++FixedNames;
  }
}

void TKRVStringGrid::InitComponent() {
  if (RowCount() > 1) SetCell(0, 1, Arrow);
  SetOptions(Options() | goColSizing | goTabs | goThumbTracking | goFixedColClick | goFixedRowClick);
  SetDefaultColWidth(72);
  SetFont("Arial Unicode MS", 9);
}

TKRVStringGrid::~TKRVStringGrid() = default;

const RColumn& TKRVStringGrid::ColumnDef(int col) const {
  if (KrvCols && col >= 0 && size_t(col) < KrvCols->size()) return (*KrvCols)[size_t(col)];
  return PlainColumn();
}

// ---------------------------------------------------------------- safeguard and marker

void TKRVStringGrid::CommitEdit() {
  // The base call comes first: closing the editor runs SetEditText, which sets Updated just before
  // it is tested. Without a callback the flag stays set.
  TStringGrid::CommitEdit();
  if (Updated && OnCommitEdit && HasCurrentCell()) {
    OnCommitEdit(*this, Col(), Row());
    Updated = false;
  }
}

bool TKRVStringGrid::ShowsMarker(int row) const {
  return row >= 0 && row < RowCount() && Cell(0, row) == Arrow;
}

void TKRVStringGrid::TakeMarkerOff() {
  if (ShowsMarker(Row())) SetCell(0, Row(), OldArrowValue);
}

void TKRVStringGrid::PutMarkerOn(int row) {
  CheckCell(0, row);
  // Lifting the old marker first matters when row is already marked: OldArrowValue would otherwise
  // pick up Arrow itself and lose the covered text.
  TakeMarkerOff();
  OldArrowValue = Cell(0, row);
  SetCell(0, row, Arrow);
}

bool TKRVStringGrid::SelectCell(int col, int row) {
  // A vetoed move keeps the marker and the waiting edit where they are.
  if (!TStringGrid::SelectCell(col, row)) return false;
  // Row() is still the row being left, since MoveCurrent stores the new coordinates after this
  // method returns.
  TakeMarkerOff();
  OldArrowValue = Cell(0, row);
  SetCell(0, row, Arrow);
  Updated = false;
  return true;
}

// ---------------------------------------------------------------- editing

void TKRVStringGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  SetOption(goEditing, false);  // a click never opens the editor
  TStringGrid::MouseDown(button, shift, x, y);
}

void TKRVStringGrid::KeyDown(TGridKey key, TShiftState shift) {
  const int from = Col();
  TStringGrid::KeyDown(key, shift);
  const unsigned mods = shift & (ssShift | ssCtrl | ssAlt);
  if ((mods == 0 || mods == ssShift) && key != TGridKey::tkEnter) SetOption(goEditing, true);
  if (!HasCurrentCell()) {
    if (key == TGridKey::tkEnter) SetOption(goEditing, false);
    return;
  }
  switch (key) {
    case TGridKey::tkEnter:
      SetOption(goEditing, false);
      if (Row() < RowCount() - 1) SetRow(Row() + 1);
      break;
    case TGridKey::tkRight:
      // The base has already moved one column. With columns 4 and 5 hidden, Right from 3 lands on
      // 4 and goes on to 6.
      if (ColHidden(Col())) {
        int c = Col() + 1;
        while (c < ColCount() && ColHidden(c)) ++c;
        // Nothing visible to the right: stay on the column the key started from.
        SetCol(c < ColCount() ? c : from);
      }
      break;
    case TGridKey::tkLeft:
      if (ColHidden(Col())) {
        int c = Col() - 1;
        while (c >= FixedCols() && ColHidden(c)) --c;
        // Never onto a fixed column: stay on the column the key started from.
        SetCol(c >= FixedCols() ? c : from);
      }
      break;
    default:
      break;
  }
}

void TKRVStringGrid::KeyPress(char32_t& key) {
  // The character that opens the editor is tested too: the base KeyPress opens it, then calls
  // KeyPress again with editor mode on.
  if (EditorMode() && key != 8 && key != 13 && key != 0) {
    const RColumn& def = ColumnDef(Col());
    if (def.DType != dtString && (key > 0xFF || !Allowed(def, key))) key = 0;
  }
  TStringGrid::KeyPress(key);
}

std::string TKRVStringGrid::GetEditText(int col, int row) {
  std::string text = TStringGrid::GetEditText(col, row);
  OldValue = Cell(col, row);
  return text;
}

void TKRVStringGrid::SetEditText(int col, int row, const std::string& text) {
  Updated = true;
  const RColumn& def = ColumnDef(col);
  if (def.DType == dtString) {
    if (def.Check(text)) OldValue = text;
  } else if (!text.empty() && def.Check(text)) {
    OldValue = text;
  }
  // A refused text leaves OldValue alone, so clearing a number cell that holds 5 writes 5 back.
  TStringGrid::SetEditText(col, row, OldValue);
}

void TKRVStringGrid::DefaultDblClick() {
  SetOption(goEditing, true);
  ShowEditor();
}

// ---------------------------------------------------------------- row operations

void TKRVStringGrid::AddRow(int row) {
  row = std::max(0, row);
  // The callback gets row numbers, so it has to run before the insertion shifts them.
  CommitEdit();
  TakeMarkerOff();  // rows shift under the marker: it comes back with the next cell selection
  InsertStoreRow(std::min(row + 1, RowCount()));
}

void TKRVStringGrid::DeleteRow(int row) {
  row = std::max(0, row);
  CommitEdit();
  TakeMarkerOff();
  DeleteStoreRow(row);
}

void TKRVStringGrid::ResetState() {
  CommitEdit();
  for (int r = 0; r < RowCount(); ++r) SetCell(0, r, "");
  if (RowCount() > 1 && HasCurrentCell()) {
    // Column 0 is empty by now, so a move to row 1 finds no marker to lift and saves an empty
    // text.
    if (Row() != 1) {
      FocusCell(std::max(Col(), FixedCols()), 1);  // the cell selection puts the marker there
      return;
    }
    OldArrowValue.clear();
    SetCell(0, 1, Arrow);
  }
}

// ---------------------------------------------------------------- painting

TAlignment TKRVStringGrid::CellAlignment(int col, int row) const {
  // Text columns start at exactly 150, so their captions stay centred until the column is widened.
  if (row == 0) return (col >= FixedCols() && ColWidth(col) > 150) ? taLeftJustify : taCenter;
  return ColumnDef(col).DType == dtString ? taLeftJustify : taRightJustify;
}

}  // namespace korvane
