#include "grid/view/GridClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <string>

namespace korvane {

namespace {
// The clipboard's text with every line ended by CR LF, as the grid reads lines.
std::string ClipboardLines() {
  const std::string t = QGuiApplication::clipboard()->text().toStdString();
  std::string out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '\n' && (i == 0 || t[i - 1] != '\r')) out += '\r';
    out += t[i];
  }
  return out;
}
}  // namespace

void CopyToClipboard(const TKRVStringGrid& grid) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(grid.CopyText()));
}

int PasteFromClipboard(TKRVStringGrid& grid, int& cols, int& rows) {
  return grid.PasteText(ClipboardLines(), cols, rows);
}

}  // namespace korvane
