#include "grid/view/GridClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace korvane {

void CopyToClipboard(const TKRVStringGrid& grid) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(grid.CopyText()));
}

void PasteFromClipboard(TKRVStringGrid& grid, int& cols, int& rows) {
  grid.PasteText(QGuiApplication::clipboard()->text().toStdString(), cols, rows);
}

}  // namespace korvane
