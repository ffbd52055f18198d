/*
 * Converts a CompiledTable to the bytes of a table file and back, and prints one as text.
 * WriteTable fills a RecordWriter for each record and appends it to the output once it is
 * complete. ReadTable goes the other way: a TableDecoder yields one record at a time and an
 * EntryCursor takes its entries in the order WriteTable put them. The two must agree entry by
 * entry, so a change to a record's layout belongs in both. The counts record has to come before
 * the records that fill the tables, because it sizes them. DumpTable works on the structure alone.
 */
#include "Table.h"

#include <sstream>

namespace korvane::gramgen {

namespace {

using gramtable::TableDecoder;
using gramtable::TableEntry;
using gramtable::TableRecord;

// One record in the making; values that do not fit their entry are refused here, not truncated.
class RecordWriter {
 public:
  // The kind byte becomes entry 0 of the record, where ReadTable looks for it and which
  // EntryCursor skips.
  explicit RecordWriter(char kind) { Add(TableEntry::Byte(kind)); }
  void Bool(bool b) { Add(TableEntry::B(b)); }
  void Empty() { Add(TableEntry::Empty()); }
  void Int(int v) {
    // 0 and 65535 pass, while -1 and 65536 throw. A truncated 65536 would be stored as 0 and read
    // back as a valid index.
    if (v < 0 || v > 0xFFFF) throw TableError("value " + std::to_string(v) + " does not fit 16 bits");
    Add(TableEntry::I(v));
  }
  void Str(const std::string& s) { Add(TableEntry::S(s)); }
  void AppendTo(std::string& out) const { gramtable::AppendRecord(out, record_); }

 private:
  void Add(TableEntry e) { record_.entries.push_back(std::move(e)); }
  TableRecord record_;
};

// Hands out the entries of one record by position, checking each entry's type.
class EntryCursor {
 public:
  // Keeps a reference, so the record has to outlive the cursor; ReadTable holds both in the same
  // loop pass.
  explicit EntryCursor(const TableRecord& r) : r_(r) {}
  bool More() const { return next_ < r_.entries.size(); }
  int Int() { return Take('I').value; }
  bool Bool() { return Take('B').value == 1; }
  std::string Str() { return Take('S').text; }
  void Empty() { Take('E'); }
  // An index into a table of the given size.
  int Index(size_t size, const char* what) {
    int v = Int();
    // With size 5 the values 0 to 4 pass. With size 0 nothing passes, so an index into an empty
    // table is refused as well.
    if (static_cast<size_t>(v) >= size) Fail(std::string(what) + " " + std::to_string(v) + " out of range");
    return v;
  }
  [[noreturn]] void Fail(const std::string& what) const {
    throw TableError("record at offset " + std::to_string(r_.offset) + ": " + what);
  }

 private:
  const TableEntry& Take(char type) {
    if (next_ >= r_.entries.size()) Fail("record too short");
    const TableEntry& e = r_.entries[next_++];
    // next_ has already moved on, so the number in the message counts from 1 with the kind byte
    // included: a wrong first value after the kind byte is reported as entry 2.
    if (e.type != type) Fail(std::string("entry ") + std::to_string(next_) + " is not of type " + type);
    return e;
  }
  const TableRecord& r_;
  // Starts at 1 because entry 0 is the kind byte, which ReadTable has checked before it makes the
  // cursor.
  size_t next_ = 1;
};

// Keeps printable ASCII and writes other bytes as two hex digits, so a text stays on one line of
// the dump: byte 0xE9 becomes \xE9. The quote and the backslash are escaped too (\x22, \x5C), so
// neither can be mistaken for the end of the text or for an escape. The loop variable is unsigned
// because a negative char would give a negative index into the digits.
std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
      out.push_back(static_cast<char>(c));
    } else {
      const char* d = "0123456789ABCDEF";
      out += "\\x";
      out.push_back(d[c >> 4]);
      out.push_back(d[c & 15]);
    }
  }
  return out + "\"";
}

}  // namespace

// Writes the records in a fixed order, with array positions as their indexes. Numbers are checked
// here for fitting 16 bits, not against the table sizes; ReadTable makes that comparison when the
// file is read.
std::string WriteTable(const CompiledTable& t) {
  std::string out;
  gramtable::AppendText(out, kGrammarTableHeader);
  {
    RecordWriter r('P');
    // The comma operator runs these calls from left to right, which fixes the order of the
    // entries.
    r.Str(t.name), r.Str(t.version), r.Str(t.author), r.Str(t.about);
    r.Bool(t.caseSensitive), r.Int(t.startSymbol);
    r.AppendTo(out);
  }
  {
    RecordWriter r('T');
    // ReadTable takes the five counts in this same order. They all have the same entry type, so a
    // swap on one side would pass the type check and size the wrong tables.
    r.Int(static_cast<int>(t.symbols.size())), r.Int(static_cast<int>(t.charSets.size()));
    r.Int(static_cast<int>(t.rules.size())), r.Int(static_cast<int>(t.dfa.size()));
    r.Int(static_cast<int>(t.lalr.size()));
    r.AppendTo(out);
  }
  {
    RecordWriter r('I');
    r.Int(t.initialDfaState), r.Int(t.initialLalrState);
    r.AppendTo(out);
  }
  for (size_t i = 0; i < t.charSets.size(); ++i) {
    RecordWriter r('C');
    r.Int(static_cast<int>(i)), r.Str(t.charSets[i]);
    r.AppendTo(out);
  }
  for (size_t i = 0; i < t.symbols.size(); ++i) {
    RecordWriter r('S');
    r.Int(static_cast<int>(i)), r.Str(t.symbols[i].name), r.Int(static_cast<int>(t.symbols[i].kind));
    r.AppendTo(out);
  }
  for (size_t i = 0; i < t.rules.size(); ++i) {
    RecordWriter r('R');
    // The number of symbols is not stored: the reader takes symbols until the record ends. A rule
    // with an empty right side ends at the empty entry.
    r.Int(static_cast<int>(i)), r.Int(t.rules[i].head), r.Empty();
    for (int s : t.rules[i].symbols) r.Int(s);
    r.AppendTo(out);
  }
  for (size_t i = 0; i < t.dfa.size(); ++i) {
    const TableDfaState& d = t.dfa[i];
    RecordWriter r('D');
    // A state that accepts nothing is written with 0xFFFF whatever its acceptSymbol holds.
    r.Int(static_cast<int>(i)), r.Bool(d.accepting), r.Int(d.accepting ? d.acceptSymbol : 0xFFFF), r.Empty();
    // Each edge takes three entries. State 3 accepting symbol 7, with one edge on set 2 to state
    // 4, gives D, 3, true, 7, empty, 2, 4, empty.
    for (const TableEdge& e : d.edges) r.Int(e.charSet), r.Int(e.target), r.Empty();
    r.AppendTo(out);
  }
  for (size_t i = 0; i < t.lalr.size(); ++i) {
    RecordWriter r('L');
    r.Int(static_cast<int>(i)), r.Empty();
    // Each action takes four entries, the last one empty; a state without actions ends after its
    // index and the first empty entry.
    for (const TableAction& a : t.lalr[i])
      r.Int(a.symbol), r.Int(static_cast<int>(a.kind)), r.Int(a.value), r.Empty();
    r.AppendTo(out);
  }
  return out;
}

// Checks the header, fills the tables record by record and then tests that nothing announced by
// the counts is absent. Within a table the records may come in any order, since each one carries
// its own index.
CompiledTable ReadTable(const std::string& bytes) {
  TableDecoder in(bytes);
  if (in.Text() != kGrammarTableHeader)
    TableDecoder::Fail(0, std::string("not a \"") + kGrammarTableHeader + "\" table");
  CompiledTable t;
  bool haveParams = false, haveCounts = false;
  size_t nSymbols = 0, nSets = 0, nRules = 0, nDfa = 0, nLalr = 0;
  std::vector<bool> seenSet, seenSymbol, seenRule, seenDfa, seenLalr;
  // The index must have passed EntryCursor::Index first, because the vector access here has no
  // bounds check of its own.
  auto mark = [](std::vector<bool>& seen, int i, EntryCursor& c, const char* what) {
    if (seen[static_cast<size_t>(i)]) c.Fail(std::string(what) + " " + std::to_string(i) + " given twice");
    seen[static_cast<size_t>(i)] = true;
  };
  while (in.BytesLeft() > 0) {
    const TableRecord rec = in.Record();
    if (rec.entries.empty() || rec.entries[0].type != 'b')
      TableDecoder::Fail(rec.offset, "record without a kind byte");
    EntryCursor c(rec);
    const char kind = rec.Kind();
    // Before the counts are known the tables are empty and no index could be checked. Only the
    // parameters may come earlier, as they do in WriteTable's output.
    if (kind != 'P' && kind != 'T' && !haveCounts)
      c.Fail(std::string("record ") + kind + " before the counts");
    switch (kind) {
      case 'P':
        t.name = c.Str(), t.version = c.Str(), t.author = c.Str(), t.about = c.Str();
        // The start symbol is read as a plain number, since the symbol count may not be known yet;
        // its range is checked after the loop.
        t.caseSensitive = c.Bool(), t.startSymbol = c.Int();
        haveParams = true;
        break;
      case 'T':
        if (haveCounts) c.Fail("counts given twice");
        nSymbols = static_cast<size_t>(c.Int()), nSets = static_cast<size_t>(c.Int());
        nRules = static_cast<size_t>(c.Int()), nDfa = static_cast<size_t>(c.Int());
        nLalr = static_cast<size_t>(c.Int());
        // Every table gets its full size with default elements, so later records assign by index.
        // The seen flags tell a filled element from one that is still a default.
        t.charSets.resize(nSets), t.symbols.resize(nSymbols), t.rules.resize(nRules);
        t.dfa.resize(nDfa), t.lalr.resize(nLalr);
        seenSet.assign(nSets, false), seenSymbol.assign(nSymbols, false), seenRule.assign(nRules, false);
        seenDfa.assign(nDfa, false), seenLalr.assign(nLalr, false);
        haveCounts = true;
        break;
      case 'I':
        t.initialDfaState = c.Index(nDfa, "initial DFA state");
        t.initialLalrState = c.Index(nLalr, "initial LALR state");
        break;
      case 'C': {
        int i = c.Index(nSets, "character set");
        mark(seenSet, i, c, "character set");
        t.charSets[static_cast<size_t>(i)] = c.Str();
        break;
      }
      case 'S': {
        int i = c.Index(nSymbols, "symbol");
        mark(seenSymbol, i, c, "symbol");
        TableSymbol& s = t.symbols[static_cast<size_t>(i)];
        s.name = c.Str();
        const int k = c.Int();
        // SymbolKind::Error is taken as the highest kind, so a kind numbered above it would need
        // this limit moved.
        if (k > static_cast<int>(SymbolKind::Error)) c.Fail("unknown symbol kind " + std::to_string(k));
        s.kind = static_cast<SymbolKind>(k);
        break;
      }
      case 'R': {
        int i = c.Index(nRules, "rule");
        mark(seenRule, i, c, "rule");
        TableRule& r = t.rules[static_cast<size_t>(i)];
        r.head = c.Index(nSymbols, "symbol");
        c.Empty();
        while (c.More()) r.symbols.push_back(c.Index(nSymbols, "symbol"));
        break;
      }
      case 'D': {
        int i = c.Index(nDfa, "DFA state");
        mark(seenDfa, i, c, "DFA state");
        TableDfaState& d = t.dfa[static_cast<size_t>(i)];
        d.accepting = c.Bool();
        // Without acceptance the number is not an index: WriteTable stores 0xFFFF there, which a
        // range check against the symbol count would normally refuse.
        d.acceptSymbol = d.accepting ? c.Index(nSymbols, "symbol") : c.Int();
        c.Empty();
        // A record that stops in the middle of an edge fails in Take as too short, so no partial
        // edge is added.
        while (c.More()) {
          TableEdge e;
          e.charSet = c.Index(nSets, "character set");
          e.target = c.Index(nDfa, "DFA state");
          c.Empty();
          d.edges.push_back(e);
        }
        break;
      }
      case 'L': {
        int i = c.Index(nLalr, "LALR state");
        mark(seenLalr, i, c, "LALR state");
        c.Empty();
        while (c.More()) {
          TableAction a;
          a.symbol = c.Index(nSymbols, "symbol");
          const int k = c.Int();
          a.kind = static_cast<ActionKind>(k);
          // What the value refers to depends on the kind: a state for shift and goto, a rule for
          // reduce. For accept it is kept without a range check.
          if (a.kind == ActionKind::Shift || a.kind == ActionKind::Goto)
            a.value = c.Index(nLalr, "LALR state");
          else if (a.kind == ActionKind::Reduce)
            a.value = c.Index(nRules, "rule");
          else if (a.kind == ActionKind::Accept)
            a.value = c.Int();
          else
            c.Fail("unknown action kind " + std::to_string(k));
          c.Empty();
          t.lalr[static_cast<size_t>(i)].push_back(a);
        }
        break;
      }
      default:
        break;  // other record kinds carry nothing we use
    }
  }
  if (!haveParams) TableDecoder::Fail(bytes.size(), "no parameters record");
  if (!haveCounts) TableDecoder::Fail(bytes.size(), "no counts record");
  // Also refuses a table with no symbols, where even start symbol 0 is out of range.
  if (static_cast<size_t>(t.startSymbol) >= nSymbols)
    TableDecoder::Fail(bytes.size(), "start symbol out of range");
  // Without this test a missing record would leave a default element that looks like real data,
  // such as a rule with head 0 and no symbols. The lowest missing index is reported.
  auto complete = [&](const std::vector<bool>& seen, const char* what) {
    for (size_t i = 0; i < seen.size(); ++i)
      if (!seen[i])
        TableDecoder::Fail(bytes.size(), std::string(what) + " " + std::to_string(i) + " missing");
  };
  complete(seenSet, "character set"), complete(seenSymbol, "symbol"), complete(seenRule, "rule");
  complete(seenDfa, "DFA state"), complete(seenLalr, "LALR state");
  return t;
}

// Lists the records by index, whatever their order in the file, so two dumps compare line by line.
std::string DumpTable(const CompiledTable& t) {
  std::ostringstream o;
  o << "Name = " << Quote(t.name) << "\nVersion = " << Quote(t.version) << "\nAuthor = " << Quote(t.author)
    << "\nAbout = " << Quote(t.about) << "\nCase Sensitive = " << (t.caseSensitive ? "True" : "False")
    << "\nStart Symbol = " << t.startSymbol << "\n";
  o << "Counts: " << t.symbols.size() << " symbols, " << t.charSets.size() << " character sets, "
    << t.rules.size() << " rules, " << t.dfa.size() << " DFA states, " << t.lalr.size() << " LALR states\n";
  o << "Initial states: DFA " << t.initialDfaState << ", LALR " << t.initialLalrState << "\n";
  for (size_t i = 0; i < t.charSets.size(); ++i) o << "Set " << i << " " << Quote(t.charSets[i]) << "\n";
  auto symName = [&](int s) {
    // A table that did not come through ReadTable may hold bad indexes; they print as "?" instead
    // of reading past the symbols.
    if (static_cast<size_t>(s) >= t.symbols.size()) return std::string("?");
    const TableSymbol& y = t.symbols[static_cast<size_t>(s)];
    return y.kind == SymbolKind::Nonterminal ? "<" + y.name + ">"
           : y.kind == SymbolKind::Terminal  ? "'" + y.name + "'"
                                             : "(" + y.name + ")";
  };
  for (size_t i = 0; i < t.symbols.size(); ++i)
    o << "Symbol " << i << " " << Quote(t.symbols[i].name) << " kind " << static_cast<int>(t.symbols[i].kind)
      << "\n";
  for (size_t i = 0; i < t.rules.size(); ++i) {
    o << "Rule " << i << " " << symName(t.rules[i].head) << " ::=";
    for (int s : t.rules[i].symbols) o << " " << symName(s);
    o << "\n";
  }
  for (size_t i = 0; i < t.dfa.size(); ++i) {
    const TableDfaState& d = t.dfa[i];
    o << "DFA " << i << " accept ";
    // A state that accepts nothing still shows its stored number, usually as none(65535), so a
    // difference there is visible in a diff.
    if (d.accepting)
      o << d.acceptSymbol;
    else
      o << "none(" << d.acceptSymbol << ")";
    for (const TableEdge& e : d.edges) o << " | set " << e.charSet << " -> " << e.target;
    o << "\n";
  }
  for (size_t i = 0; i < t.lalr.size(); ++i) {
    o << "LALR " << i;
    for (const TableAction& a : t.lalr[i]) {
      o << " | " << symName(a.symbol) << " ";
      switch (a.kind) {
        case ActionKind::Shift:
          o << "shift " << a.value;
          break;
        case ActionKind::Reduce:
          o << "reduce " << a.value;
          break;
        case ActionKind::Goto:
          o << "goto " << a.value;
          break;
        case ActionKind::Accept:
          o << "accept";
          break;
        default:
          o << "kind " << static_cast<int>(a.kind);
          break;
      }
    }
    o << "\n";
  }
  return o.str();
}

}  // namespace korvane::gramgen
