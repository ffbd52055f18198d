/*
 * Makes the wizard a top-level window and sets its title.
 */
#include "editor/SecondaryWindows.h"

namespace korvane {

TScrWizard::TScrWizard(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(QStringLiteral("Scripting Wizard"));
}

}  // namespace korvane
