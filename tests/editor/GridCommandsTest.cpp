/*
 * Drives the editor's grid commands through the main window and checks both what the grid shows
 * and what the file's records hold. Each test builds synthetic player tables, writes them to a
 * temporary folder, opens them through Form1, places the current cell or a selection and then
 * triggers an action, key or mouse event. Grid and records are separate stores: SetCell changes
 * the grid alone, and a record follows when a command or a cell move copies back. Row 0 holds the
 * captions, so in an unsorted, unfiltered table grid row r shows record r - 1. Files and dialogs
 * are shared state: the last entry of Files is the newest file, and dialogs collects the messages
 * shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <string>
#include <vector>

#include "base/ProgramPath.h"
#include "editor/EditorTestSupport.h"
#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/Resources.h"
#include "editor/Shell.h"
#include "editor/TablePanel.h"
#include "gamefile/FilterApply.h"
#include "gamefile/GameFile.h"
#include "gamefile/PlayerRecord.h"
#include "grid/core/KRVStringGrid.h"
#include "grid/view/GridView.h"
#include "support/TestData.h"
#include "support/fixture/PlayerFixture.h"

namespace korvane {
namespace {

using test::FixtureBuilder;
using test::FixturePlayer;

// Column numbers valid in the grid and in a record alike, so Cell(kHeight, 3) and
// Record(2)[kHeight] are the same field while the table is unsorted and unfiltered. Column 0 holds
// the state mark and column 1 the ID.
constexpr int kLast = 2, kFirst = 3, kNick = 4, kHeight = 8, kWeight = 9;
// Column 0 has room for one mark only. On the current row the arrow hides the delete mark, so a
// deleted current row shows kArrow while its record already holds kMark.
const std::string kArrow = TKRVStringGrid::Arrow;
const std::string kMark = TKRVStringGrid::DeleteMark;

// The weight follows from the height as 150 + height % 100: height 201 gives 151, height 130 gives
// 180.
FixturePlayer Player(std::u16string last, std::u16string first, int height = 200) {
  FixturePlayer p;
  p.LastName = std::move(last);
  p.FirstName = std::move(first);
  p.Cells = {{kHeight, std::to_string(height)}, {kWeight, std::to_string(150 + height % 100)}};
  return p;
}

// Record i gets height 130 + i, so the height identifies a record. The last names run from PA to
// PZ and repeat after 26 records, so record 26 is PA again.
std::vector<FixturePlayer> Numbered(int n) {
  std::vector<FixturePlayer> v;
  for (int i = 0; i < n; ++i)
    v.push_back(Player(u"P" + std::u16string(1, char16_t(u'A' + i % 26)), u"F", 130 + i));
  return v;
}

// The program's windows over a temporary program folder; files are synthetic rosters.
class GridCommands : public test::TProgramWindowsTest {
 protected:
  // The window must be shown and active before a test calls setFocus, because
  // QApplication::focusWidget() reports a widget only inside the active window.
  void SetUp() override {
    TProgramWindowsTest::SetUp();
    Form1->show();
    QApplication::setActiveWindow(Form1);
  }

  // Opens a file whose slots 0.. hold one players table each.
  void Open(const std::vector<std::vector<FixturePlayer>>& tables, const std::string& name = "a.ROS") {
    FixtureBuilder b;
    for (size_t i = 0; i < tables.size(); ++i) test::SetPlayers(b, static_cast<int>(i), tables[i]);
    const auto path = dir.path() / name;
    const Bytes bytes = b.Build();
    test::WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
    Form1->OpenFiles({QString::fromStdString(path.string())});
    // The streamed front() is evaluated only when the assertion fails, that is when there is a
    // message. A fatal assertion leaves this helper but not the calling test.
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().toStdString();
  }

  // A negative file number means the file opened last. At least one file must be open, or
  // Files.size() - 1 wraps around.
  TTable& Table(int tab = 0, int file = -1) {
    const size_t f = file < 0 ? Files.size() - 1 : static_cast<size_t>(file);
    return *Files[f].UI->Tables[static_cast<size_t>(tab)];
  }
  TKRVStringGrid& Grid(int tab = 0) { return *Table(tab).Grid(); }
  // Records count from 0, one less than the grid row. The model number indexes Physical->Grids,
  // whereas the tab number of Table() indexes UI->Tables.
  const TTextRow& Record(int rec, int model = 0) {
    return Files.back().Physical->Grids[static_cast<size_t>(model)].Items[static_cast<size_t>(rec)];
  }
  QPoint Centre(const TKRVStringGrid& g, int col, int row) {
    const TRect r = g.CellRect(col, row);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // Shortcuts and the clipboard actions act according to the focused widget, so the focus is
  // checked here instead of letting a later expectation fail for an unclear reason.
  void FocusGrid() {
    Table().View()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), Table().View());
  }
  // Sends each character as a key down followed by a key press. The first character opens the cell
  // editor, and the edit is still open on return, so the text has not reached the record yet.
  static void Type(TStringGrid& g, const std::u32string& text) {
    for (char32_t ch : text) {
      g.KeyDownEvent(TGridKey::tkOther, 0);
      g.KeyPressEvent(ch);
    }
  }
  // A block selected the way a user does it: a cell, then Shift+Down.
  static void SelectRows(TKRVStringGrid& g, int col, int from, int to) {
    // FocusCell sets the fixed end of the block and each Shift+Down moves the current row. For 2
    // to 4 that is two keys, giving rows 2 to 4 selected with row 4 current.
    g.FocusCell(col, from);
    for (int r = from; r < to; ++r) g.KeyDownEvent(TGridKey::tkDown, ssShift);
  }
};

// ---------------------------------------------------------------- search

struct SearchCase {
  const char* what;
  QString lname;
  // Index set in the combo box: -1 for no choice, 0 for the blank entry that names no column,
  // otherwise the grid column number itself.
  int list1;
  QString fname;
  int list2;
  int from;
  bool down;
  // Row that must be current afterwards. It equals from when there is no hit, since a failed
  // search moves nothing.
  int expected;
};

TEST_F(GridCommands, SearchFindsWholeCellsFoldingOnlyAsciiLetters) {
  Open({{Player(u"Smith", u"Tim"), Player(u"ABC", u"Al"), Player(u"abcd", u"Tim"), Player(u"xabc", u"Bo"),
         Player(u"Abc", u"Tim"), Player(u"\u00c9mile", u"Tim"), Player(u"Smith", u"Bo")}});
  // A criterion counts only if its text is not empty and its box names a column, and a row must
  // satisfy every criterion that counts. The search starts beside the current row and does not
  // wrap: "smith" downwards from row 7 stays there although row 1 matches. For "abc" from row 2,
  // rows 3 and 4 merely contain the text, so row 5 (Abc) is the hit.
  const SearchCase cases[] = {
      {"first hit below", "abc", kLast, "", -1, 1, true, 2},
      {"next hit skips abcd and xabc", "abc", kLast, "", -1, 2, true, 5},
      {"both criteria must match", "abc", kLast, "tim", kFirst, 1, true, 5},
      {"entry 0: criterion 2 alone", "smith", 0, "bo", kFirst, 1, true, 4},
      {"criterion 2 alone, empty first box", "", kLast, "BO", kFirst, 4, true, 7},
      {"accented letters are not folded", "\u00e9mile", kLast, "", -1, 1, true, 1},
      {"ASCII folded around them", "\u00c9MILE", kLast, "", -1, 1, true, 6},
      {"search up", "smith", kLast, "", -1, 7, false, 1},
      {"down from the last row", "smith", kLast, "", -1, 7, true, 7},
      {"up from row 1", "smith", kLast, "", -1, 1, false, 1},
      {"nothing active", "", kLast, "", kFirst, 1, true, 1},
      {"no hit", "nobody", kLast, "", -1, 3, true, 3},
  };
  TKRVStringGrid& g = Grid();
  for (const SearchCase& c : cases) {
    // The start column is not one of the searched columns, which lets the checks below show that a
    // hit changes the row and keeps the column.
    g.FocusCell(kHeight, c.from);
    Form1->LName->setText(c.lname);
    Form1->ComboBox1->setCurrentIndex(c.list1);
    Form1->FName->setText(c.fname);
    Form1->ComboBox2->setCurrentIndex(c.list2);
    (c.down ? Form1->SearchDown : Form1->SearchUp)->trigger();
    EXPECT_EQ(g.Row(), c.expected) << c.what;
    EXPECT_EQ(g.Col(), kHeight) << c.what;
    EXPECT_EQ(g.Cell(0, c.expected), kArrow) << c.what;
  }
  // The search buttons run the same commands.
  g.FocusCell(kHeight, 1);
  Form1->LName->setText("abc");
  Form1->ComboBox1->setCurrentIndex(kLast);
  Form1->FName->clear();
  QTest::mouseClick(Form1->FindDown, Qt::LeftButton);
  EXPECT_EQ(g.Row(), 2);
  QTest::mouseClick(Form1->FindUp, Qt::LeftButton);
  // Above row 2 there is only Smith, so the upward search finds nothing and the row stays.
  EXPECT_EQ(g.Row(), 2);
}

TEST_F(GridCommands, SearchHitInATallTableShowsAsTheThirdVisibleRow) {
  std::vector<FixturePlayer> players = Numbered(80);
  players[1].LastName = u"Target";
  // Index 59 is grid row 60. Together with row 2 it gives one hit near the top and one that needs
  // scrolling.
  players[59].LastName = u"Target";
  Open({players});
  TKRVStringGrid& g = Grid();
  // If all rows fitted on the screen, the top row could not show where a hit is placed.
  ASSERT_LT(g.VisibleRowCount(), 80);
  Form1->LName->setText("target");
  Form1->ComboBox1->setCurrentIndex(kLast);
  g.FocusCell(kHeight, 1);
  Form1->SearchDown->trigger();
  EXPECT_EQ(g.Row(), 2);
  // The top row becomes the hit row minus 2, but not less than 1: row 2 would give 0 and is held
  // at 1, row 60 gives 58.
  EXPECT_EQ(g.TopRow(), 1);
  Form1->SearchDown->trigger();
  EXPECT_EQ(g.Row(), 60);
  EXPECT_EQ(g.TopRow(), 58);
  // No further hit: the scroll position stays.
  g.SetTopRow(50);
  Form1->SearchDown->trigger();
  EXPECT_EQ(g.Row(), 60);
  EXPECT_EQ(g.TopRow(), 50);
}

TEST_F(GridCommands, SearchEntryTogglesTheTickAndThePanel) {
  Open({{Player(u"A", u"B")}});
  ASSERT_TRUE(Form1->Search1->isChecked());
  ASSERT_TRUE(Form1->SrchPanel->isVisible());
  Form1->Search1->trigger();
  EXPECT_FALSE(Form1->Search1->isChecked());
  EXPECT_FALSE(Form1->SrchPanel->isVisible());
  // The second toggle comes by Ctrl+F sent to the grid's view, so the shortcut has to work while a
  // grid has the focus.
  FocusGrid();
  QTest::keyClick(Table().View(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(Form1->Search1->isChecked());
  EXPECT_TRUE(Form1->SrchPanel->isVisible());
}

TEST_F(GridCommands, CommandsWithoutAGridDoNothing) {
  // With no file open there is no current grid, and each command has to return without a message.
  for (QAction* a : {Form1->SearchDown, Form1->SearchUp, Form1->SelectAll, Form1->CloneItem, Form1->Delete,
                     Form1->Undelete, Form1->CopyToClipboard, Form1->PasteFromClipboard, Form1->FixNames})
    a->trigger();
  EXPECT_TRUE(dialogs.messages.empty());
  // A file whose only table has no records: a grid without data rows.
  Open({{}});
  for (QAction* a : {Form1->SearchDown, Form1->SelectAll, Form1->CloneItem, Form1->Delete, Form1->Undelete})
    a->trigger();
  EXPECT_TRUE(dialogs.messages.empty());
  // Only the caption row is left, so Clone has added nothing.
  EXPECT_EQ(Grid().RowCount(), 1);
}

// ---------------------------------------------------------------- select all

TEST_F(GridCommands, SelectAllGivesTheMarkedRowItsStateAndSkipsFrozenColumns) {
  Open({Numbered(5)});
  TKRVStringGrid& g = Grid();
  // Row 3 is deleted while it is current. Its record gets the mark, but column 0 goes on showing
  // the arrow until the marker leaves the row.
  g.FocusCell(kHeight, 3);
  Form1->Delete->trigger();
  ASSERT_EQ(g.Cell(0, 3), kArrow);
  Form1->SelectAll->trigger();
  EXPECT_EQ(g.Cell(0, 3), kMark);
  // Columns 0 and 1 are fixed and stay outside the selection, which therefore starts at column 2
  // and covers data rows 1 to 5.
  EXPECT_EQ(g.Selection(), FormSel(2, g.ColCount() - 1, 1, 5));
  EXPECT_EQ(g.Col(), g.ColCount() - 1);
  EXPECT_EQ(g.Row(), 5);
  // Row 5 is now current but carries no arrow. After Select All the arrow is in no row at all.
  for (int r = 1; r <= 5; ++r) EXPECT_NE(g.Cell(0, r), kArrow) << r;
  // The next cell selection marks the row entered and moves no state into another row.
  g.FocusCell(kHeight, 2);
  EXPECT_EQ(g.Cell(0, 2), kArrow);
  EXPECT_EQ(g.Cell(0, 3), kMark);
  // Row 5 was left without ever having had the arrow, so restoring a state there would wrongly
  // move the mark of row 3 into it.
  EXPECT_EQ(g.Cell(0, 5), "");

  Form1->FixNames->trigger();
  // Fixing the names freezes further columns, so the left edge of the selection has to follow
  // FixedCols() instead of staying at 2.
  ASSERT_GT(g.FixedCols(), 2);
  Form1->SelectAll->trigger();
  EXPECT_EQ(g.Selection().Left, g.FixedCols());
}

TEST_F(GridCommands, SelectAllCopiesBackAnEditStillOpen) {
  Open({Numbered(3)});
  TKRVStringGrid& g = Grid();
  g.FocusCell(kHeight, 2);
  // The text stands only in the open editor here; the record still has 131. Select All has to
  // close the edit first, and both grid and record must then hold 250.
  Type(g, U"250");
  ASSERT_TRUE(g.EditorMode());
  Form1->SelectAll->trigger();
  EXPECT_EQ(g.Cell(kHeight, 2), "250");
  EXPECT_EQ(Record(1)[kHeight], "250");
}

// ---------------------------------------------------------------- clipboard

TEST_F(GridCommands, CopyPutsTheSelectionOnTheClipboardOnlyFromAFocusedGrid) {
  Open({{Player(u"Smith", u"Tim", 201), Player(u"Jones", u"Al", 202), Player(u"Brown", u"Bo", 203)}});
  TKRVStringGrid& g = Grid();
  FocusGrid();
  g.FocusCell(kLast, 1);
  g.KeyDownEvent(TGridKey::tkDown, ssShift);
  g.KeyDownEvent(TGridKey::tkRight, ssShift);
  QTest::keyClick(Table().View(), Qt::Key_C, Qt::ControlModifier);
  // Cells are separated by a tab and each line, the last one included, ends with CR LF.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Smith\tTim\r\nJones\tAl\r\n");

  // The search box copies its own selected text.
  Form1->LName->setText("needle in text");
  Form1->LName->setFocus();
  Form1->LName->setSelection(0, 6);
  Form1->CopyToClipboard->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "needle");
  // ... and pastes at its caret.
  Form1->LName->setText("ab");
  Form1->LName->setCursorPosition(1);
  Form1->PasteFromClipboard->trigger();
  // The caret stood between a and b, so the text is inserted there and replaces nothing.
  EXPECT_EQ(Form1->LName->text(), "aneedleb");

  // With the grid's cell editor open, Copy and Paste do nothing.
  FocusGrid();
  g.FocusCell(kHeight, 3);
  Type(g, U"2");
  ASSERT_TRUE(g.EditorMode());
  // The cell editor is a line edit just as the search box is, yet with the focus in it both
  // actions must leave the clipboard and its text alone.
  Table().View()->LineEdit().setFocus();
  ASSERT_EQ(QApplication::focusWidget(), &Table().View()->LineEdit());
  Form1->CopyToClipboard->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "needle");
  QGuiApplication::clipboard()->setText("205");
  Form1->PasteFromClipboard->trigger();
  EXPECT_EQ(Table().View()->LineEdit().text(), "2");
  // The edit is still open, so the record keeps the height it was built with.
  EXPECT_EQ(Record(2)[kHeight], "203");
}

TEST_F(GridCommands, CopyInATableWithoutRecordsCopiesNothingAndSaysNothing) {
  Open({{Player(u"Smith", u"Tim")}, {}});
  // The second table's tab has to be in front before its view can take the focus.
  Files.back().UI->RosterControl->setCurrentIndex(1);
  Table(1).View()->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), Table(1).View());
  ASSERT_EQ(Grid(1).RowCount(), 1);
  // A known text makes the outcome visible: copying from a grid without data rows replaces it with
  // an empty text instead of leaving it there.
  QGuiApplication::clipboard()->setText("before");
  QTest::keyClick(Table(1).View(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
  // Select All first selects nothing there either.
  QTest::keyClick(Table(1).View(), Qt::Key_A, Qt::ControlModifier);
  Form1->CopyToClipboard->trigger();
  EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
}

// The shape of the block decides how the grid is copied back. If three times the cells per line
// exceeds the number of lines, the pasted rows go back with all their columns; otherwise the
// pasted columns go back over all rows. Two cells by 6 lines gives 6 > 6, false, so columns; 2 by
// 5 gives 6 > 5, so rows.
TEST_F(GridCommands, TallPasteIsCopiedBackByColumnsWideOneByRows) {
  Open({Numbered(8)});
  TKRVStringGrid& g = Grid();
  FocusGrid();
  // Grid-only changes beside the pasted blocks show which cells the write-back reaches.
  g.SetCell(kLast, 1, "Beside");
  g.SetCell(kLast, 8, "Below");

  // 2 cells by 6 lines: both columns, every row of the grid.
  g.FocusCell(kHeight, 2);
  QGuiApplication::clipboard()->setText(
      "300\t301\r\n300\t302\r\n300\t303\r\n300\t304\r\n300\t305\r\n300\t306\r\n");
  Form1->PasteFromClipboard->trigger();
  // Grid rows 2 to 7 are records 1 to 6.
  for (int rec = 1; rec <= 6; ++rec) {
    EXPECT_EQ(Record(rec)[kHeight], "300") << rec;
    EXPECT_EQ(Record(rec)[kWeight], std::to_string(300 + rec)) << rec;
  }
  EXPECT_EQ(Record(0)[kLast], "PA");  // a column outside the block is not copied back
  // Row 8 shows "Below", but this column was not pasted into, so the record keeps its old name
  // until the next paste goes back by rows.
  EXPECT_EQ(Record(7)[kLast], "PH");

  // 3 cells by 2 lines: whole rows, those two only.
  g.FocusCell(kHeight, 7);
  QGuiApplication::clipboard()->setText("222\t333\tx\r\n223\t334\ty\r\n");
  Form1->PasteFromClipboard->trigger();
  EXPECT_EQ(Record(6)[kHeight], "222");
  EXPECT_EQ(Record(7)[kWeight], "334");
  EXPECT_EQ(Record(7)[kLast], "Below");  // the rest of a pasted row goes back with it
  // Row 1 still shows "Beside" in the grid. Its record stays PA because the row is not part of the
  // block.
  EXPECT_EQ(Record(0)[kLast], "PA");

  // 2 cells by 5 lines: 3 x 2 > 5, still by rows.
  g.SetCell(kLast, 2, "Within");
  g.FocusCell(kHeight, 2);
  QGuiApplication::clipboard()->setText("310\t311\r\n310\t312\r\n310\t313\r\n310\t314\r\n310\t315\r\n");
  Form1->PasteFromClipboard->trigger();
  EXPECT_EQ(Record(1)[kLast], "Within");
  EXPECT_EQ(Record(5)[kWeight], "315");
  EXPECT_EQ(Record(0)[kLast], "PA");
}

TEST_F(GridCommands, CtrlVPastesLinesEndedByLfAloneLikeCrLfLines) {
  // The three texts hold the same two lines with LF, with CR LF and with a mixture. Each pass
  // opens a new file, so the heights start at 130, 131 and 132 again.
  for (const char* text : {"201\t151\n202\t152\n", "201\t151\r\n202\t152\r\n", "201\t151\r\n202\t152\n"}) {
    Open({Numbered(3)});
    TKRVStringGrid& g = Grid();
    FocusGrid();
    g.FocusCell(kHeight, 1);
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(Table().View(), Qt::Key_V, Qt::ControlModifier);
    // If CR LF counted as two line ends, the second line would land on row 3 instead of row 2.
    EXPECT_EQ(g.Cell(kHeight, 2), "202") << text;
    EXPECT_EQ(Record(0)[kHeight], "201") << text;
    EXPECT_EQ(Record(0)[kWeight], "151") << text;
    EXPECT_EQ(Record(1)[kHeight], "202") << text;
    EXPECT_EQ(Record(1)[kWeight], "152") << text;
    EXPECT_EQ(Record(2)[kHeight], "132") << text;  // the third row is not pasted over
    // Closing keeps one file open per pass.
    Form1->CloseFile(0);
  }
}

TEST_F(GridCommands, PasteOverAHiddenColumnWritesBackTheColumnsItReached) {
  Open({Numbered(6)});
  TKRVStringGrid& g = Grid();
  FocusGrid();
  // A width of -1 hides the column, here the one right of the paste position.
  g.SetColWidth(kHeight + 1, -1);
  g.FocusCell(kHeight, 1);
  // Lines ended by LF alone, as other programs put them on the clipboard.
  QGuiApplication::clipboard()->setText("140\t11\n142\t12\n144\t13\n145\t14\n146\t15\n147\t16\n");
  Form1->PasteFromClipboard->trigger();
  const int next = kHeight + 2;  // the hidden column is skipped
  EXPECT_EQ(g.Cell(kHeight, 6), "147");
  EXPECT_EQ(Record(0)[kHeight], "140");
  EXPECT_EQ(Record(5)[next], g.Cell(next, 6));
  EXPECT_EQ(g.Cell(next, 1), "11");
  EXPECT_EQ(Record(0)[next], "11") << "a column past a hidden one must be copied back too";
}

// ---------------------------------------------------------------- clone and delete marks

TEST_F(GridCommands, CloneAppendsCopiesOfTheSelectedRowsAsNewRecords) {
  Open({Numbered(50)});
  TKRVStringGrid& g = Grid();
  // A filter shows records 40 to 49 (heights 170 to 179).
  ASSERT_EQ(ApplyFilter(*Files.back().Physical, g, "8,>=,170;8,<,180;", false), TFilterOutcome::foNarrowed);
  // Ten records and the caption row. Under this filter row r shows record 39 + r, so the ID cell
  // and not the row number leads to the record.
  ASSERT_EQ(g.RowCount(), 11);
  ASSERT_EQ(g.Cell(1, 3), "42");
  g.SetCell(kHeight, 4, "260");  // shown, not copied back: the clone copies the grid row
  // Rows 3 to 5 are records 42 to 44, and row 5 becomes current.
  SelectRows(g, kHeight, 3, 5);
  const TGridRect selection = g.Selection();
  Form1->CloneItem->trigger();
  ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().toStdString();
  ASSERT_EQ(g.RowCount(), 14);
  ASSERT_EQ(Files.back().Physical->Grids[0].Items.size(), 53u);
  for (int i = 0; i < 3; ++i) {
    // New rows follow the ten filtered ones, at 11 to 13, while the new records follow all fifty,
    // at 50 to 52.
    const int row = 11 + i;
    EXPECT_EQ(g.Cell(1, row), std::to_string(50 + i));
    // Source row 5 shows the arrow, but the marker is not part of what is cloned.
    EXPECT_EQ(g.Cell(0, row), "");
    EXPECT_EQ(g.Cell(kLast, row), g.Cell(kLast, 3 + i));
    EXPECT_EQ(g.Cell(kNick, row), " ") << "an empty cell of the source shows a blank";
    EXPECT_EQ(Record(50 + i)[kLast], Record(42 + i)[kLast]);
    // Row and record are copied separately. Source row 4 shows 260 while its record 43 has 173, so
    // clone row 12 shows 260 and record 51 holds 173.
    EXPECT_EQ(Record(50 + i)[kHeight], Record(42 + i)[kHeight]);
    // The ID is the one field not copied; each clone gets its own record number.
    EXPECT_EQ(Record(50 + i)[1], std::to_string(50 + i));
  }
  EXPECT_EQ(g.Cell(kHeight, 12), "260");
  // The selection and the current row stay on the source rows.
  EXPECT_EQ(g.Selection(), selection);
  EXPECT_EQ(g.Row(), 5);
}

TEST_F(GridCommands, CloneOfADeletedRecordShowsItsMark) {
  Open({Numbered(3)});
  TKRVStringGrid& g = Grid();
  g.FocusCell(kHeight, 2);
  Form1->Delete->trigger();
  Form1->CloneItem->trigger();
  ASSERT_EQ(g.RowCount(), 5);
  EXPECT_EQ(Record(3)[0], kMark);
  // The source row shows the arrow because it is current, so the clone's mark must come from the
  // record and not from the source's column 0.
  EXPECT_EQ(g.Cell(0, 4), kMark);
}

TEST_F(GridCommands, MarksReachTheRecordsAndTheMarkerStaysOnTheCurrentRow) {
  Open({Numbered(6)});
  TKRVStringGrid& g = Grid();
  // Rows 2 to 4 are records 1 to 3, and row 4 ends up current.
  SelectRows(g, kHeight, 2, 4);
  Form1->Delete->trigger();
  EXPECT_EQ(g.Cell(0, 2), kMark);
  EXPECT_EQ(g.Cell(0, 3), kMark);
  EXPECT_EQ(g.Cell(0, 4), kArrow);
  for (int rec : {1, 2, 3}) EXPECT_EQ(Record(rec)[0], kMark) << rec;
  EXPECT_EQ(Record(0)[0], "");
  g.FocusCell(kHeight, 1);
  // Leaving row 4 uncovers the mark that the arrow had hidden.
  EXPECT_EQ(g.Cell(0, 4), kMark);

  // Undelete rows 3 to 5: 3 and 4 lose their marks, 5 never had one.
  SelectRows(g, kHeight, 3, 5);
  Form1->Undelete->trigger();
  // Row 2 is outside the block and keeps its mark.
  EXPECT_EQ(g.Cell(0, 2), kMark);
  EXPECT_EQ(g.Cell(0, 3), "");
  EXPECT_EQ(g.Cell(0, 5), kArrow);
  // Moving away from row 5 puts back its record's state, which is empty.
  g.FocusCell(kHeight, 1);
  EXPECT_EQ(g.Cell(0, 4), "");
  EXPECT_EQ(g.Cell(0, 5), "");
  EXPECT_EQ(Record(1)[0], kMark);
  for (int rec : {2, 3, 4}) EXPECT_EQ(Record(rec)[0], "") << rec;
}

TEST_F(GridCommands, AnIdCellThatIsNoNumberStopsTheCommandAtThatRow) {
  Open({Numbered(4)});
  TKRVStringGrid& g = Grid();
  // Commands reach a record through the number in the ID cell, so this text breaks the link for
  // row 3.
  g.SetCell(1, 3, "r3");
  SelectRows(g, kHeight, 2, 4);
  Form1->Delete->trigger();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0], "'r3' is not a valid integer value");
  EXPECT_EQ(Record(1)[0], kMark);
  // Rows are handled from the top: row 2 was marked, row 3 raised the error and row 4 was never
  // reached.
  EXPECT_EQ(Record(3)[0], "");
  Form1->CloneItem->trigger();
  EXPECT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(g.RowCount(), 6);  // row 2 was cloned before row 3 stopped it
  // The clone took number 4, the record count before it, and stands in row 5 after the four
  // original rows.
  EXPECT_EQ(g.Cell(1, 5), "4");
}

// ---------------------------------------------------------------- fix names

TEST_F(GridCommands, FixNamesTogglesEveryGridOfEveryFile) {
  Open({Numbered(3), Numbered(2)}, "one.ROS");
  Open({Numbered(4)}, "two.ROS");
  // The pointers are gathered once, so both toggles are checked on the same grids, including those
  // whose tabs are not in front.
  std::vector<TKRVStringGrid*> grids;
  for (RFile& f : Files)
    for (TTable* t : f.UI->Tables) grids.push_back(t->Grid());
  ASSERT_EQ(grids.size(), 3u);
  // A typed edit still open goes into its record before the columns are frozen.
  Grid().FocusCell(kHeight, 1);
  Type(Grid(), U"222");
  Form1->FixNames->trigger();
  EXPECT_TRUE(Form1->FixNames->isChecked());
  // The two name columns, 2 and 3, join the state and ID columns.
  for (TKRVStringGrid* g : grids) EXPECT_EQ(g->FixedCols(), 4);
  EXPECT_EQ(Record(0)[kHeight], "222");
  Form1->FixNames->trigger();
  EXPECT_FALSE(Form1->FixNames->isChecked());
  for (TKRVStringGrid* g : grids) EXPECT_EQ(g->FixedCols(), 2);
}

// ---------------------------------------------------------------- mouse

TEST_F(GridCommands, RightClickMovesASingleCellButKeepsABlock) {
  Open({Numbered(12)});
  TKRVStringGrid& g = Grid();
  g.FocusCell(kHeight, 4);
  g.ContextPopupEvent(Centre(g, kWeight, 9).x(), Centre(g, kWeight, 9).y());
  // The event opens the popup menu; it is closed before the command is triggered directly.
  Form1->GridPopUp->hide();
  EXPECT_EQ(g.Col(), kWeight);
  EXPECT_EQ(g.Row(), 9);
  EXPECT_EQ(g.Cell(0, 9), kArrow);
  Form1->Delete->trigger();
  // Row 9 is record 8. Record 3 belongs to row 4, where the cell was before the click.
  EXPECT_EQ(Record(8)[0], kMark);
  EXPECT_EQ(Record(3)[0], "");

  // A state or ID cell makes only its row current; a caption moves nothing.
  Form1->ContextPopup(g, Centre(g, 1, 6).x(), Centre(g, 1, 6).y());
  EXPECT_EQ(g.Col(), kWeight);
  EXPECT_EQ(g.Row(), 6);
  Form1->ContextPopup(g, Centre(g, kHeight, 0).x(), Centre(g, kHeight, 0).y());
  EXPECT_EQ(g.Row(), 6);
  EXPECT_EQ(g.Col(), kWeight);

  // A block of two rows stays selected although the click lands on row 10, so Clone adds two rows:
  // 12 records and the caption row make 13, then 15.
  SelectRows(g, kHeight, 2, 3);
  Form1->ContextPopup(g, Centre(g, kHeight, 10).x(), Centre(g, kHeight, 10).y());
  EXPECT_EQ(g.Row(), 3);
  Form1->CloneItem->trigger();
  EXPECT_EQ(g.RowCount(), 15);
}

TEST_F(GridCommands, CtrlDoubleClickPicksAColourAndWritesItBack) {
  Open({Numbered(3)});
  TKRVStringGrid& g = Grid();
  int colour = -1;
  // Takes the first colour column to the right of the state and ID columns.
  for (int c = 2; c < g.ColCount() && colour < 0; ++c)
    if (g.ColumnDef(c).CType == ftColor) colour = c;
  ASSERT_GT(colour, 0);
  TGridView* view = Table().View();
  // Scrolls the column into view before its rectangle is taken, because the double click needs a
  // point inside the viewport.
  g.SetLeftCol(colour);
  g.SetCell(colour, 2, "FF8000");
  const QPoint at = view->CellRect(colour, 2).center();

  dialogs.colorAnswer = QColor(255, 128, 0);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
  ASSERT_EQ(dialogs.colorInitials.size(), 1u);
  const QColor first = dialogs.colorInitials[0];
  // The cell text is red, green, blue in hexadecimal, while the number has red in the lowest byte:
  // 255 + 256 * 128 + 0 = 33023.
  EXPECT_EQ(first.red() + 256 * first.green() + 65536 * first.blue(), 33023);
  EXPECT_EQ(g.Cell(colour, 2), "FF8000");
  // SetCell had changed only the grid, so the value in the record shows that an accepted colour is
  // written back even if it is the same one.
  EXPECT_EQ(Record(1)[static_cast<size_t>(colour)], "FF8000");
  EXPECT_FALSE(g.EditorMode());

  dialogs.colorAnswer = QColor(0x0A, 0xBC, 0x05);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
  // Each part keeps its leading zero, so 0A and 05 do not shrink to one digit.
  EXPECT_EQ(g.Cell(colour, 2), "0ABC05");
  EXPECT_EQ(Record(1)[static_cast<size_t>(colour)], "0ABC05");

  // Cancel changes nothing; an empty colour cell is the conversion error, no dialog.
  dialogs.colorAnswer.reset();
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
  EXPECT_EQ(g.Cell(colour, 2), "0ABC05");
  g.SetCell(colour, 3, "");
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                     view->CellRect(colour, 3).center());
  // Two answered dialogs and the cancelled one; the empty cell opened none.
  EXPECT_EQ(dialogs.colorInitials.size(), 3u);
  ASSERT_EQ(dialogs.messages.size(), 1u);
  // The cell text is converted with '$' in front as the hexadecimal sign, so an empty cell leaves
  // the sign alone.
  EXPECT_EQ(dialogs.messages[0], "'$' is not a valid integer value");
}

TEST_F(GridCommands, CtrlDoubleClickOnALinkJumpsToTheLinkedRecord) {
  std::vector<std::vector<FixturePlayer>> tables(9, Numbered(8));
  Open(tables);
  TKRVStringGrid& g = Grid();
  int link = -1;
  // The link must lead to one of the nine tables but not to table 0, so that a jump has to change
  // the tab.
  for (int c = 2; c < g.ColCount() && link < 0; ++c)
    if (g.ColumnDef(c).CType == ftLink && g.ColumnDef(c).Link >= 1 && g.ColumnDef(c).Link < 9) link = c;
  ASSERT_GT(link, 0);
  const int L = g.ColumnDef(link).Link;
  TKRVStringGrid& target = Grid(L);
  target.SortBy(kHeight);  // rows no longer in record order: the ID cell decides
  target.SortBy(kHeight);
  // The second sort by the same column reverses the order, so the tallest player, record 7, comes
  // first.
  ASSERT_EQ(target.Cell(1, 1), "7");
  ASSERT_EQ(ApplyFilter(*Files[0].Physical, target, "8,<>,136;", false), TFilterOutcome::foNarrowed);
  ASSERT_EQ(target.Cell(1, 2), "5");  // record 6 is filtered out
  TGridView* view = Table().View();
  g.SetLeftCol(link);

  // Record 6 exists but has no row under the filter, so there is nothing to jump to and the
  // current grid stays. The link -1 below ends the same way.
  g.SetCell(link, 1, "6");
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, view->CellRect(link, 1).center());
  EXPECT_EQ(Obj, &g);
  g.SetCell(link, 2, "-1");
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, view->CellRect(link, 2).center());
  EXPECT_EQ(Obj, &g);
  EXPECT_EQ(Files[0].UI->RosterControl->currentIndex(), 0);

  // The rows now show records 7, 5, 4, 3, 2 and so on, so record 2 is found in row 5.
  g.SetCell(link, 3, "2");
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier, view->CellRect(link, 3).center());
  EXPECT_EQ(Obj, &target);
  EXPECT_EQ(Files[0].UI->RosterControl->currentIndex(), L);
  EXPECT_EQ(target.Cell(1, target.Row()), "2");
  EXPECT_EQ(target.Cell(0, target.Row()), kArrow);
  // The linked row is placed like a search hit, as third visible row: row 5 gives top row 3.
  EXPECT_EQ(target.TopRow(), std::max(target.Row() - 2, 1));
  // The search box's column list has to be refilled for the grid that became current.
  EXPECT_EQ(Form1->ComboBox1->count(), target.ColCount());
  EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(GridCommands, DoubleClickOpensTheEditorOnlyWithoutCtrl) {
  Open({Numbered(3)});
  TKRVStringGrid& g = Grid();
  TGridView* view = Table().View();
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                     view->CellRect(kHeight, 2).center());
  EXPECT_FALSE(g.EditorMode());
  // The click still makes its cell current; only the editor stays closed.
  EXPECT_EQ(g.Row(), 2);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->CellRect(kHeight, 2).center());
  EXPECT_TRUE(g.EditorMode());
  EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace korvane
