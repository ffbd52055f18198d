/*
 * Decodes a compiled grammar table and fills the parser's tables from it. The whole table is first
 * held in FBuffer; DoLoadTables then checks the header and walks the records. GetNextRecord
 * decodes one record into FCurrentRecord, and the reader chosen by its first entry draws the
 * values in order through RetrieveNext and converts them. Order in the table matters: symbols must
 * come before the rules and LALR states that name them, and the counts before the character sets.
 * References to things that may come later are checked at the end by CheckTables.
 */
#include "RADU/Grammar/GrammarReader.h"

#include <QIODevice>
#include <QString>
#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "RADU/Grammar/GOLDParser.h"
#include "base/Win1252.h"

namespace korvane {

namespace {

// The 16-bit integer entries hold indices up to this; larger ones (from text entries) are refused.
constexpr int32_t kMaxIndex = 65535;

// The code points of the bytes 0x80..0xFF of the code page, for turning table texts into 8-bit.
const std::array<char16_t, 128>& HighCodePoints() {
  // Built on first use and kept, since each decoded character above 0x7F searches it.
  static const std::array<char16_t, 128> table = [] {
    std::array<char16_t, 128> t{};
    for (int b = 0x80; b <= 0xFF; ++b) {
      QString s = QString::fromStdString(DecodeWin1252(std::string(1, static_cast<char>(b))));
      // A byte that does not decode to exactly one UTF-16 unit gets 0. To8Bit never searches for
      // 0, so such a slot cannot match.
      t[static_cast<size_t>(b - 0x80)] = s.size() == 1 ? s[0].unicode() : u'\0';
    }
    return t;
  }();
  return table;
}

// One UTF-16 code unit as an 8-bit character; '?' for one the code page lacks.
char To8Bit(uint16_t unit) {
  // ASCII needs no lookup. The euro sign, unit 0x20AC, is byte 0x80 in Windows-1252, so it is
  // found in slot 0 and comes back as 0x80.
  if (unit < 0x80) return static_cast<char>(unit);
  const auto& high = HighCodePoints();
  for (size_t i = 0; i < high.size(); ++i)
    if (high[i] == unit) return static_cast<char>(0x80 + i);
  return '?';
}

std::string Hex(int64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%llX", static_cast<long long>(v));
  return buf;
}

}  // namespace

// ---- opening ----------------------------------------------------------------------------------

bool TGrammarReader::OpenStream(QIODevice& stream) {
  FBuffer.clear();
  const qint64 size = stream.size();
  if (!stream.isReadable() || size < 0) {
    // A position below 1 marks a buffer that was not filled; DoLoadTables refuses it.
    FBufferPos = -1;
    return false;
  }
  QByteArray bytes = stream.read(size);
  // A short read counts as a failure, so the decoder does not start on a truncated table.
  if (bytes.size() != size) {
    FBufferPos = -1;
    return false;
  }
  FBuffer.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
  FBufferPos = 1;
  return true;
}

bool TGrammarReader::OpenFile(const std::filesystem::path& file) {
  FBuffer.clear();
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  if (in) s << in.rdbuf();
  // An empty file sets the fail bit of s, not of in. It passes here and is refused later, when the
  // header text runs past the end.
  if (!in || in.bad()) {
    FBufferPos = -1;
    return false;
  }
  FBuffer = s.str();
  FBufferPos = 1;
  return true;
}

// A source that cannot be opened gives plain false, without a reason; faults in the contents throw
// EGrammarTable with the details.
bool TGrammarReader::LoadTables(QIODevice& stream) { return OpenStream(stream) && DoLoadTables(); }

bool TGrammarReader::LoadTables(const std::filesystem::path& file) {
  return OpenFile(file) && DoLoadTables();
}

bool TGrammarReader::LoadTablesFromBytes(std::string bytes) {
  FBuffer = std::move(bytes);
  FBufferPos = 1;
  return DoLoadTables();
}

// ---- the record layer -------------------------------------------------------------------------

void TGrammarReader::Fail(const std::string& message) const {
  std::string where;
  // Outside the records, in the header and in the final checks, the number is -1 and no place is
  // added. The first record is number 0.
  if (FRecordNumber >= 0)
    where = " (record " + std::to_string(FRecordNumber) + " at offset " + Hex(FRecordOffset) + ")";
  throw EGrammarTable("Bad grammar table: " + message + where);
}

void TGrammarReader::FailAt(const std::string& message, int64_t offset) const {
  // This is the zero-based offset of the faulty bytes themselves, whereas Fail names the start of
  // the record.
  std::string where = " (offset " + Hex(offset);
  if (FRecordNumber >= 0) where += ", record " + std::to_string(FRecordNumber);
  throw EGrammarTable("Bad grammar table: " + message + where + ")");
}

uint8_t TGrammarReader::ReadByte() {
  // FBufferPos counts from 1, so position 1 is byte 0 of the buffer. On failure the position does
  // not move.
  const int64_t at = FBufferPos - 1;
  if (at < 0 || at >= static_cast<int64_t>(FBuffer.size())) FailAt("the table ends inside a record", at);
  ++FBufferPos;
  return static_cast<uint8_t>(FBuffer[static_cast<size_t>(at)]);
}

int32_t TGrammarReader::ReadInt16() {
  // Two statements fix the order of the reads, which operands of a single expression would leave
  // open. The low byte comes first: 0x34, 0x12 gives 0x1234 = 4660.
  const int32_t lo = ReadByte();
  const int32_t hi = ReadByte();
  return lo | (hi << 8);  // unsigned: 0..65535
}

std::string TGrammarReader::ReadUniString() {
  std::string out;
  for (;;) {
    const int64_t at = FBufferPos - 1;
    // Both bytes of the unit are checked before reading, so a missing terminator is reported as a
    // text fault. The bytes 41 00 42 00 00 00 give "AB".
    if (at + 2 > static_cast<int64_t>(FBuffer.size())) FailAt("a text runs past the end of the table", at);
    const uint16_t unit = static_cast<uint16_t>(ReadInt16());
    if (unit == 0) return out;
    out += To8Bit(unit);
  }
}

TGrammarReader::Entry TGrammarReader::ReadEntry() {
  const int64_t at = FBufferPos - 1;
  Entry e;
  switch (ReadByte()) {
    // An empty entry keeps the defaults of Entry, which are the integer 0. The 'I' case relies on
    // the same default and sets only the value.
    case 'E':
      break;
    case 'b':
      e.type = Entry::Type::Text;
      e.text = std::string(1, static_cast<char>(ReadByte()));
      break;
    case 'B':
      e.type = Entry::Type::Boolean;
      e.boolean = ReadByte() == 1;
      break;
    case 'I':
      e.integer = ReadInt16();
      break;
    case 'S':
      e.type = Entry::Type::Text;
      e.text = ReadUniString();
      break;
    default:
      // ReadByte has already moved past the type byte, so it is fetched again from its remembered
      // offset.
      FailAt("unknown entry type " + Hex(static_cast<uint8_t>(FBuffer[static_cast<size_t>(at)])), at);
  }
  return e;
}

bool TGrammarReader::GetNextRecord() {
  const int64_t at = FBufferPos - 1;
  // The marker is tested before the record number advances, so a bad marker is reported with the
  // number of the record before it.
  if (ReadByte() != 0x4D) FailAt("no record marker 'M' where a record should begin", at);
  ++FRecordNumber;
  FRecordOffset = at;
  const int32_t n = ReadInt16();
  FCurrentRecord.clear();
  FCurrentRecord.reserve(static_cast<size_t>(n));
  // All entries are decoded before a reader sees the record. The buffer position therefore stands
  // at the next record even if the reader skips entries or the record kind is unknown.
  for (int32_t i = 0; i < n; ++i) FCurrentRecord.push_back(ReadEntry());
  FEntryCount = n;
  FEntryPos = 1;
  return true;
}

// Hands out the entries one after another. Past the end it gives 0 instead of failing, so a short
// record reads as if padded with zeros. A reference into the record holds until GetNextRecord
// clears it.
const TGrammarReader::Entry& TGrammarReader::RetrieveNext() {
  static const Entry kBeyondTheRecord;  // the integer 0
  if (FEntryPos > FEntryCount) return kBeyondTheRecord;
  return FCurrentRecord[static_cast<size_t>(FEntryPos++ - 1)];
}

// ---- entry conversions ------------------------------------------------------------------------

std::string TGrammarReader::ToText(const Entry& e) {
  switch (e.type) {
    case Entry::Type::Integer:
      return std::to_string(e.integer);
    case Entry::Type::Boolean:
      // This spelling matters: the parser's Reset compares the "Case Sensitive" value with "True".
      return e.boolean ? "True" : "False";
    case Entry::Type::Text:
      break;
  }
  return e.text;
}

int32_t TGrammarReader::ToInteger(const Entry& e, const char* what) const {
  switch (e.type) {
    case Entry::Type::Integer:
      return e.integer;
    case Entry::Type::Text: {
      int32_t v = 0;
      const char* begin = e.text.data();
      const char* end = begin + e.text.size();
      // std::from_chars accepts a minus sign but no plus, so the plus is skipped by hand. "+12"
      // gives 12, while "+" alone leaves an empty range and fails, as do "12x" and a number too
      // large for 32 bits.
      if (begin != end && *begin == '+') ++begin;
      auto [p, ec] = std::from_chars(begin, end, v);
      if (begin != end && ec == std::errc() && p == end) return v;
      // Fail throws, so control does not run on into the next case.
      Fail(std::string(what) + " \"" + e.text + "\" is not a number");
    }
    case Entry::Type::Boolean:
      break;
  }
  Fail(std::string(what) + " is a Boolean, not a number");
}

bool TGrammarReader::ToBoolean(const Entry& e, const char* what) const {
  switch (e.type) {
    case Entry::Type::Boolean:
      return e.boolean;
    case Entry::Type::Integer:
      return e.integer != 0;
    case Entry::Type::Text:
      // The spelling is exact: "true" is refused.
      if (e.text == "True") return true;
      if (e.text == "False") return false;
      break;
  }
  Fail(std::string(what) + " \"" + e.text + "\" is not a Boolean");
}

int32_t TGrammarReader::ToIndex(const Entry& e, const char* what) const {
  const int32_t v = ToInteger(e, what);
  // The tables grow to the index of a record, so this bound also limits how large a single record
  // can make them.
  if (v < 0 || v > kMaxIndex) Fail(std::string(what) + " " + std::to_string(v) + " is out of range");
  return v;
}

// ---- the loader -------------------------------------------------------------------------------

// What this reader checks, and why it differs from the generator's: RADU/Grammar/TableFormat.h.
bool TGrammarReader::DoLoadTables() {
  if (FBufferPos < 1) Fail("the table could not be read");
  TGOLDParser& p = *FParser;
  // The reader is used again for every load, so the values of the previous one must go. Starting
  // at -1 makes the first record number 0.
  FRecordNumber = -1;
  FRecordOffset = -1;
  FStartSymbol = -1;  // a parameters record makes it an index

  const std::string header = ReadUniString();
  if (header != kGrammarTableHeader)
    Fail("the header is \"" + header + "\", not \"" + kGrammarTableHeader + "\"");

  bool lastBeganWithM = false;
  // FBufferPos - 1 bytes are used up. A single byte left at the end is ignored: with 100 bytes and
  // position 100, 100 - 99 = 1 ends the loop.
  while (static_cast<int64_t>(FBuffer.size()) - (FBufferPos - 1) >= 2) {
    lastBeganWithM = GetNextRecord();
    const std::string kindText = ToText(RetrieveNext());
    // Only the first character of the text decides, and an empty text must not be indexed.
    switch (kindText.empty() ? '\0' : kindText[0]) {
      case 'P':
        ReadParameters();
        break;
      case 'T':
        ReadCounts();
        break;
      case 'I':
        ReadInitialStates();
        break;
      case 'C':
        ReadCharacterSet();
        break;
      case 'S':
        ReadSymbol();
        break;
      case 'R':
        ReadRule();
        break;
      case 'D':
        ReadDFAState();
        break;
      case 'L':
        ReadLALRState();
        break;
      default:
        break;  // a record kind this reader does not know
    }
  }
  // The checks below concern the whole table, so their messages must not name the last record.
  FRecordNumber = -1;

  if (FStartSymbol < 0) Fail("there is no parameters record with the start symbol");
  if (FStartSymbol >= p.FSymbolTable.Count() || !p.FSymbolTable.Items(FStartSymbol))
    Fail("the start symbol " + std::to_string(FStartSymbol) + " is not in the symbol table");
  // Replaces the number that ReadParameters stored under this name. This has to wait until the
  // symbol records have been read.
  p.FVariableList.SetValue("Start Symbol", p.FSymbolTable.Items(FStartSymbol)->Name());

  CheckTables();
  return lastBeganWithM;
}

TSymbol* TGrammarReader::SymbolAt(const Entry& e, const char* what) const {
  const TGOLDParser& p = *FParser;
  const int32_t i = ToInteger(e, what);
  // Only symbols read so far count. If just symbols 0 and 3 have arrived, index 4 is beyond the
  // table, while index 1 is inside it but has no symbol yet.
  if (i < 0 || i >= p.FSymbolTable.Count())
    Fail(std::string(what) + " " + std::to_string(i) + " is beyond the " +
         std::to_string(p.FSymbolTable.Count()) + " symbols");
  TSymbol* s = p.FSymbolTable.Items(i);
  if (!s) Fail(std::string(what) + " " + std::to_string(i) + " has no symbol record");
  return s;
}

void TGrammarReader::ReadParameters() {
  TGOLDParser& p = *FParser;
  const char* names[] = {"Name", "Version", "Author", "About", "Case Sensitive"};
  // The names stand in the order of the record's entries; reordering them would store values under
  // the wrong names.
  for (const char* n : names) p.FVariableList.SetValue(n, ToText(RetrieveNext()));
  // The entry is used twice, as index and as text, so it is drawn once and held; a second
  // RetrieveNext would give the next entry.
  const Entry& start = RetrieveNext();
  FStartSymbol = ToIndex(start, "the start symbol");
  p.FVariableList.SetValue("Start Symbol", ToText(start));
}

void TGrammarReader::ReadCounts() {
  RetrieveNext();  // symbols: the tables grow as their records arrive
  const int32_t sets = ToIndex(RetrieveNext(), "the character-set count");
  // Assigning empties every set, so a counts record after character sets would discard them.
  FParser->FCharacterSetTable.assign(static_cast<size_t>(sets), std::string());
}

void TGrammarReader::ReadInitialStates() {
  // Only the general index range is checked here, since the states may not have been read yet;
  // CheckTables compares both with the real counts.
  FParser->FInitialDFAState = ToIndex(RetrieveNext(), "the initial DFA state");
  FParser->FInitialLALRState = ToIndex(RetrieveNext(), "the initial LALR state");
}

void TGrammarReader::ReadCharacterSet() {
  std::vector<std::string>& sets = FParser->FCharacterSetTable;
  const int32_t index = ToIndex(RetrieveNext(), "the character set");
  if (index >= static_cast<int32_t>(sets.size()))
    Fail("character set " + std::to_string(index) + " is beyond the " + std::to_string(sets.size()) +
         " sets of the counts record");
  sets[static_cast<size_t>(index)] = ToText(RetrieveNext());
}

void TGrammarReader::ReadSymbol() {
  TSymbolTable& symbols = FParser->FSymbolTable;
  const int32_t index = ToIndex(RetrieveNext(), "the symbol");
  std::string name = ToText(RetrieveNext());
  const auto k = static_cast<SymbolKind>(ToInteger(RetrieveNext(), "the symbol kind"));
  // A repeated index replaces the symbol in place: rules and actions keep pointing at it.
  if (index < symbols.Count() && symbols.Items(index))
    symbols.Items(index)->Assign(std::move(name), k);
  else
    symbols.SetItem(index, std::make_unique<TSymbol>(index, std::move(name), k));
}

void TGrammarReader::ReadRule() {
  const int32_t index = ToIndex(RetrieveNext(), "the rule");
  auto rule = std::make_unique<TRule>(index, SymbolAt(RetrieveNext(), "the rule's head symbol"));
  // If the record ends here, the loop below does not run and the rule has an empty right side.
  RetrieveNext();  // reserved
  while (EntriesLeft()) rule->AddItem(SymbolAt(RetrieveNext(), "the rule's symbol"));
  FParser->FRuleTable.SetItem(index, std::move(rule));
}

void TGrammarReader::ReadDFAState() {
  const int32_t index = ToIndex(RetrieveNext(), "the DFA state");
  auto state = std::make_unique<TFAState>();
  const bool accepting = ToBoolean(RetrieveNext(), "the accepting flag");
  const Entry& acceptSymbol = RetrieveNext();
  // The symbol entry is drawn in either case to keep the following entries in step, but converted
  // only for an accepting state. Otherwise its content does not matter.
  state->SetAcceptSymbol(accepting ? ToIndex(acceptSymbol, "the accepted symbol") : -1);
  RetrieveNext();  // reserved
  // Edges come in groups of three entries: set, target, reserved. Their order is kept, because the
  // tokenizer lets the first edge win.
  while (EntriesLeft()) {
    const std::string set = ToText(RetrieveNext());
    const int32_t target = ToIndex(RetrieveNext(), "the edge's target state");
    RetrieveNext();  // reserved
    state->AddEdge(set, target);
  }
  FParser->FDFA.SetItem(index, std::move(state));
}

void TGrammarReader::ReadLALRState() {
  const int32_t index = ToIndex(RetrieveNext(), "the LALR state");
  auto table = std::make_unique<TLRActionTable>();
  RetrieveNext();  // reserved
  // Actions come in groups of four entries: symbol, kind, value, reserved.
  while (EntriesLeft()) {
    TSymbol* s = SymbolAt(RetrieveNext(), "the action's symbol");
    const auto action = static_cast<ActionKind>(ToInteger(RetrieveNext(), "the action kind"));
    // What the value means depends on the kind, so it is not held to the index range here;
    // CheckTables bounds it for shifts, gotos and reductions.
    const int32_t value = ToInteger(RetrieveNext(), "the action's value");
    RetrieveNext();  // reserved
    table->Add(s, action, value);
  }
  FParser->FActionTables.SetItem(index, std::move(table));
}

// Whatever the engine will index must exist: a table that passes runs without further checks.
void TGrammarReader::CheckTables() const {
  const TGOLDParser& p = *FParser;
  const int32_t symbols = p.FSymbolTable.Count();
  const int32_t sets = static_cast<int32_t>(p.FCharacterSetTable.size());
  const int32_t rules = p.FRuleTable.Count();
  const int32_t dfa = p.FDFA.Count();
  const int32_t lalr = p.FActionTables.Count();
  auto n = [](int64_t v) { return std::to_string(v); };

  bool haveEnd = false, haveError = false;
  // A record with a high index leaves gaps below it, so every slot is tested, here and in the rule
  // and state tables.
  for (int32_t i = 0; i < symbols; ++i) {
    const TSymbol* s = p.FSymbolTable.Items(i);
    if (!s) Fail("symbol " + n(i) + " has no record");
    haveEnd |= s->Kind() == SymbolKind::EndOfFile;
    haveError |= s->Kind() == SymbolKind::Error;
  }
  // RetrieveToken labels the end of the text and unmatched characters with these two symbols, and
  // Parse recognises both cases by the symbol's kind.
  if (!haveEnd) Fail("there is no end-of-file symbol");
  if (!haveError) Fail("there is no error symbol");
  for (int32_t i = 0; i < rules; ++i)
    if (!p.FRuleTable.Items(i)) Fail("rule " + n(i) + " has no record");

  for (int32_t i = 0; i < dfa; ++i) {
    const TFAState* s = p.FDFA.Items(i);
    if (!s) Fail("DFA state " + n(i) + " has no record");
    // No lower bound is needed: -1 means not accepting, and ToIndex admits no other negative
    // value.
    if (s->AcceptSymbol() >= symbols)
      Fail("DFA state " + n(i) + " accepts symbol " + n(s->AcceptSymbol()) + ", beyond the " + n(symbols) +
           " symbols");
    for (int32_t e = 0; e < s->EdgeCount(); ++e) {
      const TFAEdge& edge = s->Edges(e);
      // The lower bound matters here, because AddEdge parses the set from text and "-1" is a valid
      // number there.
      if (edge.Characters() < 0 || edge.Characters() >= sets)
        Fail("DFA state " + n(i) + ", edge " + n(e) + " uses character set " + n(edge.Characters()) +
             ", beyond the " + n(sets) + " sets");
      if (edge.TargetIndex() >= dfa)
        Fail("DFA state " + n(i) + ", edge " + n(e) + " leads to state " + n(edge.TargetIndex()) +
             ", beyond the " + n(dfa) + " states");
    }
  }
  // An empty DFA passes, as there is no state to compare with; Parse then answers NotLoadedError.
  // The LALR table is treated the same way below.
  if (dfa > 0 && p.FInitialDFAState >= dfa)
    Fail("the initial DFA state " + n(p.FInitialDFAState) + " is beyond the " + n(dfa) + " states");

  for (int32_t i = 0; i < lalr; ++i) {
    const TLRActionTable* t = p.FActionTables.Items(i);
    if (!t) Fail("LALR state " + n(i) + " has no record");
    for (int32_t a = 0; a < t->Count(); ++a) {
      const TLRAction& act = t->Items(a);
      // Only these kinds and Reduce use their value as an index, so the value of an accept action
      // is left unchecked.
      const bool toState = act.Action() == ActionKind::Shift || act.Action() == ActionKind::Goto;
      if (toState && (act.Value() < 0 || act.Value() >= lalr))
        Fail("LALR state " + n(i) + ", action " + n(a) + " leads to state " + n(act.Value()) +
             ", beyond the " + n(lalr) + " states");
      if (act.Action() == ActionKind::Reduce && (act.Value() < 0 || act.Value() >= rules))
        Fail("LALR state " + n(i) + ", action " + n(a) + " reduces by rule " + n(act.Value()) +
             ", beyond the " + n(rules) + " rules");
    }
  }
  if (lalr > 0 && p.FInitialLALRState >= lalr)
    Fail("the initial LALR state " + n(p.FInitialLALRState) + " is beyond the " + n(lalr) + " states");
}

}  // namespace korvane
