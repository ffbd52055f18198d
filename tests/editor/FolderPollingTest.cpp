#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>

#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/OpenedFilesFixture.h"
#include "editor/TablePanel.h"
#include "gamefile/FilterFiles.h"
#include "grid/core/KRVStringGrid.h"
#include "support/TestData.h"

using namespace korvane;
namespace fs = std::filesystem;

namespace {

using test::TwoTables;

class FolderPollingTest : public test::TOpenedFilesTest {};

}  // namespace

TEST_F(FolderPollingTest, ARefillListsTheFolderAndKeepsTheTicksByName) {
  TTable* t = OpenWithThreeFilters();
  ASSERT_EQ(t->RowFilter->Count(), 3);
  EXPECT_TRUE(t->Apply1->isEnabled());
  auto row = [&](const QString& name) { return FilterRow(t, name); };
  test::TickAsUser(t->RowFilter, row("High"), true);
  // Ticks carry over a refill by name.
  WriteFilterFile("Another", "1,=,1;");
  Form1->FiltersSyncTimer();
  EXPECT_EQ(t->RowFilter->Count(), 4);
  EXPECT_TRUE(t->RowFilter->Checked(row("High")));
  EXPECT_FALSE(t->RowFilter->Checked(row("Low")));
}

TEST_F(FolderPollingTest, AFiltersFolderThatCannotBeMadeEmptiesTheListsAndIsReportedOnce) {
  TTable* t = OpenWithFilters({{"Low", "1,<,6;"}, {"High", "1,>,2;"}});
  test::TickAsUser(t->RowFilter, 1, true);  // Low
  ASSERT_EQ(t->Grid()->RowCount(), 1 + 6);
  // A file stands where the folder should be.
  const fs::path folder = dir.path() / "Filters";
  fs::remove_all(folder);
  test::WriteFileBytes(folder, "not a folder");
  auto tick = [] { QMetaObject::invokeMethod(Form1->FiltersSync, "timeout"); };  // what the timer runs
  for (int i = 0; i < 3; ++i) tick();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_TRUE(dialogs.messages[0].startsWith("Cannot create the folder "))
      << dialogs.messages[0].toStdString();
  for (size_t i = 0; i < Files[0].UI->Tables.size(); ++i) {
    TTable* panel = Files[0].UI->Tables[i];
    Files[0].UI->RosterControl->setCurrentIndex(static_cast<int>(i));  // as the user looks at it
    EXPECT_EQ(panel->RowFilter->Count(), 0);
    EXPECT_FALSE(panel->Apply1->isEnabled());
    EXPECT_FALSE(panel->Delete1->isEnabled());
    EXPECT_TRUE(panel->New1->isEnabled());
  }
  EXPECT_EQ(t->Grid()->RowCount(), 1 + 6);  // the shown rows are not recomputed
  // Once the folder can be made, the filters come back, their ticks lost; a new failure is told again.
  fs::remove(folder);
  WriteFilterFile("Low", "1,<,6;");
  tick();
  ASSERT_EQ(t->RowFilter->Count(), 1);
  EXPECT_FALSE(t->RowFilter->Checked(0));
  EXPECT_TRUE(t->Apply1->isEnabled());
  EXPECT_EQ(dialogs.messages.size(), 1u);
  fs::remove_all(folder);
  test::WriteFileBytes(folder, "");
  tick();
  tick();
  EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(FolderPollingTest, ARefillKeepsTheSelectionWhereItCanAndMergesItemsOfOneName) {
  TTable* t = OpenWithFilters({{"A", "1,>,2;"}, {"B", "1,>,2;"}, {"tall", "1,>,2;"}});
  TTable* other = Files[0].UI->Tables[1];
  Files[0].UI->RosterControl->setCurrentIndex(1);  // as the user looks at it
  EXPECT_EQ(other->RowFilter->ItemIndex(), -1);
  t->RowFilter->SetItemIndex(2);
  t->RowFilter->SetChecked(2, true);  // tall
  Form1->FiltersSyncTimer();          // nothing changed
  EXPECT_EQ(t->RowFilter->ItemIndex(), 2);
  EXPECT_TRUE(t->RowFilter->Checked(2));
  // A second item of a name, as New adds it: the refill leaves one, with the later item's tick.
  t->RowFilter->Add("A", true);
  // A name differing only in case inherits no tick; the selection moves up to the last item.
  DeleteFilterFile("tall");
  WriteFilterFile("Tall", "1,>,2;");
  DeleteFilterFile("B");
  Form1->FiltersSyncTimer();
  ASSERT_EQ(t->RowFilter->Count(), 2);
  EXPECT_EQ(t->RowFilter->Text(0), "A");
  EXPECT_EQ(t->RowFilter->Text(1), "Tall");
  EXPECT_TRUE(t->RowFilter->Checked(0));
  EXPECT_FALSE(t->RowFilter->Checked(1));
  EXPECT_EQ(t->RowFilter->ItemIndex(), 1);
  EXPECT_EQ(other->RowFilter->ItemIndex(), -1);  // no selection stays none
  EXPECT_EQ(other->RowFilter->Count(), 2);
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();
}
