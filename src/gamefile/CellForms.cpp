#include "gamefile/CellForms.h"

#include <array>
#include <charconv>
#include <cstddef>

#include "base/GameFileError.h"
#include "base/TextHelpers.h"

namespace korvane {

namespace {

// Two upper-case hex digits of each of `n` bytes, in their order.
void AppendHex(TTextRowBuilder& row, const std::uint8_t* bytes, std::size_t n) {
  char* out = row.Extend(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    *out++ = HexDigitChar(bytes[i] >> 4);
    *out++ = HexDigitChar(bytes[i] & 15);
  }
  row.End();
}

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t Le32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
         std::uint32_t{p[3]} << 24;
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

std::uint32_t RecordBits(const std::uint8_t* field, unsigned a, unsigned b) {
  const unsigned n = b / 8 + 1;
  std::uint64_t v = 0;
  for (unsigned i = 0; i < n && i < 8; ++i) v |= std::uint64_t{field[i]} << (8 * i);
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

void AppendFieldText(const RFieldForm& f, const std::uint8_t* rec, TTextRowBuilder& row) {
  const std::uint8_t* p = rec + f.Offset;
  switch (f.Form) {
    case TCellForm::fmU8:
      return row.AddInt(p[0]);
    case TCellForm::fmS8:
      return row.AddInt(static_cast<std::int8_t>(p[0]));
    case TCellForm::fmNegS8:
      return row.AddInt(-static_cast<std::int32_t>(static_cast<std::int8_t>(p[0])));
    case TCellForm::fmU16:
      return row.AddInt(Le16(p));
    case TCellForm::fmS16:
      return row.AddInt(static_cast<std::int16_t>(Le16(p)));
    case TCellForm::fmU32:
      return row.AddInt(Le32(p));
    case TCellForm::fmS32:
      return row.AddInt(static_cast<std::int32_t>(Le32(p)));
    case TCellForm::fmU8Plus:
      return row.AddInt(std::int64_t{p[0]} + f.Extra);
    case TCellForm::fmBits:
      return row.AddInt(RecordBits(p, f.BitFrom, f.BitTo));
    case TCellForm::fmHex:
      return AppendHex(row, p, static_cast<std::size_t>(f.Extra > 0 ? f.Extra : 0));
    case TCellForm::fmColor: {
      const std::uint8_t rgb[3] = {p[2], p[1], p[0]};
      return AppendHex(row, rgb, 3);
    }
    case TCellForm::fmRating:
      return row.Add(RatingText(p[0]));
    case TCellForm::fmWeight:
      return row.AddInt(WeightValue(p[0], p[1]));
    case TCellForm::fmDraftYear:
      return row.AddInt(DraftYearValue(p[0]));
    case TCellForm::fmString:
    case TCellForm::fmLink:
      break;
  }
  throw EGameFile("Invalid field form", "offset " + std::to_string(f.Offset));
}

}  // namespace korvane
