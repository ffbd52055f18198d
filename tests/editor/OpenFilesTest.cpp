/*
 * Tests that run the main window through its commands, clicks and keys over files built on disk. A
 * test writes its files, queues them as the next answer of the recorded open dialog and runs
 * Form1->OpenRClick, mostly through the fixture's Open. It then compares what has to stay in step:
 * the entries of `Files`, the tabs of FilesControl, where tab i belongs to Files[i], and `Obj`,
 * the grid of the active table in the active file. `Files`, `Form1` and `Obj` are shared globals,
 * so the order of opening and closing within a test decides which index means which file.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <filesystem>
#include <vector>

#include "editor/FilePanel.h"
#include "editor/FileTabs.h"
#include "editor/FilterEditor.h"
#include "editor/MainWindow.h"
#include "editor/OpenedFilesFixture.h"
#include "editor/TablePanel.h"
#include "gamefile/GameFile.h"
#include "grid/core/KRVStringGrid.h"
#include "grid/view/GridView.h"
#include "support/TestData.h"
#include "support/WindowEvents.h"
#include "support/fixture/PlayerFixture.h"
#include "support/fixture/TableFixtures.h"

using namespace korvane;
namespace fs = std::filesystem;

namespace {

using test::TwoTables;

class OpenFilesTest : public test::TOpenedFilesTest {};

// Within also reports widgets inside `w`, so the loop picks out the entry of `w` itself. A widget
// without an entry was not painted and gives 0.
int Painted(const test::TPaintCounter& counter, const QWidget* w) {
  for (const auto& p : counter.Within({w}))
    if (p.widget == w) return p.paints;
  return 0;
}

// Since the counter's last reset, `root`, every widget inside it that shows and `also` were
// painted once each, and nothing else inside them.
void ExpectShownWidgetsPaintedOnce(const test::TPaintCounter& counter, const QWidget* root,
                                   const QWidget* also) {
  // findChildren does not return `root` itself, so it is listed by hand. `also` has to lie outside
  // `root`, or it would be listed twice and the size check at the end would fail.
  std::vector<const QWidget*> shown{root, also};
  // A widget can be visible to Qt and still be wholly covered or clipped. It gets no paint then,
  // so an empty visible region leaves it out.
  for (QWidget* w : root->findChildren<QWidget*>())
    if (w->isVisible() && !w->visibleRegion().isEmpty()) shown.push_back(w);
  for (const QWidget* w : shown)
    EXPECT_EQ(Painted(counter, w), 1)
        << w->metaObject()->className() << " under " << w->parentWidget()->metaObject()->className();
  // The loop above finds missing and repeated paints; this finds surplus ones. With 12 widgets
  // listed and 13 entries counted, something that is not showing was painted.
  EXPECT_EQ(counter.Within({root, also}).size(), shown.size());
}

}  // namespace

TEST_F(OpenFilesTest, OpensEachChosenFileAsATabWithOneTableTabPerShownTable) {
  const auto a = Write("a.ROS", TwoTables(5, 3));
  const auto b = Write("b.ros", TwoTables(4, 2));
  Open({Q(a), Q(b)});
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();
  ASSERT_EQ(Files.size(), 2u);
  EXPECT_EQ(Form1->FilesControl->count(), 2);
  EXPECT_EQ(Form1->FilesControl->tabText(0), "a.ROS");
  EXPECT_EQ(Form1->FilesControl->tabText(1), "b.ros");
  EXPECT_EQ(Form1->FilesControl->currentIndex(), 1);
  EXPECT_EQ(TableTabs(1).mid(0, 2), (QStringList{"Players", "Players0"}));
  // The current grid is the first table of the last file; the column lists follow it.
  ASSERT_NE(Obj, nullptr);
  EXPECT_EQ(Obj, Files[1].UI->Tables[0]->Grid());
  // Row 0 is the header, so 5 rows are the 4 players of b.ros; the first table of a.ROS would give
  // 6.
  EXPECT_EQ(Obj->RowCount(), 5);
  // The lists have one entry per grid column, so entry i stands for column i and column 0 appears
  // as a blank.
  EXPECT_EQ(Form1->ComboBox1->count(), Obj->ColCount());
  EXPECT_EQ(Form1->ComboBox1->itemText(0), " ");
  EXPECT_EQ(Form1->ComboBox1->itemText(1), "ID");  // the sort marker is left out
  EXPECT_EQ(Form1->ComboBox2->count(), Obj->ColCount());
  EXPECT_EQ(CreateFilterForm->ColName->count(), Obj->ColCount());
  // The frame is in its files-open state; the status text is empty again.
  EXPECT_TRUE(Form1->Close1->isEnabled());
  EXPECT_TRUE(Form1->Edit1->menuAction()->isEnabled());
  EXPECT_TRUE(Form1->SwapGrid->isEnabled());
  EXPECT_EQ(Form1->StatusText(1), "");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The open dialog offers the supported types, any case, the first preselected.
  ASSERT_EQ(dialogs.lastFilters.size(), 5);
  EXPECT_TRUE(dialogs.lastFilters[0].startsWith("All Supported Files"));
}

TEST_F(OpenFilesTest, AFileNamedBeyondAsciiOpensUnderItsName) {
  // Latin, CJK and a character beyond the 16-bit plane, which UTF-16 spells as a pair.
  const std::string name = "Ma\u00f1ana \u540d\u524d \U0001F3C0.ROS";
  Open({Q(Write(name, TwoTables(3, 1)))});
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();
  ASSERT_EQ(Files.size(), 1u);
  EXPECT_EQ(Form1->FilesControl->tabText(0), QString::fromUtf8(name));
  EXPECT_EQ(Files[0].Physical->Name(), name);
  EXPECT_EQ(Obj->RowCount(), 4);
}

TEST_F(OpenFilesTest, AFileThatFailsLeavesNoTabAndStopsTheCommand) {
  const auto good = Write("good.ROS", TwoTables(3, 1));
  Bytes bytes = TwoTables(3, 1).Build();
  // Half of a valid file: it starts as a real one and ends too early.
  bytes.resize(bytes.size() / 2);
  const auto bad = dir.path() / "bad.ROS";
  test::WriteFileBytes(bad, std::string(bytes.begin(), bytes.end()));
  const auto after = Write("after.ROS", TwoTables(2, 1));
  // The bad file stands in the middle on purpose: good.ROS shows that files opened before the
  // failure stay, after.ROS that later ones are not tried.
  Open({Q(good), Q(bad), Q(after)});
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].contains("bad.ROS")) << dialogs.messages[0].toStdString();
  ASSERT_EQ(Files.size(), 1u);
  EXPECT_EQ(Form1->FilesControl->count(), 1);
  EXPECT_EQ(Form1->FilesControl->tabText(0), "good.ROS");
  EXPECT_EQ(Obj, Files[0].UI->Tables[0]->Grid());

  // Nothing opened at all: the frame stays as it was.
  dialogs.messages.clear();
  Open({Q(bad)});
  EXPECT_EQ(Files.size(), 1u);
  EXPECT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(Form1->StatusText(1), "");
}

TEST_F(OpenFilesTest, TheOpenCommandPaintsEachWidgetOfTheNewTabOnce) {
  const auto f = Write("f.ROS", TwoTables(30, 2));
  Form1->show();
  // The window's first display is painted before the counter exists, so those paints are not
  // counted as the command's.
  test::RunUntilIdle();
  test::TPaintCounter counter;
  // Into the empty window (the search panel appears with it), then beside an open file.
  for (int open = 1; open <= 2; ++open) {
    SCOPED_TRACE(open);
    counter.Reset();
    Open({Q(f)});
    ASSERT_EQ(Files.size(), static_cast<size_t>(open));
    // The status bar was repainted during the command, before the loop had a turn.
    EXPECT_FALSE(counter.Within({Form1->StatusBar1}).empty());
    test::RunUntilIdle();
    ExpectShownWidgetsPaintedOnce(counter, Files.back().UI, Form1->FilesControl->tabBar());
    // The check above passes over widgets that are not showing. Naming the viewport makes a table
    // that never appeared fail, with 0 paints.
    EXPECT_EQ(Painted(counter, Files.back().UI->Tables[0]->View()->viewport()), 1);
  }
}

TEST_F(OpenFilesTest, ATableTabShownTheFirstTimePaintsItsPanelOnce) {
  Open({Q(Write("f.ROS", TwoTables(30, 2)))});
  Form1->show();
  test::RunUntilIdle();
  test::TPaintCounter counter;
  QTabBar* tabs = Files[0].UI->RosterControl->tabBar();
  QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
  test::RunUntilIdle();
  ASSERT_EQ(Obj, Files[0].UI->Tables[1]->Grid());
  ExpectShownWidgetsPaintedOnce(counter, Files[0].UI->Tables[1], tabs);
}

TEST_F(OpenFilesTest, ClosingMakesTheFollowingTabActiveWhicheverWasActive) {
  const auto f = Write("f.ROS", TwoTables(2, 1));
  Open({Q(f), Q(f), Q(f)});
  ASSERT_EQ(Files.size(), 3u);
  // Indexes shift with each closing, so the files are told apart by object names. All three have
  // the same caption.
  Files[0].UI->setObjectName("one");
  Files[1].UI->setObjectName("two");
  Files[2].UI->setObjectName("three");
  auto active = [] {
    return Files[static_cast<size_t>(Form1->FilesControl->currentIndex())].UI->objectName();
  };

  // The active last tab closes: the first becomes active, the current grid follows it.
  Form1->Close1Click();
  EXPECT_EQ(active(), "one");
  EXPECT_EQ(Obj, Files[0].UI->ActiveGrid());
  Open({Q(f)});
  Files[2].UI->setObjectName("four");
  // The first tab closes while the last is active: the one that followed it becomes active.
  Form1->CloseFile(0);
  // The files are now two and four. The active tab was four, so the choice depends on the closed
  // tab's place and not on what was active before.
  EXPECT_EQ(active(), "two");
  EXPECT_EQ(Obj, Files[0].UI->ActiveGrid());
  Form1->CloseFile(0);
  EXPECT_EQ(active(), "four");
  Form1->CloseFile(0);
  EXPECT_TRUE(Files.empty());
  EXPECT_EQ(Obj, nullptr);
  EXPECT_FALSE(Form1->Close1->isEnabled());
  EXPECT_FALSE(Form1->Edit1->menuAction()->isEnabled());
  EXPECT_FALSE(Form1->SrchPanel->isVisible());
}

TEST_F(OpenFilesTest, TheCloseMarkOfATabClosesItsFile) {
  const auto f = Write("f.ROS", TwoTables(2, 1));
  Open({Q(f), Q(f)});
  Form1->show();
  TFilesTabBar* bar = Form1->FilesControl->Bar();
  const QRect r = bar->tabRect(0);
  // A point 2 pixels inside a mark that starts 25 pixels before the tab's right edge: for a tab
  // from 0 with width 120, x is 97. The OnMark check makes a changed layout fail there and not as
  // a file that did not close.
  const QPoint mark(r.left() + r.width() - 25 + 2, bar->MarkTop() + 2);
  ASSERT_TRUE(bar->OnMark(0, mark));
  QTest::mouseClick(bar, Qt::RightButton, Qt::NoModifier, mark);
  EXPECT_EQ(Files.size(), 1u);
  // The caption itself does not close the tab.
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + 15, 15));
  EXPECT_EQ(Files.size(), 1u);
}

TEST_F(OpenFilesTest, TabKeysStepForwardOverFilesAndTables) {
  const auto f = Write("f.ROS", TwoTables(2, 1));
  Open({Q(f), Q(f), Q(f)});
  Form1->show();
  // Without an active window QApplication::focusWidget() is null, and `press` would send its keys
  // to Form1 and not to the focused table.
  QApplication::setActiveWindow(Form1);
  Form1->FilesControl->setCurrentIndex(1);
  Files[1].UI->Tables[0]->View()->setFocus();
  // Keys go where the focus is, as the window system delivers them.
  auto press = [](int key, Qt::KeyboardModifiers mods) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Form1;
    QTest::keyClick(target, static_cast<Qt::Key>(key), mods);
  };
  press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Files[1].UI->RosterControl->currentIndex(), 1);
  EXPECT_EQ(Obj, Files[1].UI->Tables[1]->Grid());
  // Forward again, past the last table back to the first.
  const int tables = Files[1].UI->RosterControl->count();
  // Starting at index 1, count - 1 presses reach index count, which wraps to 0; with two tables
  // that is a single press.
  for (int i = 1; i < tables; ++i) press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Files[1].UI->RosterControl->currentIndex(), 0);
  // Qt reports Tab with Shift held as Key_Backtab. It moves forward over the files, from 1 to 2,
  // and the next step wraps to 0.
  press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Form1->FilesControl->currentIndex(), 2);
  Form1->SwapGridExecute();
  EXPECT_EQ(Form1->FilesControl->currentIndex(), 0);
  EXPECT_EQ(Obj, Files[0].UI->ActiveGrid());
}

TEST_F(OpenFilesTest, TypedCellsReachTheRecordWhenTheCurrentCellMoves) {
  const auto f = Write("f.ROS", TwoTables(3, 1));
  Open({Q(f)});
  TTable* t = Files[0].UI->Tables[0];
  TKRVStringGrid* g = t->Grid();
  const int col = 2;  // the first name column
  g->FocusCell(col, 1);
  g->SetCell(col, 1, "Edited");
  g->Updated = true;
  // Leaving row 1 is what carries the text into the model. Row 1 is the first record below the
  // header, hence Items[0]; the column index is the same on both sides.
  g->SetRow(2);
  EXPECT_EQ(Form1->StatusText(3), "(2;2)");
  // Tag() is the grid's index in Physical->Grids. A panel's place in UI->Tables will not do, since
  // Grids can also hold tables that are not shown.
  const RGrid& model = Files[0].Physical->Grids[static_cast<size_t>(g->Tag())];
  EXPECT_EQ(model.Items[0][static_cast<size_t>(col)], "Edited");
}

TEST_F(OpenFilesTest, FixNamesFreezesTheNameColumnsOfNewFiles) {
  const auto f = Write("f.ROS", TwoTables(3, 1));
  // Set before Open, because the option is tested on files opened afterwards.
  Form1->FixNames->setChecked(true);
  Open({Q(f)});
  // Column 2 is the first name column, so it is frozen only when at least 3 columns are fixed.
  EXPECT_GT(Files[0].UI->Tables[0]->Grid()->FixedCols(), 2);
}

TEST_F(OpenFilesTest, EachFileKindOpensWithEveryShownTableInItsTab) {
  struct Case {
    test::FixtureKind kind;
    const char* name;
  } cases[] = {{test::FixtureKind::Roster, "full.ROS"},
               {test::FixtureKind::Association, "full.fxg"},
               {test::FixtureKind::MyPlayer, "full.CMG"}};
  // The files stay open from round to round, so the newest is read through Files.back() and its
  // tab index is Files.size() - 1.
  for (const auto& c : cases) {
    const auto p = Write(c.name, test::FullSizeFile(c.kind));
    ASSERT_EQ(static_cast<int64_t>(fs::file_size(p)), test::ExactSizeOf(c.kind)) << c.name;
    Open({Q(p)});
    ASSERT_TRUE(dialogs.messages.empty()) << c.name << ": " << dialogs.messages[0].toStdString();
    const RFile& f = Files.back();
    const int shown = static_cast<int>(f.UI->Tables.size());
    int visible = 0;
    for (const RGrid& g : f.Physical->Grids) visible += g.Visible() ? 1 : 0;
    EXPECT_EQ(shown, visible) << c.name;
    // Every tab the language document names is filled, in its order.
    const QStringList tabs = TableTabs(static_cast<int>(Files.size()) - 1);
    ASSERT_EQ(tabs.size(), shown);
    ASSERT_EQ(shown, Form1->Locale().TableCount()) << c.name;
    for (int i = 0; i < shown; ++i) {
      EXPECT_EQ(tabs[i], Form1->Locale().TableName(i)) << c.name << " tab " << i;
      // The tab's name and its table agree: the file holds its tables in the game's order.
      const RGrid& model =
          f.Physical->Grids[static_cast<size_t>(f.UI->Tables[static_cast<size_t>(i)]->Grid()->Tag())];
      // Numbered players tabs such as "Players0" map to "Players" and tabs ending in "_Names" to
      // "Names"; other tabs stand for themselves. Separators are dropped before comparing, so a
      // model "Ab Cd" matches a tab "Ab_Cd".
      const QString expect = tabs[i].startsWith("Players") ? "Players"
                             : tabs[i].endsWith("_Names")  ? "Names"
                                                           : tabs[i];
      EXPECT_EQ(QString::fromStdString(model.Name).remove(' ').remove('_'), QString(expect).remove('_'))
          << c.name << " tab " << i;
    }
    // The header and at least 1500 records.
    EXPECT_GE(f.UI->Tables.front()->Grid()->RowCount(), 1501) << c.name;
  }
  EXPECT_EQ(Files.size(), 3u);
}

TEST_F(OpenFilesTest, TablesBeyondTheNamesOfTheLanguageDocumentTakeTheirModelsNames) {
  test::FixtureBuilder b;
  test::SetLinkTargets(b, 1, 1, 1);
  int tables = 0;
  // Fills slots with one player each until 18 players tables exist, passing over the three slots
  // that hold the tables players link to. That gives more tabs than the language document has
  // names.
  for (int slot = 0; slot < 39 && tables < 18; ++slot) {
    if (slot == test::kTeamsSlot || slot == test::kCollegesSlot || slot == test::kHeadShapesSlot) continue;
    test::SetPlayers(b, slot, {test::SamplePlayer(slot)});
    ++tables;
  }
  const auto p = Write("many.ROS", b);
  Open({Q(p)});
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();
  const QStringList tabs = TableTabs(0);
  ASSERT_GT(tabs.size(), Form1->Locale().TableCount());
  EXPECT_EQ(tabs[16], Form1->Locale().TableName(16));
  const TKRVStringGrid* extra = Files[0].UI->Tables[17]->Grid();
  EXPECT_EQ(tabs[17],
            QString::fromStdString(Files[0].Physical->Grids[static_cast<size_t>(extra->Tag())].Name));
  // Two empty names would also be equal above, so the name has to have text.
  EXPECT_FALSE(tabs[17].isEmpty());
}

TEST_F(OpenFilesTest, TheBusyCursorIsTheMainWindowsOwnAndReturnsAfterAFailure) {
  // What the error display sees: the main window busy, the application's cursor untouched.
  struct TCursorDialogs : test::TRecordingDialogs {
    void ShowError(QWidget* parent, const QString& text) override {
      TRecordingDialogs::ShowError(parent, text);
      // Sampled while the command is still running, since the cursor is put back before OpenRClick
      // returns.
      windowBusy = Form1->cursor().shape() == Qt::BusyCursor;
      overridden = QApplication::overrideCursor() != nullptr;
    }
    // Both start at the failing value, so the test cannot pass when ShowError is not called.
    bool windowBusy = false, overridden = true;
  } seen;
  SetDialogs(&seen);
  test::WriteFileBytes(dir.path() / "bad.ROS", "too short");
  // The answer goes to `seen`, which now stands in for the fixture's `dialogs`; the Open helper
  // would queue it in the wrong object.
  seen.openAnswers.push_back({Q(dir.path() / "bad.ROS")});
  Form1->OpenRClick();
  ASSERT_EQ(seen.messages.size(), 1u);
  EXPECT_TRUE(seen.windowBusy);
  EXPECT_FALSE(seen.overridden);
  EXPECT_EQ(Form1->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(Form1->StatusText(1), "");
}
