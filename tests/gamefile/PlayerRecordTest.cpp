/*
 * Checks how fixed-size player records become cell texts and how typed texts go back into the
 * bytes. A layout table gives each column its form and offset. FieldText reads one cell,
 * AppendFieldTexts converts a run of them into a row, and StoreFieldText writes a text back or
 * refuses it. Columns are numbered from 2, so column c is layout entry c - 2 throughout. String
 * and link columns are checked for their place in the layout only, as their texts come from
 * outside the record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/GameFileError.h"
#include "gamefile/CellForms.h"
#include "gamefile/PlayerRecord.h"
#include "support/fixture/FieldStore.h"

namespace korvane {
namespace {

using test::FieldText;
using test::StoreFieldText;

// One expectation: a few bytes set in an otherwise zero record, and the text that a column must
// then show.
struct RCellCase {
  const char* what;
  int col;
  std::vector<std::pair<int, std::uint8_t>> bytes;  // offset -> byte, rest of the record is 0
  const char* text;
};

// Offsets are not checked against the record size, so a case must stay below kPlayerRecordSize. If
// an offset is listed twice, the later byte wins.
std::array<std::uint8_t, kPlayerRecordSize> Record(const std::vector<std::pair<int, std::uint8_t>>& bytes) {
  std::array<std::uint8_t, kPlayerRecordSize> r{};
  for (auto [off, b] : bytes) r[static_cast<std::size_t>(off)] = b;
  return r;
}

// The column must be 2 or more: a smaller one would turn into a huge index when cast to an
// unsigned type.
std::string Cell(int col, const std::vector<std::pair<int, std::uint8_t>>& bytes) {
  auto rec = Record(bytes);
  return FieldText(PlayerLayout()[static_cast<std::size_t>(col - 2)], ByteReader(rec));
}

// Several forms change rule part way through the byte range. Weight is 128 plus the byte below
// 0x80, and from there twice the byte plus one if the flag byte is non-zero: 0x7F gives 255, 0x80
// gives 256 or 257. Draft years add 2000 up to 46 and 1900 from 47 on, so 46 is 2046 and 47 is
// 1947.
TEST(PlayerRecord, CellTextForms) {
  // Bit fields count from the lowest bit and run on into the next byte. For YearsPro, the top two
  // bits of 0xC0 give 3 and the 7 in the following byte counts four times, which makes 31. Negated
  // fields read a signed byte and flip the sign, so 0x80 becomes 128 and not -128.
  const RCellCase cases[] = {
      {"weight below 128 ignores byte 0x11", 9, {{0x12, 0x7F}, {0x11, 0x01}}, "255"},
      {"weight 0x80 without flag", 9, {{0x12, 0x80}}, "256"},
      {"weight 0x80 with flag", 9, {{0x12, 0x80}, {0x11, 0x01}}, "257"},
      {"weight flag counts as any non-zero", 9, {{0x12, 0x80}, {0x11, 0x40}}, "257"},
      {"weight 0xFF without flag", 9, {{0x12, 0xFF}}, "510"},
      {"weight 0 byte", 9, {}, "128"},
      {"draft year 46", 17, {{0xB5, 46}}, "2046"},
      {"draft year 47", 17, {{0xB5, 47}}, "1947"},
      {"draft year 255", 17, {{0xB5, 255}}, "2155"},
      {"draft year 0", 17, {}, "2000"},
      {"height 0", 8, {}, "128"},
      {"height 255", 8, {{0x0E, 255}}, "383"},
      {"birth year 0", 12, {}, "1792"},
      {"rating 0", 50, {}, "25"},
      {"rating 1", 50, {{0x1B4, 1}}, "25.3"},
      {"rating 2", 51, {{0x1B5, 2}}, "25.6"},
      {"rating 200", 60, {{0x1BE, 200}}, "91.6"},
      {"rating 147", 87, {{0x1D9, 147}}, "74"},
      {"rating 225", 86, {{0x1D8, 225}}, "100"},
      {"rating 226", 86, {{0x1D8, 226}}, "100."},
      {"rating 252", 86, {{0x1D8, 252}}, "109"},
      {"rating 253", 86, {{0x1D8, 253}}, "109."},
      {"rating 255", 50, {{0x1B4, 255}}, "110"},
      {"chest size negated", 36, {{0x236, 0x80}}, "128"},
      {"chest protrusion negated", 37, {{0x237, 0xFF}}, "1"},
      {"shoulder thickness signed", 31, {{0x231, 0x80}}, "-128"},
      {"calves signed", 41, {{0x23B, 0x7F}}, "127"},
      {"SomeID signed 16", 42, {{0x38, 0xFF}, {0x39, 0xFF}}, "-1"},
      {"SomeID2 signed 16", 43, {{0x180, 0x00}, {0x181, 0x80}}, "-32768"},
      {"InjDaysLeft unsigned 16", 48, {{0x44, 0xFF}, {0x45, 0xFF}}, "65535"},
      {"portrait signed 16", 24, {{0x1C, 0xFE}, {0x1D, 0xFF}}, "-2"},
      {"CYear1 unsigned 32", 210, {{0x150, 0xFF}, {0x151, 0xFF}, {0x152, 0xFF}, {0x153, 0xFF}}, "4294967295"},
      {"CYear7 unsigned 32", 216, {{0x168, 0x01}, {0x16B, 0x80}}, "2147483649"},
      {"hex bytes in memory order",
       177,
       {{0xD4, 0x01}, {0xD5, 0x0A}, {0xD6, 0xB0}, {0xD7, 0xFF}},
       "010AB0FF"},
      {"last hex group", 206, {{0x148, 0xAB}, {0x14B, 0x01}}, "AB000001"},
      {"colour is RRGGBB from B G R A",
       236,
       {{0x84, 0x10}, {0x85, 0x20}, {0x86, 0x30}, {0x87, 0x40}},
       "302010"},
      {"last colour", 241, {{0x98, 0xFF}, {0x9A, 0x0C}}, "0C00FF"},
      {"YearsPro across bytes", 14, {{0x79, 0xC0}, {0x7A, 0x07}}, "31"},
      {"Number across bytes", 44, {{0x21, 0xE0}, {0x22, 0x0C}}, "103"},
      {"GenericF two bits", 23, {{0xAB, 0xC0}}, "3"},
      {"Hand single bit", 13, {{0xCF, 0x80}}, "1"},
      {"DraftRound bits 3-6 only", 18, {{0xCF, 0xFF}}, "15"},
      {"BirthDay bits 0-4 and PlType 5-7 share a byte", 10, {{0x20, 0xFF}}, "31"},
      {"PlType", 5, {{0x20, 0xA0}}, "5"},
      {"EyeColor 7-9", 29, {{0x7D, 0x80}, {0x7E, 0x02}}, "5"},
      {"Headband bits 5-6", 217, {{0x7D, 0x60}}, "3"},
      {"GLftHand 7-9", 222, {{0xA1, 0x80}, {0xA2, 0x03}}, "7"},
      {"GShsBrand 7-9", 233, {{0x80, 0x80}, {0x81, 0x01}}, "3"},
      {"tendency byte", 149, {{0x217, 200}}, "200"},
      {"hot spot byte", 174, {{0x230, 9}}, "9"},
      {"InjType byte", 49, {{0x78, 40}}, "40"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Cell(c.col, c.bytes), c.text) << c.what << " (column " << c.col << ")";
}

// A run converted in one loop, with a hex field longer than the room made for one cell between
// many of the longest decimal cells, behind cells already in the row.
TEST(PlayerRecord, ARunOfFieldsKeepsEveryTextAroundALongHexField) {
  std::array<std::uint8_t, 1100> rec{};
  // The pattern gives offsets 0 to 39 a top byte of 0x80 or more, so they read as negative
  // numbers. Offset 0 holds 80 83 86 89, which is 0x89868380 or -1987673216, as long as a 32-bit
  // decimal can get.
  for (std::size_t i = 0; i < rec.size(); ++i) rec[i] = static_cast<std::uint8_t>(0x80 + 3 * i);
  std::vector<RFieldForm> fields;
  std::vector<std::string> want{"before"};
  // Adds a field and its expected text together so both lists stay in the same order. The value is
  // copied with memcpy because most of the offsets are not aligned for a 32-bit read.
  auto s32 = [&](std::uint16_t at) {
    fields.push_back({TCellForm::fmS32, at});
    std::int32_t v;
    std::memcpy(&v, rec.data() + at, 4);  // little-endian host, as the fixtures assume
    want.push_back(std::to_string(v));
  };
  for (int i = 0; i < 150; ++i) s32(static_cast<std::uint16_t>(i % 60));
  fields.push_back({TCellForm::fmHex, 4, 0, 0, 1000});  // more than the room left in the row
  std::string hex;
  // Byte 4 up to byte 1003 gives 2000 digits, high half of each byte first. The array is 1100
  // bytes long so that this field fits inside it.
  for (std::size_t i = 4; i < 1004; ++i) {
    hex += "0123456789ABCDEF"[rec[i] >> 4];
    hex += "0123456789ABCDEF"[rec[i] & 15];
  }
  want.push_back(hex);
  // Runs through the offsets backwards, so cells left over from the first run or shifted by the
  // hex field would not match by accident.
  for (int i = 0; i < 150; ++i) s32(static_cast<std::uint16_t>(59 - i % 60));
  fields.push_back({TCellForm::fmU8, 7});
  want.push_back(std::to_string(rec[7]));

  TTextRowBuilder row;
  row.Add("before");
  // The builder already holds a cell, so the texts must be appended behind it, and growing the row
  // must keep it intact.
  AppendFieldTexts(fields, rec.data(), row);
  EXPECT_EQ(row.Finish().ToStrings(), want);
}

// A rating is 25 plus a third of the byte, cut to four characters. From 100 on only the point is
// left of the fraction, so bytes 226 and 227 both show "100." and the text no longer identifies
// the byte.
TEST(PlayerRecord, EveryRatingByteCutsToFourCharacters) {
  for (int b = 0; b < 256; ++b) {
    const std::string& t = RatingText(static_cast<std::uint8_t>(b));
    const int whole = 25 + b / 3;
    std::string expect = std::to_string(whole);
    if (b % 3 != 0) {
      expect += ".";
      if (whole < 100) expect += (b % 3 == 1 ? "3" : "6");
    }
    EXPECT_EQ(t, expect) << "byte " << b;
  }
}

TEST(PlayerRecord, LayoutReadsEachNamedFieldOnce) {
  // Names in lookup order, then the five links with their target slots.
  const auto& l = PlayerLayout();
  std::vector<int> names, links;
  // Collects string offsets and link columns in column order, so an extra, missing or moved field
  // changes the list and fails the comparison.
  for (int i = 0; i < kPlayerColumns; ++i) {
    if (l[i].Form == TCellForm::fmString) names.push_back(l[i].Offset);
    if (l[i].Form == TCellForm::fmLink) links.push_back(i + 2);
  }
  EXPECT_EQ(names, (std::vector<int>{0x00, 0x04, 0x14C}));
  EXPECT_EQ(links, (std::vector<int>{15, 16, 25, 45, 46}));
  EXPECT_EQ(l[15 - 2].Extra, 10);
  EXPECT_EQ(l[16 - 2].Extra, 9);
  EXPECT_EQ(l[25 - 2].Extra, 25);
  EXPECT_EQ(l[45 - 2].Extra, 9);
  EXPECT_EQ(l[46 - 2].Offset, 0x178);
}

TEST(PlayerRecord, FieldOutsideRecordIsAnErrorNotARead) {
  // The record ends at byte 7. A 32-bit read at 6 would need bytes up to 9. The bit field at 7
  // runs past bit 7 and needs byte 8, while the one at 6 ends in byte 7 and is still allowed.
  std::array<std::uint8_t, 8> small{};
  const ByteReader r(small, "slot 3", 1000);
  EXPECT_THROW(FieldText(RFieldForm{TCellForm::fmU32, 6}, r), EGameFile);
  EXPECT_THROW(FieldText(RFieldForm{TCellForm::fmBits, 7, 6, 10}, r), EGameFile);
  EXPECT_EQ(FieldText(RFieldForm{TCellForm::fmBits, 6, 6, 9}, r), "0");
  std::array<std::uint8_t, 8> out{};
  // A field outside the record throws, unlike a text the field cannot hold, for which the store
  // returns false.
  EXPECT_THROW(StoreFieldText(RFieldForm{TCellForm::fmU16, 7}, out, "1"), EGameFile);
}

// Storing the text a field shows gives back a record that shows the same text, for every column
// and for random records, and touches no byte outside the field.
TEST(PlayerRecord, StoredCellTextReadsBackTheSame) {
  // The fixed seed makes each run use the same records, so a failure can be repeated.
  std::mt19937 rng(1234);
  const auto& layout = PlayerLayout();
  for (int round = 0; round < 200; ++round) {
    std::array<std::uint8_t, kPlayerRecordSize> src{};
    for (auto& b : src) b = static_cast<std::uint8_t>(rng());
    for (int i = 0; i < kPlayerColumns; ++i) {
      const RFieldForm& f = layout[static_cast<std::size_t>(i)];
      // These cells hold a pointer, and their text comes from the string pool or another table, so
      // the record alone cannot reproduce it.
      if (f.Form == TCellForm::fmString || f.Form == TCellForm::fmLink) continue;
      const std::string text = FieldText(f, ByteReader(src));
      std::array<std::uint8_t, kPlayerRecordSize> dst{};
      // The target starts with random bytes unrelated to the source, so a store that leaves part
      // of its field unwritten shows a different text.
      for (auto& b : dst) b = static_cast<std::uint8_t>(rng());
      const auto before = dst;
      ASSERT_TRUE(StoreFieldText(f, dst, text)) << "column " << i + 2 << " text " << text;
      // Compares texts and not bytes, because different bytes can show the same text, as ratings
      // above 100 and non-zero weight flags do.
      EXPECT_EQ(FieldText(f, ByteReader(dst)), text) << "column " << i + 2;
      const auto from = static_cast<std::ptrdiff_t>(f.Offset);
      // Works in whole bytes. Neighbouring bit fields that share a byte with this one are not
      // covered by the comparison. For weight the span has to include both the flag at 0x11 and
      // the value at 0x12.
      const auto to = from + FieldWidth(f);
      ASSERT_TRUE(std::equal(dst.begin(), dst.begin() + from, before.begin()) &&
                  std::equal(dst.begin() + to, dst.end(), before.begin() + to))
          << "column " << i + 2 << " changed a byte outside its field";
    }
  }
}

// Most numeric cases sit just outside a range: height spans 128 to 383, and weight ends at 511,
// which is twice 0xFF plus the flag. Hex texts need the exact number of digits, and an empty or
// space-led number is refused.
TEST(PlayerRecord, StoreRefusesTextsTheFieldCannotHold) {
  struct RCase {
    int col;
    const char* text;
  } refused[] = {
      {8, "127"},  {8, "384"},   {9, "512"},       {9, "127"},        {17, "1946"},        {17, "2156"},
      {31, "128"}, {36, "-128"}, {42, "32768"},    {48, "-1"},        {210, "4294967296"}, {210, "-1"},
      {13, "2"},   {44, "128"},  {177, "010AB0F"}, {177, "010AB0FG"}, {236, "30201"},      {50, "24.9"},
      {50, "abc"}, {6, ""},      {6, " 1"},
  };
  for (const auto& c : refused) {
    std::array<std::uint8_t, kPlayerRecordSize> rec{};
    // The non-zero fill exposes a store that clears or half writes the field before it finds the
    // text unusable.
    rec.fill(0x5A);
    const auto before = rec;
    EXPECT_FALSE(StoreFieldText(PlayerLayout()[static_cast<std::size_t>(c.col - 2)], rec, c.text))
        << "column " << c.col << " text '" << c.text << "'";
    EXPECT_EQ(rec, before) << "column " << c.col;
  }
  // Typed texts that are not the form's own still land on the nearest value.
  std::array<std::uint8_t, kPlayerRecordSize> rec{};
  // Byte 200 stands for 25 + 200/3, about 91.67, and byte 199 for about 91.33, so 91.65 goes to
  // 200.
  ASSERT_TRUE(StoreFieldText(PlayerLayout()[50 - 2], rec, "91.65"));
  EXPECT_EQ(rec[0x1B4], 200);
  ASSERT_TRUE(StoreFieldText(PlayerLayout()[36 - 2], rec, "128"));
  EXPECT_EQ(rec[0x236], 0x80);
  // 257 is odd, so it splits into 0x80 in the value byte and 1 in the flag byte. Both have to be
  // written.
  ASSERT_TRUE(StoreFieldText(PlayerLayout()[9 - 2], rec, "257"));
  EXPECT_EQ(rec[0x11], 1);
  EXPECT_EQ(rec[0x12], 0x80);
}

}  // namespace
}  // namespace korvane
