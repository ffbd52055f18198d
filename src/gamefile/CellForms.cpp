#include "gamefile/CellForms.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstring>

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

// A text of at most four characters stored so that it is copied with one 4-byte move.
struct RShortText {
  char Chars[4];
  std::uint8_t Size;
};

// The small counts and ratings that most cells hold: "0" to "999".
const std::array<RShortText, 1000> kSmallInts = [] {
  std::array<RShortText, 1000> t{};
  for (int v = 0; v < 1000; ++v) {
    auto& e = t[static_cast<std::size_t>(v)];
    e.Size = static_cast<std::uint8_t>(std::to_chars(e.Chars, e.Chars + 4, v).ptr - e.Chars);
  }
  return t;
}();

const std::array<RShortText, 256> kRatingCells = [] {
  std::array<RShortText, 256> t{};
  for (std::size_t b = 0; b < 256; ++b) {
    const std::string& s = kRatingTexts[b];
    s.copy(t[b].Chars, 4);
    t[b].Size = static_cast<std::uint8_t>(s.size());
  }
  return t;
}();

// Room made for each cell of a run: any 64-bit decimal, six hex digits, four rating characters.
constexpr std::size_t kCellRoom = 20;

char* WriteShort(char* out, const RShortText& t) {
  std::memcpy(out, t.Chars, 4);  // kCellRoom characters are free from `out` on
  return out + t.Size;
}

[[gnu::noinline]] char* WriteAnyInt(char* out, std::int64_t v) { return std::to_chars(out, out + 20, v).ptr; }

inline char* WriteInt(char* out, std::int64_t v) {
  if (v >= 0 && v < 1000) return WriteShort(out, kSmallInts[static_cast<std::size_t>(v)]);
  return WriteAnyInt(out, v);
}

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
  TTextRowBuilder::TRun run(row, kCellRoom * fields.size(), fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const RFieldForm& f = fields[i];
    const std::uint8_t* p = rec + f.Offset;
    char* out = run.Chars();
    switch (f.Form) {
      case TCellForm::fmU8:
        out = WriteShort(out, kSmallInts[p[0]]);
        break;
      case TCellForm::fmS8:
        out = WriteInt(out, static_cast<std::int8_t>(p[0]));
        break;
      case TCellForm::fmNegS8:
        out = WriteInt(out, -static_cast<std::int32_t>(static_cast<std::int8_t>(p[0])));
        break;
      case TCellForm::fmU16:
        out = WriteInt(out, LoadLe16(p));
        break;
      case TCellForm::fmS16:
        out = WriteInt(out, static_cast<std::int16_t>(LoadLe16(p)));
        break;
      case TCellForm::fmU32:
        out = WriteInt(out, LoadLe32(p));
        break;
      case TCellForm::fmS32:
        out = WriteInt(out, static_cast<std::int32_t>(LoadLe32(p)));
        break;
      case TCellForm::fmU8Plus:
        out = WriteInt(out, std::int64_t{p[0]} + f.Extra);
        break;
      case TCellForm::fmBits:
        out = WriteInt(out, RecordBits(p, f.BitFrom, f.BitTo));
        break;
      case TCellForm::fmHex: {
        const auto n = static_cast<std::size_t>(f.Extra > 0 ? f.Extra : 0);
        if (2 * n > kCellRoom) {
          // The room of the cells after this one stays free.
          run.Reserve(2 * n + kCellRoom * (fields.size() - i - 1));
          out = run.Chars();
        }
        out = WriteHex(out, p, n);
        break;
      }
      case TCellForm::fmColor: {
        const std::uint8_t rgb[3] = {p[2], p[1], p[0]};  // R, G, B
        out = WriteHex(out, rgb, 3);
        break;
      }
      case TCellForm::fmRating:
        out = WriteShort(out, kRatingCells[p[0]]);
        break;
      case TCellForm::fmWeight:
        out = WriteInt(out, WeightValue(p[0], p[1]));
        break;
      case TCellForm::fmDraftYear:
        out = WriteInt(out, DraftYearValue(p[0]));
        break;
      case TCellForm::fmString:
      case TCellForm::fmLink:
        run.Done();
        throw EGameFile("Invalid field form", "offset " + std::to_string(f.Offset));
    }
    run.End(out);
  }
  run.Done();
}

}  // namespace korvane
