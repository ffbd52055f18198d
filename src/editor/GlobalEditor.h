#pragma once
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <array>

namespace korvane {

class TForm1;

// The global editor ("Global Editor"): up to five pairs of a column of the current grid and a
// value, applied to every row the grid shows. A plain value is written as it is; "+d" / "-d" is
// added to each cell; "+p%" / "-p%" changes each cell by that percentage, rounded half to even.
// Every new text passes the column's check or the cell keeps its text. A Replace that completes
// copies every shown row back into its record; one that stops changes neither grid nor records.
// Modeless, made once at start-up beside the main window, which owns it.
class TGEForm : public QWidget {
  Q_OBJECT
 public:
  explicit TGEForm(QWidget* parent = nullptr);
  ~TGEForm() override;

  // The five lists take the items of the main window's first search column list; each keeps its
  // item index where the new items have it (the last item otherwise, none stays none).
  void FillInComboboxes();

  void ReplaceClick();
  void ResetClick();
  void CloseClick();

  QLabel* Column;
  QLabel* Value;
  QComboBox *CB1, *CB2, *CB3, *CB4, *CB5;
  QLineEdit *E1, *E2, *E3, *E4, *E5;
  QPushButton* Replace;
  QPushButton* Reset;
  QPushButton* Close;

  // Pair k is (CBoxes[k], Edits[k]).
  std::array<QComboBox*, 5> CBoxes{};
  std::array<QLineEdit*, 5> Edits{};

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormCreate();
  void FormDestroy();
  TForm1* Main() const;
};

}  // namespace korvane
