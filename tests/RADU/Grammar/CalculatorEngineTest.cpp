/*
 * Checks the GOLD parser classes from tokens up to whole parse trees. The CalculatorEngine tests
 * load the Calculator grammar into a new parser each time; Run turns the messages of a parse into
 * short strings, which are compared with fixed lists. The remaining tests use no grammar and call
 * the parser, token stack, source feeder, symbol and variable list directly, fixing their edge
 * cases such as ownership, line ends and quoting.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "RADU/Grammar/GOLDParser.h"
#include "support/TestData.h"

using namespace korvane;

namespace {

class CalculatorEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test runs without its grammar.
    ASSERT_TRUE(p.LoadCompiledGrammar(std::filesystem::path(test::TestDataDir() / "gold" / "Calculator.cgt")))
        << p.LoadError();
  }

  // Every message to the end, written as "T:Integer:1", "R8", "Accept", "Syntax(- ) +)", "Lexical($)@1".
  std::vector<std::string> Run(const std::string& text, bool trim) {
    p.OpenTextString(text);
    p.SetTrimReductions(trim);
    std::vector<std::string> out;
    // The bound turns a parser that never finishes into an "endless" entry instead of a hanging
    // test.
    for (int guard = 0; guard < 10000000; ++guard) {
      switch (p.Parse()) {
        case ParseMessage::TokenRead:
          out.push_back("T:" + p.CurrentToken()->Name() + ":" + p.CurrentToken()->DataVar());
          continue;
        case ParseMessage::Reduction:
          out.push_back("R" + std::to_string(p.CurrentReduction()->ParentRule()->TableIndex()));
          continue;
        case ParseMessage::Accept:
          out.push_back("Accept");
          return out;
        case ParseMessage::SyntaxError: {
          std::string s;
          for (const auto& n : p.ExpectedTokenNames()) s += (s.empty() ? "" : " ") + n;
          out.push_back("Syntax(" + s + ")@" + std::to_string(p.CurrentLineNumber()));
          return out;
        }
        case ParseMessage::LexicalError:
          out.push_back("Lexical(" + p.CurrentToken()->DataVar() + ")@" +
                        std::to_string(p.CurrentLineNumber()));
          return out;
        default:
          out.push_back("other");
          return out;
      }
    }
    out.push_back("endless");
    return out;
  }

  // back() is valid because every way out of Run adds an entry first.
  std::string Last(const std::string& text) { return Run(text, true).back(); }

  TGOLDParser p;
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(CalculatorEngine, ParsesAnExpressionWithEveryReduction) {
  // A token is read before the reductions it allows: "+" must be seen before 1 is reduced by rules
  // 8, 7, 5 and 2. Before "*" the 2 goes only through 8, 7 and 5, since the product (rule 3) has
  // to be built before the sum (rule 0).
  EXPECT_EQ(Run("1 + 2 * 3", false),
            (V{"T:Integer:1", "T:+:+", "R8", "R7", "R5", "R2", "T:Integer:2", "T:*:*", "R8", "R7", "R5",
               "T:Integer:3", "T:EOF:", "R8", "R7", "R3", "R0", "Accept"}));
}

TEST_F(CalculatorEngine, TrimmedReductionsRelabelTheOnlyChild) {
  // Compared with the untrimmed run, rules 7, 5 and 2 vanish because their only child is a
  // nonterminal. Rule 8 stays, as its child is the Integer itself.
  EXPECT_EQ(Run("1 + 2 * 3", true), (V{"T:Integer:1", "T:+:+", "R8", "T:Integer:2", "T:*:*", "R8",
                                       "T:Integer:3", "T:EOF:", "R8", "R3", "R0", "Accept"}));
  // The tree: Expression ::= Expression '+' Mult Exp, the left operand the relabelled Value node.
  const TReduction* root = p.CurrentReduction();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->ParentRule()->TableIndex(), 0);
  ASSERT_EQ(root->TokenCount(), 3);
  const TToken* left = root->Tokens(0);
  EXPECT_EQ(left->Name(), "Expression");
  // The same text a newly made TToken holds, as the TokenStack test shows.
  EXPECT_EQ(left->DataVar(), "0");
  ASSERT_NE(left->Reduction(), nullptr);
  EXPECT_EQ(left->Reduction()->ParentRule()->TableIndex(), 8);
  EXPECT_EQ(left->Reduction()->Tokens(0)->DataVar(), "1");
  EXPECT_EQ(left->Reduction()->Tokens(0)->Reduction(), nullptr);
  EXPECT_EQ(root->Tokens(1)->DataVar(), "+");
  const TReduction* mult = root->Tokens(2)->Reduction();
  ASSERT_NE(mult, nullptr);
  EXPECT_EQ(mult->ParentRule()->TableIndex(), 3);
  EXPECT_EQ(mult->Tokens(2)->Reduction()->Tokens(0)->DataVar(), "3");
  EXPECT_THROW(root->Tokens(3), std::out_of_range);
  // After Accept the end-of-file token waits on the input stack.
  EXPECT_EQ(p.CurrentToken()->Kind(), SymbolKind::EndOfFile);
}

TEST_F(CalculatorEngine, ReportsErrorsWithTheExpectedTokens) {
  struct Case {
    const char* text;
    const char* last;
  };
  // The expected names depend on how far the parser could reduce. In "(1" the end of the text lets
  // 1 become an expression inside the parenthesis, where only "-", ")" and "+" fit. In "1 2" the
  // second Integer permits no reduction, so all that may follow a number is listed.
  const Case cases[] = {
      {"(1", "Syntax(- ) +)@1"},
      {"1 +", "Syntax(- ( Float Integer)@1"},
      {"1 $", "Lexical($)@1"},
      {"", "Syntax(- ( Float Integer)@1"},
      {")", "Syntax(- ( Float Integer)@1"},
      {"1 2", "Syntax(EOF - ) * / +)@1"},
      {"1 +\r\n2 +\r\n$", "Lexical($)@3"},  // lines are counted by CR
      {"1 +\n2 +\n$", "Lexical($)@1"},      // a bare LF starts no line
      {"1 +\r\r2 +\r$", "Lexical($)@4"},
      {"1\x80", "Lexical(\x80)@1"},
      {"1.", "Lexical(.)@1"},     // '.' starts a Float that is never completed
      {"1.5e+", "Lexical(e)@1"},  // the longest accepted prefix wins: "1.5", then "e"
      {"(((1)))", "Accept"},
      {"--1", "Syntax(( Float Integer)@1"},
      {"- 1.5E+3 * .25e-1", "Accept"},
      {"1\t\v\f\xa0+ 2", "Accept"},
  };
  for (const Case& c : cases) {
    // Adds the input to a failure message, as all cases share one check.
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Last(c.text), c.last);
  }
  // A NUL byte is an ordinary character that begins no token.
  EXPECT_EQ(Last(std::string("1 +\0", 4)), std::string("Lexical(\0)@1", 12));
}

TEST_F(CalculatorEngine, TokenizesTheLongestMatchAndLeavesTheRest) {
  p.OpenTextString("12.5e3x");
  auto t = p.RetrieveToken();
  EXPECT_EQ(t->Name(), "Float");
  EXPECT_EQ(t->DataVar(), "12.5e3");
  // No token starts with "x", so it comes back alone as an Error token and reading continues
  // behind it.
  t = p.RetrieveToken();
  EXPECT_EQ(t->Kind(), SymbolKind::Error);
  EXPECT_EQ(t->DataVar(), "x");
  t = p.RetrieveToken();
  EXPECT_EQ(t->Kind(), SymbolKind::EndOfFile);
  EXPECT_EQ(t->DataVar(), "");
  t = p.RetrieveToken();  // and again at the end
  EXPECT_EQ(t->Kind(), SymbolKind::EndOfFile);
}

TEST_F(CalculatorEngine, ParsesLongAndDeepTextsWithoutRecursion) {
  // 100,000 nested parentheses: a tree 300,000 nodes deep, built and freed with the parser.
  const int n = 100000;
  {
    TGOLDParser deep;
    ASSERT_TRUE(
        deep.LoadCompiledGrammar(std::filesystem::path(test::TestDataDir() / "gold" / "Calculator.cgt")));
    deep.OpenTextString(std::string(n, '(') + "7" + std::string(n, ')'));
    deep.SetTrimReductions(true);
    ParseMessage m;
    while ((m = deep.Parse()) == ParseMessage::TokenRead || m == ParseMessage::Reduction) {
    }
    ASSERT_EQ(m, ParseMessage::Accept);
    const TReduction* r = deep.CurrentReduction();
    int depth = 0;
    // Rule 10 is the parenthesised expression, with its content in Tokens(1). Trimming leaves no
    // other node between two pairs, so the walk counts exactly n levels and stops at the node
    // holding 7.
    while (r && r->ParentRule()->TableIndex() == 10) {
      r = r->Tokens(1)->Reduction();
      ++depth;
    }
    EXPECT_EQ(depth, n);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Tokens(0)->DataVar(), "7");
  }
  // A long flat text; opening a new text frees the old tree.
  std::string text = "1";
  for (int i = 0; i < n; ++i) text += " + 1";
  p.OpenTextString(text);
  ParseMessage m;
  while ((m = p.Parse()) == ParseMessage::TokenRead || m == ParseMessage::Reduction) {
  }
  EXPECT_EQ(m, ParseMessage::Accept);
  // Last reuses the same parser, so the stack count below also shows that nothing of the long text
  // is left on it.
  EXPECT_EQ(Last("2"), "Accept");
  EXPECT_EQ(p.ParseStack().Count(), 2);
}

TEST(GOLDParser, WithoutATableReportsNotLoaded) {
  TGOLDParser p;
  // Opening a text succeeds without a grammar; the missing table shows up first in Parse.
  EXPECT_TRUE(p.OpenTextString("1 + 2"));
  EXPECT_EQ(p.Parse(), ParseMessage::NotLoadedError);
  EXPECT_EQ(p.CurrentReduction(), nullptr);
  auto t = p.RetrieveToken();
  EXPECT_EQ(t->ParentSymbol(), nullptr);
  EXPECT_EQ(p.RetrieveToken()->DataVar(), "");  // the rest was taken: no endless tokens
}

TEST(TokenStack, TheFirstStackAPushGoesToOwnsTheToken) {
  auto a = std::make_unique<TTokenStack>();
  TTokenStack b;
  TToken* t = new TToken;
  EXPECT_EQ(t->DataVar(), "0");
  // From here the stack owns the token, so the test never deletes t itself; FreeOwnedTokens does
  // it below.
  a->Push(t);
  b.Push(t);
  EXPECT_EQ(t->OwnerStack(), a.get());
  EXPECT_EQ(b.OwnedCount(), 0);
  EXPECT_EQ(b.Pop(), t);  // popping never releases
  EXPECT_EQ(b.Pop(), nullptr);
  EXPECT_EQ(b.Top(), nullptr);
  EXPECT_EQ(a->Items(0), t);
  // An index outside the stack gives nullptr, unlike TReduction::Tokens, which throws.
  EXPECT_EQ(a->Items(1), nullptr);
  EXPECT_EQ(a->Items(-1), nullptr);
  // A released token leaves its owner.
  TToken* u = new TToken;
  a->Push(u);
  EXPECT_EQ(a->OwnedCount(), 2);
  // Deleting a token directly takes it out of both the owned tokens and the stack's items, so both
  // counts fall from 2 to 1.
  delete u;
  EXPECT_EQ(a->OwnedCount(), 1);
  EXPECT_EQ(a->Count(), 1);
  a->FreeOwnedTokens();
  EXPECT_EQ(a->Count(), 0);
  EXPECT_EQ(a->OwnedCount(), 0);

  TToken node;
  node.SetReduction(std::make_unique<TReduction>(nullptr));
  // A token's reduction can be set once; a second one is refused even when the first has no rule.
  EXPECT_THROW(node.SetReduction(std::make_unique<TReduction>(nullptr)), std::logic_error);
}

TEST(SourceFeeder, ReadsLinesAndCharacters) {
  struct Case {
    const char* text;
    V lines;
  };
  // Two line-end characters in a row, alike or not, make one break. Three LFs are therefore a pair
  // and a single one, which gives one empty line between "a" and "b".
  const Case cases[] = {
      {"a\r\nb", {"a", "b"}},       {"a\n\rb", {"a", "b"}},         {"a\r\rb", {"a", "b"}},
      {"a\n\n\nb", {"a", "", "b"}}, {"a\r\n\r\nb", {"a", "", "b"}}, {"ab", {"ab"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TSourceFeeder f;
    f.SetText(c.text);
    V got;
    while (!f.Done()) got.push_back(f.ReadLine());
    EXPECT_EQ(got, c.lines);
  }
  TSourceFeeder f;
  f.SetText("abc");
  // With both flags false the result is the one character at that position, counted from 1, or
  // nothing past the end. The last flag asks for the text up to that length, and the middle one
  // also removes it: "ab" is returned twice, and then a request for 5 gets the remaining "c".
  EXPECT_EQ(f.ReadFromBuffer(1, false, false), "a");
  EXPECT_EQ(f.ReadFromBuffer(3, false, false), "c");
  EXPECT_EQ(f.ReadFromBuffer(4, false, false), "");
  EXPECT_EQ(f.ReadFromBuffer(2, false, true), "ab");
  EXPECT_EQ(f.ReadFromBuffer(2, true, true), "ab");
  EXPECT_EQ(f.ReadFromBuffer(5, true, true), "c");
  EXPECT_TRUE(f.Done());
  EXPECT_EQ(f.ReadFromBuffer(1, true, true), "");
}

TEST(Symbol, DisplayTexts) {
  // "-", the double quote and "|" are each put in quotes and an apostrophe is doubled, while "/",
  // ":" and "=" stay bare.
  EXPECT_EQ(TSymbol::PatternFormat("-="), "'-'=");
  EXPECT_EQ(TSymbol::PatternFormat("it's"), "it''s");
  EXPECT_EQ(TSymbol::PatternFormat("a\"b|c"), "a'\"'b'|'c");
  EXPECT_EQ(TSymbol::PatternFormat("//:="), "//:=");
  EXPECT_EQ(TSymbol(0, "EOF", SymbolKind::EndOfFile).Text(), "(EOF)");
  EXPECT_EQ(TSymbol(9, "Program", SymbolKind::Nonterminal).Text(), "<Program>");
  EXPECT_EQ(TSymbol(9, "<=", SymbolKind::Terminal).Text(), "'<'=");

  TVariableList v;
  v.SetValue("Name", "RADU");
  v.Add("Version", "1.0");
  // Setting a known name replaces its value in place, so Name stays ahead of Version; setting an
  // empty value removes the entry.
  v.SetValue("Name", "X");
  EXPECT_EQ(v.Lines(), (V{"Name=X", "Version=1.0"}));
  v.SetValue("Name", "");
  EXPECT_EQ(v.Count(), 1);
  EXPECT_EQ(v.Value("Name"), "");
}
