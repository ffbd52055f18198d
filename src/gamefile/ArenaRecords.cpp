#include "gamefile/LayoutBuilders.h"

namespace korvane {

using namespace layout;

namespace {

// RArena, 76 bytes. Column 2 shows the string declared FullName (0x00) and column 3 the one
// declared ShortName (0x04): the captions follow what the game shows there.
constexpr std::vector<RTableColumn> ArenaColumns() {
  std::vector<RTableColumn> c{NameColumn(0x00), NameColumn(0x04), BitsColumn(0x2C, 0, 2),
                              BitsColumn(0x2C, 3, 7), FormColumn(TCellForm::fmS32, 0x34)};
  for (int off = 0x08; off <= 0x28; off += 4) c.push_back(NameColumn(off));  // Model3D .. StateAbbr
  c.push_back(FormColumn(TCellForm::fmU16, 0x32));                           // Capacity
  return c;
}
static_assert(ColumnsFit(ArenaColumns(), kArenaBytes), "every arena field lies inside the record");

}  // namespace

const RTableLayout& ArenaLayout() {
  static const RTableLayout l{kArenasKey, kArenaBytes, kArenasSlot, ArenaColumns()};
  return l;
}

}  // namespace korvane
