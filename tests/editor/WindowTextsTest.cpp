// Every caption of every window fits its widget in the fonts this machine has, and the drop-down
// lists open with their line counts.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "editor/FileTabs.h"
#include "editor/FilterEditor.h"
#include "editor/GlobalEditor.h"
#include "editor/OpenedFilesFixture.h"
#include "editor/ScriptingWizard.h"
#include "editor/TablePanel.h"
#include "support/fixture/TableFixtures.h"

using namespace korvane;

namespace {

// The widget's place in its window, for the messages: class and object names up the parents.
std::string Where(const QWidget* w) {
  std::string out;
  for (const QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
    std::string part = p->metaObject()->className();
    if (!p->objectName().isEmpty()) part += "(" + p->objectName().toStdString() + ")";
    out = out.empty() ? part : part + " > " + out;
  }
  return out;
}

// The text as drawn: the "&" of an access key takes no room, "&&" shows one "&".
QString Drawn(QString text) {
  text.replace("&&", QChar(0xE000));
  text.remove('&');
  text.replace(QChar(0xE000), '&');
  return text;
}

struct TCut {
  std::string where;
  std::string text;
  QSize need;
  QSize room;
};

class TTextWalk {
 public:
  // Walks every visible widget of `window` (the window itself included); returns the number of
  // widgets whose texts were measured, so a walk over nothing shows.
  int Walk(QWidget* window) {
    measured_.clear();
    QList<QWidget*> all = window->findChildren<QWidget*>();
    all.prepend(window);
    for (QWidget* w : all) {
      // Hidden, or wholly out of view (as the "New" button of a collapsed bar).
      if (!w->isVisible() || w->visibleRegion().isEmpty()) continue;
      if (auto* l = qobject_cast<QLabel*>(w))
        Label(l);
      else if (auto* c = qobject_cast<QCheckBox*>(w))
        Tick(c, QStyle::SE_CheckBoxContents);
      else if (auto* r = qobject_cast<QRadioButton*>(w))
        Tick(r, QStyle::SE_RadioButtonContents);
      else if (auto* b = qobject_cast<QPushButton*>(w))
        Button(b);
      else if (auto* g = qobject_cast<QGroupBox*>(w))
        Group(g);
      if (auto* files = qobject_cast<TFilesTabBar*>(w))
        FileTabs(files);
      else if (auto* t = qobject_cast<QTabBar*>(w))
        Tabs(t);
    }
    return static_cast<int>(measured_.size());
  }

  std::vector<TCut> cuts;

 private:
  // The ink must lie inside the room, as far as the parents leave it in view: the advance across,
  // the glyphs' own height (a short caption in a low button shows whole though its line is taller).
  void Check(const QWidget* w, const QString& text, const QFontMetrics& fm, QRect room, int extraWidth = 0) {
    const QString shown = Drawn(text);
    if (shown.trimmed().isEmpty()) return;
    measured_.insert(w);
    if (!qobject_cast<const QTabBar*>(w)) room &= w->visibleRegion().boundingRect();
    const QSize need(fm.horizontalAdvance(shown) + extraWidth, fm.tightBoundingRect(shown).height());
    if (need.width() > room.width() || need.height() > room.height())
      cuts.push_back({Where(w), shown.toStdString(), need, room.size()});
  }

  void Label(QLabel* l) {
    if (l->textFormat() == Qt::RichText || l->wordWrap()) return;
    const int m = l->margin();
    QRect room = l->contentsRect().adjusted(m, m, -m, -m);
    Check(l, l->text(), l->fontMetrics(), room);
    // A label keeps its line height: a lower one clips the text it draws at its top.
    room &= l->visibleRegion().boundingRect();
    if (!l->text().trimmed().isEmpty() && l->fontMetrics().height() > room.height())
      cuts.push_back({Where(l), l->text().toStdString(), QSize(0, l->fontMetrics().height()), room.size()});
  }

  void Tick(QAbstractButton* b, QStyle::SubElement contents) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.iconSize = b->iconSize();
    Check(b, b->text(), b->fontMetrics(), b->style()->subElementRect(contents, &opt, b) & b->rect());
  }

  void Button(QPushButton* b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    if (b->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
    if (b->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
    // The style keeps a margin between a button's caption and its frame.
    Check(b, b->text(), b->fontMetrics(), b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b),
          b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b));
  }

  void Group(QGroupBox* g) {
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    opt.lineWidth = 1;
    // The style sizes the title's rect to the text: the room is what the box leaves right of its start.
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    Check(g, g->title(), g->fontMetrics(),
          QRect(label.left(), label.top(), g->width() - label.left(), label.height()));
  }

  // Tabs scrolled out of the strip's view still need their room, so tab strips are not clipped.
  void Tabs(QTabBar* t) {
    for (int i = 0; i < t->count(); ++i) {
      QStyleOptionTab opt;
      opt.initFrom(t);
      opt.rect = t->tabRect(i);
      opt.text = t->tabText(i);
      opt.shape = t->shape();
      Check(t, t->tabText(i), t->fontMetrics(),
            t->style()->subElementRect(QStyle::SE_TabBarTabText, &opt, t));
    }
  }

  void FileTabs(TFilesTabBar* t) {
    for (int i = 0; i < t->count(); ++i) Check(t, t->tabText(i), t->fontMetrics(), t->CaptionRect(i));
  }

  std::set<const QWidget*> measured_;
};

std::string Report(const std::vector<TCut>& cuts) {
  std::string out;
  for (const TCut& c : cuts)
    out += "\n  \"" + c.text + "\" needs " + std::to_string(c.need.width()) + "x" +
           std::to_string(c.need.height()) + ", has " + std::to_string(c.room.width()) + "x" +
           std::to_string(c.room.height()) + " in " + c.where;
  return out;
}

class WindowTextsTest : public test::TOpenedFilesTest {
 protected:
  void SetUp() override {
    TOpenedFilesTest::SetUp();
    Open({Q(Write("roster.ROS", test::SmallAllKindsFile(test::FixtureKind::Roster)))});
    ASSERT_EQ(Files.size(), 1u);
    ASSERT_GT(Files[0].UI->Tables.size(), 10u);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].toStdString();
    Form1->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
  }
  void Shown(QWidget* w) {
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
  }
};

}  // namespace

TEST_F(WindowTextsTest, EveryCaptionOfEveryWindowFitsItsWidget) {
  TTextWalk walk;
  // The main window with its file tab, every table tab's panel, the search panel and the status bar.
  QTabWidget* tables = Files[0].UI->RosterControl;
  for (int i = 0; i < tables->count(); ++i) {
    tables->setCurrentIndex(i);
    QApplication::processEvents();
    // The status bar, the search buttons, both tab strips, and the table panel's captions and buttons.
    EXPECT_GE(walk.Walk(Form1), 8) << "table tab " << i;
  }
  EXPECT_TRUE(Form1->SrchPanel->isVisible());
  EXPECT_TRUE(Form1->StatusBar1->isVisible());
  // A table panel with both bars collapsed.
  TTable* t = Files[0].UI->Tables[0];
  tables->setCurrentIndex(0);
  QTest::mouseClick(t->FilterB, Qt::LeftButton);
  QTest::mouseClick(t->Button2, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_GE(walk.Walk(Form1), 8);

  struct Window {
    QWidget* w;
    int texts;  // labels, buttons, tick boxes and radio items with a caption
  } windows[] = {{CreateFilterForm, 10}, {GEForm, 5}, {ScrWizard, 11}};
  for (const Window& w : windows) {
    Shown(w.w);
    EXPECT_EQ(walk.Walk(w.w), w.texts) << w.w->windowTitle().toStdString();
    w.w->hide();
  }
  EXPECT_TRUE(walk.cuts.empty()) << walk.cuts.size() << " texts cut:" << Report(walk.cuts);
}

namespace {
// The number of entries wholly in view while the list is dropped down.
int LinesShown(QComboBox* box) {
  box->showPopup();
  QAbstractItemView* view = box->view();
  if (!QTest::qWaitForWindowExposed(view->window())) return -1;
  int n = 0;
  for (int i = 0; i < box->count(); ++i) {
    const QRect r = view->visualRect(view->model()->index(i, 0));
    if (r.top() >= 0 && r.bottom() <= view->viewport()->rect().bottom()) ++n;
  }
  box->hidePopup();
  return n;
}
}  // namespace

TEST_F(WindowTextsTest, DropDownListsShowTheirLineCounts) {
  ASSERT_GT(Form1->ComboBox1->count(), 40);
  EXPECT_EQ(LinesShown(Form1->ComboBox1), 20);
  EXPECT_EQ(LinesShown(Form1->ComboBox2), 20);
  Shown(GEForm);
  ASSERT_EQ(GEForm->CB1->count(), Form1->ComboBox1->count());
  for (QComboBox* cb : GEForm->CBoxes) EXPECT_EQ(LinesShown(cb), 15);
}
