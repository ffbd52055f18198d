#include "gamefile/CellForms.h"

#include <array>
#include <charconv>

#include "base/GameFileError.h"
#include "base/TextHelpers.h"

namespace korvane {

namespace {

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
