/*
 * Runs scripts of a small language over in-memory tables and checks the cells, variables, messages
 * and exceptions they leave behind. SetUpTables fills the global DBObjects and Variables,
 * RunScript executes a script and gathers both error channels into an Outcome, and Read turns a
 * cell or variable into text to compare. Syntax and reference errors arrive through OnError before
 * the first statement runs, while an error met by the running script is thrown as ERadu. Since the
 * tables and variables are global, they must be rebuilt before a run that must not see the last
 * one's changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RADU/RADU.h"
#include "RADU/RaduError.h"

namespace korvane {
namespace {

// The snapshots every script below runs over, set up as the main window sets them up.
void SetUpTables() {
  // Makes the function repeatable: tests call it again inside their loops, and without the reset
  // Read would find the old Players in DBObjects before the new one.
  ResetInterpriter();
  struct Table {
    const char* name;
    int sortColumn;
    std::vector<TTextRow> rows;
  };
  // Row 0 of each table holds the captions. Scripts name a field by its caption without the marker
  // and the bracketed part, so "Rating   (Overall rating)" is addressed as Rating. In Dup both "B
  // (first)" and "B" therefore give the name B, and the cases expect the later one, column 4, to
  // be written. The second Teams checks that the first table of a name is the one used.
  const std::vector<Table> tables = {
      {"Players",
       1,
       {{" ", "\xE2\x96\xBC ID", "Last_Name", "Rating   (Overall rating)", "Age"},
        {"", "0", "Smith", "70", "30"},
        {"", "1", "Jones", "80", "25"},
        {"", "2", "Brown", "90", "35"}}},
      // sorted by Rating: its caption carries the marker, column 1's does not
      {"Sorted", 3, {{" ", "ID", "Name", "\xE2\x96\xB2 Rating   (Overall rating)"}, {"", "0", "A", "50"}}},
      {"Dup", 1, {{" ", "\xE2\x96\xBC ID", "A", "B (first)", "B", "C"}, {"", "0", "a", "b3", "b4", "c"}}},
      {"Teams", 1, {{" ", "\xE2\x96\xBC ID", "Name"}, {"", "0", "Bulls"}}},
      {"Teams", 1, {{" ", "\xE2\x96\xBC ID", "Name"}, {"", "0", "Second"}}},
      {"Empty", 1, {{" ", "\xE2\x96\xBC ID", "Name"}}},
  };
  for (const auto& t : tables) {
    auto obj = std::make_unique<TDBObject>(t.name);
    obj->FromRows(t.rows, t.sortColumn);
    DBObjects.push_back(std::move(obj));
    // The caption row is not counted: Players has 4 rows here, so Players_Num is 3 and a loop from
    // 0 to Players_Num - 1 visits its three records. Empty_Num is 0.
    AddVar(std::string(t.name) + "_Num", TValue::Integer(static_cast<std::int32_t>(t.rows.size() - 1)));
  }
}

// "Players.0.Rating" (snapshot name, row, field; the first snapshot of the name) or "x" (variable).
std::string Read(const std::string& what) {
  auto dot = what.find('.');
  if (dot == std::string::npos) {
    // A Real gets a suffix because its text can equal an integer's: 2147483647 + 1 - 1 reads
    // "2147483647 (Real)". A declared variable without a value reads as "", which differs from
    // "<no variable>".
    TValue* v = FindVar(what);
    return v ? v->ToString() + (v->Kind() == TValueKind::vkReal ? " (Real)" : "") : "<no variable>";
  }
  auto dot2 = what.find('.', dot + 1);
  std::string table = what.substr(0, dot);
  int row = std::stoi(what.substr(dot + 1, dot2 - dot - 1));
  std::string field = what.substr(dot2 + 1);
  for (const auto& obj : DBObjects)
    if (obj->Name == table) {
      // A field such as #4 is a column index, the way to reach one exact column when two share a
      // name, as in Dup. Grid is indexed without the caption row, so row 0 is the first record.
      int col = field[0] == '#' ? std::stoi(field.substr(1)) : obj->GetFieldId(field);
      return std::string(obj->Grid.at(static_cast<std::size_t>(row))[static_cast<std::size_t>(col)]);
    }
  return "<no table>";
}

struct Outcome {
  std::vector<std::string> messages;
  std::string error;  // what() of an ERadu that reached the caller
};

// Uses the given parser, so that a test can set StopRequest or IterationBudget beforehand, or a
// new one. OnError is replaced in either case. An exception that is not an ERadu passes through
// and fails the test.
Outcome RunScript(const std::string& script, TTURKParser* parser = nullptr) {
  Outcome out;
  TTURKParser own;
  TTURKParser& p = parser ? *parser : own;
  p.OnError = [&](const std::string& m) { out.messages.push_back(m); };
  try {
    p.Execute(script);
  } catch (const ERadu& e) {
    out.error = e.what();
  }
  // Must hold after a normal end, a reported error and a thrown one alike. The stop tests take a
  // non-null ParentAction to mean that the tree is running.
  EXPECT_EQ(p.ParentAction, nullptr);
  return out;
}

struct ScriptCase {
  const char* title;
  std::string script;
  std::vector<std::pair<std::string, std::string>> expect;  // what to read, its text afterwards
  std::string message;                                      // the one message through OnError, or ""
  std::string error;  // the start of the error that reaches the caller, or ""
};

// The interpreter's tables and variables are globals, so they are filled before each test and
// cleared after it; otherwise one test's cells would show up in the next.
class RaduScript : public ::testing::Test {
 protected:
  void SetUp() override { SetUpTables(); }
  void TearDown() override { ResetInterpriter(); }
};

// The starting Rating of Players row 0. Cases that assign to this cell ahead of the faulty part
// read it back to prove that the earlier assignment did not run either.
const std::string kUnchanged = "70";

// An assignment puts its operator last: target, value, then :=, += or -=. A variable without a
// value counts as 0 beside a number and as empty text beside a text, so x + 1 gives 1 and x + "a"
// gives a. A row error stops the script where it stands: in "row out of range" the first
// assignment has already put 1 in its cell.
TEST_F(RaduScript, ScriptsOverSnapshots) {
  const std::string deep500 = std::string(500, '(') + "1" + std::string(500, ')');
  const std::string deep1001 = std::string(1001, '(') + "1" + std::string(1001, ')');
  // After the last round the counter steps once more, so 1 to 3 leaves i at 4 and j at 1 + 2 + 3 =
  // 6. If the body sets i to 10, the step makes it 11 and the loop ends after one round. From
  // 2147483646 to 2147483647 there are two rounds, and the counter leaves as a Real instead of
  // wrapping round. The end value is taken once: n grows from 2 to 12 in just two rounds. As a
  // condition the integer 1 is false and -1 is true.
  const std::vector<ScriptCase> cases = {
      // assignments into cells
      {"set", "puschla Players[0].Rating 75 := veschle.", {{"Players.0.Rating", "75"}}, "", ""},
      {"self plus",
       "puschla Players[0].Rating Players[0].Rating + 5 := veschle.",
       {{"Players.0.Rating", "75"}},
       "",
       ""},
      {"inc", "puschla Players[0].Rating 5 += veschle.", {{"Players.0.Rating", "75"}}, "", ""},
      {"inc text", "puschla Players[0].Rating \"x\" += veschle.", {{"Players.0.Rating", "70x"}}, "", ""},
      {"dec", "puschla Players[0].Rating 5 -= veschle.", {{"Players.0.Rating", "65"}}, "", ""},
      {"copy row",
       "puschla Players[1].Rating Players[0].Rating := veschle.",
       {{"Players.1.Rating", "70"}},
       "",
       ""},
      {"real and Boolean",
       "puschla Players[0].Rating 1.5 := ; Players[1].Rating (1 = 1) := veschle.",
       {{"Players.0.Rating", "1.5"}, {"Players.1.Rating", "T"}},
       "",
       ""},
      {"overflow",
       "puschla Players[0].Rating 2147483647 + 1 := ; Players[1].Rating 2147483647 + 0 := veschle.",
       {{"Players.0.Rating", "2147483648"}, {"Players.1.Rating", "2147483647"}},
       "",
       ""},
      {"string literal",
       "ulsh x: int; puschla x \"abc\" := ; Players[0].Last_Name x := veschle.",
       {{"x", "abc"}, {"Players.0.Last_Name", "abc"}},
       "",
       ""},
      {"unassigned variable",
       "ulsh x, y: int; puschla y x + 1 := ; Players[0].Rating x := ; Players[1].Rating x + \"a\" := "
       "veschle.",
       {{"y", "1"}, {"Players.0.Rating", ""}, {"Players.1.Rating", "a"}},
       "",
       ""},
      {"header and trailing semicolon",
       "VAY YAPALI demo (a, b); ulsh x: int; puschla x 1 := ; ; veschle. {done}",
       {{"x", "1"}},
       "",
       ""},
      {"keywords in any case",
       "Puschla Players[0].Rating 1 := VESCHLE.",
       {{"Players.0.Rating", "1"}},
       "",
       ""},
      {"comments",
       "puschla { a { nested } } Players[0].Rating 1 := !! line\r\n veschle.",
       {{"Players.0.Rating", "1"}},
       "",
       ""},
      // if-statements
      {"if Boolean",
       "ulsh x: int; puschla (1 = 1) pulsan x 1 := unsaran x 2 := veschle.",
       {{"x", "1"}},
       "",
       ""},
      {"if one takes else",
       "ulsh x: int; puschla 1 pulsan x 1 := unsaran x 2 := veschle.",
       {{"x", "2"}},
       "",
       ""},
      {"if minus one", "ulsh x: int; puschla -1 pulsan x 1 := unsaran x 2 := veschle.", {{"x", "1"}}, "", ""},
      {"if cell compared as number",
       "ulsh x: int; puschla (Players[0].Rating > 9) pulsan x 1 := veschle.",
       {{"x", "1"}},
       "",
       ""},
      {"if text condition",
       "ulsh x: int; puschla Players[0].Last_Name pulsan x 1 := veschle.",
       {{"x", ""}},
       "",
       "Could not convert"},
      {"dangling else, outer true",
       "ulsh x: int; puschla (1 = 1) pulsan (1 = 2) pulsan x 1 := unsaran x 2 := veschle.",
       {{"x", "2"}},
       "",
       ""},
      {"dangling else, outer false",
       "ulsh x: int; puschla (1 = 2) pulsan (1 = 2) pulsan x 1 := unsaran x 2 := veschle.",
       {{"x", ""}},
       "",
       ""},
      {"empty then", "ulsh x: int; puschla (1 = 2) pulsan unsaran x 2 := veschle.", {{"x", "2"}}, "", ""},
      {"combined conditions",
       "ulsh a, b, x: int; puschla a 1 := ; b 2 := ; (a = 1) ta (b = 2) pulsan x 1 := veschle.",
       {{"x", "1"}},
       "",
       ""},
      // for-loops
      {"for sums",
       "ulsh i, j: int; puschla i valli 1 ran 3 taran tu j j + i := veschle.",
       {{"i", "4"}, {"j", "6"}},
       "",
       ""},
      {"for start above end",
       "ulsh i, j: int; puschla i valli 3 ran 1 taran tu j 1 := veschle.",
       {{"i", "3"}, {"j", ""}},
       "",
       ""},
      {"for body sets counter",
       "ulsh i, j: int; puschla i valli 1 ran 3 taran tu puschla i 10 := ; j 1 += veschle veschle.",
       {{"i", "11"}, {"j", "1"}},
       "",
       ""},
      {"for at the largest integer",
       "ulsh i, j: int; puschla i valli 2147483646 ran 2147483647 taran tu j 1 += veschle.",
       {{"i", "2147483648 (Real)"}, {"j", "2"}},
       "",
       ""},
      {"for undeclared counter",
       "puschla k valli 1 ran 3 taran tu Players[0].Rating 1 += veschle.",
       {{"Players.0.Rating", "73"}},
       "",
       ""},
      {"for bounds taken once",
       "ulsh i, n: int; puschla n 2 := ; i valli 1 ran n taran tu n 5 += veschle.",
       {{"i", "3"}, {"n", "12"}},
       "",
       ""},
      {"_Num and every row",
       "ulsh r: int; puschla r valli 0 ran Players_Num - 1 taran tu Players[r].Age Players[r].Age + 1 := "
       "veschle.",
       {{"Players.0.Age", "31"}, {"Players.1.Age", "26"}, {"Players.2.Age", "36"}, {"Players_Num", "3"}},
       "",
       ""},
      // names
      {"sorted column and ID",
       "puschla Sorted[0].Rating 1 += ; Players[0].ID 9 := ; Sorted[0].ID 8 := veschle.",
       {{"Sorted.0.#3", "51"}, {"Players.0.#1", "9"}, {"Sorted.0.#1", "8"}},
       "",
       ""},
      {"two fields named alike",
       "puschla Dup[0].B \"x\" := veschle.",
       {{"Dup.0.#4", "x"}, {"Dup.0.#3", "b3"}},
       "",
       ""},
      {"two tables named alike", "puschla Teams[0].Name \"x\" := veschle.", {{"Teams.0.Name", "x"}}, "", ""},
      {"redeclared _Num",
       "ulsh Players_Num: int; puschla Players_Num 1 += veschle.",
       {{"Players_Num", "4"}},
       "",
       ""},
      // parse errors: reported once, nothing runs
      {"empty script", "", {}, "Line 1: Syntax Error: Expecting the following tokens: VAY PUSCHLA ULSH", ""},
      {"no final dot",
       "puschla veschle",
       {},
       "Line 1: Syntax Error: Expecting the following tokens: . ; UNSARAN VESCHLE",
       ""},
      {"text after the end",
       "puschla veschle. x",
       {},
       "Line 1: Syntax Error: Expecting the following tokens: EOF",
       ""},
      {"missing semicolon",
       "puschla Players[0].Rating 1 := Players[1].Rating 2 := veschle.",
       {{"Players.0.Rating", kUnchanged}},
       "Line 1: Syntax Error: Expecting the following tokens: ; UNSARAN VESCHLE",
       ""},
      {"condition read as assignment",
       "ulsh x, y: int; puschla x + 1 > 2 pulsan y 1 := veschle.",
       {},
       "Line 1: Syntax Error: Expecting the following tokens: := += -=",
       ""},
      {"parenthesised condition",
       "ulsh x, y: int; puschla (x + 1 > 2) pulsan y 1 := unsaran y 2 := veschle.",
       {{"y", "2"}},
       "",
       ""},
      {"stray comment end",
       "puschla } veschle.",
       {},
       "Line 1: Syntax Error: Expecting the following tokens: - ( + AN DecLiteral FloatLiteral id PUSCHLA "
       "StringLiteral ; VESCHLE",
       ""},
      {"lexical error on line 3",
       "puschla\r\nPlayers[0].Rating 1 :=\r\n# veschle.",
       {{"Players.0.Rating", kUnchanged}},
       "Line 3: Lexical Error: Cannot recognize token: #",
       ""},
      {"unclosed string",
       "puschla Players[0].Rating \"abc := veschle.",
       {},
       "Line 1: Lexical Error: Cannot recognize token: \"",
       ""},
      {"unclosed comment",
       "puschla\r\n{ never closed\r\n veschle.",
       {},
       "Line 3: Syntax Error: Unexpected end of file!",
       ""},
      // unresolved references: reported with their line before anything runs
      {"unknown variable",
       "puschla Players[0].Rating 1 := ;\r\n y 1 := veschle.",
       {{"Players.0.Rating", kUnchanged}},
       "Line 2: Unknown variable: y",
       ""},
      {"unknown variable in an expression",
       "ulsh x: int; puschla\r\n\r\n x z + 1 := veschle.",
       {},
       "Line 3: Unknown variable: z",
       ""},
      {"table names are case-sensitive",
       "puschla players[0].Rating 1 := veschle.",
       {},
       "Line 1: Unknown table: players",
       ""},
      {"unknown field",
       "puschla Players[0].Rating 1 :=;\r\n Players[0].Ratng 2 := veschle.",
       {{"Players.0.Rating", kUnchanged}},
       "Line 2: Unknown field Ratng in table Players",
       ""},
      {"x.y",
       "ulsh x: int; puschla x.y 1 := veschle.",
       {},
       "Line 1: Invalid reference: only a variable or a cell Table[row].Field can stand here!",
       ""},
      {"two indices",
       "puschla Players[1, 2].Rating 1 := veschle.",
       {},
       "Line 1: Invalid reference: only a variable or a cell Table[row].Field can stand here!",
       ""},
      {"indexed variable",
       "ulsh x: int; puschla x x[1] := veschle.",
       {},
       "Line 1: Invalid reference: only a variable or a cell Table[row].Field can stand here!",
       ""},
      {"field of a field",
       "puschla Players[0].Rating.Age 1 := veschle.",
       {},
       "Line 1: Invalid reference: only a variable or a cell Table[row].Field can stand here!",
       ""},
      {"nesting within the bound",
       "ulsh x: int; puschla x " + deep500 + " := veschle.",
       {{"x", "1"}},
       "",
       ""},
      {"nesting beyond the bound",
       "ulsh x: int; puschla Players[0].Rating 1 := ; x " + deep1001 + " := veschle.",
       {{"Players.0.Rating", kUnchanged}},
       "Line 1: Parentheses nested too deeply (more than 1000 levels)!",
       ""},
      // errors that reach the caller
      {"integer literal too large",
       "ulsh x: int; puschla Players[0].Rating 1 := ; x 2147483648 := veschle.",
       {{"Players.0.Rating", kUnchanged}},
       "",
       "Line 1: '2147483648' is not a valid integer value"},
      {"largest integer literal",
       "ulsh x: int; puschla x 2147483647 := veschle.",
       {{"x", "2147483647"}},
       "",
       ""},
      {"real literal", "ulsh x: int; puschla x 12.5 := veschle.", {{"x", "12.5 (Real)"}}, "", ""},
      {"real literal below the smallest Real",
       "ulsh x: int; puschla x 0." + std::string(400, '0') + "1 := veschle.",
       {{"x", "0 (Real)"}},
       "",
       ""},
      {"text below the smallest Real",
       "ulsh x: int; puschla x \"-1e-400\" + 0 := veschle.",
       {{"x", "0 (Real)"}},
       "",
       ""},
      {"row out of range",
       "puschla Players[0].Rating 1 := ; Players[3].Rating 2 := veschle.",
       {{"Players.0.Rating", "1"}},
       "",
       "Row 3 is outside the table Players (3 rows)"},
      {"row of an empty table",
       "puschla Empty[0].Name 1 := veschle.",
       {},
       "",
       "Row 0 is outside the table Empty (0 rows)"},
      {"division by zero", "ulsh x: int; puschla x 1 // 0 := veschle.", {}, "", "Division by zero"},
      {"text as number", "ulsh x: int; puschla x \"a\" - 1 := veschle.", {}, "", "Could not convert"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // Many cases declare x and change the Rating of Players row 0, and a leftover of either would
    // falsify the next reading.
    SetUpTables();
    Outcome out = RunScript(c.script);
    if (c.message.empty()) {
      // The streamed text is evaluated only when the expectation fails, so front() is not called
      // on an empty vector.
      EXPECT_TRUE(out.messages.empty()) << out.messages.front();
    } else {
      // ASSERT, because the next line indexes messages[0]. A wrong count ends the whole test, with
      // the remaining cases not run.
      ASSERT_EQ(out.messages.size(), 1u);
      EXPECT_EQ(out.messages[0], c.message);
    }
    if (c.error.empty())
      EXPECT_EQ(out.error, "");
    else
      EXPECT_EQ(out.error.substr(0, c.error.size()), c.error);
    for (const auto& [what, text] : c.expect) EXPECT_EQ(Read(what), text) << what;
  }
}

// Length alone is no limit. x starts without a value, which counts as 0, so 100,000 increments
// bring the cell to 100000.
TEST_F(RaduScript, HundredThousandStatementsRun) {
  std::string script = "ulsh x: int; puschla ";
  for (int k = 0; k < 100000; ++k) script += "x 1 += ;\r\n";
  script += "Players[0].Rating x := veschle.";
  Outcome out = RunScript(script);
  EXPECT_TRUE(out.messages.empty());
  EXPECT_EQ(out.error, "");
  EXPECT_EQ(Read("Players.0.Rating"), "100000");
}

// Chains of operators and else-if chains are long, not deep: they build, run and free in loops.
TEST_F(RaduScript, LongChainsRunWhateverTheirLength) {
  auto repeat = [](const std::string& piece, int n) {
    std::string out;
    for (int k = 0; k < n; ++k) out += piece;
    return out;
  };
  struct Case {
    const char* title;
    std::string script;
    // Text expected in x; null stands for 100,000 letters a.
    const char* x;
  };
  // The product chain adds 2 * 1 * 1 five thousand times to 1, giving 10001. The comparison sets
  // 5001 against 5001 and is true. In the row index the 5,000 pairs + 1 - 1 cancel out, + 2 leaves
  // row 2, and its Rating is 90.
  const std::vector<Case> cases = {
      {"a sum of 100,000 terms", "ulsh x: int; puschla x 1" + repeat(" + 1", 99999) + " := veschle.",
       "100000"},
      // left to right: 0 - 1 - 1 ... is -99999, not an alternating sum
      {"a difference of 10,000 terms", "ulsh x: int; puschla x 0" + repeat(" - 1", 9999) + " := veschle.",
       "-9999"},
      {"a product chain inside a sum chain",
       "ulsh x: int; puschla x 1" + repeat(" + 2 * 1 * 1", 5000) + " := veschle.", "10001"},
      {"a comparison of two long chains",
       "ulsh x: int; puschla (1" + repeat(" + 1", 5000) + " = 5001" + repeat(" - 0", 5000) +
           ") pulsan x 1 := veschle.",
       "1"},
      {"a chain of mixed levels in a row index",
       "ulsh x: int; puschla x Players[0" + repeat(" + 1 - 1", 5000) + " + 2].Rating := veschle.", "90"},
      {"a concatenation of 100,000 texts",
       "ulsh x: int; puschla x \"a\"" + repeat(" + \"a\"", 99999) + " := veschle.", nullptr},
      {"an else-if chain of 10,000 links, the last one true",
       [&] {
         // i is 9999, so the links for 0 to 9998 are false and the run has to pass through the
         // full chain before the last one sets x.
         std::string s = "ulsh i, x: int; puschla i 9999 := ; ";
         for (int k = 0; k < 10000; ++k)
           s += (k ? " unsaran (i = " : "(i = ") + std::to_string(k) + ") pulsan x " + std::to_string(k) +
                " :=";
         return s + " veschle.";
       }(),
       "9999"},
      {"an else-if chain of 10,000 links ending in its else",
       [&] {
         std::string s = "ulsh x: int; puschla ";
         // Each piece ends in unsaran, so the x 7 := added after the loop becomes the else of the
         // last link.
         for (int k = 0; k < 10000; ++k) s += "(1 = 2) pulsan x 1 := unsaran ";
         return s + "x 7 := veschle.";
       }(),
       "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    SetUpTables();
    Outcome out = RunScript(c.script);
    EXPECT_TRUE(out.messages.empty()) << out.messages.front();
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(Read("x"), c.x ? std::string(c.x) : std::string(100000, 'a'));
  }
}

// A chain applies its operators left to right by the value rules, wherever its links are kept
// while it runs and however its kinds change along it.
TEST_F(RaduScript, ChainsApplyTheirLinksInOrderByTheValueRules) {
  struct Case {
    std::string expression;
    const char* x;  // the text of x afterwards, or the start of the error
    bool error = false;
  };
  // The kind of each partial result decides the next step. In 7 // 2 * 2 % 4 + 10 the steps are 3,
  // 6, 2 and 12. "1" + "2" joins to 12 before 3 is added, but "1" + 2 is the number 3, and adding
  // "3" gives 6. 2147483647 + 1 leaves the integer range and becomes Real, and subtracting 1 does
  // not bring the integer back.
  std::vector<Case> cases = {
      {"\"1\" + \"2\" + 3", "15 (Real)"},  // "12" + 3: a text and an integer add as reals
      {"1 + 2 + \"3\"", "6 (Real)"},
      {"\"1\" + 2 + \"3\"", "6 (Real)"},
      {"y + \"a\" + y + \"b\"", "ab"},  // an unassigned y is the empty text beside a text
      {"y + y + 1", "1"},
      {"\"a\" + \"b\" - 1", "Could not convert", true},
      {"\"ab\" + \"c\" = \"abc\"", "T"},
      {"(1 = 1) + \"x\" + 1", "Could not convert", true},
      {"2147483647 + 1 - 1", "2147483647 (Real)"},
      {"7 // 2 * 2 % 4 + 10", "12"},
  };
  // Chains of every length around the links kept on the machine stack: 0 - 1 - 2 ... - n.
  for (int n = 1; n <= 20; ++n) {
    std::string e = "0";
    // For n = 3 this writes 0 - 1 - 2 - 3, which is -6 from left to right; grouped from the right
    // it would be -2.
    for (int k = 1; k <= n; ++k) e += " - " + std::to_string(k);
    cases.push_back({e, nullptr});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    SetUpTables();
    Outcome out = RunScript("ulsh x, y: int; puschla x " + c.expression + " := veschle.");
    EXPECT_TRUE(out.messages.empty());
    if (c.error) {
      EXPECT_EQ(out.error.substr(0, std::string(c.x).size()), c.x);
      continue;
    }
    EXPECT_EQ(out.error, "");
    if (c.x) {
      EXPECT_EQ(Read("x"), c.x);
    } else {
      // Recovers n by counting the minus signs, which works because the generated cases have one
      // per link and no negative numbers. For n = 4 the sum is -4 * 5 / 2 = -10; n * (n + 1) is
      // even, so the division is exact.
      const int n = static_cast<int>(std::count(c.expression.begin(), c.expression.end(), '-'));
      EXPECT_EQ(Read("x"), std::to_string(-n * (n + 1) / 2));
    }
  }
}

// x holds 1,000 letters, so each term adds 1,000 letters to y but just four characters to the
// script. One script ends at the last length that fits, the next goes one term past it.
TEST_F(RaduScript, AChainOfTextsStopsAtTheLongestText) {
  const std::string piece(1000, 'a');
  auto script = [&](int terms) {
    std::string s = "ulsh x, y: int; puschla x \"" + piece + "\" := ; y x";
    for (int k = 1; k < terms; ++k) s += " + x";
    return s + " := veschle.";
  };
  // Integer division rounds down, so this many terms stay within kMaxScriptText and one more goes
  // over it, even if the bound is no multiple of 1,000.
  const int fits = static_cast<int>(kMaxScriptText / piece.size());
  Outcome out = RunScript(script(fits));
  EXPECT_EQ(out.error, "");
  EXPECT_EQ(FindVar("y")->TextValue().size(), static_cast<std::size_t>(fits) * piece.size());
  SetUpTables();
  out = RunScript(script(fits + 1));
  EXPECT_EQ(out.error, "Text too long");
}

// The bound counts the levels the script writes, and the message names everything that nests.
TEST_F(RaduScript, DeepNestingIsReportedNamingWhatNests) {
  auto nest = [](const std::string& open, int n, const std::string& inner, const std::string& close) {
    std::string s;
    for (int k = 0; k < n; ++k) s += open;
    s += inner;
    for (int k = 0; k < n; ++k) s += close;
    return s;
  };
  auto assign = [](const std::string& value) { return "ulsh x: int; puschla x " + value + " := veschle."; };
  struct Case {
    std::string script;
    const char* message;  // "" when the script runs and sets x to 1
  };
  // Expression levels share one limit. "-(" opens two, so 500 pieces reach exactly 1000 and 501 go
  // over; "Players[-(" opens three, and 334 of them make 1002. The values are chosen to end at 1:
  // an ID equals its row number, so Players[1].ID gives 1 at any depth, 500 minus signs cancel
  // out, and each AN - pair lowers the number by one, taking 501 down to 1.
  const std::vector<Case> cases = {
      {assign(nest("(", 1000, "1", ")")), ""},
      {assign(nest("(", 1001, "1", ")")), "Line 1: Parentheses nested too deeply (more than 1000 levels)!"},
      {assign(nest("AN - ", 500, "501", "")), ""},  // 1000 prefix operators: AN - 501 is 500 ...
      {[] {
         std::string s = "ulsh x: int; puschla x ";
         for (int k = 0; k < 1001; ++k) s += k % 2 ? "- " : "AN ";
         return s + "1 := veschle.";
       }(),
       "Line 1: Prefix operators nested too deeply (more than 1000 levels)!"},
      {assign(nest("-(", 500, "1", ")")), ""},
      {assign(nest("-(", 501, "1", ")")),
       "Line 1: Parentheses and prefix operators nested too deeply (more than 1000 levels)!"},
      {assign(nest("Players[", 1000, "1", "].ID")), ""},
      {assign(nest("Players[", 1001, "0", "].ID")),
       "Line 1: Cell references nested too deeply (more than 1000 levels)!"},
      {assign(nest("Players[-(", 334, "0", ")].ID")),
       "Line 1: Parentheses, prefix operators and cell references nested too deeply (more than 1000 "
       "levels)!"},
      // statements: the script's own block holds level 0; an assignment opens no level
      {"ulsh x: int; puschla " + nest("(1 = 1) pulsan ", 1000, "x 1 :=", "") + " veschle.", ""},
      {"ulsh x: int; puschla " + nest("(1 = 1) pulsan ", 1001, "x 1 :=", "") + " veschle.",
       "Line 1: Statements nested too deeply (more than 1000 levels)!"},
      {"ulsh x: int; puschla " + nest("puschla ", 1000, "x 1 :=", " veschle") + " veschle.", ""},
      {"ulsh x: int; puschla " + nest("i valli 1 ran 1 taran tu ", 1001, "x 1 :=", "") + " veschle.",
       "Line 1: Statements nested too deeply (more than 1000 levels)!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script.substr(0, 60));
    SetUpTables();
    Outcome out = RunScript(c.script);
    EXPECT_EQ(out.error, "");
    if (*c.message == 0) {
      EXPECT_TRUE(out.messages.empty()) << out.messages.front();
      EXPECT_EQ(Read("x"), "1");
    } else {
      ASSERT_EQ(out.messages.size(), 1u);
      EXPECT_EQ(out.messages[0], c.message);
      // Empty rather than "<no variable>": the declaration of x was already carried out, but no
      // assignment ran.
      EXPECT_EQ(Read("x"), "");
    }
  }
}

TEST_F(RaduScript, DeeplyNestedStatementsAreReportedNotOverflowed) {
  std::string deepIf = "ulsh x: int; puschla ";
  for (int k = 0; k < 5000; ++k) deepIf += "(1 = 1) pulsan ";
  deepIf += "x 1 := veschle.";
  Outcome out = RunScript(deepIf);
  ASSERT_EQ(out.messages.size(), 1u);
  EXPECT_EQ(out.messages[0], "Line 1: Statements nested too deeply (more than 1000 levels)!");
  EXPECT_EQ(Read("x"), "");
}

// n reads 1 after both rounds because the reset took its value away; had it survived, the second
// round would give 2.
TEST_F(RaduScript, ASecondRunAfterResetStartsFromTheSameState) {
  const std::string script = "ulsh n: int; puschla n n + 1 := ; Players[0].Rating n := veschle.";
  for (int round = 0; round < 2; ++round) {
    SetUpTables();
    Outcome out = RunScript(script);
    EXPECT_TRUE(out.messages.empty());
    EXPECT_EQ(Read("n"), "1");
    EXPECT_EQ(Read("Players.0.Rating"), "1");
    ResetInterpriter();
    EXPECT_TRUE(Variables.empty());
    EXPECT_TRUE(DBObjects.empty());
  }
}

TEST_F(RaduScript, AMissingOrDamagedGrammarIsReportedAlone) {
  // Both names must end in the same single message, with no second one from parsing and with the
  // cell untouched.
  for (const char* resource : {"NO_SUCH_RESOURCE", "CaptionsNBA2K10.txt"}) {
    TTURKParser p;
    p.GrammarResource = resource;
    Outcome out = RunScript("puschla Players[0].Rating 1 := veschle.", &p);
    EXPECT_EQ(out.messages, std::vector<std::string>{"Grammar could not be loaded!"}) << resource;
    EXPECT_EQ(Read("Players.0.Rating"), kUnchanged);
  }
}

// The first loop sets i back to 0 and the step makes it 1, still within the end value, so it would
// go round for good; the second would take 2,147,483,648 rounds. A stop reaches the caller as an
// ERadu, not through OnError.
TEST_F(RaduScript, AStopRequestEndsARunAtALoopRoundAStatementOrALinkOfAChain) {
  struct Case {
    const char* title;
    std::string script;
  };
  std::string flat = "ulsh x: int; puschla ";
  for (int k = 0; k < 5000; ++k) flat += "x 1 += ;";
  std::string chain = "ulsh x: int; puschla x \"a\"";
  for (int k = 0; k < 5000; ++k) chain += " + \"a\"";
  const std::vector<Case> cases = {
      {"a loop whose body resets its counter",
       "ulsh i, x: int; puschla i valli 0 ran 1 taran tu i 0 := veschle."},
      {"a loop with an empty body", "ulsh x: int; puschla i valli 0 ran 2147483647 taran tu ; veschle."},
      {"a long list of statements", flat + " veschle."},
      {"one long chain", chain + " := veschle."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    SetUpTables();
    TTURKParser p;
    int asked = 0;
    // The && leaves requests made during parsing and tree building uncounted and answers them with
    // false. The third one during the run is answered with true, and asked staying at 3 shows that
    // no further one was counted after the stop.
    p.StopRequest = [&] { return p.ParentAction && ++asked == 3; };  // asked while the tree runs
    Outcome out = RunScript(c.script, &p);
    EXPECT_EQ(out.error, "Script stopped!");
    EXPECT_EQ(asked, 3);
    EXPECT_TRUE(out.messages.empty());
  }
  // Not stopped: the request is asked and the run ends as usual.
  SetUpTables();
  TTURKParser p;
  int asked = 0;
  p.StopRequest = [&] { return ++asked < 0; };
  Outcome out = RunScript(flat + " veschle.", &p);
  EXPECT_EQ(out.error, "");
  EXPECT_GT(asked, 0);
  EXPECT_EQ(Read("x"), "5000");
}

// A large script can be stopped before anything of it runs: while it is parsed and while its tree
// is built.
TEST_F(RaduScript, AStopRequestIsAskedWhileTheScriptIsParsedAndItsTreeBuilt) {
  // Each pair writes x to the cell before raising it, so the last pair writes it after 4,999
  // increments and the cell ends at 4999.
  std::string script = "ulsh x: int; puschla ";
  for (int k = 0; k < 5000; ++k) script += "Players[0].Rating x := ;\r\n x 1 += ;\r\n";
  script += "veschle.";
  // ParentAction has to be looked at first, because x exists during the run as well and would make
  // it pass for the build.
  enum TPhase { phParse, phBuild, phRun };
  // The declared x exists from the start of the tree build, the root once the tree is built.
  auto phase = [](const TTURKParser& p) { return p.ParentAction ? phRun : FindVar("x") ? phBuild : phParse; };

  TTURKParser all;
  std::set<TPhase> asked;
  all.StopRequest = [&] {
    asked.insert(phase(all));
    return false;
  };
  Outcome out = RunScript(script, &all);
  EXPECT_EQ(out.error, "");
  EXPECT_EQ(asked, (std::set<TPhase>{phParse, phBuild, phRun}));
  EXPECT_EQ(Read("Players.0.Rating"), "4999");

  for (TPhase stopAt : {phParse, phBuild}) {
    SCOPED_TRACE(stopAt);
    // Needed for phase as well as for the cells: an x left from the run before would make the
    // parsing of this script look like the build.
    SetUpTables();
    TTURKParser p;
    int askedThere = 0;
    // Requests in the other phases are not counted and get false; the second one in the chosen
    // phase stops the script.
    p.StopRequest = [&] { return phase(p) == stopAt && ++askedThere == 2; };
    out = RunScript(script, &p);
    EXPECT_EQ(out.error, "Script stopped!");
    EXPECT_EQ(askedThere, 2);
    EXPECT_TRUE(out.messages.empty());
    EXPECT_EQ(Read("Players.0.Rating"), kUnchanged);
  }
}

TEST_F(RaduScript, TheIterationBudgetEndsAnEndlessLoop) {
  TTURKParser p;
  // The body sets i back to 0, so the loop cannot end by itself, and no StopRequest is set. The
  // budget has to end it with an ERadu, whose wording is left open.
  p.IterationBudget = 10000;
  Outcome out = RunScript("ulsh i: int; puschla i valli 0 ran 1 taran tu i 0 := veschle.", &p);
  EXPECT_NE(out.error, "");
}

}  // namespace
}  // namespace korvane
