#pragma once
#include <array>
#include <bit>
#include <cassert>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// One row of cell texts (a record of a table model, a row of a grid), its texts packed into one
// block. Copies share the block until one of them is changed, so a grid filled from its table
// model holds no second copy of the texts; a change copies the row first (copy on write).
// Single-threaded like the rest of the program: the share count is a plain integer.
//
// The block: a header, one 4-byte slot per cell, then the longer texts. A short text (most cells
// hold a small number or a rating) lies in its slot: up to three bytes followed by their count in
// the last byte, or four bytes whose last one is a character from 4 to 127 (never a count, never
// the mark below). The slot of a longer text holds where it starts among the longer texts (the
// last byte's top bit set), and there its 4-byte length comes before its bytes. So reading a short
// cell reads one place in memory, and the many short texts take no room beyond their slots.
class TTextRow {
 public:
  // Whether `n` bytes at `text` lie in a slot.
  static bool FitsSlot(const char* text, std::size_t n) {
    return n < 4 || (n == 4 && FourthFits(static_cast<unsigned char>(text[3])));
  }

  TTextRow() = default;
  // `n` empty cells.
  explicit TTextRow(std::size_t n);
  TTextRow(const std::vector<std::string>& cells);  // NOLINT: rows of strings convert freely
  TTextRow(std::initializer_list<std::string_view> cells);
  TTextRow(const TTextRow& o) noexcept;
  TTextRow(TTextRow&& o) noexcept : block_(o.block_) { o.block_ = nullptr; }
  TTextRow& operator=(const TTextRow& o) noexcept;
  TTextRow& operator=(TTextRow&& o) noexcept {
    if (this != &o) {
      Release();
      block_ = o.block_;
      o.block_ = nullptr;
    }
    return *this;
  }
  ~TTextRow() { Release(); }

  std::size_t size() const { return block_ ? block_->count : 0; }
  bool empty() const { return size() == 0; }
  // Text of cell `i`; an index beyond the row throws std::out_of_range. Set() changes it
  // (const, so that assigning to it fails to compile instead of doing nothing).
  const std::string_view operator[](std::size_t i) const {
    if (i >= size()) ThrowOutOfRange(i);
    return TextAt(i);
  }
  const std::string_view at(std::size_t i) const { return (*this)[i]; }
  // Cell `i` becomes `text` (the row is copied first when another row shares its texts).
  void Set(std::size_t i, std::string_view text);
  // Cuts the row or adds empty cells to it.
  void Resize(std::size_t n);
  std::vector<std::string> ToStrings() const;
  // For loops that read cell `i` of many rows whose length their owner keeps (a grid's rows all
  // have its column count), so that `i < size()` is known and not looked up in each row's block:
  // TextAt is operator[] without the check; PrefetchSlot asks the processor to fetch the cell's
  // slot, PrefetchText (some rows later, once the slot has arrived) a longer text itself.
  std::string_view TextAt(std::size_t i) const {
    assert(i < size());
    const unsigned char* s = Slot(i);
    if ((s[3] & kLong) == 0) return {reinterpret_cast<const char*>(s), s[3] < 4 ? s[3] : 4u};
    const char* t = Longs() + LongOffset(s);
    std::uint32_t n;
    std::memcpy(&n, t, sizeof n);
    return {t + sizeof n, n};
  }
  void PrefetchSlot(std::size_t i) const {
    assert(i < size());
    Prefetch(Slot(i));
  }
  void PrefetchText(std::size_t i) const {
    assert(i < size());
    const unsigned char* s = Slot(i);
    if (s[3] & kLong) Prefetch(Longs() + LongOffset(s));
  }
  // Whether both rows hold the same block of texts (a copy not changed since).
  bool SharesTexts(const TTextRow& o) const { return block_ != nullptr && block_ == o.block_; }

  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;
    const_iterator() = default;
    const_iterator(const TTextRow* row, std::size_t i) : row_(row), i_(i) {}
    std::string_view operator*() const { return (*row_)[i_]; }
    std::string_view operator[](difference_type n) const { return (*row_)[i_ + static_cast<std::size_t>(n)]; }
    const_iterator& operator++() { return ++i_, *this; }
    const_iterator operator++(int) { return {row_, i_++}; }
    const_iterator& operator--() { return --i_, *this; }
    const_iterator operator--(int) { return {row_, i_--}; }
    const_iterator& operator+=(difference_type n) { return i_ += static_cast<std::size_t>(n), *this; }
    const_iterator& operator-=(difference_type n) { return i_ -= static_cast<std::size_t>(n), *this; }
    friend const_iterator operator+(const_iterator a, difference_type n) { return a += n; }
    friend const_iterator operator+(difference_type n, const_iterator a) { return a += n; }
    friend const_iterator operator-(const_iterator a, difference_type n) { return a -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.i_ == b.i_; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.i_ <=> b.i_; }

   private:
    const TTextRow* row_ = nullptr;
    std::size_t i_ = 0;
  };
  using iterator = const_iterator;
  using value_type = std::string_view;
  using size_type = std::size_t;
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  friend bool operator==(const TTextRow& a, const TTextRow& b);
  friend bool operator==(const TTextRow& a, const std::vector<std::string>& b);

 private:
  friend class TTextRowBuilder;
  struct RBlock {
    std::uint32_t refs;
    std::uint32_t count;
  };
  static constexpr unsigned char kLong = 0x80;  // in a slot's last byte: the text lies further on
  static bool FourthFits(unsigned char c) { return c >= 4 && c < kLong; }
  // A slot holding a text that FitsSlot, and one pointing at offset `at` of the longer texts.
  static constexpr std::uint32_t ShortSlot(const char* text, std::size_t n) {
    // Byte k of the slot as it lies in memory.
    constexpr auto shift = [](std::size_t k) {
      return static_cast<unsigned>(std::endian::native == std::endian::little ? 8 * k : 8 * (3 - k));
    };
    std::uint32_t v = n < 4 ? static_cast<std::uint32_t>(n) << shift(3) : 0;
    for (std::size_t k = 0; k < n; ++k) v |= std::uint32_t{static_cast<unsigned char>(text[k])} << shift(k);
    return v;
  }
  // The slots of "0" to "999", the counts and ratings that most cells hold.
  static constexpr std::array<std::uint32_t, 1000> SmallIntSlots() {
    std::array<std::uint32_t, 1000> t{};
    for (unsigned v = 0; v < 1000; ++v) {
      char d[3] = {};
      std::size_t k = 0;
      if (v >= 100) d[k++] = static_cast<char>('0' + v / 100);
      if (v >= 10) d[k++] = static_cast<char>('0' + v / 10 % 10);
      d[k++] = static_cast<char>('0' + v % 10);
      t[v] = ShortSlot(d, k);
    }
    return t;
  }
  static const std::array<std::uint32_t, 1000> kSmallIntSlots;
  // The same from the first four bytes at a text as they lie in memory (only the first n count).
  static std::uint32_t ShortSlotOf(std::uint32_t head, std::size_t n) {
    if (n >= 4) return head;
    const auto k = static_cast<unsigned>(n);
    if constexpr (std::endian::native == std::endian::little)
      return (head & ((1u << (8 * k)) - 1)) | static_cast<std::uint32_t>(k) << 24;
    else
      return (k == 0 ? 0 : head & ~((1u << (8 * (4 - k))) - 1)) | k;
  }
  static std::uint32_t LongSlot(std::size_t at) {
    const unsigned char b[4] = {static_cast<unsigned char>(at), static_cast<unsigned char>(at >> 8),
                                static_cast<unsigned char>(at >> 16),
                                static_cast<unsigned char>(kLong | (at >> 24))};
    std::uint32_t v;
    std::memcpy(&v, b, sizeof v);
    return v;
  }
  static std::size_t LongOffset(const unsigned char* s) {
    return std::size_t{s[0]} | std::size_t{s[1]} << 8 | std::size_t{s[2]} << 16 |
           std::size_t(s[3] & ~kLong) << 24;
  }
  // The length written before each longer text.
  static constexpr std::size_t kLengthBytes = sizeof(std::uint32_t);
  // The largest amount of longer texts a row can hold: offsets take 31 bits.
  static constexpr std::size_t kMaxLongBytes = (std::size_t{1} << 31) - 1;
  static RBlock* Allocate(std::size_t count, std::size_t longBytes);
  const unsigned char* Slot(std::size_t i) const {
    return reinterpret_cast<const unsigned char*>(block_ + 1) + 4 * i;
  }
  const char* Longs() const {
    return reinterpret_cast<const char*>(block_ + 1) + 4 * std::size_t{block_->count};
  }
  void Release() noexcept {
    if (block_ && --block_->refs == 0) ::operator delete(block_);
    block_ = nullptr;
  }
  [[noreturn]] void ThrowOutOfRange(std::size_t i) const;
  static void Prefetch(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
  }

  RBlock* block_ = nullptr;
};

// Made while compiling: no cell waits for it at start-up.
inline const std::array<std::uint32_t, 1000> TTextRow::kSmallIntSlots = TTextRow::SmallIntSlots();

// Builds rows one cell after the other in buffers that it keeps for the next row: the slots, and
// the longer texts each after room for its length.
class TTextRowBuilder {
 public:
  TTextRowBuilder() = default;
  // Neither copied nor moved: a builder moved from would keep the sizes of buffers it no longer has.
  TTextRowBuilder(const TTextRowBuilder&) = delete;
  TTextRowBuilder& operator=(const TTextRowBuilder&) = delete;

  void Add(std::string_view text) {
    if (!TTextRow::FitsSlot(text.data(), text.size())) return AddLong(text);
    PushSlot(TTextRow::ShortSlot(text.data(), text.size()));
  }
  // The decimal text of `v` ("-" for negatives).
  void AddInt(std::int64_t v) {
    if (v < 0 || v >= 1000) return AddAnyInt(v);
    PushSlot(SmallIntSlot(static_cast<unsigned>(v)));
  }
  // Room for `n` more characters of the cell being built; End() closes the cell (an empty one
  // needs no Extend).
  char* Extend(std::size_t n) {
    if (cap_ - len_ < kLength + open_ + n) Grow(kLength + open_ + n);
    char* p = longs_.get() + len_ + kLength + open_;
    open_ += n;
    return p;
  }
  void End();
  std::size_t size() const { return count_; }
  // The row of the cells added so far; the builder starts a new row.
  TTextRow Finish();

  // A short text (TTextRow::FitsSlot) made ready once to be added as it is, for tables of the
  // texts that many cells hold (small numbers, ratings).
  class TShortCell {
   public:
    TShortCell() = default;  // the empty text
    explicit TShortCell(std::string_view text) : slot_(TTextRow::ShortSlot(text.data(), text.size())) {
      assert(TTextRow::FitsSlot(text.data(), text.size()));
    }

   private:
    friend class TTextRowBuilder;
    std::uint32_t slot_ = 0;
  };

  // Writes many cells through local pointers (the members are read once and stored once), for
  // the loops that convert a run of fields. Made with room for `chars` characters and `cells`
  // cells; Done() hands them to the builder. No other call on the builder in between.
  class TRun {
   public:
    TRun(TTextRowBuilder& b, std::size_t chars, std::size_t cells) : b_(b), left_(cells) {
      // Each cell's length before it, and four bytes End() may read after the last one.
      const std::size_t room = chars + kLength * cells + kLength;
      if (b.cap_ - b.len_ < room) b.Grow(room);
      if (b.slotCap_ - b.count_ < cells) b.GrowSlots(cells);
      base_ = b.longs_.get();
      p_ = base_ + b.len_;
      slots_ = b.slots_.get() + b.count_;
    }
    // Room for the next cell's characters; End() closes it at `end`.
    char* Chars() const { return p_ + kLength; }
    // The next cell, made ready before.
    void Add(TShortCell cell) {
      --left_;
      *slots_++ = cell.slot_;
    }
    // The decimal text of `v` as the next cell (room for 20 characters at Chars()).
    void AddInt(std::int64_t v) {
      if (v >= 0 && v < 1000) {
        --left_;
        *slots_++ = SmallIntSlot(static_cast<unsigned>(v));
        return;
      }
      char* out = Chars();
      End(std::to_chars(out, out + 20, v).ptr);
    }
    // Makes room for `chars` characters from Chars() on (the cells still to come included).
    void Reserve(std::size_t chars) {
      const auto len = static_cast<std::size_t>(p_ - base_);
      const std::size_t room = chars + kLength * left_ + kLength;
      if (b_.cap_ - len >= room) return;
      b_.len_ = len;
      b_.Grow(room);
      base_ = b_.longs_.get();
      p_ = base_ + len;
    }
    void End(char* end) {
      // Without branches on the length, which varies from cell to cell: the room after p_ always
      // holds four bytes of text or spare room, and a short text's length written into that room
      // is overwritten by the next cell's.
      const char* text = p_ + kLength;
      const auto n = static_cast<std::size_t>(end - text);
      --left_;
      std::uint32_t head;
      std::memcpy(&head, text, sizeof head);
      const auto length = static_cast<std::uint32_t>(n);
      std::memcpy(p_, &length, kLength);
      const bool isLong = n > 4 || (n == 4 && !TTextRow::FourthFits(static_cast<unsigned char>(text[3])));
      *slots_++ =
          isLong ? TTextRow::LongSlot(static_cast<std::size_t>(p_ - base_)) : TTextRow::ShortSlotOf(head, n);
      p_ = isLong ? end : p_;
    }
    void Done() {
      b_.len_ = static_cast<std::size_t>(p_ - base_);
      b_.count_ = static_cast<std::size_t>(slots_ - b_.slots_.get());
    }

   private:
    TTextRowBuilder& b_;
    std::size_t left_;  // cells still to come, each with room for its length
    char* base_;
    char* p_;
    std::uint32_t* slots_;
  };

 private:
  static constexpr std::size_t kLength = TTextRow::kLengthBytes;
  // The slot of "0" to "999" (u < 1000).
  static std::uint32_t SmallIntSlot(unsigned u) { return TTextRow::kSmallIntSlots[u]; }
  void PushSlot(std::uint32_t slot) {
    if (count_ == slotCap_) GrowSlots();
    slots_[count_++] = slot;
  }
  void AddLong(std::string_view text);
  // Room for `n` more bytes of longer texts.
  void Grow(std::size_t n);
  // Room for `n` more cells (at least one).
  void GrowSlots(std::size_t n = 1);
  void AddAnyInt(std::int64_t v);

  std::unique_ptr<char[]> longs_;
  std::size_t len_ = 0, cap_ = 0;
  std::size_t open_ = 0;  // characters of the cell being built through Extend
  std::unique_ptr<std::uint32_t[]> slots_;
  std::size_t count_ = 0, slotCap_ = 0;
};

}  // namespace korvane
