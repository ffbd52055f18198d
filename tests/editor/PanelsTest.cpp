#include <gtest/gtest.h>

#include <QFrame>
#include <QImage>
#include <QPixmap>

#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/OpenedFilesFixture.h"
#include "editor/Panels.h"

using namespace korvane;

namespace {

class PanelsTest : public test::TOpenedFilesTest {};

TEST(CreamPanel, PaintsTheCreamBackgroundWithoutAPaletteOfItsOwn) {
  test::EnsureApplication();
  QWidget parent;
  QFrame* p = CreamPanel(&parent, 20);
  p->resize(40, 30);
  EXPECT_EQ(p->height(), 20);
  EXPECT_FALSE(p->testAttribute(Qt::WA_SetPalette));
  EXPECT_EQ(p->grab().toImage().pixelColor(10, 10), QColor(0xFF, 0xFB, 0xF0));
}

// A palette of its own on a panel gives every button on it one too, and the style keeps pictures
// of the buttons per palette: each closed table would leave its buttons' pictures behind.
TEST_F(PanelsTest, NoWidgetOfTheMainWindowOrAnOpenFileCarriesAPaletteOfItsOwn) {
  Open({Q(Write("a.ROS", test::TwoTables(3, 2)))});
  ASSERT_EQ(Files.size(), 1u);
  QList<QWidget*> widgets = Form1->findChildren<QWidget*>();
  ASSERT_TRUE(widgets.contains(Files[0].UI));
  for (QWidget* w : widgets)
    EXPECT_FALSE(w->testAttribute(Qt::WA_SetPalette)) << w->metaObject()->className();
}

}  // namespace
