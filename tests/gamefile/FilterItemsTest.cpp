/*
 * Tests the editable list behind a filter, in which conditions and OR separators are separate
 * items. AddItem and AddOR insert relative to the selection, Line turns the list into the stored
 * text, and Load rebuilds the list from such text with the column names of the table at hand. The
 * list may be incomplete while it is edited; Line is where an empty list or empty group is
 * refused.
 */
#include <gtest/gtest.h>

#include "base/GameFileError.h"
#include "gamefile/FilterItems.h"
#include "support/GameFileErrors.h"

using namespace korvane;

namespace {

std::vector<std::string> Texts(const TFilterItems& f) {
  std::vector<std::string> t;
  for (const auto& i : f.Items()) t.push_back(i.Text);
  return t;
}

// Column names of a table: entry i for grid column i.
std::vector<std::string> Columns(std::initializer_list<std::pair<int, const char*>> named, int count) {
  // Gives all columns a name first, so a test needs to list just the ones whose text it checks.
  std::vector<std::string> c(static_cast<size_t>(count), "c");
  c[0] = " ";
  c[1] = "ID";
  for (const auto& [i, n] : named) c[static_cast<size_t>(i)] = n;
  return c;
}

// Selects the last item so the new one goes below it. With nothing selected, AddItem inserts at
// the top and the list would come out reversed. On an empty list the index is -1, which means no
// selection.
void AddBelowLast(TFilterItems& f, const char* name, int col, const char* op, const char* value) {
  f.Select(f.Count() - 1);
  ASSERT_EQ(f.AddItem(name, col, op, value), "");
}

}  // namespace

TEST(FilterItems, SavedLineIsWrittenFromTheConditions) {
  TFilterItems f;
  AddBelowLast(f, "Height", 8, ">=", "200");
  AddBelowLast(f, "Weight", 9, "<", "250");
  f.Select(f.Count() - 1);
  f.AddOR();
  AddBelowLast(f, "Pos", 6, "=", "1");
  EXPECT_EQ(Texts(f),
            (std::vector<std::string>{"Height >= 200", "Weight < 250", "=====  OR  =====", "Pos = 1"}));
  // The OR item refers to no column and has the tag -1; in the stored line it becomes the "|"
  // between groups.
  EXPECT_EQ(f.Tags(), (std::vector<int>{8, 9, -1, 6}));
  EXPECT_EQ(f.Line(), "8,>=,200;9,<,250;|6,=,1;");

  TFilterItems blanks;
  ASSERT_EQ(blanks.AddItem("Name", 2, "=", "North Carolina"), "");
  // Nothing is selected, so this goes above the Name condition and comes first in the line.
  ASSERT_EQ(blanks.AddItem("Hot Spot", 3, "<>", ""), "");  // a caption with blanks, an empty value
  EXPECT_EQ(blanks.Line(), "3,<>,;2,=,North Carolina;");
}

TEST(FilterItems, LoadListsTheCurrentTablesNamesAndSavesTheSameLine) {
  const auto players = Columns({{6, "Pos"}, {8, "Height"}, {9, "Weight"}}, 242);
  TFilterItems f;
  f.Load("8,>=,200;9,<,250;|6,=,1;", "Tall", players);
  EXPECT_EQ(Texts(f),
            (std::vector<std::string>{"Height >= 200", "Weight < 250", "=====  OR  =====", "Pos = 1"}));
  EXPECT_EQ(f.Tags(), (std::vector<int>{8, 9, -1, 6}));
  // Loading leaves nothing selected, so the next AddItem would insert at the top.
  EXPECT_EQ(f.Selected(), -1);
  EXPECT_EQ(f.Line(), "8,>=,200;9,<,250;|6,=,1;");

  // A filter made on another table shows this table's names for the stored columns.
  f.Load("8,>=,200;", "Tall", Columns({{8, "TeamName"}}, 10));
  EXPECT_EQ(Texts(f), (std::vector<std::string>{"TeamName >= 200"}));
}

TEST(FilterItems, LoadIsAllOrNothing) {
  TFilterItems f;
  ASSERT_EQ(f.AddItem("Pos", 6, "=", "1"), "");
  const auto before = Texts(f);
  // The first two lines open with a valid condition, so a loader that changed the list while
  // parsing would leave Height's condition behind. Column 50 is well formed but beyond the ten
  // columns given.
  for (const char* line : {"8,>=,200;x,=,1;", "8,>=,200;|50,=,1;", "|8,=,1;", "8,~,1;"}) {
    EXPECT_THROW(f.Load(line, "Tall", Columns({}, 10)), EGameFile) << line;
    EXPECT_EQ(Texts(f), before) << line;
  }
}

TEST(FilterItems, InsertionAndMoves) {
  TFilterItems f;
  for (const char* n : {"A", "B", "C"}) ASSERT_EQ(f.AddItem(n, 2, "=", "1"), "");
  EXPECT_EQ(Texts(f), (std::vector<std::string>{"C = 1", "B = 1", "A = 1"}));

  TFilterItems g;
  ASSERT_EQ(g.AddItem("X", 2, "=", "1"), "");
  g.Select(0);
  // The selection stays on X, so each new item goes directly below it: A first, then B between X
  // and A.
  for (const char* n : {"A", "B"}) ASSERT_EQ(g.AddItem(n, 2, "=", "1"), "");
  EXPECT_EQ(Texts(g), (std::vector<std::string>{"X = 1", "B = 1", "A = 1"}));
  EXPECT_EQ(g.Selected(), 0);

  const auto start = Texts(g);
  g.MoveUp();  // at the top
  EXPECT_EQ(Texts(g), start);
  // Selects A, the last of X, B, A.
  g.Select(2);
  g.MoveDown();  // at the bottom
  EXPECT_EQ(Texts(g), start);
  // Swaps A with B, and the selection follows the moved item from 2 to 1, so the MoveDown further
  // on undoes exactly this step.
  g.MoveUp();
  EXPECT_EQ(Texts(g), (std::vector<std::string>{"X = 1", "A = 1", "B = 1"}));
  EXPECT_EQ(g.Selected(), 1);
  g.MoveDown();
  EXPECT_EQ(Texts(g), start);
  EXPECT_EQ(g.Selected(), 2);

  // With no selection the moves and the delete do nothing.
  g.Select(-1);
  g.MoveUp();
  g.MoveDown();
  g.DeleteItem();
  EXPECT_EQ(Texts(g), start);
  // Removes B, after which nothing is selected, so a second delete would not take a neighbour.
  g.Select(1);
  g.DeleteItem();
  EXPECT_EQ(Texts(g), (std::vector<std::string>{"X = 1", "A = 1"}));
  EXPECT_EQ(g.Selected(), -1);
  // An index past the end counts as no selection.
  g.Select(7);
  EXPECT_EQ(g.Selected(), -1);
  g.Clear();
  EXPECT_EQ(g.Count(), 0);
}

TEST(FilterItems, RefusedItemsAndLists) {
  TFilterItems f;
  // The comma, semicolon and bar separate fields, conditions and groups in the stored line, and a
  // line break would end it, so a value may contain none of them.
  const std::tuple<int, const char*, const char*> refused[] = {
      {-1, "=", "1"},  {2, "==", "1"},  {2, "", "1"},     {2, "=", "a,b"},
      {2, "=", "a;b"}, {2, "=", "a|b"}, {2, "=", "a\nb"},
  };
  for (const auto& [col, op, value] : refused) {
    // AddItem reports a refusal by returning the reason, where an empty string means success; Line
    // and Load throw instead.
    const std::string why = f.AddItem("Name", col, op, value);
    EXPECT_FALSE(why.empty()) << col << op << value;
    EXPECT_EQ(why.back(), '!');
  }
  EXPECT_EQ(f.Count(), 0);

  EXPECT_EQ(test::ErrorOf([&] { f.Line(); }), "Filter Is Empty!");

  // OR items that leave a group empty: first, last, doubled, alone.
  const std::vector<std::vector<bool>> lists = {
      {true, false}, {false, true}, {false, true, true, false}, {true}};
  for (const auto& list : lists) {
    TFilterItems g;
    for (bool isOr : list) {
      // Keeps the items in the order the list gives them, as in AddBelowLast.
      g.Select(g.Count() - 1);
      if (isOr) {
        // Accepted in any of these places; the empty group is noticed only when the line is
        // written.
        g.AddOR();
      } else {
        ASSERT_EQ(g.AddItem("Pos", 6, "=", "1"), "");
      }
    }
    EXPECT_THROW(g.Line(), EGameFile) << list.size();
  }
}
