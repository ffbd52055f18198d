/*
 * Works out where a cell's text goes without drawing it: PlaceCellText fetches text and alignment
 * from the grid, Display turns the alignment into a code, and WriteText turns the code into
 * pixels.
 */
#include "grid/core/DrawGrids.h"

namespace korvane {

std::string_view CaptionShortPart(std::string_view text) {
  size_t p = text.find('(');
  if (p == std::string_view::npos) return text;
  std::string_view s = text.substr(0, p);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

TTextPlacement WriteText(const TRect& r, std::string_view text, uint16_t code, const TTextWidth& width,
                         int textHeight) {
  TTextPlacement p;
  p.Y = r.Top + (r.Bottom - r.Top - textHeight) / 2;
  switch (code) {
    case 0:
      p.X = r.Left + 2;
      break;
    case 1:
      // Only the short part is measured: in a cell from 0 to 100, a short part 40 wide gives X =
      // 30.
      p.X = r.Left + (r.Right - r.Left - width(CaptionShortPart(text))) / 2;
      break;
    case 2:
      p.X = r.Right - width(text) - 3;
      break;
    default:
      return p;
  }
  p.Draw = true;
  return p;
}

TTextPlacement Display(const TRect& r, std::string_view text, TAlignment alignment, const TTextWidth& width,
                       int textHeight) {
  // An alignment outside the enum becomes 0xFFFF, which ends in WriteText's default branch with
  // Draw still false.
  uint16_t code = (alignment >= taLeftJustify && alignment <= taCenter) ? Alignments[alignment] : 0xFFFF;
  return WriteText(r, text, code, width, textHeight);
}

TTextPlacement PlaceCellText(const TKRVStringGrid& grid, int col, int row, const TRect& r,
                             const TTextWidth& width, int textHeight) {
  return Display(r, grid.CellText(col, row), grid.CellAlignment(col, row), width, textHeight);
}

}  // namespace korvane
