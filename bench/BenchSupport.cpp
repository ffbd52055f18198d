/*
 * Times a plain read and checksum of a file as a yardstick, reduces repeated timings to medians
 * and quartiles, and times menu commands by feeding mouse events into Qt. A TBenchProgram has to
 * exist before ClickMenuEntry is called, because the menu is placed relative to Form1. The click
 * then goes through PointerAt and RPointer::Send, and Settle drains the event loop before the
 * clock is read. A failed read or a missed click aborts the process, so no false time gets into
 * the figures.
 */
#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>
#include <zlib.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/Platform.h"
#include "base/ProgramPath.h"
#include "editor/MainWindow.h"
#include "editor/Resources.h"
#include "editor/Shell.h"
#include "support/WindowEvents.h"
#include "support/fixture/TableFixtures.h"

namespace korvane::bench {

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double SecondsSince(Clock::time_point start) { return Seconds(Clock::now() - start); }

double FloorSeconds(const std::filesystem::path& file) {
  static std::vector<unsigned char> buf;
  const auto size = static_cast<size_t>(std::filesystem::file_size(file));
  // The buffer only grows, so a smaller file after a larger one reuses pages already written.
  if (buf.size() < size) buf.assign(size, 0);  // made and touched off the clock
  const auto start = Clock::now();
  const int fd = ::open(file.c_str(), O_RDONLY);
  // A short read counts as failure too, since the time would then cover only part of the file.
  if (fd < 0 || ::read(fd, buf.data(), size) != static_cast<ssize_t>(size)) std::abort();
  ::close(fd);
  // The volatile store keeps the compiler from dropping the checksum as unused work.
  volatile uLong crc = crc32_z(crc32(0, nullptr, 0), buf.data(), size);
  (void)crc;
  return SecondsSince(start);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  // For 1, 2, 3, 10 this is (2 + 3) / 2 = 2.5.
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

RSpread Quartiles(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  // Fifteen values give indexes 3 and 11, equally far from both ends; with fewer than four, these
  // are the minimum and maximum.
  const size_t q1 = v.size() / 4, q3 = v.size() - 1 - v.size() / 4;
  return {Median(v), v[q1], v[q3]};
}

std::vector<double> PairedRound(int round, std::span<const std::function<double()>> runs) {
  const size_t n = runs.size();
  std::vector<double> times(n);
  for (size_t j = 0; j < n; ++j) {
    // With four runs, round 5 goes 1, 2, 3, 0; storing by m keeps each time at its run's own
    // index.
    const size_t m = (static_cast<size_t>(round) + j) % n;
    times[m] = runs[m]();
  }
  return times;
}

void Settle() { test::RunUntilIdle(); }

long long HeapInUse() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const struct mallinfo2 m = mallinfo2();
  return static_cast<long long>(m.uordblks + m.hblkhd);
}

QStringList OpenPaths(const std::filesystem::path& file) { return {QtPath(file)}; }

void RPointer::Send(QEvent::Type type, Qt::MouseButtons buttons) const {
  // One counter serves every RPointer, so event times keep rising across different menus.
  static int stamp = 0;
  stamp += type == QEvent::MouseButtonPress ? 1000 : 1;  // presses far apart: no double click
  qt_handleMouseEvent(window, pos, window->mapToGlobal(pos), buttons,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, type, Qt::NoModifier, stamp);
}

void RPointer::Hover() const { Send(QEvent::MouseMove, Qt::NoButton); }

void RPointer::Click() const {
  Send(QEvent::MouseButtonPress, Qt::LeftButton);
  Send(QEvent::MouseButtonRelease, Qt::NoButton);
}

RPointer PointerAt(QWidget& w, QPoint p) {
  QWidget* top = w.window();
  return {top->windowHandle(), w.mapTo(top, p)};
}

double ClickMenuEntry(QMenu& menu, const QString& text) {
  QAction* entry = nullptr;
  for (QAction* a : menu.actions())
    if (a->text() == text) entry = a;
  if (!entry) {
    std::fprintf(stderr, "no menu entry %s\n", qPrintable(text));
    std::abort();
  }
  // popup() returns at once, where exec() would block here until the menu closed.
  menu.popup(Form1->mapToGlobal(QPoint(0, 0)));
  if (!QTest::qWaitForWindowExposed(&menu)) std::abort();
  const RPointer at = PointerAt(menu, menu.actionGeometry(entry).center());
  // The move and the repaint it causes are finished before the clock starts.
  at.Hover();
  Settle();
  const auto start = Clock::now();
  at.Click();
  Settle();
  const double s = SecondsSince(start);
  // Triggering an ordinary entry closes a pop-up, so a menu still open means the click missed.
  if (menu.isVisible()) {
    std::fprintf(stderr, "the click reached no entry of the menu\n");
    std::abort();
  }
  return s;
}

bool RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already removed the flags it knows from argv; whatever remains is unknown.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return true;
}

TBenchProgram::TBenchProgram() {
  if (!QApplication::instance()) {
    // This must precede the QApplication, which picks its platform plugin while being constructed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so both need static storage.
    static int argc = 1;
    static char name[] = "korvane_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // Qt's own objects may outlive any scope of ours
    // The offscreen platform notes what a pop-up menu would do on a screen, at every click.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
      if (!m.startsWith("This plugin does not support")) std::fprintf(stderr, "%s\n", qPrintable(m));
    });
  }
  SetPath(dir_.path());
  Init();
  CreateWindows();
}

// Members are destroyed after this body, so dir_ still exists while the windows go.
TBenchProgram::~TBenchProgram() { DestroyWindows(); }

std::filesystem::path TBenchProgram::WriteFullSize(test::FixtureKind kind, const char* name) const {
  const auto file = dir_.path() / name;
  test::FullSizeFile(kind).WriteTo(file);
  return file;
}

}  // namespace korvane::bench
