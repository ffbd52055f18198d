#pragma once
#include <QDialog>
#include <QWidget>

#include "editor/FilterEditor.h"
#include "editor/GlobalEditor.h"

namespace korvane {

// The three secondary windows, created once at start-up after the main window and hidden until
// called. Each refills its column lists when the current grid changes.
class TScrWizard : public QWidget {
  Q_OBJECT
 public:
  explicit TScrWizard(QWidget* parent = nullptr);
  virtual void FillInComboBoxes() {}
};

}  // namespace korvane
