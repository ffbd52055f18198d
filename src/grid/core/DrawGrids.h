#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "grid/core/GridTypes.h"
#include "grid/core/KRVStringGrid.h"

namespace korvane {

// Where the cell painter puts a text in a cell rectangle; the view draws it (filled background in
// the cell's state colour, text clipped to the rectangle).
struct TTextPlacement {
  bool Draw = false;  // false: alignment code without a position, nothing is drawn
  int X = 0;
  int Y = 0;
};

// Measures the pixel width of a UTF-8 text in the grid's font.
using TTextWidth = std::function<int(std::string_view)>;

// Alignment codes of WriteText: 0 left, 1 centred on the short caption, 2 right.
inline constexpr uint16_t Alignments[3] = {0, 2, 1};  // indexed by TAlignment

// The text before its first "(" with trailing blanks removed (the whole text without "(").
std::string_view CaptionShortPart(std::string_view text);

// WriteText's geometry for `text` in `r` with alignment code `code` and text height `textHeight`.
TTextPlacement WriteText(const TRect& r, std::string_view text, uint16_t code, const TTextWidth& width,
                         int textHeight);

// Display: the platform alignment mapped through Alignments, then WriteText.
TTextPlacement Display(const TRect& r, std::string_view text, TAlignment alignment, const TTextWidth& width,
                       int textHeight);

// The whole decision for one cell of an editing grid: its text placed with the grid's alignment.
TTextPlacement PlaceCellText(const TKRVStringGrid& grid, int col, int row, const TRect& r,
                             const TTextWidth& width, int textHeight);

}  // namespace korvane
