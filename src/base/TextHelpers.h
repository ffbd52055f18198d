#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

using StrArr = std::vector<std::string>;

// The integer text reading used throughout: optional leading blanks, one optional "+" or "-",
// then decimal digits or, after "$", "x", "X", "0x" or "0X", hexadecimal digits, nothing after.
// Decimal values must lie in the signed 32-bit range; hexadecimal values may have up to eight
// significant digits and are taken as a 32-bit pattern (so "$FFFFFFFF" is -1).
std::optional<int32_t> TryStrToInt(std::string_view text);
// As TryStrToInt; throws EGameFile "'abc' is not a valid integer value" when the text does not read.
int32_t StrToInt(std::string_view text);

// Decimal numbers with "." as separator whatever the locale: optional blanks, optional sign,
// digits with an optional fraction, an optional exponent, optional trailing blanks. A magnitude
// below the smallest double reads as 0 with its sign; one above the largest reads as no number.
std::optional<double> TryStrToFloat(std::string_view text);
// Throws EGameFile "'abc' is not a valid floating point value".
double StrToFloat(std::string_view text);

// The general decimal form with at most 15 significant digits and "." as separator: fixed notation
// from 1E-5 up to 15 integer digits ("75", "0.5", "91.7", "2147483648"), otherwise "1.5E-7", "1E15".
std::string FormatFloat15(double value);

// Leading and trailing blanks and control characters (bytes up to 0x20) removed.
std::string Trim(std::string_view text);

// The text with its ASCII letters in upper case; every other byte unchanged.
std::string AsciiUpperCase(std::string_view text);

// The text cut before every delimiter into trimmed parts; a trailing delimiter adds no empty part,
// an empty text gives one empty part, two delimiters in a row give an empty part between them.
StrArr Split(std::string_view text, char delimiter);

// Removes `what` from `text` until none is left, also occurrences formed by a removal.
std::string DeleteAll(std::string_view what, std::string_view text);

// "GID         (Graphics ID)" -> "GID": the trimmed part before the first "(", or the text unchanged.
std::string GetShortVersion(std::string_view text);

// `text` without its first `n` characters (code points); a sort marker is two.
std::string DropChars(std::string_view text, size_t n);

// Number of UTF-16 code units of a UTF-8 text: the length the string pool and the grid count.
size_t Utf16Length(std::string_view utf8);
// UTF-8 and UTF-16 conversions; an invalid sequence becomes U+FFFD, a lone surrogate "?".
std::u16string Utf16Of(std::string_view utf8);
std::string Utf8Of(std::u16string_view utf16);
// The UTF-8 bytes of one code point; "" beyond U+10FFFF.
std::string Utf8Of(char32_t ch);
// Orders two UTF-8 texts as their UTF-16 code units (-1, 0 or 1), without converting them; a byte
// that starts no valid sequence orders as the code point of its own value.
int CompareUtf16Order(std::string_view a, std::string_view b);

// Value of a hexadecimal digit of either case; -1 for any other character.
int HexDigitValue(char c);
// The upper-case hexadecimal digit of a value 0..15.
constexpr char HexDigitChar(unsigned v) { return "0123456789ABCDEF"[v & 15]; }
// Appends the two upper-case hexadecimal digits of a byte, high digit first.
void AppendHexByte(std::string& s, uint8_t b);
// The eight upper-case hexadecimal digits of a 32-bit pattern, most significant first ("12345678").
std::string Hex32Text(uint32_t v);
// A run of hexadecimal digits, nothing else, as a 32-bit pattern (up to 8 significant digits: the
// integer reading of cells and filters) or a 64-bit one (up to 16: the sort keys of hex columns).
std::optional<uint32_t> ReadHex32(std::string_view digits);
std::optional<uint64_t> ReadHex64(std::string_view digits);

// A table key as the texts write it: "$" and eight upper-case hexadecimal digits ("$B3DC339E").
std::string KeyText(int32_t key);

}  // namespace korvane
