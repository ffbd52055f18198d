/*
 * Writes reals by trimming a rounded printf result and reads integers digit by digit, refusing a
 * text by returning false with out left unchanged.
 */
#include "RADU/TextForms.h"

#include <cmath>
#include <cstdio>

namespace korvane {

std::string FormatReal15(double v) {
  if (!std::isfinite(v)) return std::isnan(v) ? "NAN" : (v > 0 ? "INF" : "-INF");
  if (v == 0) return "0";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14E", v);  // 15 significant digits, rounded
  std::string s(buf);
  std::size_t e = s.find('E');
  // Read from the rounded text, not from v: 999999999999999.9 rounds up to 1.00000000000000E+15
  // and so comes out as 1E15.
  int exp10 = std::stoi(s.substr(e + 1));
  if (exp10 >= 15 || exp10 < -5) {
    std::string mant = s.substr(0, e);
    if (mant.find('.') != std::string::npos) {
      while (mant.back() == '0') mant.pop_back();
      if (mant.back() == '.') mant.pop_back();
    }
    return mant + "E" + std::to_string(exp10);
  }
  // Decimals that keep 15 significant digits: 123.45 has exponent 2, gets 12 decimals and is then
  // trimmed back to 123.45.
  std::snprintf(buf, sizeof buf, "%.*f", exp10 >= 14 ? 0 : 14 - exp10, v);
  s = buf;
  // Without a point the trailing zeros belong to the number: 1E14 must stay 100000000000000.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

bool ReadIntegerText(std::string_view s, std::int32_t& out) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  int base = 10;
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i >= s.size()) return false;
  std::uint64_t v = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int d = c >= '0' && c <= '9' ? c - '0'
            : base == 16 && c >= 'a' && c <= 'f' ? c - 'a' + 10
            : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
    if (d < 0) return false;
    v = v * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    // Checked after each digit, so v cannot wrap however long the text is.
    if (v > 0xFFFFFFFFull) return false;
  }
  if (base == 10) {
    if (neg ? v > 2147483648ull : v > 2147483647ull) return false;
    out = static_cast<std::int32_t>(neg ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v));
    return true;
  }
  // Hexadecimal digits give the 32-bit pattern.
  std::uint32_t bits = static_cast<std::uint32_t>(v);
  // For "-$1" the pattern becomes FFFFFFFF, which reads as -1, the same as "$FFFFFFFF".
  if (neg) bits = 0u - bits;
  out = static_cast<std::int32_t>(bits);
  return true;
}

}  // namespace korvane
