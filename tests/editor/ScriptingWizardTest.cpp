/*
 * Drives the Scripting Wizard window, which turns ranges of rows and columns of the active file's
 * tables into a script file, and runs such scripts over a second file. The fixture opens a source
 * and a target that share players in a different order, with the source active. Tests fill the
 * wizard's input lines, press Create and look at the written file, the messages or the target's
 * cells. The wizard reads the file that is active when Create is pressed, while a script works on
 * the file active when it runs, so a test that carries values switches files in between.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <filesystem>

#include "RADU/ScriptWriter.h"
#include "base/ProgramPath.h"
#include "editor/EditorTestSupport.h"
#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/Resources.h"
#include "editor/ScriptingWizard.h"
#include "editor/Shell.h"
#include "editor/TablePanel.h"
#include "gamefile/GameFile.h"
#include "grid/core/KRVStringGrid.h"
#include "support/TestData.h"
#include "support/fixture/PlayerFixture.h"

using namespace korvane;
namespace fs = std::filesystem;

namespace {

// Column numbers, used both to index cells and, as text like "8-9", in the wizard's column ranges.
constexpr int kHeight = 8;
constexpr int kWeight = 9;

test::FixturePlayer Player(int index, int height, int weight) {
  test::FixturePlayer p = test::SamplePlayer(index);
  p.Cells.emplace_back(kHeight, std::to_string(height));  // later cells win
  p.Cells.emplace_back(kWeight, std::to_string(weight));
  return p;
}

// The source: Walker, Brooks, Carter (and a second players table); the target: the same
// players in another order with other heights and weights, and one more.
test::FixtureBuilder Source() {
  test::FixtureBuilder b;
  test::SetLinkTargets(b, 2, 2, 2);
  // Heights are 200 and weights 300 plus the player's index, so a value found in the target tells
  // which player it came from: 201 is Brooks.
  test::SetPlayers(b, 1, {Player(0, 200, 300), Player(1, 201, 301), Player(2, 202, 302)});
  test::SetPlayers(b, 2, {Player(3, 203, 303)});
  return b;
}
test::FixtureBuilder Target() {
  test::FixtureBuilder b;
  test::SetLinkTargets(b, 2, 2, 2);
  // Target records 0 to 3 are Carter, Dawson, Walker and Brooks, in grid rows 1 to 4. Source
  // records 0 to 2 are Walker, Brooks and Carter, so matching by name and matching by number hit
  // different rows.
  test::SetPlayers(b, 1,
                   {Player(2, 150, 150), Player(3, 151, 151), Player(0, 152, 152), Player(1, 153, 153)});
  return b;
}

class ScriptingWizardTest : public test::TProgramWindowsTest {
 protected:
  void SetUp() override {
    TProgramWindowsTest::SetUp();
    Source().WriteTo(dir.path() / "source.ROS");
    Target().WriteTo(dir.path() / "target.ROS");
    Form1->OpenFiles({Q(dir.path() / "source.ROS"), Q(dir.path() / "target.ROS")});
    ASSERT_EQ(Files.size(), 2u);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();
    // Makes the source the active file, from which the wizard takes its tables and cells.
    Form1->FilesControl->setCurrentIndex(0);
    w = ScrWizard;
  }
  static QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }
  QStringList Items(const QComboBox* cb) const {
    QStringList out;
    for (int i = 0; i < cb->count(); ++i) out << cb->itemText(i);
    return out;
  }
  QStringList Tabs(int file) const {
    QStringList out;
    for (int i = 0; i < Files[size_t(file)].UI->RosterControl->count(); ++i)
      out << Files[size_t(file)].UI->RosterControl->tabText(i);
    return out;
  }
  TKRVStringGrid& Grid(int file) const { return *Files[size_t(file)].UI->Tables[0]->Grid(); }
  const RGrid& Model(int file) const { return Files[size_t(file)].Physical->Grids[size_t(Grid(file).Tag())]; }
  fs::path ScriptFile(const std::string& name) const { return dir.path() / "Scripts" / (name + ".RADU"); }
  // Fills input line k, counted from 0 to 4, so k = 1 sets Sheet2, R2, C2 and AT2. The table is an
  // index into the list of tabs, and rows and columns are ranges such as "1-2"; By ID scripts
  // leave applyTo empty.
  void Line(int k, int table, const QString& rows, const QString& cols, const QString& applyTo = QString()) {
    w->Sheets[size_t(k)]->setCurrentIndex(table);
    w->Rows[size_t(k)]->setText(rows);
    w->Cols[size_t(k)]->setText(cols);
    w->AppTo[size_t(k)]->setText(applyTo);
  }
  void Open() { Form1->ScriptingWizard1->trigger(); }
  // Runs a script from the RADU menu over the active file.
  void Run(const QString& name) {
    // The menu learns of a script just written by Create from this tick; without it the entry
    // would not be there yet.
    Form1->RADUSyncTimer();
    for (QAction* a : Form1->RADU1->actions())
      if (a->text() == name) return a->trigger();
    ADD_FAILURE() << "no menu entry " << name.toStdString();
  }

  TScrWizard* w = nullptr;
};

}  // namespace

TEST_F(ScriptingWizardTest, TheRaduMenuShowsItWithTheTablesOfTheActiveFile) {
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->isVisible());
  Open();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Scripting Wizard...");
  EXPECT_EQ(w->size(), QSize(448, 243));
  EXPECT_EQ(w->focusWidget(), w->ScrName);
  ASSERT_GE(Tabs(0).size(), 2);
  for (QComboBox* cb : w->Sheets) {
    EXPECT_EQ(Items(cb), Tabs(0));
    EXPECT_EQ(cb->currentIndex(), -1);
  }
  EXPECT_EQ(w->ScrType->ItemIndex(), stByName);
  EXPECT_TRUE(w->AT1->isEnabled());
  w->Close->click();
  EXPECT_FALSE(w->isVisible());
}

TEST_F(ScriptingWizardTest, TableListsFollowTheActiveFileAndKeepTheirPlace) {
  Open();
  const int last = static_cast<int>(Tabs(0).size()) - 1;
  // The source needs more tabs than the target, or its last index would still be valid after the
  // switch and Sheet3 would not show the move to the new last table. Index 1 exists in both files
  // and stays, and an empty choice stays empty.
  ASSERT_GT(Tabs(0).size(), Tabs(1).size());
  w->Sheet1->setCurrentIndex(1);
  w->Sheet3->setCurrentIndex(last);
  Form1->FilesControl->setCurrentIndex(1);  // the main window's current grid changes
  for (QComboBox* cb : w->Sheets) EXPECT_EQ(Items(cb), Tabs(1));
  EXPECT_EQ(w->Sheet1->currentIndex(), 1);
  EXPECT_EQ(w->Sheet2->currentIndex(), -1);
  EXPECT_EQ(w->Sheet3->currentIndex(), static_cast<int>(Tabs(1).size()) - 1);

  // The higher index is closed first, because closing file 0 would move the other file down to
  // index 0.
  Form1->CloseFile(1);
  Form1->CloseFile(0);
  w->hide();
  w->show();  // showing refills them: empty with no file open
  for (QComboBox* cb : w->Sheets) {
    EXPECT_EQ(cb->count(), 0);
    EXPECT_EQ(cb->currentIndex(), -1);
  }
}

TEST_F(ScriptingWizardTest, RowsOfTheFirstLineDropTrailingCharactersItDoesNotTake) {
  // Characters are dropped from the end until one is accepted, so "ab5x" becomes "ab5" with its
  // leading letters kept, and "x" becomes empty. Digits, "-" and "," stay at the end; the
  // Arabic-Indic digit U+0663 goes, so being a Unicode digit is not enough.
  const std::pair<QString, QString> cases[] = {{"12ab", "12"},  {"5-7 ", "5-7"}, {"1,2", "1,2"},
                                               {"ab5x", "ab5"}, {"x", ""},       {"3\u0663", "3"},
                                               {"", ""}};
  for (const auto& [typed, kept] : cases) {
    w->R1->setText(typed);
    EXPECT_EQ(w->R1->text(), kept) << typed.toStdString();
    EXPECT_EQ(w->R1->cursorPosition(), kept.size());
  }
  w->R1->setText(QString(30000, 'x'));  // a long paste ends at once
  EXPECT_EQ(w->R1->text(), "");
  // The trimming belongs to the first line's row field; the second line keeps its text as typed.
  w->R2->setText("5x ");
  EXPECT_EQ(w->R2->text(), "5x ");
}

TEST_F(ScriptingWizardTest, ByIdDisablesApplyToAndResetEmptiesEveryInput) {
  Open();
  w->ScrType->Item(stByID)->click();
  for (QLineEdit* e : w->AppTo) EXPECT_FALSE(e->isEnabled());
  w->ScrName->setText("Carry");
  for (int k = 0; k < 5; ++k) Line(k, k % 2, "1-2", "8-9", "0-3");
  w->Reset->click();
  EXPECT_EQ(w->ScrName->text(), "");
  EXPECT_EQ(w->ScrType->ItemIndex(), stByName);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(w->Sheets[size_t(k)]->currentIndex(), -1);
    // Reset clears the choice but not the list, which still offers every table of the active file.
    EXPECT_EQ(w->Sheets[size_t(k)]->count(), Tabs(0).size());
    EXPECT_EQ(w->Rows[size_t(k)]->text(), "");
    EXPECT_EQ(w->Cols[size_t(k)]->text(), "");
    EXPECT_EQ(w->AppTo[size_t(k)]->text(), "");
    EXPECT_TRUE(w->AppTo[size_t(k)]->isEnabled());
  }
}

TEST_F(ScriptingWizardTest, CreateWritesTheScriptHidesAndKeepsTheInputs) {
  ASSERT_FALSE(fs::exists(dir.path() / "Scripts"));  // made by Create when the timer has not yet
  Open();
  w->ScrName->setText("Carry");
  // Second input line, first table: grid row 2 is Brooks, column 8 is his height of 201, and "0-3"
  // is the row range to apply it to.
  Line(1, 0, "2-2", "8-8", "0-3");
  w->Create->click();
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();
  EXPECT_FALSE(w->isVisible());
  const std::string first = test::ReadFileBytes(ScriptFile("Carry"));
  // rfind with position 0 can match just at the start, so this checks the beginning of the file.
  EXPECT_EQ(first.rfind("vay yapali Carry;\r\n\r\nulsh\r\n", 0), 0u);
  EXPECT_NE(
      first.find(
          "    (Players[i].Last_Name = \"Brooks\") ta (Players[i].First_Name = \"Michael\") pulsan\r\n"),
      std::string::npos);
  EXPECT_NE(first.find("      Players[i].Height \"201\" := ;\r\n"), std::string::npos) << first;

  // The same name again replaces the script; the cells are read as the grid shows them now.
  Open();
  EXPECT_EQ(w->ScrName->text(), "Carry");
  EXPECT_EQ(w->R2->text(), "2-2");
  EXPECT_EQ(w->Sheet2->currentIndex(), 0);
  // Changes the grid after the first script was written, so "222" in the second one proves that
  // Create reads the cells afresh. By ID names the record instead of searching for the player:
  // grid row 2 is record 1, hence Players[1].
  Grid(0).SetCell(kHeight, 2, "222");
  w->ScrType->Item(stByID)->click();
  w->Create->click();
  EXPECT_EQ(test::ReadFileBytes(ScriptFile("Carry")),
            "vay yapali Carry;\r\n\r\npuschla\r\n    Players[1].Height \"222\" := ;\r\nveschle.\r\n");
}

TEST_F(ScriptingWizardTest, RefusalsLeaveTheWindowOpenAndWriteNothing) {
  struct Case {
    const char* what;
    std::function<void(TScrWizard*)> fill;
    QString message;
    // The input expected to have the focus after the refusal; a null function skips that check.
    std::function<QWidget*(TScrWizard*)> focus;
  };
  auto name = [](TScrWizard* x) -> QWidget* { return x->ScrName; };
  const Case cases[] = {
      {"no name", [](TScrWizard*) {}, "Input Script Name!", name},
      {"a blank name", [](TScrWizard* x) { x->ScrName->setText("   "); }, "Input Script Name!", name},
      {"a path in the name", [](TScrWizard* x) { x->ScrName->setText("../Carry"); },
       "Script Name Must Not Contain A Path Separator!", name},
      {"the name ..", [](TScrWizard* x) { x->ScrName->setText(".."); }, "Script Name Is Not Valid!", name},
      {"rows in one part",
       [](TScrWizard* x) {
         x->ScrName->setText("Carry");
         x->Sheet3->setCurrentIndex(0);
         // A range needs two parts, as in "5-5"; a single number is refused even though it is a
         // number.
         x->R3->setText("5");
         x->C3->setText("8-9");
       },
       "Wrong String Format!", [](TScrWizard* x) -> QWidget* { return x->R3; }},
      {"apply to missing",
       [](TScrWizard* x) {
         x->ScrName->setText("Carry");
         x->Sheet1->setCurrentIndex(0);
         x->R1->setText("1-1");
         x->C1->setText("8-9");
       },
       "Wrong String Format!", [](TScrWizard* x) -> QWidget* { return x->AT1; }},
      {"a row beyond the grid",
       [](TScrWizard* x) {
         x->ScrName->setText("Carry");
         x->Sheet2->setCurrentIndex(0);
         // The first table has three players in rows 1 to 3, so the end of the range, 4, is one
         // too many.
         x->R2->setText("1-4");
         x->C2->setText("8-9");
         x->AT2->setText("0-3");
       },
       "Row Out Of Range!", [](TScrWizard* x) -> QWidget* { return x->R2; }},
      {"a part that is no number: the conversion error",
       [](TScrWizard* x) {
         x->ScrName->setText("Carry");
         x->Sheet1->setCurrentIndex(0);
         x->R1->setText("1-1");
         x->C1->setText("a-3");
         x->AT1->setText("0-3");
       },
       "'a' is not a valid integer value", nullptr},
  };
  for (const Case& c : cases) {
    Open();
    // The wizard keeps its inputs between showings, so without Reset a case would start with the
    // values of the one before. Reset also brings back By Name, where the Apply To range is
    // required.
    w->Reset->click();
    c.fill(w);
    dialogs.messages.clear();
    w->Create->click();
    ASSERT_EQ(dialogs.messages.size(), 1u) << c.what;
    EXPECT_EQ(dialogs.messages[0], c.message) << c.what;
    if (c.focus) {
      EXPECT_EQ(w->focusWidget(), c.focus(w)) << c.what;
    }
    EXPECT_TRUE(w->isVisible()) << c.what;
    EXPECT_FALSE(fs::exists(ScriptFile("Carry"))) << c.what;
  }
  // "../Carry" taken as a path would have led out of the Scripts folder to this place.
  EXPECT_FALSE(fs::exists(dir.path() / "Carry.RADU"));
}

TEST_F(ScriptingWizardTest, WithNoFileOpenCreateDoesNothing) {
  Form1->CloseFile(1);
  Form1->CloseFile(0);
  Open();
  w->ScrName->setText("Carry");
  w->Create->click();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(fs::exists(ScriptFile("Carry")));
}

// From the source file to the target: the players found by name get the source's height and
// weight, wherever they stand; the others keep theirs.
TEST_F(ScriptingWizardTest, AByNameScriptCarriesValuesIntoAnotherFile) {
  Open();
  w->ScrName->setText("Carry");
  // Grid rows 1 and 2 with columns 8 and 9 carry four values; the line below adds Carter's weight
  // and leaves his height out.
  Line(0, 0, "1-2", "8-9", "0-3");  // Walker, Brooks
  Line(3, 0, "3-3", "9-9", "0-3");  // Carter's weight only
  w->Create->click();
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();

  Form1->FilesControl->setCurrentIndex(1);
  Run("Carry");
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();
  // Walker stands in row 3 of the target and row 1 of the source. His cells go from 152 and 152 to
  // 200 and 300, which shows that the name decides and not the row.
  const TKRVStringGrid& g = Grid(1);
  ASSERT_EQ(g.Cell(2, 3), "Walker");
  ASSERT_EQ(g.Cell(2, 4), "Brooks");
  EXPECT_EQ(g.Cell(kHeight, 3), "200");
  EXPECT_EQ(g.Cell(kWeight, 3), "300");
  EXPECT_EQ(g.Cell(kHeight, 4), "201");
  EXPECT_EQ(g.Cell(kWeight, 4), "301");
  EXPECT_EQ(g.Cell(kHeight, 1), "150");  // Carter: the weight alone
  EXPECT_EQ(g.Cell(kWeight, 1), "302");
  EXPECT_EQ(g.Cell(kHeight, 2), "151");  // Dawson is not in the script
  EXPECT_EQ(g.Cell(kWeight, 2), "151");
  // The records of the target follow; the source is untouched.
  EXPECT_EQ(Model(1).Items[2][kHeight], "200");
  EXPECT_EQ(Model(1).Items[0][kWeight], "302");
  EXPECT_EQ(Model(0).Items[0][kHeight], "200");
  EXPECT_EQ(Grid(0).Cell(kHeight, 1), "200");
}

// By ID carries the values into the records of the same number, also from a sorted source.
TEST_F(ScriptingWizardTest, AByIdScriptCarriesValuesIntoTheSameRecords) {
  Grid(0).SortBy(kHeight);
  Grid(0).SortBy(kHeight);  // tallest first: Carter (record 2), Brooks, Walker
  ASSERT_EQ(Grid(0).Cell(2, 1), "Carter");
  Open();
  w->ScrName->setText("Carry");
  w->ScrType->Item(stByID)->click();
  // In the sorted source, rows 1 and 2 are Carter and Brooks, that is records 2 and 1. The script
  // must name those record numbers, not the places 0 and 1 that the rows have on screen.
  Line(0, 0, "1-2", "8-8");
  w->Create->click();
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();

  Form1->FilesControl->setCurrentIndex(1);
  Run("Carry");
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();
  const TKRVStringGrid& g = Grid(1);
  // Target record 2 is Walker, yet he gets Carter's 202, because By ID compares numbers and not
  // names. Records 0 and 3 are not in the script and keep 150 and 153.
  EXPECT_EQ(g.Cell(kHeight, 3), "202");  // record 2
  EXPECT_EQ(g.Cell(kHeight, 2), "201");  // record 1
  EXPECT_EQ(g.Cell(kHeight, 1), "150");
  EXPECT_EQ(g.Cell(kHeight, 4), "153");
  EXPECT_EQ(Model(1).Items[2][kHeight], "202");
}
