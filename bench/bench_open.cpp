// Opening a full-size file of each kind, beside the floor of reading it: one read call of the
// whole file into a buffer plus zlib's CRC-32 over it. The measurements of a round run one after
// the other in one process, on the same file, in an order that rotates from round to round; every
// ratio is the median over the rounds of the round's own ratio.
//
//   bench_open [ROUNDS]            the open command with the main window shown, from the command
//                                  until the new tab is painted and the event loop is idle; beside
//                                  it the command alone with the window hidden, and the headless
//                                  open (parsed file and grids). Then the paint events each widget
//                                  of the new file tab received, during the command and after it.
//   bench_open --memory KIND       bytes the open file adds to the program (VmHWM after the open
//                                  minus before), per byte of the file, for the first open in a
//                                  fresh process and for a second one after closing the first; the
//                                  window shown. KIND roster|association|myplayer.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTabBar>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "editor/FilePanel.h"
#include "editor/MainWindow.h"
#include "editor/Shell.h"
#include "gamefile/FileKind.h"
#include "gamefile/RosterLoader.h"
#include "grid/core/KRVStringGrid.h"
#include "support/WindowEvents.h"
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
  Settle();
}

// The open command alone, the main window hidden: nothing is laid out or painted.
double Hidden(const std::filesystem::path& file) {
  Form1->hide();
  Settle();
  const QStringList paths = OpenPaths(file);
  const auto t0 = Clock::now();
  Form1->OpenFiles(paths);
  const auto t1 = Clock::now();
  Close();
  return Seconds(t1 - t0);
}

// A widget as the paint counts name it: its class (and object name) under its parent's class.
std::string Label(const QWidget* w) {
  auto name = [](const QObject* o) {
    std::string n = o->metaObject()->className();
    if (n.rfind("korvane::", 0) == 0) n.erase(0, 9);
    if (!o->objectName().isEmpty()) n += " " + o->objectName().toStdString();
    return n;
  };
  return (w->parentWidget() ? name(w->parentWidget()) + " > " : std::string()) + name(w);
}

// The paint events of each widget of the new file tab (its page and the file tab strip), during
// the open command and after it.
struct RWidgetPaints {
  std::string label;
  int during = 0, after = 0;
};
using RPaintCounts = std::vector<RWidgetPaints>;

RPaintCounts Count(const std::vector<test::TPaintCounter::RPaints>& during,
                   const std::vector<test::TPaintCounter::RPaints>& after) {
  std::map<const QWidget*, RWidgetPaints> byWidget;
  for (const auto& d : during) byWidget[d.widget].during += d.paints;
  for (const auto& a : after) byWidget[a.widget].after += a.paints;
  RPaintCounts out;
  for (auto& [w, n] : byWidget) {
    n.label = Label(w);
    out.push_back(n);
  }
  return out;
}

// What the user waits for: the open command with the main window shown and idle, until the new
// tab is painted and the event loop is idle again.
double Shown(const std::filesystem::path& file, test::TPaintCounter& counter, RPaintCounts& paints) {
  if (!Form1->isVisible()) Form1->show();
  Settle();
  const QStringList paths = OpenPaths(file);
  counter.Reset();
  const auto t0 = Clock::now();
  Form1->OpenFiles(paths);
  const auto t1 = Clock::now();
  // The counts until now, taken off the clock.
  const QWidget* page = Files.back().UI;
  const QWidget* strip = Form1->FilesControl->tabBar();
  const auto during = counter.Within({page, strip});
  counter.Reset();
  const auto t2 = Clock::now();
  Settle();
  const auto t3 = Clock::now();
  paints = Count(during, counter.Within({page, strip}));
  Close();
  return Seconds(t1 - t0) + Seconds(t3 - t2);
}

void PrintPaints(const char* kind, const RPaintCounts& paints) {
  struct RSum {
    int widgets = 0, during = 0, after = 0, most = 0;
  };
  std::map<std::string, RSum> byLabel;
  RSum all;
  int twice = 0;
  for (const RWidgetPaints& p : paints) {
    for (RSum* t : {&byLabel[p.label], &all}) {
      ++t->widgets;
      t->during += p.during;
      t->after += p.after;
      t->most = std::max(t->most, p.during + p.after);
    }
    if (p.during + p.after > 1) ++twice;
  }
  std::printf(
      "paints %-12s %d widgets of the new tab painted: %d paints during the command + %d after it;"
      " %d widgets painted more than once\n",
      kind, all.widgets, all.during, all.after, twice);
  for (const auto& [label, s] : byLabel)
    std::printf("    %-64s %2d widget%s %3d + %3d (at most %d each)\n", label.c_str(), s.widgets,
                s.widgets == 1 ? " " : "s", s.during, s.after, s.most);
}

int Timing(int rounds) {
  TBenchProgram program;
  test::TPaintCounter counter;
  struct RResult {
    const char* name;
    RSpread shown, hidden, headless;
    double floor, tShown, tHidden, tHeadless;
    RPaintCounts paints;
  };
  std::vector<RResult> results;
  for (const RKind& k : kKinds) {
    const auto path = program.WriteFullSize(k.kind, k.file);
    RPaintCounts paints;
    const std::function<double()> runs[4] = {[&] { return FloorSeconds(path); },
                                             [&] { return Shown(path, counter, paints); },
                                             [&] { return Hidden(path); }, [&] { return Headless(path); }};
    // The page cache, the program's first-use costs and the heap's first growth.
    for (int i = 0; i < 2; ++i)
      for (const auto& run : runs) run();
    std::vector<double> t[4], ratio[4];
    for (int i = 0; i < rounds; ++i) {
      const std::vector<double> round = PairedRound(i, runs);
      for (size_t m = 0; m < 4; ++m) {
        t[m].push_back(round[m]);
        ratio[m].push_back(round[m] / round[0]);
      }
    }
    results.push_back({k.name, Quartiles(ratio[1]), Quartiles(ratio[2]), Quartiles(ratio[3]), Median(t[0]),
                       Median(t[1]), Median(t[2]), Median(t[3]), paints});
    const RResult& r = results.back();
    std::printf(
        "%-12s floor %6.2f ms  shown %6.2f ms  hidden %6.2f ms  headless %6.2f ms  (%d paired rounds)\n",
        k.name, 1e3 * r.floor, 1e3 * r.tShown, 1e3 * r.tHidden, 1e3 * r.tHeadless, rounds);
    std::fflush(stdout);
  }
  for (const auto& r : results) PrintPaints(r.name, r.paints);
  std::printf("ratios: median of paired rounds [first quartile .. third quartile]\n");
  auto line = [](const char* what, const char* kind, const RSpread& s) {
    std::printf("open %-12s %-58s %6.2f  [%.2f .. %.2f]\n", kind, what, s.median, s.low, s.high);
  };
  for (const auto& r : results) line("headless (parsed file and grids) / floor", r.name, r.headless);
  for (const auto& r : results) line("command, window hidden (nothing painted) / floor", r.name, r.hidden);
  for (const auto& r : results)
    line("command, window shown, until painted and idle / floor", r.name, r.shown);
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

const RKind* KindNamed(const std::string& name) {
  for (const RKind& c : kKinds)
    if (name == c.name) return &c;
  std::fprintf(stderr, "bench_open --memory: no kind \"%s\"\n", name.c_str());
  return nullptr;
}

// In the process the parent started for it: the program's windows, shown, then the file opened
// (the first open) and, once closed, opened again (the second).
int MemoryOfOpens(const RKind& k, const std::filesystem::path& path) {
  TBenchProgram program;
  const double size = static_cast<double>(std::filesystem::file_size(path));
  Form1->show();
  Settle();
  for (const char* which : {"first open", "second open"}) {
    // The high-water mark starts again from what the program holds now.
    if (!(std::ofstream("/proc/self/clear_refs") << "5")) std::fprintf(stderr, "cannot reset VmHWM\n");
    const long before = StatusKb("VmHWM");
    Form1->OpenFiles(OpenPaths(path));
    Settle();
    const long after = StatusKb("VmHWM");
    const long rss = StatusKb("VmRSS");
    std::printf("memory %-12s %-11s file %.0f bytes, VmHWM +%ld kB, VmRSS now +%ld kB\n", k.name, which, size,
                after - before, rss - before);
    std::printf("memory %-12s %-11s added / file size  %.2f\n", k.name, which,
                1024.0 * static_cast<double>(after - before) / size);
    std::fflush(stdout);
    Close();
  }
  return 0;
}

// Writes the file, then measures in a fresh process: building the file leaves heap behind that an
// open would reuse unseen.
int Memory(const std::string& kind) {
  const RKind* k = KindNamed(kind);
  if (!k) return 2;
  test::TempDir dir;
  const auto path = dir.path() / k->file;
  test::FullSizeFile(k->kind).WriteTo(path);
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    execl("/proc/self/exe", "bench_open", "--memory-of", k->name, path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 1;
  return WEXITSTATUS(status);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--memory") return Memory(argv[2]);
  if (argc == 4 && std::string(argv[1]) == "--memory-of") {
    const RKind* k = KindNamed(argv[2]);
    return k ? MemoryOfOpens(*k, argv[3]) : 2;
  }
  const int rounds = argc == 2 ? std::atoi(argv[1]) : 15;
  if (argc > 2 || rounds < 1) {
    std::fprintf(stderr, "usage: bench_open [ROUNDS] | bench_open --memory roster|association|myplayer\n");
    return 2;
  }
  return Timing(rounds);
}
