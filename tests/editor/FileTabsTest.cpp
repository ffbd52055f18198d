#include <gtest/gtest.h>

#include "editor/EditorTestSupport.h"
#include "editor/FileTabs.h"

namespace korvane {
namespace {

// The click zone is the mark itself; the hover zone reaches 5 pixels further left and up.
TEST(FilesTabBar, CloseMarkAndHoverZonesEndAtTheirEdges) {
  test::EnsureApplication();
  TFilesTabBar bar;
  bar.addTab("a");
  bar.addTab("b");
  const QRect r = bar.tabRect(1);
  const int x = r.left() + r.width() - 25, top = bar.MarkTop();
  const QSize m = bar.MarkSize();
  ASSERT_GT(m.width(), 0);
  struct Case {
    int dx, dy;
    bool onMark, inHover;
  };
  const Case cases[] = {
      {0, 0, true, true},
      {m.width(), m.height(), true, true},
      {-1, 0, false, true},
      {0, -1, false, true},
      {-5, -5, false, true},
      {-6, 0, false, false},
      {0, -6, false, false},
      {m.width() + 1, 0, false, false},
      {0, m.height() + 1, false, false},
  };
  for (const Case& c : cases) {
    const QPoint p(x + c.dx, top + c.dy);
    EXPECT_EQ(bar.OnMark(1, p), c.onMark) << c.dx << "," << c.dy;
    EXPECT_EQ(bar.InHoverZone(1, p), c.inHover) << c.dx << "," << c.dy;
  }
  // Tab 0's mark lies elsewhere; indexes outside the strip have none.
  EXPECT_FALSE(bar.OnMark(0, QPoint(x, top)));
  for (int i : {-1, 2}) {
    EXPECT_FALSE(bar.OnMark(i, QPoint(x, top)));
    EXPECT_FALSE(bar.InHoverZone(i, QPoint(x, top)));
  }
}

}  // namespace
}  // namespace korvane
