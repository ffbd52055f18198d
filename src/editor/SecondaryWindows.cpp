#include "editor/SecondaryWindows.h"

namespace korvane {

TGEForm::TGEForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Global Editor"));
}

TScrWizard::TScrWizard(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Scripting Wizard"));
}

}  // namespace korvane
