#include <array>

#include "gamefile/LayoutBuilders.h"

namespace korvane {

using namespace layout;

namespace {

constexpr std::vector<RTableColumn> Range(TCellForm form, int from, int count, int step) {
  std::vector<RTableColumn> c;
  for (int i = 0; i < count; ++i) c.push_back(FormColumn(form, from + step * i));
  return c;
}

constexpr std::vector<RTableLayout> MakeLayouts() {
  std::vector<RTableLayout> t;
  // Struct1, hidden. Its name base is its own slot's.
  t.push_back({kStructs1Key, kStruct1Bytes, kOwnSlot, {NameColumn(0x00)}});
  // RCollege.
  t.push_back({kCollegesKey, kCollegeBytes, kCollegesSlot, {NameColumn(0x00)}});
  // RStaff: last name (0x04) before first name (0x00); TeamID at 0x0A shown as stored.
  {
    std::vector<RTableColumn> c{NameColumn(0x04), NameColumn(0x00), FormColumn(TCellForm::fmU8, 0x10),
                                FormColumn(TCellForm::fmU16, 0x08), FormColumn(TCellForm::fmU8, 0x0E)};
    for (int off = 0x1A; off <= 0x1F; ++off)
      c.push_back(FormColumn(TCellForm::fmU8, off));  // skills, SUnknown
    for (auto col : {FormColumn(TCellForm::fmS32, 0x0A), FormColumn(TCellForm::fmU8, 0x20),
                     FormColumn(TCellForm::fmU32, 0x14), FormColumn(TCellForm::fmU8, 0x28)})
      c.push_back(col);
    for (auto col : Range(TCellForm::fmU8, 0x90, 16, 1)) c.push_back(col);  // profile
    t.push_back({kStaffKey, kStaffBytes, kStaffSlot, std::move(c)});
  }
  // RPlaybook: twenty unsigned 32-bit plays.
  {
    std::vector<RTableColumn> c{NameColumn(0x00)};
    for (auto col : Range(TCellForm::fmU32, 0x0C, 20, 4)) c.push_back(col);
    t.push_back({kPlaybooksKey, kPlaybookBytes, kPlaybooksSlot, std::move(c)});
  }
  // Struct11, hidden: two team links.
  t.push_back({kStructs11Key,
               kStruct11Bytes,
               kNoStrings,
               {LinkColumn(0x00, kTeamsSlot), LinkColumn(0x04, kTeamsSlot)}});
  // RRookieName: first and last names, each table with its own slot's name base.
  t.push_back({kRookieNamesKey,
               kRookieNameBytes,
               kOwnSlot,
               {NameColumn(0x00), FormColumn(TCellForm::fmU16, 0x04), FormColumn(TCellForm::fmS8, 0x06),
                TableFormColumn(TTableForm::tfNonZero, 0x07)}});
  // RHeadshape: a hundred unsigned bytes.
  t.push_back({kHeadshapesKey, kHeadshapeBytes, kNoStrings, Range(TCellForm::fmU8, 0, 100, 1)});
  // RRotation: a team and twelve players.
  {
    std::vector<RTableColumn> c{LinkColumn(0x00, kTeamsSlot)};
    for (int i = 0; i < 12; ++i) c.push_back(LinkColumn(0x04 + 4 * i, kPlayersSlot));
    t.push_back({kRotationsKey, kRotationBytes, kNoStrings, std::move(c)});
  }
  // RRecord: last name (0x04) before first name (0x00).
  t.push_back({kRecordsKey, kRecordBytes, kOwnSlot, {NameColumn(0x04), NameColumn(0x00)}});
  // RAward, hidden: six names.
  {
    std::vector<RTableColumn> c;
    for (int i = 0; i < 6; ++i) c.push_back(NameColumn(4 * i));
    t.push_back({kAwardsKey, kAwardBytes, kOwnSlot, std::move(c)});
  }
  // Struct20, hidden: a team and a player.
  t.push_back({kStructs20Key,
               kStruct20Bytes,
               kNoStrings,
               {LinkColumn(0x00, kTeamsSlot), LinkColumn(0x04, kPlayersSlot)}});
  // Struct23, hidden: two teams.
  t.push_back({kStructs23Key,
               kStruct23Bytes,
               kNoStrings,
               {LinkColumn(0x00, kTeamsSlot), LinkColumn(0x04, kTeamsSlot)}});
  return t;
}

constexpr bool LayoutsFit() {
  for (const RTableLayout& l : MakeLayouts())
    if (!ColumnsFit(l.Columns, l.RecordBytes)) return false;
  return true;
}
static_assert(LayoutsFit(), "every field of these layouts lies inside its record");

}  // namespace

std::span<const RTableLayout> OtherLayouts() {
  static const std::vector<RTableLayout> layouts = MakeLayouts();
  return layouts;
}

}  // namespace korvane
