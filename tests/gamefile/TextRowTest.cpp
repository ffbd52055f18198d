// Rows of cell texts packed into one block, shared by copies until one of them changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/TextRow.h"

namespace korvane {
namespace {

using Strings = std::vector<std::string>;

TEST(TextRow, ACopySharesTheTextsUntilOneSideChangesThenEachKeepsItsOwn) {
  const TTextRow model(Strings{"", "7", "Walker", std::string(300, 'x')});
  TTextRow grid = model;
  EXPECT_TRUE(grid.SharesTexts(model));
  grid.Set(2, "Brooks");
  EXPECT_FALSE(grid.SharesTexts(model));
  EXPECT_EQ(model, (Strings{"", "7", "Walker", std::string(300, 'x')}));
  EXPECT_EQ(grid, (Strings{"", "7", "Brooks", std::string(300, 'x')}));
  // Writing the text a cell already holds copies nothing.
  TTextRow same = model;
  same.Set(1, "7");
  EXPECT_TRUE(same.SharesTexts(model));
}

TEST(TextRow, ResizePadsWithEmptyCellsOrCutsAndIndexesOutsideThrow) {
  TTextRow row{"a", "", "ccc"};
  row.Resize(5);
  EXPECT_EQ(row, (Strings{"a", "", "ccc", "", ""}));
  row.Resize(2);
  EXPECT_EQ(row, (Strings{"a", ""}));
  EXPECT_THROW((void)row[2], std::out_of_range);
  EXPECT_THROW(row.Set(2, "x"), std::out_of_range);
  row.Resize(0);
  EXPECT_TRUE(row.empty());
  EXPECT_EQ(TTextRow(3), (Strings{"", "", ""}));
}

TEST(TextRow, TheBuilderWritesNumbersAsDecimalTexts) {
  TTextRowBuilder b;
  for (std::int64_t v : {0LL, 9LL, 10LL, 99LL, 100LL, 999LL, 1000LL, -1LL, -128LL, 4294967295LL}) b.AddInt(v);
  b.Add("end");
  EXPECT_EQ(b.Finish(),
            (Strings{"0", "9", "10", "99", "100", "999", "1000", "-1", "-128", "4294967295", "end"}));
  EXPECT_EQ(b.size(), 0u);  // the builder starts the next row empty
}

// Texts up to three bytes lie in their cell's slot, longer ones further on: every way of writing a
// row gives back every text exactly, also around that length and with any byte values.
TEST(TextRow, TextsOfEveryLengthAroundTheShortOnesReadBackExactly) {
  std::vector<std::string> texts;
  for (std::size_t n = 0; n <= 6; ++n) {
    texts.push_back(std::string(n, 'a'));
    texts.push_back(std::string(n, '\xFF'));
    texts.push_back(std::string(n, '\0'));
  }
  texts.push_back(std::string(70000, 'z'));  // far beyond any cell of a game file
  texts.push_back("\x80");
  // Four bytes lie in the slot when the last is a character from 4 to 127.
  for (const char last : {'\x03', '\x04', '7', '\x7F', '\x80'}) texts.push_back(std::string("58.") + last);
  const Strings expected(texts.begin(), texts.end());
  // Add, cell by cell.
  EXPECT_EQ(TTextRow(expected), expected);
  // Extend and End, twice over in reverse so that a short cell follows a long one.
  TTextRowBuilder b;
  for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
    char* p = b.Extend(it->size());
    std::copy(it->begin(), it->end(), p);
    b.End();
  }
  EXPECT_EQ(b.Finish(), Strings(expected.rbegin(), expected.rend()));
  // A run of cells written in place, each with room for 20 characters.
  TTextRowBuilder r;
  {
    TTextRowBuilder::TRun run(r, 20 * 21, 21);
    for (std::size_t i = 0; i < 21; ++i) {
      char* out = run.Chars();
      out = std::copy(texts[i].begin(), texts[i].end(), out);
      run.End(out);
    }
    run.Done();
  }
  EXPECT_EQ(r.Finish(), Strings(expected.begin(), expected.begin() + 21));
  // Cells changed from short to long and back, and a row made longer.
  TTextRow row(expected);
  row.Set(0, "longer text");
  row.Set(expected.size() - 2, "ab");
  row.Resize(expected.size() + 1);
  Strings changed = expected;
  changed[0] = "longer text";
  changed[expected.size() - 2] = "ab";
  changed.push_back("");
  EXPECT_EQ(row, changed);
}

// A cell changed in place of any kind to any other leaves every other cell as it was, wherever
// the cell stands among the longer texts; a text taken from the row itself may be written back.
TEST(TextRow, SettingACellKeepsEveryOtherCell) {
  const Strings cells{"7", "a longer text", "", "ratings", "58.7", std::string(300, 'x'), "99", "end of row"};
  const Strings texts{"", "1", "abcd", "58.\x03", "twelve chars", std::string(1000, 'y')};
  for (std::size_t i = 0; i < cells.size(); ++i)
    for (const std::string& t : texts) {
      const TTextRow model(cells);
      TTextRow row = model;
      row.Set(i, t);
      Strings expected = cells;
      expected[i] = t;
      EXPECT_EQ(row, expected) << "cell " << i << " := " << t.substr(0, 12);
      EXPECT_EQ(model, cells);
      row.Set(i, cells[i]);
      EXPECT_EQ(row, cells) << "cell " << i << " back";
    }
  TTextRow row(cells);
  row.Set(0, row[5]);
  row.Set(5, row[1]);
  row.Set(1, row[2]);
  EXPECT_EQ(row,
            (Strings{std::string(300, 'x'), "", "", "ratings", "58.7", "a longer text", "99", "end of row"}));
}

}  // namespace
}  // namespace korvane
