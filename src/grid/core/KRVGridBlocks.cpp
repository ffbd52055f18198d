// Block operations of the editing grid: sorting, fixed-cell clicks, clipboard text, name freezing.
#include <algorithm>
#include <cstdint>

#include "base/TextHelpers.h"
#include "grid/core/KRVStringGrid.h"

namespace korvane {

TGridRect FormSel(int x1, int x2, int y1, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

std::string DropChars(const std::string& text, size_t n) {
  size_t i = 0;
  while (n > 0 && i < text.size()) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    --n;
  }
  return text.substr(i);
}

namespace {

// A cell text read once as its column's type.
struct SortKey {
  int64_t i = 0;
  double d = 0;
  std::u16string s;
};

std::u16string Utf16Of(const std::string& utf8) {
  std::u16string out;
  for (char32_t c : Utf32Of(utf8)) {
    if (c >= 0x10000) {
      c -= 0x10000;
      out += char16_t(0xD800 + (c >> 10));
      out += char16_t(0xDC00 + (c & 0x3FF));
    } else {
      out += char16_t(c);
    }
  }
  return out;
}

// "$" followed by the text as a 64-bit integer; up to 16 significant hexadecimal digits.
bool ReadHex64(const std::string& text, int64_t& v) {
  if (text.empty()) return false;
  uint64_t u = 0;
  int digits = 0;
  for (char ch : text) {
    int d = ch >= '0' && ch <= '9'   ? ch - '0'
            : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
            : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                                     : -1;
    if (d < 0) return false;
    if (u != 0 || d != 0) ++digits;
    if (digits > 16) return false;
    u = (u << 4) | uint64_t(d);
  }
  v = static_cast<int64_t>(u);
  return true;
}

SortKey ReadKey(DataType t, const std::string& text) {
  SortKey k;
  switch (t) {
    case dtString:
      k.s = Utf16Of(text);
      break;
    case dtInt:
    case dtBool:
    case dtEnum: {
      auto v = TryStrToInt(text.empty() ? std::string_view("0") : std::string_view(text));
      if (!v) throw EGridError("'" + text + "' is not a valid integer value");
      k.i = *v;
      break;
    }
    case dtDouble: {
      auto v = TryStrToFloat(text);
      if (!v) throw EGridError("'" + text + "' is not a valid floating point value");
      k.d = *v;
      break;
    }
    case dtHex:
      if (!ReadHex64(text.empty() ? "0" : text, k.i))
        throw EGridError("'$" + text + "' is not a valid integer value");
      break;
  }
  return k;
}

int Compare(DataType t, const SortKey& a, const SortKey& b) {
  switch (t) {
    case dtString:
      return a.s < b.s ? -1 : a.s > b.s ? 1 : 0;
    case dtDouble:
      return a.d < b.d ? -1 : a.d > b.d ? 1 : 0;
    default:
      return a.i < b.i ? -1 : a.i > b.i ? 1 : 0;
  }
}

// The grid's quicksort over row indexes: middle pivot, both ends moving in; `up` ascending.
// Equal keys end where these steps put them.
void QuickSort(std::vector<int>& p, int L, int R, bool up, DataType t, const std::vector<SortKey>& keys) {
  while (L < R) {
    int i = L, j = R;
    const SortKey& pivot = keys[size_t(p[size_t((L + R) / 2)])];
    auto cmp = [&](int idx) {
      int c = Compare(t, keys[size_t(p[size_t(idx)])], pivot);
      return up ? c : -c;
    };
    do {
      while (cmp(i) < 0) ++i;
      while (cmp(j) > 0) --j;
      if (i <= j) {
        std::swap(p[size_t(i)], p[size_t(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    // The smaller part recursively, the larger one in the loop: the stack stays shallow.
    if (j - L < R - i) {
      if (L < j) QuickSort(p, L, j, up, t, keys);
      L = i;
    } else {
      if (i < R) QuickSort(p, i, R, up, t, keys);
      R = j;
    }
  }
}

}  // namespace

void TKRVStringGrid::CheckSortable(int col) const {
  CheckCell(col, 0);
  const DataType t = ColumnDef(col).DType;
  for (int r = 1; r < RowCount(); ++r) (void)ReadKey(t, Cell(col, r));
}

void TKRVStringGrid::SortBy(int col) {
  CheckCell(col, 0);
  CommitEdit();
  const int n = RowCount() - 1;
  const DataType t = ColumnDef(col).DType;
  std::vector<SortKey> keys;
  keys.reserve(size_t(std::max(0, n)));
  // Every text is read before anything changes, so a text that does not read leaves the rows,
  // the captions and the sort column as they were.
  for (int r = 1; r <= n; ++r) keys.push_back(ReadKey(t, Cell(col, r)));
  TakeMarkerOff();
  bool up = true;
  const std::string caption = Cell(col, 0);
  if (col == fSort) {
    up = n > 0 && Compare(t, keys.front(), keys.back()) > 0;
    SetCell(col, 0, std::string(up ? kSortUp : kSortDown) + DropChars(caption, 2));
  } else {
    SetCell(col, 0, std::string(kSortUp) + caption);
  }
  std::vector<int> p(size_t(std::max(0, n)));
  for (int i = 0; i < n; ++i) p[size_t(i)] = i;
  if (n > 1) QuickSort(p, 0, n - 1, up, t, keys);
  std::vector<std::vector<std::string>> copies(size_t(std::max(0, n)));
  std::vector<int> ids(size_t(std::max(0, n)));
  for (int i = 0; i < n; ++i) {
    copies[size_t(i)] = RowCells(i + 1);
    ids[size_t(i)] = RowId(i + 1);
  }
  for (int i = 0; i < n; ++i) {
    const size_t from = size_t(p[size_t(i)]);
    SetRowCells(i + 1, std::move(copies[from]), ids[from]);
  }
  if (HasCurrentCell() && Row() >= FixedRows()) {
    OldArrowValue = Cell(0, Row());
    SetCell(0, Row(), Arrow);
  }
  fSort = col;
}

void TKRVStringGrid::FixedCellClick(int col, int row) {
  TStringGrid::FixedCellClick(col, row);
  if (MouseShift() & ssCtrl) {
    if (RowCount() < 2) return;
    CommitEdit();
    TakeMarkerOff();
    if (row == 0) {
      SetSelection(FormSel(col, col, 1, RowCount() - 1));
    } else {
      OldArrowValue = Cell(0, row);
      SetCell(0, row, Arrow);
      SetSelection(FormSel(FixedCols(), ColCount() - 1, row, row));
    }
    return;
  }
  CheckSortable(col);  // a failing sort must not strip the old marker either
  if (col != fSort && fSort >= 0 && fSort < ColCount()) SetCell(fSort, 0, DropChars(Cell(fSort, 0), 2));
  SortBy(col);
}

std::string TKRVStringGrid::CopyText() const {
  const TGridRect s = Selection();
  std::string out;
  for (int r = s.Top; r <= s.Bottom; ++r) {
    for (int c = s.Left; c <= s.Right; ++c) {
      if (ColHidden(c)) continue;
      out += Cell(c, r);
      if (c != s.Right) out += '\t';
    }
    out += "\r\n";
  }
  return out;
}

void TKRVStringGrid::PasteText(const std::string& text, int& cols, int& rows) {
  cols = 0;
  rows = 0;
  CommitEdit();
  std::string t = text;
  if (t.size() < 2 || t.compare(t.size() - 2, 2, "\r\n") != 0) t += "\r\n";
  int targetRow = Row();
  size_t pos = 0;
  while (pos < t.size()) {
    const size_t end = t.find("\r\n", pos);
    std::string line = t.substr(pos, end - pos);
    pos = end + 2;
    ++rows;
    int targetCol = Col();
    if (line.empty() || line.back() != '\t') line += '\t';
    size_t q = 0;
    while (q < line.size()) {
      const size_t te = line.find('\t', q);
      const std::string cell = line.substr(q, te - q);
      q = te + 1;
      while (targetCol < ColCount() && ColHidden(targetCol)) ++targetCol;
      if (rows == 1) ++cols;
      // Nothing lands outside the grid or in its fixed part (the state and record numbers).
      if (targetCol >= FixedCols() && targetCol < ColCount() && targetRow >= FixedRows() &&
          targetRow < RowCount() && ColumnDef(targetCol).Check(cell))
        SetCell(targetCol, targetRow, cell);
      ++targetCol;
    }
    ++targetRow;
  }
}

void TKRVStringGrid::SelectAll() {
  if (!HasCurrentCell()) return;
  CommitEdit();
  TakeMarkerOff();
  SetSelection(FormSel(FixedCols(), ColCount() - 1, 1, RowCount() - 1));
}

void TKRVStringGrid::FixNames() {
  if (ColCount() <= 2) return;  // no field column to freeze or to scroll to
  CommitEdit();                 // changing FixedCols moves the current cell without SelectCell
  const int c = Col(), r = Row(), top = TopRow(), left = LeftCol();
  const bool current = HasCurrentCell();
  TakeMarkerOff();
  if (FixedCols() != 2) {
    SetFixedCols(2);
    if (current) SetCol(c);
    SetLeftCol(std::max(FixedCols(), std::min(left - 2 - FixedNames, ColCount() - 1)));
  } else {
    SetFixedCols(std::min(2 + FixedNames, ColCount() - 1));
    if (current && c >= FixedCols()) SetCol(c);
    SetLeftCol(std::max(FixedCols(), std::min(left + 2 + FixedNames, ColCount() - 1)));
  }
  if (current) SetRow(r);
  SetTopRow(top);
}

}  // namespace korvane
