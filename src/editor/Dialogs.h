#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QWidget;

namespace korvane {

// The small window a long command shows while it runs: a text and a Cancel button.
class TProgressWindow {
 public:
  virtual ~TProgressWindow() = default;
  // Lets the window take the user's input (the event loop turns once); true once Cancel was pressed.
  virtual bool Cancelled() = 0;
};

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
  // Shows a progress window over parent, blocking input to every other window; it closes when the
  // returned object goes.
  virtual std::unique_ptr<TProgressWindow> ShowProgress(QWidget* parent, const QString& text);
};

// The dialogs in use; SetDialogs(nullptr) returns to the default. The caller keeps ownership.
TDialogs& Dialogs();
void SetDialogs(TDialogs* dialogs);

}  // namespace korvane

#include <functional>

namespace korvane {

// Runs a command; any error it raises is shown by the default error display and swallowed, so the
// message loop goes on. Returns false when the command failed or was refused: while a command lets
// the event loop turn under its progress window (TSoleCommand), no other command starts.
bool RunCommand(QWidget* parent, const std::function<void()>& command);

// A process-wide mark of one kind, set while at least one guard of that kind lives.
template <class Kind>
class TCountedGuard {
 public:
  TCountedGuard() { ++depth_; }
  ~TCountedGuard() { --depth_; }
  TCountedGuard(const TCountedGuard&) = delete;
  TCountedGuard& operator=(const TCountedGuard&) = delete;
  static bool Active() { return depth_ > 0; }

 private:
  static inline int depth_ = 0;
};

// Marks the span in which a running command turns the event loop (its progress window answers):
// keys, clicks and timers handled then start no command.
class TSoleCommand : public TCountedGuard<TSoleCommand> {
 public:
  static bool Running() { return Active(); }
};

}  // namespace korvane
