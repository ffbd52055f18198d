#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "base/ByteReader.h"

namespace korvane {

// A game file: checksum word, opaque prefix, 488-byte header with a 40-entry directory, 39 table
// blocks, the imports and names string blocks, a 24-byte trailer and an opaque postfix.
// Every integer is little-endian; every directory computation is signed 32-bit.

constexpr int kTableSlots = 39;      // directory slots 0..38 own a table block
constexpr int kDirectorySlots = 40;  // slot 39 locates the string blocks
constexpr int kHeaderSize = 488;
constexpr int kTrailerSize = 24;
constexpr int32_t kUncomputed = 0x7FFFFFFF;  // link-cache cell not filled yet

// Prefix lengths of the three file kinds.
constexpr uint32_t kRosterPrefix = 0;
constexpr uint32_t kAssociationPrefix = 833860;
constexpr uint32_t kMyPlayerPrefix = 858144;

struct REoFDefiner {
  int32_t Num = 0;
  int32_t Pos = 0;  // relative pointer to the last byte of the names block
};

struct RPtr {
  int32_t Num = 0;        // record count (slots 0..38)
  int32_t StartFrom = 0;  // relative pointer to the table's first byte (slot 39: imports block)
  int32_t TypeID = 0;     // table key (slot 39: relative pointer to the names block)
};

struct RHeader {
  REoFDefiner EoFDefiner;
  std::array<RPtr, kDirectorySlots> Definers{};
};

struct REofStruct {
  std::array<uint8_t, kTrailerSize> Contents{};
};

struct RStartSize {
  int32_t start = kUncomputed;
  int32_t size = 0;
};

// One step of the table-driven CRC-32 (IEEE 802.3, as zlib and PNG) over `length` bytes,
// without the presetting and final complement, which the caller does.
void CalcCRC32(const uint8_t* buffer, size_t length, uint32_t& crc);
// The stored form: preset all ones, every byte, complemented.
uint32_t Crc32Of(std::span<const uint8_t> bytes);

// The frame every kind of game file shares: checksum, prefix, body, postfix.
class TRawGameFile {
 public:
  explicit TRawGameFile(uint32_t HSF) : HSF(HSF) {}
  virtual ~TRawGameFile() = default;
  TRawGameFile(const TRawGameFile&) = delete;
  TRawGameFile& operator=(const TRawGameFile&) = delete;

  // Reads the whole file. Fails with "Cannot open file "<path>". <reason>" or
  // "Stream read error (...)" when the file is shorter than its directory says.
  virtual void Load(const std::filesystem::path& fname);
  // Writes the file to a temporary file beside `fname`, renamed over it only when every byte is
  // written. Fails with "Cannot create file "<path>". <reason>", leaving `fname` untouched.
  virtual void Save(const std::filesystem::path& fname);
  // The same two on bytes in memory: a whole file, checksum word first.
  void LoadBytes(std::span<const uint8_t> file);
  Bytes SaveBytes();  // also sets CRC32 to the checksum written
  // The whole file as Save writes it, behind a freshly computed checksum; changes nothing.
  Bytes Assemble() const;

  // Read and write the body between prefix and postfix; LoadRawRoster reads at Raw's cursor.
  virtual void LoadRawRoster(ByteReader& Raw) = 0;
  virtual void SaveRawRoster(Bytes& mem) const = 0;

  uint32_t CRC32 = 0;
  Bytes Prefix;
  Bytes Postfix;
  uint32_t HSF;
};

// The body of an NBA 2K10 file.
class TRawRoster : public TRawGameFile {
 public:
  // Reads `fname` whole; the object holds the complete file or the constructor throws.
  TRawRoster(const std::filesystem::path& fname, uint32_t HSF);
  // From the bytes of a whole file (tests, fuzzing, tools).
  TRawRoster(std::span<const uint8_t> file, uint32_t HSF);

  void LoadRawRoster(ByteReader& Raw) override;
  void SaveRawRoster(Bytes& mem) const override;

  // The index of the record of the table in slot _to that `link` designates, the link being
  // stored at byte k of record j of the table in slot i; -1 when `link` is 0. Throws
  // "Division by zero" when either table has no records.
  int32_t GetKeyByLink(int32_t link, int32_t i, int32_t j, int32_t k, int32_t _to);

  // A reader over the table bytes of a slot, named "slot N" with its file offset for messages.
  // It views Structs[slot]: take a new one after the buffer grows.
  ByteReader Table(int slot) const;

  // Directory helpers (all signed 32-bit, from the header as held).
  int32_t StartFrom(int slot) const { return Header.Definers.at(slot).StartFrom; }
  int32_t Count(int slot) const { return Header.Definers.at(slot).Num; }
  int32_t TypeID(int slot) const { return Header.Definers.at(slot).TypeID; }
  // First byte of the table in `slot` from the directory, S[slot] + 12 * slot: the difference of
  // two such values is the distance between the two tables' first bytes.
  int32_t SlotStart(int slot) const { return AddI32(StartFrom(slot), MulI32(12, slot)); }
  // size(t) = S[t+1] - S[t] + 12 for t = 0..38.
  int32_t BlockSize(int slot) const;
  int32_t ImportsSize() const;  // Definers[39].TypeID - S[39] + 4
  int32_t NamesSize() const;    // EoFDefiner.Pos - Definers[39].TypeID - 479
  // Record size of a table: BlockSize div Num; "Division by zero" for a table without records.
  int32_t RecordSize(int slot) const;
  // File offset of each block as read (blocks lie back to back from the end of the header).
  int64_t HeaderFileOffset() const { return 4 + static_cast<int64_t>(HSF); }
  int64_t BlockFileOffset(int slot) const;
  int64_t ImportsFileOffset() const;
  int64_t NamesFileOffset() const;
  int64_t TrailerFileOffset() const;

  RHeader Header;
  std::array<Bytes, kTableSlots> Structs;
  Bytes Imports;
  Bytes Names;
  REofStruct EoFStruct;
  std::array<std::array<RStartSize, kTableSlots>, kTableSlots> StartsTable;

 private:
  RStartSize& StartValue(int32_t i, int32_t _to);
};

// Reads or writes the 488 header bytes.
RHeader ReadHeader(const ByteReader& r, int64_t offset);
void AppendHeader(Bytes& out, const RHeader& h);

}  // namespace korvane
