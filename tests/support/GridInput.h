#pragma once
#include <string>

#include "grid/core/KRVStringGrid.h"

namespace korvane::test {

// The state-column marks of the current row and of a deleted row.
inline const std::string kArrow = TKRVStringGrid::Arrow;
inline const std::string kDeleted = TKRVStringGrid::DeleteMark;

// Types a text the way a user does: one key down and one character per code point.
inline void Type(TStringGrid& g, const std::u32string& text) {
  for (char32_t ch : text) {
    TGridKey key = ch == U'\r' ? TGridKey::tkEnter : ch == 8 ? TGridKey::tkBackspace : TGridKey::tkOther;
    g.KeyDownEvent(key, 0);
    g.KeyPressEvent(ch);
  }
}

}  // namespace korvane::test
