#include "grid/core/InplaceEditor.h"

namespace korvane {

std::string Utf8Of(char32_t ch) {
  std::string s;
  if (ch < 0x80) {
    s += char(ch);
  } else if (ch < 0x800) {
    s += char(0xC0 | (ch >> 6));
    s += char(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    s += char(0xE0 | (ch >> 12));
    s += char(0x80 | ((ch >> 6) & 0x3F));
    s += char(0x80 | (ch & 0x3F));
  } else if (ch < 0x110000) {
    s += char(0xF0 | (ch >> 18));
    s += char(0x80 | ((ch >> 12) & 0x3F));
    s += char(0x80 | ((ch >> 6) & 0x3F));
    s += char(0x80 | (ch & 0x3F));
  }
  return s;
}

std::u32string Utf32Of(const std::string& utf8) {
  std::u32string out;
  const size_t n = utf8.size();
  size_t i = 0;
  while (i < n) {
    unsigned char b = static_cast<unsigned char>(utf8[i]);
    size_t len;
    char32_t ch;
    if (b < 0x80) {
      len = 1, ch = b;
    } else if ((b >> 5) == 6) {
      len = 2, ch = b & 0x1F;
    } else if ((b >> 4) == 14) {
      len = 3, ch = b & 0x0F;
    } else if ((b >> 3) == 30) {
      len = 4, ch = b & 0x07;
    } else {
      len = 0, ch = 0;
    }
    bool ok = len != 0 && i + len <= n;
    for (size_t k = 1; ok && k < len; ++k) {
      unsigned char c = static_cast<unsigned char>(utf8[i + k]);
      ok = (c & 0xC0) == 0x80;
      ch = (ch << 6) | (c & 0x3F);
    }
    if (!ok) {
      out += U'\uFFFD';  // a stray or cut-off byte
      ++i;
      continue;
    }
    out += ch;
    i += len;
  }
  return out;
}

void THeadlessEditor::TypeChar(char32_t ch) {
  if (allSelected_) text_.clear();
  allSelected_ = false;
  if (ch == 8) {
    // drop the last UTF-8 sequence
    while (!text_.empty()) {
      unsigned char b = static_cast<unsigned char>(text_.back());
      text_.pop_back();
      if ((b & 0xC0) != 0x80) break;
    }
    return;
  }
  text_ += Utf8Of(ch);
}

}  // namespace korvane
