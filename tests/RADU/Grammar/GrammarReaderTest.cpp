/*
 * Loads GOLD grammar tables into TGOLDParser and checks what the loader stores, what it refuses
 * and how the engine behaves afterwards. Most tests decode Calculator.cgt into a TableBytes value,
 * change an entry or a record in a copy, encode it again and load the bytes. A refused table must
 * leave a text in LoadError and make the next parse answer NotLoadedError. An accepted table is
 * examined through its symbol, rule, DFA and action tables, or run on a short text. ParseAll
 * drives most of the runs; the last test has its own loop because it also needs trimming switched
 * off.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <functional>

#include "RADU/Grammar/GOLDParser.h"
#include "RADU/Grammar/TableBytes.h"
#include "support/TestData.h"

using namespace korvane;
using korvane::test::TableBytes;
using korvane::test::TableEntry;

namespace {

std::string CalculatorBytes() { return test::ReadFileBytes(test::TestDataDir() / "gold" / "Calculator.cgt"); }

// The size is passed because a table contains zero bytes, and the constructor without a size would
// stop at the first of them. The result holds its own copy, so a temporary string may be passed
// in.
QByteArray Q(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// Tokenizes and parses a text to the end; returns the last message (bounded: never loops).
ParseMessage ParseAll(TGOLDParser& p, const std::string& text, int* calls = nullptr) {
  p.OpenTextString(text);
  p.SetTrimReductions(true);
  for (int i = 0;; ++i) {
    ParseMessage m = p.Parse();
    // Written on each turn, so the caller has the right count whichever return is taken. The call
    // that gives the final message is counted too.
    if (calls) *calls = i + 1;
    if (m != ParseMessage::TokenRead && m != ParseMessage::Reduction) return m;
    // At the bound the message is still TokenRead or Reduction, so a caller that expects an end
    // message fails instead of hanging.
    if (i > 100000) return m;
  }
}

}  // namespace

// The counts and indexes here belong to Calculator.cgt. The later tests edit records by the same
// indexes, so another data file would mean revising them all.
TEST(GrammarReader, ReadsTheCalculatorTable) {
  TGOLDParser p;
  ASSERT_TRUE(p.LoadCompiledGrammar(std::filesystem::path(test::TestDataDir() / "gold" / "Calculator.cgt")))
      << p.LoadError();
  EXPECT_EQ(p.LoadError(), "");
  EXPECT_EQ(p.SymbolTable().Count(), 15);
  EXPECT_EQ(p.CharacterSetTable().size(), 11u);
  EXPECT_EQ(p.RuleTable().Count(), 11);
  EXPECT_EQ(p.DFA().Count(), 14);
  EXPECT_EQ(p.ActionTables().Count(), 20);
  EXPECT_EQ(p.InitialDFAState(), 0);
  EXPECT_EQ(p.InitialLALRState(), 0);

  EXPECT_EQ(p.Parameter("Name"), "Calculator Sample Grammar");
  EXPECT_EQ(p.Parameter("Version"), "0.1");
  EXPECT_EQ(p.Parameter("Case Sensitive"), "False");
  EXPECT_EQ(p.Parameter("Start Symbol"), "Expression");  // the number 11 is replaced by the name
  // The reader keeps the number although the parameter shows the name. Symbol 11 is "Expression"
  // in the list below.
  EXPECT_EQ(p.GrammarReader().StartSymbol(), 11);
  // A UTF-16 text becomes 8-bit Windows-1252: U+00E8 is the byte 0xE8.
  EXPECT_EQ(p.Parameter("Author"), "Ars\xe8ne von Wyss");
  // An unknown name gives an empty text and is no error.
  EXPECT_EQ(p.Parameter("No such parameter"), "");
  EXPECT_EQ(p.CompareMode(), TCompareMode::vbTextCompare);

  // The position in this list is the table index, so the order matters: 0 is EOF, 3 is "-", 11 is
  // the start symbol.
  const std::vector<std::pair<std::string, SymbolKind>> symbols = {
      {"EOF", SymbolKind::EndOfFile},        {"Error", SymbolKind::Error},
      {"Whitespace", SymbolKind::Noise},     {"-", SymbolKind::Terminal},
      {"(", SymbolKind::Terminal},           {")", SymbolKind::Terminal},
      {"*", SymbolKind::Terminal},           {"/", SymbolKind::Terminal},
      {"+", SymbolKind::Terminal},           {"Float", SymbolKind::Terminal},
      {"Integer", SymbolKind::Terminal},     {"Expression", SymbolKind::Nonterminal},
      {"Mult Exp", SymbolKind::Nonterminal}, {"Negate Exp", SymbolKind::Nonterminal},
      {"Value", SymbolKind::Nonterminal}};
  for (int i = 0; i < 15; ++i) {
    SCOPED_TRACE(i);
    const TSymbol* s = p.SymbolTable().Items(i);
    // Stops the test before a null symbol is dereferenced on the next lines.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Name(), symbols[static_cast<size_t>(i)].first);
    EXPECT_EQ(s->Kind(), symbols[static_cast<size_t>(i)].second);
    EXPECT_EQ(s->TableIndex(), i);
  }
  // Rule texts put nonterminals in angle brackets and signs such as '+' in quotes.
  EXPECT_EQ(p.RuleTable().Items(0)->Text(), "<Expression> ::= <Expression> '+' <Mult Exp>");
  EXPECT_EQ(p.RuleTable().Items(10)->Text(), "<Value> ::= '(' <Expression> ')'");
  // True only when the right side is a single nonterminal. Rule 8 also has one symbol there, but
  // it is a terminal.
  EXPECT_EQ(p.RuleTable().Items(2)->ContainsOneNonTerminal(), true);
  EXPECT_EQ(p.RuleTable().Items(8)->ContainsOneNonTerminal(), false);  // Value ::= Integer
  EXPECT_EQ(p.CharacterSetTable()[8], "0123456789");

  // Rules and actions hold the symbol table's own objects.
  EXPECT_EQ(p.RuleTable().Items(0)->RuleNonterminal(), p.SymbolTable().Items(11));
  // Symbols counts the right side from 0: in rule 0 that is <Expression>, then '+', which is
  // symbol 8. The comparison is by pointer, so an equal copy would not pass.
  EXPECT_EQ(p.RuleTable().Items(0)->Symbols(1), p.SymbolTable().Items(8));
  EXPECT_EQ(p.ActionTables().Items(0)->Items(0).Symbol(), p.SymbolTable().Items(3));

  // Non-accepting states read -1, never the stored value.
  int nonAccepting = 0;
  for (int i = 0; i < p.DFA().Count(); ++i) {
    const int a = p.DFA().Items(i)->AcceptSymbol();
    EXPECT_TRUE(a == -1 || (a >= 0 && a < 15)) << a;
    // The comparison adds 1 for each state without an accepted symbol: 4 of the 14 states.
    nonAccepting += a == -1;
  }
  EXPECT_EQ(nonAccepting, 4);
  EXPECT_EQ(p.DFA().Items(1)->AcceptSymbol(), 2);  // Whitespace

  // The accept action: on EOF in the state that state 0 reaches by the start symbol.
  const TLRActionTable* s0 = p.ActionTables().Items(0);
  const int go = s0->ActionIndexForSymbol(11);
  // ActionIndexForSymbol gives -1 when there is no action, and that must not be used as an index
  // for Items.
  ASSERT_GE(go, 0);
  EXPECT_EQ(s0->Items(go).Action(), ActionKind::Goto);
  // The value of a Goto is the number of the next LALR state, so it can index the action tables
  // directly.
  const TLRActionTable* after = p.ActionTables().Items(s0->Items(go).Value());
  const int acc = after->ActionIndexForSymbol(0);
  ASSERT_GE(acc, 0);
  EXPECT_EQ(after->Items(acc).Action(), ActionKind::Accept);
  EXPECT_EQ(s0->ActionIndexForSymbol(5), -1);  // no ")" at the start
}

// The edited tables in the other tests rely on this: if decoding and encoding changed a byte, a
// refused table would say nothing about the edit made to it.
TEST(GrammarReader, TestTableCodecRoundTrips) {
  EXPECT_EQ(TableBytes::Decode(CalculatorBytes()).Encode(), CalculatorBytes());
}

TEST(GrammarReader, LoadsFromAStreamOnlyAtItsStart) {
  QByteArray bytes = Q(CalculatorBytes());
  // QBuffer works on the array it is given and does not copy it, so bytes must outlive both
  // buffers.
  QBuffer atStart(&bytes);
  ASSERT_TRUE(atStart.open(QIODevice::ReadOnly));
  TGOLDParser p;
  EXPECT_TRUE(p.LoadCompiledGrammar(atStart)) << p.LoadError();

  QBuffer moved(&bytes);
  ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
  // One byte past the start is enough for a refusal, even though the stream could be moved back.
  moved.seek(1);
  TGOLDParser q;
  EXPECT_FALSE(q.LoadCompiledGrammar(moved));
  EXPECT_EQ(q.GrammarReader().BufferPos(), -1);
  EXPECT_EQ(ParseAll(q, "1"), ParseMessage::NotLoadedError);

  // A file that does not exist ends in the same state as a refused stream.
  TGOLDParser missing;
  EXPECT_FALSE(missing.LoadCompiledGrammar(std::filesystem::path(test::TestDataDir() / "no such file.cgt")));
  EXPECT_EQ(ParseAll(missing, "1"), ParseMessage::NotLoadedError);
}

// Entry decoding and record handling that a real table does not show.
TEST(GrammarReader, DecodesEntriesAndRecordsAsTheFormatSays) {
  // Each block copies calc before editing, so no change carries over into the next one.
  const TableBytes calc = TableBytes::Decode(CalculatorBytes());
  auto load = [](const TableBytes& t, TGOLDParser& p) { return p.LoadCompiledGrammar(Q(t.Encode())); };

  {  // 16-bit integers are unsigned: a kind stored as 0x8001 is 32769, not negative
    TableBytes t = calc;
    // An S record holds its kind byte, the index, the name and the symbol kind, so entry 3 is the
    // kind. Read as signed, 0x8001 would be -32767.
    t.Find('S', 9).entries[3] = TableEntry::I(0x8001);
    TGOLDParser p;
    ASSERT_TRUE(load(t, p)) << p.LoadError();
    EXPECT_EQ(static_cast<int32_t>(p.SymbolTable().Items(9)->Kind()), 32769);
  }
  {  // and a start symbol stored as 0xFFFF is 65535, beyond the table
    TableBytes t = calc;
    t.Find('P').entries[6] = TableEntry::I(0xFFFF);
    TGOLDParser p;
    EXPECT_FALSE(load(t, p));
    EXPECT_NE(p.LoadError().find("start symbol 65535"), std::string::npos) << p.LoadError();
  }
  {  // a Boolean byte 2 is False, 1 is True; "True" makes the tokenizer compare exactly
    TableBytes t = calc;
    t.Find('C', 9).entries[2] = TableEntry::S("E");  // the exponent letter, upper case only
    // Entry 5 of the parameters record is the case flag. It is written as a raw entry because the
    // byte 2 is the point of the case.
    t.Find('P').entries[5] = {'B', 2, {}};
    TGOLDParser p;
    ASSERT_TRUE(load(t, p));
    EXPECT_EQ(p.Parameter("Case Sensitive"), "False");
    EXPECT_EQ(ParseAll(p, "1.5e3"), ParseMessage::Accept);
    t.Find('P').entries[5] = {'B', 1, {}};
    // The same parser is loaded a second time, and the new table replaces the old one along with
    // its compare mode.
    ASSERT_TRUE(load(t, p));
    EXPECT_EQ(p.Parameter("Case Sensitive"), "True");
    EXPECT_EQ(ParseAll(p, "1.5E3"), ParseMessage::Accept);
    EXPECT_EQ(p.CompareMode(), TCompareMode::vbBinaryCompare);
    // With exact comparison "1.5" is still a Float, but the "e" after it fits no edge, so the
    // error token holds just that letter.
    EXPECT_EQ(ParseAll(p, "1.5e3"), ParseMessage::LexicalError);
    EXPECT_EQ(p.CurrentToken()->DataVar(), "e");
  }
  {  // an unknown record kind is skipped; a later record with the same index replaces the first
    TableBytes t = calc;
    t.records.insert(t.records.begin() + 3,
                     {{TableEntry::Byte('X'), TableEntry::I(1), TableEntry::S("junk")}});
    // Symbol 10 gets a second record behind all the others, so the rules have been read by then.
    // The count stays 15 because an existing index is used.
    t.records.push_back(
        {{TableEntry::Byte('S'), TableEntry::I(10), TableEntry::S("Number"), TableEntry::I(1)}});
    TGOLDParser p;
    ASSERT_TRUE(load(t, p)) << p.LoadError();
    EXPECT_EQ(p.SymbolTable().Count(), 15);
    // The rule keeps pointing at the symbol, now renamed.
    EXPECT_EQ(p.RuleTable().Items(8)->Text(), "<Value> ::= Number");
  }
  {  // two edges to one target: a character of either set leads there
    TableBytes t = calc;
    // Edges start at entry 5 in groups of three: character set, target state and an empty entry.
    // The three entries added here form one more edge out of state 0.
    auto& d0 = t.Find('D', 0).entries;
    d0.push_back(TableEntry::I(9));   // [Ee]
    d0.push_back(TableEntry::I(13));  // the Integer state
    d0.push_back(TableEntry::Empty());
    TGOLDParser p;
    ASSERT_TRUE(load(t, p)) << p.LoadError();
    // The "e" goes to state 13 by the new edge and the "7" continues from there, so both
    // characters end up in one Integer token.
    p.OpenTextString("e7");
    auto tok = p.RetrieveToken();
    EXPECT_EQ(tok->Name(), "Integer");
    EXPECT_EQ(tok->DataVar(), "e7");
  }
}

// Damaged tables end in a clear error, never a read past the buffer or a crash.
TEST(GrammarReader, RejectsDamagedTablesWithAClearMessage) {
  const TableBytes calc = TableBytes::Decode(CalculatorBytes());
  struct Case {
    const char* name;
    // A function, so the damaged bytes are built only when the case runs.
    std::function<std::string()> bytes;
    const char* message;
  };
  auto edit = [&](std::function<void(TableBytes&)> f) {
    // Captures f and calc by value because the returned function is called after edit has ended.
    // Each call starts from a fresh copy of the table.
    return [f, calc] {
      TableBytes t = calc;
      f(t);
      return t.Encode();
    };
  };
  // Many of the range cases use the first number that no longer fits: 15 for 15 symbols, 11 for 11
  // sets or rules, 14 for 14 DFA states, 20 for 20 LALR states. An accidental "<=" in the loader
  // would therefore show. The "Q" inserted at 0x30 lands right behind the header, where the first
  // record marker is expected. The index 70000 is written as text because an integer entry has
  // only 16 bits.
  const std::vector<Case> cases = {
      {"other format version", edit([](TableBytes& t) { t.header = "GOLD Parser Tables/v5.0"; }),
       "the header is \"GOLD Parser Tables/v5.0\""},
      {"not a table at all", [] { return std::string("PK\x03\x04 zip"); }, "Bad grammar table"},
      {"empty", [] { return std::string(); }, "runs past the end"},
      {"unknown entry type", edit([](TableBytes& t) {
         // The character 'X' is the byte 0x58, which is how the message names it.
         t.Find('S', 3).entries[2] = {'X', 0, {}};
       }),
       "unknown entry type 0x58"},
      {"no record marker", [&] { return calc.Encode().insert(0x30, "Q"); }, "no record marker"},
      {"record cut short", [&] { return calc.Encode().substr(0, calc.Encode().size() - 3); },
       "ends inside a record"},
      {"text cut short", [&] { return calc.Encode().substr(0, 0x50); }, "runs past the end"},
      {"no parameters record", edit([](TableBytes& t) { t.Remove('P'); }), "no parameters record"},
      {"start symbol not a number", edit([](TableBytes& t) { t.Find('P').entries[6] = TableEntry::S("x"); }),
       "\"x\" is not a number"},
      {"start symbol out of range", edit([](TableBytes& t) { t.Find('P').entries[6] = TableEntry::I(15); }),
       "start symbol 15"},
      {"character set not prepared",
       edit([](TableBytes& t) { t.Find('C', 10).entries[1] = TableEntry::I(11); }),
       "character set 11 is beyond the 11 sets"},
      {"character set without counts", edit([](TableBytes& t) { t.Remove('T'); }),
       "character set 0 is beyond"},
      {"rule head out of range", edit([](TableBytes& t) { t.Find('R', 4).entries[2] = TableEntry::I(15); }),
       "head symbol 15 is beyond the 15 symbols"},
      {"rule symbol out of range",
       edit([](TableBytes& t) { t.Find('R', 4).entries[4] = TableEntry::I(300); }),
       "rule's symbol 300 is beyond"},
      {"action on a symbol that does not exist",
       edit([](TableBytes& t) { t.Find('L', 3).entries[3] = TableEntry::I(40); }),
       "action's symbol 40 is beyond"},
      {"symbol used before its record", edit([](TableBytes& t) {
         // A copy, taken before Remove takes the record out of the table. Put back at the end, it
         // comes after the records that refer to symbol 12.
         auto s = t.Find('S', 12);
         t.Remove('S', 12);
         t.records.push_back(s);
       }),
       "symbol 12 has no symbol record"},
      {"gap in the symbol table", edit([](TableBytes& t) {
         // The table has symbols 0 to 14. Index 20 stretches it, and 15 is the first hole, so the
         // message names 15 and not 20.
         t.records.push_back(
             {{TableEntry::Byte('S'), TableEntry::I(20), TableEntry::S("far"), TableEntry::I(1)}});
       }),
       "symbol 15 has no record"},
      {"no end-of-file symbol", edit([](TableBytes& t) { t.Find('S', 0).entries[3] = TableEntry::I(1); }),
       "no end-of-file symbol"},
      {"no error symbol", edit([](TableBytes& t) { t.Find('S', 1).entries[3] = TableEntry::I(1); }),
       "no error symbol"},
      {"edge on a set out of range",
       edit([](TableBytes& t) { t.Find('D', 0).entries[5] = TableEntry::I(11); }),
       "uses character set 11, beyond the 11 sets"},
      {"edge to a state out of range",
       edit([](TableBytes& t) { t.Find('D', 0).entries[6] = TableEntry::I(14); }),
       "leads to state 14, beyond the 14 states"},
      {"accepted symbol out of range",
       edit([](TableBytes& t) { t.Find('D', 2).entries[3] = TableEntry::I(15); }), "accepts symbol 15"},
      {"gap in the DFA", edit([](TableBytes& t) { t.Remove('D', 5); }), "DFA state 5 has no record"},
      {"shift to a state out of range",
       edit([](TableBytes& t) { t.Find('L', 0).entries[5] = TableEntry::I(20); }),
       "leads to state 20, beyond the 20 states"},
      {"reduce by a rule out of range",
       edit([](TableBytes& t) { t.Find('L', 3).entries[5] = TableEntry::I(11); }),
       "reduces by rule 11, beyond the 11 rules"},
      {"gap in the LALR states", edit([](TableBytes& t) { t.Remove('L', 7); }), "LALR state 7 has no record"},
      {"gap in the rules", edit([](TableBytes& t) { t.Remove('R', 0); }), "rule 0 has no record"},
      {"initial DFA state out of range",
       edit([](TableBytes& t) { t.Find('I').entries[1] = TableEntry::I(14); }), "initial DFA state 14"},
      {"initial LALR state out of range",
       edit([](TableBytes& t) { t.Find('I').entries[2] = TableEntry::I(20); }), "initial LALR state 20"},
      {"index beyond 16 bits",
       edit([](TableBytes& t) { t.Find('S', 3).entries[1] = TableEntry::S("70000"); }),
       "symbol 70000 is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TGOLDParser p;
    EXPECT_FALSE(p.LoadCompiledGrammar(Q(c.bytes())));
    EXPECT_NE(p.LoadError().find(c.message), std::string::npos) << p.LoadError();
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix of the message.
    EXPECT_EQ(p.LoadError().rfind("Bad grammar table: ", 0), 0u) << p.LoadError();
    EXPECT_EQ(ParseAll(p, "1 + 2"), ParseMessage::NotLoadedError);
  }
}

// Every prefix of a real table either fails cleanly or loads a table the engine can run.
TEST(GrammarReader, EveryTruncationOfARealTableEndsCleanly) {
  const std::string bytes = CalculatorBytes();
  int loaded = 0;
  // Starts with the empty prefix and stops one byte short of the whole file.
  for (size_t n = 0; n < bytes.size(); ++n) {
    TGOLDParser p;
    const bool ok = p.LoadCompiledGrammar(Q(bytes.substr(0, n)));
    if (ok) {
      // Counted so that the check at the end can prove the engine branch has run at least once.
      ++loaded;
      int calls = 0;
      ParseMessage m = ParseAll(p, "(1 + 2) * -3 $", &calls);
      // The text is short, so a run that comes near the bound of ParseAll counts as an endless
      // loop here.
      EXPECT_LT(calls, 1000) << n;
      EXPECT_NE(m, ParseMessage::Accept) << n;
    } else {
      EXPECT_FALSE(p.LoadError().empty()) << n;
    }
  }
  // Prefixes that end on a record boundary before the LALR states load and report NotLoadedError
  // or an engine error; the full table is the first that accepts.
  EXPECT_GT(loaded, 0);
}

// Tables that load but lead the engine nowhere end in InternalError, never in an endless loop.
TEST(GrammarReader, EngineStopsOnTablesThatLeadNowhere) {
  const TableBytes calc = TableBytes::Decode(CalculatorBytes());
  // L records: kind, index, reserved, then per action: symbol, kind, value, reserved.
  auto action = [](TableBytes& t, int state, int i) {
    // Action i starts at entry 3 + 4 * i, so action 7 starts at entry 31. From the returned
    // pointer, [0] is the symbol, [1] the kind and [2] the value. It points into t and holds only
    // while the record's entries are not resized.
    return &t.Find('L', state).entries[3 + 4 * static_cast<size_t>(i)];
  };
  struct Case {
    const char* name;
    std::function<void(TableBytes&)> edit;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"goto on a token", [&](TableBytes& t) { action(t, 0, 0)[1] = TableEntry::I(3); }, "-1"},
      {"unknown action kind", [&](TableBytes& t) { action(t, 0, 0)[1] = TableEntry::I(9); }, "-1"},
      {"shift of the end of the text", [&](TableBytes& t) { action(t, 5, 0)[1] = TableEntry::I(1); }, "1"},
      // Expression ::= Mult Exp on EOF after an Expression: reduces back into the same state.
      {"reduction without end",
       [&](TableBytes& t) {
         // Kind 2 is a reduction and the value 2 is its rule. One symbol is popped and one pushed,
         // so the stack does not grow and the EOF is never used up.
         action(t, 5, 0)[1] = TableEntry::I(2);
         action(t, 5, 0)[2] = TableEntry::I(2);
       },
       "1"},
      {"no goto for the head", [&](TableBytes& t) { action(t, 0, 7)[0] = TableEntry::I(13); }, "1"},
      {"reduction deeper than the stack",
       [&](TableBytes& t) {
         // Rule 0 has three symbols on its right side, but in state 0 nothing has been pushed yet
         // that could be popped.
         action(t, 0, 3)[1] = TableEntry::I(2);
         action(t, 0, 3)[2] = TableEntry::I(0);
       },
       "1"},
  };
  for (const Case& c : cases) {
    // Trimming treats a rule with a single nonterminal differently from one that makes a node, so
    // the engine has to stop on both paths.
    for (bool trim : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (trim ? " (trimmed)" : ""));
      TableBytes t = calc;
      c.edit(t);
      TGOLDParser p;
      // The edits keep every number within the loader's limits, so loading must succeed and only
      // the engine can notice the fault.
      ASSERT_TRUE(p.LoadCompiledGrammar(Q(t.Encode()))) << p.LoadError();
      p.OpenTextString(c.text);
      p.SetTrimReductions(trim);
      ParseMessage m;
      int calls = 0;
      // Calls are bounded here as in ParseAll. When the bound is reached m is still TokenRead or
      // Reduction, and the check for InternalError fails.
      while (((m = p.Parse()) == ParseMessage::TokenRead || m == ParseMessage::Reduction) && calls < 100000)
        ++calls;
      EXPECT_EQ(m, ParseMessage::InternalError);
      EXPECT_LT(calls, 1000);
    }
  }
}
