#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <filesystem>

#include "base/ProgramPath.h"
#include "editor/EditorTestSupport.h"
#include "editor/FilePanel.h"
#include "editor/FilterEditor.h"
#include "editor/MainWindow.h"
#include "editor/Resources.h"
#include "editor/Shell.h"
#include "editor/TablePanel.h"
#include "gamefile/FilterFiles.h"
#include "gamefile/GameFile.h"
#include "grid/core/KRVStringGrid.h"
#include "grid/view/GridView.h"
#include "support/PlayerFixture.h"
#include "support/TestData.h"

using namespace korvane;
namespace fs = std::filesystem;

namespace {

// A small file with two players tables (so two table tabs) and the tables their links need.
test::FixtureBuilder TwoTables(int first, int second) {
  test::FixtureBuilder b;
  test::SetLinkTargets(b, 2, 2, 2);
  std::vector<test::FixturePlayer> a, c;
  for (int i = 0; i < first; ++i) a.push_back(test::SamplePlayer(i));
  for (int i = 0; i < second; ++i) c.push_back(test::SamplePlayer(100 + i));
  test::SetPlayers(b, 1, a);
  test::SetPlayers(b, 2, c);
  return b;
}

class OpenFilesTest : public test::TProgramWindowsTest {
 protected:
  fs::path Write(const std::string& name, const test::FixtureBuilder& b) {
    const fs::path p = dir.path() / name;
    b.WriteTo(p);
    return p;
  }
  QString Q(const fs::path& p) { return QString::fromStdString(p.string()); }
  void Open(const QStringList& files) {
    dialogs.openAnswers.push_back(files);
    Form1->OpenRClick();
  }
  QStringList TableTabs(int file) {
    QStringList out;
    QTabWidget* t = Files[static_cast<size_t>(file)].UI->RosterControl;
    for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
    return out;
  }
};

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
  EXPECT_EQ(Obj->RowCount(), 5);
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

TEST_F(OpenFilesTest, AFileThatFailsLeavesNoTabAndStopsTheCommand) {
  const auto good = Write("good.ROS", TwoTables(3, 1));
  Bytes bytes = TwoTables(3, 1).Build();
  bytes.resize(bytes.size() / 2);
  const auto bad = dir.path() / "bad.ROS";
  test::WriteFileBytes(bad, std::string(bytes.begin(), bytes.end()));
  const auto after = Write("after.ROS", TwoTables(2, 1));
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

TEST_F(OpenFilesTest, ClosingMakesTheFollowingTabActiveWhicheverWasActive) {
  const auto f = Write("f.ROS", TwoTables(2, 1));
  Open({Q(f), Q(f), Q(f)});
  ASSERT_EQ(Files.size(), 3u);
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
  for (int i = 1; i < tables; ++i) press(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(Files[1].UI->RosterControl->currentIndex(), 0);
  press(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Form1->FilesControl->currentIndex(), 2);
  Form1->SwapGridExecute();
  EXPECT_EQ(Form1->FilesControl->currentIndex(), 0);
  EXPECT_EQ(Obj, Files[0].UI->ActiveGrid());
}

TEST_F(OpenFilesTest, TickedFiltersNarrowTheGridAndCombineByAnd) {
  const auto f = Write("f.ROS", TwoTables(10, 1));
  Open({Q(f)});
  WriteFilterFile("Low", "1,<,6;");
  WriteFilterFile("High", "1,>,2;");
  WriteFilterFile("None", "1,>,500;");
  Form1->FiltersSyncTimer();
  TTable* t = Files[0].UI->Tables[0];
  ASSERT_EQ(t->RowFilter->Count(), 3);
  EXPECT_TRUE(t->Apply1->isEnabled());
  auto row = [&](const QString& name) {
    for (int i = 0; i < t->RowFilter->Count(); ++i)
      if (t->RowFilter->Text(i) == name) return i;
    return -1;
  };
  auto tick = [&](const QString& name, bool on) {
    t->RowFilter->item(row(name))->setCheckState(on ? Qt::Checked : Qt::Unchecked);  // as the user does
  };
  tick("Low", true);
  EXPECT_EQ(t->Grid()->RowCount(), 1 + 6);
  tick("High", true);
  EXPECT_EQ(t->Grid()->RowCount(), 1 + 3);  // records 3, 4, 5
  EXPECT_EQ(t->Grid()->Cell(1, 1), "3");
  // No row satisfies it: the grid stays as it was, with the message.
  tick("None", true);
  EXPECT_EQ(t->Grid()->RowCount(), 1 + 3);
  ASSERT_FALSE(dialogs.messages.empty());
  EXPECT_EQ(dialogs.messages.back(), "No items satisfy the conditions of this filter!");
  tick("None", false);
  tick("Low", false);
  EXPECT_EQ(t->Grid()->RowCount(), 1 + 7);  // High alone: records 3 to 9
  // Ticks carry over a refill by name.
  WriteFilterFile("Another", "1,=,1;");
  Form1->FiltersSyncTimer();
  EXPECT_EQ(t->RowFilter->Count(), 4);
  EXPECT_TRUE(t->RowFilter->Checked(row("High")));
  EXPECT_FALSE(t->RowFilter->Checked(row("Low")));
  // Deleting a ticked filter removes its file and shows the rows of the others.
  t->RowFilter->SetItemIndex(row("High"));
  t->Delete1Click();
  EXPECT_FALSE(fs::exists(dir.path() / "Filters" / "High.fltr"));
  EXPECT_EQ(t->RowFilter->Count(), 3);
  EXPECT_EQ(t->Grid()->RowCount(), 1 + 10);
}

TEST_F(OpenFilesTest, UntickingAColumnGroupHidesItsColumns) {
  const auto f = Write("f.ROS", TwoTables(3, 1));
  Open({Q(f)});
  TTable* t = Files[0].UI->Tables[0];
  TKRVStringGrid* g = t->Grid();
  ASSERT_GT(t->GroupFilter->Count(), 1);
  EXPECT_FALSE(t->Panel1->isHidden());
  const RGroup bio = (*g->Groups)[1];
  t->GroupFilter->item(1)->setCheckState(Qt::Unchecked);
  for (int c = bio._from; c < bio._from + bio.num; ++c) EXPECT_EQ(g->ColWidth(c), -1) << c;
  g->SetColWidth(bio._from, 33);
  t->GroupFilter->item(1)->setCheckState(Qt::Checked);
  for (int c = bio._from; c < bio._from + bio.num; ++c)
    EXPECT_EQ(g->ColWidth(c), g->ColumnDef(c).DType == dtString ? 150 : g->DefaultColWidth()) << c;
  // Collapsing the filter area and expanding it again.
  t->FilterBClick();
  EXPECT_EQ(t->Panel3->height(), 18);
  EXPECT_EQ(t->FilterB->text(), "|");
  t->FilterBClick();
  EXPECT_EQ(t->Panel3->maximumHeight(), 75);
  EXPECT_EQ(t->FilterB->text(), "-");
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
  g->SetRow(2);
  EXPECT_EQ(Form1->StatusText(3), "(2;2)");
  const RGrid& model = Files[0].Physical->Grids[static_cast<size_t>(g->Tag())];
  EXPECT_EQ(model.Items[0][static_cast<size_t>(col)], "Edited");
}

TEST_F(OpenFilesTest, FixNamesFreezesTheNameColumnsOfNewFiles) {
  const auto f = Write("f.ROS", TwoTables(3, 1));
  Form1->FixNames->setChecked(true);
  Open({Q(f)});
  EXPECT_GT(Files[0].UI->Tables[0]->Grid()->FixedCols(), 2);
}

#include "support/TableFixtures.h"

TEST_F(OpenFilesTest, EachFileKindOpensWithEveryShownTableInItsTab) {
  struct Case {
    test::FixtureKind kind;
    const char* name;
  } cases[] = {{test::FixtureKind::Roster, "full.ROS"},
               {test::FixtureKind::Association, "full.fxg"},
               {test::FixtureKind::MyPlayer, "full.CMG"}};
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
      const QString expect = tabs[i].startsWith("Players") ? "Players"
                             : tabs[i].endsWith("_Names")  ? "Names"
                                                           : tabs[i];
      EXPECT_EQ(QString::fromStdString(model.Name).remove(' ').remove('_'), QString(expect).remove('_'))
          << c.name << " tab " << i;
    }
    EXPECT_GE(f.UI->Tables.front()->Grid()->RowCount(), 1501) << c.name;
  }
  EXPECT_EQ(Files.size(), 3u);
}

TEST_F(OpenFilesTest, TablesBeyondTheNamesOfTheLanguageDocumentTakeTheirModelsNames) {
  test::FixtureBuilder b;
  test::SetLinkTargets(b, 1, 1, 1);
  int tables = 0;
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
  EXPECT_FALSE(tabs[17].isEmpty());
}

#include <QTimer>

// The filter dialog is modal: answer it from inside its own loop.
static void AnswerFilterDialog(std::function<void(TCreateFilterForm&)> fill) {
  QTimer::singleShot(0, [fill] {
    if (auto* d = qobject_cast<TCreateFilterForm*>(QApplication::activeModalWidget())) fill(*d);
  });
}

TEST_F(OpenFilesTest, NewAndEditRunTheFilterDialogAndApplyWhatItSaved) {
  const auto f = Write("f.ROS", TwoTables(10, 1));
  Open({Q(f)});
  TTable* t = Files[0].UI->Tables[0];
  AnswerFilterDialog([](TCreateFilterForm& d) {
    d.FilterName->setText("Low");
    d.ColName->setCurrentIndex(1);
    d.Action->setCurrentIndex(d.Action->findText("<"));
    d.Value->setText("4");
    d.AddItemClick();
    d.OKBtnClick();
  });
  t->Button1Click();
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "Filters" / "Low.fltr"), "1,<,4;\r\n");
  ASSERT_EQ(t->RowFilter->Count(), 1);
  EXPECT_TRUE(t->RowFilter->Checked(0));
  EXPECT_EQ(t->Grid()->RowCount(), 1 + 4);

  // Edit the ticked filter and untick "Apply After Saving": the rows are recomputed without it.
  t->RowFilter->SetItemIndex(0);
  AnswerFilterDialog([](TCreateFilterForm& d) {
    EXPECT_FALSE(d.FilterName->isEnabled());
    EXPECT_EQ(d.Filters->count(), 1);
    d.Appliance->setChecked(false);
    d.OKBtnClick();
  });
  t->Edit1Click();
  EXPECT_FALSE(t->RowFilter->Checked(0));
  EXPECT_EQ(t->Grid()->RowCount(), 1 + 10);

  // Cancel writes nothing and changes nothing.
  AnswerFilterDialog([](TCreateFilterForm& d) {
    d.FilterName->setText("Other");
    d.reject();
  });
  t->Button1Click();
  EXPECT_FALSE(fs::exists(dir.path() / "Filters" / "Other.fltr"));
  EXPECT_EQ(t->RowFilter->Count(), 1);
}

TEST_F(OpenFilesTest, AMalformedFilterFileChangesNothingAndNamesTheFilter) {
  const auto f = Write("f.ROS", TwoTables(10, 1));
  Open({Q(f)});
  fs::create_directories(dir.path() / "Filters");
  test::WriteFileBytes(dir.path() / "Filters" / "Broken.fltr", "1,=>,3;\r\n");
  Form1->FiltersSyncTimer();
  TTable* t = Files[0].UI->Tables[0];
  t->RowFilter->item(0)->setCheckState(Qt::Checked);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].contains("Broken")) << dialogs.messages[0].toStdString();
  EXPECT_EQ(t->Grid()->RowCount(), 1 + 10);
}

TEST_F(OpenFilesTest, NewKeepsTheSelectedFilterAndDeletingTheSelectedOneLeavesNoSelection) {
  const auto f = Write("f.ROS", TwoTables(10, 1));
  Open({Q(f)});
  WriteFilterFile("A", "1,<,6;");
  WriteFilterFile("B", "1,>,2;");
  WriteFilterFile("C", "1,=,4;");
  Form1->FiltersSyncTimer();
  TTable* t = Files[0].UI->Tables[0];
  t->RowFilter->SetItemIndex(1);
  AnswerFilterDialog([](TCreateFilterForm& d) {
    d.FilterName->setText("D");
    d.ColName->setCurrentIndex(1);
    d.Action->setCurrentIndex(d.Action->findText(">"));
    d.Value->setText("7");
    d.AddItemClick();
    d.OKBtnClick();
  });
  t->Button1Click();
  ASSERT_EQ(t->RowFilter->Count(), 4);
  EXPECT_EQ(t->RowFilter->Text(3), "D");
  EXPECT_TRUE(t->RowFilter->Checked(3));
  EXPECT_EQ(t->RowFilter->ItemIndex(), 1);  // the new item is added, not selected

  // The selected filter goes; a second Delete finds nothing selected and deletes nothing more.
  t->Delete1Click();
  EXPECT_FALSE(fs::exists(dir.path() / "Filters" / "B.fltr"));
  EXPECT_EQ(t->RowFilter->ItemIndex(), -1);
  t->Delete1Click();
  EXPECT_EQ(t->RowFilter->Count(), 3);
  EXPECT_TRUE(fs::exists(dir.path() / "Filters" / "C.fltr"));
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();
}

TEST_F(OpenFilesTest, AFilterMadeMalformedOutsideIsSkippedWhenTheRowsAreRecomputed) {
  const auto f = Write("f.ROS", TwoTables(10, 1));
  Open({Q(f)});
  WriteFilterFile("Bad", "1,>,2;");
  WriteFilterFile("Low", "1,<,6;");
  WriteFilterFile("Zed", "1,<,9;");
  Form1->FiltersSyncTimer();
  TTable* t = Files[0].UI->Tables[0];
  for (int i = 0; i < 3; ++i) t->RowFilter->item(i)->setCheckState(Qt::Checked);
  ASSERT_EQ(t->Grid()->RowCount(), 1 + 3);
  test::WriteFileBytes(dir.path() / "Filters" / "Bad.fltr", "1,=>,3;\r\n");
  // Unticking Zed recomputes: Bad is reported and skipped, Low still applies.
  t->RowFilter->item(2)->setCheckState(Qt::Unchecked);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].contains("Bad")) << dialogs.messages[0].toStdString();
  EXPECT_EQ(t->Grid()->RowCount(), 1 + 6);
}

TEST_F(OpenFilesTest, TheBusyCursorIsTheMainWindowsOwnAndReturnsAfterAFailure) {
  // What the error display sees: the main window busy, the application's cursor untouched.
  struct TCursorDialogs : test::TRecordingDialogs {
    void ShowError(QWidget* parent, const QString& text) override {
      TRecordingDialogs::ShowError(parent, text);
      windowBusy = Form1->cursor().shape() == Qt::BusyCursor;
      overridden = QApplication::overrideCursor() != nullptr;
    }
    bool windowBusy = false, overridden = true;
  } seen;
  SetDialogs(&seen);
  test::WriteFileBytes(dir.path() / "bad.ROS", "too short");
  seen.openAnswers.push_back({Q(dir.path() / "bad.ROS")});
  Form1->OpenRClick();
  ASSERT_EQ(seen.messages.size(), 1u);
  EXPECT_TRUE(seen.windowBusy);
  EXPECT_FALSE(seen.overridden);
  EXPECT_EQ(Form1->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(Form1->StatusText(1), "");
}

TEST_F(OpenFilesTest, TheFilterListShowsFiveItemsAColumnInFourColumns) {
  const auto f = Write("f.ROS", TwoTables(3, 1));
  Open({Q(f)});
  for (const char* name : {"F1", "F2", "F3", "F4", "F5", "F6"}) WriteFilterFile(name, "1,>,0;");
  Form1->FiltersSyncTimer();
  Form1->show();
  QApplication::processEvents();
  TCheckListBox* list = Files[0].UI->Tables[0]->RowFilter;
  ASSERT_EQ(list->Count(), 6);
  const QRect first = list->visualItemRect(list->item(0));
  EXPECT_EQ(list->visualItemRect(list->item(4)).left(), first.left());
  EXPECT_EQ(list->visualItemRect(list->item(5)).left(), first.left() + list->viewport()->width() / 4);
  EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
  // More than four columns hold: the list scrolls sideways to the rest.
  for (int i = 7; i <= 21; ++i) WriteFilterFile("F" + std::to_string(i), "1,>,0;");
  Form1->FiltersSyncTimer();
  QApplication::processEvents();
  ASSERT_EQ(list->Count(), 21);
  EXPECT_TRUE(list->horizontalScrollBar()->isVisible());
  list->scrollToItem(list->item(20));
  EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(20)).center()));
}
