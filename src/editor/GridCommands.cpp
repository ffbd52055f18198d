// Commands on the current grid: search, select all, clipboard, clone, delete marks, name
// freezing, and the grid's right-click and double-click.
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <algorithm>
#include <string>
#include <vector>

#include "base/TextHelpers.h"
#include "editor/Dialogs.h"
#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/SecondaryWindows.h"
#include "editor/Shell.h"
#include "gamefile/GameFile.h"
#include "grid/core/KRVStringGrid.h"
#include "grid/view/GridClipboard.h"
#include "grid/view/GridView.h"

namespace korvane {

namespace {

// Only the ASCII letters are folded: accented letters compare as they are.
std::string AsciiLower(std::string s) {
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

struct TCriterion {
  bool active = false;
  int col = 0;
  std::string text;  // lower-cased
};

TCriterion CriterionOf(const QLineEdit* edit, const QComboBox* list, const TKRVStringGrid& grid) {
  TCriterion c;
  c.col = list->currentIndex();
  // The state column (entry 0) cannot be searched; a list out of step with the grid neither.
  c.active = !edit->text().isEmpty() && c.col >= 1 && c.col < grid.ColCount();
  c.text = AsciiLower(edit->text().toStdString());
  return c;
}

bool Matches(const TKRVStringGrid& grid, const TCriterion& c, int row) {
  return AsciiLower(grid.Cell(c.col, row)) == c.text;
}

// The first data row, top down, whose ID cell is exactly `id`; -1 for none.
int GetRow(const TKRVStringGrid& grid, const std::string& id) {
  for (int r = 1; r < grid.RowCount(); ++r)
    if (grid.Cell(1, r) == id) return r;
  return -1;
}

// A grid that has the input focus: its view, or nothing (the cell editor is not the grid).
TKRVStringGrid* FocusedGrid(QWidget* w) {
  if (auto* view = qobject_cast<TGridView*>(w)) return &view->Grid();
  return nullptr;
}

// A plain single-line edit box like the search boxes: not a grid's cell editor, not the edit
// field of a list.
QLineEdit* FocusedEditBox(QWidget* w) {
  auto* e = qobject_cast<QLineEdit*>(w);
  if (!e || dynamic_cast<TGridLineEdit*>(e) || qobject_cast<QComboBox*>(e->parentWidget())) return nullptr;
  return e;
}

// The model row a grid row shows (its identity, else its ID cell); an ID cell that is no integer
// is the conversion error.
int RecordOf(const TGameFile& file, const TKRVStringGrid& grid, int row) {
  (void)StrToInt(grid.Cell(1, row));
  return file.ModelRow(file.Grids.at(static_cast<size_t>(grid.Tag())), grid, row);
}

// The rows of the selection, fixed before anything changes.
std::pair<int, int> SelectedRows(const TKRVStringGrid& grid) {
  const TGridRect s = grid.Selection();
  return {s.Top, s.Bottom};
}

}  // namespace

TGameFile* TForm1::ActiveFile() const {
  const int i = FilesControl->currentIndex();
  if (i < 0 || i >= static_cast<int>(Files.size())) return nullptr;
  return Files[static_cast<size_t>(i)].Physical.get();
}

void TForm1::Search1Click() {
  Search1->setChecked(!Search1->isChecked());
  SrchPanel->setVisible(SrchPanel->isHidden());
}

namespace {
void Search(TForm1& w, int step) {
  TKRVStringGrid* g = Obj;
  if (!g || !g->HasCurrentCell()) return;
  const TCriterion c1 = CriterionOf(w.LName, w.ComboBox1, *g);
  const TCriterion c2 = CriterionOf(w.FName, w.ComboBox2, *g);
  if (!c1.active && !c2.active) return;
  for (int r = g->Row() + step; r >= 1 && r < g->RowCount(); r += step) {
    const bool hit =
        c1.active ? Matches(*g, c1, r) && (!c2.active || Matches(*g, c2, r)) : Matches(*g, c2, r);
    if (!hit) continue;
    if (g->VisibleRowCount() < g->RowCount() - g->FixedRows()) g->SetTopRow(std::max(r - 2, 1));
    g->SetRow(r);
    return;
  }
}
}  // namespace

void TForm1::SearchDownExecute() { Search(*this, +1); }
void TForm1::SearchUpExecute() { Search(*this, -1); }

void TForm1::SelectAllExecute() {
  if (Obj) Obj->SelectAll();
}

void TForm1::CopyToClipboardExecute() {
  QWidget* focus = QApplication::focusWidget();
  if (TKRVStringGrid* g = FocusedGrid(focus)) {
    korvane::CopyToClipboard(*g);  // the grid operation, not the action of that name
  } else if (QLineEdit* e = FocusedEditBox(focus)) {
    e->copy();
  }
}

void TForm1::PasteFromClipboardExecute() {
  QWidget* focus = QApplication::focusWidget();
  if (QLineEdit* e = FocusedEditBox(focus)) {
    e->paste();
    return;
  }
  TKRVStringGrid* g = FocusedGrid(focus);
  TGameFile* file = ActiveFile();
  if (!g || !file) return;
  g->CommitEdit();
  const int c0 = g->Col(), r0 = g->Row();
  int cols = 0, rows = 0;
  const int last = korvane::PasteFromClipboard(*g, cols, rows);
  if (!g->HasCurrentCell()) return;
  if (3 * cols > rows) {
    for (int r = r0; r < r0 + rows && r < g->RowCount(); ++r) file->SyncronizeRow(*g, r, -1);
  } else {
    for (int c = c0; c <= last; ++c) file->SyncronizeCol(*g, c, -1);
  }
}

void TForm1::CloneItemExecute() {
  TKRVStringGrid* g = Obj;
  TGameFile* file = ActiveFile();
  if (!g || !file || !g->HasCurrentCell()) return;
  const auto [top, bottom] = SelectedRows(*g);
  for (int r = top; r <= bottom; ++r) file->CloneGridRow(*g, r, RecordOf(*file, *g, r));
}

namespace {
void Mark(TForm1& w, bool deleted) {
  TKRVStringGrid* g = Obj;
  TGameFile* file = w.ActiveFile();
  if (!g || !file || !g->HasCurrentCell()) return;
  const auto [top, bottom] = SelectedRows(*g);
  for (int r = top; r <= bottom; ++r) {
    const int id = RecordOf(*file, *g, r);
    if (deleted)
      file->MarkDeleted(g->Tag(), id);
    else
      file->UnDelete(g->Tag(), id);
    g->SetCell(0, r, deleted ? TKRVStringGrid::DeleteMark : "");
  }
  // The current row lies in the selection: it shows the marker over its new state.
  g->PutMarkerOn(g->Row());
}
}  // namespace

void TForm1::DeleteExecute() { Mark(*this, true); }
void TForm1::UndeleteExecute() { Mark(*this, false); }

void TForm1::FixNamesExecute() {
  FixNames->setChecked(!FixNames->isChecked());
  for (RFile& f : Files) f.UI->FixNames();
}

void TForm1::GlobalEditor1Click() {
  if (!GEForm) return;
  GEForm->show();
  GEForm->raise();
  GEForm->activateWindow();
}

void TForm1::ContextPopup(TKRVStringGrid& grid, int x, int y) {
  const TGridRect s = grid.Selection();
  if (s.Left != s.Right || s.Top != s.Bottom) return;  // the commands act on the selected block
  const TGridCoord cell = grid.MouseCoord(x, y);
  if (cell.X < 0 || cell.Y < grid.FixedRows() || !grid.HasCurrentCell()) return;
  // A state or ID cell makes only its row current: a fixed cell never becomes current.
  if (cell.X >= grid.FixedCols()) grid.SetCol(cell.X);
  grid.SetRow(cell.Y);
}

void TForm1::GridDblClick(TKRVStringGrid& grid) {
  if (!(QGuiApplication::keyboardModifiers() & Qt::ControlModifier)) {
    grid.DefaultDblClick();
    return;
  }
  if (!grid.HasCurrentCell()) return;
  const RColumn& def = grid.ColumnDef(grid.Col());
  if (def.CType == ftColor) {
    const std::string s = grid.Cell(grid.Col(), grid.Row());
    auto part = [&](size_t at) {
      return StrToInt("$" + (at < s.size() ? s.substr(at, 2) : std::string())) & 0xFF;
    };
    const int r = part(0), g = part(2), b = part(4);
    const std::optional<QColor> picked = Dialogs().PickColor(this, QColor(r, g, b));
    if (!picked) return;
    TGameFile* file = ActiveFile();
    if (!file) return;
    const QString rgb = QString("%1%2%3")
                            .arg(picked->red(), 2, 16, QChar('0'))
                            .arg(picked->green(), 2, 16, QChar('0'))
                            .arg(picked->blue(), 2, 16, QChar('0'))
                            .toUpper();
    grid.SetCell(grid.Col(), grid.Row(), rgb.toStdString());
    file->SyncronizeCell(grid, grid.Col(), grid.Row(), -1);
  } else if (def.CType == ftLink) {
    const int i = FilesControl->currentIndex();
    if (i < 0 || i >= static_cast<int>(Files.size())) return;
    TSingleFile* ui = Files[static_cast<size_t>(i)].UI;
    const size_t L = def.Link;
    TKRVStringGrid* target = ui->TableGrid(L);
    if (!target) return;  // a link past the file's table tabs leads nowhere
    const int r = GetRow(*target, grid.Cell(grid.Col(), grid.Row()));
    if (r < 1) return;  // "-1", or the record is filtered out: the clicked grid stays current
    Obj = target;
    target->SetRow(r);
    target->SetTopRow(std::max(r - 2, 1));
    ui->ShowTableQuietly(static_cast<int>(L));
    FillInComboboxes(Obj);
  }
}

}  // namespace korvane
