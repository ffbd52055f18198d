#pragma once
#include <stdexcept>
#include <string>

namespace korvane {

// The one error type of the grid layer ("Grid index out of range", ...).
class EGridError : public std::runtime_error {
 public:
  explicit EGridError(const std::string& message) : std::runtime_error(message) {}
};

// A cell address: X is the column, Y the row.
struct TGridCoord {
  int X = 0;
  int Y = 0;
  bool operator==(const TGridCoord&) const = default;
};

// A block of cells, both corners included.
struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const TGridRect&) const = default;
  bool Contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
};

// A pixel rectangle in the grid's client area; Right and Bottom are exclusive.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const TRect&) const = default;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
};

// A column or row as shown: its index, its first pixel and its size without the grid line
// (0 for a hidden column).
struct TGridSpan {
  int Index = 0;
  int Pos = 0;
  int Size = 0;
};

// Modifier keys (and the double-click flag of a mouse press).
enum TShiftFlag : unsigned { ssShift = 1u, ssAlt = 2u, ssCtrl = 4u, ssDouble = 8u };
using TShiftState = unsigned;

// The keys the grid navigates with; every other key is tkOther.
enum class TGridKey {
  tkOther,
  tkLeft,
  tkRight,
  tkUp,
  tkDown,
  tkHome,
  tkEnd,
  tkPageUp,
  tkPageDown,
  tkTab,
  tkEnter,
  tkEscape,
  tkF2,
  tkDelete,
  tkBackspace
};

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Grid switches.
enum TGridOption : unsigned {
  goFixedVertLine = 1u << 0,
  goFixedHorzLine = 1u << 1,
  goVertLine = 1u << 2,
  goHorzLine = 1u << 3,
  goRangeSelect = 1u << 4,    // Shift+move and dragging extend the selection
  goColSizing = 1u << 5,      // caption borders can be dragged
  goEditing = 1u << 6,        // a typed character opens the in-place editor
  goTabs = 1u << 7,           // Tab moves between cells
  goThumbTracking = 1u << 8,  // the view follows the scroll thumb
  goFixedColClick = 1u << 9,  // clicks on fixed columns reach FixedCellClick
  goFixedRowClick = 1u << 10  // clicks on fixed rows reach FixedCellClick
};
using TGridOptions = unsigned;

// What changed, for the view (OR-ed together).
enum TGridChange : unsigned {
  gcCells = 1u,    // cell texts
  gcLayout = 2u,   // counts, fixed counts, widths, heights
  gcScroll = 4u,   // LeftCol / TopRow
  gcCurrent = 8u,  // current cell or selection
  gcEditor = 16u   // in-place editor opened or closed
};

// How a cell is painted (state of the cell, not its text).
enum TGridDrawFlag : unsigned { gdFixed = 1u, gdSelected = 2u, gdFocused = 4u };
using TGridDrawState = unsigned;

}  // namespace korvane
