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

// A number column's key beside the data row it came from, so that the sort moves the two together
// and reads each key where it stands.
template <class T>
struct RKeyed {
  T key;
  int row;
};

// The grid's quicksort over a[L..R]: middle pivot taken once, both ends moving in. `keyOf` gives an
// element's key; `before(x, y)` whether key x sorts before key y in the sort's direction (Compare
// below 0, or above 0 for a descending sort). Equal keys end where these steps put them.
template <class Item, class KeyOf, class Before>
void QuickSort(Item* a, int L, int R, const KeyOf& keyOf, const Before& before) {
  while (L < R) {
    int i = L, j = R;
    // A copy of a number; a text key stays where it is, since only the elements move.
    decltype(auto) pivot = keyOf(a[(L + R) / 2]);
    do {
      while (before(keyOf(a[i]), pivot)) ++i;
      while (before(pivot, keyOf(a[j]))) --j;
      if (i <= j) {
        std::swap(a[i], a[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    // The two parts are disjoint, so the smaller one recursively and the larger one in the loop
    // gives the same order with a shallow stack.
    if (j - L < R - i) {
      if (L < j) QuickSort(a, L, j, keyOf, before);
      L = i;
    } else {
      if (i < R) QuickSort(a, i, R, keyOf, before);
      R = j;
    }
  }
}

// Sorts a in place, ascending or descending by the strict order `less`.
template <class Item, class KeyOf, class Less>
void SortItems(std::vector<Item>& a, bool up, const KeyOf& keyOf, const Less& less) {
  const int last = static_cast<int>(a.size()) - 1;
  if (last < 1) return;
  if (up)
    QuickSort(a.data(), 0, last, keyOf, less);
  else
    QuickSort(a.data(), 0, last, keyOf, [&](const auto& x, const auto& y) { return less(y, x); });
}

template <class T>
std::vector<int> SortedRows(std::vector<RKeyed<T>>& keys, bool up) {
  // a < b and b < a are Compare's -1 and 1 for every pair, a NaN included (neither: 0).
  SortItems(
      keys, up, [](const RKeyed<T>& k) { return k.key; }, [](T x, T y) { return x < y; });
  std::vector<int> order(keys.size());
  for (size_t k = 0; k < keys.size(); ++k) order[k] = keys[k].row;
  return order;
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
        hexes_.resize(n);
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

  // The comparison of data rows i and j before the sort: negative, 0 or positive.
  int Compare(size_t i, size_t j) const {
    switch (type_) {
      case dtString:
        return CompareTexts(texts_[i], texts_[j]);
      case dtDouble:
        return CompareValues(doubles_[i].key, doubles_[j].key);
      case dtHex:
        return CompareValues(hexes_[i].key, hexes_[j].key);
      default:
        return CompareValues(ints_[i].key, ints_[j].key);
    }
  }

  // Sorts the keys; data row indexes in sorted order: entry k names the row that goes to place k.
  std::vector<int> Order(bool up) {
    switch (type_) {
      case dtString: {
        std::vector<int> p(texts_.size());
        std::iota(p.begin(), p.end(), 0);
        SortItems(
            p, up, [this](int r) -> const TextKey& { return texts_[size_t(r)]; },
            [](const TextKey& a, const TextKey& b) { return CompareTexts(a, b) < 0; });
        return p;
      }
      case dtDouble:
        return SortedRows(doubles_, up);
      case dtHex:
        return SortedRows(hexes_, up);
      default:
        return SortedRows(ints_, up);
    }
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
    ints_[i] = {*v, int(i)};
  }
  void ReadDouble(size_t i, std::string_view text) {
    auto v = TryStrToFloat(text);
    if (!v) throw EGridError("'" + std::string(text) + "' is not a valid floating point value");
    doubles_[i] = {*v, int(i)};
  }
  void ReadHex(size_t i, std::string_view text) {
    const auto v = ReadHex64(text.empty() ? std::string_view("0") : text);
    if (!v) throw EGridError("'$" + std::string(text) + "' is not a valid integer value");
    hexes_[i] = {static_cast<int64_t>(*v), int(i)};
  }

  DataType type_;
  std::vector<TextKey> texts_;
  std::vector<RKeyed<double>> doubles_;
  std::vector<RKeyed<int64_t>> hexes_;
  std::vector<RKeyed<int32_t>> ints_;  // integer texts read within 32 bits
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
