#include "gamefile/LayoutBuilders.h"

namespace korvane {

using namespace layout;

// RTeam, 668 bytes: rotations at 0x00, situationals at 0x124, staff at 0xF8, records at 0x220.
const RTableLayout& TeamLayout() {
  static const RTableLayout l{kTeamsKey, kTeamBytes, kTeamsSlot, [] {
                                std::vector<RTableColumn> c{Str(0xA0),
                                                            Str(0xE4),
                                                            Str(0xE8),
                                                            Str(0xA4),
                                                            Str(0x218),
                                                            Str(0x20C),
                                                            Of(EForm::fmU8, 0xCC),
                                                            Of(EForm::fmU16, 0xB4),
                                                            Own(ETableForm::tfArenaRef, 0xB0)};
                                for (int off : {0xD8, 0xDC, 0xE0, 0x270, 0x274, 0x278, 0x27C, 0x298})
                                  c.push_back(Link(off, kTeamsSlot));
                                c.push_back(Of(EForm::fmU8, 0xB9));  // PlNum
                                for (int i = 0; i < 40; ++i)
                                  c.push_back(Link(4 * i, kPlayersSlot));  // Rotations
                                for (int i = 0; i < 35; ++i)
                                  c.push_back(Link(0x124 + 4 * i, kPlayersSlot));  // Situationals
                                for (int i = 0; i < 7; ++i)
                                  c.push_back(Link(0xF8 + 4 * i, kStaffSlot));  // Staff
                                c.push_back(Of(EForm::fmU8, 0x1D6));            // LastSeasonStats
                                c.push_back(Of(EForm::fmU8, 0x1D7));
                                for (int i = 0; i < 18; ++i)
                                  c.push_back(Of(EForm::fmU16, 0x1B0 + 2 * i));  // Stats
                                for (int i = 0; i < 20; ++i)
                                  c.push_back(Link(0x220 + 4 * i, kRecordsSlot));  // Records
                                return c;
                              }()};
  return l;
}

}  // namespace korvane
