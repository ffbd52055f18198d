#include "editor/GlobalEditor.h"

#include <QShowEvent>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/TextHelpers.h"
#include "editor/Dialogs.h"
#include "editor/DropDowns.h"
#include "editor/FilePanel.h"
#include "editor/Fonts.h"
#include "editor/MainWindow.h"
#include "editor/Shell.h"
#include "editor/WindowPlacement.h"
#include "gamefile/GameFile.h"
#include "grid/core/KRVStringGrid.h"

namespace korvane {

namespace {

// The three steps below round as the x87 extended format does; with a long double of 53 bits
// (MSVC; Windows and macOS on ARM64) or 113 bits (Linux on ARM64) some cells would get other texts.
static_assert(std::numeric_limits<long double>::radix == 2 && std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended format with its 64-bit mantissa: build with GCC or "
              "Clang for x86-64 (on Windows: MinGW-w64)");

// v changed by p percent, in extended precision, rounded half to even and written as a whole
// number; none when the result has no such form.
std::optional<std::string> Percentage(long double v, long double p) {
  long double x = v * p;
  x = x / 100;
  x = x + v;
  const long double n = std::nearbyintl(x);  // the default rounding: a half goes to the even integer
  if (!std::isfinite(n) || std::fabs(n) >= 9.2e18L) return std::nullopt;
  return std::to_string(static_cast<long long>(n));
}

// v + d in extended precision, written in the general form with at most 15 significant digits.
std::string Increment(long double v, long double d) { return FormatFloat15(static_cast<double>(v + d)); }

}  // namespace

TGEForm::TGEForm(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
  setWindowTitle(QStringLiteral("Global Editor"));
  setFont(Tahoma(8));
  setFixedSize(269, 175);

  Column = new QLabel(QStringLiteral("Column"), this);
  Column->move(68, 10);
  Value = new QLabel(QStringLiteral("Value"), this);
  Value->move(208, 10);
  QComboBox** lists[5] = {&CB1, &CB2, &CB3, &CB4, &CB5};
  QLineEdit** boxes[5] = {&E1, &E2, &E3, &E4, &E5};
  for (int k = 0; k < 5; ++k) {
    const int y = 26 + 20 * k;
    auto* cb = new QComboBox(this);
    cb->setEditable(false);
    SetDropDownCount(cb, 15);
    cb->setGeometry(8, y, 155, 21);
    *lists[k] = cb;
  }
  for (int k = 0; k < 5; ++k) {
    auto* e = new QLineEdit(this);
    e->setAlignment(Qt::AlignRight);
    e->setGeometry(180, 26 + 20 * k, 80, 21);
    *boxes[k] = e;
  }
  Replace = new QPushButton(QStringLiteral("Replace"), this);
  Replace->setGeometry(8, 140, 75, 25);
  Reset = new QPushButton(QStringLiteral("Reset"), this);
  Reset->setGeometry(185, 140, 75, 25);
  Close = new QPushButton(QStringLiteral("Close"), this);
  Close->setGeometry(88, 140, 75, 25);

  QWidget* order[] = {CB1, CB2, CB3, CB4, CB5, E1, E2, E3, E4, E5, Replace, Reset, Close};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(Replace, &QPushButton::clicked, this, [this] { RunCommand(this, [this] { ReplaceClick(); }); });
  connect(Reset, &QPushButton::clicked, this, &TGEForm::ResetClick);
  connect(Close, &QPushButton::clicked, this, &TGEForm::CloseClick);
  FormCreate();
}

TGEForm::~TGEForm() { FormDestroy(); }

void TGEForm::FormCreate() {
  CBoxes = {CB1, CB2, CB3, CB4, CB5};
  Edits = {E1, E2, E3, E4, E5};
}

void TGEForm::FormDestroy() {
  CBoxes = {};
  Edits = {};
}

TForm1* TGEForm::Main() const { return MainWindowOf(*this); }

void TGEForm::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (e->spontaneous()) return;
  FillInComboboxes();
  CentreOnParent(*this);
}

void TGEForm::FillInComboboxes() {
  QStringList items;
  if (TForm1* m = Main()) items = TextsOf(m->ComboBox1);
  for (QComboBox* cb : CBoxes) {
    if (!cb) continue;
    const int i = cb->currentIndex();
    SetTexts(cb, items);
    cb->setCurrentIndex(std::min(i, cb->count() - 1));
  }
}

void TGEForm::ResetClick() {
  for (QComboBox* cb : CBoxes) cb->setCurrentIndex(0);
  for (QLineEdit* e : Edits) e->clear();
}

void TGEForm::CloseClick() { hide(); }

void TGEForm::ReplaceClick() {
  TKRVStringGrid* grid = Obj;
  TForm1* main = Main();
  TGameFile* file = main ? main->ActiveFile() : nullptr;
  if (!grid || !file) return;
  grid->CommitEdit();  // a typed edit goes into its record before the rows change under it

  // The new texts are gathered per column first (a later pair sees what an earlier one wrote) and
  // reach the grid only once every pair went through, so a stopped command leaves the grid as it
  // stands in the records.
  std::map<int, std::vector<std::string>> staged;
  auto column = [&](int c) -> std::vector<std::string>& {
    auto it = staged.find(c);
    if (it == staged.end()) {
      std::vector<std::string> cells;
      for (int r = 1; r < grid->RowCount(); ++r) cells.push_back(grid->Cell(c, r));
      it = staged.emplace(c, std::move(cells)).first;
    }
    return it->second;
  };

  for (size_t k = 0; k < CBoxes.size(); ++k) {
    const int c = CBoxes[k]->currentIndex();
    const std::string t = Edits[k]->text().toStdString();
    if (c <= 0) continue;
    if (c == 1) {
      Dialogs().ShowMessage(this, QStringLiteral("Records' Keys Can't Be Modified!"));
      Edits[k]->setFocus();
      continue;
    }
    if (t.empty() || c >= grid->ColCount()) continue;
    const RColumn& def = grid->ColumnDef(c);
    auto refuse = [&] {
      Dialogs().ShowMessage(this, QStringLiteral("Incorrect Value!"));
      Edits[k]->setFocus();
    };
    if (t.front() == '+' || t.front() == '-') {
      const bool percent = t.back() == '%';
      const std::optional<double> d =
          TryStrToFloat(percent ? std::string_view(t).substr(0, t.size() - 1) : t);
      if (!d) return refuse();
      for (std::string& cell : column(c)) {
        const long double v = StrToFloat(cell);  // a cell that is no number stops the command
        const std::optional<std::string> text = percent ? Percentage(v, *d) : Increment(v, *d);
        if (text && def.Check(*text)) cell = *text;
      }
    } else {
      if (!def.Check(t)) return refuse();
      for (std::string& cell : column(c)) cell = t;
    }
  }

  for (auto& [c, cells] : staged)
    for (size_t i = 0; i < cells.size(); ++i) grid->SetCell(c, static_cast<int>(i) + 1, std::move(cells[i]));
  file->Syncronize(*grid, -1);
}

}  // namespace korvane
