/*
 * Lays out the wizard's form and turns its five input lines into a script file. The constructor
 * builds and connects the controls, then FormCreate gathers them into arrays so that the other
 * methods can work by line index. Each showing refills the table lists from the active file.
 * Create passes all lines to WizardScript, and an input error leads the user back to the box it
 * concerns. A list item stands for a table by its index alone, so the lists must be refilled
 * whenever the active file changes.
 */
#include "editor/ScriptingWizard.h"

#include <QShowEvent>
#include <string>
#include <vector>

#include "RADU/ScriptWriter.h"
#include "base/TextHelpers.h"
#include "editor/Dialogs.h"
#include "editor/FilePanel.h"
#include "editor/Fonts.h"
#include "editor/MainWindow.h"
#include "editor/Shell.h"
#include "editor/WindowPlacement.h"

namespace korvane {

void TForm1::ScriptingWizard1Click() {
  if (!ScrWizard) return;
  ScrWizard->show();
  ScrWizard->raise();
  ScrWizard->activateWindow();
}

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], this);
    b->setGeometry(8, 16 + 15 * i, 196, 15);
    // The id is the item's position, which lets ItemIndex return checkedId() as it is.
    group_->addButton(b, i);
  }
  // idClicked reports user clicks, not setChecked, so SetItemIndex emits no Clicked.
  connect(group_, &QButtonGroup::idClicked, this, [this](int) { emit Clicked(); });
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::SetItemIndex(int i) {
  // An index without a button, such as -1, gives null here and leads to clearing the choice below.
  if (QAbstractButton* b = group_->button(i)) {
    b->setChecked(true);
    return;
  }
  // No item chosen: exclusive groups keep one checked unless told otherwise.
  group_->setExclusive(false);
  for (QAbstractButton* b : group_->buttons()) b->setChecked(false);
  group_->setExclusive(true);
}

QRadioButton* TRadioGroup::Item(int i) const { return qobject_cast<QRadioButton*>(group_->button(i)); }

TScrWizard::TScrWizard(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(QStringLiteral("Scripting Wizard..."));
  setFont(Tahoma(8));
  setFixedSize(448, 243);

  NameLabel = new QLabel(QStringLiteral("Name:"), this);
  // Right next to the box, with the room to its left; a wider font than Tahoma shrinks to fit.
  NameLabel->setGeometry(0, 6, 42, 13);
  NameLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
  SetCaptionFont(NameLabel, Tahoma(8));
  ScrName = new QLineEdit(this);
  ScrName->setGeometry(44, 3, 394, 21);
  NameLabel->setBuddy(ScrName);

  auto head = [this](const char* caption, int x, int y) {
    auto* l = new QLabel(QString::fromLatin1(caption), this);
    l->move(x, y);
    return l;
  };
  SheetHead = head("Sheet", 44, 36);
  RowsHead = head("Rows", 156, 34);
  ColumnsHead = head("Columns", 258, 34);
  ApplyToHead = head("Apply To", 367, 34);

  // These hold the addresses of the member pointers, so one loop can create the controls and still
  // store each under its own name.
  QComboBox** sheets[5] = {&Sheet1, &Sheet2, &Sheet3, &Sheet4, &Sheet5};
  QLineEdit** rows[5] = {&R1, &R2, &R3, &R4, &R5};
  QLineEdit** cols[5] = {&C1, &C2, &C3, &C4, &C5};
  QLineEdit** appTo[5] = {&AT1, &AT2, &AT3, &AT4, &AT5};
  auto box = [this](int x, int y) {
    auto* e = new QLineEdit(this);
    e->setAlignment(Qt::AlignRight);
    e->setGeometry(x, y, 100, 21);
    return e;
  };
  for (int k = 0; k < 5; ++k) {
    const int y = 50 + 20 * k;
    auto* cb = new QComboBox(this);
    cb->setEditable(false);
    cb->setGeometry(8, y, 99, 21);
    *sheets[k] = cb;
    *rows[k] = box(118, y);
    *cols[k] = box(228, y);
    *appTo[k] = box(338, y);
  }

  ScrType = new TRadioGroup(QStringLiteral("Type Of Scripting"),
                            {QStringLiteral("By Name"), QStringLiteral("By ID")}, this);
  ScrType->setGeometry(8, 157, 212, 49);
  ScrType->SetItemIndex(0);

  Create = new QPushButton(QStringLiteral("Create"), this);
  Create->setGeometry(8, 212, 75, 25);
  Close = new QPushButton(QStringLiteral("Close"), this);
  Close->setGeometry(145, 212, 75, 25);
  Reset = new QPushButton(QStringLiteral("Reset"), this);
  Reset->setGeometry(365, 212, 75, 25);

  connect(R1, &QLineEdit::textChanged, this, [this] { R1Change(); });
  connect(ScrType, &TRadioGroup::Clicked, this, &TScrWizard::ScrTypeClick);
  connect(Create, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { CreateClick(); }); });
  connect(Close, &QPushButton::clicked, this, &TScrWizard::CloseClick);
  connect(Reset, &QPushButton::clicked, this, &TScrWizard::ResetClick);
  // Comes last because it copies pointers that are set only above.
  FormCreate();
}

void TScrWizard::FormCreate() {
  Sheets = {Sheet1, Sheet2, Sheet3, Sheet4, Sheet5};
  Rows = {R1, R2, R3, R4, R5};
  Cols = {C1, C2, C3, C4, C5};
  AppTo = {AT1, AT2, AT3, AT4, AT5};
}

TForm1* TScrWizard::Main() const { return MainWindowOf(*this); }

void TScrWizard::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // A spontaneous show comes from the window system, for example on restoring a minimized window;
  // it must not move the window or take the focus.
  if (e->spontaneous()) return;
  CentreOnParent(*this);
  FormShow();
}

void TScrWizard::FormShow() {
  FillInComboBoxes();
  ScrName->setFocus();
}

void TScrWizard::FillInComboBoxes() {
  QStringList items;
  TForm1* m = Main();
  // Tabs and Files run in parallel, so the tab index is also the file index. Without an active
  // file the lists end up empty.
  const int active = m ? m->FilesControl->currentIndex() : -1;
  if (active >= 0 && active < static_cast<int>(Files.size())) {
    const TSingleFile& panel = *Files[static_cast<size_t>(active)].UI;
    for (size_t t = 0; t < panel.TableCount(); ++t) items << panel.TableName(t);
  }
  for (QComboBox* cb : Sheets) {
    // Read before clear(), which drops the current index.
    const int p = cb->currentIndex();
    cb->clear();
    cb->addItems(items);
    // With item 4 chosen and three tables now, min(4, 2) picks 2; with no tables min(p, -1) gives
    // -1.
    cb->setCurrentIndex(std::min(p, cb->count() - 1));
  }
}

void TScrWizard::R1Change() {
  // Trailing characters other than digits, "-" and "," go, all at once: a long paste would
  // otherwise nest one change event per character.
  const QString t = R1->text();
  qsizetype n = t.size();
  // isDigit also accepts digits of other scripts, hence the limit to codes below 0x80. Only the
  // tail is looked at: "1-5ab" becomes "1-5", but "1a5" stays.
  while (n > 0 && !(t[n - 1].isDigit() && t[n - 1].unicode() < 0x80) && t[n - 1] != u'-' && t[n - 1] != u',')
    --n;
  // This also ends the nested call that setText below causes through textChanged.
  if (n == t.size()) return;
  R1->setText(t.left(n));
  R1->setCursorPosition(static_cast<int>(n));
}

void TScrWizard::ScrTypeClick() {
  // By ID the boxes are only disabled: their text stays, and CreateClick still passes it on.
  const bool byName = ScrType->ItemIndex() == stByName;
  for (QLineEdit* e : AppTo) e->setEnabled(byName);
}

void TScrWizard::ResetClick() {
  for (int k = 0; k < 5; ++k) {
    Rows[static_cast<size_t>(k)]->clear();
    Cols[static_cast<size_t>(k)]->clear();
    AppTo[static_cast<size_t>(k)]->clear();
    Sheets[static_cast<size_t>(k)]->setCurrentIndex(-1);
  }
  ScrName->clear();
  ScrType->SetItemIndex(stByName);
  // Setting the type in code emits no Clicked, so the boxes are enabled again by a direct call.
  ScrTypeClick();
}

void TScrWizard::CloseClick() { hide(); }

void TScrWizard::RaiseError(QWidget* Control, const QString& Msg) {
  Dialogs().ShowMessage(this, Msg);
  Control->setFocus();
}

void TScrWizard::CreateClick() {
  TForm1* m = Main();
  const int active = m ? m->FilesControl->currentIndex() : -1;
  // Without an active file Create does nothing and the window stays open.
  if (active < 0 || active >= static_cast<int>(Files.size())) return;
  const RFile& file = Files[static_cast<size_t>(active)];

  const std::string name = ScrName->text().toStdString();
  // Trimming serves this test only; the name goes on exactly as typed.
  if (Trim(name).empty()) return RaiseError(ScrName, QStringLiteral("Input Script Name!"));
  if (std::string why = CheckScriptName(name); !why.empty())
    return RaiseError(ScrName, QString::fromStdString(why));

  std::vector<TWizardLine> lines(5);
  for (size_t k = 0; k < 5; ++k) {
    const int t = Sheets[k]->currentIndex();
    // A line without a table keeps the defaults of TWizardLine for Grid and Table, yet its other
    // texts are still handed over. Nothing is judged here.
    if (t >= 0 && static_cast<size_t>(t) < file.UI->TableCount()) {
      lines[k].Grid = file.UI->TableGrid(static_cast<size_t>(t));
      lines[k].Table = file.UI->TableName(static_cast<size_t>(t)).toStdString();
    }
    lines[k].Rows = Rows[k]->text().toStdString();
    lines[k].Cols = Cols[k]->text().toStdString();
    lines[k].ApplyTo = AppTo[k]->text().toStdString();
  }
  // Any choice other than "By ID", none included, counts as by name.
  const auto type = ScrType->ItemIndex() == stByID ? stByID : stByName;
  try {
    // WizardScript runs first, as the argument, so input it rejects stops the run before
    // WriteScriptFile is called.
    WriteScriptFile(name, WizardScript(name, type, lines));
  } catch (const EScriptInput& e) {
    // A negative Line is raised to 0 to make a valid array index.
    const auto k = static_cast<size_t>(std::max(e.Line, 0));
    QWidget* control = e.Box == TWizardBox::wbName    ? static_cast<QWidget*>(ScrName)
                       : e.Box == TWizardBox::wbSheet ? static_cast<QWidget*>(Sheets[k])
                       : e.Box == TWizardBox::wbRows  ? static_cast<QWidget*>(Rows[k])
                       : e.Box == TWizardBox::wbCols  ? static_cast<QWidget*>(Cols[k])
                                                      : static_cast<QWidget*>(AppTo[k]);
    // Returning here skips hide(), so the user can correct the input in place.
    return RaiseError(control, QString::fromUtf8(e.what()));
  }
  hide();
}

}  // namespace korvane
