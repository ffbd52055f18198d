#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <vector>

#include "gamefile/FilterItems.h"

namespace korvane {

// The filter editor ("Create Filter"): composes a named filter from conditions on the columns of
// the current table and saves it as a filter file. One dialog serves the whole run.
//
// The list shows the items of a TFilterItems, which keeps each condition as column, operator and
// value, so a caption or a value with blanks survives unchanged.
class TCreateFilterForm : public QDialog {
  Q_OBJECT
 public:
  explicit TCreateFilterForm(QWidget* parent = nullptr);

  static const QString kOrItem;  // "=====  OR  ====="

  // Prepares a new (name given or empty) or edited filter; Appliance := apply.
  void Reset(const QString& FilName, bool Apply);
  // Lists the stored filter `fname` (its name shown and locked). Throws EGameFile, leaving the
  // list as Reset left it, when the stored line is malformed or names a column outside the list.
  void LoadFromFile(const QString& fname);
  // ColName's entries := the main window's first search column list.
  void FillInComboboxes();

  void AddItemClick();
  void AddORClick();
  void DeleteItemClick();
  void MoveUpClick();
  void MoveDownClick();
  void ClearClick();
  void OKBtnClick();

  // The line the items stand for ("8,>=,200;9,<,250;|6,=,1;").
  std::string FilterLine() const;
  // Tags: the column of each item, -1 for the OR item.
  std::vector<int> Tags() const;

  QLineEdit* FilterName;
  QComboBox* ColName;
  QComboBox* Action;
  QLineEdit* Value;
  QListWidget* Filters;
  QPushButton *AddItem, *DeleteItem, *MoveUp, *MoveDown, *AddOR, *Clear, *OKBtn, *CancelBtn;
  QCheckBox* Appliance;

 private:
  // Takes the list's selection into the items before an operation, and shows them after it.
  void TakeSelection();
  void Show();
  TFilterItems items_;
};

}  // namespace korvane
