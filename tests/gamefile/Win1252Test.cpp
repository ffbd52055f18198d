/*
 * Checks the conversion between UTF-8 and Windows-1252 in both directions, and the two ways
 * encoding fails: an empty optional from TryEncodeWin1252, an error text naming the code point
 * from EncodeWin1252.
 */
#include <gtest/gtest.h>

#include "base/GameFileError.h"
#include "base/Win1252.h"
#include "support/GameFileErrors.h"

using namespace korvane;

TEST(Win1252, RoundTripsTheNonAsciiCharactersOfTheBuiltInTexts) {
  // U+2019 and U+2013 are 0x92 and 0x96 in the code page.
  EXPECT_EQ(EncodeWin1252("it\u2019s \u2013 \u00e9"), std::string("it\x92s \x96 \xe9"));
  EXPECT_EQ(DecodeWin1252(std::string("it\x92s \x96 \xe9")), "it\u2019s \u2013 \u00e9");
}

TEST(Win1252, ReportsACharacterTheCodePageLacks) {
  EXPECT_FALSE(TryEncodeWin1252("\u2718").has_value());
  EXPECT_FALSE(TryEncodeWin1252("\xff\xfe").has_value());  // not UTF-8
  const std::string e = test::ErrorOf([] { EncodeWin1252("ab\u2588"); });
  EXPECT_NE(e.find("U+2588"), std::string::npos) << e;
}
