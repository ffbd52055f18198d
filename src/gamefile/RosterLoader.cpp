/*
 * Turns a raw roster container into table models in Grids, one for each directory slot whose key
 * is in the list of known kinds. Construction stores the container and runs Load, which reads the
 * column definitions and string pools first, since building models and resolving names depend on
 * them. For a known slot, InitGrid appends an empty model and the kind's parse method fills it,
 * finding it as the last entry of Grids, so nothing may be appended between the two. TParseFrame
 * gives those methods string and link lookups. CloneRecord later extends a model and its raw block
 * together.
 */
#include "gamefile/RosterLoader.h"

#include <array>
#include <utility>

#include "base/GameFileError.h"
#include "base/Platform.h"
#include "base/ProgramPath.h"
#include "base/TextHelpers.h"
#include "gamefile/PlayerRecord.h"
#include "gamefile/TableLayouts.h"

namespace korvane {

namespace {

// The seventeen known keys, in the order of the structures text.
constexpr std::array<RTableKind, 17> kKinds = {{
    {kStructs1Key, "", kStruct1Bytes, &VEDE2V10Uzidid::ParseStructs1},
    {kPlayersKey, "Players", kPlayerRecordSize, &VEDE2V10Uzidid::ParsePlayers},
    {kFreeAgentsKey, "Free Agents", kFreeAgentsBytes, &VEDE2V10Uzidid::ParseFAs, false},
    {kArenasKey, "Arenas", kArenaBytes, &VEDE2V10Uzidid::ParseArenas},
    {kTeamsKey, "Teams", kTeamBytes, &VEDE2V10Uzidid::ParseTeams},
    {kCollegesKey, "Colleges", kCollegeBytes, &VEDE2V10Uzidid::ParseColleges},
    {kStaffKey, "Staff", kStaffBytes, &VEDE2V10Uzidid::ParseStaffs},
    {kPlaybooksKey, "Playbooks", kPlaybookBytes, &VEDE2V10Uzidid::ParsePlaybooks},
    {kStructs11Key, "", kStruct11Bytes, &VEDE2V10Uzidid::ParseStructs11},
    {kRookieNamesKey, "Names", kRookieNameBytes, &VEDE2V10Uzidid::ParseRookieNames},
    {kJerseysKey, "Jerseys", kJerseyBytes, &VEDE2V10Uzidid::ParseJerseys},
    {kHeadshapesKey, "HeadShapes", kHeadshapeBytes, &VEDE2V10Uzidid::ParseHeadshapes},
    {kRotationsKey, "Overriding Rotations", kRotationBytes, &VEDE2V10Uzidid::ParseRotations},
    {kRecordsKey, "Records", kRecordBytes, &VEDE2V10Uzidid::ParseRecords},
    {kAwardsKey, "", kAwardBytes, &VEDE2V10Uzidid::ParseAwards},
    {kStructs20Key, "", kStruct20Bytes, &VEDE2V10Uzidid::ParseStructs20},
    {kStructs23Key, "", kStruct23Bytes, &VEDE2V10Uzidid::ParseStructs23},
}};

// If the array's declared size exceeds its initializers, the remaining entries are zero-filled and
// have a null Parse. The assertion below makes that a compile error instead of a call through a
// null pointer in Load.
constexpr bool EveryKindParses() {
  for (const RTableKind& k : kKinds)
    if (k.Parse == nullptr) return false;
  return true;
}
static_assert(EveryKindParses(), "every known key has a parse method");

std::string SlotText(int slot, std::int32_t key) {
  return "slot " + std::to_string(slot) + " (" + KeyText(key) + ")";
}

}  // namespace

std::span<const RTableKind> TableKinds() { return kKinds; }

// Returns a pointer into the static list, so it stays valid for the whole run. An unknown key
// gives nullptr, which Load takes as a slot to skip.
const RTableKind* FindTableKind(std::int32_t typeId) {
  for (const auto& k : kKinds)
    if (k.TypeID == typeId) return &k;
  return nullptr;
}

// ---- the parse frame ----

TParseFrame::TParseFrame(VEDE2V10Uzidid& file, int gridIndex, int slot, std::int32_t recordSize)
    : File(file),
      Grid(file.Grids.at(static_cast<std::size_t>(gridIndex))),
      GridIndex(gridIndex),
      Slot(slot),
      RecordSize(recordSize) {}

std::string TParseFrame::Where() const {
  return "table " + (Grid.Name.empty() ? KeyText(Grid.TypeID) : Grid.Name) + " (slot " +
         std::to_string(Slot) + "), record " + std::to_string(Record);
}

std::string TParseFrame::Name(std::int32_t offset, std::int32_t v, int col) {
  // Stored string values are relative to the field's own position, so base, record start and
  // offset are added back. With NameBase 1000, 8-byte records and offset 4, v = 50 in record 2
  // gives 1000 + 16 + 4 + 50 = 1070; record 3 reaches the same key with v = 42.
  const std::int32_t key = AddI32(AddI32(AddI32(NameBase, MulI32(Record, RecordSize)), offset), v);
  const std::span<std::int32_t> tags = Grid.Tags.at(static_cast<std::size_t>(Record));
  // The tag row is as wide as the structures text makes it, and has no columns when the key has no
  // structure. The check comes before GetName because that call receives a reference to the tag
  // cell.
  if (col < 0 || static_cast<std::size_t>(col) >= tags.size())
    throw EGameFile("List index out of bounds (" + std::to_string(col) + ")",
                    Where() + ": the structures text has fewer columns than the record layout");
  return File.Pool.GetName(key, Cursor, tags[static_cast<std::size_t>(col)]);
}

std::int32_t TParseFrame::Link(std::int32_t offset, std::int32_t v, int target, int col) {
  // Zero means no link and is settled before any record count matters, so an unset link into an
  // empty table does not fail.
  if (v == 0) return -1;
  try {
    return File.RawRoster->GetKeyByLink(v, Slot, Record, offset, target);
  } catch (const EGameFile& e) {
    // A negative col becomes a huge unsigned value here, fails the size test and is reported as
    // "column N".
    const auto c = static_cast<std::size_t>(col);
    const std::string field =
        c < Grid.Caption.size() ? GetShortVersion(Grid.Caption[c]) : "column " + std::to_string(col);
    // Keeps the short base text of the caught error and replaces its details with the table,
    // record and field, which GetKeyByLink is not told.
    throw EGameFile(e.base().empty() ? std::string(e.what()) : e.base(),
                    Where() + ", field " + field + " at offset " + std::to_string(offset) +
                        ", link into slot " + std::to_string(target) +
                        (File.RawRoster->Count(target) == 0 ? ", a table without records" : ""));
  }
}

// ---- the loader ----

VEDE2V10Uzidid::VEDE2V10Uzidid(const std::filesystem::path& fname, std::uint32_t hsf)
    : VEDE2V10Uzidid(std::make_unique<TRawRoster>(fname, hsf), fname) {}

// RawRoster must be set before Load, which reads from it at once. Load is virtual, but a call from
// a constructor runs this class's version.
VEDE2V10Uzidid::VEDE2V10Uzidid(std::unique_ptr<TRawRoster> raw, const std::filesystem::path& fname) {
  fName = PathText(fname.filename());
  fFileName = PathText(fname);
  RawRoster = std::move(raw);
  Load();
}

VEDE2V10Uzidid::~VEDE2V10Uzidid() = default;

void VEDE2V10Uzidid::LoadTableStructures(const std::filesystem::path& FileName) {
  GrStructs = LoadGridStructs(FileName);
}

void VEDE2V10Uzidid::LoadTableCaptions(const std::filesystem::path& FileName) {
  GrCaptions = LoadGridCaptions(FileName);
}

void VEDE2V10Uzidid::Load() {
  LoadTableStructures(Path() / "Temp" / "StructuresNBA2K10.txt");
  LoadTableCaptions(Path() / "Temp" / "CaptionsNBA2K10.txt");
  Pool.ParseImports(*RawRoster);
  Pool.ParseNames(*RawRoster);
  // Slot 39 stays out of the loop because its TypeID is a pointer to the names block, not a table
  // key. Skipped slots get no model, so a grid index is generally not a slot number.
  for (int i = 0; i < kTableSlots; ++i) {
    const RPtr& d = RawRoster->Header.Definers[static_cast<std::size_t>(i)];
    const RTableKind* kind = FindTableKind(d.TypeID);
    if (kind == nullptr) continue;
    // A count that is negative or needs more bytes than the block holds would make rows that
    // have no record: refuse it before anything is sized by it.
    const auto block = static_cast<std::int64_t>(RawRoster->Structs[static_cast<std::size_t>(i)].size());
    // The product is taken in 64 bits: 10,000,000 records of 668 bytes would overflow 32. Three
    // such records need 2004 bytes, so a block of 2003 is refused, while spare bytes at the end
    // are accepted.
    if (d.Num < 0 || std::int64_t{d.Num} * kind->RecordSize > block)
      throw EGameFile("Stream read error", SlotText(i, d.TypeID) + ": record count " + std::to_string(d.Num) +
                                               " of " + std::to_string(kind->RecordSize) +
                                               "-byte records does not fit the block of " +
                                               std::to_string(block) + " bytes");
    // Kinds without RowsFromRecords start with no rows because one record yields a list of them,
    // appended by the parse method.
    InitGrid(d.TypeID, kind->RowsFromRecords ? d.Num : 0, i);
    (this->*(kind->Parse))(i);
  }
}

void VEDE2V10Uzidid::InitGrid(std::int32_t TypeID, std::int32_t Count, int Slot) {
  const RTableKind* kind = FindTableKind(TypeID);
  RGrid& m = Grids.emplace_back();
  m.TypeID = TypeID;
  m.Structure = GrStructs->GetStruct(TypeID);
  m.Groups = GrStructs->GetGroups(TypeID);
  const std::size_t cols = m.Structure ? m.Structure->size() : 0;
  m.Items.resize(static_cast<std::size_t>(Count < 0 ? 0 : Count));
  m.Tags.Assign(m.Items.size(), cols);
  m.Name = kind != nullptr ? kind->Name : "";
  m.Caption = GrCaptions->GetCaption(TypeID);
  // Remembers the directory slot, which CloneRecord reads back to find the raw block.
  m.Tag = Slot;
}

void VEDE2V10Uzidid::CloneRecord(int GridId, int CloneFrom) {
  // Tested before GridId, so a negative CloneFrom is a no-op whatever the grid index.
  if (CloneFrom < 0) return;
  if (GridId < 0 || static_cast<std::size_t>(GridId) >= Grids.size())
    throw EGameFile("List index out of bounds (" + std::to_string(GridId) + ")", "clone of a record");
  RGrid& m = Grids[static_cast<std::size_t>(GridId)];
  const RTableKind* kind = FindTableKind(m.TypeID);
  if (kind != nullptr && !kind->RowsFromRecords) throw EGameFile("Rows of this table can not be cloned!");
  const int s = m.Tag;
  Bytes& block = RawRoster->Structs.at(static_cast<std::size_t>(s));
  const std::string where = "clone of record " + std::to_string(CloneFrom) + " of table " + m.Name + " (" +
                            SlotText(s, m.TypeID) + ")";
  // The zero count is refused here because RecordSize divides by it.
  if (static_cast<std::size_t>(CloneFrom) >= m.Items.size() || RawRoster->Count(s) == 0)
    throw EGameFile("Stream read error",
                    where + ": the table has " + std::to_string(m.Items.size()) + " records");
  const std::int32_t R = RawRoster->RecordSize(s);
  const std::int64_t from = std::int64_t{R} * CloneFrom;
  if (R <= 0 || from + R > static_cast<std::int64_t>(block.size()))
    throw EGameFile("Stream read error", where + ": " + std::to_string(R) + " bytes needed at " +
                                             std::to_string(from) + ", the block holds " +
                                             std::to_string(block.size()));
  block.insert(block.end(), block.begin() + from, block.begin() + from + R);

  const std::size_t n = m.Items.size();
  TTextRow row = m.Items[static_cast<std::size_t>(CloneFrom)];
  // Column 1 shows the record index, so the copy gets its own: cloning record 4 of a 30-row table
  // writes "30".
  if (row.size() > 1) row.Set(1, IntText(static_cast<std::int64_t>(n)));
  const std::span<const std::int32_t> sourceTags =
      std::as_const(m.Tags).at(static_cast<std::size_t>(CloneFrom));
  std::vector<std::int32_t> tags(sourceTags.begin(), sourceTags.end());
  // The clone's name cells are further users of the entries they share with the source row, so
  // renaming either row never frees a text the other still shows.
  for (std::size_t c = 0; c < tags.size(); ++c) {
    // Tags count as entry indexes just in name columns; a negative tag or one beyond Names has no
    // use count to raise.
    const bool nameColumn = m.Structure && c < m.Structure->size() && (*m.Structure)[c].CType == ftName;
    if (nameColumn && tags[c] >= 0 && static_cast<std::size_t>(tags[c]) < Names.size())
      ++Names[static_cast<std::size_t>(tags[c])].Assigned;
  }
  // Row and tags are appended together, since Name and CloneRecord index Tags by record number.
  m.Items.push_back(std::move(row));
  m.Tags.Add(std::move(tags));
}

}  // namespace korvane
