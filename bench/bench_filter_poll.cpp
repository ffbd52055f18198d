// One tick of the filter-folder polling with a full association file open in the program's main
// window (offscreen, shown, every table tab looked at once, so every panel's list is made) and 50
// or 200 filter files, the folder unchanged or changed before each tick, against the floor of
// reading that file with one read call and CRC-32ing it, interleaved in one process. The last lines print the
// medians of the paired runs: the tick in milliseconds, its ratio to the floor, and the 200/50 ratio that
// shows whether it grows linearly.
#include <benchmark/benchmark.h>

#include <QTabWidget>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "base/ProgramPath.h"
#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/Shell.h"
#include "editor/TablePanel.h"
#include "gamefile/FilterFiles.h"

using namespace korvane;
using namespace korvane::bench;
namespace fs = std::filesystem;

namespace {

// The program's windows over a temporary program folder with a full association file open.
struct TProgram {
  TBenchProgram program;
  fs::path file = program.WriteFullSize(test::FixtureKind::Association, "full.FXG");
  int tables = 0;

  TProgram() {
    Form1->show();
    Form1->OpenFiles(OpenPaths(file));
    Settle();
    for (const RFile& f : Files) {
      tables += static_cast<int>(f.UI->Tables.size());
      // A panel makes its lists when first shown: the user has looked at every table.
      for (int i = f.UI->RosterControl->count() - 1; i >= 0; --i) {
        f.UI->RosterControl->setCurrentIndex(i);
        Settle();
      }
    }
  }

  // Exactly `n` filter files in the Filters folder, a few ticked in every table.
  void SetFilters(int n) {
    fs::remove_all(FiltersFolder());
    for (int i = 0; i < n; ++i) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "Filter %03d", i);  // "Filter 025x" sorts among them
      WriteFilterFile(buf, "1,>=," + std::to_string(i) + ";");
    }
    Form1->FiltersSyncTimer();
    for (RFile& f : Files)
      for (TTable* t : f.UI->Tables)
        for (int i = 0; i < t->RowFilter->Count(); i += 25) t->RowFilter->SetChecked(i, true);
  }
};

TProgram& Program() {
  static TProgram p;
  return p;
}

// In milliseconds, as the figures print.
double Floor() { return 1e3 * FloorSeconds(Program().file); }

double Tick() {
  const auto start = Clock::now();
  Form1->FiltersSyncTimer();
  return 1e3 * SecondsSince(start);
}

// Paired runs: the floor and one tick, the two taking turns to go first. With `changed`, a filter
// file comes or goes before each pair (outside the timing), so every list is rebuilt.
std::vector<double> RunPaired(benchmark::State& state, int filters, bool changed,
                              std::vector<double>& floors) {
  Program().SetFilters(filters);
  std::vector<double> ticks;
  const std::function<double()> runs[2] = {Floor, Tick};
  int round = 0;
  bool extra = false;
  for (auto _ : state) {
    if (changed) {
      extra = !extra;
      if (extra)
        WriteFilterFile("Filter 025x", "1,>=,0;");
      else
        DeleteFilterFile("Filter 025x");
    }
    const std::vector<double> t = PairedRound(round++, runs);
    floors.push_back(t[0]);
    ticks.push_back(t[1]);
  }
  state.counters["tick_ms"] = Median(ticks);
  state.counters["tables"] = Program().tables;
  return ticks;
}

// Medians by (filters, changed); the floor over every pair.
std::vector<double> g_ticks[2][2], g_floor;

void BM_FilterPollTick(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const bool changed = state.range(1) != 0;
  g_ticks[n == 200][changed] = RunPaired(state, n, changed, g_floor);
}
BENCHMARK(BM_FilterPollTick)
    ->ArgsProduct({{50, 200}, {0, 1}})
    ->ArgNames({"filters", "changed"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  if (!RunBenchmarks(argc, argv)) return 1;
  const double floor = Median(g_floor);
  std::printf("floor (one read + crc32 of %lld bytes): %.3f ms\n",
              static_cast<long long>(fs::file_size(Program().file)), floor);
  for (int changed = 0; changed < 2; ++changed) {
    const char* what = changed ? "after a change of the folder" : "unchanged folder";
    const double t50 = Median(g_ticks[0][changed]), t200 = Median(g_ticks[1][changed]);
    for (auto [n, t] : {std::pair{50, t50}, std::pair{200, t200}})
      std::printf("filter poll tick, %s, %d tables, %d filters: %.3f ms (%.2fx the floor)\n", what,
                  Program().tables, n, t, floor > 0 ? t / floor : 0);
    std::printf("filter poll tick, %s, 200 / 50 filters: %.2f (4.00 is linear)\n", what,
                t50 > 0 ? t200 / t50 : 0);
  }
  return 0;
}
