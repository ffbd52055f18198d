/*
 * The tests here open small .ROS files through the shared fixture, drive a table's filter list,
 * column-group list and buttons as a user would, and read the outcome back from the table's grid.
 * Ticking a filter, saving one in the dialog or deleting one recomputes the grid's rows, so row
 * counts serve as the main evidence. They are written as 1 + n because row 0 holds the captions.
 * Filters live as .fltr files under the fixture's Filters folder, which lets a test create or
 * change them behind the program's back and then call the timer handler directly. Messages are
 * collected in dialogs.messages instead of blocking the run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "editor/FilePanel.h"
#include "editor/FilterEditor.h"
#include "editor/MainWindow.h"
#include "editor/OpenedFilesFixture.h"
#include "editor/TablePanel.h"
#include "gamefile/FilterFiles.h"
#include "gamefile/GameFile.h"
#include "grid/core/KRVStringGrid.h"
#include "grid/view/GridView.h"
#include "support/TestData.h"

using namespace korvane;
namespace fs = std::filesystem;

namespace {

using test::TwoTables;

// Adds the mouse gestures aimed at one item of a tick list. Points are in the list's own
// coordinates, so the item has to be scrolled into view before it is clicked.
class TablePanelTest : public test::TOpenedFilesTest {
 protected:
  // A point on the text of a list item, right of its tick box.
  static QPoint OnText(TCheckListBox* l, int i) {
    // Stays clear of the tick box, because a click on the box toggles the item while a click on
    // the text selects it.
    return QPoint(l->TickRect(i).right() + 12, l->ItemRect(i).center().y());
  }
  // As the window system sends it: a click, then the second press with its double click.
  static void DoubleClick(TCheckListBox* l, QPoint p) {
    QTest::mouseClick(l, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mousePress(l, Qt::LeftButton, Qt::NoModifier, p);
    QTest::mouseDClick(l, Qt::LeftButton, Qt::NoModifier, p);
    // Ends the gesture, so no button is left held down for the next one.
    QTest::mouseRelease(l, Qt::LeftButton, Qt::NoModifier, p);
  }
};

// Writes a rectangle as text, so a failed comparison prints readable numbers: QRect(0, 0, 136, 18)
// becomes "0,0 136x18".
std::string Text(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// The filter dialog is modal: answer it from inside its own loop.
static void AnswerFilterDialog(std::function<void(TCreateFilterForm&)> fill) {
  // Must be queued before the command that opens the dialog, since that command returns only when
  // the dialog has closed. The zero timer fires inside the dialog's loop, after this helper has
  // returned, hence the copy of fill. The callback has to finish with OK or reject, or the command
  // would keep waiting.
  QTimer::singleShot(0, [fill] {
    if (auto* d = qobject_cast<TCreateFilterForm*>(QApplication::activeModalWidget())) fill(*d);
  });
}

}  // namespace

TEST_F(TablePanelTest, TickedFiltersNarrowTheGridAndCombineByAnd) {
  TTable* t = OpenWithThreeFilters();
  ASSERT_EQ(t->RowFilter->Count(), 3);
  // Looked up by name at each use, because deleting a filter shifts the positions of those after
  // it.
  auto row = [&](const QString& name) { return FilterRow(t, name); };
  auto tick = [&](const QString& name, bool on) { test::TickAsUser(t->RowFilter, row(name), on); };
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
  // Deleting a ticked filter removes its file and shows the rows of the others.
  t->RowFilter->SetItemIndex(row("High"));
  // Delete works on the selected item, not on the ticked ones, so the selection is set first.
  t->Delete1Click();
  EXPECT_FALSE(fs::exists(dir.path() / "Filters" / "High.fltr"));
  EXPECT_EQ(t->RowFilter->Count(), 2);
  // High was the last ticked filter that narrowed the rows; without it all ten records are back.
  EXPECT_EQ(t->Grid()->RowCount(), 1 + 10);
}

TEST_F(TablePanelTest, UntickingAColumnGroupHidesItsColumns) {
  const auto f = Write("f.ROS", TwoTables(3, 1));
  Open({Q(f)});
  TTable* t = Files[0].UI->Tables[0];
  TKRVStringGrid* g = t->Grid();
  ASSERT_GT(t->GroupFilter->Count(), 1);
  EXPECT_FALSE(t->Panel1->isHidden());
  // Item 1 of the group list stands for Groups[1], whose columns run from _from up to, but not
  // including, _from + num.
  const RGroup bio = (*g->Groups)[1];
  test::TickAsUser(t->GroupFilter, 1, false);
  for (int c = bio._from; c < bio._from + bio.num; ++c) EXPECT_EQ(g->ColWidth(c), -1) << c;
  // A width set while the group is hidden must not survive: ticking the group again gives 150 to
  // string columns and the default width to the others, never 33.
  g->SetColWidth(bio._from, 33);
  test::TickAsUser(t->GroupFilter, 1, true);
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

TEST_F(TablePanelTest, APanelIsMadeWhenItsTabIsFirstShownWithWhatWasListedMeanwhile) {
  TTable* first = OpenWithFilters({{"A", "1,>,2;"}, {"B", "1,<,6;"}});
  TTable* second = Files[0].UI->Tables[1];
  // The first table's panel stands from the open; another waits for its tab, its grid ready.
  EXPECT_NE(first->View(), nullptr);
  // The grid exists from the open, but the view and both lists are null until the tab is shown, so
  // code reaching a table through its tab index cannot count on them.
  EXPECT_EQ(second->View(), nullptr);
  EXPECT_EQ(second->RowFilter, nullptr);
  ASSERT_NE(second->Grid(), nullptr);
  EXPECT_EQ(second->Grid()->RowCount(), 1 + 1);
  EXPECT_TRUE(second->Apply1->isEnabled());
  Files[0].UI->RosterControl->setCurrentIndex(1);
  ASSERT_NE(second->View(), nullptr);
  EXPECT_EQ(PopupMenuOf(second->View()), Form1->GridPopUp);
  // The filters the timer listed, none ticked or selected; every column group ticked.
  ASSERT_EQ(second->RowFilter->Count(), 2);
  EXPECT_GE(FilterRow(second, "A"), 0);
  EXPECT_GE(FilterRow(second, "B"), 0);
  EXPECT_FALSE(second->RowFilter->Checked(0));
  EXPECT_FALSE(second->RowFilter->Checked(1));
  EXPECT_EQ(second->RowFilter->ItemIndex(), -1);
  ASSERT_GT(second->GroupFilter->Count(), 1);
  for (int i = 0; i < second->GroupFilter->Count(); ++i) EXPECT_TRUE(second->GroupFilter->Checked(i)) << i;
  EXPECT_FALSE(second->Panel1->isHidden());
  // Later refills reach the made list and keep its ticks.
  second->RowFilter->SetChecked(FilterRow(second, "B"), true);
  WriteFilterFile("C", "1,=,1;");
  Form1->FiltersSyncTimer();
  EXPECT_EQ(second->RowFilter->Count(), 3);
  // The refill may move B to another position; its tick has to follow the name, not the index.
  EXPECT_TRUE(second->RowFilter->Checked(FilterRow(second, "B")));
}

TEST_F(TablePanelTest, CollapsingAndExpandingABarKeepsItsLeftPanelAtTheLeftEdge) {
  const auto f = Write("f.ROS", TwoTables(3, 1));
  Open({Q(f)});
  Form1->show();
  TTable* t = Files[0].UI->Tables[0];
  // Groups the matching widgets of the two bars so that one loop can hold both to the same
  // geometry.
  struct Bar {
    QFrame* area;
    QFrame* side;
    QLabel* caption;
    QPushButton* button;
    QWidget* list;
  } bars[] = {{t->Panel3, t->Panel4, t->FiltersCaption, t->FilterB, t->RowFilter},
              {t->Panel1, t->Panel2, t->GroupsCaption, t->Button2, t->GroupFilter}};
  for (const Bar& b : bars) {
    // Two rounds, so that an offset left behind by the first collapse and expansion would show in
    // the second.
    for (const bool collapsed : {true, false, true, false}) {
      QTest::mouseClick(b.button, Qt::LeftButton);
      // Lets pending layout work run before the geometry is read.
      QApplication::processEvents();
      const int height = collapsed ? 18 : 75;
      EXPECT_EQ(b.area->height(), height) << collapsed;
      EXPECT_EQ(Text(b.side->geometry()), Text(QRect(0, 0, 136, height))) << collapsed;
      EXPECT_EQ(Text(b.button->geometry()), Text(QRect(0, 0, 29, 15))) << collapsed;
      EXPECT_EQ(b.button->text(), collapsed ? "|" : "-");
      EXPECT_EQ(b.caption->font().bold(), !collapsed);
      EXPECT_EQ(b.list->isVisible(), !collapsed);
      if (!collapsed) {
        // The list takes the width right of the 136 pixel side panel. It is checked only when
        // expanded, as it is hidden otherwise.
        EXPECT_EQ(Text(b.list->geometry()), Text(QRect(136, 0, b.area->width() - 136, 75)));
      }
    }
  }
}

TEST_F(TablePanelTest, NewAndEditRunTheFilterDialogAndApplyWhatItSaved) {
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
  // One condition is stored as column index, action and value, ended by a semicolon.
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "Filters" / "Low.fltr"), "1,<,4;\r\n");
  ASSERT_EQ(t->RowFilter->Count(), 1);
  EXPECT_TRUE(t->RowFilter->Checked(0));
  // Column 1 holds the record numbers 0 to 9, so "less than 4" keeps records 0, 1, 2 and 3.
  EXPECT_EQ(t->Grid()->RowCount(), 1 + 4);

  // Edit the ticked filter and untick "Apply After Saving": the rows are recomputed without it.
  t->RowFilter->SetItemIndex(0);
  AnswerFilterDialog([](TCreateFilterForm& d) {
    // The name is locked while editing, so saving writes to the same file instead of making a
    // second filter.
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

TEST_F(TablePanelTest, AMalformedFilterFileChangesNothingAndNamesTheFilter) {
  const auto f = Write("f.ROS", TwoTables(10, 1));
  Open({Q(f)});
  fs::create_directories(dir.path() / "Filters");
  test::WriteFileBytes(dir.path() / "Filters" / "Broken.fltr", "1,=>,3;\r\n");
  Form1->FiltersSyncTimer();
  TTable* t = Files[0].UI->Tables[0];
  test::TickAsUser(t->RowFilter, 0, true);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].contains("Broken")) << dialogs.messages[0].toStdString();
  // The filter is refused as a whole: the ten rows stay and the single message names it.
  EXPECT_EQ(t->Grid()->RowCount(), 1 + 10);
}

TEST_F(TablePanelTest, AFilterOnAColumnTheTableLacksLetsEveryRowPassWithoutAMessage) {
  TTable* t = OpenWithFilters({{"Other table", "500,=,x;"}, {"Partly", "500,=,x;1,<,4;"}});
  ASSERT_EQ(t->RowFilter->Text(0), "Other table");
  test::TickAsUser(t->RowFilter, 0, true);
  EXPECT_EQ(t->Grid()->RowCount(), 1 + 10);
  // The condition on column 500 passes for each row, so only the second one, column 1 below 4,
  // narrows the ten rows to four.
  test::TickAsUser(t->RowFilter, 1, true);
  EXPECT_EQ(t->Grid()->RowCount(), 1 + 4);
  test::TickAsUser(t->RowFilter, 1, false);  // recomputed with the first alone
  EXPECT_EQ(t->Grid()->RowCount(), 1 + 10);
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();
}

TEST_F(TablePanelTest, NewKeepsTheSelectedFilterAndDeletingTheSelectedOneLeavesNoSelection) {
  TTable* t = OpenWithFilters({{"A", "1,<,6;"}, {"B", "1,>,2;"}, {"C", "1,=,4;"}});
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
  // A, C and D remain.
  EXPECT_EQ(t->RowFilter->Count(), 3);
  EXPECT_TRUE(fs::exists(dir.path() / "Filters" / "C.fltr"));
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();
}

TEST_F(TablePanelTest, AFilterMadeMalformedOutsideIsSkippedWhenTheRowsAreRecomputed) {
  TTable* t = OpenWithFilters({{"Bad", "1,>,2;"}, {"Low", "1,<,6;"}, {"Zed", "1,<,9;"}});
  for (int i = 0; i < 3; ++i) test::TickAsUser(t->RowFilter, i, true);
  // Above 2, below 6 and below 9 together leave records 3, 4 and 5.
  ASSERT_EQ(t->Grid()->RowCount(), 1 + 3);
  // Changed on disk while still ticked; the grid keeps its rows until something makes it
  // recompute.
  test::WriteFileBytes(dir.path() / "Filters" / "Bad.fltr", "1,=>,3;\r\n");
  // Unticking Zed recomputes: Bad is reported and skipped, Low still applies.
  test::TickAsUser(t->RowFilter, 2, false);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].contains("Bad")) << dialogs.messages[0].toStdString();
  // Six rows, records 0 to 5, show that the file was read again: with Bad's earlier condition
  // still in force there would be three.
  EXPECT_EQ(t->Grid()->RowCount(), 1 + 6);
}

TEST_F(TablePanelTest, ADoubleOrRightClickOnAListItemRunsThePanelsCommandOnThatItem) {
  TTable* t = OpenWithThreeFilters();
  Form1->show();
  QApplication::processEvents();
  TCheckListBox* filters = t->RowFilter;
  const int low = FilterRow(t, "Low");
  DoubleClick(filters, OnText(filters, low));
  EXPECT_TRUE(filters->Checked(low));
  EXPECT_EQ(filters->ItemIndex(), low);
  EXPECT_EQ(t->Grid()->RowCount(), 1 + 6);
  // On the tick box the first click unticks it and the double click ticks it again.
  DoubleClick(filters, filters->TickRect(low).center());
  EXPECT_TRUE(filters->Checked(low));
  EXPECT_EQ(t->Grid()->RowCount(), 1 + 6);

  const int high = FilterRow(t, "High");
  const QPoint at = OnText(filters, high);
  // Sent by hand with both local and global positions, as a simulated right click need not produce
  // a context menu event.
  QContextMenuEvent menu(QContextMenuEvent::Mouse, at, filters->mapToGlobal(at));
  QApplication::sendEvent(filters, &menu);
  EXPECT_EQ(filters->ItemIndex(), high);
  EXPECT_TRUE(t->FiltersPopUp->isVisible());
  t->FiltersPopUp->hide();
  // A right click selects the item for the menu's commands but leaves its tick alone.
  EXPECT_FALSE(filters->Checked(high));

  TCheckListBox* groups = t->GroupFilter;
  const RGroup bio = (*t->Grid()->Groups)[1];
  DoubleClick(groups, OnText(groups, 1));
  EXPECT_EQ(t->Grid()->Col(), bio._from);
  // On the text of a group the double click moves the current column and must not hide the group.
  EXPECT_TRUE(groups->Checked(1));
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();
}

// With the names frozen, a group that starts among them scrolls the view to its start, and the
// first scrollable column, which the grid can make current, stands for its first column.
TEST_F(TablePanelTest, ADoubleClickOnAColumnGroupMakesItsFirstColumnCurrentOrTheFirstScrollableOne) {
  Open({Q(Write("f.ROS", TwoTables(3, 0)))});
  Form1->show();
  QApplication::processEvents();
  TTable* t = Files[0].UI->Tables[0];
  TKRVStringGrid* g = t->Grid();
  ASSERT_EQ(g->FixedNames, 2);
  const GroupArr& groups = *g->Groups;
  // Gives the index of the first group whose start column meets the condition, or -1.
  auto groupAt = [&](auto starts) {
    for (std::size_t i = 0; i < groups.size(); ++i)
      if (starts(groups[i]._from)) return static_cast<int>(i);
    return -1;
  };
  // Column 2 is scrollable with two fixed columns but frozen with four, so this group meets both
  // cases. The other starts beyond column 4 and is never among the frozen ones.
  const int names = groupAt([](int from) { return from == 2; });
  const int after = groupAt([](int from) { return from > 4; });
  ASSERT_GE(names, 0);
  ASSERT_GE(after, 0);
  for (const bool frozen : {true, false}) {
    // Each trigger toggles the setting, so the order true, false relies on the names starting
    // unfrozen.
    Form1->FixNames->trigger();
    ASSERT_EQ(Form1->FixNames->isChecked(), frozen);
    ASSERT_EQ(g->FixedCols(), frozen ? 4 : 2);
    for (const int i : {names, after}) {
      // Starts from the last column, so the view has to scroll back and a double click that did
      // nothing would be noticed.
      g->FocusCell(g->ColCount() - 1, 2);
      t->GroupFilter->ScrollTo(i);
      DoubleClick(t->GroupFilter, OnText(t->GroupFilter, i));
      const int from = groups[static_cast<std::size_t>(i)]._from;
      EXPECT_EQ(g->Col(), std::max(from, g->FixedCols())) << frozen << " " << from;
      // One column before the group stays in view where the fixed columns allow it. For the group
      // at 2 with four fixed columns, both the current and the left column are 4; with two fixed,
      // both are 2.
      EXPECT_EQ(g->LeftCol(), std::max(from - 1, g->FixedCols())) << frozen << " " << from;
      EXPECT_EQ(g->Row(), 2);
      EXPECT_EQ(Form1->StatusText(3), "(" + QString::number(g->Col()) + ";2)");
    }
  }
  // A table without records has no current cell to move; the view still scrolls.
  Files[0].UI->RosterControl->setCurrentIndex(1);
  // The second table's group list is made only when its tab is shown, so this has to come before
  // the double click.
  QApplication::processEvents();
  TTable* empty = Files[0].UI->Tables[1];
  ASSERT_EQ(empty->Grid()->RowCount(), 1);
  DoubleClick(empty->GroupFilter, OnText(empty->GroupFilter, after));
  // The index and start column come from the first table's groups, so both tables must share the
  // same group layout. No clamping is needed: the names are unfrozen again and the start lies
  // beyond column 4.
  EXPECT_EQ(empty->Grid()->LeftCol(), groups[static_cast<std::size_t>(after)]._from - 1);
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();
}
