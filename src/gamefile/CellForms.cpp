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

// The game's own formula, in floating point: 99 - (222 - b) / 3, at most four characters.
const std::array<std::string, 256> kRatingTexts = [] {
  std::array<std::string, 256> t;
  for (int b = 0; b < 256; ++b) {
    std::string s = FormatFloat15(99.0 - (222.0 - b) / 3.0);
    if (s.size() > 4) s.resize(4);
    t[static_cast<std::size_t>(b)] = s;
  }
  return t;
}();

}  // namespace

std::string IntText(std::int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

const std::string& RatingText(std::uint8_t b) { return kRatingTexts[b]; }

int WeightValue(std::uint8_t flagByte, std::uint8_t weightByte) {
  if (weightByte < 128) return weightByte + 128;
  return 2 * weightByte + (flagByte != 0 ? 1 : 0);
}

int DraftYearValue(std::uint8_t b) { return b < 47 ? 2000 + b : 1900 + b; }

void AppendFieldTexts(std::span<const RFieldForm> fields, const std::uint8_t* rec, TTextRowBuilder& row) {
  for (const RFieldForm& f : fields) {
    const std::uint8_t* p = rec + f.Offset;
    switch (f.Form) {
      case TCellForm::fmU8:
        row.AddInt(p[0]);
        break;
      case TCellForm::fmS8:
        row.AddInt(static_cast<std::int8_t>(p[0]));
        break;
      case TCellForm::fmNegS8:
        row.AddInt(-static_cast<std::int32_t>(static_cast<std::int8_t>(p[0])));
        break;
      case TCellForm::fmU16:
        row.AddInt(Le16(p));
        break;
      case TCellForm::fmS16:
        row.AddInt(static_cast<std::int16_t>(Le16(p)));
        break;
      case TCellForm::fmU32:
        row.AddInt(Le32(p));
        break;
      case TCellForm::fmS32:
        row.AddInt(static_cast<std::int32_t>(Le32(p)));
        break;
      case TCellForm::fmU8Plus:
        row.AddInt(std::int64_t{p[0]} + f.Extra);
        break;
      case TCellForm::fmBits:
        row.AddInt(RecordBits(p, f.BitFrom, f.BitTo));
        break;
      case TCellForm::fmHex:
        AppendHex(row, p, static_cast<std::size_t>(f.Extra > 0 ? f.Extra : 0));
        break;
      case TCellForm::fmColor: {
        const std::uint8_t rgb[3] = {p[2], p[1], p[0]};  // R, G, B
        AppendHex(row, rgb, 3);
        break;
      }
      case TCellForm::fmRating:
        row.Add(kRatingTexts[p[0]]);
        break;
      case TCellForm::fmWeight:
        row.AddInt(WeightValue(p[0], p[1]));
        break;
      case TCellForm::fmDraftYear:
        row.AddInt(DraftYearValue(p[0]));
        break;
      case TCellForm::fmString:
      case TCellForm::fmLink:
        throw EGameFile("Invalid field form", "offset " + std::to_string(f.Offset));
    }
  }
}

}  // namespace korvane
