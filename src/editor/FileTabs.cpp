/*
 * Sizes, paints and hit-tests the strip of file tabs. Painting and mouse handling place the close
 * mark by the same numbers, 25 pixels in from the tab's right edge and MarkTop down, so a change
 * to one has to be made in the other. A mouse move only asks for a repaint, which reads the cursor
 * position itself; a release on the mark emits CloseRequested and leaves the closing to the
 * receiver.
 */
#include "editor/FileTabs.h"

#include <QMouseEvent>
#include <QPainter>

namespace korvane {

namespace {
const QString kMark = QStringLiteral("\u2715");
const QString kMarkHot = QStringLiteral("\u2716");
}  // namespace

TFilesTabBar::TFilesTabBar(QWidget* parent) : QTabBar(parent) {
  // Without tracking, moves arrive only while a button is held, and the mark would not change
  // under a plain hover.
  setMouseTracking(true);
  setExpanding(false);
  setUsesScrollButtons(true);
  setElideMode(Qt::ElideNone);
}

QSize TFilesTabBar::tabSizeHint(int) const { return QSize(200, 30); }
QSize TFilesTabBar::minimumTabSizeHint(int) const { return QSize(200, 30); }

int TFilesTabBar::MarkTop() const { return (30 - fontMetrics().height()) / 2 + 1; }

QSize TFilesTabBar::MarkSize() const {
  return QSize(fontMetrics().horizontalAdvance(kMark), fontMetrics().height());
}

QRect TFilesTabBar::CaptionRect(int i) const {
  const QRect r = tabRect(i);
  // In a tab 200 wide the caption gets 160 pixels, from 10 up to 170, and the mark starts at 175.
  return QRect(r.left() + 10, r.top(), r.width() - 40, r.height());
}

namespace {
// Whether p lies on the close mark of tab i, the zone widened by `margin` pixels to the left and above.
bool NearMark(const TFilesTabBar& bar, int i, const QPoint& p, int margin) {
  if (i < 0 || i >= bar.count()) return false;
  const QRect r = bar.tabRect(i);
  const QSize m = bar.MarkSize();
  const int right = r.left() + r.width();  // the first pixel right of the tab
  const int top = bar.MarkTop();
  return right - 25 - margin <= p.x() && p.x() <= right - 25 + m.width() && top - margin <= p.y() &&
         p.y() <= top + m.height();
}
}  // namespace

bool TFilesTabBar::OnMark(int i, const QPoint& p) const { return NearMark(*this, i, p, 0); }

// The 5 extra pixels make a move just off the mark, to the left or above, repaint too, so the hot
// mark turns plain again.
bool TFilesTabBar::InHoverZone(int i, const QPoint& p) const { return NearMark(*this, i, p, 5); }

void TFilesTabBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPoint mouse = mapFromGlobal(QCursor::pos());
  const QColor back = palette().color(QPalette::Window);
  const int y = MarkTop();
  for (int i = 0; i < count(); ++i) {
    const QRect r = tabRect(i);
    painter.fillRect(r, back);
    const int right = r.left() + r.width();
    // Active and inactive tabs are drawn alike; the caption keeps clear of the mark.
    painter.save();
    const QRect caption = CaptionRect(i);
    // A long caption is cut here instead of running under the mark; the restore below lifts the
    // clip before the mark is drawn.
    painter.setClipRect(caption);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(back);
    painter.drawText(QPoint(caption.left(), y + fontMetrics().ascent()), tabText(i));
    painter.restore();
    painter.drawText(QPoint(right - 25, y + fontMetrics().ascent()), OnMark(i, mouse) ? kMarkHot : kMark);
  }
}

void TFilesTabBar::mouseMoveEvent(QMouseEvent* e) {
  QTabBar::mouseMoveEvent(e);
  const int i = tabAt(e->position().toPoint());
  if (i >= 0 && InHoverZone(i, e->position().toPoint())) repaint();
}

void TFilesTabBar::mouseReleaseEvent(QMouseEvent* e) {
  QTabBar::mouseReleaseEvent(e);
  const QPoint p = e->position().toPoint();
  const int i = tabAt(p);
  if (i >= 0 && OnMark(i, p)) emit CloseRequested(i);
}

}  // namespace korvane
