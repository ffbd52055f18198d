#include "editor/Panels.h"

#include <QApplication>
#include <QColor>
#include <QFrame>
#include <QPainter>

namespace korvane {

namespace {
// Paints its own background: a palette set on the panel would give each widget on it a palette of
// its own, and the style keeps cached pictures of the buttons per palette long after they are gone.
class TCreamPanel : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter(this).fillRect(rect(), QColor(0xFF, 0xFB, 0xF0));
    QFrame::paintEvent(e);
  }
};
}  // namespace

QFrame* CreamPanel(QWidget* parent, int height) {
  auto* p = new TCreamPanel(parent);
  if (height > 0) p->setFixedHeight(height);
  return p;
}

void LayOutNow() {
  struct TCount : QObject {
    int layouts = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::LayoutRequest) ++layouts;
      return false;
    }
  } count;
  qApp->installEventFilter(&count);
  for (int round = 0; round < 64; ++round) {  // bounded: layouts that keep asking are left to the loop
    count.layouts = 0;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (count.layouts == 0) break;
  }
  qApp->removeEventFilter(&count);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
}

}  // namespace korvane
