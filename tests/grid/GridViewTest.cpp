/*
 * Drives TGridView with Qt mouse, key and clipboard input and checks what arrives in the grid
 * behind it, then checks the painting by comparing images of the viewport. Shown builds a filled
 * grid, puts a view on it, and shows and focuses that view. Input goes through the view to the
 * grid, or to the line edit while that is open, and the line edit hands its changes on to the
 * cell. Scroll bars, fonts and cursors are checked against the grid's own state.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "GridFixture.h"
#include "grid/view/GridClipboard.h"
#include "grid/view/GridView.h"

namespace korvane {
namespace {

// Qt needs the one application object before any widget exists. QApplication keeps using argc and
// argv, so they are static as well. The object is never deleted and so outlives the views of all
// tests.
QApplication& App() {
  static int argc = 1;
  static char name[] = "test_grid";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

const std::vector<std::string> kTypes{";Int,0,255", ";Double,25,110.3", ";Hex,6",   ";String,5", ";Int,0,9",
                                      ";Int,0,9",   ";Int,0,9",         ";Int,0,9", ";Int,0,9",  ";Int,0,9"};
enum { cInt = 2, cDbl, cHex, cStr };

// grid is declared before view, so the view is destroyed first, while the grid it was built on
// still exists.
struct Shown {
  std::unique_ptr<TKRVStringGrid> grid;
  std::unique_ptr<TGridView> view;
  explicit Shown(int rows = 6, int width = 700) {
    App();
    std::vector<std::vector<std::string>> recs;
    for (int r = 0; r < rows; ++r)
      recs.push_back({"7", "50.5", "00FF00", "abc", "1", "2", "3", "4", "5", "6"});
    grid = test::MakeGrid(kTypes, recs);
    view = std::make_unique<TGridView>(*grid);
    view->resize(width, 300);
    view->show();
    view->setFocus();
  }
  // Keys go where the focus would be: the line edit while it is open, the grid otherwise.
  QWidget* Target() { return grid->EditorMode() ? static_cast<QWidget*>(&view->LineEdit()) : view.get(); }
  void Key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(Target(), k, m); }
  // Target is asked anew for each character: the first goes to the grid and opens the line edit,
  // the following ones go to the line edit. The key code is 0, so only the text counts.
  void Text(const QString& text) {
    for (QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(Target(), &press);
    }
  }
  QPoint Center(int col, int row) { return view->CellRect(col, row).center(); }
  void Click(int col, int row, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, m, Center(col, row));
  }
};

// Two stages show in the cases. The key filter drops characters, as the x in 4x2. The cell then
// takes each state of the text that passes its column's check: 9 and 99 fit Int 0 to 255 but 999
// does not, so the cell keeps 99. For Double 25 to 110.3 the 1 is too small and 1,5 does not read,
// so 50.5 stays; Hex wants all six digits.
TEST(GridView, TypedTextGoesThroughTheKeyFilterAndTheCheckOfEachColumnType) {
  struct Case {
    int col;
    QString typed;
    std::string editor;  // what the line edit shows
    std::string cell;    // what the cell holds after Enter
  };
  const Case cases[] = {
      {cInt, "4x2", "42", "42"},       {cInt, "999", "999", "99"},
      {cDbl, "9a1.5", "91.5", "91.5"}, {cDbl, "1,5", "1,5", "50.5"},
      {cHex, "0a0g", "0a0", "00FF00"}, {cHex, "0a0b0c", "0a0b0c", "0a0b0c"},
      {cStr, "xyz", "xyz", "xyz"},     {cStr, "abcdefgh", "abcdefgh", "abcde"},
  };
  for (const Case& c : cases) {
    Shown s;
    s.Click(c.col, 2);
    s.Text(c.typed);
    ASSERT_TRUE(s.grid->EditorMode()) << c.typed.toStdString();
    EXPECT_EQ(s.view->LineEdit().text().toStdString(), c.editor);
    EXPECT_EQ(s.view->LineEdit().geometry(), s.view->CellRect(c.col, 2));
    s.Key(Qt::Key_Return);
    EXPECT_FALSE(s.grid->EditorMode());
    EXPECT_FALSE(s.view->LineEdit().isVisible());
    EXPECT_EQ(s.grid->Cell(c.col, 2), c.cell) << c.typed.toStdString();
    // Enter only closed the editor here; with no editor open it moves down a row.
    EXPECT_EQ(s.grid->Row(), 2);
  }
}

TEST(GridView, NonLatinCharactersReachOnlyTextColumns) {
  Shown s;
  s.Click(cStr, 1);
  s.Text(QString::fromUtf8("\xD0\x96\xD0\xAF"));  // Cyrillic
  s.Key(Qt::Key_Return);
  EXPECT_EQ(s.grid->Cell(cStr, 1), "\xD0\x96\xD0\xAF");
  s.Click(cInt, 1);
  s.Text(QString::fromUtf8("\xD0\x96") + "5");
  EXPECT_EQ(s.view->LineEdit().text().toStdString(), "5");
}

TEST(GridView, EditorKeysBackspaceDeleteAndEscape) {
  Shown s;
  s.Click(cInt, 1);
  s.Text("123");
  s.Key(Qt::Key_Backspace);
  EXPECT_EQ(s.grid->Cell(cInt, 1), "12");
  s.Key(Qt::Key_Home);  // stays in the editor
  s.Key(Qt::Key_Delete);
  EXPECT_EQ(s.view->LineEdit().text().toStdString(), "2");
  EXPECT_EQ(s.grid->Cell(cInt, 1), "2");  // handed in although the grid never saw the key
  // The cell already holds the edited 2, so Escape has to bring back the 7 from before the
  // editing, not just close the editor.
  s.Key(Qt::Key_Escape);
  EXPECT_FALSE(s.grid->EditorMode());
  EXPECT_EQ(s.grid->Cell(cInt, 1), "7");
}

TEST(GridView, EnterMovesDownAndStaysOnTheLastRow) {
  Shown s(3);
  s.Click(cInt, 2);
  s.Key(Qt::Key_Return);
  EXPECT_EQ(s.grid->Row(), 3);
  s.Key(Qt::Key_Return);
  EXPECT_EQ(s.grid->Row(), 3);
  EXPECT_FALSE(s.grid->HasOption(goEditing));
  EXPECT_FALSE(s.grid->EditorMode());
  // An arrow leaves an open editor and the typed value stays in its cell.
  s.Key(Qt::Key_Up);
  s.Text("8");
  s.Key(Qt::Key_Down);
  EXPECT_EQ(s.grid->Cell(cInt, 2), "8");
  EXPECT_EQ(s.grid->Row(), 3);
}

TEST(GridView, ClicksMoveTheRowMarker) {
  Shown s(8);
  s.grid->SetCell(0, 5, TKRVStringGrid::DeleteMark);
  s.Click(3, 5);
  EXPECT_EQ(s.grid->Cell(0, 5), TKRVStringGrid::Arrow);
  s.Click(4, 7);
  EXPECT_EQ(s.grid->Cell(0, 5), TKRVStringGrid::DeleteMark);
  EXPECT_EQ(s.grid->Cell(0, 7), TKRVStringGrid::Arrow);
  EXPECT_EQ(s.grid->Col(), 4);
  s.Key(Qt::Key_Up);
  EXPECT_EQ(s.grid->Cell(0, 6), TKRVStringGrid::Arrow);
  EXPECT_EQ(s.grid->Cell(0, 7), "");
}

TEST(GridView, DoubleClickOpensTheEditorThroughTheOwner) {
  Shown s;
  s.grid->OnDblClick = [](TStringGrid& g) { static_cast<TKRVStringGrid&>(g).DefaultDblClick(); };
  QTest::mouseDClick(s.view->viewport(), Qt::LeftButton, Qt::NoModifier, s.Center(cStr, 3));
  ASSERT_TRUE(s.grid->EditorMode());
  EXPECT_EQ(s.grid->Row(), 3);
  EXPECT_EQ(s.view->LineEdit().text().toStdString(), "abc");
}

TEST(GridView, HiddenColumnsAreSkippedAndNotPainted) {
  Shown s;
  s.grid->SetColWidth(cDbl, -1);
  s.grid->SetColWidth(cHex, -1);
  EXPECT_TRUE(s.view->CellRect(cDbl, 1).isEmpty());
  // QRect::right() is the last pixel inside the cell, so + 1 is the grid line and + 2 the next
  // cell. The two hidden columns add neither width nor a line of their own.
  EXPECT_EQ(s.view->CellRect(cStr, 1).left(), s.view->CellRect(cInt, 1).right() + 2);
  s.Click(cInt, 1);
  s.Key(Qt::Key_Right);
  EXPECT_EQ(s.grid->Col(), cStr);
  s.Key(Qt::Key_Left);
  EXPECT_EQ(s.grid->Col(), cInt);
}

TEST(GridView, DraggingACaptionBorderResizesTheColumn) {
  Shown s;
  QRect cap = s.view->CellRect(cInt, 0);
  // The border to drag is the line pixel just right of the cell. Dragging it by 40 widens the
  // column from 72 to 112, and the next column starts one line pixel after that.
  QPoint border(cap.right() + 1, cap.center().y());
  QTest::mouseMove(s.view->viewport(), border);
  EXPECT_EQ(s.view->viewport()->cursor().shape(), Qt::SplitHCursor);
  QTest::mousePress(s.view->viewport(), Qt::LeftButton, Qt::NoModifier, border);
  QTest::mouseMove(s.view->viewport(), border + QPoint(40, 0));
  QTest::mouseRelease(s.view->viewport(), Qt::LeftButton, Qt::NoModifier, border + QPoint(40, 0));
  EXPECT_EQ(s.grid->ColWidth(cInt), 72 + 40);
  EXPECT_EQ(s.view->CellRect(cDbl, 0).left(), cap.left() + 72 + 40 + 1);
  QTest::mouseMove(s.view->viewport(), s.Center(cDbl, 3));
  EXPECT_EQ(s.view->viewport()->cursor().shape(), Qt::BitmapCursor);
}

TEST(GridView, FrozenColumnsAndTheCaptionRowStayPutWhenScrolling) {
  Shown s(40, 500);
  const QRect fixedCols = s.view->CellRect(1, 3).united(s.view->CellRect(0, 3));
  const QRect caption = s.view->CellRect(0, 0).united(s.view->CellRect(1, 0));
  QImage before = s.view->viewport()->grab().toImage();
  // The scroll bars count whole columns and rows, not pixels, so their values come back as LeftCol
  // and TopRow. The captions of the fixed columns must look the same afterwards, while the record
  // numbers below them change.
  s.view->horizontalScrollBar()->setValue(5);
  s.view->verticalScrollBar()->setValue(10);
  EXPECT_EQ(s.grid->LeftCol(), 5);
  EXPECT_EQ(s.grid->TopRow(), 10);
  QImage after = s.view->viewport()->grab().toImage();
  EXPECT_EQ(before.copy(caption), after.copy(caption));
  EXPECT_NE(before.copy(fixedCols), after.copy(fixedCols));  // the record numbers moved up
  EXPECT_EQ(s.view->CellRect(1, 10).top(), s.grid->DefaultRowHeight() + 1);
  // The current cell moved by keys scrolls the view in whole cells.
  s.grid->FocusCell(2, 39);
  EXPECT_EQ(s.view->verticalScrollBar()->value(), s.grid->TopRow());
  EXPECT_FALSE(s.view->CellRect(2, 39).isEmpty());
}

TEST(GridView, CaptionClicksSortAndCtrlClicksSelect) {
  Shown s(4);
  // Column 2 holds 9, 8, 7, 6 from the top, so an ascending sort brings the 6 to row 1.
  for (int r = 1; r <= 4; ++r) s.grid->SetCell(cInt, r, std::to_string(10 - r));
  s.Click(cInt, 0);
  EXPECT_EQ(s.grid->Cell(cInt, 1), "6");
  EXPECT_EQ(s.grid->Cell(cInt, 0), std::string(kSortUp) + "C2");
  s.Click(cDbl, 0, Qt::ControlModifier);
  EXPECT_EQ(s.grid->Selection(), (TGridRect{cDbl, 1, cDbl, 4}));
  EXPECT_EQ(s.grid->Sort(), cInt);
}

TEST(GridView, ClipboardRoundTrip) {
  Shown s(3);
  s.grid->SetSelection({cInt, 1, cDbl, 2});
  CopyToClipboard(*s.grid);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "7\t50.5\r\n7\t50.5\r\n");
  QGuiApplication::clipboard()->setText("9\t30\r\nq\t31");
  s.grid->SetSelection({cInt, 2, cInt, 2});
  int cols = 0, rows = 0;
  PasteFromClipboard(*s.grid, cols, rows);
  EXPECT_EQ(cols, 2);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(s.grid->Cell(cInt, 2), "9");
  EXPECT_EQ(s.grid->Cell(cDbl, 2), "30");
  EXPECT_EQ(s.grid->Cell(cInt, 3), "7");  // "q" is no integer
  EXPECT_EQ(s.grid->Cell(cDbl, 3), "31");
}

// Other programs end clipboard lines with LF alone: those lines are taken like CR LF lines.
TEST(GridView, PasteTakesLinesEndedByLfAloneLikeCrLf) {
  struct Case {
    QString text;
    int cols, rows;
    std::string last;  // the cell of the second pasted line's second column
  };
  // PasteText itself keeps a lone LF inside a text, so these line ends must be dealt with before
  // the grid gets the text. In the last case the empty second line counts as a row, which puts 40
  // into row 3; pasting starts at row 1, so rows is also the last row's index.
  const Case cases[] = {
      {"1\t30\n3\t40\n", 2, 2, "40"},   {"1\t30\r\n3\t40\r\n", 2, 2, "40"}, {"1\t30\n3\t40", 2, 2, "40"},
      {"1\t30\r\n3\t40\n", 2, 2, "40"}, {"1\t30\n\n3\t40", 2, 3, "40"},  // an empty line empties one cell
  };
  for (const Case& c : cases) {
    Shown s(4);
    s.grid->SetSelection({cInt, 1, cInt, 1});
    QGuiApplication::clipboard()->setText(c.text);
    int cols = 0, rows = 0;
    EXPECT_EQ(PasteFromClipboard(*s.grid, cols, rows), cDbl) << c.text.toStdString();
    EXPECT_EQ(cols, c.cols) << c.text.toStdString();
    EXPECT_EQ(rows, c.rows) << c.text.toStdString();
    EXPECT_EQ(s.grid->Cell(cInt, 1), "1");
    EXPECT_EQ(s.grid->Cell(cDbl, 1), "30") << c.text.toStdString();
    EXPECT_EQ(s.grid->Cell(cDbl, c.rows), c.last) << c.text.toStdString();
  }
}

// The view paints every pixel of its viewport itself, nothing fills it first: around and between
// the cells, whatever columns are hidden or narrow, each pixel is the grid's.
TEST(GridView, EveryPixelOfTheViewportIsPainted) {
  struct Case {
    const char* what;
    int rows, width;
    std::function<void(TKRVStringGrid&)> layout;
  };
  const Case cases[] = {
      {"wider than the view", 20, 500, [](TKRVStringGrid&) {}},
      {"room right and below", 3, 1200, [](TKRVStringGrid&) {}},
      {"the last columns hidden", 3, 1200,
       [](TKRVStringGrid& g) {
         g.SetColWidth(g.ColCount() - 1, -1);
         g.SetColWidth(g.ColCount() - 2, -1);
       }},
      {"a column of width 0", 3, 1200, [](TKRVStringGrid& g) { g.SetColWidth(cHex, 0); }},
      {"captions only", 0, 1200, [](TKRVStringGrid&) {}},
  };
  for (const Case& c : cases) {
    Shown s(c.rows, c.width);
    c.layout(*s.grid);
    QWidget& vp = *s.view->viewport();
    QPixmap pm(vp.size());
    // Red marks what the view leaves out: render runs without the flag that draws the background,
    // so a pixel still red was not painted. This needs a grid that uses no pure red itself.
    pm.fill(Qt::red);
    vp.render(&pm, QPoint(), QRegion(), QWidget::RenderFlags());  // the view's own painting alone
    const QImage img = pm.toImage();
    int unpainted = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) unpainted += img.pixel(x, y) == QColor(Qt::red).rgb();
    EXPECT_EQ(unpainted, 0) << c.what;
  }
}

// A caption is centred on its part before "(" and drawn whole, the rest running on to the right.
TEST(GridView, ACaptionCentredOnItsShortPartIsDrawnWhole) {
  Shown s;
  auto caption = [&](const std::string& text) {
    s.grid->SetCell(cInt, 0, text);
    return s.view->viewport()->grab(s.view->CellRect(cInt, 0)).toImage();
  };
  // Both captions are centred on the same HS, so the images differ only if the part from the
  // bracket on is drawn too.
  EXPECT_NE(caption("HS (Head)"), caption("HS"));
}

// Texts measured and laid out in one font are not reused in another: a view switched to a font
// paints as one that had it from the start.
TEST(GridView, ACellTextIsLaidOutAnewInANewFont) {
  Shown switched;
  // This first painting is needed: without it no text would have been laid out in the old font,
  // and nothing could be reused wrongly.
  const QImage before = switched.view->viewport()->grab().toImage();
  switched.grid->SetFont("DejaVu Sans", 14);
  Shown fresh;
  fresh.grid->SetFont("DejaVu Sans", 14);
  const QImage after = switched.view->viewport()->grab().toImage();
  EXPECT_NE(after, before);
  EXPECT_EQ(after, fresh.view->viewport()->grab().toImage());
}

// A hidden view keeps the layouts of what it showed last only: a file's table tabs each hold a
// view, and one scrolled through many texts has laid out thousands of them.
TEST(GridView, AHiddenViewLetsTheLayoutsOfTextsNoLongerShownGo) {
#if defined(__GLIBC__)
  // Adds the bytes in use in the main heap to those in separately mapped blocks, so large
  // allocations count too.
  const auto heap = [] {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<long long>(m.uordblks + m.hblkhd);
  };
  Shown s(3000);
  // Column numbers stay below 100, so r * 100 + c differs in all 30000 cells and no two can share
  // a layout by having the same text.
  for (int r = 1; r < s.grid->RowCount(); ++r)
    for (int c = cInt; c < s.grid->ColCount(); ++c) s.grid->SetCell(c, r, std::to_string(r * 100 + c));
  const QImage first = s.view->viewport()->grab().toImage();  // the glyphs of every digit drawn once
  const long long before = heap();
  for (int top = 1; top < s.grid->RowCount(); top += s.grid->VisibleRowCount()) {
    s.grid->SetTopRow(top);
    s.view->viewport()->grab();
  }
  const long long painted = heap() - before;
  // With less than 256 KiB of growth the quarter limit below would measure noise, so the test is
  // skipped.
  if (painted < 256 * 1024)
    GTEST_SKIP() << "the heap does not show the layouts here: " << painted << " bytes";
  s.view->hide();
  // Less than a quarter of the growth may remain: after 4 MiB of painting, under 1 MiB.
  EXPECT_LT(heap() - before, painted / 4) << painted;
  // Shown again at the top, whose texts it let go, it paints them as before.
  s.grid->SetTopRow(1);
  s.view->show();
  EXPECT_EQ(s.view->viewport()->grab().toImage(), first);
#else
  GTEST_SKIP() << "the heap is measured with glibc's counters";
#endif
}

TEST(GridView, GridCursorAndFont) {
  App();
  // A cursor is built from a pixmap, which needs the application object, hence App() first.
  QCursor c = MakeGridCursor();
  EXPECT_EQ(c.hotSpot(), QPoint(7, 7));
  QImage img = c.pixmap().toImage();
  ASSERT_EQ(img.size(), QSize(32, 32));
  EXPECT_EQ(QColor(img.pixel(7, 7)), QColor(Qt::white));
  EXPECT_EQ(QColor(img.pixel(7, 0)), QColor(Qt::black));
  EXPECT_EQ(QColor(img.pixel(0, 7)), QColor(Qt::black));
  EXPECT_EQ(qAlpha(img.pixel(20, 20)), 0);
  Shown s;
  EXPECT_EQ(ScreenCursors()[TKRVStringGrid::crGridCursor].hotSpot(), QPoint(7, 7));
  QFont f = s.view->font();
  ASSERT_GE(f.families().size(), 2);
  EXPECT_EQ(f.families()[0], "Arial Unicode MS");
  EXPECT_EQ(f.families()[1], "DejaVu Sans");
  EXPECT_EQ(f.pointSize(), 9);
  // Built from the default font before SetFont changes the view, so the two glyph checks at the
  // end still speak of the default families.
  QFontMetrics fm(f);
  s.grid->SetFont("DejaVu Sans Mono", 11);
  EXPECT_EQ(s.view->font().families().value(0), "DejaVu Sans Mono");
  EXPECT_EQ(s.view->LineEdit().font().pointSize(), 11);
  EXPECT_TRUE(fm.inFontUcs4(0x2588));
  EXPECT_TRUE(fm.inFontUcs4(0x2718));
}

}  // namespace
}  // namespace korvane
