/*
 * Lays out the filter dialog and turns its buttons into operations on items_, which holds the
 * conditions; the list widget is only a view rebuilt from it. A button that works at the selected
 * row first copies the selection into items_, then changes items_ and redraws the list. OK checks
 * the name and the conditions, writes the filter file and accepts the dialog. ColName has to be
 * filled before a stored filter is loaded, because its entries are the column names the stored
 * line is loaded against.
 */
#include "editor/FilterEditor.h"

#include <QScreen>
#include <algorithm>

#include "base/GameFileError.h"
#include "editor/Dialogs.h"
#include "editor/DropDowns.h"
#include "editor/Fonts.h"
#include "editor/MainWindow.h"
#include "editor/Shell.h"
#include "gamefile/FilterFiles.h"

namespace korvane {

const QString TCreateFilterForm::kOrItem = QStringLiteral("=====  OR  =====");

TCreateFilterForm::TCreateFilterForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Create Filter"));
  setFont(Tahoma(8));
  setFixedSize(494, 355);
  // In the centre of the screen, wherever the main window stands.
  if (const QScreen* sc = screen()) {
    const QRect g = sc->geometry();
    move(g.left() + (g.width() - width()) / 2, g.top() + (g.height() - height()) / 2);
  }
  auto* label = new QLabel(QStringLiteral("Filter Name:"), this);
  // Right next to the box, with the room to its left; a wider font than Tahoma shrinks to fit.
  label->setGeometry(2, 16, 88, 21);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The geometry has to be set before this call, since the font is shrunk to the width the label
  // has now.
  SetCaptionFont(label, Tahoma(10, true));
  FilterName = new QLineEdit(this);
  FilterName->setFont(Tahoma(10));
  FilterName->setGeometry(92, 14, 389, 24);
  ColName = new QComboBox(this);
  ColName->setEditable(true);
  // A typed text never becomes an entry: an entry's index is a grid column.
  ColName->setInsertPolicy(QComboBox::NoInsert);
  // Typed text stays as typed: no completion to the first entry that starts with it.
  ColName->setCompleter(nullptr);
  ColName->setFont(Tahoma(10));
  ColName->setGeometry(12, 47, 187, 24);
  Action = new QComboBox(this);
  Action->setEditable(true);
  Action->setInsertPolicy(QComboBox::NoInsert);
  Action->setCompleter(nullptr);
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
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a text field
    // would then press one of them.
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
  // Wider where its caption needs it: nothing stands to its right before Cancel.
  Appliance->setGeometry(93, 328, std::max(124, Appliance->sizeHint().width()), 17);
  Appliance->setChecked(true);
  CancelBtn = button("Cancel", 312, 322);
  setTabOrder(ColName, Action);
  // Each call puts the second widget behind the first, so the pairs have to stay in chain order;
  // the name field comes after Cancel.
  for (auto [a, b] : std::vector<std::pair<QWidget*, QWidget*>>{{Action, Value},
                                                                {Value, AddItem},
                                                                {AddItem, Filters},
                                                                {Filters, DeleteItem},
                                                                {DeleteItem, MoveUp},
                                                                {MoveUp, MoveDown},
                                                                {MoveDown, AddOR},
                                                                {AddOR, Clear},
                                                                {Clear, OKBtn},
                                                                {OKBtn, CancelBtn},
                                                                {CancelBtn, FilterName},
                                                                {FilterName, Appliance}})
    setTabOrder(a, b);

  // Add and OK go through RunCommand, so an error raised while adding or saving is shown and the
  // dialog stays open.
  connect(AddItem, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { AddItemClick(); }); });
  connect(AddOR, &QPushButton::clicked, this, &TCreateFilterForm::AddORClick);
  connect(DeleteItem, &QPushButton::clicked, this, &TCreateFilterForm::DeleteItemClick);
  connect(MoveUp, &QPushButton::clicked, this, &TCreateFilterForm::MoveUpClick);
  connect(MoveDown, &QPushButton::clicked, this, &TCreateFilterForm::MoveDownClick);
  connect(Clear, &QPushButton::clicked, this, &TCreateFilterForm::ClearClick);
  connect(OKBtn, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { OKBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the selected row, not the current one, because a row can be current without being
// selected. With nothing selected items_ gets -1.
void TCreateFilterForm::TakeSelection() {
  const auto sel = Filters->selectedItems();
  items_.Select(sel.isEmpty() ? -1 : Filters->row(sel.first()));
}

// Rebuilds the rows in the order of items_, so a row number is also an item index, which
// TakeSelection relies on. Clearing the list drops its selection, so it is set again from items_.
void TCreateFilterForm::Show() {
  Filters->clear();
  for (const auto& i : items_.Items()) Filters->addItem(QString::fromStdString(i.Text));
  Filters->setCurrentRow(items_.Selected());
  if (items_.Selected() < 0) Filters->clearSelection();
}

void TCreateFilterForm::Reset(const QString& FilName, bool Apply) {
  items_.Clear();
  Show();
  ColName->setCurrentIndex(-1);
  ColName->setEditText(QString());
  Action->setCurrentIndex(-1);
  Action->setEditText(QString());
  Value->clear();
  Appliance->setChecked(Apply);
  FilterName->setText(FilName);
  // Undoes the lock LoadFromFile puts on the name, since the same dialog serves new and stored
  // filters.
  FilterName->setEnabled(true);
}

// Copies the entries in the main window's order, so an entry's index keeps its meaning as a grid
// column. Without a main window the list ends up empty.
void TCreateFilterForm::FillInComboboxes() {
  SetTexts(ColName, Form1 ? TextsOf(Form1->ComboBox1) : QStringList());
  ColName->setCurrentIndex(-1);
}

// Gives up silently only when neither a column nor an operator is chosen; with just one of them,
// items_ decides. Editing the text can leave currentIndex on the entry picked before, so the index
// counts only while the text still equals that entry: pick entry 8, alter its text, and col is -1.
void TCreateFilterForm::AddItemClick() {
  if (ColName->currentIndex() < 0 && Action->currentIndex() < 0) return;
  // A column only typed, not chosen from the list, has no index: the items refuse it.
  const int col =
      ColName->currentIndex() >= 0 && ColName->currentText() == ColName->itemText(ColName->currentIndex())
          ? ColName->currentIndex()
          : -1;
  TakeSelection();
  // Only the operator is trimmed; blanks in the column caption or the value may belong to them.
  const std::string why =
      items_.AddItem(ColName->currentText().toStdString(), col, Action->currentText().trimmed().toStdString(),
                     Value->text().toStdString());
  Show();
  // An empty reason means the condition was taken. The list is redrawn first, so it is up to date
  // behind the message box.
  if (!why.empty()) Dialogs().ShowMessage(this, QString::fromStdString(why));
}

void TCreateFilterForm::AddORClick() {
  TakeSelection();
  items_.AddOR();
  Show();
}

// Without TakeSelection the deletion would go by the selection items_ last held, not by the row
// clicked since; the same holds for OR and both moves.
void TCreateFilterForm::DeleteItemClick() {
  TakeSelection();
  items_.DeleteItem();
  Show();
}

void TCreateFilterForm::MoveUpClick() {
  TakeSelection();
  items_.MoveUp();
  Show();
}

void TCreateFilterForm::MoveDownClick() {
  TakeSelection();
  items_.MoveDown();
  Show();
}

void TCreateFilterForm::ClearClick() {
  items_.Clear();
  Show();
}

std::vector<int> TCreateFilterForm::Tags() const { return items_.Tags(); }

std::string TCreateFilterForm::FilterLine() const { return items_.Line(); }

// All checks come before WriteFilterFile, so a refused filter leaves the stored file as it was.
// accept() is reached only once the write has returned; an error on the way goes to RunCommand and
// the dialog stays open.
void TCreateFilterForm::OKBtnClick() {
  if (FilterName->text().isEmpty()) {
    Dialogs().ShowError(this, QStringLiteral("Filter Name Is Not Set!"));
    FilterName->setFocus();
    return;
  }
  if (items_.Count() == 0) {
    Dialogs().ShowError(this, QStringLiteral("Filter Is Empty!"));
    return;
  }
  const std::string line = FilterLine();  // refuses empty condition groups
  if (std::string why = CheckFilterName(FilterName->text().toStdString()); !why.empty()) {
    Dialogs().ShowError(this, QString::fromStdString(why));
    FilterName->setFocus();
    return;
  }
  WriteFilterFile(FilterName->text().toStdString(), line);
  accept();
}

// A missing file is reported and the method goes on: the name is still shown and locked, above the
// items as they were. An error from Load leaves at once, so neither the redraw nor the lock
// happens.
void TCreateFilterForm::LoadFromFile(const QString& fname) {
  const auto line = ReadFilterFile(fname.toStdString());
  if (!line) {
    Dialogs().ShowError(this, "File \"" + fname + "\" Not Found!");
  } else {
    std::vector<std::string> columns;
    // No entry is skipped, so the position in columns stays equal to the entry's index in ColName.
    for (int i = 0; i < ColName->count(); ++i) columns.push_back(ColName->itemText(i).toStdString());
    items_.Load(*line, fname.toStdString(), columns);  // all or nothing
    Show();
  }
  FilterName->setText(fname);
  FilterName->setEnabled(false);
}

}  // namespace korvane
