#pragma once
#include <QDialog>
#include <QWidget>

namespace korvane {

// The three secondary windows, created once at start-up after the main window and hidden until
// called. Each refills its column lists when the current grid changes.
class TGEForm : public QWidget {
  Q_OBJECT
 public:
  explicit TGEForm(QWidget* parent = nullptr);
  virtual void FillInComboboxes() {}
};

class TCreateFilterForm : public QDialog {
  Q_OBJECT
 public:
  explicit TCreateFilterForm(QWidget* parent = nullptr);
  virtual void FillInComboboxes() {}
};

class TScrWizard : public QWidget {
  Q_OBJECT
 public:
  explicit TScrWizard(QWidget* parent = nullptr);
  virtual void FillInComboBoxes() {}
};

}  // namespace korvane
