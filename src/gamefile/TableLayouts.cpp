#include "gamefile/TableLayouts.h"

#include <limits>

#include "base/GameFileError.h"

namespace korvane {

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

std::string HexValueText(std::int32_t v) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto u = static_cast<std::uint32_t>(v);
  std::string s(8, '0');
  for (int i = 0; i < 8; ++i) s[static_cast<std::size_t>(7 - i)] = kHex[(u >> (4 * i)) & 15u];
  return s;
}

std::int32_t ArenaReference(std::int32_t v, std::int32_t record, std::int32_t distance) {
  // The game's own magnitude test wraps for INT32_MIN, which therefore counts as small; taken
  // here without the overflow.
  if (v == std::numeric_limits<std::int32_t>::min() || (v >= -20 && v <= 20)) return -1;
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

std::vector<std::string> BuildTableRow(const RTableLayout& layout, const ByteReader& rec, IRowFrame& frame) {
  std::vector<std::string> row;
  row.reserve(layout.Columns.size() + 2);
  row.emplace_back();
  row.push_back(IntText(frame.Record()));
  int column = 2;
  for (const RTableColumn& c : layout.Columns) {
    const RFieldForm& f = c.Field;
    switch (c.Form) {
      case TTableForm::tfShared:
        if (f.Form == TCellForm::fmString)
          row.push_back(frame.Name(column, f.Offset, rec.ReadI32(f.Offset)));
        else if (f.Form == TCellForm::fmLink)
          row.push_back(frame.Link(column, f.Offset, rec.ReadI32(f.Offset), f.Extra));
        else
          row.push_back(FieldText(f, rec));
        break;
      case TTableForm::tfArenaRef:
        row.push_back(IntText(ArenaReference(rec.ReadI32(f.Offset), frame.Record(), frame.ArenaDistance())));
        break;
      case TTableForm::tfHexValue:
        row.push_back(HexValueText(rec.ReadI32(f.Offset)));
        break;
      case TTableForm::tfPacked:
        row.push_back(IntText(PackedValue(rec.ReadI32(f.Offset), c.Mod, c.Div, c.DivFirst)));
        break;
      case TTableForm::tfNonZero:
        row.emplace_back(rec.ReadU8(f.Offset) != 0 ? "1" : "0");
        break;
    }
    ++column;
  }
  return row;
}

}  // namespace korvane
