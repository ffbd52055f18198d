#include "editor/Fonts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

namespace korvane {

QFont Tahoma(int points, bool bold) {
  QFont f(QStringLiteral("Tahoma"), points);
  f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
  f.setBold(bold);
  return f;
}

void SetCaptionFont(QLabel* label, QFont f) {
  const int room = label->contentsRect().width() - 2 * label->margin();
  while (f.pointSize() > 7 && QFontMetrics(f).horizontalAdvance(label->text()) > room)
    f.setPointSize(f.pointSize() - 1);
  label->setFont(f);
}

}  // namespace korvane
