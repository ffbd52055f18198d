/*
 * Checks program start-up and shut-down, the reader of table names and the main window. The
 * ShellTest fixture points the program path at a fresh temp folder, so Init writes its Temp folder
 * there and Finalize cleans up there. MainWindowTest builds on it: it puts English.lng in place,
 * then creates and shows the window, and its tests press keys or call the handlers directly and
 * read the resulting widget state. The LocaleData tests need neither fixture, as they parse bytes
 * in memory.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "base/ProgramPath.h"
#include "editor/EditorTestSupport.h"
#include "editor/LocaleData.h"
#include "editor/MainWindow.h"
#include "editor/Resources.h"
#include "resources/Builtin.h"
#include "support/TestData.h"

using namespace korvane;
namespace fs = std::filesystem;

namespace {

void App() { test::EnsureApplication(); }

class ShellTest : public ::testing::Test {
 protected:
  // The application object must exist before a derived fixture creates a widget, since Qt allows
  // no widget without one.
  void SetUp() override {
    App();
    SetPath(dir.path());
  }
  test::TempDir dir;
};

}  // namespace

TEST_F(ShellTest, InitWritesTheBuiltInTextsByteForByteOverOlderCopies) {
  fs::create_directories(dir.path() / "Temp");
  // A stale copy is in place before Init runs, so an Init that kept existing files would fail the
  // comparison below.
  test::WriteFileBytes(dir.path() / "Temp" / "English.lng", "edited by the user");
  Init();
  for (const auto& t : kBuiltinTexts) {
    const QByteArray want = BuiltinResource(QString::fromLatin1(t.resource));
    // Without this check a missing resource would match an empty file and the comparison would
    // prove nothing.
    EXPECT_FALSE(want.isEmpty()) << t.resource;
    EXPECT_EQ(test::ReadFileBytes(dir.path() / "Temp" / t.file), want.toStdString()) << t.file;
  }
}

TEST_F(ShellTest, FinalizeRemovesTheTempFolderOnlyWhenEmpty) {
  Init();
  Finalize();
  EXPECT_TRUE(fs::exists(dir.path() / "Temp" / "English.lng"));
  // The first Finalize met a folder with files in it and left it alone. Only the files are removed
  // here, so the folder's own removal is left to the second Finalize.
  for (const auto& t : kBuiltinTexts) fs::remove(dir.path() / "Temp" / t.file);
  Finalize();
  EXPECT_FALSE(fs::exists(dir.path() / "Temp"));
}

TEST_F(ShellTest, AProgramFolderThatCannotBeWrittenEndsInAClearError) {
  // Read and execute without write: the folder can still be entered and listed, but nothing can be
  // created in it.
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  // The probe's stream is a temporary that closes as soon as the condition is evaluated, so the
  // file can be removed at once.
  if (std::ofstream(dir.path() / "probe")) {
    // An administrator writes anywhere: a file where the Temp folder should be makes the same failure.
    fs::remove(dir.path() / "probe");
    fs::permissions(dir.path(), fs::perms::owner_all);
    test::WriteFileBytes(dir.path() / "Temp", "not a folder");
  }
  try {
    Init();
    FAIL() << "no error";
  } catch (const std::exception& e) {
    // Both ways of provoking the failure involve the Temp folder, so the error must name it.
    EXPECT_NE(std::string(e.what()).find("Temp"), std::string::npos) << e.what();
  }
  // Write permission comes back so that the temp folder can be deleted afterwards.
  fs::permissions(dir.path(), fs::perms::owner_all);
}

TEST(LocaleDataTest, TheBuiltInDocumentNamesSeventeenTables) {
  TLocaleData d;
  d.LoadFromBytes(BuiltinResource(QStringLiteral("English.lng")));
  ASSERT_EQ(d.TableCount(), 17);
  EXPECT_EQ(d.TableName(0), "Players");
  EXPECT_EQ(d.TableName(5), "Free_Agents");
  EXPECT_EQ(d.TableName(16), "Records");
  // Valid indexes run from 0 to 16; one past the end gives an empty name, not an error.
  EXPECT_EQ(d.TableName(17), QString());
}

// A table's first Name child wins, so "second" is dropped. The entity is decoded and the outer
// white space trimmed, which leaves "A & B". A table nested in another follows its parent, hence
// "C" before "inner", and a second NBA_2K10 section is not read.
TEST(LocaleDataTest, FindsTablesDepthFirstWithoutRegardToCaseAndTrimsNames) {
  TLocaleData d;
  d.LoadFromBytes(
      "<root><nba_2k10><x><TABLE><name>\r\n\t A &amp; B \n</name><Name>second</Name></TABLE></x>"
      "<Table><Other>o</Other><NAME>C</NAME><Table><Name>inner</Name></Table></Table></nba_2k10>"
      "<NBA_2K10><Table><Name>ignored</Name></Table></NBA_2K10></root>");
  EXPECT_EQ(d.TableNames(), (QStringList{"A & B", "C", "inner"}));
}

// The section spelled with the Kelvin sign stands first, so a comparison with full Unicode folding
// would pick it and return "wrong".
TEST(LocaleDataTest, OnlyAsciiLettersAreComparedWithoutRegardToCase) {
  TLocaleData d;
  // The Kelvin sign folds to "k" in Unicode, but it is no ASCII "K".
  d.LoadFromBytes(QStringLiteral("<root><NBA_2\u212A10><Table><Name>wrong</Name></Table></NBA_2\u212A10>"
                                 "<nba_2K10><Table><Name>right</Name></Table></nba_2K10></root>")
                      .toUtf8());
  EXPECT_EQ(d.TableNames(), (QStringList{"right"}));
}

TEST(LocaleDataTest, MalformedDocumentIsReported) {
  TLocaleData d;
  EXPECT_THROW(d.LoadFromBytes("<LocaleData><Files>"), std::runtime_error);
}

class MainWindowTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    fs::create_directories(dir.path() / "Temp");
    // The language file is in its place before the window's constructor runs.
    ExtractRes(QStringLiteral("English.lng"), dir.path() / "Temp" / "English.lng");
    w = std::make_unique<TForm1>();
    w->show();
  }
  // Destroys the window while the temp folder still exists.
  void TearDown() override { w.reset(); }
  std::unique_ptr<TForm1> w;
};

TEST_F(MainWindowTest, StartsWithItsTitleStatusAndNoFileState) {
  EXPECT_EQ(w->windowTitle(), "Korvane II Alpha");
  EXPECT_EQ(w->StatusText(0), "Status:");
  EXPECT_EQ(w->StatusText(1), "Ready!");
  EXPECT_FALSE(w->Close1->isEnabled());
  EXPECT_FALSE(w->Save1->isEnabled());
  EXPECT_FALSE(w->SaveAs1->isEnabled());
  EXPECT_FALSE(w->Edit1->menuAction()->isEnabled());
  EXPECT_FALSE(w->SrchPanel->isVisible());
  // Opening files enables the Edit menu and shows the search panel, but Save stays disabled. The
  // panel can count as visible only because SetUp has already shown the window.
  w->SetFilesOpenState(true);
  EXPECT_TRUE(w->Edit1->menuAction()->isEnabled());
  EXPECT_TRUE(w->SrchPanel->isVisible());
  EXPECT_FALSE(w->Save1->isEnabled());
}

TEST_F(MainWindowTest, KeysReachPopupMenuThenMainMenuThenActionList) {
  auto* edit = new QLineEdit(w->centralWidget());
  edit->show();
  edit->setFocus();
  // A widget takes the keyboard focus only in the active window.
  QApplication::setActiveWindow(w.get());
  edit->setText("abc");

  QSignalSpy selectAll(w->SelectAll, &QAction::triggered);
  QSignalSpy copy(w->CopyToClipboard, &QAction::triggered);
  QSignalSpy search(w->Search1, &QAction::triggered);
  QSignalSpy globalEd(w->GlobalEditor1, &QAction::triggered);

  // Ctrl+A goes to the action list even inside an edit box that would take it.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(selectAll.count(), 1);
  // Had the key reached the edit box, "abc" would now be selected.
  EXPECT_EQ(edit->selectedText(), "");
  // A main-menu shortcut with its menu disabled does nothing and goes no further.
  QTest::keyClick(edit, Qt::Key_G, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(globalEd.count(), 0);
  EXPECT_EQ(search.count(), 0);
  // The pop-up menu of a parent control comes first.
  auto* popup = new QMenu(w.get());
  popup->addAction(w->CopyToClipboard);
  // The menu is set on the edit box's parent, so the search for a pop-up menu has to climb from
  // the focused control.
  SetPopupMenu(w->centralWidget(), popup);
  QSignalSpy paste(w->PasteFromClipboard, &QAction::triggered);
  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(copy.count(), 1);
  // With files open, the Edit menu's entries run.
  w->SetFilesOpenState(true);
  QTest::keyClick(edit, Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(globalEd.count(), 1);
  // F3 reaches the Search Down action through the Edit menu's entry.
  QSignalSpy down(w->SearchDown, &QAction::triggered);
  QTest::keyClick(edit, Qt::Key_F3);
  EXPECT_EQ(down.count(), 1);
  // Ctrl+Shift+Tab is SwapGrid, not SwapSubGrid.
  QSignalSpy swapGrid(w->SwapGrid, &QAction::triggered);
  QSignalSpy swapSub(w->SwapSubGrid, &QAction::triggered);
  // Qt reports Shift+Tab as Key_Backtab. Each shortcut must fire its own action once; a mix-up
  // would show as counts of 2 and 0.
  QTest::keyClick(edit, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(edit, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(swapGrid.count(), 1);
  EXPECT_EQ(swapSub.count(), 1);
}

#include <QScreen>

TEST_F(MainWindowTest, ItsClientAreaBelowTheMenuIs884By942InTheCentreOfTheScreen) {
  QApplication::processEvents();
  EXPECT_EQ(w->centralWidget()->width(), 884);
  // The 942 pixels of height are shared by the central widget and the status bar; the menu bar is
  // not part of them.
  EXPECT_EQ(w->centralWidget()->height() + w->statusBar()->height(), 942);
  const QRect screen = w->screen()->geometry();
  // Centred, but never left of or above the screen's corner. An 884 wide window on a 1920 wide
  // screen starting at 0 goes to x = 518; on a screen 800 high the vertical offset would be
  // negative, so y becomes 0.
  EXPECT_EQ(w->pos().x(), std::max(screen.left(), screen.left() + (screen.width() - w->width()) / 2));
  EXPECT_EQ(w->pos().y(), std::max(screen.top(), screen.top() + (screen.height() - w->height()) / 2));
}

TEST_F(MainWindowTest, TheRaduMenuShowsItsSeparatorSecondAlsoWithoutScripts) {
  w->SetFilesOpenState(true);
  w->RADUSyncTimer();  // an empty Scripts folder
  const QList<QAction*> entries = w->RADU1->actions();
  ASSERT_EQ(entries.size(), 2);
  ASSERT_TRUE(entries[1]->isSeparator());
  // QMenu by default hides a separator that ends the menu, so its real geometry is measured with
  // the menu open.
  w->RADU1->popup(w->mapToGlobal(QPoint(0, 0)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w->RADU1));
  const QRect wizard = w->RADU1->actionGeometry(entries[0]);
  const QRect separator = w->RADU1->actionGeometry(entries[1]);
  EXPECT_GT(separator.height(), 0);
  EXPECT_GE(separator.top(), wizard.bottom());
  w->RADU1->hide();
}
