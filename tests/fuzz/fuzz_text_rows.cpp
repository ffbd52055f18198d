// Random operations on rows of cell texts, each followed by reading back the rows it named and
// comparing them with rows of plain strings kept beside them (every row at the end of the run):
// rows made from cells, from a count and by every way of the builder (cell by cell, numbers, cells
// extended in pieces, runs of cells written in place), copied and moved (onto themselves too), cells
// set (also to a text of a row's own) and rows resized. A row moved from is empty.
// Input: a run of operations, each a byte naming it followed by the bytes it reads (row numbers,
// counts, texts); input that runs out reads as zeros and ends the run. A text is a byte whose low
// four bits give its length (0 to 8; 9 to 14: 9 to 264 bytes; 15: 265 to 16,648 bytes), then
// its bytes (for a long text one byte for a pattern and one for its last byte).
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/TextRow.h"

using namespace korvane;

namespace {

using Strings = std::vector<std::string>;

void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "rows differ from their model: %s\n", what);
  std::abort();
}

enum Op : std::uint8_t {
  kMake,        // a row made anew moved into a row
  kCopyAssign,  // a row assigned a copy of a row
  kMoveAssign,  // a row moved into a row
  kCopyMake,    // a row copied into a new row, which is moved into a row
  kMoveMake,    // a row moved into a new row, which is assigned to a row
  kSet,         // a cell set, inside the row or past its end
  kResize,
  kAdd,  // the builder's ways of adding a cell
  kAddInt,
  kExtend,
  kRun,
  kFinish,      // the builder's row moved into a row
  kNewBuilder,  // a builder that has not made any room yet
  kOutside,     // reading past the end of a row
  kCompare,     // two rows compared
  kOpCount
};

class TState {
 public:
  TState(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) { builder_.emplace(); }

  bool AtEnd() const { return pos_ >= size_; }

  void Step() {
    switch (Byte() % kOpCount) {
      case kMake:
        Make(Row());
        break;
      case kCopyAssign: {
        const std::size_t a = Row(), b = Row();
        rows_[a] = rows_[b];
        models_[a] = models_[b];
        break;
      }
      case kMoveAssign: {
        const std::size_t a = Row(), b = Row();
        rows_[a] = std::move(rows_[b]);
        if (a != b) {
          models_[a] = std::move(models_[b]);
          models_[b].clear();
        }
        break;
      }
      case kCopyMake: {
        const std::size_t a = Row(), b = Row();
        TTextRow copy(rows_[b]);
        Check(copy, models_[b]);
        rows_[a] = std::move(copy);
        models_[a] = models_[b];
        Check(copy, {});
        break;
      }
      case kMoveMake: {
        const std::size_t a = Row(), b = Row();
        TTextRow moved(std::move(rows_[b]));
        const Strings model = std::move(models_[b]);
        models_[b].clear();
        Check(rows_[b], {});
        Check(moved, model);
        rows_[a] = moved;
        models_[a] = model;
        break;
      }
      case kSet:
        Set(Row());
        break;
      case kResize: {
        const std::size_t a = Row(), n = Byte() % 24;
        rows_[a].Resize(n);
        models_[a].resize(n);
        break;
      }
      case kAdd: {
        const std::string t = Text();
        builder_->Add(t);
        built_.push_back(t);
        break;
      }
      case kAddInt: {
        const std::int64_t v = Int();
        builder_->AddInt(v);
        built_.push_back(std::to_string(v));
        break;
      }
      case kExtend:
        Extend();
        break;
      case kRun:
        Run();
        break;
      case kFinish: {
        const std::size_t a = Row();
        rows_[a] = builder_->Finish();
        models_[a] = std::move(built_);
        built_.clear();
        break;
      }
      case kNewBuilder:
        builder_.emplace();
        built_.clear();
        break;
      case kOutside: {
        const std::size_t a = Row();
        const std::size_t i = rows_[a].size() + Byte() % 3;
        Require(Throws([&] { (void)rows_[a][i]; }), "a cell past the end is read");
        Require(Throws([&] { (void)rows_[a].at(i); }), "a cell past the end is read by at()");
        break;
      }
      case kCompare: {
        const std::size_t a = Row(), b = Row();
        Compare(a, b);
        break;
      }
      default:
        break;
    }
    // The rows the operation named; every row at the end of the run.
    for (std::size_t a = 0; a < kRows; ++a)
      if (touched_ & (1u << a)) Check(rows_[a], models_[a]);
    touched_ = 0;
    Require(builder_->size() == built_.size(), "the builder's cell count");
  }

  void CheckAll() const {
    for (std::size_t a = 0; a < kRows; ++a) {
      Check(rows_[a], models_[a]);
      for (std::size_t b = 0; b < kRows; ++b) Compare(a, b);
    }
  }

 private:
  static constexpr std::size_t kRows = 4;

  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::size_t Row() {
    const std::size_t a = Byte() % kRows;
    touched_ |= 1u << a;
    return a;
  }

  void Compare(std::size_t a, std::size_t b) const {
    Require((rows_[a] == rows_[b]) == (models_[a] == models_[b]), "row comparison");
    Require((rows_[a] == models_[b]) == (models_[a] == models_[b]), "comparison with strings");
    Require(!rows_[a].SharesTexts(rows_[b]) || models_[a] == models_[b], "rows share different texts");
  }

  std::string Text() {
    const unsigned kind = Byte() % 16u;
    if (kind <= 8) {
      std::string t(kind, '\0');
      for (char& c : t) c = static_cast<char>(Byte());
      return t;
    }
    const std::size_t n = kind < 15 ? 9 + Byte() : 265 + 256 * std::size_t(Byte() % 64) + Byte();
    const std::uint8_t pattern = Byte();
    std::string t(n, '\0');
    for (std::size_t i = 0; i < n; ++i) t[i] = static_cast<char>(pattern + 7 * i);
    t.back() = static_cast<char>(Byte());
    return t;
  }

  // Around the numbers that lie in a slot (0 to 999), negatives, and any 64-bit value.
  std::int64_t Int() {
    const unsigned kind = Byte() % 4u;
    const unsigned two = Byte() | unsigned{Byte()} << 8;
    switch (kind) {
      case 0:
        return two % 1100;
      case 1:
        return -std::int64_t{two};
      case 2: {
        std::uint64_t v = two;
        for (int k = 2; k < 8; ++k) v |= std::uint64_t{Byte()} << (8 * k);
        return static_cast<std::int64_t>(v);
      }
      default: {
        constexpr std::int64_t edges[] = {std::numeric_limits<std::int64_t>::min(),
                                          std::numeric_limits<std::int64_t>::max(), -1, 999, 1000};
        return edges[two % std::size(edges)];
      }
    }
  }

  void Make(std::size_t a) {
    switch (Byte() % 4) {
      case 0:
        rows_[a] = TTextRow();
        models_[a].clear();
        break;
      case 1: {
        const std::size_t n = Byte() % 24;
        rows_[a] = TTextRow(n);
        models_[a] = Strings(n);
        break;
      }
      case 2: {
        Strings cells(Byte() % 24);
        for (std::string& c : cells) c = Text();
        rows_[a] = cells;  // a row of strings converts
        models_[a] = cells;
        break;
      }
      default: {
        Strings c(Byte() % 5);
        for (std::string& t : c) t = Text();
        switch (c.size()) {
          case 0:
            rows_[a] = TTextRow(std::initializer_list<std::string_view>{});
            break;
          case 1:
            rows_[a] = TTextRow{c[0]};
            break;
          case 2:
            rows_[a] = TTextRow{c[0], c[1]};
            break;
          case 3:
            rows_[a] = TTextRow{c[0], c[1], c[2]};
            break;
          default:
            rows_[a] = TTextRow{c[0], c[1], c[2], c[3]};
            break;
        }
        models_[a] = c;
        break;
      }
    }
  }

  // The text is a new one or, one time in four, a cell of a row (the row set itself included).
  void Set(std::size_t a) {
    std::string own;
    std::string_view text;
    const std::size_t b = Row();
    if (Byte() % 4 == 0 && !rows_[b].empty()) {
      const std::size_t j = Byte() % rows_[b].size();
      text = rows_[b][j];
      own = models_[b][j];
    } else {
      own = Text();
      text = own;
    }
    const std::size_t i = Byte() % (rows_[a].size() + 2);
    const bool threw = Throws([&] { rows_[a].Set(i, text); });
    Require(threw == (i >= models_[a].size()), "a cell past the end is set");
    if (!threw) models_[a][i] = own;
  }

  // A cell extended in zero to three pieces, then closed.
  void Extend() {
    std::string cell;
    for (int pieces = Byte() % 4; pieces > 0; --pieces) {
      const std::string piece = Text();
      std::copy(piece.begin(), piece.end(), builder_->Extend(piece.size()));
      cell += piece;
    }
    builder_->End();
    built_.push_back(cell);
  }

  // Up to seven cells written in place, with room for a number of characters made at the start and
  // more reserved whenever a cell needs it.
  void Run() {
    const std::size_t cells = Byte() % 8;
    std::size_t room = Byte();
    TTextRowBuilder::TRun run(*builder_, room, cells);
    auto need = [&](std::size_t n) {
      if (room >= n) return;
      room = n + Byte();
      run.Reserve(room);
    };
    for (std::size_t k = 0; k < cells; ++k) {
      switch (Byte() % 3) {
        case 0: {
          std::string t = Text();
          if (!TTextRow::FitsSlot(t.data(), t.size())) t.resize(3);
          run.Add(t.empty() ? TTextRowBuilder::TShortCell() : TTextRowBuilder::TShortCell(t));
          built_.push_back(t);
          break;
        }
        case 1: {
          const std::int64_t v = Int();
          need(20);
          run.AddInt(v);
          room -= 20;
          built_.push_back(std::to_string(v));
          break;
        }
        default: {
          const std::string t = Text();
          need(t.size());
          run.End(std::copy(t.begin(), t.end(), run.Chars()));
          room -= t.size();
          built_.push_back(t);
          break;
        }
      }
    }
    run.Done();
  }

  template <class F>
  static bool Throws(F&& f) {
    try {
      f();
    } catch (const std::out_of_range&) {
      return true;
    }
    return false;
  }

  // Every way of reading a row.
  static void Check(const TTextRow& row, const Strings& model) {
    Require(row.size() == model.size() && row.empty() == model.empty(), "cell count");
    for (std::size_t i = 0; i < model.size(); ++i) {
      row.PrefetchSlot(i);
      row.PrefetchText(i);
      const auto at = static_cast<std::ptrdiff_t>(i), back = static_cast<std::ptrdiff_t>(model.size() - i);
      Require(row[i] == model[i] && row.at(i) == model[i] && row.TextAt(i) == model[i], "cell text");
      Require(row.begin()[at] == model[i] && *(row.end() - back) == model[i],
              "cell text through an iterator");
    }
    Require(std::equal(row.begin(), row.end(), model.begin(), model.end()), "cells read in order");
    Require(std::equal(std::make_reverse_iterator(row.end()), std::make_reverse_iterator(row.begin()),
                       model.rbegin(), model.rend()),
            "cells read backwards");
    Require(row.end() - row.begin() == static_cast<std::ptrdiff_t>(model.size()), "iterator distance");
    Require(row == model && row.ToStrings() == model, "row as strings");
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  unsigned touched_ = 0;  // a bit for each row the operation named
  std::array<TTextRow, kRows> rows_;
  std::array<Strings, kRows> models_;
  std::optional<TTextRowBuilder> builder_;
  Strings built_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TState s(data, size);
  while (!s.AtEnd()) s.Step();
  s.CheckAll();
  return 0;
}
