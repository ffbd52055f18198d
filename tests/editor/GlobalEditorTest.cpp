/*
 * Drives the global editor window as a user would: columns and values are filled in, Replace is
 * clicked, and the outcome is read back. Grid cells and file records are separate copies, so the
 * tests look at both what is shown and what is stored. Before each test the fixture writes a file
 * of three players, opens it in the main window and shows the editor. The tests work through the
 * program's global windows, its list of open files and its current grid.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "base/ProgramPath.h"
#include "editor/EditorTestSupport.h"
#include "editor/FilePanel.h"
#include "editor/GlobalEditor.h"
#include "editor/MainWindow.h"
#include "editor/Resources.h"
#include "editor/Shell.h"
#include "editor/TablePanel.h"
#include "gamefile/FilterApply.h"
#include "gamefile/GameFile.h"
#include "grid/core/KRVStringGrid.h"
#include "support/TestData.h"
#include "support/fixture/PlayerFixture.h"

namespace korvane {
namespace {

using test::FixtureBuilder;
using test::FixturePlayer;

// These are grid column numbers. Column 0 holds the row's state and column 1 the record number, so
// data starts after them.
constexpr int kLast = 2, kHeight = 8, kWeight = 9, kRating = 50;  // Int 128-383, Int 128-512, Double 25-110.3
const QString kIncorrect = "Incorrect Value!";
const QString kKeys = "Records' Keys Can't Be Modified!";

class GlobalEditor : public test::TProgramWindowsTest {
 protected:
  void SetUp() override {
    // Must come first: Form1 and GEForm are used from here on.
    TProgramWindowsTest::SetUp();
    Form1->show();
    FixtureBuilder b;
    std::vector<FixturePlayer> players(3);
    const char16_t* names[] = {u"Walker", u"Brooks", u"Carter"};
    for (int i = 0; i < 3; ++i) {
      // Last names also serve as cells that are no numbers; the conversion error test expects
      // "Walker" in its message.
      players[static_cast<size_t>(i)].LastName = names[i];
      players[static_cast<size_t>(i)].FirstName = u"Tim";
    }
    test::SetPlayers(b, 0, players);
    const Bytes bytes = b.Build();
    const auto path = dir.path() / "g.ROS";
    // Built from iterators, so zero bytes in the file don't cut the string short.
    test::WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
    Form1->OpenFiles({QString::fromStdString(path.string())});
    ASSERT_EQ(Files.size(), 1u);
    ASSERT_EQ(Obj, &Grid());
    GEForm->show();
    ed = GEForm;
  }

  // Needs an open file, because it indexes Files[0]; don't call it, or the helpers built on it,
  // after the file is closed.
  TKRVStringGrid& Grid() { return *Files[0].UI->Tables[0]->Grid(); }
  TGameFile& File() { return *Files[0].Physical; }
  // `rec` is a record number from 0, not a grid row: without a filter, grid row 1 shows record 0.
  std::string Record(int rec, int col) {
    return std::string(File().Grids[0].Items[static_cast<size_t>(rec)][static_cast<size_t>(col)]);
  }
  // Column `col` of every row, in grid and records alike.
  void SetColumn(int col, const std::vector<std::string>& cells) {
    // Grid row 0 is the header, so cells[0] goes to row 1.
    for (size_t i = 0; i < cells.size(); ++i) Grid().SetCell(col, static_cast<int>(i) + 1, cells[i]);
    // SetCell changes the grid alone; this copies the column into the records, so that both start
    // equal.
    File().SyncronizeCol(Grid(), col, -1);
  }
  std::vector<std::string> Shown(int col) {
    std::vector<std::string> v;
    for (int r = 1; r < Grid().RowCount(); ++r) v.push_back(Grid().Cell(col, r));
    return v;
  }
  std::vector<std::string> Stored(int col) {
    std::vector<std::string> v;
    // Column 1 gives the record behind each row, so the result lines up with Shown even when a
    // filter hides rows.
    for (int r = 1; r < Grid().RowCount(); ++r) v.push_back(Record(std::stoi(Grid().Cell(1, r)), col));
    return v;
  }
  // `k` counts from 0 while the controls are named from 1, so Pair(1, ...) fills CB2 and E2. A
  // position in the list equals the column number.
  void Pair(int k, int col, const QString& value) {
    ed->CBoxes[static_cast<size_t>(k)]->setCurrentIndex(col);
    ed->Edits[static_cast<size_t>(k)]->setText(value);
  }
  void Replace() { QTest::mouseClick(ed->Replace, Qt::LeftButton); }

  TGEForm* ed = nullptr;
};

// `before` and `after` hold one text per player, in record order. A cell whose new value is
// refused keeps its old text in `after`.
struct ValueCase {
  const char* what;
  int col;
  std::vector<std::string> before;
  const char* value;
  std::vector<std::string> after;
};

TEST_F(GlobalEditor, ValuesIncrementsAndPercentagesPassTheColumnCheck) {
  // Increments and percentages are checked cell by cell. 510 + 5 is 515, above 512, so 510 stays;
  // 130 - 5 falls below 128. Percentages are rounded to whole numbers: 85 + 10% is 93.5 and gives
  // 94, 75 + 10% is 82.5 and gives 82. In the last row 200 - 48.2% is 103.6, below the range, so
  // 200 stays.
  const ValueCase cases[] = {
      {"plain value", kWeight, {"200", "300", "400"}, "250", {"250", "250", "250"}},
      {"increment", kWeight, {"200", "300", "510"}, "+5", {"205", "305", "510"}},
      {"decrement", kWeight, {"200", "300", "130"}, "-5", {"195", "295", "130"}},
      {"a fraction the integer check refuses", kWeight, {"200", "300", "400"}, "+2.5", {"200", "300", "400"}},
      {"fraction on a decimal column", kRating, {"70", "91.6", "110"}, "+2.5", {"72.5", "94.1", "110"}},
      {"general decimal text", kRating, {"91.6", "25", "30.25"}, "+0.1", {"91.7", "25.1", "30.35"}},
      {"percentage, halves to even", kRating, {"85", "75", "100"}, "+10%", {"94", "82", "110"}},
      {"negative percentage", kRating, {"95", "50", "30"}, "-10%", {"86", "45", "27"}},
      // 129.49999999999999: the extended format keeps it below the half that double rounds it to.
      {"percentage in extended precision", kWeight, {"250", "200", "300"}, "-48.2%", {"129", "200", "155"}},
  };
  for (const ValueCase& c : cases) {
    SetColumn(c.col, c.before);
    Pair(0, c.col, c.value);
    Replace();
    // Cells refused one by one are skipped without a message.
    EXPECT_TRUE(dialogs.messages.empty()) << c.what;
    EXPECT_EQ(Shown(c.col), c.after) << c.what;
    EXPECT_EQ(Stored(c.col), c.after) << c.what;
    dialogs.messages.clear();
  }
}

TEST_F(GlobalEditor, ARefusedValueStopsTheCommandAndChangesNothing) {
  // A plain value is the same for the whole column, so "400", above the 383 allowed for height, is
  // refused outright instead of being skipped per cell as an increment would be.
  const char* refused[][2] = {{"10%", "a percentage needs its sign"},
                              {"400", "outside the range"},
                              {"+abc", "no number"},
                              {"-", "a sign alone"},
                              {"+5x%", "no percentage"}};
  SetColumn(kWeight, {"200", "201", "202"});
  SetColumn(kHeight, {"150", "151", "152"});
  for (const auto& [value, what] : refused) {
    dialogs.messages.clear();
    Pair(0, kWeight, "+1");  // a good pair before the refused one is not applied either
    Pair(1, kHeight, value);
    // Focus starts on the first field, so finding it on E2 afterwards shows that the refusal moved
    // it there.
    ed->E1->setFocus();
    Replace();
    ASSERT_EQ(dialogs.messages, std::vector<QString>{kIncorrect}) << what;
    EXPECT_EQ(ed->focusWidget(), ed->E2) << what;
    EXPECT_EQ(Shown(kWeight), (std::vector<std::string>{"200", "201", "202"})) << what;
    EXPECT_EQ(Stored(kWeight), (std::vector<std::string>{"200", "201", "202"})) << what;
    EXPECT_EQ(Shown(kHeight), (std::vector<std::string>{"150", "151", "152"})) << what;
  }
}

TEST_F(GlobalEditor, ACellThatIsNoNumberStopsTheCommandWithItsConversionError) {
  SetColumn(kWeight, {"200", "201", "202"});
  Pair(0, kWeight, "+1");
  Pair(1, kLast, "+1");
  Replace();
  // One message only, though none of the three names is a number: the command stops at the first.
  ASSERT_EQ(dialogs.messages, std::vector<QString>{"'Walker' is not a valid floating point value"});
  EXPECT_EQ(Shown(kWeight), (std::vector<std::string>{"200", "201", "202"}));
  EXPECT_EQ(Stored(kWeight), (std::vector<std::string>{"200", "201", "202"}));
  // A plain text in a text column is a plain value.
  dialogs.messages.clear();
  // Pair 0 still holds "+1", so this Replace also raises the weights, from 200 to 201 and so on.
  Pair(1, kLast, "Same");
  Replace();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(Stored(kLast), (std::vector<std::string>{"Same", "Same", "Same"}));
  EXPECT_EQ(Stored(kWeight), (std::vector<std::string>{"201", "202", "203"}));
}

TEST_F(GlobalEditor, TheIdColumnIsRefusedAndTheOtherPairsStillRun) {
  SetColumn(kWeight, {"200", "201", "202"});
  // Unlike a refused value, the record number column costs only its own pair: the message appears,
  // focus goes to E1 and the later pairs are applied.
  Pair(0, 1, "");
  Pair(1, kWeight, "+1");
  Pair(2, kWeight, "+1");  // a later pair sees the texts of an earlier one
  Pair(3, 0, "999");       // the state column is never written
  Replace();
  EXPECT_EQ(dialogs.messages, std::vector<QString>{kKeys});
  EXPECT_EQ(ed->focusWidget(), ed->E1);
  // Two pairs of "+1" on one column add up: 200, 201, 202.
  EXPECT_EQ(Stored(kWeight), (std::vector<std::string>{"202", "203", "204"}));
  EXPECT_EQ(Grid().Cell(1, 1), "0");
  EXPECT_NE(Grid().Cell(0, 2), "999");
}

TEST_F(GlobalEditor, OnlyShownRowsChangeAndEveryShownRowIsCopiedBack) {
  SetColumn(kWeight, {"200", "201", "202"});
  // Keeps rows whose column 9 differs from 201, which hides record 1. Grid row 2 then shows record
  // 2, and the row count of 3 includes the header.
  ASSERT_EQ(ApplyFilter(File(), Grid(), "9,<>,201;", false), TFilterOutcome::foNarrowed);
  ASSERT_EQ(Grid().RowCount(), 3);
  Grid().SetCell(kHeight, 2, "300");  // shown, not yet copied back
  Pair(0, kWeight, "+10");
  Replace();
  EXPECT_EQ(Record(0, kWeight), "210");
  EXPECT_EQ(Record(1, kWeight), "201");
  EXPECT_EQ(Record(2, kWeight), "212");
  // No pair names the height column, so this value can reach the record only through the copying
  // back of whole rows.
  EXPECT_EQ(Record(2, kHeight), "300");
}

TEST_F(GlobalEditor, ResetLeavesNothingToChangeButReplaceStillCopiesBack) {
  Pair(0, kWeight, "+1");
  Pair(4, kHeight, "200");
  QTest::mouseClick(ed->Reset, Qt::LeftButton);
  for (size_t k = 0; k < 5; ++k) {
    // Position 0 is the state column, which Replace never writes, so a reset pair has no effect.
    EXPECT_EQ(ed->CBoxes[k]->currentIndex(), 0);
    EXPECT_EQ(ed->Edits[k]->text(), "");
  }
  const std::vector<std::string> weights = Shown(kWeight);
  // Typed into the grid only; finding it in the record later proves that Replace copied it.
  Grid().SetCell(kLast, 1, "Typed");
  Replace();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_EQ(Shown(kWeight), weights);
  EXPECT_EQ(Record(0, kLast), "Typed");
}

TEST_F(GlobalEditor, AnEditStillOpenIsCopiedBackFirst) {
  TKRVStringGrid& g = Grid();
  g.FocusCell(kHeight, 2);
  for (char32_t ch : std::u32string(U"333")) {
    // Each character is sent as a key down followed by a key press, and no key that would end the
    // edit follows.
    g.KeyDownEvent(TGridKey::tkOther, 0);
    g.KeyPressEvent(ch);
  }
  ASSERT_TRUE(g.EditorMode());
  Pair(0, kWeight, "300");
  Replace();
  EXPECT_EQ(Record(1, kHeight), "333");
  EXPECT_EQ(Record(1, kWeight), "300");
}

TEST_F(GlobalEditor, ListsFollowTheCurrentGridKeepingTheirPlaces) {
  ASSERT_EQ(ed->CB1->count(), Grid().ColCount());
  EXPECT_EQ(ed->CB1->itemText(kLast), "Last_Name");
  EXPECT_EQ(ed->CB1->itemText(1), Form1->ComboBox1->itemText(1));
  EXPECT_EQ(ed->CB1->currentIndex(), -1);  // none chosen at start
  ed->CB1->setCurrentIndex(kRating);
  ed->CB2->setCurrentIndex(3);
  ed->CB3->setCurrentIndex(-1);
  TKRVStringGrid small;  // five plain columns
  Form1->FillInComboboxes(&small);
  EXPECT_EQ(ed->CB1->count(), 5);
  // Position 50 doesn't exist among five columns, so it moves to the last one, 4. Position 3 still
  // fits, and no choice stays no choice.
  EXPECT_EQ(ed->CB1->currentIndex(), 4);
  EXPECT_EQ(ed->CB2->currentIndex(), 3);
  EXPECT_EQ(ed->CB3->currentIndex(), -1);
  Form1->FillInComboboxes(Obj);
  EXPECT_EQ(ed->CB1->count(), Grid().ColCount());
  // The earlier 50 is not remembered: returning to the wide grid keeps 4.
  EXPECT_EQ(ed->CB1->currentIndex(), 4);
}

TEST_F(GlobalEditor, ShownByItsCommandAndHiddenByClose) {
  QTest::mouseClick(ed->Close, Qt::LeftButton);
  EXPECT_FALSE(ed->isVisible());
  // Filled in while the window is hidden, to show that opening it again does not clear the fields.
  Pair(0, kWeight, "+3");
  Form1->GlobalEditor1->trigger();
  EXPECT_TRUE(ed->isVisible());
  EXPECT_EQ(ed->windowTitle(), "Global Editor");
  EXPECT_EQ(ed->size(), QSize(269, 175));
  EXPECT_EQ(ed->CB1->currentIndex(), kWeight);
  EXPECT_EQ(ed->E1->text(), "+3");
}

TEST_F(GlobalEditor, WithoutAFileReplaceDoesNothing) {
  Form1->CloseFile(0);
  ASSERT_EQ(Obj, nullptr);
  Pair(0, kWeight, "+1");
  // A pair is filled in but there is no current grid, so Replace has to return without touching
  // one and without a message.
  Replace();
  EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace korvane
