#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <string>

#include "editor/CheckListBox.h"
#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/OpenedFilesFixture.h"
#include "editor/TablePanel.h"
#include "gamefile/FilterFiles.h"

using namespace korvane;

namespace {

using test::TwoTables;

class CheckListBoxTest : public test::TOpenedFilesTest {};

}  // namespace

TEST_F(CheckListBoxTest, TheFilterListShowsFiveItemsAColumnInFourColumns) {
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
