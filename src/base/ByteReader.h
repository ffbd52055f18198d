#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/GameFileError.h"

namespace korvane {

// The bytes of one block of a game file (a table, a string block, the prefix ...).
using Bytes = std::vector<uint8_t>;

// Little-endian values from bytes the caller has already checked to be there.
inline uint16_t LoadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t LoadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// ---------------------------------------------------------------------------------------------
// Error messages of the game-file layer. Every fault that a read finds is reported through
// these, so all messages look alike: "Stream read error (slot 12, record 3, offset 0x1A4:
// 572 bytes needed, 64 left)". A part given as -1 (or an empty `where`) is left out.
// ---------------------------------------------------------------------------------------------
std::string ReadErrorContext(std::string_view where, int64_t record, int64_t fileOffset, int64_t needed,
                             int64_t left);

// Throws EGameFile("Stream read error", ReadErrorContext(...)).
[[noreturn]] void ThrowStreamReadError(std::string_view where, int64_t record, int64_t fileOffset,
                                       int64_t needed, int64_t left);

// ---------------------------------------------------------------------------------------------
// Signed 32-bit arithmetic of the file format: sums and products wrap like the game's own
// integers (two's complement), without undefined behaviour.
// ---------------------------------------------------------------------------------------------
constexpr int32_t WrapI32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
constexpr int32_t AddI32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t SubI32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t MulI32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
// Truncating division; a zero divisor throws EGameFile("Division by zero", context);
// INT32_MIN div -1 wraps to INT32_MIN.
int32_t DivI32(int32_t a, int32_t b, std::string_view context = {});

// ---------------------------------------------------------------------------------------------
// ByteReader: a bounds-checked little-endian view of a byte buffer. It does not own the bytes.
//
//   ByteReader r(raw.Structs[slot], "slot 3", raw.BlockFileOffset(3));
//   r.SetRecord(j);                      // only names the record in error messages
//   int32_t v = r.ReadI32(j * 572 + 8);  // absolute read at an offset of the buffer
//   int32_t w = r.NextI32();             // sequential read at the cursor, which then moves on
//
// Offsets and counts are int64_t so that values computed from file data (even negative ones)
// can be passed as they are: every read checks offset >= 0 and count <= bytes left first, and
// throws "Stream read error" naming the block, the record, the file offset of the read, the
// bytes needed and the bytes left.
// ---------------------------------------------------------------------------------------------
class ByteReader {
 public:
  // `where` names the block in messages ("header", "slot 7", "names block");
  // `fileOffset` is the file position of data[0] (-1 when unknown).
  ByteReader(const uint8_t* data, size_t size, std::string where = {}, int64_t fileOffset = -1);
  explicit ByteReader(std::span<const uint8_t> bytes, std::string where = {}, int64_t fileOffset = -1);

  size_t Size() const { return size_; }
  const uint8_t* Data() const { return data_; }
  const std::string& Where() const { return where_; }

  // Record number shown in error messages (-1: none).
  void SetRecord(int64_t record) { record_ = record; }

  // Throws unless `count` bytes are available at `offset`.
  void Check(int64_t offset, int64_t count) const;
  bool Has(int64_t offset, int64_t count) const;

  // Absolute reads at a byte offset of the buffer; the cursor does not move.
  uint8_t ReadU8(int64_t offset) const;
  int8_t ReadI8(int64_t offset) const;
  uint16_t ReadU16(int64_t offset) const;
  int16_t ReadI16(int64_t offset) const;
  uint32_t ReadU32(int64_t offset) const;
  int32_t ReadI32(int64_t offset) const;
  float ReadF32(int64_t offset) const;
  // `count` bytes from `offset`, as a view into the buffer.
  std::span<const uint8_t> Slice(int64_t offset, int64_t count) const;
  // A reader over `count` bytes from `offset`, same name and record, file offset adjusted.
  ByteReader Sub(int64_t offset, int64_t count) const;

  // Sequential reads at the cursor.
  size_t Pos() const { return pos_; }
  size_t Left() const { return size_ - pos_; }
  bool AtEnd() const { return pos_ == size_; }
  void Seek(int64_t offset);  // 0 .. Size()
  void Skip(int64_t count);
  uint8_t NextU8();
  uint16_t NextU16();
  uint32_t NextU32();
  int32_t NextI32();
  std::span<const uint8_t> Next(int64_t count);

 private:
  [[noreturn]] void Fail(int64_t offset, int64_t needed) const;

  const uint8_t* data_;
  size_t size_;
  std::string where_;
  int64_t fileOffset_;
  int64_t record_ = -1;
  size_t pos_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Little-endian writers that add at the end of a growable buffer (the container's writer).
// ---------------------------------------------------------------------------------------------
void AppendU32(Bytes& out, uint32_t v);
void AppendI32(Bytes& out, int32_t v);
void AppendBytes(Bytes& out, std::span<const uint8_t> bytes);

}  // namespace korvane
