/*
 * Makes the windows' font and fits a label's caption into its width by lowering the point size,
 * keeping measured widths for the whole run.
 */
#include "editor/Fonts.h"

#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QStringList>

namespace korvane {

QFont Tahoma(int points, bool bold) {
  QFont f(QStringLiteral("Tahoma"), points);
  f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
  f.setBold(bold);
  return f;
}

namespace {
// Every table panel measures the same captions in the same fonts: each is shaped once.
int TextWidth(const QFont& f, const QString& text) {
  static QHash<QString, int> widths;
  // The zero characters keep font, families and text apart within the key.
  const QString key = f.key() + QChar(0) + f.families().join(QChar(1)) + QChar(0) + text;
  auto it = widths.constFind(key);
  if (it == widths.constEnd()) it = widths.insert(key, QFontMetrics(f).horizontalAdvance(text));
  return *it;
}
}  // namespace

// Starting at 10 points it tries 10, 9 and 8, and settles for 7 even if the text is still too
// wide.
void SetCaptionFont(QLabel* label, QFont f) {
  const int room = label->contentsRect().width() - 2 * label->margin();
  while (f.pointSize() > 7 && TextWidth(f, label->text()) > room) f.setPointSize(f.pointSize() - 1);
  label->setFont(f);
}

}  // namespace korvane
