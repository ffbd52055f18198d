#pragma once
#include <QTabBar>

namespace korvane {

// The strip of file tabs: every tab 200 x 30 pixels, drawn by us with its caption and a close mark
// ("✕", "✖" while the mouse is over it). Releasing any mouse button on the mark asks to close.
class TFilesTabBar : public QTabBar {
  Q_OBJECT
 public:
  explicit TFilesTabBar(QWidget* parent = nullptr);

  // Top of the caption and of the mark in strip coordinates: (30 - text height) div 2 + 1.
  int MarkTop() const;
  QSize MarkSize() const;
  // Where tab i's caption is drawn: from 10 pixels in to clear of the mark.
  QRect CaptionRect(int i) const;
  // Whether the point lies on the close mark of tab i (the click zone) or in its hover zone.
  bool OnMark(int i, const QPoint& p) const;
  bool InHoverZone(int i, const QPoint& p) const;

 signals:
  void CloseRequested(int index);

 protected:
  QSize tabSizeHint(int index) const override;
  QSize minimumTabSizeHint(int index) const override;
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
};

}  // namespace korvane

#include <QTabWidget>

namespace korvane {

// The page control of the file tabs, with the owner-drawn strip above.
class TFilesControl : public QTabWidget {
  Q_OBJECT
 public:
  explicit TFilesControl(QWidget* parent = nullptr) : QTabWidget(parent) {
    bar_ = new TFilesTabBar(this);
    setTabBar(bar_);
    // No frame around the pages: the style's frame costs more to paint than the rest of a file tab.
    setDocumentMode(true);
  }
  TFilesTabBar* Bar() const { return bar_; }

 private:
  TFilesTabBar* bar_;
};

}  // namespace korvane
