#include "editor/Panels.h"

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

}  // namespace korvane
