/*
 * Runs scripts over two small grids and checks what the grids hold afterwards, which messages come
 * back, and that the interpreter's shared Variables and DBObjects end up empty. SetUp clears that
 * state, gives Players two records and Teams none, and keeps a copy of the Players cells. A test
 * then hands a script to RunOver and compares the cells with that copy.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RADU/RaduError.h"
#include "RADU/ScriptRun.h"
#include "grid/core/KRVStringGrid.h"

namespace korvane {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// A table grid as the parsed file fills it: captions in row 0, sorted by the ID column.
void Fill(TKRVStringGrid& g, const Rows& rows) {
  g.SetColCount(static_cast<int>(rows[0].size()));
  g.SetRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) g.SetRowCells(static_cast<int>(r), rows[r]);
}

Rows Cells(const TKRVStringGrid& g) {
  Rows out;
  for (int r = 0; r < g.RowCount(); ++r) out.push_back(g.RowCells(r));
  return out;
}

class RaduScriptRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInterpriter();
    Fill(players, {{" ", "\xE2\x96\xBC ID", "Last_Name", "Rating   (Overall rating)"},
                   {"", "0", "Smith", "70"},
                   {"\xE2\x9C\x98", "1", "Jones", "80"}});
    Fill(teams, {{" ", "\xE2\x96\xBC ID", "Name"}});
    before = Cells(players);
  }
  std::vector<std::string> RunOver(const std::string& script) {
    std::vector<std::string> messages;
    RunScriptOverTables(script, {{"Players", &players}, {"Teams", &teams}},
                        [&](const std::string& m) { messages.push_back(m); });
    return messages;
  }
  TKRVStringGrid players, teams;
  Rows before;
};

TEST_F(RaduScriptRun, ARunWritesEverySnapshotBackAndResets) {
  EXPECT_TRUE(
      RunOver("puschla Players[Players_Num - 1].Rating 5 += ; Players[0].Last_Name Teams_Num := veschle.")
          .empty());
  Rows expected = before;
  // Operands stand before the operator. Players has two records, so Players_Num - 1 is 1, the
  // record in grid row 2, and 80 += 5 gives 85; Teams has just its caption row, so Teams_Num is 0.
  expected[2][3] = "85";
  expected[1][2] = "0";
  EXPECT_EQ(Cells(players), expected);
  EXPECT_EQ(Cells(teams), (Rows{{" ", "\xE2\x96\xBC ID", "Name"}}));
  EXPECT_TRUE(Variables.empty());
  EXPECT_TRUE(DBObjects.empty());
}

TEST_F(RaduScriptRun, SnapshotRowsGoBackWithTheirRowIdentities) {
  // Rows in another order than their model rows: copy-back goes by the identity, not the place.
  players.SetRowId(1, 5);
  players.SetRowId(2, 3);
  EXPECT_TRUE(RunOver("puschla Players[0].Rating 1 += veschle.").empty());
  // Cell takes the column first: this is Rating in grid row 1, 70 + 1.
  EXPECT_EQ(players.Cell(3, 1), "71");
  EXPECT_EQ(players.RowId(1), 5);
  EXPECT_EQ(players.RowId(2), 3);
  EXPECT_FALSE(RunOver("puschla Players[0].Ratin 1 := veschle.").empty());  // written back unchanged
  EXPECT_EQ(players.RowId(1), 5);
  EXPECT_EQ(players.RowId(2), 3);
}

TEST_F(RaduScriptRun, AFaultyScriptChangesNothing) {
  // The first assignment is valid, yet the unknown field in the second stops the script before any
  // of it takes effect.
  EXPECT_EQ(RunOver("puschla Players[0].Rating 1 := ; Players[0].Ratin 1 := veschle."),
            std::vector<std::string>{"Line 1: Unknown field Ratin in table Players"});
  EXPECT_EQ(Cells(players), before);
  EXPECT_TRUE(Variables.empty());
}

TEST_F(RaduScriptRun, ARunErrorWritesNothingBackAndStillResets) {
  // Both scripts fail by exception, not by message: after a valid assignment they meet a record
  // that is not there, then a division by zero.
  EXPECT_THROW(RunOver("puschla Players[0].Rating 1 := ; Players[5].Rating 2 := veschle."), ERadu);
  EXPECT_EQ(Cells(players), before);
  EXPECT_THROW(RunOver("ulsh x: int; puschla Players[0].Rating 1 := ; x 1 // 0 := veschle."), ERadu);
  EXPECT_EQ(Cells(players), before);
  EXPECT_TRUE(Variables.empty());
  EXPECT_TRUE(DBObjects.empty());
}

}  // namespace
}  // namespace korvane
