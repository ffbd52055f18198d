/*
 * Covers the parsing of the structures and captions texts and the check of a cell text against its
 * column. A structures block is a key line, a group line and column lines; a captions block is a
 * key line followed by captions. Both kinds of block are found by key and begin with two implicit
 * entries that the text does not contain. The tests go from single lines to whole texts given as
 * bytes and then to files, ending with the load functions that hand out the same parsed object
 * while a file stays unchanged.
 */
#include <gtest/gtest.h>

#include "base/Definitions.h"
#include "base/GameFileError.h"
#include "support/GameFileErrors.h"
#include "support/TestData.h"

using namespace korvane;
using korvane::test::ErrorOf;

namespace {

// Loads one column line without a block around it. A line outside the format throws from here,
// which the test of bad lines relies on.
RColumn Column(const char* line) {
  RColumn c;
  c.Load(line);
  return c;
}

}  // namespace

TEST(Definitions, ColumnLineLoad) {
  const RColumn name = Column("Name;String,-1");
  EXPECT_EQ(name.CType, ftName);
  EXPECT_EQ(name.DType, dtString);
  // A length of -1 sets no limit, as the check of a long text further down shows.
  EXPECT_EQ(name.MaxLn, -1);

  const RColumn link = Column("Link:8;Int,-1,9999");
  EXPECT_EQ(link.CType, ftLink);
  EXPECT_EQ(link.Link, 8);
  EXPECT_EQ(link.DType, dtInt);
  EXPECT_EQ(link.MinV, -1);
  EXPECT_EQ(link.MaxV, 9999);

  const RColumn color = Column("Color;Hex,6");
  EXPECT_EQ(color.CType, ftColor);
  EXPECT_EQ(color.DType, dtHex);
  EXPECT_EQ(color.MaxLn, 6);

  const RColumn dbl = Column(";Double,25,110.3");
  EXPECT_EQ(dbl.CType, ftNone);
  EXPECT_EQ(dbl.DType, dtDouble);
  EXPECT_EQ(dbl.MinV, 25);
  EXPECT_EQ(dbl.MaxV, 110.3);
  EXPECT_EQ(dbl.MaxLn, 0);  // fields the type does not use stay zero
  EXPECT_TRUE(dbl.Values.empty());

  // The space before 2nd Round is trimmed. A value's number is its position from 0, so 2nd Round
  // is 2.
  const RColumn draft = Column(";Enum,Undrafted,1st Round, 2nd Round,3,4,5,6,7,8,9,10,11,12,13,14,15");
  EXPECT_EQ(draft.DType, dtEnum);
  ASSERT_EQ(draft.Values.size(), 16u);
  EXPECT_EQ(draft.Values[2], "2nd Round");

  // Spaces round the kind and the type are dropped. A kind word that is not known gives ftNone
  // rather than an error.
  EXPECT_EQ(Column(" Other ; Bool ").DType, dtBool);
  EXPECT_EQ(Column("Other;Bool").CType, ftNone);
  EXPECT_EQ(Column("name;Bool").CType, ftNone);    // kind words match case
  EXPECT_EQ(Column(";Choice,a,b").DType, dtEnum);  // any other type word is an enumeration
  EXPECT_EQ(Column(";int,1,2").DType, dtEnum);
}

TEST(Definitions, ColumnLinesOutsideTheFormatAreReported) {
  // Each line breaks one rule of the format. Numbers too large for their field are refused, not
  // cut to size: in a byte, 300 would turn into 44 and the link would point somewhere else.
  const char* bad[] = {
      "Name,String",       // no ";"
      "Name;",             // no type
      "Link;Int,0,9",      // link without number
      "Link:x;Int,0,9",    // link number not an integer
      "Link:300;Int,0,9",  // link number beyond a byte
      ";Int,0",            // one bound
      ";Int,a,9",          // bound not an integer
      ";Double,1",         // one bound
      ";String",           // no length
      ";String,70000",     // length beyond 16 bits
      ";Hex",              // no digit count
  };
  for (const char* line : bad) EXPECT_THROW(Column(line), EGameFile) << line;
  EXPECT_EQ(Column(";Double,1,9,5").MaxV, 9);  // further pieces are ignored
}

TEST(Definitions, Check) {
  struct Case {
    const char* line;
    const char* text;
    bool valid;
  };
  // An Enum cell holds the position of a value, not its name, so a,,b allows 0 to 2 with the empty
  // name counted. String lengths count characters, not bytes. Hex needs exactly the given number
  // of digits, in either case, without sign or space. Int accepts a leading space and the $ form,
  // where $FF is 255, but nothing after the number. An empty Double passes.
  const Case cases[] = {
      {";Enum,a,,b", "2", true},
      {";Enum,a,,b", "0", true},
      {";Enum,a,,b", "3", false},
      {";Enum,a,,b", "-1", false},
      {";Enum,a,,b", "x", false},
      {";String,1", "", true},
      {";String,1", "\u2718", true},  // one character, three bytes
      {";String,1", "ab", false},
      {";String,-1", "any text at all, of any length", true},
      {";Hex,6", "00ff00", true},
      {";Hex,6", "A0B0C0", true},
      {";Hex,6", "FF00", false},
      {";Hex,6", "GG0000", false},
      {";Hex,6", "-FFFFF", false},
      {";Hex,6", " FFFFF", false},
      {";Hex,8", "FFFFFFFF", true},
      {";Int,0,255", "255", true},
      {";Int,0,255", " 7", true},
      {";Int,0,255", "$FF", true},
      {";Int,0,255", "256", false},
      {";Int,0,255", "7 ", false},
      {";Int,0,255", "1.5", false},
      {";Int,0,255", "-1", false},
      {";Int,-128,127", "-128", true},
      {";Bool", "0", true},
      {";Bool", "1", true},
      {";Bool", "2", false},
      {";Bool", "true", false},
      {";Double,25,110.3", "25", true},
      {";Double,25,110.3", "91.6", true},
      {";Double,25,110.3", "110.3", true},  // compared at the bound's own precision
      {";Double,25,110.3", "24.9", false},
      {";Double,25,110.3", "110.31", false},
      {";Double,25,110.3", "91,6", false},
      {";Double,25,110.3", "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Column(c.line).Check(c.text), c.valid) << c.line << " '" << c.text << "'";
  }
}

TEST(Definitions, GroupLine) {
  // The text gives only counts; the starts are worked out. The first group begins at 2, after the
  // implicit columns, and the next at 2 + 2 = 4.
  const GroupArr g = ReadGroups("Name:2,Bio:19");
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].name, "Name");
  EXPECT_EQ(g[0]._from, 2);
  EXPECT_EQ(g[0].num, 2);
  EXPECT_EQ(g[1].name, "Bio");
  EXPECT_EQ(g[1]._from, 4);
  EXPECT_EQ(g[1].num, 19);
  // Spaces round the name and the count are dropped, while those inside the name stay.
  EXPECT_EQ(ReadGroups(" Hot Spots : 25 ")[0].name, "Hot Spots");

  // Refused are an empty line, a group without a colon, a count that is no number or is negative,
  // and an empty piece between two commas.
  for (const char* bad : {"", "Default", "Name:x", "Name:-1", "A:1,,B:2"})
    EXPECT_THROW(ReadGroups(bad), EGameFile) << "'" << bad << "'";
}

TEST(Definitions, StructuresTextBlocksAndLookups) {
  const std::string text =
      "$21363E77\r\n"
      "Default:1\r\n"
      "Link:0;Int,0,9999\r\n"
      "\r\n"
      "$B3DC339E\r\n"
      "Name:2,Bio:1\r\n"
      "Name;String,-1\r\n"
      "\r\n"
      "Name;String,-1\r\n"
      ";Enum,a,,b\r\n"
      "$21363E77\r\n"  // a key present twice: the first block wins
      "Other:1\r\n"
      ";Bool";  // a last line without line end
  TGridStructs s;
  s.LoadFromBytes(text);
  // The repeated key is listed as well, so the three entries stand for two different keys.
  ASSERT_EQ(s.TypeIDs.size(), 3u);
  EXPECT_EQ(s.TypeIDs[1], static_cast<int32_t>(0xB3DC339Eu));

  const ColArrPtr players = s.GetStruct(static_cast<int32_t>(0xB3DC339Eu));
  // Empty lines among the column lines are skipped, so three written columns give five in all.
  ASSERT_EQ(players->size(), 5u);  // two implicit columns first
  EXPECT_EQ((*players)[0].DType, dtString);
  EXPECT_EQ((*players)[0].MaxLn, 1);
  EXPECT_EQ((*players)[1].DType, dtInt);
  EXPECT_EQ((*players)[1].MaxV, 9999);
  EXPECT_EQ((*players)[2].CType, ftName);
  EXPECT_EQ((*players)[4].Values.size(), 3u);
  EXPECT_EQ(s.GetGroups(static_cast<int32_t>(0xB3DC339Eu))->at(1)._from, 4);

  // The second block with this key has a Bool column and a group called Other, so these two
  // lookups would fail if the later block won.
  EXPECT_EQ(s.GetStruct(0x21363E77)->at(2).CType, ftLink);
  EXPECT_EQ(s.GetGroups(0x21363E77)->at(0).name, "Default");
  EXPECT_EQ(s.GetStruct(0x21363E77).get(), s.Structs[0].get());  // the arrays themselves

  // An unknown key gives an empty array, not a null pointer, so a caller can dereference the
  // result without testing it.
  EXPECT_TRUE(s.GetStruct(12345)->empty());
  EXPECT_TRUE(s.GetGroups(12345)->empty());

  // The definitions outlive the object that read them.
  auto* owner = new TGridStructs;
  owner->LoadFromBytes(text);
  ColArrPtr kept = owner->GetStruct(0x21363E77);
  delete owner;
  EXPECT_EQ(kept->size(), 3u);
  EXPECT_EQ(kept->at(2).CType, ftLink);
}

TEST(Definitions, StructuresTextFaultsNameTheLine) {
  struct Case {
    const char* text;
    const char* line;  // the context the message must carry
  };
  const Case cases[] = {
      {";Bool\r\n$21363E77\r\nDefault:1\r\n", "line 1"},               // column line before any key
      {"$21363E77\r\nDefault:1\r\n;Bool\r\n$B3DC339E\r\n", "line 4"},  // key without group line
      {"$21363E77\r\n\r\n;Bool\r\n", "line 2"},                        // empty group line
      {"$21363E77\r\nDefault\r\n", "line 2"},                          // group without ":"
      {"$21363E77\r\nDefault:1\r\n\r\nNameString\r\n", "line 4"},      // column line without ";"
      {"$2136ZZ77\r\nDefault:1\r\n", "line 1"},                        // key not an integer
      {"$21363E77\r\nDefault:1\r\n;Int,0\r\n", "line 3"},
  };
  for (const Case& c : cases) {
    TGridStructs s;
    const std::string msg = ErrorOf([&] { s.LoadFromBytes(c.text, "Structures.txt"); });
    // Only the source name and the line are looked for, so the rest of the message can be reworded
    // without breaking this test.
    EXPECT_NE(msg.find(std::string("Structures.txt, ") + c.line), std::string::npos)
        << "'" << c.text << "' gave '" << msg << "'";
  }
}

TEST(Definitions, CaptionsTextIsVerbatim) {
  const std::string text =
      "$21363E77\r\n"
      "$B3DC339E\r\n"
      "Last_Name\r\n"
      "\r\n"
      "GID         (Graphics ID)\r\n"
      "  padded  \r\n"
      "it\x92s \x96 x\n"  // Windows-1252 bytes, LF alone
      "$27E04525\r\n"
      "Only";
  TGridCaptions c;
  c.LoadFromBytes(text);
  // Captions keep their inner and outer spaces, and only empty lines are left out. Either CR LF or
  // LF alone ends a line, and the last line needs neither. The bytes 0x92 and 0x96 are decoded to
  // U+2019 and U+2013.
  ASSERT_EQ(c.TypeIDs.size(), 3u);
  // A key with no caption lines still has the two implicit captions, whereas a key that is not in
  // the text gives an empty array.
  EXPECT_EQ(c.GetCaption(0x21363E77), (StrArr{" ", "ID"}));
  EXPECT_EQ(
      c.GetCaption(static_cast<int32_t>(0xB3DC339Eu)),
      (StrArr{" ", "ID", "Last_Name", "GID         (Graphics ID)", "  padded  ", "it\u2019s \u2013 x"}));
  EXPECT_EQ(c.GetCaption(0x27E04525), (StrArr{" ", "ID", "Only"}));
  EXPECT_TRUE(c.GetCaption(1).empty());

  TGridCaptions bad;
  const std::string msg = ErrorOf([&] { bad.LoadFromBytes("Caption\r\n$21363E77\r\n", "Captions.txt"); });
  EXPECT_NE(msg.find("Captions.txt, line 1"), std::string::npos) << msg;
}

TEST(Definitions, LoadFromFile) {
  test::TempDir dir;
  const auto p = dir.path() / "Structures.txt";
  test::WriteFileBytes(p, "$21363E77\r\nDefault:1\r\nLink:0;Int,0,9999\r\n");
  TGridStructs s(p);
  EXPECT_EQ(s.GetStruct(0x21363E77)->size(), 3u);
  // A file that is missing throws from the constructor, so no object without definitions comes out
  // of it.
  EXPECT_THROW(TGridStructs(dir.path() / "missing.txt"), EGameFile);
  EXPECT_THROW(TGridCaptions(dir.path() / "missing.txt"), EGameFile);
}

// Every open reads the texts; one that has not changed is not parsed again, one that has is.
TEST(Definitions, TextsReadAtEveryLoadAreParsedAgainOnlyWhenTheyChanged) {
  test::TempDir dir;
  const auto p = dir.path() / "Structures.txt";
  test::WriteFileBytes(p, "$21363E77\r\nDefault:1\r\nLink:0;Int,0,9999\r\n");
  const auto first = LoadGridStructs(p);
  // The results are compared as pointers: equality shows that the same parsed object was handed
  // out again, not merely an equal one.
  EXPECT_EQ(LoadGridStructs(p), first);
  test::WriteFileBytes(p, "$21363E77\r\nDefault:2\r\nLink:0;Int,0,9999\r\nMore;Int,0,9\r\n");
  const auto second = LoadGridStructs(p);
  // The first result is still held here, so the new object cannot have its address and the
  // comparison is reliable.
  EXPECT_NE(second, first);
  EXPECT_EQ(second->GetStruct(0x21363E77)->size(), 4u);
  EXPECT_EQ(first->GetStruct(0x21363E77)->size(), 3u);  // a file loaded before keeps its own
  // A text that fails is reported each time and kept nowhere.
  test::WriteFileBytes(p, "Name;String,-1\r\n$21363E77\r\n");
  // The column line comes before any key, which makes the text fail. The file does not change
  // between the two calls, so the second throw shows that neither the failed text nor the good one
  // before it is used as an answer.
  EXPECT_THROW(LoadGridStructs(p), EGameFile);
  EXPECT_THROW(LoadGridStructs(p), EGameFile);
  EXPECT_THROW(LoadGridStructs(dir.path() / "missing.txt"), EGameFile);

  const auto c = dir.path() / "Captions.txt";
  test::WriteFileBytes(c, "$21363E77\r\nLast_Name\r\n");
  const auto captions = LoadGridCaptions(c);
  EXPECT_EQ(LoadGridCaptions(c), captions);
  test::WriteFileBytes(c, "$21363E77\r\nFirst_Name\r\n");
  // Captions follow the same rule as structures: the changed file is parsed again and the new
  // caption is seen.
  EXPECT_EQ(LoadGridCaptions(c)->GetCaption(0x21363E77), (StrArr{" ", "ID", "First_Name"}));
}
