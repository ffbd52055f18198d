#pragma once
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <array>

namespace korvane {

class TForm1;

// A titled group of radio buttons with one chosen item (-1: none).
class TRadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);
  int ItemIndex() const;
  void SetItemIndex(int i);
  QRadioButton* Item(int i) const;

 signals:
  // The user chose an item.
  void Clicked();

 private:
  QButtonGroup* group_;
};

// The scripting wizard ("Scripting Wizard..."): writes a RADU script that carries chosen cells of
// the active file's tables into another file, by name or by ID, into Path()/"Scripts", and hides.
// Up to five lines, each a table, a range of grid rows "r0-r1", of grid columns "c0-c1" and, by
// name, the range "a0-a1" of the target rows the script's loop runs over. Modeless, made once at
// start-up beside the main window, which owns it; its inputs stay until "Reset".
class TScrWizard : public QWidget {
  Q_OBJECT
 public:
  explicit TScrWizard(QWidget* parent = nullptr);

  // Refills the five table lists from the table tabs of the active file; each keeps its item
  // index where the new items have it (the last item otherwise, none stays none).
  void FillInComboBoxes();

  void R1Change();
  void ScrTypeClick();
  void ResetClick();
  void CloseClick();
  void CreateClick();

  QLabel* NameLabel;
  QLineEdit* ScrName;
  QLabel *SheetHead, *RowsHead, *ColumnsHead, *ApplyToHead;
  QComboBox *Sheet1, *Sheet2, *Sheet3, *Sheet4, *Sheet5;
  QLineEdit *R1, *R2, *R3, *R4, *R5;
  QLineEdit *C1, *C2, *C3, *C4, *C5;
  QLineEdit *AT1, *AT2, *AT3, *AT4, *AT5;
  TRadioGroup* ScrType;
  QPushButton* Create;
  QPushButton* Close;
  QPushButton* Reset;

  // Line k is (Sheets[k], Rows[k], Cols[k], AppTo[k]).
  std::array<QComboBox*, 5> Sheets{};
  std::array<QLineEdit*, 5> Rows{};
  std::array<QLineEdit*, 5> Cols{};
  std::array<QLineEdit*, 5> AppTo{};

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormCreate();
  void FormShow();
  // Shows the message, gives the focus to the control; the script being built is dropped.
  void RaiseError(QWidget* Control, const QString& Msg);
  TForm1* Main() const;
};

}  // namespace korvane
