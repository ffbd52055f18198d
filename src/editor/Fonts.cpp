#include "editor/Fonts.h"

#include <QStringList>

namespace korvane {

QFont Tahoma(int points, bool bold) {
  QFont f(QStringLiteral("Tahoma"), points);
  f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
  f.setBold(bold);
  return f;
}

}  // namespace korvane
