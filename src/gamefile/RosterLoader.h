#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/ByteReader.h"
#include "base/Definitions.h"
#include "gamefile/CellForms.h"
#include "gamefile/GameFile.h"
#include "gamefile/RawGameFile.h"

namespace korvane {

class VEDE2V10Uzidid;
struct RTableLayout;

// One kind of table the loader knows. Adding a kind is one parse method of VEDE2V10Uzidid and
// one entry in the list behind TableKinds() (RosterLoader.cpp).
struct RTableKind {
  std::int32_t TypeID;
  const char* Name;                         // display name; "" = parsed but not shown
  std::int32_t RecordSize;                  // bytes the layout reads per record
  void (VEDE2V10Uzidid::*Parse)(int slot);  // fills the model of one slot with this kind's rows
  bool RowsFromRecords = true;              // false: the model starts without rows, the layout appends them
};
std::span<const RTableKind> TableKinds();
const RTableKind* FindTableKind(std::int32_t typeId);

// What one parse method shares with its record routine while it reads a table: the model, the
// slot, the name base, the lookup cursor and the record being read. Made by ParseTable.
class TParseFrame {
 public:
  TParseFrame(VEDE2V10Uzidid& file, int gridIndex, int slot, std::int32_t recordSize);

  VEDE2V10Uzidid& File;
  RGrid& Grid;
  const int GridIndex;  // index of Grid in File.Grids
  const int Slot;       // the method's own slot: source slot of every link
  const std::int32_t RecordSize;
  std::int32_t NameBase = 0;  // B(S) of the slot that gives the names
  std::int32_t Cursor = 0;    // names pool cursor, one per table
  int Record = 0;             // index of the record being read

  // Cell text of the string field at byte `offset` of the current record holding `v`; sets the
  // tag of that record's column `col` and the use count of the entry found.
  std::string Name(std::int32_t offset, std::int32_t v, int col);
  // Index of the record of the table in slot `target` that the link `v` at byte `offset`
  // designates, -1 for 0. A link into or out of a table without records fails with
  // "Division by zero" naming the table, record and field.
  std::int32_t Link(std::int32_t offset, std::int32_t v, int target, int col);
  // "table Players (slot 3), record 12", for error texts.
  std::string Where() const;
};

// The NBA 2K10 game file (roster, association or MyPlayer; they differ in the prefix length):
// reads the container, the table definitions and the string pools, then turns every directory
// slot whose key it knows into a table model.
class VEDE2V10Uzidid : public TGameFile {
 public:
  // Opens and parses `fname`; `hsf` is the prefix length. Throws EGameFile; no object then.
  VEDE2V10Uzidid(const std::filesystem::path& fname, std::uint32_t hsf);
  // Parses a container already read (tests, tools, fuzzing); `fname` only names the file.
  VEDE2V10Uzidid(std::unique_ptr<TRawRoster> raw, const std::filesystem::path& fname);
  ~VEDE2V10Uzidid() override;

  // Definitions from Path()/Temp, the string pools, then every slot 0..38 with a known key.
  void Load() override;
  // Appends a copy of record CloneFrom (bytes and row) to table model GridId; -1 does nothing.
  void CloneRecord(int GridId, int CloneFrom) override;

  std::unique_ptr<TRawRoster> RawRoster;
  std::shared_ptr<const TGridStructs> GrStructs;
  std::shared_ptr<const TGridCaptions> GrCaptions;

  // The parse methods, one per table key, each called right after InitGrid for its slot. A
  // method is wired into the loader by its entry in TableKinds() (RosterLoader.cpp).
  void ParseStructs1(int slot);
  void ParsePlayers(int slot);
  void ParseFAs(int slot);
  void ParseArenas(int slot);
  void ParseTeams(int slot);
  void ParseColleges(int slot);
  void ParseStaffs(int slot);
  void ParsePlaybooks(int slot);
  void ParseStructs11(int slot);
  void ParseRookieNames(int slot);
  void ParseJerseys(int slot);
  void ParseHeadshapes(int slot);
  void ParseRotations(int slot);
  void ParseRecords(int slot);
  void ParseAwards(int slot);
  void ParseStructs20(int slot);
  void ParseStructs23(int slot);
  // The per-record kinds besides the players: one table of `layout` (TableLayouts.h) in `slot`.
  void ParseLayout(int slot, const RTableLayout& layout);

  // The frame all parse methods share: reads the records of `slot` one after the other, each
  // `recordSize` bytes, and stores the cells that `routine`(frame, record reader, row builder)
  // builds as the record's row. `nameSlot` is the slot of the name base (-1: the table has no string fields).
  template <typename Routine>
  void ParseTable(int slot, std::int32_t recordSize, int nameSlot, Routine&& routine);

 private:
  void InitGrid(std::int32_t TypeID, std::int32_t Count, int Slot);
  void LoadTableStructures(const std::filesystem::path& FileName);
  void LoadTableCaptions(const std::filesystem::path& FileName);
};

template <typename Routine>
void VEDE2V10Uzidid::ParseTable(int slot, std::int32_t recordSize, int nameSlot, Routine&& routine) {
  TParseFrame f(*this, static_cast<int>(Grids.size()) - 1, slot, recordSize);
  if (nameSlot >= 0) f.NameBase = TNamesPool::NameBase(*RawRoster, nameSlot);
  const ByteReader block = RawRoster->Table(slot);
  const auto count = static_cast<int>(f.Grid.Items.size());
  TTextRowBuilder row;
  for (f.Record = 0; f.Record < count; ++f.Record) {
    ByteReader rec = block.Sub(std::int64_t{f.Record} * recordSize, recordSize);
    rec.SetRecord(f.Record);
    routine(f, rec, row);
    f.Grid.Items[static_cast<std::size_t>(f.Record)] = row.Finish();
  }
}

}  // namespace korvane
