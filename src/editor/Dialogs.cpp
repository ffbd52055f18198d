/*
 * Puts message boxes, file and color pickers and the progress window behind one replaceable
 * object, which callers reach through Dialogs(). All but the progress window wait for the user's
 * answer before returning. RunCommand() builds on this: an exception thrown by a command ends
 * there as an error box from the same object.
 */
#include "editor/Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>

namespace korvane {
namespace {
TDialogs* g_current = nullptr;
TDialogs& Default() {
  // Made at the first call that finds no other object set.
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
  // Adds hidden files to the dialog's default filter instead of replacing it.
  dlg.setFilter(dlg.filter() | QDir::Hidden);
  dlg.setOption(QFileDialog::ReadOnly, false);
  // The type list shows the entries' names alone; their patterns match extensions in any case.
  dlg.setOption(QFileDialog::HideNameFilterDetails, true);
  if (!filters.isEmpty()) dlg.selectNameFilter(filters.first());
  // Cancelling gives an empty list.
  if (dlg.exec() != QDialog::Accepted) return {};
  return dlg.selectedFiles();
}

std::optional<QColor> TDialogs::PickColor(QWidget* parent, const QColor& initial) {
  QColorDialog dlg(initial, parent);
  if (dlg.exec() != QDialog::Accepted) return std::nullopt;
  return dlg.selectedColor();
}

namespace {

class TQtProgressWindow final : public TProgressWindow {
 public:
  TQtProgressWindow(QWidget* parent, const QString& text)
      : dlg_(text, QStringLiteral("Cancel"), 0, 0, parent) {
    dlg_.setWindowTitle(QApplication::applicationName());
    dlg_.setWindowModality(Qt::ApplicationModal);
    dlg_.setMinimumDuration(0);
    dlg_.setAutoClose(false);
    dlg_.setAutoReset(false);
    dlg_.show();
    // Lets the window appear before the caller starts its work.
    QApplication::processEvents();
  }
  bool Cancelled() override {
    // Long work must call this regularly, or the window neither repaints nor notices a click on
    // Cancel.
    QApplication::processEvents();
    return dlg_.wasCanceled();
  }

 private:
  QProgressDialog dlg_;
};

}  // namespace

std::unique_ptr<TProgressWindow> TDialogs::ShowProgress(QWidget* parent, const QString& text) {
  return std::make_unique<TQtProgressWindow>(parent, text);
}

TDialogs& Dialogs() { return g_current ? *g_current : Default(); }
// The pointer is not owned: the object must outlive its use here, and null brings back the
// default.
void SetDialogs(TDialogs* dialogs) { g_current = dialogs; }

}  // namespace korvane

#include <exception>

namespace korvane {

bool RunCommand(QWidget* parent, const std::function<void()>& command) {
  // The command is then not run and no box appears, so false means either this or an error already
  // shown.
  if (TSoleCommand::Running()) return false;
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
