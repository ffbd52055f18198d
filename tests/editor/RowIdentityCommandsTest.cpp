/*
 * Checks that delete marks, typed edits and clones reach the right model record when a grid is
 * sorted or filtered, so that a row's place on screen no longer tells its place in the model. The
 * fixture opens a free-agents file in the main window; a test then shows one of its two tables,
 * sorts and narrows it, and drives it with keys and menu actions. Results are read mainly from the
 * file's model grid, found through the grid's Tag.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/ProgramPath.h"
#include "editor/EditorTestSupport.h"
#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/Resources.h"
#include "editor/Shell.h"
#include "editor/TablePanel.h"
#include "gamefile/FilterApply.h"
#include "gamefile/GameFile.h"
#include "grid/core/KRVStringGrid.h"
#include "support/TestData.h"
#include "support/fixture/FreeAgentsFixture.h"

namespace korvane {
namespace {

constexpr int kPlayer = test::kFreeAgentPlayerCol;
constexpr int kHeight = test::kPlayerHeightCol;
const std::string kMark = TKRVStringGrid::DeleteMark;

// Delete marks, typed edits and clones through the main window, on grids whose rows no longer
// stand in model order and whose ID cells need not tell them apart.
class RowIdentityCommands : public test::TProgramWindowsTest {
 protected:
  void SetUp() override {
    TProgramWindowsTest::SetUp();
    Form1->show();
    QApplication::setActiveWindow(Form1);
    const auto path = dir.path() / "fa.ROS";
    test::FreeAgentsFile().WriteTo(path);
    Form1->OpenFiles({QString::fromStdString(path.string())});
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().toStdString();
    ASSERT_EQ(Files.back().UI->Tables.size(), 2u);
  }

  // The menu actions are triggered without naming a grid, so the tab's grid must have become the
  // current one, Obj, first.
  TKRVStringGrid& Show(int tab) {
    Files.back().UI->RosterControl->setCurrentIndex(tab);
    TKRVStringGrid* g = Files.back().UI->Tables[static_cast<size_t>(tab)]->Grid();
    EXPECT_EQ(Obj, g);
    return *g;
  }
  TGameFile& File() { return *Files.back().Physical; }
  const RGrid& Model(const TKRVStringGrid& g) { return File().Grids.at(static_cast<size_t>(g.Tag())); }

  // The free-agents model row of a listed player's (record, entry).
  int ModelRowOf(const TKRVStringGrid& g, const std::string& player) {
    // An edited player is its old number plus 10, so "13" is looked up as "3" and still leads to
    // its source record and entry; a one-digit player is looked up as it stands. at() throws for a
    // player that the fixture does not list.
    const auto source = test::FreeAgentSources().at(player.size() > 1 ? player.substr(1) : player);
    const RGrid& m = Model(g);
    for (size_t i = 0; i < m.RowRefs.size(); ++i)
      if (m.RowRefs[i].Record == source.first && m.RowRefs[i].Entry == source.second)
        return static_cast<int>(i);
    return -1;
  }
  std::set<int> Marked(const TKRVStringGrid& g) {
    std::set<int> out;
    const RGrid& m = Model(g);
    for (size_t i = 0; i < m.Items.size(); ++i)
      if (m.Items[i][0] == kMark) out.insert(static_cast<int>(i));
    return out;
  }
  static void Type(TStringGrid& g, const std::string& text) {
    for (char ch : text) {
      g.KeyDownEvent(TGridKey::tkOther, 0);
      g.KeyPressEvent(char32_t(ch));
    }
  }
  static void SelectRows(TKRVStringGrid& g, int col, int from, int to) {
    g.FocusCell(col, from);
    for (int r = from; r < to; ++r) g.KeyDownEvent(TGridKey::tkDown, ssShift);
  }
};

TEST_F(RowIdentityCommands, FreeAgentMarksAndEditsReachTheirRecordAndEntry) {
  TKRVStringGrid& g = Show(1);
  g.SortBy(1);  // the ID cells "0", "1", "2" repeat across the records
  g.SortBy(1);
  // With false the second filter narrows what the first one left: two of the seven rows go, and
  // five rows with the header make a RowCount of 6.
  ASSERT_EQ(ApplyFilter(File(), g, "2,<>,6;", false), TFilterOutcome::foNarrowed);
  ASSERT_EQ(ApplyFilter(File(), g, "2,<>,1;", false), TFilterOutcome::foNarrowed);
  ASSERT_EQ(g.RowCount(), 6);

  // Typed edits, each copied back as the next cell is selected.
  std::vector<std::pair<int, std::string>> edited;
  for (int r = 1; r < g.RowCount(); ++r) {
    const std::string player = g.Cell(kPlayer, r);
    edited.emplace_back(ModelRowOf(g, player), std::to_string(std::stoi(player) + 10));
    ASSERT_TRUE(g.FocusCell(kPlayer, r));
    Type(g, edited.back().second);
  }
  // The last typed cell has no next cell in the loop, so this move back to row 1 is what copies it
  // to the model.
  g.FocusCell(kPlayer, 1);
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().toStdString();
  for (const auto& [row, text] : edited)
    EXPECT_EQ(Model(g).Items.at(static_cast<size_t>(row))[kPlayer], text) << row;

  std::set<int> expected;
  for (int r = 2; r <= 4; ++r) expected.insert(ModelRowOf(g, g.Cell(kPlayer, r)));
  SelectRows(g, kPlayer, 2, 4);
  Form1->Delete->trigger();
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().toStdString();
  EXPECT_EQ(Marked(g), expected);
  const int undeleted = ModelRowOf(g, g.Cell(kPlayer, 3));
  g.FocusCell(kPlayer, 3);
  Form1->Undelete->trigger();
  expected.erase(undeleted);
  EXPECT_EQ(Marked(g), expected);

  // A clone is refused and leaves every row where it was.
  const std::vector<std::string> first = g.RowCells(2);
  g.FocusCell(kPlayer, 2);
  Form1->CloneItem->trigger();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].endsWith("!")) << dialogs.messages[0].toStdString();
  EXPECT_EQ(g.RowCount(), 6);
  EXPECT_EQ(Model(g).Items.size(), 7u);
  Form1->Delete->trigger();
  // Row 2 has its mark already, so the expected set does not grow; had the refused clone moved the
  // rows, the mark would turn up elsewhere.
  expected.insert(ModelRowOf(g, first[kPlayer]));
  EXPECT_EQ(Marked(g), expected);

  // Every row again, in model order: each shows its own state.
  ASSERT_EQ(ApplyFilter(File(), g, "", true), TFilterOutcome::foAllRecords);
  // The focused row shows an arrow in column 0 and keeps its real state in OldArrowValue. In model
  // order grid row r is model row r - 1, as row 0 is the header.
  for (int r = 1; r < g.RowCount(); ++r) {
    const std::string state = g.Cell(0, r) == TKRVStringGrid::Arrow ? g.OldArrowValue : g.Cell(0, r);
    EXPECT_EQ(state == kMark, expected.count(r - 1) == 1) << r;
  }
}

TEST_F(RowIdentityCommands, PlayerClonesOfASortedFilteredGridTakeTheirOwnMarksAndEdits) {
  TKRVStringGrid& g = Show(0);
  g.SortBy(kHeight);
  g.SortBy(kHeight);  // tallest first: records 7, 4, 1, 8, 5, 2, 9, 6, 3, 0
  // The two limits drop records 7 and 4 at the tall end and 3 and 0 at the short end. The rows
  // left are 1, 8, 5, 2, 9, 6, which puts record 8 in row 2.
  ASSERT_EQ(ApplyFilter(File(), g, "8,<,230;", false), TFilterOutcome::foNarrowed);
  ASSERT_EQ(ApplyFilter(File(), g, "8,>,160;", false), TFilterOutcome::foNarrowed);
  ASSERT_EQ(g.RowCount(), 7);
  ASSERT_EQ(g.Cell(1, 2), "8");
  SelectRows(g, kHeight, 2, 3);  // records 8 and 5
  Form1->CloneItem->trigger();
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().toStdString();
  ASSERT_EQ(g.RowCount(), 9);
  ASSERT_EQ(g.Cell(1, 8), "11");

  SelectRows(g, kHeight, 7, 8);  // the two clones
  Form1->Delete->trigger();
  // Both clones are marked, but just the first, record 10 in row 7, gets a new height; moving to
  // row 1 copies it back.
  g.FocusCell(kHeight, 7);
  Type(g, "199");
  g.FocusCell(kHeight, 1);
  const RGrid& m = Model(g);
  EXPECT_EQ(m.Items[10][kHeight], "199");
  EXPECT_EQ(m.Items[8][kHeight], "210");
  for (size_t i = 0; i < m.Items.size(); ++i) EXPECT_EQ(m.Items[i][0] == kMark, i >= 10) << i;

  // With true the filter starts from all records again instead of narrowing the shown rows; clone
  // 10 passes it by its new height of 199.
  ASSERT_EQ(ApplyFilter(File(), g, "8,<,200;", true), TFilterOutcome::foNarrowed);
  ASSERT_EQ(g.Cell(1, g.RowCount() - 1), "10");
  g.FocusCell(kHeight, g.RowCount() - 1);
  Form1->Undelete->trigger();
  EXPECT_EQ(m.Items[10][0], "");
  EXPECT_EQ(m.Items[11][0], kMark);
}

}  // namespace
}  // namespace korvane
