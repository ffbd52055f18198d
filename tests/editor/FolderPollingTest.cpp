#include <gtest/gtest.h>

#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/OpenedFilesFixture.h"
#include "editor/TablePanel.h"
#include "gamefile/FilterFiles.h"

using namespace korvane;

namespace {

using test::TwoTables;

class FolderPollingTest : public test::TOpenedFilesTest {};

}  // namespace

TEST_F(FolderPollingTest, ARefillListsTheFolderAndKeepsTheTicksByName) {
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
  t->RowFilter->item(row("High"))->setCheckState(Qt::Checked);
  // Ticks carry over a refill by name.
  WriteFilterFile("Another", "1,=,1;");
  Form1->FiltersSyncTimer();
  EXPECT_EQ(t->RowFilter->Count(), 4);
  EXPECT_TRUE(t->RowFilter->Checked(row("High")));
  EXPECT_FALSE(t->RowFilter->Checked(row("Low")));
}
