/*
 * Draws tickable texts in columns that fill downwards and scroll sideways by whole columns.
 * Painting, hit testing and scrolling work from Layout(), which computes the geometry afresh from
 * the present size, font and item count, so no stored rectangle can go stale. Adding or removing
 * items ends in Relayout(), which stores the clamped first column and brings the scroll bar in
 * line. Mouse and keys move the current item through MoveTo() and change ticks through Toggle(),
 * the one place that emits the signal.
 */
#include "editor/CheckListBox.h"

#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QWheelEvent>
#include <algorithm>

namespace korvane {

// At least one column, as Layout() divides by the number.
TCheckListBox::TCheckListBox(int columns, QWidget* parent) : QFrame(parent), columns_(std::max(columns, 1)) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setFocusPolicy(Qt::WheelFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

TCheckListBox::~TCheckListBox() = default;

// Changes no member: first_ is clamped only in the result. Width, height and rows stay above zero
// even for a list without any size, because callers divide by them.
TCheckListBox::RLayout TCheckListBox::Layout() const {
  RLayout g;
  g.area = contentsRect();
  g.width = std::max(g.area.width() / columns_, 20);
  // Items 13 pixels high, unless the font or the tick box needs more.
  g.height =
      std::max({13, fontMetrics().height(), style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this)});
  g.rows = std::max(1, g.area.height() / g.height);
  // The bar shows only when the columns overflow, so it takes no row away while everything fits.
  g.overflow = Count() > g.rows * columns_;
  if (g.overflow) {
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar_);
    g.area.setBottom(g.area.bottom() - bar);
    g.rows = std::max(1, g.area.height() / g.height);
  }
  // Rounded up. With 3 columns, items 13 high and an area 100 high, 7 rows hold 21 items; a 22nd
  // brings the bar. If that takes 16 pixels, 6 rows remain, 22 items need 4 columns, and maxFirst
  // is 1.
  const int columns = (Count() + g.rows - 1) / g.rows;
  g.maxFirst = std::max(0, columns - columns_);
  g.first = std::clamp(first_, 0, g.maxFirst);
  return g;
}

void TCheckListBox::Relayout() {
  const RLayout g = Layout();
  first_ = g.first;
  if (g.overflow && !bar_) {
    bar_ = new QScrollBar(Qt::Horizontal, this);
    bar_->setFocusPolicy(Qt::NoFocus);
    connect(bar_, &QScrollBar::valueChanged, this, [this](int v) { ScrollToColumn(v); });
  }
  if (bar_) {
    if (g.overflow) {
      const QRect inner = contentsRect();
      bar_->setGeometry(inner.left(), g.area.bottom() + 1, inner.width(), inner.bottom() - g.area.bottom());
      bar_->setRange(0, g.maxFirst);
      bar_->setPageStep(columns_);
      bar_->setValue(first_);
    }
    bar_->setVisible(g.overflow);
  }
  update();
}

void TCheckListBox::SetChecked(int i, bool on) {
  if (!Valid(i)) return;
  items_[static_cast<size_t>(i)].checked = on;
  update(ItemRect(i));
}

void TCheckListBox::Add(const QString& text, bool checked) {
  items_.push_back({text, checked});
  Relayout();
}

void TCheckListBox::Remove(int i) {
  if (!Valid(i)) return;
  items_.erase(items_.begin() + i);
  // The index follows its item: with item 5 current, removing item 2 makes it 4.
  if (current_ == i)
    current_ = -1;
  else if (current_ > i)
    --current_;
  // The index may now mean another item, which a later release must not toggle.
  pressed_ = -1;
  Relayout();
}

void TCheckListBox::Clear() {
  items_.clear();
  current_ = -1;
  pressed_ = -1;
  Relayout();
}

bool TCheckListBox::HasTexts(const QStringList& texts) const {
  if (Count() != texts.size()) return false;
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)].text != texts[i]) return false;
  return true;
}

void TCheckListBox::Fill(const QStringList& texts) {
  QHash<QString, bool> ticks;  // by text; the last item of a text decides
  ticks.reserve(Count());
  for (const RItem& it : items_) ticks.insert(it.text, it.checked);
  items_.clear();
  items_.reserve(static_cast<size_t>(texts.size()));
  // A ticked "A" and an unticked "B" filled with B, C, A leave only A ticked. A text given twice
  // gets the same tick twice.
  for (const QString& t : texts) items_.push_back({t, ticks.value(t, false)});
  // The index is kept, not the item, so a different text may now be current.
  if (current_ >= Count()) current_ = -1;
  pressed_ = -1;
  Relayout();
}

void TCheckListBox::SetItemIndex(int i) {
  const int now = Valid(i) ? i : -1;
  if (now == current_) return;
  // Without a current item the rectangle is empty and nothing is repainted.
  update(ItemRect(current_));
  current_ = now;
  update(ItemRect(current_));
}

int TCheckListBox::ItemAt(const QPoint& p) const {
  const RLayout g = Layout();
  if (!g.area.contains(p)) return -1;
  const int row = (p.y() - g.area.top()) / g.height;
  // The strip below the last full row belongs to no item: 7 rows of 13 pixels leave 9 of 100
  // unused.
  if (row >= g.rows) return -1;
  // With 7 rows, width 100, height 13 and first column 1, a point 110 right and 30 down is in
  // column 2, row 2: item 16.
  const int i = (g.first + (p.x() - g.area.left()) / g.width) * g.rows + row;
  return Valid(i) ? i : -1;
}

QRect TCheckListBox::ItemRect(int i) const { return ItemRect(i, Layout()); }

// The reverse of ItemAt(). Items in columns scrolled out of view get rectangles outside the area,
// not empty ones.
QRect TCheckListBox::ItemRect(int i, const RLayout& g) const {
  if (!Valid(i)) return QRect();
  return {g.area.left() + (i / g.rows - g.first) * g.width, g.area.top() + i % g.rows * g.height, g.width,
          g.height};
}

// Painting and TickRect() share these options, so the tick box that reacts to the mouse is the one
// drawn.
QStyleOptionViewItem TCheckListBox::ItemOption(int i, const QRect& rect) const {
  QStyleOptionViewItem opt;
  opt.initFrom(this);
  opt.widget = this;
  opt.rect = rect;
  opt.font = font();
  opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  opt.textElideMode = Qt::ElideRight;
  opt.viewItemPosition = QStyleOptionViewItem::OnlyOne;
  opt.showDecorationSelected = style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, this);
  opt.palette.setCurrentColorGroup(!isEnabled()       ? QPalette::Disabled
                                   : isActiveWindow() ? QPalette::Active
                                                      : QPalette::Inactive);
  const RItem& it = items_[static_cast<size_t>(i)];
  opt.text = it.text;
  opt.checkState = it.checked ? Qt::Checked : Qt::Unchecked;
  // initFrom() copied the whole widget's focus and hover; focus is put back below for the current
  // item alone.
  opt.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
  if (i == current_) {
    opt.state |= QStyle::State_Selected;
    if (hasFocus()) opt.state |= QStyle::State_HasFocus;
  }
  return opt;
}

QRect TCheckListBox::TickRect(int i) const {
  if (!Valid(i)) return QRect();
  const QStyleOptionViewItem opt = ItemOption(i, ItemRect(i));
  return style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, this);
}

void TCheckListBox::ScrollToColumn(int first) {
  const RLayout g = Layout();
  first = std::clamp(first, 0, g.maxFirst);
  if (first == g.first) return;
  // Stored before the bar is told: its valueChanged calls this method again, which then finds the
  // column in place and returns.
  first_ = first;
  if (bar_) bar_->setValue(first_);
  update();
}

// Scrolls no further than needed: with 3 columns from column 0, an item in column 4 makes column 2
// the first.
void TCheckListBox::ScrollTo(int i) {
  if (!Valid(i)) return;
  const RLayout g = Layout();
  const int column = i / g.rows;
  if (column < g.first)
    ScrollToColumn(column);
  else if (column >= g.first + columns_)
    ScrollToColumn(column - columns_ + 1);
}

void TCheckListBox::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  const RLayout g = Layout();
  p.fillRect(contentsRect(), palette().brush(QPalette::Base));
  p.save();
  // Keeps a partly visible last column off the frame and the scroll bar.
  p.setClipRect(g.area & e->rect());
  // The columns in view and the part of the next one that the rounding of the width leaves.
  const int from = g.first * g.rows;
  const int to = std::min(Count(), (g.first + columns_ + 1) * g.rows);
  for (int i = from; i < to; ++i) {
    const QRect r = ItemRect(i, g);
    if (!r.intersects(e->rect())) continue;
    const QStyleOptionViewItem opt = ItemOption(i, r);
    style()->drawControl(QStyle::CE_ItemViewItem, &opt, &p, this);
  }
  p.restore();
  // Drawn after restore(), since the clip to the items' area would cut the frame away.
  drawFrame(&p);
}

void TCheckListBox::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  Relayout();
}

void TCheckListBox::changeEvent(QEvent* e) {
  QFrame::changeEvent(e);
  // Both can change the item height, and with it the rows and the overflow.
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) Relayout();
}

bool TCheckListBox::event(QEvent* e) {
  // A double click is no second click on the tick box, also where a derived list handles it.
  if (e->type() == QEvent::MouseButtonDblClick) pressed_ = -1;
  return QFrame::event(e);
}

void TCheckListBox::Toggle(int i) {
  SetChecked(i, !Checked(i));
  // Emitted after the change, so a handler calling Checked() reads the new tick.
  emit ClickCheck(i);
}

void TCheckListBox::MoveTo(int i) {
  SetItemIndex(i);
  ScrollTo(i);
}

void TCheckListBox::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const int i = ItemAt(p);
  pressed_ = -1;
  if (i < 0) return;
  // Tested before MoveTo(), which may scroll. The press counts only if the same item is still
  // under the pointer afterwards.
  const bool onTick = e->button() == Qt::LeftButton && TickRect(i).contains(p);
  MoveTo(i);
  if (onTick && ItemAt(p) == i) pressed_ = i;
}

void TCheckListBox::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const int i = pressed_;
  pressed_ = -1;
  // The tick changes as a list's does: pressed and released on the same tick box.
  if (e->button() == Qt::LeftButton && i >= 0 && ItemAt(p) == i && TickRect(i).contains(p)) Toggle(i);
}

// QWidget's own handler would treat this as another press and set pressed_ again.
void TCheckListBox::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }

void TCheckListBox::keyPressEvent(QKeyEvent* e) {
  const int n = Count();
  const int i = current_;
  const int rows = Layout().rows;
  int to = 0;
  switch (e->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
      if (Valid(i)) Toggle(i);
      return;
    case Qt::Key_Up:
      to = std::max(i - 1, 0);
      break;
    case Qt::Key_Down:
      to = i < 0 ? 0 : std::min(i + 1, n - 1);
      break;
    case Qt::Key_Left:
      to = i < 0 ? 0 : i >= rows ? i - rows : i;
      break;
    case Qt::Key_Right:
      // Into the next column; its last item when the column is shorter.
      to = i < 0 ? 0 : i + rows < n ? i + rows : (n - 1) / rows > i / rows ? n - 1 : i;
      break;
    case Qt::Key_Home:
      to = 0;
      break;
    case Qt::Key_End:
      to = n - 1;
      break;
    default:
      QFrame::keyPressEvent(e);
      return;
  }
  // In an empty list End has computed -1, so there is nowhere to move.
  if (n > 0) MoveTo(to);
}

void TCheckListBox::wheelEvent(QWheelEvent* e) {
  const RLayout g = Layout();
  if (!g.overflow) {
    // Left to the parent, so that a scrolling area around the list can use the turn.
    e->ignore();
    return;
  }
  // A notch (120) a column, sideways whichever way the wheel turns.
  const QPoint d = e->angleDelta();
  wheel_ += std::abs(d.x()) > std::abs(d.y()) ? d.x() : d.y();
  // Small turns add up: three of 50 make one step and leave 30. Division rounds towards zero, so
  // -150 gives -1 and leaves -30.
  const int steps = wheel_ / 120;
  wheel_ -= steps * 120;
  if (steps != 0) ScrollToColumn(g.first - steps);
}

}  // namespace korvane
