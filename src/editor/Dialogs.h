#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace korvane {

// Every message box, file dialog and colour dialog of the editor goes through this seam, so that
// tests can answer and record them. The default shows the real Qt dialogs.
class TDialogs {
 public:
  virtual ~TDialogs() = default;
  // A plain message box with an OK button (validation messages ending in "!").
  virtual void ShowMessage(QWidget* parent, const QString& text);
  // The default error display: a message box with the error's text; the program goes on.
  virtual void ShowError(QWidget* parent, const QString& text);
  // A Yes/No question; true for Yes.
  virtual bool Confirm(QWidget* parent, const QString& text);
  // The multi-select open dialog; empty when cancelled. `filters` are "Name (*.A *.B)" entries,
  // the first preselected.
  virtual QStringList OpenFiles(QWidget* parent, const QString& title, const QStringList& filters);
  // The full-open colour dialog; nullopt when cancelled.
  virtual std::optional<QColor> PickColor(QWidget* parent, const QColor& initial);
};

// The dialogs in use; SetDialogs(nullptr) returns to the default. The caller keeps ownership.
TDialogs& Dialogs();
void SetDialogs(TDialogs* dialogs);

}  // namespace korvane

#include <functional>

namespace korvane {

// Runs a command; any error it raises is shown by the default error display and swallowed, so the
// message loop goes on. Returns false when the command failed.
bool RunCommand(QWidget* parent, const std::function<void()>& command);

}  // namespace korvane
