/*
 * Runs the built-in GRAMMAR table through TGOLDParser and checks the scripts it accepts, the
 * wording of its errors, the tree it builds and the tokens it reads. The fixture loads the table
 * into p before each test. Outcome then drives a complete parse and turns the last message into a
 * text, while Tokens uses the tokenizer alone. Both open their text first, so one parser can serve
 * many scripts in a row. After a parse the tests read the tree from the same p.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "RADU/Grammar/GOLDParser.h"
#include "resources/Builtin.h"

using namespace korvane;

namespace {

using V = std::vector<std::string>;

class RaduEngine : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so the tests can rely on a loaded
  // table.
  void SetUp() override { ASSERT_TRUE(p.LoadCompiledGrammar(BuiltinResource("GRAMMAR"))) << p.LoadError(); }

  // Parses to the end and words the outcome as the front end does; `reductions` gets the rule
  // of every Reduction message.
  std::string Outcome(const std::string& text, V* reductions = nullptr) {
    p.OpenTextString(text);
    p.SetTrimReductions(true);
    for (;;) {
      const ParseMessage m = p.Parse();
      // Read right after Parse, so it is the line the parser has reached when it reports the
      // message.
      const std::string line = "Line " + std::to_string(p.CurrentLineNumber()) + ": ";
      switch (m) {
        case ParseMessage::TokenRead:
          continue;
        case ParseMessage::Reduction:
          // Rule numbers are appended and never cleared, so a caller that reuses its list must
          // empty it first.
          if (reductions)
            reductions->push_back(std::to_string(p.CurrentReduction()->ParentRule()->TableIndex()));
          continue;
        case ParseMessage::Accept:
          return "Accept";
        case ParseMessage::LexicalError:
          return line + "Lexical Error: Cannot recognize token: " + p.CurrentToken()->DataVar();
        case ParseMessage::SyntaxError: {
          std::string s;
          for (const auto& n : p.ExpectedTokenNames()) s += " " + n;
          // Drops the space in front of the first name. This needs at least one expected token,
          // since substr(1) throws on an empty string.
          return line + "Syntax Error: Expecting the following tokens: " + s.substr(1);
        }
        // The text ended inside a block comment.
        case ParseMessage::CommentError:
          return line + "Syntax Error: Unexpected end of file!";
        default:
          return "Internal Parser error! Aborting!";
      }
    }
  }

  // The tokens of a text as Name:DataVar, read by the tokenizer alone (whitespace left out).
  V Tokens(const std::string& text) {
    p.OpenTextString(text);
    V out;
    for (;;) {
      // No LALR state is involved, so the order of the tokens does not matter and comment marks
      // come out as ordinary tokens.
      auto t = p.RetrieveToken();
      if (t->Kind() == SymbolKind::EndOfFile) return out;
      if (t->Kind() != SymbolKind::Noise) out.push_back(t->Name() + ":" + t->DataVar());
    }
  }

  TGOLDParser p;
};

// Outcomes are compared as whole texts, so the names must stand in the order in which
// ExpectedTokenNames gives them.
const char* const kPrimaryStart = "- ( + AN DecLiteral FloatLiteral id PUSCHLA StringLiteral ; VESCHLE";
const char* const kAfterSimpleExpression = "- + E ) , := ] += -= PULSAN RAN TARAN";

}  // namespace

TEST_F(RaduEngine, ReadsTheBuiltInTable) {
  EXPECT_EQ(p.SymbolTable().Count(), 69);
  EXPECT_EQ(p.CharacterSetTable().size(), 56u);
  EXPECT_EQ(p.RuleTable().Count(), 59);
  EXPECT_EQ(p.DFA().Count(), 90);
  EXPECT_EQ(p.ActionTables().Count(), 111);
  EXPECT_EQ(p.InitialDFAState(), 0);
  EXPECT_EQ(p.InitialLALRState(), 0);
  EXPECT_EQ(p.Parameter("Name"), "RADU");
  EXPECT_EQ(p.Parameter("Version"), "1.0");
  EXPECT_EQ(p.Parameter("Case Sensitive"), "False");
  EXPECT_EQ(p.Parameter("Start Symbol"), "Program");
  EXPECT_EQ(p.GrammarReader().StartSymbol(), 58);
  int nonAccepting = 0;
  for (int i = 0; i < p.DFA().Count(); ++i) nonAccepting += p.DFA().Items(i)->AcceptSymbol() == -1;
  EXPECT_EQ(nonAccepting, 5);
  // The goto on symbol 58, the start symbol, leads to the state that must accept on EOF, which is
  // symbol 0.
  const TLRActionTable* s0 = p.ActionTables().Items(0);
  const TLRActionTable* afterProgram =
      p.ActionTables().Items(s0->Items(s0->ActionIndexForSymbol(58)).Value());
  const int acc = afterProgram->ActionIndexForSymbol(0);
  ASSERT_GE(acc, 0);
  EXPECT_EQ(afterProgram->Items(acc).Action(), ActionKind::Accept);
}

TEST_F(RaduEngine, ReportsFaultyScriptsWithLineAndExpectedTokens) {
  struct Case {
    // A std::string because one script contains a zero byte. It is built with its length, 18, as
    // is its outcome with 48; a plain literal would end at the zero.
    std::string script;
    std::string outcome;
  };
  const std::vector<Case> cases = {
      {"", "Line 1: Syntax Error: Expecting the following tokens: VAY PUSCHLA ULSH"},
      {"puschla veschle", "Line 1: Syntax Error: Expecting the following tokens: . ; UNSARAN VESCHLE"},
      {"puschla veschle. x", "Line 1: Syntax Error: Expecting the following tokens: EOF"},
      {"puschla veschle. { c } !! note", "Accept"},
      {"puschla x 1 := y 2 := veschle.",
       "Line 1: Syntax Error: Expecting the following tokens: ; UNSARAN VESCHLE"},
      {"puschla x + 1 > 2 pulsan y 1 := veschle.",
       "Line 1: Syntax Error: Expecting the following tokens: := += -="},
      {"puschla (x + 1 > 2) pulsan y 1 := veschle.", "Accept"},
      {"puschla a = 1 ta b = 2 pulsan x 1 := veschle.",
       std::string("Line 1: Syntax Error: Expecting the following tokens: ") + kAfterSimpleExpression},
      {"puschla (a = 1) ta (b = 2) pulsan x 1 := veschle.", "Accept"},
      {"puschla } veschle.",
       std::string("Line 1: Syntax Error: Expecting the following tokens: ") + kPrimaryStart},
      {"PUSCHLA Veschle.", "Accept"},
      {"vay yapali p (a, b);\r\nulsh i, j: int;\r\npuschla i valli 1 ran 3 taran tu j j + i :=; veschle.",
       "Accept"},
      {"puschla c pulsan x 1 := unsaran x 2 := ;; veschle.", "Accept"},
      {"puschla Players[i - 1].Name \"x\" += veschle.", "Accept"},
      // Lines: CR LF counts, a bare LF does not, a line comment takes its break with it.
      {"puschla\r\n\r\n# veschle.", "Line 3: Lexical Error: Cannot recognize token: #"},
      {"puschla\n\n# veschle.", "Line 1: Lexical Error: Cannot recognize token: #"},
      {"!! note\r\n!! more\n#", "Line 3: Lexical Error: Cannot recognize token: #"},
      {"puschla\r\n x 1 :=\r\n y 2 := veschle.",
       "Line 3: Syntax Error: Expecting the following tokens: ; UNSARAN VESCHLE"},
      {"puschla x ! veschle.", "Line 1: Lexical Error: Cannot recognize token: !"},
      {"puschla x \"abc := veschle.", "Line 1: Lexical Error: Cannot recognize token: \""},
      {"puschla x \"a\r\nb\" := veschle.", "Line 1: Lexical Error: Cannot recognize token: \""},
      // Block comments nest; inside them "}" in a string and a line comment do not count.
      {"{ a { b } c } puschla veschle.", "Accept"},
      {"{ a \"}\" { b \"{\" } !! }\r\n puschla veschle.", "Accept"},
      {"{ a !! }\r\n } puschla veschle.",
       "Line 2: Syntax Error: Expecting the following tokens: VAY PUSCHLA ULSH"},
      {"puschla\r\n{ x { y }\r\n", "Line 3: Syntax Error: Unexpected end of file!"},
      {"{", "Line 1: Syntax Error: Unexpected end of file!"},
      {"puschla veschle. }", "Line 1: Syntax Error: Expecting the following tokens: EOF"},
      {std::string("puschla x \"\xe9\" := veschle.", 26),
       "Line 1: Lexical Error: Cannot recognize token: \""},
      {std::string("puschla\xa0x\t\"\xa0!~\" := veschle.", 27), "Accept"},
      {std::string("puschla \0 veschle.", 18),
       std::string("Line 1: Lexical Error: Cannot recognize token: \0", 48)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Outcome(c.script), c.outcome);
  }
}

TEST_F(RaduEngine, TrimmedReductionsGiveOnlyTheNodesTheFrontEndBuilds) {
  V rules;
  EXPECT_EQ(Outcome("puschla x 5 := veschle.", &rules), "Accept");
  // Rules come in the order of reduction, children before parents, so the root's rule 3 is last.
  // The full list further down has 14 rules; trimming leaves out 7, 49, 38, 34, 27, 16 and 13.
  EXPECT_EQ(rules, (V{"6", "9", "53", "0", "21", "20", "3"}));
  const TReduction* root = p.CurrentReduction();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->ParentRule()->TableIndex(), 3);
  // Stops the test if the node does not have the four tokens that are indexed below.
  ASSERT_EQ(root->TokenCount(), 4);
  EXPECT_EQ(root->Tokens(0)->Reduction()->ParentRule()->TableIndex(), 6);
  EXPECT_EQ(root->Tokens(1)->Name(), "Declarations");  // relabelled, carries rule 9
  EXPECT_EQ(root->Tokens(1)->Reduction()->ParentRule()->TableIndex(), 9);
  EXPECT_EQ(root->Tokens(1)->Reduction()->TokenCount(), 0);
  const TReduction* compound = root->Tokens(2)->Reduction();
  EXPECT_EQ(compound->ParentRule()->TableIndex(), 20);
  // Statement ::= AssignmentStatement and StatementList ::= Statement leave the node of rule 21.
  const TToken* list = compound->Tokens(1);
  EXPECT_EQ(list->Name(), "StatementList");
  EXPECT_EQ(list->Reduction()->ParentRule()->TableIndex(), 21);
  EXPECT_EQ(list->Reduction()->Tokens(0)->Reduction()->Tokens(0)->DataVar(), "x");
  EXPECT_EQ(list->Reduction()->Tokens(1)->Reduction()->ParentRule()->TableIndex(), 0);
  EXPECT_EQ(root->Tokens(3)->DataVar(), ".");

  rules.clear();
  EXPECT_EQ(Outcome("puschla )", &rules),
            std::string("Line 1: Syntax Error: Expecting the following tokens: ") + kPrimaryStart);
  // Rules 6 and 9 are reduced before PUSCHLA is taken, so they are reported although the script
  // fails right after it.
  EXPECT_EQ(rules, (V{"6", "9"}));

  // Without trimming every rule makes a node.
  p.OpenTextString("puschla x 5 := veschle.");
  // Outcome would switch trimming on again, so this parse has its own loop.
  p.SetTrimReductions(false);
  rules.clear();
  ParseMessage m;
  while ((m = p.Parse()) == ParseMessage::TokenRead || m == ParseMessage::Reduction)
    if (m == ParseMessage::Reduction)
      rules.push_back(std::to_string(p.CurrentReduction()->ParentRule()->TableIndex()));
  EXPECT_EQ(m, ParseMessage::Accept);
  EXPECT_EQ(rules, (V{"6", "9", "7", "53", "0", "49", "38", "34", "27", "21", "16", "13", "20", "3"}));
}

TEST_F(RaduEngine, TokenizesLongestMatchesAndKeywordsInAnyCase) {
  // A point belongs to a number only if a digit follows: "12." is read as 12 and a point, while
  // ".5" is a FloatLiteral without a leading digit.
  EXPECT_EQ(Tokens("<= < = 12.5 12. .5"),
            (V{"<=:<=", "<:<", "=:=", "FloatLiteral:12.5", "DecLiteral:12", ".:.", "FloatLiteral:.5"}));
  // The name comes from the table and the text stays as written. The longest match decides, so
  // "tax" is an id although it starts with the keyword "ta", and "e" is a keyword only when it
  // stands alone.
  EXPECT_EQ(Tokens("vay VAY Vay tax e2 Ran_1 e"),
            (V{"VAY:vay", "VAY:VAY", "VAY:Vay", "id:tax", "id:e2", "id:Ran_1", "E:e"}));
  // Name and text are joined by a colon, so ":=::=" is the token ":=" with the text ":=".
  EXPECT_EQ(Tokens("-= += // := <> >="), (V{"-=:-=", "+=:+=", "//://", ":=::=", "<>:<>", ">=:>="}));
  EXPECT_EQ(Tokens("\"a b\"x"), (V{"StringLiteral:\"a b\"", "id:x"}));
  EXPECT_EQ(Tokens("!!{}"), (V{"Comment Line:!!", "Comment Start:{", "Comment End:}"}));
}

TEST_F(RaduEngine, ParsesAHundredThousandStatements) {
  std::string script = "ulsh x: int;\r\npuschla\r\n";
  const int n = 100000;
  // Each statement ends in ";", which leaves an empty statement before VESCHLE.
  for (int i = 0; i < n; ++i) script += "  x x + 1 :=;\r\n";
  script += "veschle.";
  // The list nests to the right, so the statements pile up on the parse stack until VESCHLE
  // arrives and the list is reduced from its end.
  p.OpenTextString(script);
  p.SetTrimReductions(true);
  ParseMessage m;
  int reductions = 0;
  while ((m = p.Parse()) == ParseMessage::TokenRead || m == ParseMessage::Reduction)
    reductions += m == ParseMessage::Reduction;
  ASSERT_EQ(m, ParseMessage::Accept);
  EXPECT_EQ(p.CurrentLineNumber(), n + 3);
  // StatementList nests to the right: walk it without recursion.
  const TReduction* list = p.CurrentReduction()->Tokens(2)->Reduction()->Tokens(1)->Reduction();
  int statements = 0;
  // Rule 14 is a list node with the remaining list as its third token. The walk ends at a token
  // without a reduction or at a node of another rule.
  while (list && list->ParentRule()->TableIndex() == 14) {
    ++statements;
    list = list->Tokens(2)->Reduction();
  }
  EXPECT_EQ(statements, n);  // the last, empty statement before VESCHLE makes no node
  EXPECT_GT(reductions, 5 * n);
}
