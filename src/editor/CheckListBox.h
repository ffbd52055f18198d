#pragma once
#include <QFrame>
#include <QString>
#include <QStringList>
#include <QStyleOptionViewItem>
#include <vector>

class QScrollBar;

namespace korvane {

// A list of items with tick boxes laid out top to bottom in columns that scroll sideways;
// ClickCheck fires when the user (not the code) changes a tick, after the item has become the
// current one. It keeps its items in a plain vector and paints them itself: a table panel has two
// of these, and a file opens with many panels.
class TCheckListBox : public QFrame {
  Q_OBJECT
 public:
  TCheckListBox(int columns, QWidget* parent = nullptr);
  ~TCheckListBox() override;

  int Count() const { return static_cast<int>(items_.size()); }
  QString Text(int i) const { return Valid(i) ? items_[static_cast<size_t>(i)].text : QString(); }
  bool Checked(int i) const { return Valid(i) && items_[static_cast<size_t>(i)].checked; }
  void SetChecked(int i, bool on);  // no ClickCheck
  void Add(const QString& text, bool checked = false);
  // Takes item i out; no item is current afterwards when it was the current one.
  void Remove(int i);
  void Clear();
  // Whether the items' texts are exactly `texts`, in their order.
  bool HasTexts(const QStringList& texts) const;
  // Makes the items one per text, in order, each ticked as the last item of that text was
  // (unticked when there was none); no ClickCheck. Where the current item ends up is the caller's
  // to set.
  void Fill(const QStringList& texts);
  int ItemIndex() const { return current_; }
  // Makes item i the current one (-1, or an index past the items: none).
  void SetItemIndex(int i);
  // The item at `p` (in the list's own coordinates), -1 for none.
  int ItemAt(const QPoint& p) const;
  // Where item i and its tick box are drawn now, in the list's coordinates (empty for no item).
  QRect ItemRect(int i) const;
  QRect TickRect(int i) const;
  // Scrolls sideways until item i's column is in view.
  void ScrollTo(int i);
  // The sideways scroll bar; none until the columns first overflow.
  QScrollBar* ScrollBar() const { return bar_; }

 signals:
  void ClickCheck(int index);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool event(QEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  struct RItem {
    QString text;
    bool checked = false;
  };
  // Where the items go at the list's present size: read afresh, as a hidden list is resized
  // without being told.
  struct RLayout {
    QRect area;                   // the items' part: inside the frame, above the scroll bar
    int width = 20, height = 13;  // an item's
    int rows = 1;                 // items a column
    bool overflow = false;        // more columns than are in view
    int maxFirst = 0, first = 0;  // the leftmost column in view
  };
  bool Valid(int i) const { return i >= 0 && i < Count(); }
  RLayout Layout() const;
  // ItemRect at a layout already read.
  QRect ItemRect(int i, const RLayout& g) const;
  // The sideways scroll bar and the leftmost column follow the list's size and item count.
  void Relayout();
  QStyleOptionViewItem ItemOption(int i, const QRect& rect) const;
  void ScrollToColumn(int first);
  // The user's tick change of item i.
  void Toggle(int i);
  // The current item moved by the user: into view, and drawn there.
  void MoveTo(int i);

  std::vector<RItem> items_;
  int columns_;
  int current_ = -1;
  int first_ = 0;     // the leftmost column in view, as last scrolled to
  int pressed_ = -1;  // the item whose tick box the left button went down on
  int wheel_ = 0;     // wheel turns not yet scrolled, in eighths of a degree
  QScrollBar* bar_ = nullptr;
};

}  // namespace korvane
