#include "gamefile/LayoutBuilders.h"

namespace korvane {

using namespace layout;

// RArena, 76 bytes. Column 2 shows the string declared FullName (0x00) and column 3 the one
// declared ShortName (0x04): the captions follow what the game shows there.
const RTableLayout& ArenaLayout() {
  static const RTableLayout l{kArenasKey, kArenaBytes, kArenasSlot, [] {
                                std::vector<RTableColumn> c{Str(0x00), Str(0x04), Bits(0x2C, 0, 2),
                                                            Bits(0x2C, 3, 7), Of(EForm::fmS32, 0x34)};
                                for (int off = 0x08; off <= 0x28; off += 4)
                                  c.push_back(Str(off));              // Model3D .. StateAbbr
                                c.push_back(Of(EForm::fmU16, 0x32));  // Capacity
                                return c;
                              }()};
  return l;
}

}  // namespace korvane
