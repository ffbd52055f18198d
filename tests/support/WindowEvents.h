#pragma once
// The event loop's work between two commands, and the paint events each widget receives; for
// tests and benchmarks of shown windows (they link Qt Widgets).
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <unordered_map>
#include <vector>

namespace korvane::test {

// Delivers what the message loop would between two commands (layouts, paints, deferred deletes)
// until a pass delivers no event.
inline void RunUntilIdle() {
  struct TCount : QObject {
    int events = 0;
    bool eventFilter(QObject*, QEvent*) override {
      ++events;
      return false;
    }
  } count;
  qApp->installEventFilter(&count);
  for (int pass = 0; pass < 1000; ++pass) {
    count.events = 0;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (count.events == 0) break;
  }
  qApp->removeEventFilter(&count);
}

// Counts the paint events delivered to every widget while it lives.
class TPaintCounter : public QObject {
 public:
  TPaintCounter() { qApp->installEventFilter(this); }
  ~TPaintCounter() override { qApp->removeEventFilter(this); }
  TPaintCounter(const TPaintCounter&) = delete;
  TPaintCounter& operator=(const TPaintCounter&) = delete;

  struct RPaints {
    QWidget* widget;
    int paints;
  };
  // The widgets painted since the last Reset among `roots` and the widgets inside them, with their
  // paint counts, in the order they were first painted.
  std::vector<RPaints> Within(std::initializer_list<const QWidget*> roots) const {
    std::vector<RPaints> out;
    for (QWidget* w : order_) {
      const auto it = counts_.find(w);
      if (it == counts_.end() || !it->second.widget) continue;
      for (const QWidget* r : roots)
        if (r && (r == w || r->isAncestorOf(w))) {
          out.push_back({w, it->second.paints});
          break;
        }
    }
    return out;
  }
  void Reset() {
    counts_.clear();
    order_.clear();
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && o->isWidgetType()) {
      auto* w = static_cast<QWidget*>(o);
      RCount& c = counts_[w];
      if (!c.widget) {  // new, or a widget made where a gone one was
        if (c.paints == 0) order_.push_back(w);
        c = {w, 0};
      }
      ++c.paints;
    }
    return false;
  }

 private:
  struct RCount {
    QPointer<QWidget> widget;
    int paints = 0;
  };
  std::unordered_map<QWidget*, RCount> counts_;
  std::vector<QWidget*> order_;
};

}  // namespace korvane::test
