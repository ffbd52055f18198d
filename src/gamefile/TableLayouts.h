#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/ByteReader.h"
#include "gamefile/CellForms.h"

namespace korvane {

// The record layouts of the sixteen table kinds besides the players table. Each is a list of
// column forms over one fixed-size record; the players table has its own layout
// (PlayerRecord.h), the free-agents table its own routine (FreeAgentRecords.h).

inline constexpr std::int32_t kStructs1Key = 0x21363E77;
inline constexpr std::int32_t kFreeAgentsKey = 0x27E04525;
inline constexpr std::int32_t kArenasKey = 0x3BEA3DF2;
inline constexpr std::int32_t kTeamsKey = 0x23E62E2F;
inline constexpr std::int32_t kCollegesKey = 0x6029C897;
inline constexpr std::int32_t kStaffKey = 0x257ACFB7;
inline constexpr std::int32_t kPlaybooksKey = static_cast<std::int32_t>(0xD6B57BB4u);
inline constexpr std::int32_t kStructs11Key = 0x7DD89CC2;
inline constexpr std::int32_t kRookieNamesKey = 0x4FBDD404;
inline constexpr std::int32_t kJerseysKey = static_cast<std::int32_t>(0xE5DD9BA6u);
inline constexpr std::int32_t kHeadshapesKey = static_cast<std::int32_t>(0xC549F846u);
inline constexpr std::int32_t kRotationsKey = static_cast<std::int32_t>(0x84F978ADu);
inline constexpr std::int32_t kRecordsKey = 0x6E3CDAFB;
inline constexpr std::int32_t kAwardsKey = 0x2184A6FB;
inline constexpr std::int32_t kStructs20Key = 0x4107162D;
inline constexpr std::int32_t kStructs23Key = static_cast<std::int32_t>(0xC87A1D24u);

// Record sizes.
inline constexpr int kStruct1Bytes = 4;
inline constexpr int kFreeAgentsBytes = 4004;
inline constexpr int kArenaBytes = 76;
inline constexpr int kTeamBytes = 668;
inline constexpr int kCollegeBytes = 16;
inline constexpr int kStaffBytes = 160;
inline constexpr int kPlaybookBytes = 92;
inline constexpr int kStruct11Bytes = 40;
inline constexpr int kRookieNameBytes = 8;
inline constexpr int kJerseyBytes = 56;
inline constexpr int kHeadshapeBytes = 100;
inline constexpr int kRotationBytes = 52;
inline constexpr int kRecordBytes = 16;
inline constexpr int kAwardBytes = 36;
inline constexpr int kStruct20Bytes = 8;
inline constexpr int kStruct23Bytes = 12;

// The directory slots that some layouts take as fixed, whatever slot their table stands in.
inline constexpr int kPlayersSlot = 2;
inline constexpr int kArenasSlot = 8;
inline constexpr int kTeamsSlot = 9;
inline constexpr int kCollegesSlot = 10;
inline constexpr int kStaffSlot = 18;
inline constexpr int kPlaybooksSlot = 20;
inline constexpr int kJerseysSlot = 24;
inline constexpr int kHeadshapesSlot = 25;
inline constexpr int kRecordsSlot = 32;

// The forms these layouts add to the shared ones of CellForms.h.
enum class TTableForm : std::uint8_t {
  tfShared,    // the shared form in `Field` (fmString and fmLink go through the parse frame)
  tfArenaRef,  // team record: arena reference at `Field.Offset`, resolved into the slot-8 table
  tfHexValue,  // s32 at `Field.Offset` as eight upper-case hex digits, most significant first
  tfPacked,    // s32 at `Field.Offset`: (x mod Mod) div Div, or (x div Div) mod Mod with DivFirst
  tfNonZero,   // "1" when the byte at `Field.Offset` is not 0, else "0"
};

struct RTableColumn {
  TTableForm Form = TTableForm::tfShared;
  RFieldForm Field{TCellForm::fmU8, 0};
  std::int32_t Mod = 0;  // 0: no mod step
  std::int32_t Div = 1;
  bool DivFirst = false;
};

// Whether every column lies inside records of `size` bytes (layouts check this at compile time).
constexpr bool ColumnsFit(std::span<const RTableColumn> columns, int size) {
  for (const RTableColumn& c : columns) {
    if (c.Form == TTableForm::tfNonZero ? c.Field.Offset + 1 > size
                                        : !LayoutFits(std::span<const RFieldForm>(&c.Field, 1), size))
      return false;
  }
  return true;
}

// Where a layout's string fields take their name base from.
inline constexpr int kOwnSlot = -1;    // the slot the table was read from
inline constexpr int kNoStrings = -2;  // the layout has no string fields

struct RTableLayout {
  std::int32_t Key;
  int RecordBytes;
  int NameBaseSlot;                   // a fixed slot, kOwnSlot or kNoStrings
  std::vector<RTableColumn> Columns;  // entry i is grid column i + 2
};

// The layout of a table key; nullptr for the players and free-agents keys and unknown keys.
const RTableLayout* FindTableLayout(std::int32_t key);

// The fifteen layouts of the per-record tables, defined by kind.
const RTableLayout& ArenaLayout();
const RTableLayout& TeamLayout();
const RTableLayout& JerseyLayout();
std::span<const RTableLayout> OtherLayouts();

// Packed jersey values on the signed 32-bit value: div truncates toward zero, mod takes the
// sign of the dividend, so negative stored values give "0" or negative texts.
std::int32_t PackedValue(std::int32_t x, std::int32_t mod, std::int32_t div, bool divFirst);

// Appends the eight hex digits of a 32-bit pattern, most significant first ("12345678").
void AppendHexValue(std::int32_t v, TTextRowBuilder& row);

// Team arena reference: -1 when |v| <= 20 (INT32_MIN counts as such a value), otherwise
// (v + 175 + distance + record * 668) div 76 in wrapping 32-bit arithmetic; `distance` is the
// byte distance from the slot-8 table to the slot-9 table.
std::int32_t ArenaReference(std::int32_t v, std::int32_t record, std::int32_t distance);

// The parse frame's part of a row: string lookups and link resolution for one record.
class IRowFrame {
 public:
  virtual ~IRowFrame() = default;
  // Text of the string field at `offset` holding `value`, for grid column `column` (its tag).
  virtual std::string Name(int column, int offset, std::int32_t value) = 0;
  // Index of the record in the table of slot `target` that the link `value` at `offset`
  // designates (-1 for 0), for grid column `column`.
  virtual std::int32_t Link(int column, int offset, std::int32_t value, int target) = 0;
  // Byte distance from the first byte of the slot-8 table to that of the slot-9 table.
  virtual std::int32_t ArenaDistance() = 0;
  // Index of the record being converted.
  virtual std::int32_t Record() const = 0;
};

// A layout's columns sorted once into runs of fields the frame has no part in (each converted in
// one loop) and the columns between them, for building every row of a table.
class TLayoutRows {
 public:
  explicit TLayoutRows(const RTableLayout& layout);
  // Appends the cell texts of one record to `row`: "", the record index, then one text per layout
  // column. `rec` reads the record, offset 0 being its first byte; it is checked once to hold the
  // layout's RecordBytes, which every layout is checked to fit (ColumnsFit).
  void Build(const ByteReader& rec, IRowFrame& frame, TTextRowBuilder& row) const;

 private:
  // A run of fields_[From, From + Count), or (Count 0) the layout column Column.
  struct RStep {
    std::size_t From = 0, Count = 0, Column = 0;
  };
  const RTableLayout& layout_;
  std::vector<RFieldForm> fields_;
  std::vector<RStep> steps_;
};

}  // namespace korvane
