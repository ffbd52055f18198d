#include "editor/Panels.h"

#include <QColor>
#include <QFrame>
#include <QPalette>

namespace korvane {

QFrame* CreamPanel(QWidget* parent, int height) {
  auto* p = new QFrame(parent);
  p->setAutoFillBackground(true);
  QPalette pal = p->palette();
  pal.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xF0));
  p->setPalette(pal);
  if (height > 0) p->setFixedHeight(height);
  return p;
}

}  // namespace korvane
