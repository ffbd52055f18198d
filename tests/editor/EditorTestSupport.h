#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "editor/Dialogs.h"
#include "support/TestData.h"

namespace korvane::test {

// The QApplication of a widget test executable, made once.
void EnsureApplication();

// As the first member of a fixture: the application exists before any widget member.
struct TAppGuard {
  TAppGuard() { EnsureApplication(); }
};

// Records every message and answers the file and colour dialogs from queues.
class TRecordingDialogs : public TDialogs {
 public:
  void ShowMessage(QWidget*, const QString& text) override { messages.push_back(text); }
  void ShowError(QWidget*, const QString& text) override { messages.push_back(text); }
  bool Confirm(QWidget*, const QString& text) override {
    messages.push_back(text);
    return confirmAnswer;
  }
  QStringList OpenFiles(QWidget*, const QString&, const QStringList& filters) override {
    lastFilters = filters;
    if (openAnswers.empty()) return {};
    QStringList a = openAnswers.front();
    openAnswers.pop_front();
    return a;
  }
  std::optional<QColor> PickColor(QWidget*, const QColor& initial) override {
    colorInitials.push_back(initial);
    return colorAnswer;
  }
  // A progress window that runs onProgress at every answer and reports Cancel at answer
  // cancelAtAnswer (never when 0).
  std::unique_ptr<TProgressWindow> ShowProgress(QWidget* parent, const QString& text) override {
    if (realProgress) return TDialogs::ShowProgress(parent, text);
    struct TWindow : TProgressWindow {
      TRecordingDialogs& d;
      explicit TWindow(TRecordingDialogs& owner) : d(owner) { d.progressOpen = true; }
      ~TWindow() override { d.progressOpen = false; }
      bool Cancelled() override {
        ++d.progressAnswers;
        if (d.onProgress) d.onProgress(d.progressAnswers);
        return d.progressAnswers == d.cancelAtAnswer;
      }
    };
    progressTexts.push_back(text);
    return std::make_unique<TWindow>(*this);
  }

  std::vector<QString> messages;
  std::deque<QStringList> openAnswers;
  QStringList lastFilters;
  bool confirmAnswer = true;
  std::optional<QColor> colorAnswer;
  std::vector<QColor> colorInitials;   // the starting colour of every colour dialog shown
  std::vector<QString> progressTexts;  // the text of every progress window shown
  bool progressOpen = false;
  int progressAnswers = 0;
  int cancelAtAnswer = 1;
  bool realProgress = false;  // show the program's own progress window instead
  std::function<void(int answer)> onProgress;
};

// The program's windows over a temporary program folder (its Temp texts written), with every
// dialog answered by `dialogs`; the windows go again after each test.
class TProgramWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TAppGuard app;
  TempDir dir;
  TRecordingDialogs dialogs;
};

}  // namespace korvane::test
