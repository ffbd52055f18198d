#include "gamefile/CellForms.h"

#include <array>
#include <charconv>
#include <optional>
#include <system_error>

#include "base/GameFileError.h"
#include "base/TextHelpers.h"

namespace korvane {

namespace {

[[noreturn]] void FieldOutside(std::span<std::uint8_t> rec, std::size_t off, std::size_t n) {
  throw EGameFile("Stream read error", "record field at offset " + std::to_string(off) + ": " +
                                           std::to_string(n) + " bytes needed, record holds " +
                                           std::to_string(rec.size()));
}

inline void Need(std::span<std::uint8_t> rec, std::size_t off, std::size_t n) {
  if (off > rec.size() || rec.size() - off < n) FieldOutside(rec, off, n);
}

constexpr char kHex[] = "0123456789ABCDEF";

void AppendHexByte(std::string& s, std::uint8_t b) {
  s.push_back(kHex[b >> 4]);
  s.push_back(kHex[b & 15]);
}

std::array<std::string, 256> MakeRatingTexts() {
  std::array<std::string, 256> t;
  for (int b = 0; b < 256; ++b) {
    // The game's own formula, in floating point: 99 - (222 - b) / 3.
    const double x = 99.0 - (222.0 - b) / 3.0;
    std::string s = FormatFloat15(x);
    if (s.size() > 4) s.resize(4);
    t[static_cast<std::size_t>(b)] = s;
  }
  return t;
}

}  // namespace

std::uint32_t RecordBits(const ByteReader& rec, std::int64_t off, unsigned a, unsigned b) {
  const auto n = static_cast<std::int64_t>(b / 8 + 1);
  const auto bytes = rec.Slice(off, n);
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < bytes.size() && i < 8; ++i) v |= std::uint64_t{bytes[i]} << (8 * i);
  const unsigned width = b - a + 1;
  return static_cast<std::uint32_t>((v >> a) & ((std::uint64_t{1} << width) - 1));
}

std::string IntText(std::int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

const std::string& RatingText(std::uint8_t b) {
  static const std::array<std::string, 256> texts = MakeRatingTexts();
  return texts[b];
}

int WeightValue(std::uint8_t flagByte, std::uint8_t weightByte) {
  if (weightByte < 128) return weightByte + 128;
  return 2 * weightByte + (flagByte != 0 ? 1 : 0);
}

int DraftYearValue(std::uint8_t b) { return b < 47 ? 2000 + b : 1900 + b; }

std::string FieldText(const RFieldForm& f, const ByteReader& rec) {
  switch (f.Form) {
    case TCellForm::fmU8:
      return IntText(rec.ReadU8(f.Offset));
    case TCellForm::fmS8:
      return IntText(rec.ReadI8(f.Offset));
    case TCellForm::fmNegS8:
      return IntText(-static_cast<std::int32_t>(rec.ReadI8(f.Offset)));
    case TCellForm::fmU16:
      return IntText(rec.ReadU16(f.Offset));
    case TCellForm::fmS16:
      return IntText(rec.ReadI16(f.Offset));
    case TCellForm::fmU32:
      return IntText(rec.ReadU32(f.Offset));
    case TCellForm::fmS32:
      return IntText(rec.ReadI32(f.Offset));
    case TCellForm::fmU8Plus:
      return IntText(std::int64_t{rec.ReadU8(f.Offset)} + f.Extra);
    case TCellForm::fmBits:
      return IntText(RecordBits(rec, f.Offset, f.BitFrom, f.BitTo));
    case TCellForm::fmHex: {
      std::string s;
      s.reserve(static_cast<std::size_t>(2 * f.Extra));
      for (std::uint8_t b : rec.Slice(f.Offset, f.Extra)) AppendHexByte(s, b);
      return s;
    }
    case TCellForm::fmColor: {
      const auto c = rec.Slice(f.Offset, 4);
      std::string s;
      s.reserve(6);
      AppendHexByte(s, c[2]);  // R
      AppendHexByte(s, c[1]);  // G
      AppendHexByte(s, c[0]);  // B
      return s;
    }
    case TCellForm::fmRating:
      return RatingText(rec.ReadU8(f.Offset));
    case TCellForm::fmWeight:
      return IntText(WeightValue(rec.ReadU8(f.Offset), rec.ReadU8(f.Offset + 1)));
    case TCellForm::fmDraftYear:
      return IntText(DraftYearValue(rec.ReadU8(f.Offset)));
    case TCellForm::fmString:
    case TCellForm::fmLink:
      break;
  }
  throw EGameFile("Invalid field form", "offset " + std::to_string(f.Offset));
}

}  // namespace korvane

namespace korvane {

namespace {

std::optional<std::int64_t> ParseDecimal(std::string_view t) {
  std::int64_t v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || t.empty()) return std::nullopt;
  return v;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool ParseHexBytes(std::string_view t, std::size_t n, std::uint8_t* out) {
  if (t.size() != 2 * n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    const int hi = HexDigit(t[2 * i]), lo = HexDigit(t[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<std::uint8_t>(hi << 4 | lo);
  }
  return true;
}

void Put(std::span<std::uint8_t> rec, std::size_t off, std::uint64_t v, std::size_t n) {
  Need(rec, off, n);
  for (std::size_t i = 0; i < n; ++i) rec[off + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

bool InRange(std::optional<std::int64_t> v, std::int64_t lo, std::int64_t hi) {
  return v && *v >= lo && *v <= hi;
}

std::optional<std::uint8_t> RatingByte(std::string_view t) {
  for (int b = 0; b < 256; ++b)
    if (RatingText(static_cast<std::uint8_t>(b)) == t) return static_cast<std::uint8_t>(b);
  // Not a text the form makes (more digits, "91.65"): the nearest byte.
  double x = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), x);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  if (!(x >= 25.0)) return std::nullopt;
  const double b = (x - 25.0) * 3.0 + 0.5;
  if (!(b < 256.0)) return std::nullopt;
  return static_cast<std::uint8_t>(b);
}

}  // namespace

bool StoreFieldText(const RFieldForm& f, std::span<std::uint8_t> rec, std::string_view text) {
  const std::size_t off = f.Offset;
  Need(rec, off, static_cast<std::size_t>(FieldWidth(f)));
  const auto v = ParseDecimal(text);
  switch (f.Form) {
    case TCellForm::fmU8:
      if (!InRange(v, 0, 255)) return false;
      Put(rec, off, static_cast<std::uint64_t>(*v), 1);
      return true;
    case TCellForm::fmS8:
      if (!InRange(v, -128, 127)) return false;
      Put(rec, off, static_cast<std::uint64_t>(*v), 1);
      return true;
    case TCellForm::fmNegS8:
      if (!InRange(v, -127, 128)) return false;
      Put(rec, off, static_cast<std::uint64_t>(-*v), 1);
      return true;
    case TCellForm::fmU16:
      if (!InRange(v, 0, 65535)) return false;
      Put(rec, off, static_cast<std::uint64_t>(*v), 2);
      return true;
    case TCellForm::fmS16:
      if (!InRange(v, -32768, 32767)) return false;
      Put(rec, off, static_cast<std::uint64_t>(*v), 2);
      return true;
    case TCellForm::fmU32:
      if (!InRange(v, 0, 4294967295)) return false;
      Put(rec, off, static_cast<std::uint64_t>(*v), 4);
      return true;
    case TCellForm::fmS32:
      if (!InRange(v, INT32_MIN, INT32_MAX)) return false;
      Put(rec, off, static_cast<std::uint64_t>(*v), 4);
      return true;
    case TCellForm::fmU8Plus:
      if (!InRange(v, f.Extra, std::int64_t{f.Extra} + 255)) return false;
      Put(rec, off, static_cast<std::uint64_t>(*v - f.Extra), 1);
      return true;
    case TCellForm::fmBits: {
      const unsigned width = f.BitTo - f.BitFrom + 1u;
      if (!InRange(v, 0, (std::int64_t{1} << width) - 1)) return false;
      const std::size_t n = f.BitTo / 8u + 1u;
      std::uint64_t all = 0;
      for (std::size_t i = 0; i < n; ++i) all |= std::uint64_t{rec[off + i]} << (8 * i);
      const std::uint64_t mask = ((std::uint64_t{1} << width) - 1) << f.BitFrom;
      all = (all & ~mask) | (static_cast<std::uint64_t>(*v) << f.BitFrom & mask);
      Put(rec, off, all, n);
      return true;
    }
    case TCellForm::fmHex: {
      std::uint8_t buf[64];
      const auto n = static_cast<std::size_t>(f.Extra);
      if (n > sizeof buf || !ParseHexBytes(text, n, buf)) return false;
      for (std::size_t i = 0; i < n; ++i) rec[off + i] = buf[i];
      return true;
    }
    case TCellForm::fmColor: {
      std::uint8_t rgb[3];
      if (!ParseHexBytes(text, 3, rgb)) return false;
      rec[off + 2] = rgb[0];
      rec[off + 1] = rgb[1];
      rec[off] = rgb[2];
      return true;
    }
    case TCellForm::fmRating: {
      const auto b = RatingByte(text);
      if (!b) return false;
      rec[off] = *b;
      return true;
    }
    case TCellForm::fmWeight:
      if (InRange(v, 128, 255)) {
        rec[off + 1] = static_cast<std::uint8_t>(*v - 128);
        return true;
      }
      if (InRange(v, 256, 511)) {
        rec[off + 1] = static_cast<std::uint8_t>(*v / 2);
        rec[off] = static_cast<std::uint8_t>(*v & 1);
        return true;
      }
      return false;
    case TCellForm::fmDraftYear:
      if (InRange(v, 2000, 2046)) {
        rec[off] = static_cast<std::uint8_t>(*v - 2000);
        return true;
      }
      if (InRange(v, 1947, 2155)) {
        rec[off] = static_cast<std::uint8_t>(*v - 1900);
        return true;
      }
      return false;
    case TCellForm::fmString:
    case TCellForm::fmLink:
      return false;
  }
  return false;
}

}  // namespace korvane
