#include <gtest/gtest.h>

#include "base/GameFileError.h"
#include "gamefile/Filters.h"
#include "support/GameFileErrors.h"

using namespace korvane;

namespace {

// Columns: 0 state, 1 record number, 2 name, 3 int, 4 double, 5 hex, 6 bool, 7 enum.
ColArr Structure() {
  ColArr cols;
  for (const char* line : {";String,1", ";Int,0,9999", "Name;String,-1", ";Int,0,255", ";Double,25,110.3",
                           ";Hex,2", ";Bool", ";Enum,a,b,c"})
    cols.emplace_back().Load(line);
  return cols;
}

// One row per value, the value in column `col`, the record number in column 1.
std::vector<std::vector<std::string>> Rows(int col, const std::vector<std::string>& values) {
  std::vector<std::vector<std::string>> rows;
  for (size_t i = 0; i < values.size(); ++i) {
    std::vector<std::string> row(8);
    row[1] = std::to_string(i);
    row[static_cast<size_t>(col)] = values[i];
    rows.push_back(row);
  }
  return rows;
}

// Indexes of the rows that pass, in their order.
std::vector<size_t> PassingRows(const FilterArr& filters, const std::vector<std::vector<std::string>>& rows,
                                const ColArr& structure) {
  std::vector<size_t> out;
  for (size_t i = 0; i < rows.size(); ++i)
    if (RowPasses(filters, rows[i], structure)) out.push_back(i);
  return out;
}

std::vector<std::string> Ids(int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back(std::to_string(i));
  return v;
}

}  // namespace

TEST(Filters, RowTestByColumnType) {
  struct Case {
    const char* line;
    int col;
    std::vector<std::string> cells;
    std::vector<size_t> kept;
  };
  const Case cases[] = {
      // Text: unchanged cell against the trimmed value, case and trailing blanks count.
      {"2,=,North;", 2, {"North", "north", "North ", ""}, {0}},
      {"2,=,  North  ;", 2, {"North"}, {0}},
      {"2,<,b;", 2, {"a", "B", "ba", "", "\u00e9"}, {0, 1, 3}},
      {"2,<,\uE000;", 2, {"\U0001F600"}, {0}},  // ordered by UTF-16 units, not code points
      {"2,=,North Carolina;", 2, {"North Carolina", "North"}, {0}},
      {"2,=,;", 2, {"", "x"}, {0}},  // an empty value
      // Integers compare as numbers; an empty cell counts as 0; a text that does not read is equal.
      {"3,>,9;", 3, {"10", "9", "abc"}, {0}},
      {"3,=,0;", 3, {"", "0", "1"}, {0, 1}},
      {"3,=,abc;", 3, {"1", "2"}, {0, 1}},
      {"3,<>,abc;", 3, {"1", "2"}, {}},
      {"3,>,-2;", 3, {"2147483647", "-3"}, {0}},  // a 32-bit difference would wrap here
      {"3,<=,$10;", 3, {"16", "17", "0x0F"}, {0, 2}},
      {"6,=,1;", 6, {"1", "0", ""}, {0}},
      {"7,>=,1;", 7, {"0", "2", ""}, {1}},
      // Hexadecimal digits; eight digits from 8 on are negative.
      {"5,>,0A;", 5, {"0B", "FF", "09", ""}, {0, 1}},
      {"5,>,80000000;", 5, {"7FFFFFFF", "80000000"}, {0}},
      {"5,=,zz;", 5, {"01"}, {0}},
      // Decimals: an empty cell does not read, so it is equal to anything.
      {"4,>=,91.6;", 4, {"91.6", "100.0", "", "91.5"}, {0, 1, 2}},
      {"4,>,91.6;", 4, {"91.6", "100.0", "", "91.5"}, {1}},
      {"4,<=,91.6;", 4, {"91.6", "100.0", "", "91.5"}, {0, 2, 3}},
      {"4,<,1e2;", 4, {"99.9", "100"}, {0}},
      // The state column.
      {"0,=,\u2718;", 0, {"\u2718", ""}, {0}},
      // AND within a group, OR across groups.
      {"1,>,2;1,<,5;", 1, Ids(8), {3, 4}},
      {"1,<,3;|1,>,7;", 1, Ids(11), {0, 1, 2, 8, 9, 10}},
      {"1,<,3;|1,>,7;|", 1, Ids(11), {0, 1, 2, 8, 9, 10}},
      {"1,>,100;|1,=,4;1,=,5;", 1, Ids(8), {}},
      // A column the rows do not have holds for every row.
      {"9,=,x;", 1, Ids(3), {0, 1, 2}},
      {"9,=,x;1,=,1;", 1, Ids(3), {1}},
  };
  const ColArr cols = Structure();
  for (const Case& c : cases) {
    const FilterArr f = MakeFilters(c.line, "Test");
    EXPECT_EQ(PassingRows(f, Rows(c.col, c.cells), cols), c.kept) << c.line;
  }
}

TEST(Filters, EvaluationNeverReadsPastTheRow) {
  const ColArr cols = Structure();
  const FilterArr f = MakeFilters("5,=,FF;", "Short");
  // A row shorter than the table (and a table shorter than the row) leave the condition holding.
  const std::vector<std::string> shortRow = {"", "0", "x"};
  EXPECT_TRUE(RowPasses(f, shortRow, cols));
  EXPECT_TRUE(RowPasses(f, std::vector<std::string>{}, cols));
  EXPECT_TRUE(RowPasses(f, std::vector<std::string>(8, "00"), ColArr(3)));
  EXPECT_FALSE(RowPasses(f, std::vector<std::string>(8, "00"), cols));
}

TEST(Filters, EmptyLineHasNoConditions) {
  for (const char* line : {"", "   ", "\t"}) {
    EXPECT_TRUE(ParseFilterLine(line, "Empty").empty()) << "'" << line << "'";
  }
  EXPECT_TRUE(RowPasses(FilterArr{}, std::vector<std::string>{"", "0"}, Structure()));
}

TEST(Filters, MalformedLinesAreRefusedNamingTheFilter) {
  struct Case {
    const char* line;
    int32_t columnCount;
  };
  const Case cases[] = {
      {"x,=,1;", -1},          // column not a number
      {",=,1;", -1},           // empty column field
      {"-1,=,1;", -1},         // negative column
      {"20,=,1;", 8},          // beyond the table
      {"2,==,1;", -1},         // unknown operator
      {"2,,1;", -1},           // no operator
      {"2,=;", -1},            // two fields
      {"2;", -1},              // one field
      {"|2,=,1;", -1},         // empty first group
      {"2,=,1;||3,=,1;", -1},  // empty group in between
      {"  |  ", -1},           // only empty groups
      {"2,=,1;;3,=,1;", -1},   // empty condition
      {"2,=,1;|;", -1},        // a group of one empty condition
  };
  for (const Case& c : cases) {
    const std::string e = test::ErrorOf([&] { ParseFilterLine(c.line, "Tall", c.columnCount); });
    EXPECT_EQ(e.rfind("Filter \"Tall\" is malformed (group ", 0), 0u) << c.line << ": " << e;
  }
  EXPECT_EQ(test::ErrorOf([] { MakeFilters("8,>=,200;9,<,250;|6,=,1;7,~,2;", "Tall"); }),
            "Filter \"Tall\" is malformed (group 2, condition 2 \"7,~,2\"): \"~\" is not an operator");
  EXPECT_NO_THROW(ParseFilterLine("7,=,1;", "Tall", 8));
}

TEST(Filters, StoredFormRoundTrip) {
  const RFilterLine players = {{{8, ">=", "200"}, {9, "<", "250"}}, {{6, "=", "1"}}};
  EXPECT_EQ(WriteFilterLine(players), "8,>=,200;9,<,250;|6,=,1;");
  EXPECT_EQ(ParseFilterLine("8,>=,200;9,<,250;|6,=,1;", "x"), players);

  const RFilterLine blanks = {{{2, "=", "North Carolina"}, {3, "<>", ""}}};
  EXPECT_EQ(WriteFilterLine(blanks), "2,=,North Carolina;3,<>,;");
  EXPECT_EQ(ParseFilterLine(WriteFilterLine(blanks), "x"), blanks);

  // Further fields of a stored condition are ignored.
  EXPECT_EQ(ParseFilterLine("2,=,a,b;", "x"), (RFilterLine{{{2, "=", "a"}}}));
}

TEST(Filters, ValuesThatCannotBeStoredAreRefused) {
  for (const char* v : {"a,b", "a;b", "a|b", "a\nb", "a\rb", "\u2718"}) {
    const std::string why = CheckFilterValue(v);
    EXPECT_FALSE(why.empty()) << v;
    EXPECT_EQ(why.back(), '!') << why;
    EXPECT_THROW(WriteFilterLine({{{2, "=", v}}}), EGameFile) << v;
  }
  for (const char* v : {"", "North Carolina", "91.6", "caf\u00e9", "it\u2019s"})
    EXPECT_EQ(CheckFilterValue(v), "") << v;
  EXPECT_THROW(WriteFilterLine({{{-1, "=", "1"}}}), EGameFile);
  EXPECT_THROW(WriteFilterLine({{{2, "~", "1"}}}), EGameFile);
  EXPECT_THROW(WriteFilterLine({{{2, "=", "1"}}, {}}), EGameFile);
}
