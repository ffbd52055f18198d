/*
 * Applies typed characters and Backspace to the widget-less editor's text.
 */
#include "grid/core/InplaceEditor.h"

#include "base/TextHelpers.h"

namespace korvane {

void THeadlessEditor::TypeChar(char32_t ch) {
  if (allSelected_) text_.clear();
  allSelected_ = false;
  if (ch == 8) {
    // drop the last UTF-8 sequence
    while (!text_.empty()) {
      unsigned char b = static_cast<unsigned char>(text_.back());
      text_.pop_back();
      // Continuation bytes keep the loop going, so a two-byte "é" goes whole.
      if ((b & 0xC0) != 0x80) break;
    }
    return;
  }
  text_ += Utf8Of(ch);
}

}  // namespace korvane
