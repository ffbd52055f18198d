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

TEST(CheckListBox, FillMakesExactlyTheTextsInOrderTickedByName) {
  test::EnsureApplication();
  struct Case {
    const char* what;
    QStringList before;    // item texts
    QList<bool> ticked;    // their ticks
    QStringList texts;     // what Fill is given
    QList<bool> expected;  // the ticks afterwards, one per text
  };
  const Case cases[] = {
      {"into an empty list", {}, {}, {"A", "B"}, {false, false}},
      {"one leaves the middle", {"A", "B", "C"}, {true, false, true}, {"A", "C"}, {true, true}},
      {"one comes in the middle", {"A", "C"}, {false, true}, {"A", "B", "C"}, {false, false, true}},
      {"reordered", {"B", "A"}, {true, false}, {"A", "B"}, {false, true}},
      {"two items of one name become one", {"A", "A", "B"}, {false, true, false}, {"A", "B"}, {true, false}},
      {"the last item of a name decides", {"A", "B", "A"}, {true, true, false}, {"A", "B"}, {false, true}},
      {"names differ in case", {"a", "A"}, {true, false}, {"A", "a"}, {false, true}},
      {"everything goes", {"X", "Y"}, {true, true}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TCheckListBox list(4);
    for (int i = 0; i < c.before.size(); ++i) list.Add(c.before[i], c.ticked[i]);
    int clicks = 0;
    QObject::connect(&list, &TCheckListBox::ClickCheck, [&](int) { ++clicks; });
    list.Fill(c.texts);
    ASSERT_EQ(list.Count(), c.texts.size());
    for (int i = 0; i < list.Count(); ++i) {
      EXPECT_EQ(list.Text(i), c.texts[i]);
      EXPECT_EQ(list.Checked(i), c.expected[i]) << c.texts[i].toStdString();
    }
    EXPECT_EQ(clicks, 0);
  }
}
