// Rows of cell texts packed into one block, shared by copies until one of them changes.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace korvane
