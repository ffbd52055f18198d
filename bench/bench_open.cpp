// Opening a full-size file of each kind, beside the floor of reading it: one read call of the
// whole file into a buffer plus zlib's CRC-32 over it. The three measurements of a round run one
// after the other in one process, on the same file, in an order that rotates from round to round;
// every ratio is the median over the rounds of the round's own ratio.
//
//   bench_open [ROUNDS]            the time of the open path, headless and with the windows
//   bench_open --memory KIND       bytes the open file adds to the program (VmHWM after the open
//                                  minus before), per byte of the file; KIND roster|association|
//                                  myplayer. One kind per process: freed heap of an earlier open
//                                  would hide the next one's growth.
#include <malloc.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "editor/MainWindow.h"
#include "editor/Shell.h"
#include "gamefile/FileKind.h"
#include "gamefile/RosterLoader.h"
#include "grid/core/KRVStringGrid.h"
#include "support/fixture/TableFixtures.h"

using namespace korvane;
using namespace korvane::bench;

namespace {

struct RKind {
  const char* name;
  test::FixtureKind kind;
  const char* file;
};
const RKind kKinds[] = {{"roster", test::FixtureKind::Roster, "full.ROS"},
                        {"association", test::FixtureKind::Association, "full.FXG"},
                        {"myplayer", test::FixtureKind::MyPlayer, "full.CMG"}};

// What the open command does without windows: the parsed file from disk and its grids.
double Headless(const std::filesystem::path& file) {
  const auto t0 = Clock::now();
  auto parsed = std::make_unique<VEDE2V10Uzidid>(file, PrefixLength(DefineFileType(file)));
  KrvStringGridArr grids = parsed->GetGrids();
  const auto t1 = Clock::now();
  if (grids.empty()) std::abort();
  return Seconds(t1 - t0);  // freeing them is no part of opening
}

void Close() {
  Form1->CloseFile(0);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The open command itself: parsed file, file tab, table panels, grid views.
double Windows(const std::filesystem::path& file) {
  const QStringList paths{QString::fromStdString(file.string())};
  const auto t0 = Clock::now();
  Form1->OpenFiles(paths);
  const auto t1 = Clock::now();
  Close();
  return Seconds(t1 - t0);
}

int Timing(int rounds) {
  TBenchProgram program;
  struct RResult {
    const char* name;
    double floor, headless, windows, rb, rc, rbLo, rbHi, rcLo, rcHi;
  };
  std::vector<RResult> results;
  for (const RKind& k : kKinds) {
    const auto path = program.WriteFullSize(k.kind, k.file);
    const std::function<double()> runs[3] = {[&] { return FloorSeconds(path); },
                                             [&] { return Headless(path); }, [&] { return Windows(path); }};
    // The page cache, the program's first-use costs and the heap's first growth.
    for (int i = 0; i < 2; ++i)
      for (const auto& run : runs) run();
    std::vector<double> t[3], rb, rc;
    for (int i = 0; i < rounds; ++i) {
      const std::vector<double> round = PairedRound(i, runs);
      for (int m = 0; m < 3; ++m) t[m].push_back(round[size_t(m)]);
      rb.push_back(round[1] / round[0]);
      rc.push_back(round[2] / round[0]);
    }
    const RSpread b = Quartiles(rb), c = Quartiles(rc);
    results.push_back(
        {k.name, Median(t[0]), Median(t[1]), Median(t[2]), b.median, c.median, b.low, b.high, c.low, c.high});
    std::printf("%-12s floor %7.2f ms  headless %7.2f ms  windows %7.2f ms  (%d paired rounds)\n", k.name,
                1e3 * results.back().floor, 1e3 * results.back().headless, 1e3 * results.back().windows,
                rounds);
    std::fflush(stdout);
  }
  std::printf("ratios: median of paired rounds [first quartile .. third quartile]\n");
  for (const auto& r : results)
    std::printf("open %-12s headless / floor  %6.2f  [%.2f .. %.2f]\n", r.name, r.rb, r.rbLo, r.rbHi);
  for (const auto& r : results)
    std::printf("open %-12s windows  / floor  %6.2f  [%.2f .. %.2f]\n", r.name, r.rc, r.rcLo, r.rcHi);
  return 0;
}

long StatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
  return -1;
}

int Memory(const std::string& kind) {
  const RKind* k = nullptr;
  for (const RKind& c : kKinds)
    if (kind == c.name) k = &c;
  if (!k) {
    std::fprintf(stderr, "bench_open --memory: no kind \"%s\"\n", kind.c_str());
    return 2;
  }
  TBenchProgram program;
  const auto path = program.WriteFullSize(k->kind, k->file);
  // A small file first, so the program's first-use costs (fonts, styles) are no part of the figure.
  const auto small = program.path() / "small.ROS";
  test::SmallAllKindsFile(test::FixtureKind::Roster).WriteTo(small);
  Form1->OpenFiles({QString::fromStdString(small.string())});
  Close();
  malloc_trim(0);
  // The high-water mark starts again from what the program holds now.
  if (!(std::ofstream("/proc/self/clear_refs") << "5")) std::fprintf(stderr, "cannot reset VmHWM\n");
  const long before = StatusKb("VmHWM");
  Form1->OpenFiles({QString::fromStdString(path.string())});
  const long after = StatusKb("VmHWM");
  const long rss = StatusKb("VmRSS");
  const double size = static_cast<double>(std::filesystem::file_size(path));
  std::printf("memory %-12s file %.0f bytes, VmHWM +%ld kB, VmRSS now +%ld kB\n", k->name, size,
              after - before, rss - before);
  std::printf("memory %-12s added / file size  %.2f\n", k->name,
              1024.0 * static_cast<double>(after - before) / size);
  Close();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--memory") return Memory(argv[2]);
  const int rounds = argc == 2 ? std::atoi(argv[1]) : 15;
  if (argc > 2 || rounds < 1) {
    std::fprintf(stderr, "usage: bench_open [ROUNDS] | bench_open --memory roster|association|myplayer\n");
    return 2;
  }
  return Timing(rounds);
}
