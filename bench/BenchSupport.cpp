/*
 * Times work in seconds on a steady clock and sums up the samples. A benchmark hands its runs to
 * PairedRound once per round, gathers the returned times, and reduces them with Median or
 * Quartiles. TBenchProgram supplies the windows and the folder that the measured files are written
 * to.
 */
#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "base/ProgramPath.h"
#include "editor/Resources.h"
#include "editor/Shell.h"
#include "support/fixture/TableFixtures.h"

namespace korvane::bench {

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double SecondsSince(Clock::time_point start) { return Seconds(Clock::now() - start); }

double FloorSeconds(const std::filesystem::path& file) {
  const auto start = Clock::now();
  const int fd = ::open(file.c_str(), O_RDONLY);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) std::abort();
  const auto size = static_cast<size_t>(st.st_size);
  std::unique_ptr<unsigned char[]> buf(new unsigned char[size]);
  // A short read aborts like a failed one, so a floor is never reported for part of a file.
  if (::read(fd, buf.get(), size) != static_cast<ssize_t>(size)) std::abort();
  ::close(fd);
  // The volatile result keeps the compiler from dropping a checksum nobody reads.
  volatile uLong crc = crc32_z(crc32(0, nullptr, 0), buf.get(), size);
  (void)crc;
  return SecondsSince(start);
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

RSpread Quartiles(std::vector<double> v) {
  if (v.empty()) return {};
  std::sort(v.begin(), v.end());
  // Both positions lie equally far from their ends: 8 sorted values give indexes 2 and 5, a single
  // value gives 0 and 0.
  const size_t q1 = v.size() / 4, q3 = v.size() - 1 - v.size() / 4;
  return {Median(v), v[q1], v[q3]};
}

std::vector<double> PairedRound(int round, std::span<const std::function<double()>> runs) {
  const size_t n = runs.size();
  std::vector<double> times(n);
  for (size_t j = 0; j < n; ++j) {
    // With three runs, round 1 goes 1, 2, 0; storing by m keeps the result in the caller's order.
    const size_t m = (static_cast<size_t>(round) + j) % n;
    times[m] = runs[m]();
  }
  return times;
}

bool RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return true;
}

TBenchProgram::TBenchProgram() {
  if (!QApplication::instance()) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "korvane_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // Qt's own objects may outlive any scope of ours
  }
  SetPath(dir_.path());
  Init();
  CreateWindows();
}

// The body runs before dir_ is destroyed, so the windows go while their folder still exists.
TBenchProgram::~TBenchProgram() { DestroyWindows(); }

std::filesystem::path TBenchProgram::WriteFullSize(test::FixtureKind kind, const char* name) const {
  const auto file = dir_.path() / name;
  test::FullSizeFile(kind).WriteTo(file);
  return file;
}

}  // namespace korvane::bench
