#pragma once
// What the benchmark programs share: the floor they compare against, the clock, medians and
// quartiles of their rounds, rounds whose runs take turns, and the program's windows over a
// temporary program folder.
#include <QEvent>
#include <QPoint>
#include <QStringList>
#include <chrono>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "support/TestData.h"
#include "support/fixture/FixtureBuilder.h"

class QMenu;
class QWidget;
class QWindow;

namespace korvane::bench {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d);
double SecondsSince(Clock::time_point start);

// The floor: one read call of the whole file into a buffer, then zlib's CRC-32 over it; the time
// in seconds. The buffer is kept from call to call, its pages touched once: whether the heap has to
// map fresh pages for it is no part of reading a file.
double FloorSeconds(const std::filesystem::path& file);

// The median (of an even count the mean of the middle two); 0 for no values.
double Median(std::vector<double> v);

// The median with the first and third quartile.
struct RSpread {
  double median = 0, low = 0, high = 0;
};
RSpread Quartiles(std::vector<double> v);

// One round of runs measured in one process: they run one after the other, starting with run
// `round % runs.size()`, so that each takes every place in turn over the rounds. Their times, in
// the order of `runs`.
std::vector<double> PairedRound(int round, std::span<const std::function<double()>> runs);

// Runs the Google Benchmark cases the command line names (all by default), for a program that
// prints its own figures afterwards; false on an argument it does not know.
bool RunBenchmarks(int argc, char** argv);

// Delivers what the message loop would between two commands (layouts, paints, deferred deletes)
// until nothing waits.
void Settle();

// The heap in use (glibc's allocated bytes, mapped blocks included) once every deferred delete
// has run.
long long HeapInUse();

// A file as the open dialog hands it to the open command.
QStringList OpenPaths(const std::filesystem::path& file);

// Mouse input as the window system hands it to the program: to a window, at a point in it, from
// where Qt delivers it to the widget under the pointer.
struct RPointer {
  QWindow* window = nullptr;
  QPoint pos;
  void Send(QEvent::Type type, Qt::MouseButtons buttons) const;
  void Hover() const;
  // A press and a release of the left button, far apart in time from the last click.
  void Click() const;
};
// The pointer at point `p` of widget `w` (shown).
RPointer PointerAt(QWidget& w, QPoint p);

// Opens `menu` as a pop-up at the top left of the main window and lets it paint (untimed), then
// clicks its entry captioned `text` with the mouse: the seconds from the press until the command
// has run and the loop is idle again. Stops the program when no entry has that caption or the
// click reached none.
double ClickMenuEntry(QMenu& menu, const QString& text);

// The program's windows (offscreen unless QT_QPA_PLATFORM says otherwise) over a temporary program
// folder, its Path() while the object lives. The application object is made when there is none and
// lives to the end of the process.
class TBenchProgram {
 public:
  TBenchProgram();
  ~TBenchProgram();
  TBenchProgram(const TBenchProgram&) = delete;
  TBenchProgram& operator=(const TBenchProgram&) = delete;
  const std::filesystem::path& path() const { return dir_.path(); }
  // A full-size file of `kind` written into the folder under `name`.
  std::filesystem::path WriteFullSize(test::FixtureKind kind, const char* name) const;

 private:
  test::TempDir dir_;
};

}  // namespace korvane::bench
