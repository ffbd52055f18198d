#include "editor/CheckListBox.h"

#include <QResizeEvent>

namespace korvane {

TCheckListBox::TCheckListBox(int columns, QWidget* parent) : QListWidget(parent), columns_(columns) {
  setFlow(QListView::TopToBottom);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
    if (quiet_) return;
    const int i = row(it);
    setCurrentRow(i);
    emit ClickCheck(i);
  });
}

void TCheckListBox::SetChecked(int i, bool on) {
  if (!item(i)) return;
  quiet_ = true;
  item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  quiet_ = false;
}

void TCheckListBox::Add(const QString& text, bool checked) {
  quiet_ = true;
  auto* it = new QListWidgetItem(text, this);
  it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  quiet_ = false;
}

int TCheckListBox::ItemAt(const QPoint& p) const {
  QListWidgetItem* it = itemAt(p);
  return it ? row(it) : -1;
}

void TCheckListBox::resizeEvent(QResizeEvent* e) {
  QListWidget::resizeEvent(e);
  const int w = columns_ > 0 ? viewport()->width() / columns_ : viewport()->width();
  setGridSize(QSize(std::max(w, 20), 17));
}

}  // namespace korvane
