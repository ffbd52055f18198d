/*
 * Lists the fields of one team record as grid columns and hands them out as a single shared
 * layout. Push order, not offset, decides the grid order, so an entry inserted midway shifts all
 * later columns.
 */
#include "gamefile/LayoutBuilders.h"

namespace korvane {

using namespace layout;

namespace {

// RTeam, 668 bytes: rotations at 0x00, situationals at 0x124, staff at 0xF8, records at 0x220.
constexpr std::vector<RTableColumn> TeamColumns() {
  std::vector<RTableColumn> c{NameColumn(0xA0),
                              NameColumn(0xE4),
                              NameColumn(0xE8),
                              NameColumn(0xA4),
                              NameColumn(0x218),
                              NameColumn(0x20C),
                              FormColumn(TCellForm::fmU8, 0xCC),
                              FormColumn(TCellForm::fmU16, 0xB4),
                              TableFormColumn(TTableForm::tfArenaRef, 0xB0)};
  // The last link, at 0x298, ends exactly at the record's 668 bytes.
  for (int off : {0xD8, 0xDC, 0xE0, 0x270, 0x274, 0x278, 0x27C, 0x298})
    c.push_back(LinkColumn(off, kTeamsSlot));
  c.push_back(FormColumn(TCellForm::fmU8, 0xB9));                                     // PlNum
  // Entries 18 to 57, so grid columns 20 to 59; the last link, at 0x9C, ends where the name field
  // at 0xA0 begins.
  for (int i = 0; i < 40; ++i) c.push_back(LinkColumn(4 * i, kPlayersSlot));          // Rotations
  for (int i = 0; i < 35; ++i) c.push_back(LinkColumn(0x124 + 4 * i, kPlayersSlot));  // Situationals
  for (int i = 0; i < 7; ++i) c.push_back(LinkColumn(0xF8 + 4 * i, kStaffSlot));      // Staff
  c.push_back(FormColumn(TCellForm::fmU8, 0x1D6));                                    // LastSeasonStats
  c.push_back(FormColumn(TCellForm::fmU8, 0x1D7));
  for (int i = 0; i < 18; ++i) c.push_back(FormColumn(TCellForm::fmU16, 0x1B0 + 2 * i));  // Stats
  for (int i = 0; i < 20; ++i) c.push_back(LinkColumn(0x220 + 4 * i, kRecordsSlot));      // Records
  return c;
}
static_assert(ColumnsFit(TeamColumns(), kTeamBytes), "every team field lies inside the record");

}  // namespace

const RTableLayout& TeamLayout() {
  // Built on the first call and kept until exit, so row builders may hold a reference to it.
  static const RTableLayout l{kTeamsKey, kTeamBytes, kTeamsSlot, TeamColumns()};
  return l;
}

}  // namespace korvane
