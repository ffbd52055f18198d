#include "editor/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace korvane {
namespace {
TDialogs* g_current = nullptr;
TDialogs& Default() {
  static TDialogs d;
  return d;
}
}  // namespace

void TDialogs::ShowMessage(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QApplication::applicationName(), text);
}

void TDialogs::ShowError(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, QApplication::applicationName(), text);
}

bool TDialogs::Confirm(QWidget* parent, const QString& text) {
  return QMessageBox::question(parent, QApplication::applicationName(), text) == QMessageBox::Yes;
}

QStringList TDialogs::OpenFiles(QWidget* parent, const QString& title, const QStringList& filters) {
  QFileDialog dlg(parent, title);
  dlg.setFileMode(QFileDialog::ExistingFiles);
  dlg.setNameFilters(filters);
  dlg.setFilter(dlg.filter() | QDir::Hidden);
  dlg.setOption(QFileDialog::ReadOnly, false);
  // The type list shows the entries' names alone; their patterns match extensions in any case.
  dlg.setOption(QFileDialog::HideNameFilterDetails, true);
  if (!filters.isEmpty()) dlg.selectNameFilter(filters.first());
  if (dlg.exec() != QDialog::Accepted) return {};
  return dlg.selectedFiles();
}

std::optional<QColor> TDialogs::PickColor(QWidget* parent, const QColor& initial) {
  QColorDialog dlg(initial, parent);
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.selectedColor();
}

TDialogs& Dialogs() { return g_current ? *g_current : Default(); }
void SetDialogs(TDialogs* dialogs) { g_current = dialogs; }

}  // namespace korvane

#include <exception>

namespace korvane {

bool RunCommand(QWidget* parent, const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const std::exception& e) {
    Dialogs().ShowError(parent, QString::fromUtf8(e.what()));
  } catch (...) {
    Dialogs().ShowError(parent, QStringLiteral("Unknown error"));
  }
  return false;
}

}  // namespace korvane
