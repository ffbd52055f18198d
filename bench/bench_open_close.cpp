// Opening and closing a full-size association file again and again through the main window
// (offscreen, shown, events processed as the message loop would), with the heap in use (mapped
// blocks included) after every cycle: what a closed file leaves behind shows as growth from cycle to cycle.
//
//   bench_open_close [CYCLES]   (50 by default)
//
// The allocator runs as the program's own main leaves it: glibc's defaults, its per-thread caches
// on, so blocks they hold count as in use.
//
// Each cycle is also timed beside the floor (one read of the file plus its CRC-32), the two taking
// turns to go first. The last two lines are the growth per cycle: the mean over every cycle after
// the first, and the mean over the last half, once the program's caches have settled.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "editor/MainWindow.h"
#include "editor/Shell.h"

using namespace korvane;

int main(int argc, char** argv) {
  const int cycles = argc == 2 ? std::atoi(argv[1]) : 50;
  if (argc > 2 || cycles < 2) {
    std::fprintf(stderr, "usage: bench_open_close [CYCLES >= 2]\n");
    return 2;
  }
  std::vector<long long> heap;
  std::vector<double> ratios;
  {
    bench::TBenchProgram program;
    Form1->show();
    bench::Settle();
    const auto path = program.WriteFullSize(test::FixtureKind::Association, "full.FXG");
    const QStringList paths = bench::OpenPaths(path);

    heap.push_back(bench::HeapInUse());
    std::printf("before the first open: heap in use %lld bytes\n", heap.back());
    const std::function<double()> runs[2] = {[&] { return bench::FloorSeconds(path); },
                                             [&] {
                                               const auto t0 = bench::Clock::now();
                                               Form1->OpenFiles(paths);
                                               bench::Settle();
                                               Form1->Close1Click();
                                               bench::Settle();
                                               return bench::SecondsSince(t0);
                                             }};
    for (int i = 1; i <= cycles; ++i) {
      const std::vector<double> t = bench::PairedRound(i, runs);
      ratios.push_back(t[1] / t[0]);
      heap.push_back(bench::HeapInUse());
      std::printf("cycle %2d: heap in use %lld bytes (%+lld)\n", i, heap.back(),
                  heap.back() - heap[heap.size() - 2]);
    }
  }
  const int half = cycles / 2;
  std::printf("first cycle left %lld bytes\n", heap[1] - heap[0]);
  std::printf("open and close cycle / floor (one read + crc32 of the file): %.2fx\n", bench::Median(ratios));
  std::printf("open/close heap growth per cycle, mean over cycles 2 to %d: %.0f bytes\n", cycles,
              static_cast<double>(heap.back() - heap[1]) / (cycles - 1));
  std::printf("open/close heap growth per cycle, settled (cycles %d to %d): %.0f bytes\n", half + 1, cycles,
              static_cast<double>(heap.back() - heap[size_t(half)]) / (cycles - half));
  return 0;
}
