#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>

#include "RADU/Interpriter.h"
#include "base/ProgramPath.h"
#include "editor/EditorTestSupport.h"
#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/Resources.h"
#include "editor/Shell.h"
#include "editor/TablePanel.h"
#include "gamefile/GameFile.h"
#include "grid/core/KRVStringGrid.h"
#include "grid/view/GridView.h"
#include "support/TestData.h"
#include "support/fixture/PlayerFixture.h"

using namespace korvane;
namespace fs = std::filesystem;

namespace {

class ScriptRunsTest : public test::TProgramWindowsTest {
 protected:
  void SetUp() override {
    TProgramWindowsTest::SetUp();
    test::FixtureBuilder b;
    test::SetLinkTargets(b, 2, 2, 2);
    test::SetPlayers(b, 1, {test::SamplePlayer(0), test::SamplePlayer(1), test::SamplePlayer(2)});
    b.WriteTo(dir.path() / "f.ROS");
    dialogs.openAnswers.push_back({QString::fromStdString((dir.path() / "f.ROS").string())});
    Form1->OpenRClick();
    ASSERT_EQ(Files.size(), 1u);
    fs::create_directories(dir.path() / "Scripts");
  }
  void Script(const std::string& name, const std::string& text) {
    test::WriteFileBytes(dir.path() / "Scripts" / (name + ".RADU"), text);
  }
  // Runs a script through its RADU menu entry, as the user does; it must run without a message.
  void Run(const std::string& name, const std::string& text) {
    Script(name, text);
    Form1->RADUSyncTimer();
    ASSERT_NE(Entry(QString::fromStdString(name)), nullptr);
    Entry(QString::fromStdString(name))->trigger();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();
  }
  QStringList Entries() const {
    QStringList out;
    for (QAction* a : Form1->RADU1->actions()) out << a->text();
    return out;
  }
  QAction* Entry(const QString& caption) const {
    for (QAction* a : Form1->RADU1->actions())
      if (a->text() == caption) return a;
    return nullptr;
  }
  int Column(const std::string& caption) const {
    const TKRVStringGrid* g = Files[0].UI->Tables[0]->Grid();
    for (int c = 0; c < g->ColCount(); ++c)
      if (g->Cell(c, 0) == caption) return c;
    return -1;
  }
  const RGrid& Players() const {
    return Files[0].Physical->Grids[static_cast<size_t>(Files[0].UI->Tables[0]->Grid()->Tag())];
  }
  // Every text the user or the copy-back can see: each table's grid rows, then its records, then
  // the names pool's use counts.
  std::vector<std::vector<std::string>> Texts() const {
    std::vector<std::vector<std::string>> out;
    for (size_t i = 0; i < Files[0].UI->TableCount(); ++i) {
      const TKRVStringGrid& g = *Files[0].UI->TableGrid(i);
      for (int r = 0; r < g.RowCount(); ++r) out.push_back(g.RowCells(r));
      for (const TTextRow& row : Files[0].Physical->Grids[static_cast<size_t>(g.Tag())].Items)
        out.push_back(row.ToStrings());
    }
    std::vector<std::string> counts;
    for (const RName& n : Files[0].Physical->Names) counts.push_back(std::to_string(n.Assigned));
    out.push_back(counts);
    return out;
  }
  // Every data row of every table that still holds the very texts of its record (no second copy).
  void ExpectEveryRowShared() const {
    for (size_t i = 0; i < Files[0].UI->TableCount(); ++i) {
      const TKRVStringGrid& g = *Files[0].UI->TableGrid(i);
      const RGrid& m = Files[0].Physical->Grids[static_cast<size_t>(g.Tag())];
      for (int r = 1; r < g.RowCount(); ++r) {
        ASSERT_GE(g.RowId(r), 0);
        EXPECT_TRUE(g.RowTexts(r).SharesTexts(m.Items[static_cast<size_t>(g.RowId(r))]))
            << g.TableName << " row " << r;
      }
    }
  }
};

}  // namespace

TEST_F(ScriptRunsTest, TheMenuListsTheScriptFilesAfterItsFirstTwoEntries) {
  Script("b", "");
  Script("a&b", "");
  Script("\u00fcber \u540d", "");  // listed by its name, whatever the system's own spelling
  fs::create_directories(dir.path() / "Scripts" / "folder.RADU");
  test::WriteFileBytes(dir.path() / "Scripts" / "notes.txt", "");
  Form1->RADUSyncTimer();
  Form1->RADUSyncTimer();  // a second tick replaces, not adds
  const QStringList e = Entries();
  ASSERT_EQ(e.size(), 5) << e.join("|").toStdString();
  EXPECT_EQ(e[0], "Scripting Wizard...");
  EXPECT_EQ(e[2], "a&&b");  // shown with its "&", not as an access key
  EXPECT_EQ(e[3], "b");
  EXPECT_EQ(e[4], QString::fromUtf8("\u00fcber \u540d"));
}

TEST_F(ScriptRunsTest, AScriptChangesTheTablesOfTheActiveFileAndTheirRecords) {
  const int last = Column("Last_Name");
  ASSERT_GE(last, 0);
  // With three players Players_Num - 1 is 2, which is model record 2 and, below the header, grid
  // row 3.
  Script("Rename", "puschla Players[Players_Num - 1].Last_Name \"Zed\" := veschle.");
  Form1->RADUSyncTimer();
  ASSERT_NE(Entry("Rename"), nullptr);
  Entry("Rename")->trigger();
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();
  EXPECT_EQ(Files[0].UI->Tables[0]->Grid()->Cell(last, 3), "Zed");
  EXPECT_EQ(Players().Items[2][static_cast<size_t>(last)], "Zed");
  EXPECT_EQ(Form1->StatusText(1), "");
  EXPECT_TRUE(dialogs.progressTexts.empty());  // a run that ends quickly shows no progress window
}

TEST_F(ScriptRunsTest, ARunThatChangesNothingLeavesEveryRowSharingTheTextsOfItsRecord) {
  ExpectEveryRowShared();  // as the file opened
  const auto before = Texts();
  // Cells read, and written with the texts they hold, change nothing either.
  Run("Same",
      "ulsh x: int; puschla x Players[0].Weight := ; Players[1].Last_Name Players[1].Last_Name := ; "
      "Players[2].Weight Players[2].Weight + 0 := veschle.");
  EXPECT_EQ(Texts(), before);
  ExpectEveryRowShared();
}

TEST_F(ScriptRunsTest, AScriptChangingOneColumnChangesItAloneInGridAndRecords) {
  const int weight = Column("Weight");
  ASSERT_GE(weight, 0);
  auto expected = Texts();
  // The players grid's data rows come first, after its caption row, then its records.
  const size_t players = Players().Items.size();
  for (size_t k = 1; k <= players; ++k)
    for (size_t at : {k, players + k}) {
      std::string& cell = expected[at][static_cast<size_t>(weight)];
      cell = std::to_string(std::stoi(cell) + 1);
    }
  Run("Heavier",
      "ulsh i: int; puschla i valli 0 ran Players_Num - 1 taran tu puschla "
      "Players[i].Weight Players[i].Weight + 1 := ; veschle; veschle.");
  EXPECT_EQ(Texts(), expected);
  ExpectEveryRowShared();  // a changed row and its record hold one copy of its texts
}

TEST_F(ScriptRunsTest, AScriptThatNeverEndsIsStoppedByTheCancelOfItsProgressWindow) {
  const int last = Column("Last_Name");
  const std::string before(Players().Items[0][static_cast<size_t>(last)]);
  // The body sets i back to 0 on each pass, so the loop never gets to its end. It also assigns a
  // name before that, so there is a change that the cancel has to throw away.
  Script("Forever",
         "ulsh i: int; puschla i valli 0 ran 1 taran tu puschla Players[0].Last_Name \"Zed\" := ; i 0 := "
         "veschle "
         "veschle.");
  Form1->RADUSyncTimer();
  Form1->show();
  // With both times at zero the progress window is due at once and is asked again without waiting.
  // The first answer lets the run go on, which gives onProgress its turn, and the second cancels
  // it.
  Form1->ScriptProgressDelay = std::chrono::milliseconds(0);
  Form1->ScriptProgressInterval = std::chrono::milliseconds(0);
  dialogs.cancelAtAnswer = 2;
  dialogs.lastFilters.clear();
  // Under the progress window every other command is refused: keys, the close mark, menu entries,
  // the timers and closing the window.
  dialogs.onProgress = [&](int answer) {
    if (answer != 1) return;
    // A new file in the folder shows whether a timer tick rebuilds the menu during the run: its
    // entry would then appear.
    Script("Later", "");
    TFilesTabBar* bar = Form1->FilesControl->Bar();
    const QRect r = bar->tabRect(0);
    // The click is aimed at the tab's close mark, 23 pixels short of left + width and 2 below the
    // top of the mark.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      QPoint(r.left() + r.width() - 25 + 2, bar->MarkTop() + 2));
    QWidget* view = Files[0].UI->Tables[0]->View();
    QTest::keyClick(view, Qt::Key_O, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Tab, Qt::ControlModifier);
    Form1->Close1->trigger();
    Entry("Forever")->trigger();
    Form1->RADUSync->start(1);
    Form1->FiltersSync->start(1);
    // The timers fire only while events are processed, so this wait gives both 1 ms timers time to
    // tick inside the run.
    QTest::qWait(20);
    Form1->close();
  };
  Entry("Forever")->trigger();
  // Both timers must leave the 1 ms pace here; a tick after the run could list "Later" before the
  // check that it is absent.
  Form1->RADUSync->start(3000);
  Form1->FiltersSync->start(2000);

  EXPECT_EQ(dialogs.progressTexts, std::vector<QString>{"Executing Script \"Forever.RADU\"..."});
  EXPECT_EQ(dialogs.progressAnswers, 2);
  EXPECT_FALSE(dialogs.progressOpen);
  EXPECT_EQ(dialogs.messages, std::vector<QString>{"Script stopped!"});
  EXPECT_TRUE(dialogs.lastFilters.isEmpty());  // no open dialog
  EXPECT_EQ(Files.size(), 1u);
  EXPECT_TRUE(Form1->isVisible());
  EXPECT_EQ(Files[0].UI->RosterControl->currentIndex(), 0);
  EXPECT_EQ(Entry("Later"), nullptr);  // the menu was not rebuilt under the run
  // Nothing written back, the interpreter reset, the status emptied.
  EXPECT_EQ(Players().Items[0][static_cast<size_t>(last)], before);
  EXPECT_EQ(Files[0].UI->Tables[0]->Grid()->Cell(last, 1), before);
  EXPECT_TRUE(Variables.empty());
  EXPECT_TRUE(DBObjects.empty());
  EXPECT_EQ(Form1->StatusText(1), "");
  // After the run commands start again.
  Form1->RADUSyncTimer();
  EXPECT_NE(Entry("Later"), nullptr);
  Form1->Close1->trigger();
  EXPECT_TRUE(Files.empty());
}

// A large script shows the progress window while it is parsed and its tree built, and Cancel
// stops it there, before anything of it has run.
TEST_F(ScriptRunsTest, ALargeScriptIsStoppedByCancelWhileItIsParsedOrItsTreeBuilt) {
  const int last = Column("Last_Name");
  const std::string before(Players().Items[0][static_cast<size_t>(last)]);
  std::string text = "ulsh x: int; puschla Players[0].Last_Name \"Zed\" := ;\r\n";
  for (int k = 0; k < 20000; ++k) text += "x 1 += ;\r\n";
  Script("Large", text + "veschle.");
  Form1->RADUSyncTimer();
  Form1->ScriptProgressDelay = std::chrono::milliseconds(0);
  Form1->ScriptProgressInterval = std::chrono::milliseconds(0);
  enum TPhase { phParse, phBuild };
  for (TPhase phase : {phParse, phBuild}) {
    SCOPED_TRACE(phase == phParse ? "parse" : "tree build");
    dialogs.messages.clear();
    dialogs.progressTexts.clear();
    dialogs.progressAnswers = 0;
    dialogs.cancelAtAnswer = 0;
    // The declared x exists once the tree is being built; nothing has run while x has no value.
    dialogs.onProgress = [&](int answer) {
      TValue* x = FindVar("x");
      const bool inPhase = phase == phParse ? !x : x && x->IsEmpty() && DBObjects[0]->Grid[0][last] == before;
      if (inPhase && dialogs.cancelAtAnswer == 0) dialogs.cancelAtAnswer = answer;
    };
    Entry("Large")->trigger();
    EXPECT_GT(dialogs.cancelAtAnswer, 0);
    EXPECT_EQ(dialogs.progressAnswers, dialogs.cancelAtAnswer);
    EXPECT_EQ(dialogs.progressTexts, std::vector<QString>{"Executing Script \"Large.RADU\"..."});
    EXPECT_FALSE(dialogs.progressOpen);
    EXPECT_EQ(dialogs.messages, std::vector<QString>{"Script stopped!"});
    EXPECT_EQ(Players().Items[0][static_cast<size_t>(last)], before);
    EXPECT_EQ(Files[0].UI->Tables[0]->Grid()->Cell(last, 1), before);
    EXPECT_TRUE(Variables.empty());
    EXPECT_TRUE(DBObjects.empty());
    EXPECT_EQ(Form1->StatusText(1), "");
  }
}

TEST_F(ScriptRunsTest, TheProgramsOwnProgressWindowShowsTheScriptAndItsCancelStopsTheRun) {
  Script("Forever", "ulsh i: int; puschla i valli 0 ran 1 taran tu i 0 := veschle.");
  Form1->RADUSyncTimer();
  Form1->show();
  Form1->ScriptProgressDelay = std::chrono::milliseconds(0);
  dialogs.realProgress = true;
  QString shown;
  bool modal = false;
  // Cancel is pressed as soon as the window is up and answering.
  std::function<void()> press = [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) {
        shown = p->labelText();
        modal = p->windowModality() == Qt::ApplicationModal;
        for (QPushButton* b : p->findChildren<QPushButton*>())
          if (b->text() == "Cancel") QTest::mouseClick(b, Qt::LeftButton);
        return;
      }
    QTimer::singleShot(10, press);
  };
  QTimer::singleShot(0, press);
  Entry("Forever")->trigger();
  EXPECT_EQ(shown, "Executing Script \"Forever.RADU\"...");
  EXPECT_TRUE(modal);
  EXPECT_EQ(dialogs.messages, std::vector<QString>{"Script stopped!"});
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<QProgressDialog*>(w) && w->isVisible());
}

TEST_F(ScriptRunsTest, AFaultyOrMissingScriptChangesNothing) {
  const int last = Column("Last_Name");
  const std::string before(Players().Items[0][static_cast<size_t>(last)]);
  Script("Broken", "puschla Players[0].Last_Name \"Zed\" := ;\r\n Players[0].Nope 1 := veschle.");
  Form1->RADUSyncTimer();
  Entry("Broken")->trigger();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].startsWith("Line 2")) << dialogs.messages[0].toStdString();
  EXPECT_EQ(Players().Items[0][static_cast<size_t>(last)], before);

  // A run-time error: the message, and nothing written back.
  dialogs.messages.clear();
  // Index 99 is far beyond the three players and fails after the first assignment has run, which
  // must not reach the record or the grid.
  Script("Fails", "puschla Players[0].Last_Name \"Zed\" := ; Players[99].Last_Name \"Q\" := veschle.");
  Form1->RADUSyncTimer();
  Entry("Fails")->trigger();
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(Players().Items[0][static_cast<size_t>(last)], before);
  EXPECT_EQ(Files[0].UI->Tables[0]->Grid()->Cell(last, 1), before);

  dialogs.messages.clear();
  // The entry is fetched and triggered with no timer tick in between, since a tick would rebuild
  // the menu without the deleted file.
  QAction* gone = Entry("Fails");
  fs::remove(dir.path() / "Scripts" / "Fails.RADU");
  gone->trigger();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].startsWith("File \"")) << dialogs.messages[0].toStdString();
  EXPECT_TRUE(dialogs.messages[0].endsWith("Fails.RADU\" Not Found!")) << dialogs.messages[0].toStdString();
}
