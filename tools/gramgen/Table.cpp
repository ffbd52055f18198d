#include "Table.h"

#include <sstream>

namespace korvane::gramgen {

namespace {

const char kHeader[] = "GOLD Parser Tables/v1.0";

// One record in the making: the file's records are lists of typed entries.
class RecordWriter {
 public:
  explicit RecordWriter(char kind) { Byte(kind); }
  void Byte(char c) { Add('b'), body_.push_back(c); }
  void Bool(bool b) { Add('B'), body_.push_back(b ? '\1' : '\0'); }
  void Empty() { Add('E'); }
  void Int(int v) {
    if (v < 0 || v > 0xFFFF) throw TableError("value " + std::to_string(v) + " does not fit 16 bits");
    Add('I');
    body_.push_back(static_cast<char>(v & 0xFF));
    body_.push_back(static_cast<char>(v >> 8));
  }
  void Str(const std::string& s) {
    Add('S');
    AppendUtf16(body_, s);
  }
  void AppendTo(std::string& out) const {
    if (count_ > 0xFFFF) throw TableError("record with more than 65535 entries");
    out.push_back('M');
    out.push_back(static_cast<char>(count_ & 0xFF));
    out.push_back(static_cast<char>(count_ >> 8));
    out += body_;
  }
  static void AppendUtf16(std::string& out, const std::string& s) {
    for (unsigned char c : s) {
      out.push_back(static_cast<char>(c));
      out.push_back('\0');
    }
    out.push_back('\0');
    out.push_back('\0');
  }

 private:
  void Add(char type) {
    ++count_;
    body_.push_back(type);
  }
  std::string body_;
  int count_ = 0;
};

// The value of one entry; the type byte says which member holds it.
struct Entry {
  char type = 'E';
  int number = 0;
  std::string text;
};

class RecordReader {
 public:
  explicit RecordReader(const std::string& bytes) : bytes_(bytes) {}

  std::string Utf16() {
    std::string out;
    for (;;) {
      Need(2, "text");
      unsigned unit = Byte() | (Byte() << 8);
      if (unit == 0) return out;
      // Characters beyond Latin-1 have no place in our 8-bit texts.
      out.push_back(unit < 256 ? static_cast<char>(unit) : '?');
    }
  }

  bool AtEnd() const { return pos_ >= bytes_.size(); }
  size_t Pos() const { return pos_; }

  std::vector<Entry> Record() {
    size_t start = pos_;
    Need(3, "record");
    if (Byte() != 'M') Fail(start, "record does not start with 'M'");
    unsigned n = Byte() | (Byte() << 8);
    std::vector<Entry> entries;
    for (unsigned i = 0; i < n; ++i) {
      size_t at = pos_;
      Need(1, "entry");
      Entry e;
      e.type = static_cast<char>(Byte());
      switch (e.type) {
        case 'E':
          break;
        case 'b':
          Need(1, "byte entry");
          e.number = Byte();
          e.text = std::string(1, static_cast<char>(e.number));
          break;
        case 'B':
          Need(1, "Boolean entry");
          e.number = Byte() == 1 ? 1 : 0;
          break;
        case 'I':
          Need(2, "integer entry");
          e.number = Byte() | (Byte() << 8);
          break;
        case 'S':
          e.text = Utf16();
          break;
        default:
          Fail(at, std::string("unknown entry type 0x") + Hex(static_cast<unsigned char>(e.type)));
      }
      entries.push_back(std::move(e));
    }
    return entries;
  }

  [[noreturn]] void Fail(size_t at, const std::string& what) const {
    throw TableError("offset " + std::to_string(at) + ": " + what);
  }

 private:
  static std::string Hex(unsigned v) {
    const char* d = "0123456789ABCDEF";
    return {d[(v >> 4) & 15], d[v & 15]};
  }
  void Need(size_t n, const char* what) const {
    if (bytes_.size() - pos_ < n) Fail(pos_, std::string("table ends inside a ") + what);
  }
  unsigned Byte() { return static_cast<unsigned char>(bytes_[pos_++]); }

  const std::string& bytes_;
  size_t pos_ = 0;
};

// Hands out the entries of one record by position, checking each entry's type.
class EntryCursor {
 public:
  EntryCursor(const std::vector<Entry>& e, size_t recordAt) : e_(e), at_(recordAt) {}
  bool More() const { return next_ < e_.size(); }
  int Int() { return Take('I').number; }
  bool Bool() { return Take('B').number != 0; }
  std::string Str() { return Take('S').text; }
  void Empty() { Take('E'); }
  // An index into a table of the given size.
  int Index(size_t size, const char* what) {
    int v = Int();
    if (static_cast<size_t>(v) >= size) Fail(std::string(what) + " " + std::to_string(v) + " out of range");
    return v;
  }
  [[noreturn]] void Fail(const std::string& what) const {
    throw TableError("record at offset " + std::to_string(at_) + ": " + what);
  }

 private:
  const Entry& Take(char type) {
    if (next_ >= e_.size()) Fail("record too short");
    const Entry& e = e_[next_++];
    if (e.type != type) Fail(std::string("entry ") + std::to_string(next_) + " is not of type " + type);
    return e;
  }
  const std::vector<Entry>& e_;
  size_t at_;
  size_t next_ = 1;
};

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

std::string WriteTable(const CompiledTable& t) {
  std::string out;
  RecordWriter::AppendUtf16(out, kHeader);
  {
    RecordWriter r('P');
    r.Str(t.name), r.Str(t.version), r.Str(t.author), r.Str(t.about);
    r.Bool(t.caseSensitive), r.Int(t.startSymbol);
    r.AppendTo(out);
  }
  {
    RecordWriter r('T');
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
    r.Int(static_cast<int>(i)), r.Str(t.symbols[i].name), r.Int(t.symbols[i].kind);
    r.AppendTo(out);
  }
  for (size_t i = 0; i < t.rules.size(); ++i) {
    RecordWriter r('R');
    r.Int(static_cast<int>(i)), r.Int(t.rules[i].head), r.Empty();
    for (int s : t.rules[i].symbols) r.Int(s);
    r.AppendTo(out);
  }
  for (size_t i = 0; i < t.dfa.size(); ++i) {
    const TableDfaState& d = t.dfa[i];
    RecordWriter r('D');
    r.Int(static_cast<int>(i)), r.Bool(d.accepting), r.Int(d.accepting ? d.acceptSymbol : 0xFFFF), r.Empty();
    for (const TableEdge& e : d.edges) r.Int(e.charSet), r.Int(e.target), r.Empty();
    r.AppendTo(out);
  }
  for (size_t i = 0; i < t.lalr.size(); ++i) {
    RecordWriter r('L');
    r.Int(static_cast<int>(i)), r.Empty();
    for (const TableAction& a : t.lalr[i]) r.Int(a.symbol), r.Int(a.kind), r.Int(a.value), r.Empty();
    r.AppendTo(out);
  }
  return out;
}

CompiledTable ReadTable(const std::string& bytes) {
  RecordReader in(bytes);
  if (in.Utf16() != kHeader) in.Fail(0, "not a \"GOLD Parser Tables/v1.0\" table");
  CompiledTable t;
  bool haveParams = false, haveCounts = false;
  size_t nSymbols = 0, nSets = 0, nRules = 0, nDfa = 0, nLalr = 0;
  std::vector<bool> seenSet, seenSymbol, seenRule, seenDfa, seenLalr;
  auto mark = [](std::vector<bool>& seen, int i, EntryCursor& c, const char* what) {
    if (seen[static_cast<size_t>(i)]) c.Fail(std::string(what) + " " + std::to_string(i) + " given twice");
    seen[static_cast<size_t>(i)] = true;
  };
  while (!in.AtEnd()) {
    size_t at = in.Pos();
    std::vector<Entry> rec = in.Record();
    if (rec.empty() || rec[0].type != 'b') in.Fail(at, "record without a kind byte");
    EntryCursor c(rec, at);
    char kind = static_cast<char>(rec[0].number);
    if (kind != 'P' && kind != 'T' && !haveCounts)
      c.Fail(std::string("record ") + kind + " before the counts");
    switch (kind) {
      case 'P':
        t.name = c.Str(), t.version = c.Str(), t.author = c.Str(), t.about = c.Str();
        t.caseSensitive = c.Bool(), t.startSymbol = c.Int();
        haveParams = true;
        break;
      case 'T':
        if (haveCounts) c.Fail("counts given twice");
        nSymbols = static_cast<size_t>(c.Int()), nSets = static_cast<size_t>(c.Int());
        nRules = static_cast<size_t>(c.Int()), nDfa = static_cast<size_t>(c.Int());
        nLalr = static_cast<size_t>(c.Int());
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
        s.kind = c.Int();
        if (s.kind > skError) c.Fail("unknown symbol kind " + std::to_string(s.kind));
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
        d.acceptSymbol = d.accepting ? c.Index(nSymbols, "symbol") : c.Int();
        c.Empty();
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
          a.kind = c.Int();
          if (a.kind == akShift || a.kind == akGoto)
            a.value = c.Index(nLalr, "LALR state");
          else if (a.kind == akReduce)
            a.value = c.Index(nRules, "rule");
          else if (a.kind == akAccept)
            a.value = c.Int();
          else
            c.Fail("unknown action kind " + std::to_string(a.kind));
          c.Empty();
          t.lalr[static_cast<size_t>(i)].push_back(a);
        }
        break;
      }
      default:
        break;  // other record kinds carry nothing we use
    }
  }
  if (!haveParams) in.Fail(bytes.size(), "no parameters record");
  if (!haveCounts) in.Fail(bytes.size(), "no counts record");
  if (static_cast<size_t>(t.startSymbol) >= nSymbols) in.Fail(bytes.size(), "start symbol out of range");
  auto complete = [&](const std::vector<bool>& seen, const char* what) {
    for (size_t i = 0; i < seen.size(); ++i)
      if (!seen[i]) in.Fail(bytes.size(), std::string(what) + " " + std::to_string(i) + " missing");
  };
  complete(seenSet, "character set"), complete(seenSymbol, "symbol"), complete(seenRule, "rule");
  complete(seenDfa, "DFA state"), complete(seenLalr, "LALR state");
  return t;
}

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
    if (static_cast<size_t>(s) >= t.symbols.size()) return std::string("?");
    const TableSymbol& y = t.symbols[static_cast<size_t>(s)];
    return y.kind == skNonterminal ? "<" + y.name + ">"
           : y.kind == skTerminal  ? "'" + y.name + "'"
                                   : "(" + y.name + ")";
  };
  for (size_t i = 0; i < t.symbols.size(); ++i)
    o << "Symbol " << i << " " << Quote(t.symbols[i].name) << " kind " << t.symbols[i].kind << "\n";
  for (size_t i = 0; i < t.rules.size(); ++i) {
    o << "Rule " << i << " " << symName(t.rules[i].head) << " ::=";
    for (int s : t.rules[i].symbols) o << " " << symName(s);
    o << "\n";
  }
  for (size_t i = 0; i < t.dfa.size(); ++i) {
    const TableDfaState& d = t.dfa[i];
    o << "DFA " << i << " accept ";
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
        case akShift:
          o << "shift " << a.value;
          break;
        case akReduce:
          o << "reduce " << a.value;
          break;
        case akGoto:
          o << "goto " << a.value;
          break;
        case akAccept:
          o << "accept";
          break;
        default:
          o << "kind " << a.kind;
          break;
      }
    }
    o << "\n";
  }
  return o.str();
}

}  // namespace korvane::gramgen
