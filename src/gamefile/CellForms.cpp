#include "gamefile/CellForms.h"

#include <array>
#include <charconv>

#include "gamefile/base/GameFileError.h"

namespace korvane {

namespace {

[[noreturn]] void FieldOutside(std::span<const std::uint8_t> rec, std::size_t off, std::size_t n) {
  throw EGameFile("Stream read error", "record field at offset " + std::to_string(off) + ": " +
                                           std::to_string(n) + " bytes needed, record holds " +
                                           std::to_string(rec.size()));
}

inline void Need(std::span<const std::uint8_t> rec, std::size_t off, std::size_t n) {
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
    char buf[40];
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    std::string s(buf, r.ptr);
    if (s.size() > 4) s.resize(4);
    t[static_cast<std::size_t>(b)] = s;
  }
  return t;
}

}  // namespace

int FieldWidth(const RFieldForm& f) {
  switch (f.Form) {
    case EForm::fmString:
    case EForm::fmLink:
    case EForm::fmU32:
    case EForm::fmS32:
    case EForm::fmColor:
      return 4;
    case EForm::fmU16:
    case EForm::fmS16:
    case EForm::fmWeight:
      return 2;
    case EForm::fmBits:
      return f.BitTo / 8 + 1;
    case EForm::fmHex:
      return f.Extra;
    default:
      return 1;
  }
}

std::uint32_t RecordU32(std::span<const std::uint8_t> rec, std::size_t off) {
  Need(rec, off, 4);
  return static_cast<std::uint32_t>(rec[off]) | static_cast<std::uint32_t>(rec[off + 1]) << 8 |
         static_cast<std::uint32_t>(rec[off + 2]) << 16 | static_cast<std::uint32_t>(rec[off + 3]) << 24;
}

std::uint16_t RecordU16(std::span<const std::uint8_t> rec, std::size_t off) {
  Need(rec, off, 2);
  return static_cast<std::uint16_t>(rec[off] | rec[off + 1] << 8);
}

std::uint8_t RecordU8(std::span<const std::uint8_t> rec, std::size_t off) {
  Need(rec, off, 1);
  return rec[off];
}

std::uint32_t RecordBits(std::span<const std::uint8_t> rec, std::size_t off, unsigned a, unsigned b) {
  const std::size_t n = b / 8 + 1;
  Need(rec, off, n);
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < n && i < 8; ++i) v |= static_cast<std::uint64_t>(rec[off + i]) << (8 * i);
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

std::string FieldText(const RFieldForm& f, std::span<const std::uint8_t> rec) {
  switch (f.Form) {
    case EForm::fmU8:
      return IntText(RecordU8(rec, f.Offset));
    case EForm::fmS8:
      return IntText(static_cast<std::int8_t>(RecordU8(rec, f.Offset)));
    case EForm::fmNegS8:
      return IntText(-static_cast<std::int32_t>(static_cast<std::int8_t>(RecordU8(rec, f.Offset))));
    case EForm::fmU16:
      return IntText(RecordU16(rec, f.Offset));
    case EForm::fmS16:
      return IntText(static_cast<std::int16_t>(RecordU16(rec, f.Offset)));
    case EForm::fmU32:
      return IntText(RecordU32(rec, f.Offset));
    case EForm::fmS32:
      return IntText(RecordS32(rec, f.Offset));
    case EForm::fmU8Plus:
      return IntText(std::int64_t{RecordU8(rec, f.Offset)} + f.Extra);
    case EForm::fmBits:
      return IntText(RecordBits(rec, f.Offset, f.BitFrom, f.BitTo));
    case EForm::fmHex: {
      Need(rec, f.Offset, static_cast<std::size_t>(f.Extra));
      std::string s;
      s.reserve(static_cast<std::size_t>(2 * f.Extra));
      for (int i = 0; i < f.Extra; ++i) AppendHexByte(s, rec[f.Offset + static_cast<std::size_t>(i)]);
      return s;
    }
    case EForm::fmColor: {
      Need(rec, f.Offset, 4);
      std::string s;
      s.reserve(6);
      AppendHexByte(s, rec[f.Offset + 2u]);  // R
      AppendHexByte(s, rec[f.Offset + 1u]);  // G
      AppendHexByte(s, rec[f.Offset]);       // B
      return s;
    }
    case EForm::fmRating:
      return RatingText(RecordU8(rec, f.Offset));
    case EForm::fmWeight:
      return IntText(WeightValue(RecordU8(rec, f.Offset), RecordU8(rec, f.Offset + 1u)));
    case EForm::fmDraftYear:
      return IntText(DraftYearValue(RecordU8(rec, f.Offset)));
    case EForm::fmString:
    case EForm::fmLink:
      break;
  }
  throw EGameFile("Invalid field form", "offset " + std::to_string(f.Offset));
}

}  // namespace korvane
