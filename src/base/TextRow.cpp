#include "base/TextRow.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

namespace korvane {

TTextRow::RBlock* TTextRow::Allocate(std::size_t count, std::size_t longBytes) {
  if (count > std::numeric_limits<std::uint32_t>::max() || longBytes > kMaxLongBytes)
    throw std::length_error("row of texts too long");
  // Slots and long bytes are left uninitialised; the caller must fill them.
  void* p = ::operator new(sizeof(RBlock) + 4 * count + longBytes);
  auto* b = static_cast<RBlock*>(p);
  b->refs = 1;
  b->count = static_cast<std::uint32_t>(count);
  return b;
}

TTextRow::TTextRow(std::size_t n) {
  if (n == 0) return;
  block_ = Allocate(n, 0);
  std::memset(block_ + 1, 0, 4 * n);  // an all-zero slot is an empty text
}

TTextRow::TTextRow(const std::vector<std::string>& cells) {
  TTextRowBuilder b;
  for (const std::string& c : cells) b.Add(c);
  *this = b.Finish();
}

TTextRow::TTextRow(std::initializer_list<std::string_view> cells) {
  TTextRowBuilder b;
  for (std::string_view c : cells) b.Add(c);
  *this = b.Finish();
}

TTextRow::TTextRow(const TTextRow& o) noexcept : block_(o.block_) {
  if (block_) ++block_->refs;
}

TTextRow& TTextRow::operator=(const TTextRow& o) noexcept {
  // Read before Release, which empties `o` too when it is this row.
  RBlock* b = o.block_;
  if (b) ++b->refs;
  Release();
  block_ = b;
  return *this;
}

void TTextRow::ThrowOutOfRange(std::size_t i) const {
  throw std::out_of_range("cell " + std::to_string(i) + " of a row of " + std::to_string(size()));
}

void TTextRow::Set(std::size_t i, std::string_view text) {
  if (i >= size()) ThrowOutOfRange(i);
  const std::string_view was = TextAt(i);
  if (was == text) return;
  // The new block is the old one with cell i's slot and longer text exchanged: the slots and the
  // longer texts around it are copied as they lie, and the offsets after it move by the change.
  const std::size_t n = size();
  const bool wasLong = (Slot(i)[3] & kLong) != 0;
  const bool isLong = !FitsSlot(text.data(), text.size());
  const std::size_t oldBytes = wasLong ? kLengthBytes + was.size() : 0;
  const std::size_t newBytes = isLong ? kLengthBytes + text.size() : 0;
  // Where cell i's longer text lies or would lie (the longer texts follow the cells' order), and
  // where the longer texts end.
  std::size_t at = wasLong ? LongOffset(Slot(i)) : std::size_t(-1), end = 0;
  for (std::size_t j = n; j-- > 0;) {
    const unsigned char* s = Slot(j);
    if ((s[3] & kLong) == 0) continue;
    if (end == 0) {
      std::uint32_t len;
      std::memcpy(&len, Longs() + LongOffset(s), sizeof len);
      end = LongOffset(s) + kLengthBytes + len;
    }
    if (!wasLong && j > i) at = LongOffset(s);
  }
  if (at == std::size_t(-1)) at = end;
  RBlock* b = Allocate(n, end - oldBytes + newBytes);
  auto* slots = reinterpret_cast<unsigned char*>(b + 1);
  char* longs = reinterpret_cast<char*>(slots + 4 * n);
  std::memcpy(slots, Slot(0), 4 * n);
  const char* from = Longs();
  std::memcpy(longs, from, at);
  if (isLong) {
    const auto len = static_cast<std::uint32_t>(text.size());
    std::memcpy(longs + at, &len, kLengthBytes);
    std::memcpy(longs + at + kLengthBytes, text.data(), text.size());
  }
  std::memcpy(longs + at + newBytes, from + at + oldBytes, end - at - oldBytes);
  const std::uint32_t slot = isLong ? LongSlot(at) : ShortSlot(text.data(), text.size());
  std::memcpy(slots + 4 * i, &slot, sizeof slot);
  if (newBytes != oldBytes)
    for (std::size_t j = i + 1; j < n; ++j) {
      const unsigned char* s = slots + 4 * j;
      if ((s[3] & kLong) == 0) continue;
      const std::uint32_t moved = LongSlot(LongOffset(s) + newBytes - oldBytes);
      std::memcpy(slots + 4 * j, &moved, sizeof moved);
    }
  Release();  // `text` may lie in the old block: it is copied by now
  block_ = b;
}

void TTextRow::Resize(std::size_t n) {
  if (n == size()) return;
  if (n == 0) {
    Release();
    return;
  }
  TTextRowBuilder b;
  const std::size_t have = size();
  for (std::size_t c = 0; c < n; ++c) b.Add(c < have ? TextAt(c) : std::string_view());
  *this = b.Finish();
}

std::vector<std::string> TTextRow::ToStrings() const {
  std::vector<std::string> out;
  out.reserve(size());
  for (std::string_view t : *this) out.emplace_back(t);
  return out;
}

bool operator==(const TTextRow& a, const TTextRow& b) {
  if (a.block_ == b.block_) return true;
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

bool operator==(const TTextRow& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

void TTextRowBuilder::Grow(std::size_t n) {
  if (len_ + n > TTextRow::kMaxLongBytes) throw std::length_error("row of texts too long");
  // At least doubling keeps the total copying proportional to the bytes added.
  const std::size_t cap = std::max({std::size_t{4096}, 2 * cap_, len_ + n});
  auto bigger = std::make_unique<char[]>(cap);
  // The longer texts so far, and the cell being built through Extend (after room for its length).
  const std::size_t used = len_ + (open_ ? kLength + open_ : 0);
  if (used) std::memcpy(bigger.get(), longs_.get(), used);
  longs_ = std::move(bigger);
  cap_ = cap;
}

void TTextRowBuilder::GrowSlots(std::size_t n) {
  const std::size_t cap = std::max({std::size_t{256}, 2 * slotCap_, count_ + n});
  auto bigger = std::make_unique<std::uint32_t[]>(cap);
  if (count_) std::memcpy(bigger.get(), slots_.get(), count_ * sizeof(std::uint32_t));
  slots_ = std::move(bigger);
  slotCap_ = cap;
}

void TTextRowBuilder::AddLong(std::string_view text) {
  std::memcpy(Extend(text.size()), text.data(), text.size());
  End();
}

void TTextRowBuilder::End() {
  const std::size_t n = open_;
  open_ = 0;
  // An empty cell needs no room, so no buffer may exist yet.
  if (n == 0) return PushSlot(TTextRow::ShortSlot(nullptr, 0));
  char* at = longs_.get() + len_;  // Extend made the room
  if (TTextRow::FitsSlot(at + kLength, n)) {
    PushSlot(TTextRow::ShortSlot(at + kLength, n));
    return;
  }
  const auto length = static_cast<std::uint32_t>(n);
  std::memcpy(at, &length, kLength);
  PushSlot(TTextRow::LongSlot(len_));
  len_ += kLength + n;
}

void TTextRowBuilder::AddAnyInt(std::int64_t v) {
  char* p = Extend(20);  // the longest text of a 64-bit value
  char* end = std::to_chars(p, p + 20, v).ptr;
  // Gives back the unused part of the 20 reserved characters: 75 takes 2, so 18 are returned.
  open_ -= static_cast<std::size_t>(p + 20 - end);
  End();
}

TTextRow TTextRowBuilder::Finish() {
  TTextRow row;
  if (count_ > 0) {
    row.block_ = TTextRow::Allocate(count_, len_);
    std::memcpy(row.block_ + 1, slots_.get(), count_ * sizeof(std::uint32_t));
    // Long texts start right after the last slot, and slot offsets count from there.
    if (len_) std::memcpy(reinterpret_cast<char*>(row.block_ + 1) + 4 * count_, longs_.get(), len_);
  }
  // Only the counters are reset; the buffers stay for the next row.
  len_ = 0;
  open_ = 0;
  count_ = 0;
  return row;
}

}  // namespace korvane
