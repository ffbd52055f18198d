#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/ByteReader.h"

namespace korvane::test {

// Synthetic game files for tests and tools. The builder lays the blocks out itself and derives
// every directory value, string pointer and link from the physical positions of the bytes, so a
// loader that gets its formulas wrong reads the wrong bytes.
//
//   FixtureBuilder b;
//   b.SetSlot(0, 0x12345678, 2, Bytes(16));       // key, record count, table bytes
//   int alpha = b.AddName(u"Alpha");
//   b.PointToName(0, 1, 4, alpha);                // field at byte 4 of record 1 -> "Alpha"
//   b.Link(0, 0, 8, 1, 2);                        // field at byte 8 of record 0 -> slot 1 rec 2
//   Bytes file = b.Build();
//
// Record writers for particular tables fill SlotBytes(slot) (or pass bytes to SetSlot) and use
// PointToName / PointToImport / Link for their pointer fields; a pointer field stays as written
// until Build stores the value computed from the final layout.

constexpr int kFixtureSlots = 39;

struct FixtureSlot {
  int32_t key = 0;
  int32_t count = 0;
  Bytes bytes;
};

// File positions of every part of a built file.
struct FixtureLayout {
  int64_t header = 0;                           // 4 + prefix length
  std::array<int64_t, kFixtureSlots> tables{};  // first byte of each table block
  int64_t imports = 0;
  int64_t names = 0;
  int64_t trailer = 0;
  int64_t postfix = 0;
  int64_t end = 0;                       // file size
  std::vector<int64_t> importPositions;  // first byte of each imports string
  std::vector<int64_t> namePositions;    // first byte of each names string
  // File position of the directory fields.
  int64_t DefinerField(int slot, int field) const { return header + 8 + 12 * slot + 4 * field; }
};

class FixtureBuilder {
 public:
  FixtureBuilder();

  // Table slots 0..38; unset slots have key 0, no records and no bytes.
  FixtureBuilder& SetSlot(int slot, int32_t key, int32_t count, Bytes bytes);
  FixtureSlot& Slot(int slot);
  const FixtureSlot& Slot(int slot) const;
  Bytes& SlotBytes(int slot) { return Slot(slot).bytes; }
  // bytes.size() / count of a slot (its record count must not be 0).
  int32_t RecordSize(int slot) const;

  // Strings of the two blocks, each stored zero-terminated; the index of the new string.
  int AddImport(const std::u16string& text);
  int AddName(const std::u16string& text);
  // Raw contents of a string block instead of the strings above (odd sizes, no terminator ...).
  void SetImportsBlock(Bytes raw) { importsRaw_ = std::move(raw); }
  void SetNamesBlock(Bytes raw) { namesRaw_ = std::move(raw); }

  void SetPrefixLength(uint32_t length);  // filled with a byte pattern
  void SetPrefix(Bytes prefix) { prefix_ = std::move(prefix); }
  void SetTrailer(const std::array<uint8_t, 24>& trailer) { trailer_ = trailer; }
  void SetPostfix(Bytes postfix) { postfix_ = std::move(postfix); }
  // Grows the postfix with zero bytes so that the file has exactly `size` bytes.
  void PadToSize(int64_t size);
  // The two uninterpreted directory words.
  void SetEoFNum(int32_t v) { eofNum_ = v; }
  void SetStringsNum(int32_t v) { stringsNum_ = v; }
  // Stores a wrong checksum instead of the right one.
  void SetBadCrc(bool bad) { badCrc_ = bad; }

  // Pointer fields, stored at Build as signed 32-bit v with P + v - 1 = the designated byte
  // (P = the field's own position).
  void PointToName(int slot, int record, int offset, int nameIndex);
  void PointToImport(int slot, int record, int offset, int importIndex);
  // A field designating the byte `namesOffset` from the first byte of the names block.
  void PointToNamesByte(int slot, int record, int offset, int64_t namesOffset);
  // A field linking to byte `byteInRecord` of record `toRecord` of the table in `toSlot`.
  void Link(int slot, int record, int offset, int toSlot, int toRecord, int byteInRecord = 0);

  FixtureLayout Layout() const;
  Bytes Build() const;
  void WriteTo(const std::filesystem::path& path) const;

  uint32_t PrefixLength() const { return static_cast<uint32_t>(prefix_.size()); }
  const std::vector<std::u16string>& ImportTexts() const { return imports_; }
  const std::vector<std::u16string>& NameTexts() const { return names_; }

 private:
  enum class Target { Name, Import, NamesByte, Record };
  struct Pointer {
    int slot, record, offset;
    Target target;
    int64_t a;  // string index, names offset, or target slot
    int64_t b;  // target record
    int64_t c;  // byte in target record
  };
  Bytes ImportsBlock() const;
  Bytes NamesBlock() const;
  int64_t FieldPosition(const FixtureLayout& l, int slot, int record, int offset) const;

  std::array<FixtureSlot, kFixtureSlots> slots_;
  std::vector<std::u16string> imports_, names_;
  std::optional<Bytes> importsRaw_, namesRaw_;
  Bytes prefix_, postfix_;
  std::array<uint8_t, 24> trailer_{};
  int32_t eofNum_ = 0, stringsNum_ = 0;
  bool badCrc_ = false;
  std::vector<Pointer> pointers_;
};

// Little-endian helpers for tests that patch built files.
int32_t PeekI32(const Bytes& b, int64_t offset);
void PokeI32(Bytes& b, int64_t offset, int32_t v);
// Recomputes the checksum word of a whole file.
void FixCrc(Bytes& file);

// The kinds of synthetic file the fixture tool writes.
enum class FixtureKind { Roster, Association, MyPlayer };
uint32_t PrefixLengthOf(FixtureKind kind);
// The exact file size by which the kind is told apart (with its extension).
int64_t ExactSizeOf(FixtureKind kind);
const char* ExtensionOf(FixtureKind kind);  // ".ROS", ".FXG", ".CMG"
// A small file of the kind: tables with string pointers and links, a slot with an unknown key,
// both string blocks, trailer and postfix.
FixtureBuilder SyntheticFile(FixtureKind kind);

}  // namespace korvane::test
