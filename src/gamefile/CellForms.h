#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/ByteReader.h"
#include "base/TextRow.h"

namespace korvane {

// The conversions from record bytes to cell texts that every table layout uses. A layout is a
// table of RFieldForm, one per column; string and link cells need the parse frame (pool lookups
// and link resolution), every other form is a pure function of the record bytes.

enum class TCellForm : std::uint8_t {
  fmString,     // name key from a s32 string pointer (parse frame)
  fmLink,       // record index of a s32 link into the table in slot `Extra` (parse frame)
  fmU8,         // unsigned byte
  fmS8,         // signed byte
  fmNegS8,      // minus the signed byte, in 32 bits (-128 shows 128)
  fmU16,        // unsigned 16-bit
  fmS16,        // signed 16-bit
  fmU32,        // unsigned 32-bit, 0 to 4294967295
  fmS32,        // signed 32-bit
  fmU8Plus,     // unsigned byte plus the constant `Extra`
  fmBits,       // bits BitFrom..BitTo of the little-endian bit string that starts at Offset
  fmHex,        // `Extra` bytes from Offset, two upper-case hex digits each, in memory order
  fmColor,      // RColor (B, G, R, A in memory order) as RRGGBB
  fmRating,     // rating byte: 25 + b / 3, 15 significant digits, cut to four characters
  fmWeight,     // player weight rule over bytes Offset (flag) and Offset + 1
  fmDraftYear,  // 0..46 -> 2000..2046, 47..255 -> 1947..2155
};

struct RFieldForm {
  TCellForm Form;
  std::uint16_t Offset;
  std::uint8_t BitFrom = 0;
  std::uint8_t BitTo = 0;
  std::int32_t Extra = 0;
};

// Bytes a field of this form reads from its offset on (for layout checks and bounds).
constexpr int FieldWidth(const RFieldForm& f) {
  switch (f.Form) {
    case TCellForm::fmU8:
    case TCellForm::fmS8:
    case TCellForm::fmNegS8:
    case TCellForm::fmU8Plus:
    case TCellForm::fmRating:
    case TCellForm::fmDraftYear:
      return 1;
    case TCellForm::fmU16:
    case TCellForm::fmS16:
    case TCellForm::fmWeight:
      return 2;
    case TCellForm::fmBits:
      return f.BitTo / 8 + 1;
    case TCellForm::fmHex:
      return f.Extra;
    default:
      return 4;
  }
}

// Whether every field of a layout lies inside records of `size` bytes, with bit ranges that
// fit a 32-bit value; the record layouts are checked with it at compile time.
template <typename Layout>
constexpr bool LayoutFits(const Layout& layout, int size) {
  for (const RFieldForm& f : layout) {
    if (f.Offset + FieldWidth(f) > size) return false;
    if (f.Form == TCellForm::fmBits && (f.BitTo < f.BitFrom || f.BitTo - f.BitFrom >= 32)) return false;
  }
  return true;
}

// Decimal texts, "-" for negatives, no separators.
std::string IntText(std::int64_t v);

// Text of a rating byte ("25", "25.3", "100.", "110").
const std::string& RatingText(std::uint8_t b);
int WeightValue(std::uint8_t flagByte, std::uint8_t weightByte);
int DraftYearValue(std::uint8_t b);

// Appends the cell texts of fields whose forms need no parse frame (every form but fmString and
// fmLink) to `row`, in order. `rec` is the record's first byte; the caller has made sure that
// the fields lie inside the record (a layout that fits, LayoutFits, over a record checked to be
// whole). One loop over a run of fields: the loaders convert most cells this way.
void AppendFieldTexts(std::span<const RFieldForm> fields, const std::uint8_t* rec, TTextRowBuilder& row);

}  // namespace korvane
