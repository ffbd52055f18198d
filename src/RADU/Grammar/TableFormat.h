#pragma once
// The compiled grammar table format ("GOLD Parser Tables/v1.0") at the level of entries and
// records: the facts that the engine's reader, the generator and the tests share. Plain C++, so
// that the generator, which runs before the engine is built, can use it.
//
// Three readers take tables apart, each checking what its job needs:
// - the engine (TGrammarReader) converts entries by position without looking at their types and
//   checks every index against the tables it has filled, then the tables as a whole, so that a
//   table that loads can run;
// - the generator (gramgen's ReadTable) checks every entry's type, every index against the counts
//   record, repeated and missing items, since it compares and rewrites tables exactly;
// - the tests (TableBytes) check nothing beyond the record layer, so that they can build damaged
//   tables for the other two.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

inline constexpr const char* kGrammarTableHeader = "GOLD Parser Tables/v1.0";

// Kind of a grammar symbol, as the compiled table stores it (a plain 32-bit integer: a table may
// hold values outside this list, which nothing treats specially).
enum class SymbolKind : int32_t {
  Nonterminal = 0,   // a rule's head symbol
  Terminal = 1,      // an ordinary token
  Noise = 2,         // whitespace: recognised and thrown away
  EndOfFile = 3,     // the end of the input
  CommentStart = 4,  // opens a block comment
  CommentEnd = 5,    // closes a block comment
  CommentLine = 6,   // starts a comment that runs to the end of the line
  Error = 7,         // stands for a character that no token accepts
};

// Kind of an LALR action (a plain 32-bit integer in the table; other values may occur in a
// damaged table and are treated as no valid action).
enum class ActionKind : int32_t {
  Shift = 1,   // Value: the state to go to
  Reduce = 2,  // Value: the rule to reduce by
  Goto = 3,    // Value: the state to go to after a reduction (on a nonterminal)
  Accept = 4,  // Value: unused
};

namespace gramtable {

// A table that cannot be taken apart: what is wrong and the byte offset where it was found.
class TableFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One entry: a type byte and its data. Texts hold one char per UTF-16 code unit below 256.
struct TableEntry {
  char type = 'E';   // 'E', 'b', 'B', 'I', 'S' (or any other byte, written as it is, without data)
  int value = 0;     // b and B: the byte as stored; I: 0..65535
  std::string text;  // S
  static TableEntry I(int v) { return {'I', v, {}}; }
  static TableEntry B(bool v) { return {'B', v ? 1 : 0, {}}; }
  static TableEntry S(std::string t) { return {'S', 0, std::move(t)}; }
  static TableEntry Byte(char c) { return {'b', static_cast<unsigned char>(c), {}}; }
  static TableEntry Empty() { return {'E', 0, {}}; }
};

// One record: 'M', a 16-bit entry count, the entries; the first entry is the record's kind.
struct TableRecord {
  std::vector<TableEntry> entries;
  size_t offset = 0;  // where the record begins, when it was read from bytes
  char Kind() const { return entries.empty() ? '\0' : static_cast<char>(entries[0].value); }
};

// A text as UTF-16LE code units and a zero unit.
inline void AppendText(std::string& out, std::string_view text) {
  for (char c : text) {
    out += c;
    out += '\0';
  }
  out += std::string(2, '\0');
}

inline void AppendEntry(std::string& out, const TableEntry& e) {
  out += e.type;
  switch (e.type) {
    case 'b':
    case 'B':
      out += static_cast<char>(e.value);
      break;
    case 'I':
      out += static_cast<char>(e.value & 0xFF);
      out += static_cast<char>((e.value >> 8) & 0xFF);
      break;
    case 'S':
      AppendText(out, e.text);
      break;
    default:
      break;
  }
}

inline void AppendRecord(std::string& out, const TableRecord& r) {
  if (r.entries.size() > 0xFFFF) throw TableFormatError("record with more than 65535 entries");
  out += 'M';
  out += static_cast<char>(r.entries.size() & 0xFF);
  out += static_cast<char>(r.entries.size() >> 8);
  for (const TableEntry& e : r.entries) AppendEntry(out, e);
}

// Takes the bytes of a table apart, header first, then record by record. Every read is
// bounds-checked; an unknown entry type is an error.
class TableDecoder {
 public:
  explicit TableDecoder(const std::string& bytes) : bytes_(bytes) {}

  size_t BytesLeft() const { return bytes_.size() - pos_; }

  // UTF-16LE code units up to the zero unit; a unit from 256 on becomes '?'.
  std::string Text() {
    std::string out;
    for (;;) {
      Need(2, "text");
      const unsigned unit = Byte() | (Byte() << 8);
      if (unit == 0) return out;
      out.push_back(unit < 256 ? static_cast<char>(unit) : '?');
    }
  }

  TableRecord Record() {
    TableRecord r;
    r.offset = pos_;
    Need(3, "record");
    if (Byte() != 'M') Fail(r.offset, "record does not start with 'M'");
    const unsigned n = Byte() | (Byte() << 8);
    for (unsigned i = 0; i < n; ++i) r.entries.push_back(Entry());
    return r;
  }

  [[noreturn]] static void Fail(size_t at, const std::string& what) {
    throw TableFormatError("offset " + std::to_string(at) + ": " + what);
  }

 private:
  TableEntry Entry() {
    const size_t at = pos_;
    Need(1, "entry");
    TableEntry e;
    e.type = static_cast<char>(Byte());
    switch (e.type) {
      case 'E':
        break;
      case 'b':
        Need(1, "byte entry");
        e.value = static_cast<int>(Byte());
        break;
      case 'B':
        Need(1, "Boolean entry");
        e.value = static_cast<int>(Byte());
        break;
      case 'I':
        Need(2, "integer entry");
        e.value = static_cast<int>(Byte() | (Byte() << 8));
        break;
      case 'S':
        e.text = Text();
        break;
      default: {
        static constexpr char kHex[] = "0123456789ABCDEF";
        const auto t = static_cast<unsigned char>(e.type);
        Fail(at, std::string("unknown entry type 0x") + kHex[t >> 4] + kHex[t & 15]);
      }
    }
    return e;
  }
  void Need(size_t n, const char* what) const {
    if (BytesLeft() < n) Fail(pos_, std::string("table ends inside a ") + what);
  }
  unsigned Byte() { return static_cast<unsigned char>(bytes_[pos_++]); }

  const std::string& bytes_;
  size_t pos_ = 0;
};

}  // namespace gramtable
}  // namespace korvane
