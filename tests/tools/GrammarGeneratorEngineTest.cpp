/*
 * Loads compiled grammar tables into TGOLDParser and compares them with a reference, first field
 * by field and then by how they parse. Load returns a parser holding a table, ParseAll drives it
 * over one text until a final message and gathers the run in an Outcome, and the tests compare
 * Outcomes with == or against the generator's own ParseWithTable. One parser serves many texts in
 * a row, so each run has to begin with OpenTextString.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <memory>
#include <string>
#include <vector>

#include "RADU/Grammar/GOLDParser.h"
#include "Simulate.h"
#include "Table.h"
#include "resources/Builtin.h"
#include "support/TestData.h"

// The generated tables through the program's own reader and engine.
namespace {

using korvane::ParseMessage;
using korvane::TGOLDParser;
using korvane::test::ReadFileBytes;
using korvane::test::TestDataDir;

// The explicit length keeps the zero bytes of the table, where a plain C string would end at the
// first one.
QByteArray Bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// ASSERT macros need a void function, so a failed load is only recorded here and the parser is
// returned all the same. LoadError() in the message tells the cause.
std::unique_ptr<TGOLDParser> Load(const QByteArray& table) {
  auto p = std::make_unique<TGOLDParser>();
  EXPECT_TRUE(p->LoadCompiledGrammar(table)) << p->LoadError();
  return p;
}

// What two runs are compared on. The defaulted == takes in every field, so runs are alike only if
// they reduce in the same order and also stop on the same line. The expected names stay empty
// unless the run ends in a syntax error.
struct Outcome {
  ParseMessage end = ParseMessage::InternalError;
  std::vector<int> reductions;
  std::vector<std::string> expected;
  int64_t line = 0;
  bool operator==(const Outcome&) const = default;
};

// GoogleTest prints an Outcome with this when a comparison fails. It has to stay in the namespace
// of Outcome to be found.
std::ostream& operator<<(std::ostream& o, const Outcome& r) {
  o << "message " << static_cast<int>(r.end) << " on line " << r.line << ", reductions";
  for (int x : r.reductions) o << " " << x;
  o << ", expected";
  for (const std::string& x : r.expected) o << " " << x;
  return o;
}

Outcome ParseAll(TGOLDParser& p, const std::string& text) {
  p.OpenTextString(text);
  // With trimming on, the engine would drop reductions by rules that only pass on a single
  // nonterminal, and the lists would no longer match those of the generator.
  p.SetTrimReductions(false);
  Outcome o;
  for (;;) {
    ParseMessage m = p.Parse();
    if (m == ParseMessage::TokenRead) continue;
    if (m == ParseMessage::Reduction) {
      // The rule has to be taken now, since the next Parse() call moves on to another reduction.
      o.reductions.push_back(p.CurrentReduction()->ParentRule()->TableIndex());
      continue;
    }
    // Any message other than a token or a reduction ends the run, errors included, so the loop
    // cannot go on after a failure.
    o.end = m;
    o.line = p.CurrentLineNumber();
    if (m == ParseMessage::SyntaxError) o.expected = p.ExpectedTokenNames();
    return o;
  }
}

const std::string& RealCalculatorBytes() {
  static const std::string b = ReadFileBytes(TestDataDir() / "gold" / "Calculator.cgt");
  return b;
}
const std::string& OurCalculatorBytes() {
  static const std::string b = ReadFileBytes(KORVANE_CALCULATOR_TABLE);
  return b;
}

TEST(GeneratedTablesInTheEngine, ReaderSeesTheBuildersCalculatorTableInOurs) {
  auto ours = Load(Bytes(OurCalculatorBytes())), real = Load(Bytes(RealCalculatorBytes()));
  EXPECT_EQ(ours->SymbolTable().Count(), 15);
  EXPECT_EQ(ours->CharacterSetTable().size(), 11u);
  EXPECT_EQ(ours->RuleTable().Count(), 11);
  EXPECT_EQ(ours->DFA().Count(), 14);
  EXPECT_EQ(ours->ActionTables().Count(), 20);
  for (const char* name : {"Case Sensitive", "Start Symbol"})
    EXPECT_EQ(ours->Parameter(name), real->Parameter(name));
  EXPECT_EQ(ours->Parameter("Start Symbol"), "Expression");
  EXPECT_EQ(ours->InitialDFAState(), real->InitialDFAState());
  EXPECT_EQ(ours->InitialLALRState(), real->InitialLALRState());
  // The counts are asserted before each loop because Items(i) is then read from both tables with
  // the same index.
  ASSERT_EQ(ours->SymbolTable().Count(), real->SymbolTable().Count());
  for (int32_t i = 0; i < real->SymbolTable().Count(); ++i) {
    EXPECT_EQ(ours->SymbolTable().Items(i)->Name(), real->SymbolTable().Items(i)->Name()) << i;
    EXPECT_EQ(ours->SymbolTable().Items(i)->Kind(), real->SymbolTable().Items(i)->Kind()) << i;
  }
  ASSERT_EQ(ours->RuleTable().Count(), real->RuleTable().Count());
  for (int32_t i = 0; i < real->RuleTable().Count(); ++i)
    EXPECT_EQ(ours->RuleTable().Items(i)->Text(), real->RuleTable().Items(i)->Text()) << i;
  EXPECT_EQ(ours->CharacterSetTable(), real->CharacterSetTable());
  ASSERT_EQ(ours->DFA().Count(), real->DFA().Count());
  // States and edges are compared by position, so an equivalent automaton with its states numbered
  // differently fails here.
  for (int32_t i = 0; i < real->DFA().Count(); ++i) {
    const auto &a = *ours->DFA().Items(i), &b = *real->DFA().Items(i);
    EXPECT_EQ(a.AcceptSymbol(), b.AcceptSymbol()) << i;
    ASSERT_EQ(a.EdgeCount(), b.EdgeCount()) << i;
    for (int32_t e = 0; e < a.EdgeCount(); ++e) {
      EXPECT_EQ(a.Edges(e).Characters(), b.Edges(e).Characters()) << i;
      EXPECT_EQ(a.Edges(e).TargetIndex(), b.Edges(e).TargetIndex()) << i;
    }
  }
  ASSERT_EQ(ours->ActionTables().Count(), real->ActionTables().Count());
  for (int32_t i = 0; i < real->ActionTables().Count(); ++i) {
    const auto &a = *ours->ActionTables().Items(i), &b = *real->ActionTables().Items(i);
    ASSERT_EQ(a.Count(), b.Count()) << i;
    for (int32_t k = 0; k < a.Count(); ++k) {
      EXPECT_EQ(a.Items(k).SymbolIndex(), b.Items(k).SymbolIndex()) << i;
      EXPECT_EQ(a.Items(k).Action(), b.Items(k).Action()) << i;
      EXPECT_EQ(a.Items(k).Value(), b.Items(k).Value()) << i;
    }
  }
}

TEST(GeneratedTablesInTheEngine, OurCalculatorTableParsesLikeTheBuilders) {
  auto ours = Load(Bytes(OurCalculatorBytes())), real = Load(Bytes(RealCalculatorBytes()));
  for (const char* in : {"1 + 2 * 3", "(1", "1 +", "1 $", "-(2.5e3 / 4) - 1", "1.5E+2*3", ".5", "1..2",
                         "((3))", "", "2 * -3", "2 * - -3", "7 / 2 - 1 - 1\r\n- 1", "1e5", "1\n\n)"}) {
    // The line number is part of the Outcome, so the inputs with line breaks also check that both
    // tables count lines alike.
    EXPECT_EQ(ParseAll(*ours, in), ParseAll(*real, in)) << in;
  }
  Outcome r = ParseAll(*ours, "1 + 2 * 3");
  EXPECT_EQ(r.end, ParseMessage::Accept);
  // The number 1 reduces by 8, 7, 5, 2, the number 2 by 8, 7, 5 and the number 3 by 8, 7. Then 3
  // makes the product and 0 the sum, so * binds tighter than +.
  EXPECT_EQ(r.reductions, (std::vector<int>{8, 7, 5, 2, 8, 7, 5, 8, 7, 3, 0}));
}

TEST(GeneratedTablesInTheEngine, ReaderLoadsTheRaduTable) {
  auto p = Load(korvane::BuiltinResource("GRAMMAR"));
  EXPECT_EQ(p->SymbolTable().Count(), 69);
  EXPECT_EQ(p->CharacterSetTable().size(), 56u);
  EXPECT_EQ(p->RuleTable().Count(), 59);
  EXPECT_EQ(p->DFA().Count(), 90);
  EXPECT_EQ(p->ActionTables().Count(), 111);
  EXPECT_EQ(p->InitialDFAState(), 0);
  EXPECT_EQ(p->InitialLALRState(), 0);
  EXPECT_EQ(p->Parameter("Name"), "RADU");
  EXPECT_EQ(p->Parameter("Version"), "1.0");
  EXPECT_EQ(p->Parameter("Case Sensitive"), "False");
  EXPECT_EQ(p->Parameter("Start Symbol"), "Program");
  EXPECT_EQ(p->GrammarReader().StartSymbol(), 58);
  int nonAccepting = 0;
  for (int32_t i = 0; i < p->DFA().Count(); ++i) {
    // The table stores 0xFFFF for a state that accepts nothing. The reader has to turn it into -1,
    // or the state would seem to accept symbol 65535.
    EXPECT_NE(p->DFA().Items(i)->AcceptSymbol(), 65535) << i;
    nonAccepting += p->DFA().Items(i)->AcceptSymbol() == -1;
  }
  EXPECT_EQ(nonAccepting, 5);
  // After a whole Program (symbol 58) the parser goes from state 0 to a state with one action:
  // accept on symbol 0, the end of the file.
  const auto& start = *p->ActionTables().Items(0);
  int32_t go = start.ActionIndexForSymbol(58);
  ASSERT_GE(go, 0);
  ASSERT_EQ(start.Items(go).Action(), korvane::ActionKind::Goto);
  const auto& after = *p->ActionTables().Items(start.Items(go).Value());
  ASSERT_EQ(after.Count(), 1);
  EXPECT_EQ(after.Items(0).SymbolIndex(), 0);
  EXPECT_EQ(after.Items(0).Action(), korvane::ActionKind::Accept);
}

// Two engines over one table, the program's and the generator's own, agree on every script.
TEST(GeneratedTablesInTheEngine, RaduTableParsesAlikeInBothEngines) {
  QByteArray bytes = korvane::BuiltinResource("GRAMMAR");
  auto engine = Load(bytes);
  EXPECT_EQ(engine->Parameter("Start Symbol"), "Program");
  const korvane::gramgen::CompiledTable table =
      korvane::gramgen::ReadTable(std::string(bytes.constData(), static_cast<size_t>(bytes.size())));
  for (const char* script :
       {"", "puschla veschle", "puschla veschle.", "puschla veschle. x", "puschla x 1 := y 2 := veschle.",
        "puschla x + 1 > 2 pulsan y 1 := veschle.", "puschla (x + 1 > 2) pulsan y 1 := veschle.",
        "puschla a = 1 ta b = 2 pulsan x 1 := veschle.", "puschla (a = 1) ta (b = 2) pulsan x 1 := veschle.",
        "puschla } veschle.", "Puschla VESCHLE.",
        "vay yapali p (a, b); ulsh i, j: int; k: int;\npuschla i valli 1 ran 3 taran tu j j + i := ; "
        "veschle.",
        "puschla c pulsan c pulsan x 1 := unsaran x 2 := ;; veschle.",
        "puschla Players[i - 1].Name \"x y\" += ; x -2.5 * .5 // 3 % 4 tata an y -= veschle.",
        "puschla x 1 < 2 < 3 pulsan veschle.", "puschla x 12. := veschle."}) {
    // A rejected script is compared as a syntax error text, so a script that ends in a lexical or
    // comment error does not fit in this list.
    korvane::gramgen::ParseResult mine = korvane::gramgen::ParseWithTable(table, script);
    Outcome theirs = ParseAll(*engine, script);
    EXPECT_EQ(theirs.end == ParseMessage::Accept, mine.accepted) << script;
    // Checked for rejected scripts too: both engines must have made the same reductions up to the
    // failure.
    EXPECT_EQ(theirs.reductions, mine.reductions) << script;
    if (!mine.accepted) {
      // Rebuilds the generator's message from the engine's token names, which makes their order
      // count as well. The empty script gives "syntax error: expecting VAY PUSCHLA ULSH".
      std::string expected = "syntax error: expecting";
      for (const std::string& n : theirs.expected) expected += " " + n;
      EXPECT_EQ(expected, mine.error) << script;
    }
  }
}

}  // namespace
