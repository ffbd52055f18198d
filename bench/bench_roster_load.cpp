// Loading and parsing the synthetic roster against the floor of reading the file and CRC-32ing
// it, in the same run: the ratio of the two is the loader's cost per byte read.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "gamefile/RosterLoader.h"
#include "grid/core/KRVStringGrid.h"
#include "support/TempProgram.h"
#include "support/fixture/PlayerFixture.h"

using namespace korvane;

namespace {

struct RosterOnDisk {
  test::TempProgram program;  // Path()/Temp with the built-in texts
  std::filesystem::path file = program.path() / "synthetic.ROS";
  RosterOnDisk() { test::SyntheticRoster(1500).WriteTo(file); }
};

const RosterOnDisk& Roster() {
  static const RosterOnDisk r;
  return r;
}

void BM_ReadAndCrc32(benchmark::State& state) {
  const auto& path = Roster().file;
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const uLong crc =
        crc32_z(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    benchmark::DoNotOptimize(crc);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * test::kRosterFileSize);
}
BENCHMARK(BM_ReadAndCrc32)->Unit(benchmark::kMillisecond);

void BM_LoadAndParseRoster(benchmark::State& state) {
  const auto& path = Roster().file;
  for (auto _ : state) {
    VEDE2V10Uzidid f(path, 0);
    benchmark::DoNotOptimize(f.Grids.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * test::kRosterFileSize);
}
BENCHMARK(BM_LoadAndParseRoster)->Unit(benchmark::kMillisecond);

void BM_LoadParseAndMakeGrids(benchmark::State& state) {
  const auto& path = Roster().file;
  for (auto _ : state) {
    VEDE2V10Uzidid f(path, 0);
    auto grids = f.GetGrids();
    benchmark::DoNotOptimize(grids.data());
  }
}
BENCHMARK(BM_LoadParseAndMakeGrids)->Unit(benchmark::kMillisecond);

}  // namespace
