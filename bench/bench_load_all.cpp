// Loading each full-size synthetic file with all seventeen table kinds, beside the baseline of
// reading the container and computing its checksum.
#include <benchmark/benchmark.h>

#include <memory>

#include "gamefile/RawGameFile.h"
#include "gamefile/RosterLoader.h"
#include "support/TempProgram.h"
#include "support/fixture/TableFixtures.h"

namespace {

using korvane::Bytes;
using korvane::test::FixtureKind;

struct File {
  Bytes bytes;
  std::uint32_t prefix;
};

// The first call builds all three files and keeps them for the process. Callers fetch theirs
// before the timed loop, so building is not measured.
const File& FullFile(FixtureKind kind) {
  static const File files[3] = {{korvane::test::FullSizeFile(FixtureKind::Roster).Build(),
                                 korvane::test::PrefixLengthOf(FixtureKind::Roster)},
                                {korvane::test::FullSizeFile(FixtureKind::Association).Build(),
                                 korvane::test::PrefixLengthOf(FixtureKind::Association)},
                                {korvane::test::FullSizeFile(FixtureKind::MyPlayer).Build(),
                                 korvane::test::PrefixLengthOf(FixtureKind::MyPlayer)}};
  // The kind's numeric value is the index, so the entries above must stay in the order of
  // FixtureKind's values.
  return files[static_cast<int>(kind)];
}

korvane::test::TempProgram& Program() {
  static korvane::test::TempProgram program;
  return program;
}

// The baseline: each iteration constructs the raw container and checksums the file's bytes from
// offset 4 on. DoNotOptimize keeps both results alive, or the compiler could drop the work.
void ReadAndCrc(benchmark::State& state, FixtureKind kind) {
  const File& f = FullFile(kind);
  for (auto _ : state) {
    korvane::TRawRoster raw(f.bytes, f.prefix);
    benchmark::DoNotOptimize(korvane::Crc32Of(std::span<const std::uint8_t>(f.bytes).subspan(4)));
    benchmark::DoNotOptimize(raw.Structs[2].data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(f.bytes.size()));
}

void LoadAllKinds(benchmark::State& state, FixtureKind kind) {
  // Called for its effect alone: the temporary program exists before the loop, so its setup is not
  // timed.
  Program();
  const File& f = FullFile(kind);
  for (auto _ : state) {
    // The loader takes ownership of the raw container, so each iteration needs a new one;
    // constructing and destroying both are part of the time.
    korvane::VEDE2V10Uzidid file(std::make_unique<korvane::TRawRoster>(f.bytes, f.prefix), "bench");
    benchmark::DoNotOptimize(file.Grids.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(f.bytes.size()));
}

// Cases run in the order registered, which puts each baseline just ahead of the load of the same
// kind.
BENCHMARK_CAPTURE(ReadAndCrc, Roster, FixtureKind::Roster)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAllKinds, Roster, FixtureKind::Roster)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndCrc, Association, FixtureKind::Association)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAllKinds, Association, FixtureKind::Association)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadAndCrc, MyPlayer, FixtureKind::MyPlayer)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadAllKinds, MyPlayer, FixtureKind::MyPlayer)->Unit(benchmark::kMillisecond);

}  // namespace
