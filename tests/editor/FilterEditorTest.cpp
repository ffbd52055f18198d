/*
 * Checks the filter dialog from its controls to the text it stores: a column, an operator and a
 * value become a list item, and the items become one line that is saved to a file and loaded
 * again. The fixture gives the form a temporary program folder and recording dialogs, so a refusal
 * shows as a message and an unchanged list. Some tests call the form's handlers directly; others
 * send keys and clicks, because typing into the combo boxes is what they check.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "base/ProgramPath.h"
#include "editor/Dialogs.h"
#include "editor/EditorTestSupport.h"
#include "editor/FilterEditor.h"
#include "gamefile/FilterFiles.h"
#include "support/TestData.h"

using namespace korvane;

namespace {

class FilterEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureApplication();
    SetPath(dir.path());
    SetDialogs(&dialogs);
    // Column names of a players-like table: entry i is grid column i.
    for (int i = 0; i < 12; ++i) form.ColName->addItem(QString("C%1").arg(i));
    // A renamed entry keeps its index, and the index is what gets stored: "Height >= 200" becomes
    // 8,>=,200;.
    form.ColName->setItemText(8, "Height");
    form.ColName->setItemText(9, "Weight");
    form.ColName->setItemText(6, "Pos");
    form.ColName->setItemText(2, "Name");
    form.Reset(QString(), true);
  }
  // The dialogs object is a member of this fixture, so the pointer to it is withdrawn before that
  // member is destroyed.
  void TearDown() override { SetDialogs(nullptr); }

  void Add(int col, const QString& op, const QString& value) {
    form.ColName->setCurrentIndex(col);
    // findText compares whole texts by default, so "<" does not pick "<="; an operator missing
    // from the list would give -1 and leave no entry chosen.
    form.Action->setCurrentIndex(form.Action->findText(op));
    form.Value->setText(value);
    form.AddItemClick();
  }
  QStringList Items() const {
    QStringList out;
    for (int i = 0; i < form.Filters->count(); ++i) out << form.Filters->item(i)->text();
    return out;
  }

  test::TAppGuard app;
  test::TempDir dir;
  test::TRecordingDialogs dialogs;
  TCreateFilterForm form;
};

}  // namespace

TEST_F(FilterEditorTest, SavesItemsAsTheStoredLineAndLoadsThemBack) {
  // Added without a selection, each new item goes to the top: add them in reverse.
  Add(6, "=", "1");
  // The current row and the selection are separate in Qt; both are cleared so that the next item
  // goes to the top.
  form.Filters->setCurrentRow(-1);
  form.Filters->clearSelection();
  form.AddORClick();
  Add(9, "<", "250");
  Add(8, ">=", "200");
  EXPECT_EQ(Items(), (QStringList{"Height >= 200", "Weight < 250", TCreateFilterForm::kOrItem, "Pos = 1"}));
  EXPECT_EQ(form.Tags(), (std::vector<int>{8, 9, -1, 6}));
  // A semicolon ends each condition and a bar stands for the OR item, whose tag is -1 because it
  // has no column.
  EXPECT_EQ(form.FilterLine(), "8,>=,200;9,<,250;|6,=,1;");

  form.FilterName->setText("Tall");
  form.OKBtnClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(test::ReadFileBytes(dir.path() / "Filters" / "Tall.fltr"), "8,>=,200;9,<,250;|6,=,1;\r\n");

  form.Reset(QString(), false);
  form.LoadFromFile("Tall");
  EXPECT_EQ(Items(), (QStringList{"Height >= 200", "Weight < 250", TCreateFilterForm::kOrItem, "Pos = 1"}));
  EXPECT_EQ(form.Tags(), (std::vector<int>{8, 9, -1, 6}));
  EXPECT_TRUE(form.Filters->selectedItems().isEmpty());
  EXPECT_FALSE(form.FilterName->isEnabled());
  EXPECT_EQ(form.FilterName->text(), "Tall");
  EXPECT_EQ(form.FilterLine(), "8,>=,200;9,<,250;|6,=,1;");
}

TEST_F(FilterEditorTest, AValueWithBlanksSurvivesAndCaptionsWithBlanksDoNotShiftFields) {
  // The item reads "Team Name (long) = North Carolina"; cutting that text at its blanks would take
  // "Name" for the operator, so the line must not be built that way.
  form.ColName->setItemText(3, "Team Name (long)");
  Add(3, "=", "North Carolina");
  EXPECT_EQ(form.FilterLine(), "3,=,North Carolina;");
}

TEST_F(FilterEditorTest, InsertsBelowTheSelectionAndMovesWithinBounds) {
  Add(2, "=", "A");
  Add(2, "=", "B");
  Add(2, "=", "C");
  EXPECT_EQ(Items(), (QStringList{"Name = C", "Name = B", "Name = A"}));
  form.Filters->setCurrentRow(0);
  // The selection stays on C while items are added below it, so X lands in row 1 and Y then pushes
  // it down to row 2.
  Add(2, "=", "X");
  Add(2, "=", "Y");
  EXPECT_EQ(Items(), (QStringList{"Name = C", "Name = Y", "Name = X", "Name = B", "Name = A"}));
  form.MoveUpClick();  // the first item: nothing
  EXPECT_EQ(Items().first(), "Name = C");
  form.Filters->setCurrentRow(4);
  form.MoveDownClick();  // the last item: nothing
  EXPECT_EQ(Items().last(), "Name = A");
  // A moves from row 4 to row 3 and the selection moves with it, so the delete that follows
  // removes A.
  form.MoveUpClick();
  EXPECT_EQ(Items()[3], "Name = A");
  EXPECT_EQ(form.Filters->currentRow(), 3);
  form.DeleteItemClick();
  EXPECT_EQ(Items().size(), 4);
  EXPECT_TRUE(form.Filters->selectedItems().isEmpty());
  form.DeleteItemClick();  // no selection: nothing
  EXPECT_EQ(Items().size(), 4);
}

TEST_F(FilterEditorTest, RefusesWhatCannotBeStored) {
  // Each value holds a character the stored line needs for itself: the comma parts fields, the
  // semicolon ends a condition, the bar is OR and a line break ends the line. Written as it is,
  // "a,b" would read back as four fields instead of three.
  struct Case {
    int col;
    const char* op;
    const char* value;
  } refused[] = {{2, "=", "a,b"}, {2, "=", "a;b"}, {2, "=", "a|b"}, {2, "=", "a\nb"}};
  for (const auto& c : refused) {
    dialogs.messages.clear();
    Add(c.col, c.op, c.value);
    EXPECT_TRUE(Items().isEmpty()) << c.value;
    ASSERT_EQ(dialogs.messages.size(), 1u) << c.value;
    EXPECT_TRUE(dialogs.messages[0].endsWith("!")) << dialogs.messages[0].toStdString();
  }
  // A typed operator that is not one of the six.
  dialogs.messages.clear();
  form.ColName->setCurrentIndex(2);
  form.Action->setEditText("=>");
  form.Value->setText("1");
  form.AddItemClick();
  EXPECT_TRUE(Items().isEmpty());
  EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(FilterEditorTest, OkNeedsANameThenItemsAndASafeName) {
  form.OKBtnClick();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], "Filter Name Is Not Set!");
  form.FilterName->setText("x");
  form.OKBtnClick();
  EXPECT_EQ(dialogs.messages.back(), "Filter Is Empty!");
  Add(2, "=", "A");
  for (const char* bad : {"../evil", "a/b", "..", "   "}) {
    form.FilterName->setText(bad);
    form.OKBtnClick();
    EXPECT_NE(form.result(), QDialog::Accepted) << bad;
    EXPECT_TRUE(dialogs.messages.back().endsWith("!")) << bad;
  }
  // Taken from the Filters folder, "../evil" would land one level up. The folder itself must not
  // appear either, since no save was accepted.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "evil.fltr"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "Filters"));
}

TEST_F(FilterEditorTest, LoadingAMissingOrMalformedFilterListsNothing) {
  form.LoadFromFile("Nope");
  EXPECT_EQ(dialogs.messages.back(), "File \"Nope\" Not Found!");
  EXPECT_TRUE(Items().isEmpty());
  EXPECT_FALSE(form.FilterName->isEnabled());

  // The first condition is valid on its own, but a load is all or nothing: the bad second one
  // throws and the list stays empty.
  WriteFilterFile("Bad", "8,>=,200;99,<,5;");  // column 99 is beyond the list
  form.Reset(QString(), true);
  EXPECT_THROW(form.LoadFromFile("Bad"), std::exception);
  EXPECT_TRUE(Items().isEmpty());
}

#include <QLineEdit>
#include <QTest>

TEST_F(FilterEditorTest, TypedTextsConfirmedWithEnterBecomeNoEntries) {
  // A column name typed and confirmed is still no chosen column: the item is refused, and the
  // list keeps one entry per grid column.
  QTest::keyClicks(form.ColName->lineEdit(), "Foo");
  // By default an editable QComboBox adds a typed text to its list on Enter; a thirteenth entry
  // would match no grid column.
  QTest::keyClick(form.ColName->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(form.ColName->count(), 12);
  EXPECT_EQ(form.ColName->currentIndex(), -1);
  form.Action->setCurrentIndex(form.Action->findText("="));
  form.Value->setText("1");
  form.AddItemClick();
  EXPECT_TRUE(Items().isEmpty());
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // A typed operator stays out of the six as well.
  form.Action->setEditText(QString());
  QTest::keyClicks(form.Action->lineEdit(), "=>");
  QTest::keyClick(form.Action->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(form.Action->count(), 6);
}

TEST_F(FilterEditorTest, TypedOperatorsAndColumnsAreTakenAsTyped) {
  // Each operator typed into its box (never completed to a longer one listed before it).
  struct Case {
    const char* op;
    const char* line;
  } cases[] = {{"=", "9,=,250;"},   {"<>", "9,<>,250;"}, {">", "9,>,250;"},
               {">=", "9,>=,250;"}, {"<", "9,<,250;"},   {"<=", "9,<=,250;"}};
  // Keyboard focus needs an active window, so the form is shown and activated before setFocus is
  // called.
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  for (const auto& c : cases) {
    form.Reset(QString(), true);
    form.ColName->setCurrentIndex(9);
    form.Action->setFocus();
    QTest::keyClicks(form.Action->lineEdit(), c.op);
    QTest::keyClicks(form.Value, "250");
    QTest::mouseClick(form.AddItem, Qt::LeftButton);
    EXPECT_EQ(Items().join(" / ").toStdString(), std::string("Weight ") + c.op + " 250");
    EXPECT_EQ(form.FilterLine(), c.line) << c.op;
  }
  EXPECT_TRUE(dialogs.messages.empty());

  // A column typed and confirmed is the entry of that very name, not a longer one listed before it;
  // an operator chosen from the list still counts.
  form.ColName->setItemText(3, "Position");
  form.Reset(QString(), true);
  form.ColName->setFocus();
  // "Position" is entry 3 and "Pos" is entry 6, so completing to the first match would store
  // 3,<>,1; instead of 6,<>,1;.
  QTest::keyClicks(form.ColName->lineEdit(), "Pos");
  QTest::keyClick(form.ColName->lineEdit(), Qt::Key_Return);
  form.Action->setCurrentIndex(form.Action->findText("<>"));
  QTest::keyClicks(form.Value, "1");
  QTest::mouseClick(form.AddItem, Qt::LeftButton);
  EXPECT_EQ(Items().join(" / ").toStdString(), "Pos <> 1");
  EXPECT_EQ(form.FilterLine(), "6,<>,1;");
}

#include <QScreen>

TEST(FilterEditorPlaceTest, TheDialogStandsInTheCentreOfTheScreenNotOfItsOwner) {
  test::EnsureApplication();
  QWidget owner;
  owner.setGeometry(0, 0, 300, 200);
  owner.show();
  TCreateFilterForm form(&owner);
  form.show();
  const QRect screen = form.screen()->geometry();
  // On a 1920 by 1080 screen at 0,0 this gives x = (1920 - 494) / 2 = 713 and y = (1080 - 355) / 2
  // = 362, rounded down. Centred on the owner, x would be (300 - 494) / 2 = -97.
  EXPECT_EQ(form.pos(),
            QPoint(screen.left() + (screen.width() - 494) / 2, screen.top() + (screen.height() - 355) / 2));
}
