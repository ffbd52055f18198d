#pragma once
#include <QListWidget>
#include <QStringList>

namespace korvane {

// A list of items with tick boxes laid out in columns; ClickCheck fires when the user (not the
// code) changes a tick, after the item has become the selected one.
class TCheckListBox : public QListWidget {
  Q_OBJECT
 public:
  TCheckListBox(int columns, QWidget* parent = nullptr);
  ~TCheckListBox() override;

  int Count() const { return count(); }
  QString Text(int i) const { return item(i) ? item(i)->text() : QString(); }
  bool Checked(int i) const { return item(i) && item(i)->checkState() == Qt::Checked; }
  void SetChecked(int i, bool on);  // no ClickCheck
  void Add(const QString& text, bool checked = false);
  // Whether the items' texts are exactly `texts`, in their order.
  bool HasTexts(const QStringList& texts) const;
  // Makes the items one per text, in order, each ticked as the last item of that text was
  // (unticked when there was none); no ClickCheck. Items already in their place stay. Where the
  // current item ends up is the caller's to set.
  void Fill(const QStringList& texts);
  int ItemIndex() const { return currentRow(); }
  void SetItemIndex(int i) { setCurrentRow(i); }
  int ItemAt(const QPoint& p) const;

 signals:
  void ClickCheck(int index);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  // Item size and the sideways scroll bar follow the list's size and item count.
  void Relayout();

  int columns_;
  bool quiet_ = false;
  bool filling_ = false;  // Fill lays the list out once, after its last item
};

}  // namespace korvane
