// The parse methods of the seventeen table kinds.
#include "gamefile/FreeAgentRecords.h"
#include "gamefile/PlayerRecord.h"
#include "gamefile/RosterLoader.h"
#include "gamefile/TableLayouts.h"

namespace korvane {

namespace {

// The loader's parse frame as the layouts see it.
class TFrameRow : public IRowFrame {
 public:
  explicit TFrameRow(TParseFrame& f) : f_(f) {}
  std::string Name(int column, int offset, std::int32_t value) override {
    return f_.Name(offset, value, column);
  }
  std::int32_t Link(int column, int offset, std::int32_t value, int target) override {
    return f_.Link(offset, value, target, column);
  }
  std::int32_t ArenaDistance() override {
    // From the first byte of the slot-8 table to the first byte of the slot-9 table.
    const TRawRoster& raw = *f_.File.RawRoster;
    return SubI32(raw.SlotStart(kTeamsSlot), raw.SlotStart(kArenasSlot));
  }
  std::int32_t Record() const override { return f_.Record; }

 private:
  TParseFrame& f_;
};

}  // namespace

void VEDE2V10Uzidid::ParseLayout(int slot, const RTableLayout& layout) {
  const int nameSlot = layout.NameBaseSlot == kOwnSlot ? slot : layout.NameBaseSlot;  // kNoStrings < 0
  ParseTable(slot, layout.RecordBytes, nameSlot,
             [rows = TLayoutRows(layout)](TParseFrame& f, const ByteReader& rec, TTextRowBuilder& row) {
               TFrameRow frame(f);
               rows.Build(rec, frame, row);
             });
}

void VEDE2V10Uzidid::ParsePlayers(int slot) {
  // The players record as a layout of plain columns, its names in its own slot.
  static const RTableLayout players = [] {
    RTableLayout l{kPlayersKey, kPlayerRecordSize, kOwnSlot, {}};
    for (const RFieldForm& f : PlayerLayout()) l.Columns.push_back({TTableForm::tfShared, f});
    return l;
  }();
  ParseLayout(slot, players);
}
void VEDE2V10Uzidid::ParseStructs1(int slot) { ParseLayout(slot, *FindTableLayout(kStructs1Key)); }
void VEDE2V10Uzidid::ParseArenas(int slot) { ParseLayout(slot, ArenaLayout()); }
void VEDE2V10Uzidid::ParseTeams(int slot) { ParseLayout(slot, TeamLayout()); }
void VEDE2V10Uzidid::ParseColleges(int slot) { ParseLayout(slot, *FindTableLayout(kCollegesKey)); }
void VEDE2V10Uzidid::ParseStaffs(int slot) { ParseLayout(slot, *FindTableLayout(kStaffKey)); }
void VEDE2V10Uzidid::ParsePlaybooks(int slot) { ParseLayout(slot, *FindTableLayout(kPlaybooksKey)); }
void VEDE2V10Uzidid::ParseStructs11(int slot) { ParseLayout(slot, *FindTableLayout(kStructs11Key)); }
void VEDE2V10Uzidid::ParseRookieNames(int slot) { ParseLayout(slot, *FindTableLayout(kRookieNamesKey)); }
void VEDE2V10Uzidid::ParseJerseys(int slot) { ParseLayout(slot, JerseyLayout()); }
void VEDE2V10Uzidid::ParseHeadshapes(int slot) { ParseLayout(slot, *FindTableLayout(kHeadshapesKey)); }
void VEDE2V10Uzidid::ParseRotations(int slot) { ParseLayout(slot, *FindTableLayout(kRotationsKey)); }
void VEDE2V10Uzidid::ParseRecords(int slot) { ParseLayout(slot, *FindTableLayout(kRecordsKey)); }
void VEDE2V10Uzidid::ParseAwards(int slot) { ParseLayout(slot, *FindTableLayout(kAwardsKey)); }
void VEDE2V10Uzidid::ParseStructs20(int slot) { ParseLayout(slot, *FindTableLayout(kStructs20Key)); }
void VEDE2V10Uzidid::ParseStructs23(int slot) { ParseLayout(slot, *FindTableLayout(kStructs23Key)); }

void VEDE2V10Uzidid::ParseFAs(int slot) {
  RGrid& m = Grids.back();
  const TRawRoster& raw = *RawRoster;
  const ByteReader block(raw.Structs.at(static_cast<std::size_t>(slot)), "slot " + std::to_string(slot),
                         raw.BlockFileOffset(slot));
  // P before the first entry: the distance from the players table (slot 2) to this table, plus
  // 13 so that it agrees with the game's own start value for the usual layout (free agents in
  // slot 7 after an empty slot 6). Each record starts where its bytes lie.
  const std::int32_t start = AddI32(SubI32(raw.SlotStart(slot), raw.SlotStart(kPlayersSlot)), 13);
  const std::int32_t count = raw.Count(slot);
  for (std::int32_t r = 0; r < count; ++r) {
    ByteReader rec = block.Sub(std::int64_t{r} * kFreeAgentsBytes, kFreeAgentsBytes);
    rec.SetRecord(r);
    auto rows = ParseFreeAgentRecord(rec, r, AddI32(start, MulI32(r, kFreeAgentsBytes)), m.RowRefs);
    for (auto& row : rows) m.Items.push_back(std::move(row));
  }
}

}  // namespace korvane
