/*
 * Centres a window using its current size, so a later resize leaves it off centre.
 */
#include "editor/WindowPlacement.h"

#include <QPoint>
#include <QWidget>

namespace korvane {

void CentreOnParent(QWidget& window) {
  if (const QWidget* p = window.parentWidget())
    window.move(p->frameGeometry().center() - QPoint(window.width() / 2, window.height() / 2));
}

}  // namespace korvane
