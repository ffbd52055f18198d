/*
 * Turns the bytes of one record into the cell texts of its row, as directed by a table layout.
 * TLayoutRows sorts the columns into steps once, and Build then runs these steps for each record.
 * Neighbouring plain fields go to AppendFieldTexts in one call, strings and links are resolved by
 * the IRowFrame, and the remaining forms have their own conversions here.
 */
#include "gamefile/TableLayouts.h"

#include <limits>

#include "base/GameFileError.h"
#include "base/TextHelpers.h"

namespace korvane {

// A mod of 0 means no reduction. The order matters: x = 1234, mod 100, div 10 gives 123 % 100 = 23
// with divFirst and 34 / 10 = 3 without.
std::int32_t PackedValue(std::int32_t x, std::int32_t mod, std::int32_t div, bool divFirst) {
  // The layouts' divisors are positive constants, so neither step can trap.
  if (div <= 0 || mod < 0) throw EGameFile("Division by zero", "packed field");
  if (divFirst) {
    const std::int32_t q = x / div;
    return mod == 0 ? q : q % mod;
  }
  const std::int32_t m = mod == 0 ? x : x % mod;
  return m / div;
}

void AppendHexValue(std::int32_t v, TTextRowBuilder& row) {
  const auto u = static_cast<std::uint32_t>(v);
  char* out = row.Extend(8);
  // Fills from the right, lowest four bits last, so small values keep their leading zeros.
  for (int i = 0; i < 8; ++i) out[7 - i] = HexDigitChar((u >> (4 * i)) & 15u);
  row.End();
}

std::int32_t ArenaReference(std::int32_t v, std::int32_t record, std::int32_t distance) {
  // The game's own magnitude test wraps for INT32_MIN, which therefore counts as small; taken
  // here without the overflow.
  if (v == std::numeric_limits<std::int32_t>::min() || (v >= -20 && v <= 20)) return -1;
  // The reference counts from its own record, so the record's distance from the table start is
  // added before dividing.
  const std::int32_t sum = AddI32(AddI32(AddI32(v, 175), distance), MulI32(record, kTeamBytes));
  return sum / kArenaBytes;
}

const RTableLayout* FindTableLayout(std::int32_t key) {
  if (key == kArenasKey) return &ArenaLayout();
  if (key == kTeamsKey) return &TeamLayout();
  if (key == kJerseysKey) return &JerseyLayout();
  for (const RTableLayout& l : OtherLayouts())
    if (l.Key == key) return &l;
  return nullptr;
}

// Count 0 marks a step for a single column. Plain, plain, link, plain becomes the steps {0, 2, 0},
// {0, 0, 2}, {2, 1, 0}, which keeps the column order.
TLayoutRows::TLayoutRows(const RTableLayout& layout) : layout_(layout) {
  for (std::size_t i = 0; i < layout.Columns.size(); ++i) {
    const RTableColumn& c = layout.Columns[i];
    const bool frameField = c.Field.Form == TCellForm::fmString || c.Field.Form == TCellForm::fmLink;
    if (c.Form == TTableForm::tfShared && !frameField) {
      if (steps_.empty() || steps_.back().Count == 0) steps_.push_back({fields_.size(), 0, 0});
      fields_.push_back(c.Field);
      ++steps_.back().Count;
    } else {
      steps_.push_back({0, 0, i});
    }
  }
}

void TLayoutRows::Build(const ByteReader& rec, IRowFrame& frame, TTextRowBuilder& row) const {
  // Checks the whole record once, because AppendFieldTexts gets a bare pointer.
  rec.Check(0, layout_.RecordBytes);
  const std::uint8_t* bytes = rec.Data();
  row.Add({});
  row.AddInt(frame.Record());
  for (const RStep& s : steps_) {
    if (s.Count != 0) {
      AppendFieldTexts(std::span<const RFieldForm>(fields_).subspan(s.From, s.Count), bytes, row);
      continue;
    }
    const RTableColumn& c = layout_.Columns[s.Column];
    const RFieldForm& f = c.Field;
    // The empty cell and the record number come before the layout's columns.
    const int column = static_cast<int>(s.Column) + 2;
    switch (c.Form) {
      case TTableForm::tfShared:
        if (f.Form == TCellForm::fmString)
          row.Add(frame.Name(column, f.Offset, rec.ReadI32(f.Offset)));
        else
          row.AddInt(frame.Link(column, f.Offset, rec.ReadI32(f.Offset), f.Extra));
        break;
      case TTableForm::tfArenaRef:
        row.AddInt(ArenaReference(rec.ReadI32(f.Offset), frame.Record(), frame.ArenaDistance()));
        break;
      case TTableForm::tfHexValue:
        AppendHexValue(rec.ReadI32(f.Offset), row);
        break;
      case TTableForm::tfPacked:
        row.AddInt(PackedValue(rec.ReadI32(f.Offset), c.Mod, c.Div, c.DivFirst));
        break;
      case TTableForm::tfNonZero:
        row.Add(rec.ReadU8(f.Offset) != 0 ? "1" : "0");
        break;
    }
  }
}

}  // namespace korvane
