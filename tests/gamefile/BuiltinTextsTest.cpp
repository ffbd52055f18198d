/*
 * Pins the built-in structures and captions texts to exact line ends, counts, order and sample
 * values, so an edit that shifts a column or drops a name fails here. The texts are looked at in
 * two ways: as stored bytes, for line ends and line lengths, and as parsed blocks, for columns,
 * captions and groups. Small helpers bring each form into a shape that is easy to compare. The
 * last test writes a resource to disk and covers the ways that can fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "base/Definitions.h"
#include "base/TextHelpers.h"
#include "resources/Builtin.h"
#include "support/BuiltinTexts.h"
#include "support/TestData.h"

using namespace korvane;
using korvane::test::BuiltinBytes;
using korvane::test::BuiltinCaptions;
using korvane::test::BuiltinStructs;

namespace {

// Rebuilds the group line as name:count pieces and checks on the way that the groups leave no gap.
// The first must start at column 2, after the two implicit columns, and each later one where the
// one before ended: Name:2,Bio:19 gives starts 2 and 4, and the group after Bio must start at 23.
std::string GroupLine(const GroupArr& groups) {
  std::string line;
  int32_t next = 2;
  for (const RGroup& g : groups) {
    EXPECT_EQ(g._from, next) << g.name;
    // Counting goes on from the group's own start, so one shifted start does not make every later
    // group fail as well.
    next = g._from + g.num;
    if (!line.empty()) line += ",";
    line += g.name + ":" + std::to_string(g.num);
  }
  return line;
}

// Splits at CR LF without decoding, so the sizes measured on these lines are bytes of the stored
// text. Empty lines are kept, and a tail without a line end is dropped.
std::vector<std::string> RawLines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < bytes.size()) {
    const size_t at = bytes.find("\r\n", from);
    if (at == std::string::npos) break;
    lines.push_back(bytes.substr(from, at - from));
    from = at + 2;
  }
  return lines;
}

// The lookups take signed 32-bit keys. This key is above 0x7FFFFFFF, so it is written unsigned and
// cast, and becomes a negative number.
constexpr int32_t kPlayers = static_cast<int32_t>(0xB3DC339Eu);
constexpr int32_t kTeams = 0x23E62E2F;

}  // namespace

TEST(BuiltinTexts, AreWindows1252WithCrLfOnEveryLine) {
  for (const char* name : {"StructuresNBA2K10.txt", "CaptionsNBA2K10.txt"}) {
    const std::string b = BuiltinBytes(name);
    // Without this, size() - 2 below would wrap round on a text shorter than two bytes.
    ASSERT_GE(b.size(), 2u);
    EXPECT_EQ(b.substr(b.size() - 2), "\r\n") << name;
    for (size_t i = 0; i < b.size(); ++i) {
      // Both directions are needed: this one finds an LF without its CR, the next one a CR without
      // its LF.
      if (b[i] == '\n') {
        ASSERT_TRUE(i > 0 && b[i - 1] == '\r') << name << " byte " << i;
      }
      if (b[i] == '\r') {
        ASSERT_TRUE(i + 1 < b.size() && b[i + 1] == '\n') << name << " byte " << i;
      }
    }
  }
  // The apostrophe of the player type names is the code page's 0x92.
  EXPECT_NE(BuiltinBytes("StructuresNBA2K10.txt").find("Slot for CT\x92s players"), std::string::npos);
}

TEST(BuiltinTexts, PlayerBlock) {
  const ColArr& cols = *BuiltinStructs().GetStruct(kPlayers);
  const StrArr& caps = BuiltinCaptions().GetCaption(kPlayers);
  // Both counts include the two implicit columns, so index 2 is the first column written in the
  // text, and the ten group counts below add up to 240.
  ASSERT_EQ(cols.size(), 242u);
  ASSERT_EQ(caps.size(), 242u);
  EXPECT_EQ(GroupLine(*BuiltinStructs().GetGroups(kPlayers)),
            "Name:2,Bio:19,Appearance:21,Status:6,Skills:38,Tendencies:62,Hot Spots:25,"
            "Animations:32,Contract:10,Gear:25");

  EXPECT_EQ(caps[2], "Last_Name");
  EXPECT_EQ(caps[25], "HS_ID        (Head Shape ID)");
  EXPECT_EQ(caps[175], "ALayUp       (Animation  (Signature) - LayUp Package)");
  EXPECT_EQ(caps[241], "GShsACol3    (Gear - Shoes - Away Dominant Color)");
  // The short version drops the padding and the bracketed explanation.
  EXPECT_EQ(GetShortVersion(caps[175]), "ALayUp");

  EXPECT_EQ(cols[2].CType, ftName);
  // The 0x92 byte of the stored text arrives here as U+2019 in UTF-8, so the parsed value differs
  // from the raw bytes.
  EXPECT_EQ(cols[5].Values[1], "Slot for CT\u2019s players");
  // An empty name keeps its place in the list; if it were dropped, the values after it would move
  // down by one and cells would show the wrong name.
  EXPECT_EQ(cols[5].Values[3], "");
  EXPECT_EQ(cols[15].CType, ftLink);
  EXPECT_EQ(cols[15].Link, 8);
  EXPECT_EQ(cols[18].Values[2], "2nd Round");
  EXPECT_EQ(cols[50].DType, dtDouble);
  EXPECT_EQ(cols[50].MaxV, 110.3);
  EXPECT_EQ(cols[177].DType, dtHex);
  EXPECT_EQ(cols[210].MaxV, 2147483647);
  EXPECT_EQ(cols[218].Values.size(), 9u);
  EXPECT_EQ(cols[236].CType, ftColor);

  // The enumerations whose names were partly unknown keep their value counts.
  EXPECT_EQ(cols[175].Values.size(), 14u);
  EXPECT_EQ(cols[175].Values[4], "All-Star Guard");
  EXPECT_EQ(cols[176].Values.size(), 23u);
  EXPECT_EQ(cols[176].Values[5], "Air");
  EXPECT_EQ(cols[233].Values.size(), 8u);
  EXPECT_EQ(cols[233].Values[7], "7");

  // The injury line is 587 characters with 41 names.
  const std::vector<std::string> lines = RawLines(BuiltinBytes("StructuresNBA2K10.txt"));
  const auto injury = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.rfind(";Enum,Healthy,", 0) == 0; });
  // Stops the test here, because the iterator is dereferenced next.
  ASSERT_NE(injury, lines.end());
  EXPECT_EQ(injury->size(), 587u);
  ASSERT_EQ(cols[49].Values.size(), 41u);
  EXPECT_EQ(cols[49].Values[40], "Torn labrum");
}

TEST(BuiltinTexts, EveryBlockInOrderWithItsCounts) {
  struct Block {
    uint32_t key;
    size_t columns;
    size_t captions;
  };
  // Key, columns and captions of each block, in the order of the texts. Both counts include the
  // two implicit entries, so a block with 2 captions has no caption lines of its own, even where
  // it has 3, 4 or 8 columns.
  const Block blocks[] = {
      {0x21363E77, 3, 2},     {0xB3DC339E, 242, 242}, {0x27E04525, 3, 3},   {0x3BEA3DF2, 17, 17},
      {0x23E62E2F, 142, 142}, {0x6029C897, 3, 3},     {0x257ACFB7, 33, 33}, {0xD6B57BB4, 23, 23},
      {0x7DD89CC2, 4, 2},     {0x4FBDD404, 6, 6},     {0xE5DD9BA6, 30, 30}, {0xC549F846, 102, 102},
      {0x84F978AD, 15, 15},   {0x6E3CDAFB, 4, 4},     {0x2184A6FB, 8, 2},   {0x4107162D, 4, 2},
      {0xC87A1D24, 4, 2},
  };
  // The loop below indexes both key lists up to the size of this table, so a shorter list has to
  // end the test first.
  ASSERT_EQ(BuiltinStructs().TypeIDs.size(), std::size(blocks));
  ASSERT_EQ(BuiltinCaptions().TypeIDs.size(), std::size(blocks));
  for (size_t i = 0; i < std::size(blocks); ++i) {
    const int32_t key = static_cast<int32_t>(blocks[i].key);
    EXPECT_EQ(BuiltinStructs().TypeIDs[i], key) << "block " << i;
    EXPECT_EQ(BuiltinCaptions().TypeIDs[i], key) << "block " << i;
    EXPECT_EQ(BuiltinStructs().GetStruct(key)->size(), blocks[i].columns) << std::hex << blocks[i].key;
    EXPECT_EQ(BuiltinCaptions().GetCaption(key).size(), blocks[i].captions) << std::hex << blocks[i].key;
  }
}

TEST(BuiltinTexts, TeamBlock) {
  EXPECT_EQ(GroupLine(*BuiltinStructs().GetGroups(kTeams)),
            "Name:5,Parameters:4,Relatives:8,Rotations:41,Situationals:35,Staff:7,Statistics:20,Records:20");
  // The 350-character division line holds 12 names.
  const std::vector<std::string> lines = RawLines(BuiltinBytes("StructuresNBA2K10.txt"));
  // The line is found by its length alone, and the first match is taken. Another line of 350 bytes
  // placed earlier in the text would be picked instead.
  const auto division =
      std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.size() == 350; });
  ASSERT_NE(division, lines.end());
  // The raw line is loaded on its own, so the count of names does not depend on the block or
  // column it belongs to.
  RColumn c;
  c.Load(*division);
  EXPECT_EQ(c.Values.size(), 12u);
}

TEST(BuiltinResource, SavesByReplacingTheFileAndReportsOneItCannotWrite) {
  test::TempDir dir;
  const auto file = dir.path() / "Captions.txt";
  // The old file is 100 bytes longer than the resource. A write that did not truncate would leave
  // x characters at the end, and the comparison below would see them.
  test::WriteFileBytes(file, std::string(BuiltinBytes("CaptionsNBA2K10.txt").size() + 100, 'x'));
  ASSERT_TRUE(SaveBuiltinResource(QStringLiteral("CaptionsNBA2K10.txt"), file));
  EXPECT_EQ(test::ReadFileBytes(file), BuiltinBytes("CaptionsNBA2K10.txt"));  // nothing of the old file left
  // The two failures are kept apart: a target in a folder that does not exist gives false, while
  // an unknown resource name throws.
  EXPECT_FALSE(SaveBuiltinResource(QStringLiteral("CaptionsNBA2K10.txt"), dir.path() / "none" / "x.txt"));
  EXPECT_THROW(SaveBuiltinResource(QStringLiteral("NoSuchResource.txt"), file), std::runtime_error);
}
