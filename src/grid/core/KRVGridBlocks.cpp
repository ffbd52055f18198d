// Block operations of the editing grid: sorting, fixed-cell clicks, clipboard text, name freezing.
#include <algorithm>
#include <cstdint>
#include <numeric>

#include "base/TextHelpers.h"
#include "grid/core/KRVStringGrid.h"

namespace korvane {

TGridRect FormSel(int x1, int x2, int y1, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

namespace {

template <class T>
int CompareValues(T a, T b) {
  return a < b ? -1 : a > b ? 1 : 0;
}

// A text column's key: the text, and whether it is ASCII only, whose bytes order as its UTF-16
// code units do and so compare directly.
struct TextKey {
  std::string text;
  bool isPlain = true;
};

int CompareTexts(const TextKey& a, const TextKey& b) {
  if (a.isPlain && b.isPlain) {
    const int c = a.text.compare(b.text);  // bytes compared unsigned
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  return CompareUtf16Order(a.text, b.text);
}

// The grid's quicksort over the row indexes p[L..R]: middle pivot taken once, both ends moving in;
// `cmp` compares two keys in the sort's direction. Equal keys end where these steps put them.
template <class Key, class Cmp>
void QuickSort(std::vector<int>& p, int L, int R, const std::vector<Key>& keys, const Cmp& cmp) {
  auto key = [&](int idx) -> const Key& { return keys[size_t(p[size_t(idx)])]; };
  while (L < R) {
    int i = L, j = R;
    const Key& pivot = key((L + R) / 2);  // keys stay put, only p moves
    do {
      while (cmp(key(i), pivot) < 0) ++i;
      while (cmp(key(j), pivot) > 0) --j;
      if (i <= j) {
        std::swap(p[size_t(i)], p[size_t(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    // The two parts are disjoint, so the smaller one recursively and the larger one in the loop
    // gives the same order with a shallow stack.
    if (j - L < R - i) {
      if (L < j) QuickSort(p, L, j, keys, cmp);
      L = i;
    } else {
      if (i < R) QuickSort(p, i, R, keys, cmp);
      R = j;
    }
  }
}

template <class Key, class Cmp>
std::vector<int> SortedOrder(const std::vector<Key>& keys, bool up, const Cmp& cmp) {
  std::vector<int> p(keys.size());
  std::iota(p.begin(), p.end(), 0);
  const int last = static_cast<int>(p.size()) - 1;
  if (last < 1) return p;
  if (up)
    QuickSort(p, 0, last, keys, cmp);
  else
    QuickSort(p, 0, last, keys, [&](const Key& a, const Key& b) { return -cmp(a, b); });
  return p;
}

}  // namespace

// The data cells of one column read once as the column's type.
class TSortKeys {
 public:
  // Throws EGridError with the conversion message for the first text that does not read.
  TSortKeys(const TKRVStringGrid& g, int col) : type_(g.ColumnDef(col).DType) {
    const size_t n = size_t(std::max(0, g.RowCount() - 1));
    // One loop per type, so that each reads its texts without asking the type again.
    switch (type_) {
      case dtString:
        texts_.resize(n);
        g.ForEachInColumn(col, 1, [this](size_t i, std::string_view t) { ReadText(i, t); });
        break;
      case dtDouble:
        doubles_.resize(n);
        g.ForEachInColumn(col, 1, [this](size_t i, std::string_view t) { ReadDouble(i, t); });
        break;
      case dtHex:
        ints_.resize(n);
        g.ForEachInColumn(col, 1, [this](size_t i, std::string_view t) { ReadHex(i, t); });
        break;
      case dtInt:
      case dtBool:
      case dtEnum:
        ints_.resize(n);
        g.ForEachInColumn(col, 1, [this](size_t i, std::string_view t) { ReadInt(i, t); });
        break;
    }
  }

  // Reads the key of data row index i anew.
  void Read(size_t i, std::string_view text) {
    switch (type_) {
      case dtString:
        return ReadText(i, text);
      case dtInt:
      case dtBool:
      case dtEnum:
        return ReadInt(i, text);
      case dtDouble:
        return ReadDouble(i, text);
      case dtHex:
        return ReadHex(i, text);
    }
  }

  // The comparison of data rows i and j: negative, 0 or positive.
  int Compare(size_t i, size_t j) const {
    if (type_ == dtString) return CompareTexts(texts_[i], texts_[j]);
    if (type_ == dtDouble) return CompareValues(doubles_[i], doubles_[j]);
    return CompareValues(ints_[i], ints_[j]);
  }

  // Data row indexes in sorted order: entry k names the row that goes to place k.
  std::vector<int> Order(bool up) const {
    // Comparisons as lambdas, not function references, so the sort's inner loops inline them.
    if (type_ == dtString)
      return SortedOrder(texts_, up, [](const TextKey& a, const TextKey& b) { return CompareTexts(a, b); });
    if (type_ == dtDouble)
      return SortedOrder(doubles_, up, [](double a, double b) { return CompareValues(a, b); });
    return SortedOrder(ints_, up, [](int64_t a, int64_t b) { return CompareValues(a, b); });
  }

 private:
  void ReadText(size_t i, std::string_view text) {
    TextKey& k = texts_[i];
    k.isPlain =
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    k.text = text;
  }
  void ReadInt(size_t i, std::string_view text) {
    auto v = TryStrToInt(text.empty() ? std::string_view("0") : text);
    if (!v) throw EGridError("'" + std::string(text) + "' is not a valid integer value");
    ints_[i] = *v;
  }
  void ReadDouble(size_t i, std::string_view text) {
    auto v = TryStrToFloat(text);
    if (!v) throw EGridError("'" + std::string(text) + "' is not a valid floating point value");
    doubles_[i] = *v;
  }
  void ReadHex(size_t i, std::string_view text) {
    const auto v = ReadHex64(text.empty() ? std::string_view("0") : text);
    if (!v) throw EGridError("'$" + std::string(text) + "' is not a valid integer value");
    ints_[i] = static_cast<int64_t>(*v);
  }

  DataType type_;
  std::vector<TextKey> texts_;
  std::vector<double> doubles_;
  std::vector<int64_t> ints_;
};

void TKRVStringGrid::SortBy(int col) {
  CheckCell(col, 0);
  CommitEdit();
  TSortKeys keys(*this, col);
  SortWith(col, keys);
}

// Every text is read before anything changes, so a text that does not read leaves the rows, the
// captions and the sort column as they were.
void TKRVStringGrid::SortWith(int col, TSortKeys& keys) {
  const int n = RowCount() - 1;
  TakeMarkerOff();
  // The marker row sorts by its own state text.
  if (col == 0 && HasCurrentCell() && Row() >= FixedRows()) keys.Read(size_t(Row() - 1), Cell(0, Row()));
  bool up = true;
  const std::string caption = Cell(col, 0);
  if (col == fSort) {
    up = n > 0 && keys.Compare(0, size_t(n - 1)) > 0;
    SetCell(col, 0, std::string(up ? kSortUp : kSortDown) + DropChars(caption, 2));
  } else {
    SetCell(col, 0, std::string(kSortUp) + caption);
  }
  // Each row moves once, with its identity.
  PermuteRows(1, keys.Order(up));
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
  CommitEdit();
  TSortKeys keys(*this, col);  // a failing sort must not strip the old marker either
  if (col != fSort && fSort >= 0 && fSort < ColCount()) SetCell(fSort, 0, DropChars(Cell(fSort, 0), 2));
  SortWith(col, keys);
}

std::string TKRVStringGrid::CopyText() const {
  // A grid of captions only (a table without records) has no cell selected: nothing to copy.
  if (!HasCurrentCell()) return "";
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

int TKRVStringGrid::PasteText(const std::string& text, int& cols, int& rows) {
  cols = 0;
  rows = 0;
  int lastCol = -1;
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
      if (targetCol < ColCount()) lastCol = std::max(lastCol, targetCol);
      // Nothing lands outside the grid or in its fixed part (the state and record numbers).
      if (targetCol >= FixedCols() && targetCol < ColCount() && targetRow >= FixedRows() &&
          targetRow < RowCount() && ColumnDef(targetCol).Check(cell))
        SetCell(targetCol, targetRow, cell);
      ++targetCol;
    }
    ++targetRow;
  }
  return lastCol;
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
