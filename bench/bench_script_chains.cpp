// RADU scripts whose work is operator chains, each run as the user runs it: a click on its entry
// of the RADU menu of the program's main window (offscreen) with a full-size roster open, which
// takes the snapshots of every table, parses the script, builds and runs its tree and writes every
// table back. Against the floor (one read of the roster file plus its CRC-32), interleaved run by
// run in one process. The scripts: a loop whose body holds short chains (two or three links), a
// loop whose body is one chain of 1,000 links, an empty script (what every run costs besides its
// script) and one concatenation of 100,000 texts. The last lines print the medians: each run in
// milliseconds and its ratio to the floor.
#include <benchmark/benchmark.h>

#include <QMenu>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "RADU/ScriptWriter.h"
#include "editor/MainWindow.h"
#include "editor/Shell.h"
#include "support/TestData.h"

using namespace korvane;
using namespace korvane::bench;
namespace fs = std::filesystem;

namespace {

std::string Repeat(const std::string& piece, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += piece;
  return out;
}

struct TScriptCase {
  const char* name;  // the script's file name, without ".RADU"
  const char* what;  // as the figures print it
  std::string text;
};

const std::vector<TScriptCase>& Cases() {
  static const std::vector<TScriptCase> cases = {
      {"ShortChains", "a loop of 1,000,000 rounds over short chains",
       "ulsh x1, x2, i: int; puschla i valli 1 ran 1000000 taran tu puschla x1 (x1 + i * 3) % 1000003 := ; "
       "(i % 7 = 0) pulsan x2 x2 + 1 := veschle veschle."},
      {"LongChains", "a loop of 2,000 rounds over a chain of 1,000 links",
       "ulsh x1, i: int; puschla i valli 1 ran 2000 taran tu x1 i" + Repeat(" + i", 999) + " := veschle."},
      {"Empty", "an empty script (the snapshots and the write-back alone)", "puschla veschle."},
      {"TextChain", "one concatenation of 100,000 texts",
       "ulsh x1: int; puschla x1 \"ab\"" + Repeat(" + \"ab\"", 99999) + " := veschle."},
  };
  return cases;
}

// The program's windows with a full-size roster open and the scripts in the Scripts folder.
struct TProgram {
  TBenchProgram program;
  fs::path file = program.WriteFullSize(test::FixtureKind::Roster, "full.ROS");

  TProgram() {
    Form1->OpenFiles(OpenPaths(file));
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1)) std::abort();
    fs::create_directories(ScriptsFolder());
    for (const TScriptCase& c : Cases())
      test::WriteFileBytes(ScriptsFolder() / (std::string(c.name) + ".RADU"), c.text);
    Form1->RADUSyncTimer();
  }

  // A click on the script's entry of the RADU menu: the time until the run is over and the loop
  // is idle.
  double Click(const char* name) { return ClickMenuEntry(*Form1->RADU1, name); }
};

TProgram& Program() {
  static TProgram p;
  return p;
}

// In milliseconds, as the figures print.
std::vector<double> g_runs[4], g_floors[4];

void BM_ScriptByMenuClick(benchmark::State& state) {
  const size_t k = static_cast<size_t>(state.range(0));
  const TScriptCase& c = Cases()[k];
  TProgram& p = Program();
  const std::function<double()> runs[2] = {[&] { return 1e3 * FloorSeconds(p.file); },
                                           [&] { return 1e3 * p.Click(c.name); }};
  int round = 0;
  for (auto _ : state) {
    const std::vector<double> t = PairedRound(round++, runs);
    g_floors[k].push_back(t[0]);
    g_runs[k].push_back(t[1]);
    state.SetIterationTime(t[1] / 1e3);
  }
  state.counters["run_ms"] = Median(g_runs[k]);
  state.counters["floor_ms"] = Median(g_floors[k]);
}
BENCHMARK(BM_ScriptByMenuClick)
    ->DenseRange(0, 3)
    ->ArgName("script")
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!RunBenchmarks(argc, argv)) return 1;
  std::printf("floor (one read + crc32 of %lld bytes): %.3f ms\n",
              static_cast<long long>(fs::file_size(Program().file)), Median([] {
                std::vector<double> all;
                for (const auto& f : g_floors) all.insert(all.end(), f.begin(), f.end());
                return all;
              }()));
  for (size_t k = 0; k < Cases().size(); ++k) {
    if (g_runs[k].empty()) continue;
    const double run = Median(g_runs[k]), floor = Median(g_floors[k]);
    std::printf("script run by its menu entry, %s: %.1f ms (%.1fx the floor)\n", Cases()[k].what, run,
                floor > 0 ? run / floor : 0);
  }
  return 0;
}
