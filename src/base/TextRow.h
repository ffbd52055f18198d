#pragma once
#include <cassert>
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
class TTextRow {
 public:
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
    const std::uint32_t* ends = Ends();
    const std::uint32_t from = i == 0 ? 0 : ends[i - 1];
    return {Chars() + from, ends[i] - from};
  }
  const std::string_view at(std::size_t i) const { return (*this)[i]; }
  // Cell `i` becomes `text` (the row is copied first when another row shares its texts).
  void Set(std::size_t i, std::string_view text);
  // Cuts the row or adds empty cells to it.
  void Resize(std::size_t n);
  std::vector<std::string> ToStrings() const;
  // For loops that read cell `i` of many rows whose length their owner keeps (a grid's rows all
  // have its column count), so that `i < size()` is known and not looked up in each row's block:
  // TextAt is operator[] without the check; PrefetchEnds asks the processor to fetch where the
  // text lies, PrefetchText (some rows later, once that has arrived) the text itself.
  std::string_view TextAt(std::size_t i) const {
    assert(i < size());
    const std::uint32_t* ends = Ends();
    const std::uint32_t from = i == 0 ? 0 : ends[i - 1];
    return {Chars() + from, ends[i] - from};
  }
  void PrefetchEnds(std::size_t i) const {
    assert(i < size());
    Prefetch(Ends() + i - (i > 0));
    Prefetch(Ends() + i);
  }
  void PrefetchText(std::size_t i) const {
    assert(i < size());
    Prefetch(Chars() + (i == 0 ? 0 : Ends()[i - 1]));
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
  // The block: this header, then `count` end offsets, then the texts back to back.
  struct RBlock {
    std::uint32_t refs;
    std::uint32_t count;
    std::uint32_t bytes;
  };
  static RBlock* Allocate(std::size_t count, std::size_t bytes);
  const std::uint32_t* Ends() const { return reinterpret_cast<const std::uint32_t*>(block_ + 1); }
  const char* Chars() const { return reinterpret_cast<const char*>(Ends() + block_->count); }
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
  // The row rebuilt with cell `i` (when i < n) replaced by `text`, `n` cells long.
  void Rebuild(std::size_t n, std::size_t i, std::string_view text);

  RBlock* block_ = nullptr;
};

// Builds rows one cell after the other in a buffer that it keeps for the next row.
class TTextRowBuilder {
 public:
  void Add(std::string_view text) {
    if (cap_ - len_ < text.size() || count_ == endCap_) Reserve(text.size());
    // Members are read before the characters are written and written once after, so that the
    // character stores (which may alias anything) do not make the compiler reload them.
    const std::size_t len = len_, n = count_;
    std::uint32_t* ends = ends_.get();
    if (!text.empty()) std::memcpy(chars_.get() + len, text.data(), text.size());
    ends[n] = static_cast<std::uint32_t>(len + text.size());
    len_ = len + text.size();
    count_ = n + 1;
  }
  // The decimal text of `v` ("-" for negatives).
  void AddInt(std::int64_t v) {
    if (v < 0 || v >= 1000 || cap_ - len_ < 3 || count_ == endCap_) return AddAnyInt(v);
    // The small counts and ratings that most cells hold, written in place.
    const auto u = static_cast<unsigned>(v);
    const std::size_t len = len_, n = count_;
    std::uint32_t* ends = ends_.get();
    char* p = chars_.get() + len;
    std::size_t k;
    if (u < 10) {
      p[0] = static_cast<char>('0' + u);
      k = 1;
    } else if (u < 100) {
      p[0] = static_cast<char>('0' + u / 10);
      p[1] = static_cast<char>('0' + u % 10);
      k = 2;
    } else {
      p[0] = static_cast<char>('0' + u / 100);
      p[1] = static_cast<char>('0' + u / 10 % 10);
      p[2] = static_cast<char>('0' + u % 10);
      k = 3;
    }
    ends[n] = static_cast<std::uint32_t>(len + k);
    len_ = len + k;
    count_ = n + 1;
  }
  // Room for `n` more characters of the cell being built; End() closes the cell.
  char* Extend(std::size_t n) {
    if (cap_ - len_ < n) Grow(n);
    char* p = chars_.get() + len_;
    len_ += n;
    return p;
  }
  void End() {
    if (count_ == endCap_) GrowEnds();
    ends_[count_++] = static_cast<std::uint32_t>(len_);
  }
  std::size_t size() const { return count_; }
  // The row of the cells added so far; the builder starts a new row.
  TTextRow Finish();

  // Writes many cells through local pointers (the members are read once and stored once), for
  // the loops that convert a run of fields. Made with room for `chars` characters and `cells`
  // cells; Done() hands them to the builder. No other call on the builder in between.
  class TRun {
   public:
    TRun(TTextRowBuilder& b, std::size_t chars, std::size_t cells) : b_(b) {
      if (b.cap_ - b.len_ < chars) b.Grow(chars);
      if (b.endCap_ - b.count_ < cells) b.GrowEnds(cells);
      base_ = b.chars_.get();
      p_ = base_ + b.len_;
      ends_ = b.ends_.get() + b.count_;
    }
    // Room for the next cell's characters; End() closes it at `end`.
    char* Chars() const { return p_; }
    // Makes room for `chars` characters from Chars() on.
    void Reserve(std::size_t chars) {
      const auto len = static_cast<std::size_t>(p_ - base_);
      if (b_.cap_ - len >= chars) return;
      b_.len_ = len;
      b_.Grow(chars);
      base_ = b_.chars_.get();
      p_ = base_ + len;
    }
    void End(char* end) {
      p_ = end;
      *ends_++ = static_cast<std::uint32_t>(end - base_);
    }
    void Done() {
      b_.len_ = static_cast<std::size_t>(p_ - base_);
      b_.count_ = static_cast<std::size_t>(ends_ - b_.ends_.get());
    }

   private:
    TTextRowBuilder& b_;
    char* base_;
    char* p_;
    std::uint32_t* ends_;
  };

 private:
  void Grow(std::size_t n);
  // Room for `n` more cells (at least one).
  void GrowEnds(std::size_t n = 1);
  // Room for `n` more characters and one more cell.
  void Reserve(std::size_t n) {
    if (cap_ - len_ < n) Grow(n);
    if (count_ == endCap_) GrowEnds();
  }
  void AddAnyInt(std::int64_t v);

  std::unique_ptr<char[]> chars_;
  std::size_t len_ = 0, cap_ = 0;
  std::unique_ptr<std::uint32_t[]> ends_;
  std::size_t count_ = 0, endCap_ = 0;
};

}  // namespace korvane
