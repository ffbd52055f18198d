#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/TextHelpers.h"

namespace korvane {

// A column's role, from the kind part of its line.
enum FieldType : uint8_t { ftNone = 0, ftName = 1, ftColor = 2, ftLink = 3 };

// A column's value type, from the type word of its line.
enum DataType : uint8_t { dtString = 0, dtInt = 1, dtDouble = 2, dtBool = 3, dtEnum = 4, dtHex = 5 };

// One column definition: one line of the structures text, e.g. "Link:8;Int,-1,9999".
struct RColumn {
  FieldType CType = ftNone;
  DataType DType = dtString;
  uint8_t Link = 0;   // ftLink: index of the linked table's tab among the file's shown tables
  int16_t MaxLn = 0;  // dtString: maximum length (-1 unlimited); dtHex: exact digit count
  double MinV = 0;    // dtInt, dtDouble bounds
  double MaxV = 0;
  StrArr Values;  // dtEnum: value names, index 0 first

  // Fills the fields its line names; throws EGameFile for a line outside the format.
  void Load(std::string_view line);
  // Whether a cell text is valid for the column; an empty text always is.
  bool Check(std::string_view text) const;
};

struct RGroup {
  std::string name;
  int32_t _from = 0;  // first column
  int32_t num = 0;    // number of columns
};

using ColArr = std::vector<RColumn>;
using GroupArr = std::vector<RGroup>;
// Table models and grids hold the very definitions the structures text made, and outlive it.
using ColArrPtr = std::shared_ptr<const ColArr>;
using GroupArrPtr = std::shared_ptr<const GroupArr>;

// The group line "Name:2,Bio:19" -> (Name, 2, 2), (Bio, 4, 19); throws EGameFile when malformed.
GroupArr ReadGroups(std::string_view line);

// The structures text: per table key, its column groups and column definitions (two implicit
// ones first: the row state ";String,1" and the record number ";Int,0,9999").
class TGridStructs {
 public:
  TGridStructs() = default;
  explicit TGridStructs(const std::filesystem::path& fname) { Load(fname); }

  // Reads a Windows-1252 structures text; throws EGameFile naming the file and line on a fault.
  void Load(const std::filesystem::path& fname);
  void LoadFromBytes(std::string_view bytes, const std::string& sourceName = "structures text");

  // The arrays of the first block with key `id`; empty arrays (never null) when none has it.
  ColArrPtr GetStruct(int32_t id) const;
  GroupArrPtr GetGroups(int32_t id) const;

  std::vector<int32_t> TypeIDs;
  std::vector<GroupArrPtr> Groups;
  std::vector<ColArrPtr> Structs;
};

// The captions text: per table key, the column captions (" " and "ID" first), verbatim.
class TGridCaptions {
 public:
  TGridCaptions() = default;
  explicit TGridCaptions(const std::filesystem::path& fname) { Load(fname); }

  void Load(const std::filesystem::path& fname);
  void LoadFromBytes(std::string_view bytes, const std::string& sourceName = "captions text");

  // The caption list of the first block with key `id`; an empty list when none has it.
  const StrArr& GetCaption(int32_t id) const;

  std::vector<int32_t> TypeIDs;
  std::vector<StrArr> Captions;
};

// The structures or captions text of `fname`, parsed. The file is read at every call, but a text
// with the same bytes as the last one read is not parsed again: every open reads them, and they
// change only when somebody edits them. Throws as Load does; a text that fails is not kept.
std::shared_ptr<const TGridStructs> LoadGridStructs(const std::filesystem::path& fname);
std::shared_ptr<const TGridCaptions> LoadGridCaptions(const std::filesystem::path& fname);

}  // namespace korvane
