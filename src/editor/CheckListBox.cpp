#include "editor/CheckListBox.h"

#include <QHash>
#include <QResizeEvent>
#include <QSet>
#include <QStyle>
#include <algorithm>

namespace korvane {

TCheckListBox::TCheckListBox(int columns, QWidget* parent) : QListWidget(parent), columns_(columns) {
  setFlow(QListView::TopToBottom);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // The columns scroll sideways, and the bar shows only when they overflow, so it takes no row
  // away while everything fits.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(model(), signal, this, [this] { Relayout(); });
  connect(model(), &QAbstractItemModel::modelReset, this, [this] { Relayout(); });
  connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
    if (quiet_) return;
    const int i = row(it);
    setCurrentRow(i);
    emit ClickCheck(i);
  });
}

// The model outlives this part of the list while it is destroyed: it must not call back.
TCheckListBox::~TCheckListBox() { disconnect(model(), nullptr, this, nullptr); }

void TCheckListBox::SetChecked(int i, bool on) {
  if (!item(i)) return;
  quiet_ = true;
  item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  quiet_ = false;
}

namespace {
// Made whole before it joins a list, so the list hears of it once.
QListWidgetItem* NewItem(const QString& text, bool checked) {
  auto* it = new QListWidgetItem(text);
  it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  return it;
}
}  // namespace

void TCheckListBox::Add(const QString& text, bool checked) { addItem(NewItem(text, checked)); }

bool TCheckListBox::HasTexts(const QStringList& texts) const {
  if (count() != texts.size()) return false;
  for (int i = 0; i < count(); ++i)
    if (item(i)->text() != texts[i]) return false;
  return true;
}

void TCheckListBox::Fill(const QStringList& texts) {
  filling_ = true;
  quiet_ = true;
  // Each item's text and tick are read once (an item answers them through its data roles, which
  // costs more than the comparisons): `cur` and `on` follow the items as they are changed.
  QStringList cur;
  QList<bool> on;
  QHash<QString, bool> ticks;  // by text; the last item of a text decides
  cur.reserve(count());
  on.reserve(count());
  for (int i = 0; i < count(); ++i) {
    const QListWidgetItem* it = item(i);
    cur << it->text();
    on << (it->checkState() == Qt::Checked);
    ticks.insert(cur.back(), on.back());
  }
  const QSet<QString> wanted(texts.begin(), texts.end());
  for (int j = 0; j < texts.size(); ++j) {
    while (j < cur.size() && cur[j] != texts[j] && !wanted.contains(cur[j])) {
      delete takeItem(j);
      cur.removeAt(j);
      on.removeAt(j);
    }
    const bool checked = ticks.value(texts[j], false);
    if (j < cur.size() && cur[j] == texts[j]) {
      if (on[j] != checked) item(j)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    } else {
      insertItem(j, NewItem(texts[j], checked));
      cur.insert(j, texts[j]);
      on.insert(j, checked);
    }
  }
  while (count() > texts.size()) delete takeItem(count() - 1);
  quiet_ = false;
  filling_ = false;
  Relayout();
}

int TCheckListBox::ItemAt(const QPoint& p) const {
  QListWidgetItem* it = itemAt(p);
  return it ? row(it) : -1;
}

void TCheckListBox::resizeEvent(QResizeEvent* e) {
  QListWidget::resizeEvent(e);
  Relayout();
}

void TCheckListBox::Relayout() {
  if (filling_) return;
  const int columns = std::max(columns_, 1);
  const int w = (width() - 2 * frameWidth()) / columns;
  // Items 13 pixels high, unless the font or the tick box needs more.
  const int h =
      std::max({13, fontMetrics().height(), style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this)});
  const QSize grid(std::max(w, 20), h);
  if (gridSize() != grid) setGridSize(grid);
  const int rows = std::max(1, (height() - 2 * frameWidth()) / h);
  const auto bar = count() > rows * columns ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  if (horizontalScrollBarPolicy() != bar) setHorizontalScrollBarPolicy(bar);
}

}  // namespace korvane
