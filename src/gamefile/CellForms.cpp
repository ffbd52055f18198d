#include "gamefile/CellForms.h"

#include <array>
#include <charconv>
#include <cstddef>

#include "base/ByteReader.h"
#include "base/GameFileError.h"
#include "base/TextHelpers.h"

namespace korvane {

namespace {

// Two upper-case hex digits of each of `n` bytes, in their order, from `out` on; the end.
char* WriteHex(char* out, const std::uint8_t* bytes, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    *out++ = HexDigitChar(bytes[i] >> 4);
    *out++ = HexDigitChar(bytes[i] & 15);
  }
  return out;
}

// The game's own formula, in floating point: 99 - (222 - b) / 3, at most four characters; made
// at the first use, not at start-up.
const std::array<std::string, 256>& RatingTexts() {
  static const std::array<std::string, 256> t = [] {
    std::array<std::string, 256> texts;
    for (int b = 0; b < 256; ++b) {
      std::string s = FormatFloat15(99.0 - (222.0 - b) / 3.0);
      if (s.size() > 4) s.resize(4);
      texts[static_cast<std::size_t>(b)] = s;
    }
    return texts;
  }();
  return t;
}

// The rating texts as cells made ready once.
const std::array<TTextRowBuilder::TShortCell, 256>& RatingCells() {
  static const std::array<TTextRowBuilder::TShortCell, 256> t = [] {
    std::array<TTextRowBuilder::TShortCell, 256> cells{};
    for (std::size_t b = 0; b < 256; ++b) cells[b] = TTextRowBuilder::TShortCell(RatingTexts()[b]);
    return cells;
  }();
  return t;
}

// Bits a..b (b - a < 32) of the little-endian bit string that starts at `field`, which holds
// at least b / 8 + 1 bytes.
std::uint32_t RecordBits(const std::uint8_t* field, unsigned a, unsigned b) {
  const unsigned n = b / 8 + 1;
  std::uint64_t v = 0;
  for (unsigned i = 0; i < n && i < 8; ++i) v |= std::uint64_t{field[i]} << (8 * i);
  const unsigned width = b - a + 1;
  return static_cast<std::uint32_t>((v >> a) & ((std::uint64_t{1} << width) - 1));
}

// Room made for each cell of a run: any 64-bit decimal, six hex digits.
constexpr std::size_t kCellRoom = 20;

}  // namespace

std::string IntText(std::int64_t v) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

const std::string& RatingText(std::uint8_t b) { return RatingTexts()[b]; }

int WeightValue(std::uint8_t flagByte, std::uint8_t weightByte) {
  if (weightByte < 128) return weightByte + 128;
  return 2 * weightByte + (flagByte != 0 ? 1 : 0);
}

int DraftYearValue(std::uint8_t b) { return b < 47 ? 2000 + b : 1900 + b; }

void AppendFieldTexts(std::span<const RFieldForm> fields, const std::uint8_t* rec, TTextRowBuilder& row) {
  TTextRowBuilder::TRun run(row, kCellRoom * fields.size(), fields.size());
  const auto& ratings = RatingCells();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const RFieldForm& f = fields[i];
    const std::uint8_t* p = rec + f.Offset;
    switch (f.Form) {
      case TCellForm::fmU8:
        run.AddInt(p[0]);
        break;
      case TCellForm::fmS8:
        run.AddInt(static_cast<std::int8_t>(p[0]));
        break;
      case TCellForm::fmNegS8:
        run.AddInt(-static_cast<std::int32_t>(static_cast<std::int8_t>(p[0])));
        break;
      case TCellForm::fmU16:
        run.AddInt(LoadLe16(p));
        break;
      case TCellForm::fmS16:
        run.AddInt(static_cast<std::int16_t>(LoadLe16(p)));
        break;
      case TCellForm::fmU32:
        run.AddInt(LoadLe32(p));
        break;
      case TCellForm::fmS32:
        run.AddInt(static_cast<std::int32_t>(LoadLe32(p)));
        break;
      case TCellForm::fmU8Plus:
        run.AddInt(std::int64_t{p[0]} + f.Extra);
        break;
      case TCellForm::fmBits:
        run.AddInt(RecordBits(p, f.BitFrom, f.BitTo));
        break;
      case TCellForm::fmHex: {
        const auto n = static_cast<std::size_t>(f.Extra > 0 ? f.Extra : 0);
        // The room of the cells after this one stays free.
        if (2 * n > kCellRoom) run.Reserve(2 * n + kCellRoom * (fields.size() - i - 1));
        run.End(WriteHex(run.Chars(), p, n));
        break;
      }
      case TCellForm::fmColor: {
        const std::uint8_t rgb[3] = {p[2], p[1], p[0]};  // R, G, B
        run.End(WriteHex(run.Chars(), rgb, 3));
        break;
      }
      case TCellForm::fmRating:
        run.Add(ratings[p[0]]);
        break;
      case TCellForm::fmWeight:
        run.AddInt(WeightValue(p[0], p[1]));
        break;
      case TCellForm::fmDraftYear:
        run.AddInt(DraftYearValue(p[0]));
        break;
      case TCellForm::fmString:
      case TCellForm::fmLink:
        run.Done();
        throw EGameFile("Invalid field form", "offset " + std::to_string(f.Offset));
    }
  }
  run.Done();
}

}  // namespace korvane
