/*
 * Checks that the column layouts used by the parsers agree with the built-in texts that supply
 * captions and column definitions. One test walks through all layouts and compares them column by
 * column with the block of the same key; the other samples single entries whose text, limits or
 * link target are easy to get wrong. Layout column i always corresponds to text column i + 2,
 * because two leading columns belong to the texts alone.
 */
#include <gtest/gtest.h>

#include "base/Definitions.h"
#include "gamefile/TableLayouts.h"
#include "support/BuiltinTexts.h"

namespace korvane {
namespace {

using test::BuiltinBytes;
using test::BuiltinCaptions;
using test::BuiltinStructs;

// The vector stores addresses, so the layout functions must return references to objects that
// outlive it; a temporary would leave dangling pointers.
std::vector<const RTableLayout*> AllLayouts() {
  std::vector<const RTableLayout*> v{&ArenaLayout(), &TeamLayout(), &JerseyLayout()};
  for (const RTableLayout& l : OtherLayouts()) v.push_back(&l);
  return v;
}

// Every layout fits its block of the texts: one definition per column, name columns where the
// layout looks up strings, link columns where it resolves links.
TEST(TableTexts, LayoutsMatchTheirBlocks) {
  for (const RTableLayout* l : AllLayouts()) {
    SCOPED_TRACE(testing::Message() << std::hex << l->Key);
    const ColArr& cols = *BuiltinStructs().GetStruct(l->Key);
    // Must stop the test on a mismatch, as the loop below indexes cols[i + 2] without a check of
    // its own.
    ASSERT_EQ(cols.size(), l->Columns.size() + 2);
    const StrArr& caps = BuiltinCaptions().GetCaption(l->Key);
    // A block has captions either for the two leading columns only or for every column.
    EXPECT_TRUE(caps.size() == 2 || caps.size() == cols.size()) << caps.size();
    for (size_t i = 0; i < l->Columns.size(); ++i) {
      const RTableColumn& c = l->Columns[i];
      const RColumn& def = cols[i + 2];
      const bool isName = c.Form == TTableForm::tfShared && c.Field.Form == TCellForm::fmString;
      const bool isLink = c.Form == TTableForm::tfArenaRef ||
                          (c.Form == TTableForm::tfShared && c.Field.Form == TCellForm::fmLink);
      // Comparing two booleans checks both directions: a string field needs a name column, and a
      // name column needs a string field.
      EXPECT_EQ(def.CType == ftName, isName) << "column " << i + 2;
      // The staff's TeamID is a link column of the texts that the layout shows as stored.
      if (!(l->Key == kStaffKey && i + 2 == 13)) {
        EXPECT_EQ(def.CType == ftLink, isLink) << "column " << i + 2;
      }
      // Colours are checked one way only: a colour field needs a colour column, but a colour
      // column over another form is not reported.
      if (c.Form == TTableForm::tfShared && c.Field.Form == TCellForm::fmColor) {
        EXPECT_EQ(def.CType, ftColor) << "column " << i + 2;
      }
    }
  }
}

TEST(TableTexts, SampleCaptionsAndDefinitions) {
  const StrArr& team = BuiltinCaptions().GetCaption(kTeamsKey);
  EXPECT_EQ(team[8], "TType        (Team Type)");
  EXPECT_EQ(team[64], "Sit_Strt_C   (Situationals - Starter - C)");
  EXPECT_EQ(team[141], "Record19");
  EXPECT_EQ(BuiltinCaptions().GetCaption(kArenasKey)[2], "ShortName");
  EXPECT_EQ(BuiltinCaptions().GetCaption(kFreeAgentsKey)[2], "PlayerID");
  EXPECT_EQ(BuiltinCaptions().GetCaption(kHeadshapesKey)[101],
            "EsFrmLEL    (Eyes - ForL - Lower eyelid - Lower)");
  EXPECT_EQ(BuiltinCaptions().GetCaption(kJerseysKey)[29], "ShsColor3   (Shoes Trim Color 2)");

  const ColArr& staff = *BuiltinStructs().GetStruct(kStaffKey);
  ASSERT_EQ(staff[4].Values.size(), 7u);
  EXPECT_EQ(staff[4].Values[6], "Prospects Scout (unassigned \u2013 invisible)");
  // The file stores the dash as the single byte 96, its Windows-1252 code, while the loaded text
  // has U+2013. Together the two checks prove that the text is converted on loading.
  EXPECT_NE(BuiltinBytes("StructuresNBA2K10.txt").find("(unassigned \x96 invisible)"), std::string::npos);
  const ColArr& team_cols = *BuiltinStructs().GetStruct(kTeamsKey);
  EXPECT_EQ(team_cols[10].Link, 6);
  EXPECT_EQ(team_cols[10].MinV, 0);
  EXPECT_EQ(team_cols[122].Link, 16);
  // Column 95 is the first staff link of a team, and its target 9 differs from the 6 of the arena
  // column and the 16 of the record columns.
  EXPECT_EQ(team_cols[95].Link, 9);
  const ColArr& jersey = *BuiltinStructs().GetStruct(kJerseysKey);
  EXPECT_EQ(jersey[4].MaxV, 2147483647);
  EXPECT_EQ(jersey[5].DType, dtHex);
  // Eight hex digits cover a full 32-bit value.
  EXPECT_EQ(jersey[5].MaxLn, 8);
  EXPECT_EQ(jersey[29].Values.size(), 5u);
  EXPECT_EQ((*BuiltinStructs().GetStruct(kArenasKey))[5].Values.size(), 3u);
  EXPECT_EQ((*BuiltinStructs().GetStruct(kHeadshapesKey))[50].MinV, -128);
  const GroupArr& heads = *BuiltinStructs().GetGroups(kHeadshapesKey);
  ASSERT_EQ(heads.size(), 6u);
  EXPECT_EQ(heads[5].name, "Eyes");
  // The last group starts at column 86, which puts column 101, whose caption is sampled above,
  // among the eyes.
  EXPECT_EQ(heads[5]._from, 86);
}

}  // namespace
}  // namespace korvane
