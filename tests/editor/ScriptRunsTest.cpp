#include <gtest/gtest.h>

#include <QMenu>
#include <filesystem>

#include "base/ProgramPath.h"
#include "editor/EditorTestSupport.h"
#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/Resources.h"
#include "editor/Shell.h"
#include "editor/TablePanel.h"
#include "gamefile/GameFile.h"
#include "grid/core/KRVStringGrid.h"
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
};

}  // namespace

TEST_F(ScriptRunsTest, TheMenuListsTheScriptFilesAfterItsFirstTwoEntries) {
  Script("b", "");
  Script("a&b", "");
  fs::create_directories(dir.path() / "Scripts" / "folder.RADU");
  test::WriteFileBytes(dir.path() / "Scripts" / "notes.txt", "");
  Form1->RADUSyncTimer();
  Form1->RADUSyncTimer();  // a second tick replaces, not adds
  const QStringList e = Entries();
  ASSERT_EQ(e.size(), 4) << e.join("|").toStdString();
  EXPECT_EQ(e[0], "Scripting Wizard...");
  EXPECT_EQ(e[2], "a&&b");  // shown with its "&", not as an access key
  EXPECT_EQ(e[3], "b");
}

TEST_F(ScriptRunsTest, AScriptChangesTheTablesOfTheActiveFileAndTheirRecords) {
  const int last = Column("Last_Name");
  ASSERT_GE(last, 0);
  Script("Rename", "puschla Players[Players_Num - 1].Last_Name \"Zed\" := veschle.");
  Form1->RADUSyncTimer();
  ASSERT_NE(Entry("Rename"), nullptr);
  Entry("Rename")->trigger();
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();
  EXPECT_EQ(Files[0].UI->Tables[0]->Grid()->Cell(last, 3), "Zed");
  EXPECT_EQ(Players().Items[2][static_cast<size_t>(last)], "Zed");
  EXPECT_EQ(Form1->StatusText(1), "");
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
  Script("Fails", "puschla Players[0].Last_Name \"Zed\" := ; Players[99].Last_Name \"Q\" := veschle.");
  Form1->RADUSyncTimer();
  Entry("Fails")->trigger();
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(Players().Items[0][static_cast<size_t>(last)], before);
  EXPECT_EQ(Files[0].UI->Tables[0]->Grid()->Cell(last, 1), before);

  dialogs.messages.clear();
  QAction* gone = Entry("Fails");
  fs::remove(dir.path() / "Scripts" / "Fails.RADU");
  gone->trigger();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].startsWith("File \"")) << dialogs.messages[0].toStdString();
  EXPECT_TRUE(dialogs.messages[0].endsWith("Fails.RADU\" Not Found!")) << dialogs.messages[0].toStdString();
}
