#include "editor/FilterEditor.h"

#include <QFont>

#include "editor/Dialogs.h"
#include "editor/MainWindow.h"
#include "editor/Shell.h"
#include "gamefile/FilterFiles.h"
#include "gamefile/base/GameFileError.h"

namespace korvane {

const QString TCreateFilterForm::kOrItem = QStringLiteral("=====  OR  =====");

namespace {
QFont Tahoma(int points, bool bold = false) {
  QFont f(QStringLiteral("Tahoma"), points);
  f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")});
  f.setBold(bold);
  return f;
}
}  // namespace

TCreateFilterForm::TCreateFilterForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Create Filter"));
  setFont(Tahoma(8));
  setFixedSize(494, 355);
  auto* label = new QLabel(QStringLiteral("Filter Name:"), this);
  label->setFont(Tahoma(10, true));
  label->setGeometry(10, 16, 80, 21);
  FilterName = new QLineEdit(this);
  FilterName->setFont(Tahoma(10));
  FilterName->setGeometry(92, 14, 389, 24);
  ColName = new QComboBox(this);
  ColName->setEditable(true);
  ColName->setFont(Tahoma(10));
  ColName->setGeometry(12, 47, 187, 24);
  Action = new QComboBox(this);
  Action->setEditable(true);
  Action->setFont(Tahoma(10));
  Action->addItems({"=", "<>", ">", ">=", "<", "<="});
  Action->setGeometry(210, 47, 55, 24);
  Value = new QLineEdit(this);
  Value->setFont(Tahoma(10));
  Value->setGeometry(276, 47, 205, 24);
  Filters = new QListWidget(this);
  Filters->setGeometry(12, 89, 375, 225);
  auto button = [this](const char* caption, int x, int y) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setGeometry(x, y, 75, 25);
    b->setAutoDefault(false);
    return b;
  };
  AddItem = button("Add", 406, 89);
  DeleteItem = button("Delete", 406, 120);
  MoveUp = button("Move Up", 406, 157);
  MoveDown = button("Move Down", 406, 188);
  AddOR = button("OR", 406, 225);
  Clear = button("Clear", 406, 289);
  OKBtn = button("OK", 12, 322);
  Appliance = new QCheckBox(QStringLiteral("Apply After Saving"), this);
  Appliance->setGeometry(93, 328, 124, 17);
  Appliance->setChecked(true);
  CancelBtn = button("Cancel", 312, 322);
  setTabOrder(ColName, Action);
  for (auto [a, b] : std::vector<std::pair<QWidget*, QWidget*>>{{Action, Value}, {Value, AddItem}, {AddItem, Filters},
                                                                {Filters, DeleteItem}, {DeleteItem, MoveUp},
                                                                {MoveUp, MoveDown}, {MoveDown, AddOR}, {AddOR, Clear},
                                                                {Clear, OKBtn}, {OKBtn, CancelBtn},
                                                                {CancelBtn, FilterName}, {FilterName, Appliance}})
    setTabOrder(a, b);

  connect(AddItem, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { AddItemClick(); }); });
  connect(AddOR, &QPushButton::clicked, this, &TCreateFilterForm::AddORClick);
  connect(DeleteItem, &QPushButton::clicked, this, &TCreateFilterForm::DeleteItemClick);
  connect(MoveUp, &QPushButton::clicked, this, &TCreateFilterForm::MoveUpClick);
  connect(MoveDown, &QPushButton::clicked, this, &TCreateFilterForm::MoveDownClick);
  connect(Clear, &QPushButton::clicked, this, &TCreateFilterForm::ClearClick);
  connect(OKBtn, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { OKBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

int TCreateFilterForm::Selected() const {
  const auto sel = Filters->selectedItems();
  return sel.isEmpty() ? -1 : Filters->row(sel.first());
}

void TCreateFilterForm::InsertItem(int pos, const QString& text, RItem item) {
  Filters->insertItem(pos, text);
  items_.insert(items_.begin() + pos, std::move(item));
}

void TCreateFilterForm::Reset(const QString& FilName, bool Apply) {
  Filters->clear();
  items_.clear();
  ColName->setCurrentIndex(-1);
  ColName->setEditText(QString());
  Action->setCurrentIndex(-1);
  Action->setEditText(QString());
  Value->clear();
  Appliance->setChecked(Apply);
  FilterName->setText(FilName);
  FilterName->setEnabled(true);
}

void TCreateFilterForm::FillInComboboxes() {
  ColName->clear();
  if (!Form1) return;
  for (int i = 0; i < Form1->ComboBox1->count(); ++i) ColName->addItem(Form1->ComboBox1->itemText(i));
  ColName->setCurrentIndex(-1);
}

void TCreateFilterForm::AddItemClick() {
  // A chosen column and one of the six operators are needed: nothing else can be stored.
  const int col = ColName->currentIndex();
  const QString colText = ColName->currentText();
  if (col < 0 || colText != ColName->itemText(col)) {
    if (Action->currentIndex() < 0 && col < 0) return;
    Dialogs().ShowMessage(this, QStringLiteral("Choose A Column From The List!"));
    return;
  }
  const QString op = Action->currentText().trimmed();
  if (!IsFilterOperator(op.toStdString())) {
    Dialogs().ShowMessage(this, QStringLiteral("Incorrect Operator!"));
    return;
  }
  const std::string value = Value->text().toStdString();
  if (std::string why = CheckFilterValue(value); !why.empty()) {
    Dialogs().ShowMessage(this, QString::fromStdString(why));
    return;
  }
  const QString text = colText + " " + op + " " + Value->text();
  InsertItem(Selected() + 1, text, RItem{false, RFilterCondition{col, op.toStdString(), value}});
}

void TCreateFilterForm::AddORClick() { InsertItem(Selected() + 1, kOrItem, RItem{true, {}}); }

void TCreateFilterForm::DeleteItemClick() {
  const int i = Selected();
  if (i < 0) return;
  delete Filters->takeItem(i);
  items_.erase(items_.begin() + i);
  Filters->clearSelection();
  Filters->setCurrentRow(-1);
}

void TCreateFilterForm::MoveUpClick() {
  const int i = Selected();
  if (i <= 0) return;
  QListWidgetItem* it = Filters->takeItem(i);
  Filters->insertItem(i - 1, it);
  std::swap(items_[i], items_[i - 1]);
  Filters->setCurrentRow(i - 1);
}

void TCreateFilterForm::MoveDownClick() {
  const int i = Selected();
  if (i < 0 || i + 1 >= Filters->count()) return;
  QListWidgetItem* it = Filters->takeItem(i);
  Filters->insertItem(i + 1, it);
  std::swap(items_[i], items_[i + 1]);
  Filters->setCurrentRow(i + 1);
}

void TCreateFilterForm::ClearClick() {
  Filters->clear();
  items_.clear();
}

std::vector<int> TCreateFilterForm::Tags() const {
  std::vector<int> t;
  for (const auto& i : items_) t.push_back(i.Or ? -1 : i.Cond.Col);
  return t;
}

std::string TCreateFilterForm::FilterLine() const {
  // OR items that would leave an empty group (first, last, doubled) join nothing.
  RFilterLine groups(1);
  for (const auto& i : items_) {
    if (i.Or) {
      if (!groups.back().empty()) groups.emplace_back();
    } else {
      groups.back().push_back(i.Cond);
    }
  }
  if (groups.back().empty()) groups.pop_back();
  return WriteFilterLine(groups);
}

void TCreateFilterForm::OKBtnClick() {
  if (FilterName->text().isEmpty()) {
    Dialogs().ShowError(this, QStringLiteral("Filter Name Is Not Set!"));
    FilterName->setFocus();
    return;
  }
  const std::string line = FilterLine();
  if (line.empty()) {
    Dialogs().ShowError(this, QStringLiteral("Filter Is Empty!"));
    return;
  }
  if (std::string why = CheckFilterName(FilterName->text().toStdString()); !why.empty()) {
    Dialogs().ShowError(this, QString::fromStdString(why));
    FilterName->setFocus();
    return;
  }
  WriteFilterFile(FilterName->text().toStdString(), line);
  accept();
}

void TCreateFilterForm::LoadFromFile(const QString& fname) {
  const auto line = ReadFilterFile(fname.toStdString());
  if (!line) {
    Dialogs().ShowError(this, "File \"" + fname + "\" Not Found!");
  } else {
    // Parsed whole before anything is listed: a malformed line lists nothing.
    const RFilterLine groups = ParseFilterLine(*line, fname.toStdString(), ColName->count());
    for (const auto& g : groups) {
      for (const auto& c : g) {
        const QString text = ColName->itemText(c.Col) + " " + QString::fromStdString(c.Op) + " " +
                             QString::fromStdString(c.Value);
        InsertItem(Filters->count(), text, RItem{false, c});
      }
      InsertItem(Filters->count(), kOrItem, RItem{true, {}});
    }
    if (Filters->count() > 0) {
      Filters->setCurrentRow(Filters->count() - 1);
      DeleteItemClick();
    }
  }
  FilterName->setText(fname);
  FilterName->setEnabled(false);
}

}  // namespace korvane
