#include "editor/Shell.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <clocale>
#include <cstdio>
#include <exception>
#include <locale>

#include "RADU/RADU.h"
#include "base/Platform.h"
#include "editor/Dialogs.h"
#include "editor/MainWindow.h"
#include "editor/Resources.h"
#include "editor/SecondaryWindows.h"

namespace korvane {

TForm1* Form1 = nullptr;
TGEForm* GEForm = nullptr;
TCreateFilterForm* CreateFilterForm = nullptr;
TScrWizard* ScrWizard = nullptr;

TForm1* MainWindowOf(const QWidget& window) {
  if (auto* m = qobject_cast<TForm1*>(window.parentWidget())) return m;
  return Form1;
}

namespace {

// Errors that escape a command reach the default error display; the message loop goes on.
class TKorvaneApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      Dialogs().ShowError(Form1, QString::fromUtf8(e.what()));
    } catch (...) {
      Dialogs().ShowError(Form1, QStringLiteral("Unknown error"));
    }
    return false;
  }
};

void FixNumberFormat() {
  // "." as the decimal separator of every conversion, whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  std::locale::global(std::locale::classic());
  QLocale::setDefault(QLocale::c());
}

}  // namespace

void CreateWindows() {
  // The script front end reports faulty scripts in a message box.
  TTURKParser::SetMessageBox(
      [](const std::string& message) { Dialogs().ShowMessage(Form1, QString::fromStdString(message)); });
  Form1 = new TForm1();
  GEForm = new TGEForm(Form1);
  CreateFilterForm = new TCreateFilterForm(Form1);
  ScrWizard = new TScrWizard(Form1);
}

void DestroyWindows() {
  delete ScrWizard;
  delete CreateFilterForm;
  delete GEForm;
  delete Form1;
  ScrWizard = nullptr;
  CreateFilterForm = nullptr;
  GEForm = nullptr;
  Form1 = nullptr;
}

int RunProgram(int argc, char** argv) {
  TKorvaneApplication app(argc, argv);
  FixNumberFormat();
  try {
    Init();
  } catch (const std::exception& e) {
    // Without a writable program folder nothing can run: say why and leave.
    const QString text = QString::fromUtf8(e.what());
    std::fprintf(stderr, "Korvane II: %s\n", e.what());
    QMessageBox::critical(nullptr, QStringLiteral("Korvane II Alpha"), text);
    return 1;
  }
  QApplication::setApplicationName(QStringLiteral("Korvane II Alpha"));
  int code = 0;
  try {
    CreateWindows();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Korvane II: %s\n", e.what());
    QMessageBox::critical(nullptr, QStringLiteral("Korvane II Alpha"), QString::fromUtf8(e.what()));
    DestroyWindows();
    return 1;
  }
  // A request to end the process closes the main window like File > Quit, so the shut-down runs
  // in order.
  WatchTerminateRequest(&app, [] {
    if (Form1) Form1->close();
  });
  Form1->show();
  code = app.exec();
  Finalize();
  DestroyWindows();
  return code;
}

}  // namespace korvane
