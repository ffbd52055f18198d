#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "RADU/Interpriter.h"
#include "RADU/RaduError.h"

namespace korvane {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The texts of a snapshot's data rows.
Rows RowsOf(const TDBObject& t) {
  Rows out;
  for (const TSnapshotRow& row : t.Grid) out.push_back(row.Texts().ToStrings());
  return out;
}

std::unique_ptr<TExpression> Const(const TValue& v) {
  return std::make_unique<TConstantExpression>(nullptr, v);
}
std::unique_ptr<TExpression> Int(std::int32_t v) { return Const(TValue::Integer(v)); }
std::unique_ptr<TVariablePointer> Var(TValue* v) {
  return std::make_unique<TSimpleVariablePointer>(nullptr, v);
}
// The column is fixed when the node is built, but the row is an expression, so it is worked out
// and checked against the snapshot only while the node runs.
std::unique_ptr<TVariablePointer> Cell(TDBObject* t, int col, std::int32_t row) {
  return std::make_unique<TComplexVariablePointer>(nullptr, t, col, Int(row));
}
template <class Node>
std::unique_ptr<TAction> Assign(std::unique_ptr<TVariablePointer> target,
                                std::unique_ptr<TExpression> value) {
  return std::make_unique<Node>(nullptr, std::move(target), std::move(value));
}

class RaduInterpriter : public ::testing::Test {
 protected:
  void SetUp() override { ResetInterpriter(); }
  void TearDown() override { ResetInterpriter(); }
};

TEST_F(RaduInterpriter, StoreFindsTheFirstEntryOfANameAndResetEmptiesEverything) {
  AddVar("Players_Num", TValue::Integer(3));
  AddVar("x", TValue());
  AddVar("x", TValue::Integer(9));
  ASSERT_NE(FindVar("x"), nullptr);
  EXPECT_TRUE(FindVar("x")->IsEmpty());
  EXPECT_EQ(FindVar("Players_Num")->IntegerValue(), 3);
  EXPECT_EQ(FindVar("players_num"), nullptr);
  DBObjects.push_back(std::make_unique<TDBObject>("Players"));
  ResetInterpriter();
  EXPECT_TRUE(Variables.empty());
  EXPECT_TRUE(DBObjects.empty());
  EXPECT_EQ(FindVar("x"), nullptr);

  // The next run's entries, many names among them, each found at its own first entry.
  AddVar("x", TValue::Integer(5));
  for (int k = 0; k < 10000; ++k) AddVar("v" + std::to_string(k), TValue::Integer(k));
  AddVar("v7", TValue::Integer(-1));
  ASSERT_NE(FindVar("x"), nullptr);
  EXPECT_EQ(FindVar("x"), &Variables.front().Value);
  EXPECT_EQ(FindVar("x")->IntegerValue(), 5);
  for (int k = 0; k < 10000; ++k)
    ASSERT_EQ(FindVar("v" + std::to_string(k)), &Variables[static_cast<std::size_t>(k) + 1].Value) << k;
  EXPECT_EQ(FindVar("v7")->IntegerValue(), 7);
  EXPECT_EQ(FindVar("v10000"), nullptr);
}

TEST_F(RaduInterpriter, FieldNamesOfCaptions) {
  struct Case {
    const char* caption;
    bool sorted;
    const char* name;
  };
  // Text in parentheses is dropped along with the blanks before it, so (x) leaves nothing, while a
  // caption without parentheses keeps its outer blanks. The sorted flag also removes the leading
  // marker and the blank after it.
  const std::vector<Case> cases = {
      {"HS_ID        (Head Shape ID)", false, "HS_ID"},
      {"Last_Name", false, "Last_Name"},
      {" ", false, " "},
      {"(x)", false, ""},
      {" ID ", false, " ID "},
      {"\xE2\x96\xBC ID", true, "ID"},
      {"\xE2\x96\xB2 HS_ID   (Head Shape ID)", true, "HS_ID"},
      {"\xE2\x96\xB2 Last_Name", true, "Last_Name"},
  };
  for (const auto& c : cases) EXPECT_EQ(FieldNameOfCaption(c.caption, c.sorted), c.name) << c.caption;
}

TEST_F(RaduInterpriter, SnapshotTakesDataRowsAndSortsFields) {
  TDBObject t("Players");
  t.FromRows({{" ", "\xE2\x96\xBC ID", "Last_Name", "HS_ID   (Head Shape)", "Age"},
              {"", "0", "Smith", "12", "30"},
              {"\xE2\x9C\x98", "1", "Jones"}},
             1);
  ASSERT_EQ(t.Grid.size(), 2u);
  EXPECT_EQ(RowsOf(t)[1], (std::vector<std::string>{"\xE2\x9C\x98", "1", "Jones", "", ""}));
  EXPECT_EQ(t.GetFieldId(" "), 0);
  EXPECT_EQ(t.GetFieldId("ID"), 1);
  EXPECT_EQ(t.GetFieldId("Last_Name"), 2);
  EXPECT_EQ(t.GetFieldId("HS_ID"), 3);
  EXPECT_EQ(t.GetFieldId("Age"), 4);
  EXPECT_EQ(t.GetFieldId("age"), -1);
  EXPECT_EQ(t.GetFieldId("Missing"), -1);

  TDBObject empty("Teams");
  empty.FromRows({{" ", "ID", "Name"}}, 1);
  EXPECT_TRUE(empty.Grid.empty());
  EXPECT_EQ(empty.GetFieldId("Name"), 2);
}

TEST_F(RaduInterpriter, TheFieldSortDecidesWhichOfTwoEqualNamesIsFound) {
  // The quicksort leaves column 4 before column 3, and the binary search meets column 4 first.
  TDBObject t("T");
  // Both B captions reduce to the name B, in columns 3 and 4. The -1 says that no column is
  // sorted, so no marker is taken off.
  t.FromRows({{" ", "ID", "A", "B (first)", "B", "C"}}, -1);
  std::vector<std::uint32_t> order;
  for (const auto& f : t.Fields) order.push_back(f.id);
  EXPECT_EQ(order, (std::vector<std::uint32_t>{0, 2, 4, 3, 5, 1}));
  EXPECT_EQ(t.GetFieldId("B"), 4);
}

TEST_F(RaduInterpriter, HundredThousandStatementsRunAndFreeWithoutDeepRecursion) {
  AddVar("x", TValue::Integer(0));
  TValue* x = FindVar("x");
  constexpr int kCount = 100000;
  std::unique_ptr<TAction> list;
  for (int k = 0; k < kCount; ++k) {  // built from the back, as a right-nested chain
    // Child holds one statement and Child2 the rest of the list, so a stack frame per link, in
    // Execute or in the destructors, would mean 100,000 frames.
    auto c = std::make_unique<TContainer>(nullptr);
    c->Child = Assign<TIncValue>(Var(x), Int(1));
    c->Child2 = std::move(list);
    list = std::move(c);
  }
  list->Execute();
  EXPECT_EQ(x->IntegerValue(), kCount);
  list.reset();
}

TEST_F(RaduInterpriter, IfTakesTheThenBranchOnlyForValuesEqualToTrue) {
  struct Case {
    TValue condition;
    const char* ran;
  };
  // Integer -1 and Real -1 equal true but 1 does not. Text is converted first, so 0 counts as
  // false, and x, which can't be converted, raises ERadu.
  const std::vector<Case> cases = {
      {TValue::Boolean(true), "then"}, {TValue::Boolean(false), "else"}, {TValue::Integer(-1), "then"},
      {TValue::Integer(1), "else"},    {TValue::Real(-1), "then"},       {TValue(), "else"},
      {TValue::Text("True"), "then"},  {TValue::Text("0"), "else"},      {TValue::Text("x"), "error"},
  };
  AddVar("r", TValue());
  TValue* r = FindVar("r");
  for (const auto& c : cases) {
    *r = TValue();
    TIfAction node(nullptr, Const(c.condition), Assign<TSetValue>(Var(r), Const(TValue::Text("then"))),
                   Assign<TSetValue>(Var(r), Const(TValue::Text("else"))));
    std::string got;
    try {
      node.Execute();
      got = r->ToString();
    } catch (const ERadu&) {
      got = "error";
    }
    EXPECT_EQ(got, c.ran) << c.condition.ToString();
  }
  TIfAction noElse(nullptr, Const(TValue::Integer(1)), Assign<TSetValue>(Var(r), Int(5)), nullptr);
  *r = TValue();
  noElse.Execute();
  EXPECT_TRUE(r->IsEmpty());
}

TEST_F(RaduInterpriter, ForLoopBoundsCounterAndPrivateCounter) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  AddVar("i", TValue());
  AddVar("n", TValue::Integer(0));
  TValue* i = FindVar("i");
  TValue* n = FindVar("n");
  struct Case {
    std::int32_t from, to;
    bool named;
    std::int32_t rounds;
    const char* counterAfter;
  };
  // The counter ends one past the upper bound, 4 after 1..3, and stays at its start value when no
  // round runs, 3 after 3..1.
  const std::vector<Case> cases = {
      {1, 3, true, 3, "4"},
      {3, 1, true, 0, "3"},
      {kMax - 1, kMax, true, 2, "2147483648"},  // the counter turns Real and the loop ends
      {1, 3, false, 3, "4"},
      {-2, -2, false, 1, "-1"},
  };
  for (const auto& c : cases) {
    *n = TValue::Integer(0);
    *i = TValue();
    // With a null counter the loop counts in LocalVars[0], and the variable i must stay untouched.
    TCycleFor loop(nullptr, c.named ? i : nullptr, Int(c.from), Int(c.to), Assign<TIncValue>(Var(n), Int(1)),
                   1);
    loop.Execute();
    EXPECT_EQ(n->IntegerValue(), c.rounds) << c.from << ".." << c.to;
    EXPECT_EQ((c.named ? *i : loop.LocalVars.at(0).Value).ToString(), c.counterAfter)
        << c.from << ".." << c.to;
    if (!c.named) {
      EXPECT_TRUE(i->IsEmpty());
    }
  }
}

TEST_F(RaduInterpriter, ForLoopTakesItsBoundsOnceAndHonoursTheBudget) {
  AddVar("i", TValue());
  AddVar("last", TValue::Integer(3));
  TValue* i = FindVar("i");
  TValue* last = FindVar("last");
  // The upper bound is read once, as 3, so three rounds run and last goes 3, 13, 23, 33. Reading
  // it again each round would keep the bound ahead of the counter.
  TCycleFor loop(nullptr, i, Int(1), std::make_unique<TSimpleVariablePointer>(nullptr, last),
                 Assign<TIncValue>(Var(last), Int(10)), 1);
  loop.Execute();
  EXPECT_EQ(i->IntegerValue(), 4);
  EXPECT_EQ(last->IntegerValue(), 33);

  TRunBudget budget;
  budget.Limit = 1000;
  // The body puts the counter back to 0 each round, so it never passes the upper bound and only
  // the limit of 1000 ends the loop.
  TCycleFor endless(nullptr, i, Int(0), Int(std::numeric_limits<std::int32_t>::max()),
                    Assign<TSetValue>(Var(i), Int(0)), 1);
  endless.Budget = &budget;
  EXPECT_THROW(endless.Execute(), ERadu);
}

// Far longer chains than a script of the tests above has: running and freeing them must not recurse.
TEST_F(RaduInterpriter, LongChainsRunAndFreeWithoutRecursion) {
  constexpr int kLinks = 300000;
  std::unique_ptr<TExpression> sum = Int(0);
  // Each new node takes the earlier sum as its left operand, so the tree leans left to a depth of
  // 300,000.
  for (int k = 0; k < kLinks; ++k) sum = std::make_unique<TMinusExpression>(nullptr, std::move(sum), Int(1));
  EXPECT_EQ(sum->Evaluate().IntegerValue(), -kLinks);
  sum.reset();

  AddVar("x", TValue());
  TValue* x = FindVar("x");
  std::unique_ptr<TAction> chain = Assign<TSetValue>(Var(x), Int(-1));
  // Counting down makes k = 0 the outermost link. The run stops at the eighth link, where k is 7,
  // but freeing goes through all 300,000.
  for (int k = kLinks; k-- > 0;)
    chain = std::make_unique<TIfAction>(nullptr, std::make_unique<TEqualExpression>(nullptr, Int(k), Int(7)),
                                        Assign<TSetValue>(Var(x), Int(k)), std::move(chain));
  chain->Execute();
  EXPECT_EQ(x->IntegerValue(), 7);
  chain.reset();
}

TEST_F(RaduInterpriter, AssignmentsIntoCells) {
  struct Case {
    const char* op;  // ":=", "+=", "-="
    TValue value;
    const char* cell;
  };
  // Cells hold text that is read as a number where it can be: 70 plus 5 gives 75, while adding x
  // joins the texts. 70 + 2147483647 exceeds the integer range and is written as the larger whole
  // number.
  const std::vector<Case> cases = {
      {"+=", TValue::Integer(5), "75"},
      {"+=", TValue::Text("x"), "70x"},
      {"-=", TValue::Integer(5), "65"},
      {":=", TValue::Real(1.5), "1.5"},
      {":=", TValue::Boolean(true), "T"},
      {":=", TValue(), ""},
      {"+=", TValue::Integer(std::numeric_limits<std::int32_t>::max()), "2147483717"},
      {"-=", TValue::Text("x"), "error"},
  };
  for (const auto& c : cases) {
    TDBObject t("Players");
    t.FromRows({{" ", "ID", "Rating"}, {"", "0", "70"}}, 1);
    std::unique_ptr<TAction> a;
    std::string op = c.op;
    if (op == ":=")
      a = Assign<TSetValue>(Cell(&t, 2, 0), Const(c.value));
    else if (op == "+=")
      a = Assign<TIncValue>(Cell(&t, 2, 0), Const(c.value));
    else
      a = Assign<TDecValue>(Cell(&t, 2, 0), Const(c.value));
    std::string got;
    try {
      a->Execute();
      got = t.Grid[0][2];
    } catch (const ERadu&) {
      // Tells an error raised before the cell changed from one raised after a write.
      got = t.Grid[0][2] == "70" ? "error" : "error after a write";
    }
    EXPECT_EQ(got, c.cell) << c.op << " " << c.value.ToString();
  }
}

TEST_F(RaduInterpriter, ASnapshotRowKeepsTheGridsTextsUntilAWriteChangesOne) {
  const TTextRow first{"", "0", "Smith", "70"}, second{"", "1", "Jones", "80"};
  TDBObject t("Players");
  t.FromRows({{" ", "ID", "Last_Name", "Rating"}, first, second}, 1);
  // Cells written out of column order, one of them twice, and read back before the row goes back.
  Assign<TSetValue>(Cell(&t, 3, 1), Int(81))->Execute();
  Assign<TSetValue>(Cell(&t, 2, 1), Const(TValue::Text("Jonas")))->Execute();
  Assign<TIncValue>(Cell(&t, 3, 1), Int(1))->Execute();
  EXPECT_EQ(Cell(&t, 3, 1)->Evaluate().ToString(), "82");
  EXPECT_EQ(Cell(&t, 2, 1)->Evaluate().ToString(), "Jonas");
  EXPECT_EQ(t.Grid[1].Texts().ToStrings(), (std::vector<std::string>{"", "1", "Jonas", "82"}));
  EXPECT_FALSE(t.Grid[1].Texts().SharesTexts(second));
  // A cell written with the text it holds, and one only read: the row is still the grid's.
  Assign<TSetValue>(Cell(&t, 2, 0), Const(TValue::Text("Smith")))->Execute();
  EXPECT_EQ(Cell(&t, 3, 0)->Evaluate().ToString(), "70");
  EXPECT_TRUE(t.Grid[0].Texts().SharesTexts(first));
}

TEST_F(RaduInterpriter, ARowOutsideTheSnapshotStopsWithoutWriting) {
  TDBObject t("Players");
  t.FromRows({{" ", "ID", "Rating"}, {"", "0", "70"}, {"", "1", "71"}}, 1);
  for (std::int32_t row : {-1, 2, std::numeric_limits<std::int32_t>::min()}) {
    EXPECT_THROW(Assign<TSetValue>(Cell(&t, 2, row), Int(1))->Execute(), ERadu) << row;
    EXPECT_THROW(Assign<TIncValue>(Cell(&t, 2, row), Int(1))->Execute(), ERadu) << row;
    EXPECT_THROW(Cell(&t, 2, row)->Evaluate(), ERadu) << row;
  }
  EXPECT_THROW(Assign<TSetValue>(Cell(&t, -1, 0), Int(1))->Execute(), ERadu);
  EXPECT_EQ(RowsOf(t), (Rows{{"", "0", "70"}, {"", "1", "71"}}));
}

}  // namespace
}  // namespace korvane
