// Sorting the players grid by a click on a caption, as the user does it: the program's main window
// shown, a full-size association file opened through the open command, the players tab in view
// and painted, then a mouse press and release on the caption cell, delivered as the window system
// delivers them (through the window, to the widget under the pointer). Ascending (the first click
// on a column, rows in record order) and descending (the second click), for an Int, a Double and
// a String column.
//
//   bench_sort [ROUNDS]   (101 by default)
//
// Each round runs, in an order that rotates from round to round: the click on the grid; the same
// press and release on an idle widget (a plain window that does nothing with it); std::sort of the
// same keys (the column's values as 64-bit integers, doubles or its texts, read before the clock
// starts) as the rows stand before the click, in the direction the grid sorts them; std::sort of
// the column's keys in record order, ascending, as the file holds them; the floor (one read of the
// file plus its CRC-32). For the ascending click the two are the same keys and one sort; before
// the descending click the rows stand ascending already, which std::sort reverses quickly. A click
// is timed twice: until the press and release are handled (the rows sorted, the repaint asked
// for), and until the resulting repaint is done and the event loop is idle. Every ratio is the
// median over the rounds of that round's ratio, with its quartiles.
#include <QApplication>
#include <QTabWidget>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "base/TextHelpers.h"
#include "editor/Dialogs.h"
#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/Shell.h"
#include "editor/TablePanel.h"
#include "grid/core/KRVStringGrid.h"
#include "grid/view/GridView.h"

using namespace korvane;
using namespace korvane::bench;

namespace {

// The open dialog answers with the one file.
class TOpenDialog : public TDialogs {
 public:
  explicit TOpenDialog(QString path) : path_(std::move(path)) {}
  QStringList OpenFiles(QWidget*, const QString&, const QStringList&) override { return {path_}; }

 private:
  QString path_;
};

// Counts the paint events a widget gets.
class TPaints : public QObject {
 public:
  explicit TPaints(QWidget& w) { w.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }
};

// A click timed until it is handled, and until the repaint it asks for is done and nothing waits.
struct RClickTime {
  double handled = 0, idle = 0;
};

RClickTime TimeClick(const RPointer& at) {
  RClickTime t;
  const auto t0 = Clock::now();
  at.Click();
  t.handled = SecondsSince(t0);
  Settle();
  t.idle = SecondsSince(t0);
  return t;
}

struct RCase {
  const char* type;
  int col = -1;
  bool up = true;
};

struct RFigures {
  std::vector<double> raw, net, netRecord, floor, rawPaint, netPaint, floorPaint;
  std::vector<double> click, clickPaint, idle, idlePaint, sort, sortRecord, fileFloor;
};

void Print(const char* what, const std::vector<double>& v) {
  const RSpread s = Quartiles(v);
  std::printf("  %-66s %6.2fx  [%.2f .. %.2f]\n", what, s.median, s.low, s.high);
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc == 2 ? std::atoi(argv[1]) : 101;
  if (argc > 2 || rounds < 1) {
    std::fprintf(stderr, "usage: bench_sort [ROUNDS >= 1]\n");
    return 2;
  }
  TBenchProgram program;
  const auto path = program.WriteFullSize(test::FixtureKind::Association, "full.FXG");
  TOpenDialog dialog(OpenPaths(path)[0]);
  SetDialogs(&dialog);
  Form1->show();
  Settle();
  Form1->Open1->trigger();
  Settle();
  SetDialogs(nullptr);
  if (Files.size() != 1 || Files[0].UI->RosterControl->currentIndex() != 0) {
    std::fprintf(stderr, "bench_sort: the file did not open on its players tab\n");
    return 1;
  }
  TTable& table = *Files[0].UI->Tables[0];  // the players table comes first
  TKRVStringGrid& grid = *table.Grid();
  TGridView& view = *table.View();
  if (!view.isVisible()) {
    std::fprintf(stderr, "bench_sort: the players grid is not shown\n");
    return 1;
  }

  RCase cases[6] = {{"Int"}, {"Int"}, {"Double"}, {"Double"}, {"String"}, {"String"}};
  for (int c = 2; c < grid.ColCount(); ++c) {
    const RColumn& d = grid.ColumnDef(c);
    // An Int column with many equal texts, the first Double column, a name column.
    if (cases[0].col < 0 && d.DType == dtInt && d.MaxV - d.MinV >= 20 && d.MaxV - d.MinV <= 200)
      cases[0].col = c;
    if (cases[2].col < 0 && d.DType == dtDouble) cases[2].col = c;
    if (cases[4].col < 0 && d.CType == ftName && d.DType == dtString) cases[4].col = c;
  }
  for (int i = 0; i < 6; i += 2) {
    cases[i + 1].col = cases[i].col;
    cases[i + 1].up = false;
    if (cases[i].col < 0) {
      std::fprintf(stderr, "bench_sort: no %s column in the players table\n", cases[i].type);
      return 1;
    }
  }

  // The rows as the open left them, to start each click from.
  std::vector<TTextRow> rows;
  std::vector<int> ids;
  for (int r = 0; r < grid.RowCount(); ++r) {
    rows.push_back(grid.RowTexts(r));
    ids.push_back(grid.RowId(r));
  }
  auto restore = [&] {
    grid.SortBy(1);  // the sort column of a grid just filled
    for (size_t r = 0; r < rows.size(); ++r) grid.SetRowCells(int(r), rows[r], ids[r]);
  };

  // The idle widget: a plain window of the grid's size that nothing happens in.
  QWidget idle;
  idle.setAttribute(Qt::WA_ShowWithoutActivating);
  idle.resize(view.size());
  idle.show();
  Form1->activateWindow();
  Settle();
  const RPointer idleAt = PointerAt(idle, idle.rect().center());
  TPaints paints(*view.viewport());

  std::printf("players grid: %d rows, view %dx%d, %d paired rounds per case\n", grid.RowCount() - 1,
              view.viewport()->width(), view.viewport()->height(), rounds);
  std::vector<RFigures> results;
  for (const RCase& k : cases) {
    // The user scrolls the column into view once; each click then starts from the rows as opened.
    restore();
    grid.SetLeftCol(k.col);
    Settle();
    const RPointer at = PointerAt(*view.viewport(), view.CellRect(k.col, 0).center());
    const std::string caption = grid.Cell(k.col, 0);
    const std::string marked = std::string(k.up ? kSortUp : kSortDown) + caption;
    // The keys as the grid reads them: as the rows stand before the timed click, and in record order.
    struct RKeys {
      std::vector<int64_t> ints;
      std::vector<double> doubles;
      std::vector<std::string> texts;
    } keys, recordKeys, sorted;
    auto readKeys = [&](RKeys& to) {
      to = RKeys();
      const DataType type = grid.ColumnDef(k.col).DType;
      for (int r = 1; r < grid.RowCount(); ++r) {
        const std::string t = grid.Cell(k.col, r);
        if (type == dtInt) to.ints.push_back(TryStrToInt(t.empty() ? std::string_view("0") : t).value_or(0));
        if (type == dtDouble) to.doubles.push_back(TryStrToFloat(t).value_or(0));
        if (type == dtString) to.texts.push_back(t);
      }
    };
    // std::sort of a fresh copy of the keys, made before the clock starts.
    auto sortKeys = [&](const RKeys& from, bool up) {
      sorted = from;
      const auto t0 = Clock::now();
      if (up) {
        std::sort(sorted.ints.begin(), sorted.ints.end());
        std::sort(sorted.doubles.begin(), sorted.doubles.end());
        std::sort(sorted.texts.begin(), sorted.texts.end());
      } else {
        std::sort(sorted.ints.begin(), sorted.ints.end(), std::greater<>());
        std::sort(sorted.doubles.begin(), sorted.doubles.end(), std::greater<>());
        std::sort(sorted.texts.begin(), sorted.texts.end(), std::greater<>());
      }
      return SecondsSince(t0);
    };
    // Rows as opened and painted; for the descending case sorted ascending by a first click.
    auto prepare = [&] {
      restore();
      Settle();
      if (!k.up) {
        at.Click();
        Settle();
      }
      at.Hover();
      Settle();
    };
    restore();
    readKeys(recordKeys);
    prepare();
    readKeys(keys);

    RFigures f;
    RClickTime idleTime;
    const std::function<double()> runs[5] = {
        [&] {
          prepare();
          const int before = paints.count;
          const RClickTime t = TimeClick(at);
          if (paints.count == before || grid.Cell(k.col, 0) != marked) {
            std::fprintf(stderr, "bench_sort: the click did not sort and repaint the grid\n");
            std::exit(1);
          }
          f.clickPaint.push_back(t.idle);
          return t.handled;
        },
        [&] {
          idleAt.Hover();
          Settle();
          idleTime = TimeClick(idleAt);
          f.idlePaint.push_back(idleTime.idle);
          return idleTime.handled;
        },
        [&] { return sortKeys(keys, k.up); },
        // Before an ascending click the rows stand in record order: the same keys, sorted once (a
        // second sort of them right after the first would find the branches learnt).
        [&] { return k.up ? 0.0 : sortKeys(recordKeys, true); }, [&] { return FloorSeconds(path); }};
    // First-use costs (glyphs, the heap's first growth) are no part of the figure.
    for (int i = 0; i < 3; ++i) PairedRound(i, runs);
    f = RFigures();
    for (int i = 0; i < rounds; ++i) {
      const std::vector<double> t = PairedRound(i, runs);
      const double click = t[0], idleClick = t[1], sort = t[2], sortRecord = k.up ? sort : t[3], floor = t[4];
      const double paint = f.clickPaint.back(), idlePaint = f.idlePaint.back();
      f.click.push_back(click);
      f.idle.push_back(idleClick);
      f.sort.push_back(sort);
      f.sortRecord.push_back(sortRecord);
      f.fileFloor.push_back(floor);
      f.raw.push_back(click / sort);
      f.net.push_back((click - idleClick) / sort);
      f.netRecord.push_back((click - idleClick) / sortRecord);
      f.floor.push_back(click / floor);
      f.rawPaint.push_back(paint / sort);
      f.netPaint.push_back((paint - idlePaint) / sort);
      f.floorPaint.push_back(paint / floor);
    }
    std::printf(
        "%-6s column %3d %-10s click %6.1f us (to idle %6.1f us)  idle widget %4.1f us (to idle %4.1f us)  "
        "std::sort %5.1f us (record order %5.1f us)  floor %6.1f us\n",
        k.type, k.col, k.up ? "ascending" : "descending", 1e6 * Median(f.click), 1e6 * Median(f.clickPaint),
        1e6 * Median(f.idle), 1e6 * Median(f.idlePaint), 1e6 * Median(f.sort), 1e6 * Median(f.sortRecord),
        1e6 * Median(f.fileFloor));
    std::fflush(stdout);
    results.push_back(std::move(f));
  }
  // The grid as the user left it.
  restore();
  Settle();

  std::printf("ratios: median of paired rounds [first quartile .. third quartile]\n");
  for (size_t i = 0; i < results.size(); ++i) {
    const RCase& k = cases[i];
    const RFigures& f = results[i];
    std::printf("%s column, %s:\n", k.type, k.up ? "ascending" : "descending");
    Print("click handled / std::sort of the keys as the rows stand", f.raw);
    Print("click handled, less the idle click / the same", f.net);
    Print("click handled, less the idle click / std::sort in record order", f.netRecord);
    Print("click handled / floor", f.floor);
    Print("click until repainted and idle / std::sort as the rows stand", f.rawPaint);
    Print("click until repainted and idle, less the idle click / the same", f.netPaint);
    Print("click until repainted and idle / floor", f.floorPaint);
  }
  // The goal's figure: the Int column, the click handled, less the idle widget's, over std::sort of
  // the column's values as the file holds them; and over std::sort of the keys as the rows stand.
  std::printf(
      "sort of the players Int column by a click, less an idle click / std::sort of its values in record "
      "order: ascending %.2fx, descending %.2fx; / std::sort of the keys as the rows stand: ascending "
      "%.2fx, descending %.2fx\n",
      Median(results[0].netRecord), Median(results[1].netRecord), Median(results[0].net),
      Median(results[1].net));
  return 0;
}
