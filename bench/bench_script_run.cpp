// A script run over a full-size association file as the user starts one: the main window shown,
// the script file in the Scripts folder, a mouse click on its entry of the RADU menu, until the
// event loop is idle again. Two scripts: one that changes nothing and one that changes one column
// of the players table (every row's weight). Each run is the first after a fresh open of the file,
// since what a run leaves in memory shows on that run. The runs take turns with the floor (one
// read of the file plus its CRC-32) in one process; every figure is the median over the rounds.
//
//   bench_script_run [ROUNDS]   (15 by default)
//
// Heap added: the heap in use (mallinfo2, mapped blocks included) once the run has ended and every
// deferred delete has run, less the same just before the run; per byte of the file.
#include <QApplication>
#include <QMenu>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "editor/Dialogs.h"
#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/Shell.h"
#include "grid/core/KRVStringGrid.h"
#include "support/TestData.h"

using namespace korvane;
using namespace korvane::bench;

namespace {

// A message or an error during a run: the run measured is not the one meant.
class TNoMessages : public TDialogs {
 public:
  void ShowMessage(QWidget*, const QString& text) override { Fail(text); }
  void ShowError(QWidget*, const QString& text) override { Fail(text); }

 private:
  [[noreturn]] static void Fail(const QString& text) {
    std::fprintf(stderr, "message during the run: %s\n", text.toStdString().c_str());
    std::abort();
  }
};

struct RScript {
  const char* name;
  const char* text;
  std::vector<double> heap;  // bytes added by each run
};

int ColumnOf(const TKRVStringGrid& g, const std::string& caption) {
  for (int c = 0; c < g.ColCount(); ++c)
    if (g.Cell(c, 0) == caption) return c;
  std::abort();
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc == 2 ? std::atoi(argv[1]) : 15;
  if (argc > 2 || rounds < 1) {
    std::fprintf(stderr, "usage: bench_script_run [ROUNDS]\n");
    return 2;
  }
  TBenchProgram program;
  TNoMessages noMessages;
  SetDialogs(&noMessages);
  Form1->show();
  Settle();
  const auto path = program.WriteFullSize(test::FixtureKind::Association, "full.FXG");
  const double size = static_cast<double>(std::filesystem::file_size(path));
  const QStringList paths = OpenPaths(path);
  RScript scripts[2] = {
      {"Nothing", "ulsh x: int; puschla x 1 := veschle.", {}},
      {"OneColumn",
       "ulsh i: int; puschla i valli 0 ran Players_Num - 1 taran tu "
       "puschla Players[i].Weight Players[i].Weight + 1 := ; veschle; veschle.",
       {}},
  };
  std::filesystem::create_directories(program.path() / "Scripts");
  for (const RScript& s : scripts)
    test::WriteFileBytes(program.path() / "Scripts" / (std::string(s.name) + ".RADU"), s.text);
  Form1->RADUSyncTimer();  // the menu as the Scripts folder's timer builds it

  std::size_t columnTexts = 0;  // bytes of the weight texts the second script writes
  auto run = [&](RScript& s) {
    Form1->OpenFiles(paths);
    Settle();
    const long long before = HeapInUse();
    const double t = ClickMenuEntry(*Form1->RADU1, s.name);
    s.heap.push_back(static_cast<double>(HeapInUse() - before));
    const TKRVStringGrid& players = *Files[0].UI->TableGrid(0);
    const int weight = ColumnOf(players, "Weight");
    if (s.name == std::string("OneColumn")) {
      if (players.Cell(weight, 1) != "161") std::abort();  // the fixture's weight is 160
      columnTexts = 0;
      for (int r = 1; r < players.RowCount(); ++r) columnTexts += players.CellText(weight, r).size();
    } else if (players.Cell(weight, 1) != "160") {
      std::abort();
    }
    Form1->CloseFile(0);
    Settle();
    return t;
  };
  const std::function<double()> runs[3] = {[&] { return FloorSeconds(path); },
                                           [&] { return run(scripts[0]); }, [&] { return run(scripts[1]); }};
  // The page cache, the program's first-use costs (the grammar, fonts) and the heap's first growth.
  for (const auto& r : runs) r();
  for (RScript& s : scripts) s.heap.clear();

  std::vector<double> t[3], ratio[2];
  for (int i = 0; i < rounds; ++i) {
    const std::vector<double> round = PairedRound(i, runs);
    for (int m = 0; m < 3; ++m) t[m].push_back(round[size_t(m)]);
    for (int m = 0; m < 2; ++m) ratio[m].push_back(round[size_t(m) + 1] / round[0]);
  }
  std::printf("file %.0f bytes, floor %.2f ms (%d paired rounds)\n", size, 1e3 * Median(t[0]), rounds);
  for (int m = 0; m < 2; ++m)
    std::printf("script %-10s run %7.2f ms, heap added %9.0f bytes\n", scripts[m].name,
                1e3 * Median(t[m + 1]), Median(scripts[m].heap));
  std::printf("the changed column's texts: %zu bytes\n", columnTexts);
  std::printf("ratios: median of paired rounds [first quartile .. third quartile]\n");
  for (int m = 0; m < 2; ++m) {
    const RSpread r = Quartiles(ratio[m]);
    const RSpread h = Quartiles(scripts[m].heap);
    std::printf("script %-10s heap added / file size  %6.3f  [%.3f .. %.3f]\n", scripts[m].name,
                h.median / size, h.low / size, h.high / size);
    std::printf("script %-10s run / floor             %6.2f  [%.2f .. %.2f]\n", scripts[m].name, r.median,
                r.low, r.high);
  }
  SetDialogs(nullptr);
  return 0;
}
