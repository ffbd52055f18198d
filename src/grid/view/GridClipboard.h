#pragma once
#include "grid/core/KRVStringGrid.h"

namespace korvane {

// The system clipboard side of the grid's Copy and Paste (the texts themselves are the grid's).
void CopyToClipboard(const TKRVStringGrid& grid);
// Pastes the clipboard's text (an empty text when it holds none) from the current cell on. Lines
// that other programs end with LF alone are taken like CR LF. Returns the last column the paste
// reached, -1 for none (see PasteText).
int PasteFromClipboard(TKRVStringGrid& grid, int& cols, int& rows);

}  // namespace korvane
