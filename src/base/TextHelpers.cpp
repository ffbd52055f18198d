#include "base/TextHelpers.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/GameFileError.h"

namespace korvane {

namespace {

// Leading zeros are not counted, so "000000001F" still reads with a limit of 8. Both callers pass
// at most 16, which keeps the shift from pushing significant bits out of the 64-bit value.
std::optional<uint64_t> ReadHexDigits(std::string_view digits, int maxSignificant) {
  if (digits.empty()) return std::nullopt;
  uint64_t v = 0;
  int significant = 0;
  for (char c : digits) {
    const int d = HexDigitValue(c);
    if (d < 0) return std::nullopt;
    if (significant > 0 || d != 0) ++significant;
    if (significant > maxSignificant) return std::nullopt;
    v = (v << 4) | static_cast<uint64_t>(d);
  }
  return v;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and would be
// trimmed as blanks.
bool IsTrimmed(char c) { return static_cast<unsigned char>(c) <= 0x20; }

}  // namespace

std::optional<int32_t> TryStrToInt(std::string_view s) {
  // Most texts are a few plain digits (counts, ratings, indexes): read those straight away.
  if (!s.empty() && s.size() <= 9) {
    // Nine digits give at most 999999999, so this path needs no range check. Any other character
    // drops the partial value, and the full reading below starts again from the first character.
    uint32_t v = 0;
    size_t k = 0;
    for (; k < s.size() && IsDigit(s[k]); ++k) v = v * 10 + static_cast<uint32_t>(s[k] - '0');
    if (k == s.size()) return static_cast<int32_t>(v);
  }
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i == s.size()) return std::nullopt;

  if (hex) {
    std::optional<uint32_t> v = ReadHex32(s.substr(i));
    // "-$1" becomes 0 - 1 = 0xFFFFFFFF, which is -1, and "-$FFFFFFFF" becomes 1.
    if (!v) return std::nullopt;
    // The digits are a 32-bit pattern; a sign negates it with 32-bit wrap-around.
    return static_cast<int32_t>(negative ? 0u - *v : *v);
  }

  uint64_t v = 0;
  for (; i < s.size(); ++i) {
    if (!IsDigit(s[i])) return std::nullopt;
    v = v * 10 + static_cast<uint64_t>(s[i] - '0');
    // The limit is one above the largest int32_t because "-2147483648" is valid; the unsigned case
    // is refused after the loop. Testing after each digit also keeps a very long text from
    // overflowing the 64-bit value.
    if (v > 2147483648ull) return std::nullopt;
  }
  if (negative) return static_cast<int32_t>(-static_cast<int64_t>(v));
  if (v > 2147483647ull) return std::nullopt;
  return static_cast<int32_t>(v);
}

int32_t StrToInt(std::string_view text) {
  if (auto v = TryStrToInt(text)) return *v;
  throw EGameFile("'" + std::string(text) + "' is not a valid integer value");
}

namespace {

// The power of ten of the first non-zero digit of an unsigned decimal text of the checked shape
// (saturated), which tells a number too small for a double from one too large.
int64_t DecimalExponent(std::string_view t) {
  // For "0.0012e-5" the dot is at 1 and the first non-zero digit at 4, so lead is -3 and the
  // result is -8. For "123e4" the missing dot counts as standing at the "e", so lead is 2 and the
  // result is 6.
  const size_t e = std::min(t.find_first_of("eE"), t.size());
  const size_t dot = std::min(t.find('.'), e);
  int64_t lead = 0;
  const size_t first = t.find_first_of("123456789");
  if (first < dot)
    lead = static_cast<int64_t>(dot - first) - 1;
  else if (first < e)
    lead = -static_cast<int64_t>(first - dot);
  int64_t exponent = 0;
  size_t k = e + 1;
  const bool minus = k < t.size() && t[k] == '-';
  if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
  // The cap keeps an exponent of very many digits from overflowing; its sign and rough size are
  // enough for the caller.
  for (; k < t.size(); ++k) exponent = std::min<int64_t>(exponent * 10 + (t[k] - '0'), 1'000'000'000);
  return lead + (minus ? -exponent : exponent);
}

}  // namespace

std::optional<double> TryStrToFloat(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  size_t end = s.size();
  while (end > i && s[end - 1] == ' ') --end;
  bool negative = false;
  if (i < end && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  // Check the shape ourselves: from_chars would also take "inf", "nan" and hexadecimal floats.
  const size_t start = i;
  // Counted on both sides of the point together, so "5." and ".5" are numbers but "." is not.
  size_t digits = 0;
  while (i < end && IsDigit(s[i])) ++i, ++digits;
  if (i < end && s[i] == '.') {
    ++i;
    while (i < end && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return std::nullopt;
  if (i < end && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < end && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < end && IsDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != end) return std::nullopt;
  double v = 0;
  // Parsing starts after the sign because from_chars refuses a leading "+". It reports the same
  // range error for too small and too large, so the decimal exponent decides: "1e-400" gives 0,
  // "1e400" gives no value.
  auto r = std::from_chars(s.data() + start, s.data() + end, v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range && r.ptr == s.data() + end &&
      DecimalExponent(s.substr(start, end - start)) < 0)
    v = 0;  // below the smallest double: it reads as zero, keeping its sign
  else if (r.ec != std::errc() || r.ptr != s.data() + end)
    return std::nullopt;
  return negative ? -v : v;
}

double StrToFloat(std::string_view text) {
  if (auto v = TryStrToFloat(text)) return *v;
  throw EGameFile("'" + std::string(text) + "' is not a valid floating point value");
}

std::string FormatFloat15(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // Negative zero also compares equal to 0, so it is written without a sign.
  if (value == 0) return "0";
  char buf[64];
  // One digit before the point and 14 after make the 15 significant ones. Rounding happens here,
  // before the notation is chosen, so 999999999999999.875 has already become 1.00000000000000e+15
  // and is written as "1E15".
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));  // [-]d.ddddddddddddddde[+-]x
  std::string out;
  if (sci.front() == '-') {
    out += '-';
    sci.remove_prefix(1);
  }
  const size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits += c;
  int exponent = 0;
  // from_chars takes a "-" but no "+", so a plus sign is stepped over.
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  if (exponent >= -5 && exponent < 15) {
    if (exponent >= 0) {
      // The number of digits before the point. 1200 has digits "12" and exponent 3, so two zeros
      // are appended; 91.7 has digits "917" and exponent 1, so the point goes after the second
      // digit.
      const size_t whole = static_cast<size_t>(exponent) + 1;
      if (digits.size() <= whole) {
        out += digits + std::string(whole - digits.size(), '0');
      } else {
        out += digits.substr(0, whole) + "." + digits.substr(whole);
      }
    } else {
      // 0.05 has digit "5" and exponent -2, which puts one zero between the point and the digit.
      out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return out;
  }
  out += digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  out += "E" + std::to_string(exponent);
  return out;
}

std::string Trim(std::string_view text) {
  size_t b = 0, e = text.size();
  while (b < e && IsTrimmed(text[b])) ++b;
  while (e > b && IsTrimmed(text[e - 1])) --e;
  return std::string(text.substr(b, e - b));
}

std::string AsciiUpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

StrArr Split(std::string_view text, char delimiter) {
  StrArr parts;
  size_t from = 0;
  while (true) {
    const size_t at = text.find(delimiter, from);
    if (at == std::string_view::npos) {
      // The text's end closes the last part unless a delimiter already did.
      if (from < text.size() || text.empty()) parts.push_back(Trim(text.substr(from)));
      break;
    }
    parts.push_back(Trim(text.substr(from, at - from)));
    from = at + 1;
  }
  return parts;
}

std::string DeleteAll(std::string_view what, std::string_view text) {
  std::string s(text);
  // An empty search text would be found at every position and erase nothing, so the loop would
  // never end.
  if (what.empty()) return s;
  size_t from = 0;
  while (true) {
    const size_t at = s.find(what, from);
    if (at == std::string::npos) return s;
    // Removing "ab" from "aabb" first leaves "ab", formed across the gap; stepping back one
    // character finds it, and the result is empty.
    s.erase(at, what.size());
    // Text before `at` held no occurrence, so a new one must straddle the removal point.
    from = at >= what.size() - 1 ? at - (what.size() - 1) : 0;
  }
}

std::string GetShortVersion(std::string_view text) {
  const size_t at = text.find('(');
  if (at == std::string_view::npos) return std::string(text);
  return Trim(text.substr(0, at));
}

size_t Utf16Length(std::string_view utf8) {
  // Only lead bytes are counted, so nothing is decoded: a three-byte character adds 1, a four-byte
  // one adds 2.
  size_t n = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    n += c >= 0xF0 ? 2 : 1;            // characters beyond the BMP take a surrogate pair
  }
  return n;
}

std::string KeyText(int32_t key) { return "$" + Hex32Text(static_cast<uint32_t>(key)); }

std::string DropChars(std::string_view text, size_t n) {
  // A lead byte and the continuation bytes behind it go together, so a character is not cut in
  // half. A text with fewer than n characters gives an empty result.
  size_t i = 0;
  while (n > 0 && i < text.size()) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    --n;
  }
  return std::string(text.substr(i));
}

std::u16string Utf16Of(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toStdU16String();
}

std::string Utf8Of(std::u16string_view utf16) {
  // Most names are ASCII: their UTF-8 text is one byte per unit.
  std::string ascii(utf16.size(), '\0');
  for (size_t i = 0; i < utf16.size(); ++i) {
    // The first unit outside ASCII abandons the copy, and Qt converts the whole text from its
    // start.
    if (utf16[i] >= 0x80)
      return QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size())).toStdString();
    ascii[i] = static_cast<char>(utf16[i]);
  }
  return ascii;
}

std::string Utf8Of(char32_t ch) {
  std::string s;
  if (ch < 0x80) {
    s += char(ch);
  } else if (ch < 0x800) {
    s += char(0xC0 | (ch >> 6));
    s += char(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    // The lead byte tells the length and later bytes carry six bits apiece: U+20AC becomes E2 82
    // AC.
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

namespace {

// The code point of the UTF-8 sequence at s[i], moving i past it; an invalid byte stands for itself.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
  auto b0 = static_cast<unsigned char>(s[i]);
  // The high bits of the lead byte give the length; 0 marks a byte that cannot start a sequence.
  int len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
  if (len <= 1 || i + static_cast<size_t>(len) > s.size()) {
    ++i;
    return b0;
  }
  uint32_t cp = b0 & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
    // Only the lead byte is consumed here, so the bytes after it are read afresh by the next
    // calls.
    if ((b >> 6) != 2) {
      ++i;
      return b0;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<size_t>(len);
  return cp;
}

// Two different code points by their first UTF-16 code unit: beyond the BMP as the high surrogate.
int CompareCodePointsUtf16(uint32_t a, uint32_t b) {
  // High surrogates start at 0xD800, below the BMP characters from U+E000 up. So U+FF5E sorts
  // after U+1F600, whose first unit is 0xD83D, although its code point is smaller. When both are
  // on the same side of U+10000, plain code point order agrees with UTF-16 order.
  const bool sa = a >= 0x10000, sb = b >= 0x10000;
  if (sa != sb) {
    const uint32_t bmp = sa ? b : a;
    const bool bmpFirst = bmp < 0xD800;
    return (sa ? bmpFirst : !bmpFirst) ? 1 : -1;
  }
  return a < b ? -1 : 1;
}

}  // namespace

int CompareUtf16Order(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    // Equal ASCII bytes are whole characters, so they are passed without decoding.
    if (a[i] == b[j] && static_cast<unsigned char>(a[i]) < 0x80) {
      ++i, ++j;
      continue;
    }
    const uint32_t ca = NextCodePoint(a, i), cb = NextCodePoint(b, j);
    if (ca != cb) return CompareCodePointsUtf16(ca, cb);
  }
  // One text is the start of the other; the longer one sorts later.
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendHexByte(std::string& s, uint8_t b) {
  s.push_back(HexDigitChar(b >> 4));
  s.push_back(HexDigitChar(b));
}

std::string Hex32Text(uint32_t v) {
  std::string s;
  s.reserve(8);
  // Going from the top byte down keeps leading zeros, so 10 gives "0000000A".
  for (int shift = 24; shift >= 0; shift -= 8) AppendHexByte(s, static_cast<uint8_t>(v >> shift));
  return s;
}

std::optional<uint32_t> ReadHex32(std::string_view digits) {
  if (auto v = ReadHexDigits(digits, 8)) return static_cast<uint32_t>(*v);
  return std::nullopt;
}

std::optional<uint64_t> ReadHex64(std::string_view digits) { return ReadHexDigits(digits, 16); }

}  // namespace korvane
