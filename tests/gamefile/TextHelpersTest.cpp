/*
 * Pins down how text becomes numbers and back, and how the small string helpers cut, clean and
 * compare text. Most tests run a table of cases through one function and print the failing text in
 * quotes, so that blanks stay visible. The TryStrTo functions report unreadable text with an empty
 * optional, while StrToInt and StrToFloat throw for it.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "base/GameFileError.h"
#include "base/TextHelpers.h"
#include "support/GameFileErrors.h"

using namespace korvane;

TEST(TextHelpers, IntegerReading) {
  struct Case {
    const char* text;
    std::optional<int32_t> value;
  };
  // Leading spaces are accepted, trailing ones are not, and at most one sign may come first. Hex
  // takes the prefix $, x or 0x and up to eight significant digits, whose bits become the signed
  // value: $80000000 is 2147483648 - 4294967296 = -2147483648. The same number in decimal is out
  // of range and refused.
  const Case cases[] = {
      {"0", 0},
      {"255", 255},
      {"  7", 7},
      {"+7", 7},
      {"-128", -128},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"0000000000012", 12},
      {"007", 7},
      {"123456789", 123456789},    // the longest text of plain digits read directly
      {"1234567890", 1234567890},  // one digit more: the full reading
      {"12345678a", std::nullopt},
      {"$FF", 255},
      {"$ff", 255},
      {"xA0", 160},
      {"XA0", 160},
      {"0x10", 16},
      {"0X10", 16},
      {"-$10", -16},
      {"$7FFFFFFF", 2147483647},
      {"$80000000", std::numeric_limits<int32_t>::min()},
      {"$B3DC339E", static_cast<int32_t>(0xB3DC339Eu)},
      {"$FFFFFFFF", -1},
      {"$000000001", 1},  // leading zeros are not significant
      {"", std::nullopt},
      {" ", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"7 ", std::nullopt},  // nothing may follow
      {"1.5", std::nullopt},
      {"abc", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"$100000000", std::nullopt},  // nine significant digits
      {"$FG", std::nullopt},
      {"+-1", std::nullopt},
      {"\t1", std::nullopt},
      {"1e3", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TryStrToInt(c.text), c.value) << "'" << c.text << "'";
  }
}

TEST(TextHelpers, StrToIntThrowsAConversionErrorNamingTheText) {
  EXPECT_EQ(StrToInt("$21363E77"), 0x21363E77);
  // The message quotes the text as given, so a user can find the bad value.
  EXPECT_EQ(test::ErrorOf([] { StrToInt("abc"); }), "'abc' is not a valid integer value");
}

TEST(TextHelpers, DecimalReading) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  // Spaces are allowed on both sides here, unlike in integers. Only a point separates decimals,
  // and words such as inf or hex floats are refused. Too large gives no value, too small gives
  // zero: the smallest double is about 4.9e-324, and 2e-324 is less than half of it, so it rounds
  // to 0.
  const Case cases[] = {
      {"25", 25.0},
      {"91.6", 91.6},
      {"-0.5", -0.5},
      {"+3", 3.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"1.5E-2", 0.015},
      {" 2 ", 2.0},
      {"110.3", 110.3},
      {"", std::nullopt},
      {"91,6", std::nullopt},
      {"1,000", std::nullopt},
      {".", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x1p3", std::nullopt},
      {"1e", std::nullopt},
      {"- 1", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1e999", std::nullopt},
      // below the smallest double: zero, not "no number"
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
      {"2e-324", 0.0},
      {"123e-99999999999999999999", 0.0},
      {"4.9e-324", 4.9e-324},
      {"1e-400x", std::nullopt},
      {"1e-", std::nullopt},
      {"-1e400", std::nullopt},
  };
  for (const Case& c : cases) {
    // -0.0 and 0.0 compare equal, so this loop can't see a lost sign; the signbit checks below do
    // that.
    EXPECT_EQ(TryStrToFloat(c.text), c.value) << "'" << c.text << "'";
  }
  // This is 1e-401 written without an exponent, so an underflow must be recognised from the digits
  // alone.
  const std::string tiny = "0." + std::string(400, '0') + "1";
  EXPECT_EQ(TryStrToFloat(tiny), 0.0);
  EXPECT_EQ(TryStrToFloat("1" + std::string(400, '0') + "e-800"), 0.0);
  EXPECT_EQ(TryStrToFloat("0." + std::string(400, '0') + "1e+800"), std::nullopt);  // 1e399
  // the sign stays with the zero
  EXPECT_TRUE(std::signbit(*TryStrToFloat("-" + tiny)));
  EXPECT_FALSE(std::signbit(*TryStrToFloat(tiny)));
  EXPECT_THROW(StrToFloat("x"), EGameFile);
}

TEST(TextHelpers, DecimalReadingIgnoresTheLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // A copy is needed because a later setlocale call may overwrite the string that the returned
  // pointer refers to.
  std::string saved = old ? old : "C";
  // A locale with "," as separator, where one is installed; the reading must not follow it.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) {
    EXPECT_EQ(TryStrToFloat("91.6"), 91.6);
    EXPECT_EQ(TryStrToFloat("91,6"), std::nullopt);
    EXPECT_EQ(FormatFloat15(91.6), "91.6");
  }
  // The locale holds for the whole process, so it must be put back for the tests that follow. The
  // checks above use EXPECT, which carries on after a failure and so always reaches this line.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(TextHelpers, FormatFloat15) {
  struct Case {
    double value;
    const char* text;
  };
  // At most 15 significant digits are kept: 25 + 227 / 3 has three before the point and twelve
  // after it. Plain notation runs from 0.00001 up to 1e14, which is 15 digits long; 0.000001 and
  // 1e15 switch to an exponent. Trailing zeros and the sign of a negative zero are dropped.
  const Case cases[] = {
      {75, "75"},
      {0.5, "0.5"},
      {-0.5, "-0.5"},
      {2147483648.0, "2147483648"},
      {91.6 + 0.1, "91.7"},  // 91.69999999999999 at 17 digits
      {70 + 5, "75"},
      {25 + 227.0 / 3, "100.666666666667"},
      {1.0 / 3, "0.333333333333333"},
      {0.00001, "0.00001"},
      {0.000015, "0.000015"},
      {0.000001, "1E-6"},
      {1.5e-7, "1.5E-7"},
      {1e14, "100000000000000"},
      {1e15, "1E15"},
      {123456789012345678.0, "1.23456789012346E17"},
      {9.9999999999999999, "10"},
      {-0.0, "0"},
      {0.0, "0"},
      {std::numeric_limits<double>::infinity(), "INF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatFloat15(c.value), c.text) << c.text;
  }
}

// The string functions of the definitions, as the table definitions list their cases.
TEST(TextHelpers, SplitDeleteAllGetShortVersion) {
  struct SplitCase {
    const char* text;
    char delimiter;
    StrArr parts;
  };
  // One empty part at the end is dropped, but only one: "a,b,," splits into a, b and two empty
  // parts and keeps the first of them. Empty text still gives one empty part, so callers can read
  // the first element in every case.
  const SplitCase splits[] = {
      {"a,,b", ',', {"a", "", "b"}},
      {"a,b,", ',', {"a", "b"}},
      {"a,b,,", ',', {"a", "b", ""}},
      {"", ',', {""}},
      {",", ',', {""}},
      {" x ; y ", ';', {"x", "y"}},
      {"\tx\r\n,y", ',', {"x", "y"}},  // control characters are trimmed too
      {"Name:2", ':', {"Name", "2"}},
      {"no delimiter", ',', {"no delimiter"}},
  };
  for (const SplitCase& c : splits) {
    EXPECT_EQ(Split(c.text, c.delimiter), c.parts) << "'" << c.text << "'";
  }

  struct Pair {
    const char* a;
    const char* b;
    const char* result;
  };
  // Removal repeats until nothing matches: "aaabbb" becomes "aabb", then "ab", then empty. Matches
  // are taken from the left, so "ababa" without "aba" leaves "ba". An empty pattern leaves the
  // text alone.
  const Pair deletes[] = {
      {"ab", "aabb", ""},  // the second occurrence arises only from the first removal
      {"ab", "xabyab", "xy"}, {"ab", "aaabbb", ""},   {"", "text", "text"},
      {"zz", "text", "text"}, {"aba", "ababa", "ba"},
  };
  for (const Pair& c : deletes) {
    EXPECT_EQ(DeleteAll(c.a, c.b), c.result) << "'" << c.a << "' from '" << c.b << "'";
  }

  // The text is cut at the first parenthesis and trimmed. Without a parenthesis it comes back
  // untouched, which is why " ID " keeps its spaces.
  const std::pair<const char*, const char*> shorts[] = {
      {"GID         (Graphics ID)", "GID"}, {"(x)", ""},         {" ID ", " ID "},
      {"Last_Name", "Last_Name"},           {" a (b) (c)", "a"},
  };
  for (const auto& [text, result] : shorts) {
    EXPECT_EQ(GetShortVersion(text), result) << "'" << text << "'";
  }
}

TEST(TextHelpers, SplitLongTextHasNoLimits) {
  std::string text;
  // The text ends in a comma, so the count of exactly 5000 also depends on the dropped empty part
  // at the end.
  for (int i = 0; i < 5000; ++i) text += std::to_string(i) + ",";
  const StrArr parts = Split(text, ',');
  ASSERT_EQ(parts.size(), 5000u);
  EXPECT_EQ(parts[4999], "4999");
}

// The fixed width keeps leading zeros, and negative keys show their 32-bit pattern, a form that
// StrToInt reads back to the same value.
TEST(TextHelpers, KeyTextIsEightUpperCaseHexDigits) {
  EXPECT_EQ(KeyText(0x21363E77), "$21363E77");
  EXPECT_EQ(KeyText(static_cast<int32_t>(0xB3DC339Eu)), "$B3DC339E");  // negative as a 32-bit value
  EXPECT_EQ(KeyText(0x2A), "$0000002A");
  EXPECT_EQ(KeyText(-1), "$FFFFFFFF");
}

TEST(TextHelpers, TextsCompareInUtf16CodeUnitOrder) {
  // U+1F600 is a surrogate pair in UTF-16 and so sorts before U+FFFD, unlike its UTF-8 bytes.
  EXPECT_LT(CompareUtf16Order("\xF0\x9F\x98\x80", "\xEF\xBF\xBD"), 0);
  // The first code units decide: D83D, the high surrogate of U+1F600, is below FFFD. As UTF-8 the
  // order would be reversed, since F0 is above EF. Swapping the arguments must swap the sign.
  EXPECT_GT(CompareUtf16Order("\xEF\xBF\xBD", "\xF0\x9F\x98\x80"), 0);
  EXPECT_LT(CompareUtf16Order("\xC3\xA9", "\xE2\x96\xB2"), 0);  // é before ▲
  EXPECT_EQ(CompareUtf16Order("\xE2\x96\xB2 ID", "\xE2\x96\xB2 ID"), 0);
}
