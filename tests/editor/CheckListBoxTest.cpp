/*
 * Checks a tick list laid out in columns: how many items a column holds, where clicks, keys and
 * the wheel lead, what Fill does to ticks, and how items are drawn. The first test reaches the
 * list through the main window with filter files on disk; the others build one alone, mostly
 * through TShownList, which sizes it to three items a column and records its ClickCheck signals.
 * Positions come from ItemRect and TickRect, which follow the scrolling, so they have to be read
 * again after a scroll.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>
#include <functional>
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

// Named apart from the CheckListBox suite because GoogleTest does not let TEST and TEST_F share a
// suite name.
class CheckListBoxTest : public test::TOpenedFilesTest {};

// A shown list of `n` items "0", "1", ... in 4 columns of 60 pixels, 3 items a column once the
// columns overflow; it counts its ClickCheck signals and the current item at each.
struct TShownList {
  // Comes before list, since members are built in order and a widget needs the application object
  // to exist.
  test::TAppGuard app;
  TCheckListBox list{4};
  std::vector<std::pair<int, int>> clicks;  // (index, current item) of every ClickCheck

  explicit TShownList(int n) {
    for (int i = 0; i < n; ++i) list.Add(QString::number(i));
    const int frame = 2 * list.frameWidth();
    // Adds room for the horizontal scroll bar to the height of three items, so that three still
    // fit when the bar takes its place.
    const int bar = list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, nullptr);
    list.resize(frame + 4 * 60, frame + 3 * list.ItemRect(0).height() + bar);
    list.show();
    QApplication::processEvents();
    QObject::connect(&list, &TCheckListBox::ClickCheck,
                     [this](int i) { clicks.emplace_back(i, list.ItemIndex()); });
  }
  void Key(Qt::Key key) { QTest::keyClick(&list, key); }
  // In view and drawn where the hit test finds it.
  bool Shown(int i) const {
    return list.contentsRect().contains(list.ItemRect(i)) && list.ItemAt(list.ItemRect(i).center()) == i;
  }
  // A point on item i's text, right of its tick box.
  QPoint OnText(int i) const { return {list.TickRect(i).right() + 20, list.ItemRect(i).center().y()}; }
};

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
  const QRect first = list->ItemRect(0);
  EXPECT_EQ(list->ItemRect(4).left(), first.left());
  EXPECT_EQ(list->ItemRect(5).left(), first.left() + list->contentsRect().width() / 4);
  EXPECT_TRUE(!list->ScrollBar() || !list->ScrollBar()->isVisible());
  // More than four columns hold: the list scrolls sideways to the rest.
  for (int i = 7; i <= 21; ++i) WriteFilterFile("F" + std::to_string(i), "1,>,0;");
  Form1->FiltersSyncTimer();
  QApplication::processEvents();
  // Four columns of five hold 20, so the 21st item opens a fifth column and the bar has to appear.
  ASSERT_EQ(list->Count(), 21);
  ASSERT_NE(list->ScrollBar(), nullptr);
  EXPECT_TRUE(list->ScrollBar()->isVisible());
  list->ScrollTo(20);
  EXPECT_TRUE(list->contentsRect().contains(list->ItemRect(20)));
  EXPECT_EQ(list->ItemAt(list->ItemRect(20).center()), 20);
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
  // A tick goes with the text, not the position: A and C keep theirs when B leaves, and a new text
  // starts unticked. With two items A, the later one counts, so ticks true then false give false.
  // Case matters, so a and A are two names.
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
    // Connected after the items are added, so the count belongs to Fill alone, which must not
    // report ticks as user clicks.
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

TEST(CheckListBox, AClickOnTheTickBoxTicksButOneOnTheTextOnlyMakesTheItemCurrent) {
  TShownList s(29);
  ASSERT_EQ(s.list.ItemRect(3).left(), s.list.ItemRect(0).left() + 60);  // 3 items a column
  ASSERT_TRUE(s.list.ScrollBar() && s.list.ScrollBar()->isVisible());
  TCheckListBox& l = s.list;
  struct Case {
    const char* what;
    std::function<void()> act;
    int current;  // afterwards
    bool ticked;  // item 1 afterwards
    std::vector<std::pair<int, int>> clicks;
  };
  // The cases share one list, which the loop below refills before each. The last value is what
  // ClickCheck must have reported, as index and current item; (1, 1) shows that the item is
  // already current when the signal comes.
  const Case cases[] = {
      {"a click on the tick box",
       [&] { QTest::mouseClick(&l, Qt::LeftButton, Qt::NoModifier, l.TickRect(1).center()); },
       1,
       true,
       {{1, 1}}},
      {"a click on the text",
       [&] { QTest::mouseClick(&l, Qt::LeftButton, Qt::NoModifier, s.OnText(1)); },
       1,
       false,
       {}},
      {"a right click on the tick box",
       [&] { QTest::mouseClick(&l, Qt::RightButton, Qt::NoModifier, l.TickRect(1).center()); },
       1,
       false,
       {}},
      {"pressed on one tick box, released on another",
       [&] {
         // The press makes item 1 current, but a tick needs the release on the same box.
         QTest::mousePress(&l, Qt::LeftButton, Qt::NoModifier, l.TickRect(1).center());
         QTest::mouseRelease(&l, Qt::LeftButton, Qt::NoModifier, l.TickRect(2).center());
       },
       1,
       false,
       {}},
      {"a double click on the tick box toggles once, by its first click",
       [&] {
         // Had the second press or the double click toggled too, the tick would be off again or
         // clicks would hold more than one entry.
         const QPoint p = l.TickRect(1).center();
         QTest::mouseClick(&l, Qt::LeftButton, Qt::NoModifier, p);
         QTest::mousePress(&l, Qt::LeftButton, Qt::NoModifier, p);
         QTest::mouseDClick(&l, Qt::LeftButton, Qt::NoModifier, p);
         QTest::mouseRelease(&l, Qt::LeftButton, Qt::NoModifier, p);
       },
       1,
       true,
       {{1, 1}}},
      {"a click beside the items",
       [&] {
         QTest::mouseClick(&l, Qt::LeftButton, Qt::NoModifier, {0, 1});
       },
       -1,
       false,
       {}},
      {"Space ticks the current item",
       [&] {
         l.SetItemIndex(1);
         s.Key(Qt::Key_Space);
       },
       1,
       true,
       {{1, 1}}},
      {"Space with no current item", [&] { s.Key(Qt::Key_Space); }, -1, false, {}},
      {"code changes no tick as the user",
       [&] {
         l.SetChecked(1, true);
         l.SetItemIndex(1);
         l.Add("more", true);
       },
       1,
       true,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fill with no texts comes first, as it drops the old items with their ticks; clicks is
    // cleared last before the action, so that signals from the reset do not count.
    l.Fill({});
    for (int i = 0; i < 29; ++i) l.Add(QString::number(i));
    l.SetItemIndex(-1);
    s.clicks.clear();
    c.act();
    EXPECT_EQ(l.ItemIndex(), c.current);
    EXPECT_EQ(l.Checked(1), c.ticked);
    EXPECT_FALSE(l.Checked(2));
    EXPECT_EQ(s.clicks, c.clicks);
  }
}

TEST(CheckListBox, KeysMoveTheCurrentItemAlongTheColumnsAndScrollItIntoView) {
  TShownList s(29);  // 10 columns of 3, the last of 2 (items 27 and 28); 4 in view
  ASSERT_EQ(s.list.ItemRect(3).left(), s.list.ItemRect(0).left() + 60);
  struct Case {
    int from;
    Qt::Key key;
    int to;
  };
  // Up and Down run on across the column edge, 2 to 3. Left and Right move by 3: 1 to 4 and 28 to
  // 25. From 26 the item 29 does not exist, so Right stops at the last item, 28; from the last
  // column it stays put, as Left does in the first. With items 0 to 11 in view, 11 to 14 also
  // forces a scroll.
  const Case cases[] = {
      {-1, Qt::Key_Down, 0},   {0, Qt::Key_Down, 1},    {2, Qt::Key_Down, 3},  {28, Qt::Key_Down, 28},
      {3, Qt::Key_Up, 2},      {0, Qt::Key_Up, 0},      {1, Qt::Key_Right, 4}, {11, Qt::Key_Right, 14},
      {26, Qt::Key_Right, 28}, {27, Qt::Key_Right, 27}, {4, Qt::Key_Left, 1},  {1, Qt::Key_Left, 1},
      {28, Qt::Key_Left, 25},  {10, Qt::Key_Home, 0},   {0, Qt::Key_End, 28},  {-1, Qt::Key_End, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key));
    s.list.SetItemIndex(c.from);
    if (c.from >= 0) s.list.ScrollTo(c.from);
    s.Key(c.key);
    EXPECT_EQ(s.list.ItemIndex(), c.to);
    EXPECT_TRUE(s.Shown(c.to));
  }
  EXPECT_TRUE(s.clicks.empty());
  // A click after the list scrolled finds the item drawn under it.
  s.Key(Qt::Key_End);
  // After End the last columns are in view; TickRect now gives the scrolled position of item 27,
  // and the click must find the same item there.
  QTest::mouseClick(&s.list, Qt::LeftButton, Qt::NoModifier, s.list.TickRect(27).center());
  EXPECT_TRUE(s.list.Checked(27));
  EXPECT_EQ(s.clicks, (std::vector<std::pair<int, int>>{{27, 27}}));
}

TEST(CheckListBox, TheWheelScrollsSidewaysAColumnANotchOnlyWhenTheColumnsOverflow) {
  // 12 items fill the four visible columns exactly and leave nothing to scroll, while 29 need ten.
  for (const int n : {29, 12}) {
    SCOPED_TRACE(n);
    TShownList s(n);
    const bool overflows = n == 29;
    EXPECT_EQ(s.list.ScrollBar() && s.list.ScrollBar()->isVisible(), overflows);
    const int left = s.list.ItemRect(0).left();
    auto turn = [&](int delta) {
      const QPointF at = s.list.ItemRect(0).center();
      QWheelEvent e(at, s.list.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
      QApplication::sendEvent(&s.list, &e);
    };
    turn(-120);  // towards the user: on to the later columns
    EXPECT_EQ(s.list.ItemRect(0).left(), overflows ? left - 60 : left);
    // Two half notches must add up to one more column, 120 pixels in total; the bar counts in
    // columns and so stands at 2.
    turn(-60);
    turn(-60);
    EXPECT_EQ(s.list.ItemRect(0).left(), overflows ? left - 120 : left);
    if (overflows) {
      EXPECT_EQ(s.list.ScrollBar()->value(), 2);
    }
    for (int i = 0; i < 20; ++i) turn(120);
    EXPECT_EQ(s.list.ItemRect(0).left(), left);
  }
}

TEST(CheckListBox, TheCurrentItemIsDrawnHighlightedAndATickedBoxUnlikeAnUntickedOne) {
  TShownList s(12);
  TCheckListBox& l = s.list;
  l.SetChecked(0, true);
  l.SetItemIndex(5);
  const QImage image = l.grab().toImage();
  // Samples two pixels inside the right edge, where the short texts do not reach, to get the plain
  // background.
  auto beyondText = [&](int i) {
    return image.pixelColor(l.ItemRect(i).right() - 2, l.ItemRect(i).center().y());
  };
  // Near the palette's highlight: styles shade it a little.
  auto near = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 16;
  };
  const QColor highlight = beyondText(5);
  // Either palette group will do, as the window may or may not be active during the test.
  EXPECT_TRUE(near(highlight, l.palette().color(QPalette::Active, QPalette::Highlight)) ||
              near(highlight, l.palette().color(QPalette::Inactive, QPalette::Highlight)))
      << highlight.name().toStdString();
  EXPECT_EQ(beyondText(4), l.palette().color(QPalette::Base)) << beyondText(4).name().toStdString();
  // Images of unequal size would differ anyway, so the size is settled first. Items 1 and 2, both
  // unticked, must then look alike, which ties the difference to the tick.
  ASSERT_EQ(l.TickRect(0).size(), l.TickRect(1).size());
  EXPECT_NE(image.copy(l.TickRect(0)), image.copy(l.TickRect(1)));
  EXPECT_EQ(image.copy(l.TickRect(1)), image.copy(l.TickRect(2)));
}
