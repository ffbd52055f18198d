/*
 * Reads little-endian numbers and byte views out of a borrowed buffer and throws EGameFile for a
 * read that would leave it. Absolute reads go through Check, which asks Has and on failure lets
 * Fail work out the position for the message. The sequential calls are the absolute ones applied
 * at pos_, which moves on only after the read has succeeded. The functions at the end write the
 * same byte order into a growing buffer.
 */
#include "base/ByteReader.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

namespace korvane {

std::string ReadErrorContext(std::string_view where, int64_t record, int64_t fileOffset, int64_t needed,
                             int64_t left) {
  std::string s(where);
  auto sep = [&s] {
    if (!s.empty()) s += ", ";
  };
  if (record >= 0) {
    sep();
    s += "record " + std::to_string(record);
  }
  if (fileOffset >= 0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "offset 0x%llX", static_cast<unsigned long long>(fileOffset));
    sep();
    s += buf;
  }
  std::string amounts;
  // -1 means "not given", so other negative amounts get a form of their own: "header" with needed
  // -5 and left 10 gives "header: size -5, 10 bytes left".
  if (needed < 0 && needed != -1) {
    amounts = "size " + std::to_string(needed);
    if (left >= 0) amounts += ", " + std::to_string(left) + " bytes left";
  } else if (needed >= 0) {
    amounts = std::to_string(needed) + (needed == 1 ? " byte needed" : " bytes needed");
    if (left >= 0) amounts += ", " + std::to_string(left) + " left";
  } else if (left >= 0) {
    amounts = std::to_string(left) + " bytes left";
  }
  if (!amounts.empty()) s += (s.empty() ? "" : ": ") + amounts;
  return s;
}

void ThrowStreamReadError(std::string_view where, int64_t record, int64_t fileOffset, int64_t needed,
                          int64_t left) {
  throw EGameFile("Stream read error", ReadErrorContext(where, record, fileOffset, needed, left));
}

int32_t DivI32(int32_t a, int32_t b, std::string_view context) {
  if (b == 0) throw EGameFile("Division by zero", std::string(context));
  if (b == -1) return SubI32(0, a);  // INT32_MIN / -1 overflows; the game's integers wrap
  return a / b;
}

// A null pointer makes the size 0 whatever was passed, so reads of one byte or more fail the
// bounds check instead of dereferencing it.
ByteReader::ByteReader(const uint8_t* data, size_t size, std::string where, int64_t fileOffset)
    : data_(data), size_(data ? size : 0), where_(std::move(where)), fileOffset_(fileOffset) {}

ByteReader::ByteReader(std::span<const uint8_t> bytes, std::string where, int64_t fileOffset)
    : ByteReader(bytes.data(), bytes.size(), std::move(where), fileOffset) {}

bool ByteReader::Has(int64_t offset, int64_t count) const {
  if (offset < 0 || count < 0) return false;
  const auto size = static_cast<uint64_t>(size_);
  const auto off = static_cast<uint64_t>(offset);
  // Compares count with the bytes left instead of adding offset and count, a sum that could
  // overflow. With size 10, offset 8 allows a count of 2 but not 3, and offset 10 allows only 0.
  return off <= size && static_cast<uint64_t>(count) <= size - off;
}

void ByteReader::Fail(int64_t offset, int64_t needed) const {
  int64_t left = 0;
  // An offset past the end reports 0 bytes left; a negative one sets -1, which drops that part of
  // the message.
  if (offset >= 0 && static_cast<uint64_t>(offset) <= size_)
    left = static_cast<int64_t>(size_ - static_cast<uint64_t>(offset));
  else if (offset < 0)
    left = -1;
  std::string where = where_;
  int64_t fileOffset = -1;
  // The file position is given only when it is known and the sum fits in 64 bits: a block at 0x100
  // read at 0x20 reports "offset 0x120". Otherwise the block offset joins the name, as in "slot 3
  // at byte 32".
  if (fileOffset_ >= 0 && offset >= 0 && offset <= std::numeric_limits<int64_t>::max() - fileOffset_) {
    fileOffset = fileOffset_ + offset;
  } else {
    where += (where.empty() ? "" : " ") + std::string("at byte ") + std::to_string(offset);
  }
  ThrowStreamReadError(where, record_, fileOffset, needed, left);
}

void ByteReader::Check(int64_t offset, int64_t count) const {
  if (!Has(offset, count)) Fail(offset, count);
}

uint8_t ByteReader::ReadU8(int64_t offset) const {
  Check(offset, 1);
  return data_[offset];
}
int8_t ByteReader::ReadI8(int64_t offset) const { return static_cast<int8_t>(ReadU8(offset)); }

uint16_t ByteReader::ReadU16(int64_t offset) const {
  Check(offset, 2);
  return LoadLe16(data_ + offset);
}
int16_t ByteReader::ReadI16(int64_t offset) const { return static_cast<int16_t>(ReadU16(offset)); }

uint32_t ByteReader::ReadU32(int64_t offset) const {
  Check(offset, 4);
  return LoadLe32(data_ + offset);
}
int32_t ByteReader::ReadI32(int64_t offset) const { return static_cast<int32_t>(ReadU32(offset)); }
float ByteReader::ReadF32(int64_t offset) const { return std::bit_cast<float>(ReadU32(offset)); }

std::span<const uint8_t> ByteReader::Slice(int64_t offset, int64_t count) const {
  Check(offset, count);
  // The view borrows the buffer, so it must not be used after the buffer is freed or reallocated.
  return {data_ + offset, static_cast<size_t>(count)};
}

ByteReader ByteReader::Sub(int64_t offset, int64_t count) const {
  auto s = Slice(offset, count);
  // The new reader counts offsets from its own start with its cursor at 0; an unknown file offset
  // stays -1.
  ByteReader r(s.data(), s.size(), where_, fileOffset_ >= 0 ? fileOffset_ + offset : -1);
  r.record_ = record_;
  return r;
}

void ByteReader::Seek(int64_t offset) {
  Check(offset, 0);
  pos_ = static_cast<size_t>(offset);
}
void ByteReader::Skip(int64_t count) {
  // Checking before the move keeps pos_ <= size_, so Left() cannot wrap below zero, and a negative
  // count is refused rather than moving back.
  Check(static_cast<int64_t>(pos_), count);
  pos_ += static_cast<size_t>(count);
}

std::span<const uint8_t> ByteReader::Next(int64_t count) {
  auto s = Slice(static_cast<int64_t>(pos_), count);
  pos_ += s.size();
  return s;
}
uint8_t ByteReader::NextU8() {
  auto v = ReadU8(static_cast<int64_t>(pos_));
  pos_ += 1;
  return v;
}
uint16_t ByteReader::NextU16() {
  auto v = ReadU16(static_cast<int64_t>(pos_));
  pos_ += 2;
  return v;
}
uint32_t ByteReader::NextU32() {
  auto v = ReadU32(static_cast<int64_t>(pos_));
  pos_ += 4;
  return v;
}
int32_t ByteReader::NextI32() { return static_cast<int32_t>(NextU32()); }

void AppendU32(Bytes& out, uint32_t v) {
  // Lowest byte first, the order LoadLe32 reads: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void AppendI32(Bytes& out, int32_t v) { AppendU32(out, static_cast<uint32_t>(v)); }
void AppendBytes(Bytes& out, std::span<const uint8_t> bytes) {
  // The bytes must not be a view into out itself, since vector::insert does not accept a range of
  // its own elements.
  out.insert(out.end(), bytes.begin(), bytes.end());
}

}  // namespace korvane
