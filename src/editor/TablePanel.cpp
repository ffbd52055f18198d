#include "editor/TablePanel.h"

#include <QContextMenuEvent>
#include <QVBoxLayout>

#include "base/GameFileError.h"
#include "editor/Dialogs.h"
#include "editor/FilterEditor.h"
#include "editor/Fonts.h"
#include "editor/MainWindow.h"
#include "editor/Panels.h"
#include "editor/Shell.h"
#include "gamefile/FilterApply.h"
#include "gamefile/FilterFiles.h"
#include "gamefile/Filters.h"
#include "gamefile/GameFile.h"
#include "grid/core/KRVStringGrid.h"
#include "grid/view/GridView.h"

namespace korvane {

namespace {
// A caption panel at the left of an area: a bold caption and the "-" collapse button.
QFrame* SidePanel(QWidget* parent, const QString& caption, QLabel*& label, QPushButton*& toggle) {
  // A height of -1 leaves the height free, so only the width is fixed here.
  auto* side = CreamPanel(parent, -1);
  side->setFixedWidth(136);
  label = new QLabel(caption, side);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setGeometry(30, 0, 106, 24);  // right of the collapse button
  SetCaptionFont(label, Tahoma(12, true));
  toggle = new QPushButton(QStringLiteral("-"), side);
  toggle->setGeometry(0, 0, 29, 15);
  return side;
}

// A tick list whose double click and right click the panel handles itself.
class TPanelList : public TCheckListBox {
 public:
  TPanelList(int columns, QWidget* parent, std::function<void(QPoint)> dbl, std::function<void(QPoint)> ctx)
      : TCheckListBox(columns, parent), dbl_(std::move(dbl)), ctx_(std::move(ctx)) {}

 protected:
  // The base handling is left out here and for the right click, so only the callback acts. An
  // empty callback means nothing happens, as for a right click on GroupFilter, which is given
  // nullptr.
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    if (dbl_) dbl_(e->position().toPoint());
  }
  void contextMenuEvent(QContextMenuEvent* e) override {
    if (ctx_) ctx_(e->pos());
  }

 private:
  std::function<void(QPoint)> dbl_, ctx_;
};
}  // namespace

// Returns the text "ERROR!" for a missing filter, after telling the user. Callers must compare
// with it before they use the line.
std::string ReadFilter(const QString& Name) {
  const auto line = ReadFilterFile(Name.toStdString());
  if (!line) {
    Dialogs().ShowError(Form1, "Filter " + Name + " Not Found!");
    return "ERROR!";
  }
  return *line;
}

TTable::TTable(TGameFile& file, std::unique_ptr<TKRVStringGrid> grid, std::function<void(TTable&)> wireView,
               QWidget* parent)
    : QWidget(parent), file_(file), grid_(std::move(grid)), wireView_(std::move(wireView)) {
  // The pop-up's commands exist with the panel: the filter timer enables them on every panel.
  Apply1 = new QAction(QStringLiteral("Apply"), this);
  Revoke1 = new QAction(QStringLiteral("Revoke"), this);
  New1 = new QAction(QStringLiteral("New..."), this);
  Edit1 = new QAction(QStringLiteral("Edit..."), this);
  Delete1 = new QAction(QStringLiteral("Delete"), this);
  for (QAction* a : {Apply1, Revoke1, Edit1, Delete1}) a->setEnabled(false);
  connect(Apply1, &QAction::triggered, this, Guarded(&TTable::Apply1Click));
  connect(Revoke1, &QAction::triggered, this, Guarded(&TTable::Revoke1Click));
  connect(New1, &QAction::triggered, this, Guarded(&TTable::New1Click));
  connect(Edit1, &QAction::triggered, this, Guarded(&TTable::Edit1Click));
  connect(Delete1, &QAction::triggered, this, Guarded(&TTable::Delete1Click));
  grid_->OnSelectCell = [this](TStringGrid&, int col, int row) { return SelectCell(col, row); };
  // The safeguard: an edit still waiting when something rewrites the rows is copied back too.
  grid_->OnCommitEdit = [this](TKRVStringGrid& g, int col, int row) {
    RunCommand(this, [&] { file_.SyncronizeCell(g, col, row, -1); });
  };
}

std::function<void()> TTable::Guarded(void (TTable::*command)()) {
  return [this, command] {
    TCommandGuard busy;
    RunCommand(this, [&] { (this->*command)(); });
  };
}

std::function<void(QPoint)> TTable::Guarded(void (TTable::*command)(const QPoint&)) {
  return [this, command](QPoint p) {
    TCommandGuard busy;
    RunCommand(this, [&] { (this->*command)(p); });
  };
}

TTable::~TTable() {
  // The view refers to the grid: it goes first.
  delete view_;
  view_ = nullptr;
}

void TTable::setVisible(bool visible) {
  // Made before the panel shows, so they show with it.
  if (visible) Build();
  QWidget::setVisible(visible);
}

void TTable::Build() {
  if (view_) return;
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Panel3 = CreamPanel(this, 75);
  auto* row3 = new QHBoxLayout(Panel3);
  row3->setContentsMargins(0, 0, 0, 0);
  row3->setSpacing(0);
  Panel4 = SidePanel(Panel3, QStringLiteral("Filters"), FiltersCaption, FilterB);
  Button1 = new QPushButton(QStringLiteral("New"), Panel4);
  Button1->setFont(Tahoma(10));
  Button1->setGeometry(4, 26, 126, 35);
  // A double click on a list item runs as a command: its error is shown, the folder timers wait.
  RowFilter = new TPanelList(4, Panel3, Guarded(&TTable::RowFilterDblClick),
                             [this](QPoint p) { RowFilterContextPopup(p); });
  // The filters listed while the panel was not yet made: none is ticked or selected then.
  RowFilter->Fill(filterNames_);
  filterNames_.clear();
  // At the left edge also while the list is hidden and leaves the row to it.
  row3->addWidget(Panel4, 0, Qt::AlignLeft);
  row3->addWidget(RowFilter, 1);
  layout->addWidget(Panel3);

  FiltersPopUp = new QMenu(this);
  FiltersPopUp->addAction(Apply1);
  FiltersPopUp->addAction(Revoke1);
  FiltersPopUp->addSeparator();
  FiltersPopUp->addAction(New1);
  FiltersPopUp->addAction(Edit1);
  FiltersPopUp->addSeparator();
  FiltersPopUp->addAction(Delete1);

  Panel1 = CreamPanel(this, 75);
  auto* row1 = new QHBoxLayout(Panel1);
  row1->setContentsMargins(0, 0, 0, 0);
  row1->setSpacing(0);
  Panel2 = SidePanel(Panel1, QStringLiteral("Column Filter"), GroupsCaption, Button2);
  GroupFilter = new TPanelList(3, Panel1, Guarded(&TTable::GroupFilterDblClick), nullptr);
  row1->addWidget(Panel2, 0, Qt::AlignLeft);
  row1->addWidget(GroupFilter, 1);
  layout->addWidget(Panel1);
  // A table of a single column group has nothing to hide: no group list.
  if (grid_->Groups && grid_->Groups->size() > 1) {
    for (const RGroup& g : *grid_->Groups) GroupFilter->Add(QString::fromStdString(g.name), true);
  } else {
    Panel1->hide();
  }

  view_ = new TGridView(*grid_, this);
  layout->addWidget(view_, 1);

  connect(FilterB, &QPushButton::clicked, this, &TTable::FilterBClick);
  connect(Button2, &QPushButton::clicked, this, &TTable::Button2Click);
  connect(Button1, &QPushButton::clicked, this, Guarded(&TTable::Button1Click));
  connect(RowFilter, &TCheckListBox::ClickCheck, this, Guarded(&TTable::RowFilterClickCheck));
  connect(GroupFilter, &TCheckListBox::ClickCheck, this, Guarded(&TTable::GroupFilterClickCheck));
  if (wireView_) wireView_(*this);
}

// Applies one filter line to the rows as they stand, on top of the filters already in force. A
// malformed line can throw EGameFile: ReNewFilters catches it for each filter, the other callers
// let it pass.
void TTable::Narrow(const std::string& line, const QString& name) {
  if (ApplyFilter(file_, *grid_, line, false, -1, name.toStdString()) == TFilterOutcome::foNoMatch)
    Dialogs().ShowMessage(Form1, QString::fromLatin1(kNoItemsSatisfyFilter));
}

void TTable::RefillFilters(const QStringList& names) {
  for (QAction* a : {Apply1, Revoke1, Edit1, Delete1}) a->setEnabled(!names.isEmpty());
  // A panel not yet made has nothing ticked or selected: the names are all its list will hold.
  if (!RowFilter) {
    filterNames_ = names;
    return;
  }
  // An unchanged listing keeps its items, ticks and selection as a rebuild would give them.
  if (!RowFilter->HasTexts(names)) {
    const int keep = RowFilter->ItemIndex();
    RowFilter->Fill(names);
    RowFilter->SetItemIndex(RowFilter->Count() > 0 ? std::min(RowFilter->Count() - 1, keep) : -1);
  }
}

void TTable::ReNewFilters() {
  ApplyFilter(file_, *grid_, std::string_view(), true);
  for (int i = 0; RowFilter && i < RowFilter->Count(); ++i) {
    if (!RowFilter->Checked(i)) continue;
    const std::string line = ReadFilter(RowFilter->Text(i));
    if (line == "ERROR!") continue;
    // A malformed filter is skipped like a missing one: the other ticked filters still apply.
    try {
      Narrow(line, RowFilter->Text(i));
    } catch (const EGameFile& e) {
      Dialogs().ShowError(Form1, QString::fromStdString(e.what()));
    }
  }
}

// Works on the selected item, so a caller has to set the selection and the tick first. Ticking
// needs just the one new filter; unticking needs the full rerun.
void TTable::RowFilterClickCheck() {
  const int i = RowFilter->ItemIndex();
  if (i < 0) return;
  if (RowFilter->Checked(i)) {
    const std::string line = ReadFilter(RowFilter->Text(i));
    if (line != "ERROR!") Narrow(line, RowFilter->Text(i));
  } else {
    ReNewFilters();
  }
}

// Follows the path of a click on the tick box. A filter that is already ticked is read and applied
// once more.
void TTable::Apply1Click() {
  const int i = RowFilter->ItemIndex();
  if (i < 0) return;
  RowFilter->SetChecked(i, true);
  RowFilterClickCheck();
}

// Even for an unticked filter this runs ReNewFilters, which reads the ticked ones from their files
// again.
void TTable::Revoke1Click() {
  const int i = RowFilter->ItemIndex();
  if (i < 0) return;
  RowFilter->SetChecked(i, false);
  RowFilterClickCheck();
}

void TTable::Button1Click() {
  CreateFilterForm->Reset(QString(), true);
  // An accepted dialog with Appliance off ends here too: this method then neither lists nor
  // applies the filter.
  if (CreateFilterForm->exec() != QDialog::Accepted || !CreateFilterForm->Appliance->isChecked()) return;
  const QString name = CreateFilterForm->FilterName->text();
  RowFilter->Add(name, true);
  if (const std::string line = ReadFilter(name); line != "ERROR!") Narrow(line, name);
}

void TTable::Edit1Click() {
  const int i = RowFilter->ItemIndex();
  if (i < 0) return;
  // Taken before the dialog opens, since it tells below whether the filter's old text has already
  // shaped the rows.
  const bool ticked = RowFilter->Checked(i);
  CreateFilterForm->Reset(QString(), ticked);
  CreateFilterForm->LoadFromFile(RowFilter->Text(i));
  if (CreateFilterForm->exec() != QDialog::Accepted) return;
  // The list may have been refilled under the dialog: find the item again by its name.
  const QString name = CreateFilterForm->FilterName->text();
  // The old position is tried first, then the whole list. If the name is not found, item stays -1
  // and no tick is changed.
  int item = i < RowFilter->Count() && RowFilter->Text(i) == name ? i : -1;
  for (int k = 0; item < 0 && k < RowFilter->Count(); ++k)
    if (RowFilter->Text(k) == name) item = k;
  const bool apply = CreateFilterForm->Appliance->isChecked();
  // A filter in force narrowed the rows by its old text, so all ticked filters must run again,
  // with the tick set beforehand because ReNewFilters reads it. A filter not in force can simply
  // be added.
  if (ticked) {
    if (item >= 0) RowFilter->SetChecked(item, apply);
    ReNewFilters();
  } else {
    // With apply off the "ERROR!" text is used without reading the file, so nothing is narrowed.
    // The tick follows afterwards, so it stays off if Narrow throws.
    if (const std::string line = apply ? ReadFilter(name) : "ERROR!"; line != "ERROR!") Narrow(line, name);
    if (item >= 0) RowFilter->SetChecked(item, apply);
  }
}

void TTable::Delete1Click() {
  const int i = RowFilter->ItemIndex();
  if (i < 0) return;
  // Name and tick are read while i still refers to this item; after Remove it no longer does.
  const QString name = RowFilter->Text(i);
  const bool ticked = RowFilter->Checked(i);
  // Throws before the list is touched, so the item and its tick stay.
  if (!DeleteFilterFile(name.toStdString()))
    throw std::runtime_error("Cannot delete the filter \"" + name.toStdString() + "\": its file is gone");
  // As in a list box of the window system, no item is selected after the selected one goes.
  RowFilter->Remove(i);
  // Runs after Remove, so the deleted filter is no longer among the ticked ones. An unticked
  // filter had no part in the rows.
  if (ticked) ReNewFilters();
}

void TTable::RowFilterContextPopup(const QPoint& pos) {
  const int i = RowFilter->ItemAt(pos);
  // The menu's commands act on the selected item, so a right click selects the one under the
  // pointer. On empty space the earlier selection stays and the menu applies to it.
  if (i >= 0) RowFilter->SetItemIndex(i);
  FiltersPopUp->popup(RowFilter->mapToGlobal(pos));
}

void TTable::RowFilterDblClick(const QPoint& pos) {
  const int i = RowFilter->ItemAt(pos);
  if (i < 0) return;
  RowFilter->SetChecked(i, !RowFilter->Checked(i));
  // The selection has to be set before RowFilterClickCheck, which looks only at the selected item.
  RowFilter->SetItemIndex(i);
  RowFilterClickCheck();
}

namespace {
// The button's text is the only record of the state: "-" means open, "|" folded. The folded height
// of 18 still holds the 15 high button, and 75 is the height the areas are created with.
void Collapse(QFrame* area, QLabel* caption, QWidget* list, QPushButton* button) {
  if (button->text() == "-") {
    area->setFixedHeight(18);
    SetCaptionFont(caption, Tahoma(10));
    list->hide();
    button->setText(QStringLiteral("|"));
  } else {
    area->setFixedHeight(75);
    SetCaptionFont(caption, Tahoma(12, true));
    list->show();
    button->setText(QStringLiteral("-"));
  }
}
}  // namespace

void TTable::FilterBClick() { Collapse(Panel3, FiltersCaption, RowFilter, FilterB); }
void TTable::Button2Click() { Collapse(Panel1, GroupsCaption, GroupFilter, Button2); }

void TTable::GroupFilterClickCheck() {
  const int i = GroupFilter->ItemIndex();
  if (i < 0 || !grid_ || !grid_->Groups || i >= static_cast<int>(grid_->Groups->size())) return;
  const RGroup& g = (*grid_->Groups)[static_cast<size_t>(i)];
  const bool shown = GroupFilter->Checked(i);
  // A group covers _from up to _from + num - 1: with _from 5 and num 3 these are columns 5, 6 and
  // 7. Columns outside the grid are skipped.
  for (int c = g._from; c < g._from + g.num && c < grid_->ColCount(); ++c) {
    if (c < 0) continue;
    // A width of -1 hides the column. Its earlier width is not kept, so ticking the group again
    // gives 150 for strings and the default width for other types.
    if (!shown)
      grid_->SetColWidth(c, -1);
    else
      grid_->SetColWidth(c, grid_->ColumnDef(c).DType == dtString ? 150 : grid_->DefaultColWidth());
  }
}

void TTable::GroupFilterDblClick(const QPoint& pos) {
  const int i = GroupFilter->ItemAt(pos);
  if (i < 0 || !grid_ || !grid_->Groups || i >= static_cast<int>(grid_->Groups->size())) return;
  const RGroup& g = (*grid_->Groups)[static_cast<size_t>(i)];
  if (g._from >= grid_->ColCount()) return;
  grid_->SetLeftCol(std::max(g._from - 1, grid_->FixedCols()));
  // A column frozen with the names cannot be current: the first scrollable one stands for it.
  if (grid_->HasCurrentCell()) grid_->SetCol(std::max(g._from, grid_->FixedCols()));
}

// ACol and ARow name the cell being entered and go to the status bar. The cell copied back is the
// grid's current one, Col() and Row(), and only when the grid is marked Updated. The result is
// always true, so no move is refused here.
bool TTable::SelectCell(int ACol, int ARow) {
  if (Form1) Form1->SetStatus("(" + QString::number(ACol) + ";" + QString::number(ARow) + ")", 3);
  if (grid_ && grid_->Updated)
    RunCommand(this, [&] { file_.SyncronizeCell(*grid_, grid_->Col(), grid_->Row(), -1); });
  return true;
}

}  // namespace korvane
