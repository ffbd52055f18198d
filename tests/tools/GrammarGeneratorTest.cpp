/*
 * Checks compiled grammar tables part by part, parses short texts with them through
 * ParseWithTable, and feeds faulty grammar sources and damaged table bytes to the readers. Tables
 * come from ReadTable or from BuildTable over ParseGrammarSource; the RADU table and the two
 * Calculator tables are read once and shared by the tests. Symbol numbers used across the tests,
 * such as 33 and 58, are positions in the list that the symbol order test spells out, so a change
 * of that order makes several tests fail together.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Build.h"
#include "Simulate.h"
#include "Source.h"
#include "Table.h"
#include "ToolRuns.h"
#include "resources/Builtin.h"
#include "support/TestData.h"

namespace {

namespace fs = std::filesystem;
using namespace korvane::gramgen;
using korvane::ActionKind;
using korvane::SymbolKind;
using korvane::test::kGramgenTool;
using korvane::test::ReadFileBytes;
using korvane::test::RunTool;
using korvane::test::TempDir;
using korvane::test::TestDataDir;

// The size is passed on because the table holds zero bytes, at which a plain C string would end.
std::string RaduTableBytes() {
  QByteArray b = korvane::BuiltinResource("GRAMMAR");
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

// Read on the first call and shared afterwards, so tests must not change it. If ReadTable throws,
// the static stays unset and the next test that asks tries again and fails on its own.
const CompiledTable& Radu() {
  static const CompiledTable t = ReadTable(RaduTableBytes());
  return t;
}

// The reference table from the test data, against which the generated one is measured.
const CompiledTable& RealCalculator() {
  static const CompiledTable t = ReadTable(ReadFileBytes(TestDataDir() / "gold" / "Calculator.cgt"));
  return t;
}

// The table at the path that the build passes in as KORVANE_CALCULATOR_TABLE.
const CompiledTable& OurCalculator() {
  static const CompiledTable t = ReadTable(ReadFileBytes(KORVANE_CALCULATOR_TABLE));
  return t;
}

// "Head ::= A B C" with the symbols' plain names.
std::string RuleText(const CompiledTable& t, size_t r) {
  // A rule with no symbols ends right after "::=", with no space behind it, which is how the
  // expected lists write the empty alternatives. The at() calls turn a bad index into an exception
  // instead of a stray read.
  std::string s = t.symbols.at(static_cast<size_t>(t.rules.at(r).head)).name + " ::=";
  for (int x : t.rules[r].symbols) s += " " + t.symbols.at(static_cast<size_t>(x)).name;
  return s;
}

// Returns null when the state has no action for the symbol. The pointer leads into the table
// itself and is valid only while that table lives.
const TableAction* Find(const CompiledTable& t, int state, int symbol) {
  for (const TableAction& a : t.lalr.at(static_cast<size_t>(state)))
    if (a.symbol == symbol) return &a;
  return nullptr;
}

TEST(RaduGrammarTable, HasTheSizesParametersAndInitialStatesTheFrontEndExpects) {
  const CompiledTable& t = Radu();
  EXPECT_EQ(t.symbols.size(), 69u);
  EXPECT_EQ(t.charSets.size(), 56u);
  EXPECT_EQ(t.rules.size(), 59u);
  EXPECT_EQ(t.dfa.size(), 90u);
  EXPECT_EQ(t.lalr.size(), 111u);
  EXPECT_EQ(t.initialDfaState, 0);
  EXPECT_EQ(t.initialLalrState, 0);
  EXPECT_EQ(t.name, "RADU");
  EXPECT_EQ(t.version, "1.0");
  EXPECT_FALSE(t.caseSensitive);
  EXPECT_EQ(t.startSymbol, 58);
  EXPECT_EQ(t.symbols[58].name, "Program");
  // The same record layout as the table the front end was first written for.
  EXPECT_EQ(RaduTableBytes().size(), 21811u);
}

// Special symbols come first, then terminals, then nonterminals, with the last two groups sorted
// by name regardless of letter case. Word sort gives a hyphen almost no weight: "-=" is placed as
// if it were "=", so it stands between "=" and ">" and not next to "-".
TEST(RaduGrammarTable, NumbersSymbolsInTheBuildersWordSortOrder) {
  struct S {
    const char* name;
    int kind;
  };
  // The position in this list is the symbol's number, counted from 0: "-=" is 26, id is 33 and
  // Program is 58. The second value is the symbol kind: 0 for a nonterminal, 1 for a terminal, and
  // higher numbers for the special symbols.
  const std::vector<S> expected = {{"EOF", 3},
                                   {"Error", 7},
                                   {"Whitespace", 2},
                                   {"Comment End", 5},
                                   {"Comment Line", 6},
                                   {"Comment Start", 4},
                                   {"-", 1},
                                   {"%", 1},
                                   {"(", 1},
                                   {")", 1},
                                   {"*", 1},
                                   {",", 1},
                                   {".", 1},
                                   {"/", 1},
                                   {"//", 1},
                                   {":", 1},
                                   {":=", 1},
                                   {";", 1},
                                   {"[", 1},
                                   {"]", 1},
                                   {"+", 1},
                                   {"+=", 1},
                                   {"<", 1},
                                   {"<=", 1},
                                   {"<>", 1},
                                   {"=", 1},
                                   {"-=", 1},
                                   {">", 1},
                                   {">=", 1},
                                   {"AN", 1},
                                   {"DecLiteral", 1},
                                   {"E", 1},
                                   {"FloatLiteral", 1},
                                   {"id", 1},
                                   {"PULSAN", 1},
                                   {"PUSCHLA", 1},
                                   {"RAN", 1},
                                   {"StringLiteral", 1},
                                   {"TA", 1},
                                   {"TARAN", 1},
                                   {"TATA", 1},
                                   {"TU", 1},
                                   {"ULSH", 1},
                                   {"UNSARAN", 1},
                                   {"VALLI", 1},
                                   {"VAY", 1},
                                   {"VESCHLE", 1},
                                   {"YAPALI", 1},
                                   {"AssignmentStatement", 0},
                                   {"CompoundStatement", 0},
                                   {"constant", 0},
                                   {"Declarations", 0},
                                   {"Expression", 0},
                                   {"ExpressionList", 0},
                                   {"Factor", 0},
                                   {"ForStatement", 0},
                                   {"IdList", 0},
                                   {"IfStatement", 0},
                                   {"Program", 0},
                                   {"ProgramHeader", 0},
                                   {"SimpleExpression", 0},
                                   {"Statement", 0},
                                   {"StatementList", 0},
                                   {"Term", 0},
                                   {"TypeSpecifier", 0},
                                   {"Variable", 0},
                                   {"VariableDec", 0},
                                   {"VariableDeclarationList", 0},
                                   {"VariableDeclarations", 0}};
  const CompiledTable& t = Radu();
  ASSERT_EQ(t.symbols.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(t.symbols[i].name, expected[i].name) << "symbol " << i;
    EXPECT_EQ(static_cast<int>(t.symbols[i].kind), expected[i].kind) << "symbol " << i;
  }
}

TEST(RaduGrammarTable, KeepsTheRulesInSourceOrder) {
  // The position is the rule number that parsers report in their reductions: "Program ::= ..." is
  // rule 3. Moving an alternative in the grammar source renumbers the rules after it, even if the
  // language stays the same.
  const std::vector<std::string> expected = {
      "constant ::= DecLiteral",
      "constant ::= FloatLiteral",
      "constant ::= StringLiteral",
      "Program ::= ProgramHeader Declarations CompoundStatement .",
      "ProgramHeader ::= VAY YAPALI id ;",
      "ProgramHeader ::= VAY YAPALI id ( IdList ) ;",
      "ProgramHeader ::=",
      "Declarations ::= VariableDeclarations",
      "VariableDeclarations ::= ULSH VariableDeclarationList",
      "VariableDeclarations ::=",
      "VariableDeclarationList ::= VariableDec",
      "VariableDeclarationList ::= VariableDeclarationList VariableDec",
      "VariableDec ::= IdList : TypeSpecifier ;",
      "StatementList ::= Statement",
      "StatementList ::= Statement ; StatementList",
      "Statement ::= CompoundStatement",
      "Statement ::= AssignmentStatement",
      "Statement ::= ForStatement",
      "Statement ::= IfStatement",
      "Statement ::=",
      "CompoundStatement ::= PUSCHLA StatementList VESCHLE",
      "AssignmentStatement ::= Variable Expression :=",
      "AssignmentStatement ::= Variable Expression +=",
      "AssignmentStatement ::= Variable Expression -=",
      "ForStatement ::= id VALLI Expression RAN Expression TARAN TU Statement",
      "IfStatement ::= Expression PULSAN Statement",
      "IfStatement ::= Expression PULSAN Statement UNSARAN Statement",
      "Expression ::= SimpleExpression",
      "Expression ::= SimpleExpression = SimpleExpression",
      "Expression ::= SimpleExpression <> SimpleExpression",
      "Expression ::= SimpleExpression < SimpleExpression",
      "Expression ::= SimpleExpression <= SimpleExpression",
      "Expression ::= SimpleExpression > SimpleExpression",
      "Expression ::= SimpleExpression >= SimpleExpression",
      "SimpleExpression ::= Term",
      "SimpleExpression ::= SimpleExpression + Term",
      "SimpleExpression ::= SimpleExpression - Term",
      "SimpleExpression ::= SimpleExpression E Term",
      "Term ::= Factor",
      "Term ::= Term * Factor",
      "Term ::= Term / Factor",
      "Term ::= Term // Factor",
      "Term ::= Term % Factor",
      "Term ::= Term TATA Factor",
      "Term ::= Term TA Factor",
      "Factor ::= ( Expression )",
      "Factor ::= + Factor",
      "Factor ::= - Factor",
      "Factor ::= AN Factor",
      "Factor ::= constant",
      "Factor ::= Variable",
      "ExpressionList ::= Expression",
      "ExpressionList ::= Expression , ExpressionList",
      "Variable ::= id",
      "Variable ::= Variable . id",
      "Variable ::= Variable [ ExpressionList ]",
      "TypeSpecifier ::= id",
      "IdList ::= id",
      "IdList ::= id , IdList"};
  const CompiledTable& t = Radu();
  ASSERT_EQ(t.rules.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(RuleText(t, i), expected[i]) << "rule " << i;
}

TEST(RaduGrammarTable, DfaHasFiveNonAcceptingStatesAndKeywordsBeatIdentifiers) {
  const CompiledTable& t = Radu();
  int nonAccepting = 0;
  for (const TableDfaState& d : t.dfa)
    if (!d.accepting) {
      ++nonAccepting;
      // A state that accepts nothing still has a symbol field in the table, and it is filled with
      // 0xFFFF.
      EXPECT_EQ(d.acceptSymbol, 0xFFFF);
    }
  EXPECT_EQ(nonAccepting, 5);
  // Each keyword in any case is one token; one more identifier character makes it an identifier.
  const int id = 33;
  struct Case {
    const char* text;
    int symbol;
  };
  // Keywords also fit the identifier pattern, so the state after "taran" must name the keyword.
  // "tax" shares its first two letters with TA but ends as an identifier, and "e" is a keyword
  // while "e2" is not.
  for (const Case& c : std::vector<Case>{{"PUSCHLA", 35},
                                         {"puschla", 35},
                                         {"Puschla", 35},
                                         {"e", 31},
                                         {"taran", 39},
                                         {"tax", id},
                                         {"e2", id},
                                         {"Ran_1", id},
                                         {"_", id},
                                         {"12.5", 32},
                                         {".5", 32},
                                         {"12", 30},
                                         {"\"a b\"", 37},
                                         {"-=", 26}}) {
    // Walks the automaton by hand from state 0, the initial state, one character at a time.
    size_t state = 0;
    for (char ch : std::string(c.text)) {
      int next = -1;
      // The loop needs no break, because in a deterministic automaton at most one edge of a state
      // fits a character.
      for (const TableEdge& e : t.dfa[state].edges)
        if (t.charSets[static_cast<size_t>(e.charSet)].find(ch) != std::string::npos) next = e.target;
      // No edge means that the text cannot be one token. The assertion also keeps -1 from being
      // used as a state number.
      ASSERT_GE(next, 0) << c.text;
      state = static_cast<size_t>(next);
    }
    // Only the state after the last character counts: "12.5" passes the DecLiteral state after
    // "12" and has to end in the one for FloatLiteral.
    EXPECT_TRUE(t.dfa[state].accepting) << c.text;
    EXPECT_EQ(t.dfa[state].acceptSymbol, c.symbol) << c.text;
  }
}

TEST(RaduGrammarTable, AcceptsOnEndOfFileAfterProgram) {
  const CompiledTable& t = Radu();
  // State 0 is the initial parser state and 58 is Program, so this is the move made once the whole
  // program has been reduced.
  const TableAction* go = Find(t, 0, 58);
  ASSERT_NE(go, nullptr);
  ASSERT_EQ(go->kind, ActionKind::Goto);
  const std::vector<TableAction>& acts = t.lalr.at(static_cast<size_t>(go->value));
  // A single action means that anything but the end of the file is an error here, which is why
  // "puschla veschle. x" reports only EOF as expected.
  ASSERT_EQ(acts.size(), 1u);
  EXPECT_EQ(acts[0].symbol, 0);
  EXPECT_EQ(acts[0].kind, ActionKind::Accept);
  EXPECT_EQ(acts[0].value, 0);
}

TEST(RaduGrammarTable, ListsShiftsThenGotosThenReducesEachInSymbolOrder) {
  for (size_t s = 0; s < Radu().lalr.size(); ++s) {
    const std::vector<TableAction>& acts = Radu().lalr[s];
    // Accept ranks with the shifts because it too is taken on a terminal. Goto comes next, and
    // whatever is left is a reduce.
    auto group = [](ActionKind kind) {
      return kind == ActionKind::Accept  ? 0
             : kind == ActionKind::Shift ? 0
             : kind == ActionKind::Goto  ? 1
                                         : 2;
    };
    for (size_t i = 1; i < acts.size(); ++i) {
      int g0 = group(acts[i - 1].kind), g1 = group(acts[i].kind);
      // Inside a group the symbols must strictly rise, so a symbol listed twice in one group fails
      // as well.
      EXPECT_TRUE(g0 < g1 || (g0 == g1 && acts[i - 1].symbol < acts[i].symbol)) << "LALR state " << s;
    }
  }
}

// Expected-token lists come straight from the action order and the LALR(1) lookaheads, so they
// show a wrong construction (SLR lookaheads, reduce before shift) at once.
TEST(RaduGrammarTable, ParsesScriptsAndReportsTheExpectedTokens) {
  // The result is "accepted" or the full error text, with names in action order. For "puschla }"
  // the shifts come first, from "-" to StringLiteral, and then ";" and VESCHLE, on which an empty
  // statement is reduced. Sorted by symbol number alone, ";" would stand before AN.
  struct Case {
    const char* script;
    const char* result;
  };
  // In "x + 1 > 2 pulsan" the parser prefers to shift "+", so x becomes the target of an
  // assignment and "+ 1 > 2" its value, and an assignment operator must follow. Brackets around
  // the condition avoid this. TA binds like "*", so "a = 1 ta b = 2" reads as a = (1 ta b) and the
  // second "=" has no place, just as in "1 < 2 < 3".
  const std::vector<Case> cases = {
      {"", "syntax error: expecting VAY PUSCHLA ULSH"},
      {"puschla veschle", "syntax error: expecting . ; UNSARAN VESCHLE"},
      {"puschla veschle. x", "syntax error: expecting EOF"},
      {"puschla x 1 := y 2 := veschle.", "syntax error: expecting ; UNSARAN VESCHLE"},
      {"puschla x + 1 > 2 pulsan y 1 := veschle.", "syntax error: expecting := += -="},
      {"puschla (x + 1 > 2) pulsan y 1 := veschle.", "accepted"},
      {"puschla a = 1 ta b = 2 pulsan x 1 := veschle.",
       "syntax error: expecting - + E ) , := ] += -= PULSAN RAN TARAN"},
      {"puschla (a = 1) ta (b = 2) pulsan x 1 := veschle.", "accepted"},
      {"puschla } veschle.",
       "syntax error: expecting - ( + AN DecLiteral FloatLiteral id PUSCHLA StringLiteral ; VESCHLE"},
      {"Puschla VESCHLE.", "accepted"},
      {"vay yapali p (a, b); ulsh i, j: int; k: int;\r\npuschla i valli 1 ran 3 taran tu j j + i := ; "
       "veschle.",
       "accepted"},
      {"puschla c pulsan x 1 := unsaran x 2 := ;; veschle. !! trailing comment", "accepted"},
      {"puschla { a { \"}\" } } Players[i - 1].Name \"x\" += veschle.", "accepted"},
      {"puschla x 1 < 2 < 3 pulsan veschle.",
       "syntax error: expecting - + E ) , := ] += -= PULSAN RAN TARAN"},
      {"puschla x # veschle.", "lexical error: #"},
      {"puschla x ! veschle.", "lexical error: !"},
      {"puschla x \"abc := veschle.", "lexical error: \""},
      {"puschla { veschle.", "comment error"},
  };
  // The script with nested braces shows that comments nest and that a quoted brace inside one does
  // not count: two open, two close, and the "}" in quotes is skipped as part of a string.
  for (const Case& c : cases) {
    ParseResult r = ParseWithTable(Radu(), c.script);
    // Both branches become a std::string, so the comparison with the char pointer is by text and
    // not by address.
    EXPECT_EQ(r.accepted ? "accepted" : r.error, c.result) << c.script;
  }
}

TEST(CalculatorTable, MatchesTheBuildersOwnTable) {
  const CompiledTable& ours = OurCalculator();
  const CompiledTable& real = RealCalculator();
  EXPECT_EQ(ours.symbols.size(), 15u);
  EXPECT_EQ(ours.charSets.size(), 11u);
  EXPECT_EQ(ours.rules.size(), 11u);
  EXPECT_EQ(ours.dfa.size(), 14u);
  EXPECT_EQ(ours.lalr.size(), 20u);
  // Name, version, author and about are free texts that the sample's source leaves as
  // placeholders; every other part of the table must be the builder's, byte for byte.
  EXPECT_EQ(ours.name, "Enter the name of the grammar");
  EXPECT_EQ(ours.caseSensitive, real.caseSensitive);
  EXPECT_EQ(ours.startSymbol, real.startSymbol);
  EXPECT_EQ(ours.initialDfaState, real.initialDfaState);
  EXPECT_EQ(ours.initialLalrState, real.initialLalrState);
  // The free texts are overwritten in a copy, because the shared table must stay as it was read
  // for the other tests.
  CompiledTable renamed = ours;
  renamed.name = real.name, renamed.version = real.version, renamed.author = real.author,
  renamed.about = real.about;
  // The dumps are compared as text first, which shows where two tables differ. The comparison with
  // the file after it also covers the bytes that WriteTable lays out.
  EXPECT_EQ(DumpTable(renamed), DumpTable(real));
  EXPECT_EQ(WriteTable(renamed), ReadFileBytes(TestDataDir() / "gold" / "Calculator.cgt"));
}

TEST(CalculatorTable, ParsesLikeTheBuildersTable) {
  const std::vector<std::string> inputs = {
      "1 + 2 * 3", "(1",    "1 +", "1 $",    "-(2.5e3 / 4) - 1", "1.5E+2*3",      ".5",
      "1..2",      "((3))", "",    "2 * -3", "2 * - -3",         "7 / 2 - 1 - 1", "1e5"};
  for (const std::string& in : inputs) {
    // Rejected inputs must agree too, in the error text and in the reductions made before it.
    ParseResult a = ParseWithTable(OurCalculator(), in), b = ParseWithTable(RealCalculator(), in);
    EXPECT_EQ(a.accepted, b.accepted) << in;
    EXPECT_EQ(a.reductions, b.reductions) << in;
    EXPECT_EQ(a.error, b.error) << in;
  }
  // Agreement alone would also hold if the parser went wrong in the same way on both tables, so
  // these checks fix the actual results.
  ParseResult r = ParseWithTable(RealCalculator(), "1 + 2 * 3");
  EXPECT_TRUE(r.accepted);
  EXPECT_EQ(r.reductions, (std::vector<int>{8, 7, 5, 2, 8, 7, 5, 8, 7, 3, 0}));
  // "*" and "/" are absent although they could follow the 1. The end of the file is a valid
  // lookahead for the reductions, so the 1 has already become an Expression inside the bracket
  // when the error is found, and only "-", ")" and "+" fit there.
  EXPECT_EQ(ParseWithTable(RealCalculator(), "(1").error, "syntax error: expecting - ) +");
  EXPECT_EQ(ParseWithTable(RealCalculator(), "1 $").error, "lexical error: $");
}

TEST(GrammarGenerator, ReadsTheNotationOfOurGrammars) {
  // Each part of the source uses another piece of the notation: block and line comments, set
  // subtraction, a definition continued on the next line, a doubled quote for one apostrophe, an
  // optional set, an empty alternative, and the bare word if as a terminal.
  const std::string source =
      "!* A block comment\n   over two lines *!\n"
      "\"Start Symbol\" = <List>   ! a line comment\n"
      "\"Case Sensitive\" = True\n"
      "{Consonant} = {Letter} - [aeiouAEIOU]\n"
      "Word = {Consonant}+\n"
      "     | 'it''s'\n"
      "Sign = [+-]?{Digit}+\n"
      "<List> ::= <Item> <List>\n"
      "        |\n"
      "<Item> ::= Word | Sign | if\n";
  // Gives five rules, two for <List> and three for <Item>. The second alternative of Word belongs
  // to a terminal pattern and makes no rule.
  const CompiledTable t = BuildTable(ParseGrammarSource(source));
  EXPECT_TRUE(t.caseSensitive);
  struct Case {
    const char* text;
    const char* result;
  };
  // Word takes consonants only, so "xyz" is a Word but no token can start with "a". In "it'" the
  // scanner gets three characters into "it's" without reaching an accepting state, so the error
  // names only the first one, "i".
  for (const Case& c :
       std::vector<Case>{{"it's xyz -12 +3 4 if", "accepted"},
                         {"if", "accepted"},
                         {"IF", "lexical error: I"},  // case sensitive: no IF, and I is a vowel
                         {"bcd a", "lexical error: a"},
                         {"it'", "lexical error: i"}}) {
    ParseResult r = ParseWithTable(t, c.text);
    EXPECT_EQ(r.accepted ? "accepted" : r.error, c.result) << c.text;
  }
  // The empty alternative is a rule of its own, after the one before it.
  ASSERT_EQ(t.rules.size(), 5u);
  EXPECT_TRUE(t.rules[1].symbols.empty());
}

TEST(GrammarGenerator, RejectsFaultyGrammarsWithTheirLine) {
  const std::string head = "\"Start Symbol\" = <S>\n";
  struct Case {
    std::string source;
    const char* message;
  };
  // Faults that show only once the tables are built are matched without a line: two terminals that
  // accept the same text, a terminal that matches nothing, and <A> and <B>, which both reduce from
  // x before the same end of file.
  const std::vector<Case> cases = {
      {"<S> ::= a\n", "no \"Start Symbol\""},
      {head + "<S> ::= <T>\n", "line 2: <T> has no rule"},
      {head + "x = {Nope}+\n<S> ::= x\n", "line 2: unknown character set {Nope}"},
      {head + "<S> ::= 'a\n", "line 2: unclosed text"},
      {head + "a = {Letter}+\nb = {Letter}+\n<S> ::= a | b\n", "lexical conflict"},
      {head + "a = {Digit}*\n<S> ::= a\n", "can match empty text"},
      {head + "<S> ::= <A> | <B>\n<A> ::= x\n<B> ::= x\n", "reduce-reduce conflict"},
      {head + "\"Colour\" = 'red'\n<S> ::= x\n", "line 2: unknown parameter \"Colour\""},
      {head + "<S> ::= Whitespace\n", "line 2: 'Whitespace' cannot stand in a rule"},
      {head + "Comment Start = '{'\n<S> ::= x\n", "'Comment Start' and 'Comment End' go together"},
      {head + "a = [xy\n<S> ::= a\n", "line 2: unclosed character set"},
  };
  for (const Case& c : cases) {
    try {
      BuildTable(ParseGrammarSource(c.source));
      // Reached only when no exception came. An exception of another type is not caught here and
      // fails the test by itself.
      ADD_FAILURE() << "accepted: " << c.source;
    } catch (const GrammarError& e) {
      // The message needs only to contain the text, so further words around it do no harm.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(GrammarGenerator, ExpectedCountsFailTheRunAndWriteNothing) {
  TempDir dir;
  const fs::path out = dir.path() / "GRAMMAR";
  // Builds the RADU grammar into the same output path each time, with the given checks added to
  // the command line. The steps below depend on their order: the failing runs come first, while
  // the file does not exist yet.
  auto run = [&](std::vector<std::string> expect) {
    std::vector<std::string> args = {std::string(KORVANE_SOURCE_DIR) + "/resources/RADU.grm", "-o",
                                     out.string()};
    args.insert(args.end(), expect.begin(), expect.end());
    return RunTool(kGramgenTool, args, /*checkLeaks=*/false).status;
  };
  EXPECT_NE(run({"--expect-dfa", "91"}), 0);
  EXPECT_FALSE(fs::exists(out));
  // One wrong count is enough: 69 symbols is right, but the table has 111 parser states and not
  // 110.
  EXPECT_NE(run({"--expect-lalr", "110", "--expect-symbols", "69"}), 0);
  EXPECT_FALSE(fs::exists(out));
  ASSERT_EQ(run({"--expect-symbols", "69", "--expect-sets", "56", "--expect-rules", "59", "--expect-dfa",
                 "90", "--expect-lalr", "111"}),
            0);
  // Ties the built-in table to the grammar source: after an edit to RADU.grm that changes the
  // table, the resource has to be generated again and the counts adjusted.
  EXPECT_EQ(ReadFileBytes(out), RaduTableBytes());
}

TEST(GrammarTableDump, RejectsDamagedTablesWithoutReadingPastTheEnd) {
  const std::string good = ReadFileBytes(TestDataDir() / "gold" / "Calculator.cgt");
  // Every cut of the file is missing a record or ends inside one.
  for (size_t n = 0; n < good.size(); ++n) EXPECT_THROW(ReadTable(good.substr(0, n)), TableError) << n;
  // Returns a changed copy with the bytes written over the old ones from the given offset. The
  // length stays the same, so a rejection comes from the content and not from a short file.
  auto patched = [&](size_t at, std::initializer_list<unsigned char> bytes) {
    std::string b = good;
    for (unsigned char c : bytes) b[at++] = static_cast<char>(c);
    return b;
  };
  // The first record starts right after the header, which the check for 'M' below confirms.
  const size_t records = 0x30;
  // The length 5 is given because the text contains a zero byte. The literal is split because "b"
  // is a hex digit and would otherwise be read as part of the \x00 escape.
  const size_t firstSymbol =
      good.find(std::string("M\x04\x00"
                            "bS",
                            5));
  // Steps back from the kind entry over the two count bytes to the 'M'. Counted from there, byte 5
  // is the type of the first entry and 6 its index; in a parser state, byte 10 begins the symbol
  // of the first action and 13 its kind. The patches below use these offsets.
  const size_t firstLalr = good.find("bL") - 3;
  ASSERT_EQ(good[records], 'M');
  ASSERT_NE(firstSymbol, std::string::npos);
  ASSERT_EQ(good[firstLalr], 'M');
  // A record: 'M', the entry count, the kind byte entry, then typed entries ("I" index, ...).
  for (const std::string& bad : {patched(2, {'X'}),                 // another header
                                 patched(records, {'Z'}),           // no record marker
                                 patched(firstSymbol + 5, {'Q'}),   // unknown entry type
                                 patched(firstSymbol + 6, {0x0F}),  // symbol index 15 of 15
                                 patched(firstLalr + 10, {0x40}),   // action on symbol 64
                                 patched(firstLalr + 13, {9})}) {   // action kind 9
    EXPECT_THROW(ReadTable(bad), TableError);
  }
  // The unchanged bytes still load, so each exception above comes from its patch.
  EXPECT_NO_THROW(ReadTable(good));
}

}  // namespace
