// A caption click that sorts the 1,500-row players grid of a full-size association file, timed
// against std::sort of the same keys in the same process, interleaved pair by pair: the column's
// values as 64-bit integers for the Int column, its texts for the name column, each made ready
// before the clock starts; for the Int column also std::sort of its texts; and beside the floor
// (one read of the file plus its CRC-32). The last line is the larger of the two ratios to the
// same keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "base/TextHelpers.h"
#include "gamefile/FileKind.h"
#include "gamefile/RosterLoader.h"
#include "grid/core/KRVStringGrid.h"
#include "support/TempProgram.h"
#include "support/fixture/FixtureBuilder.h"
#include "support/fixture/TableFixtures.h"

using namespace korvane;
using namespace korvane::bench;

namespace {

// The grid with the mouse clicks of a user on its captions.
class TClickGrid : public TKRVStringGrid {
 public:
  using TKRVStringGrid::TKRVStringGrid;
  void ClickCaption(int col) { FixedCellClick(col, 0); }
};

struct PlayersGrid {
  test::TempProgram program;  // Path()/Temp with the built-in texts
  std::unique_ptr<VEDE2V10Uzidid> file;
  std::unique_ptr<TClickGrid> grid;
  std::filesystem::path path;                  // the file, for the floor
  std::vector<std::vector<std::string>> rows;  // as filled, captions included
  std::vector<int> ids;
  int intCol = -1;   // an Int column with many equal texts
  int nameCol = -1;  // a name column (text)

  PlayersGrid() {
    path = program.path() / "full.FXG";
    test::FullSizeFile(test::FixtureKind::Association).WriteTo(path);
    file = std::make_unique<VEDE2V10Uzidid>(path, PrefixLength(rtAssociation));
    KrvStringGridArr grids = file->GetGrids();
    TKRVStringGrid& g = *grids.front();  // the players table comes first
    // The same grid, as a subclass that can take caption clicks.
    grid = std::make_unique<TClickGrid>(g.KrvCols, g.Groups);
    grid->SetRowCount(g.RowCount());
    grid->SetFixedCols(2);
    grid->SetFixedRows(1);
    for (int r = 0; r < g.RowCount(); ++r) {
      rows.push_back(g.RowCells(r));
      ids.push_back(g.RowId(r));
    }
    for (int c = 2; c < g.ColCount(); ++c) {
      const RColumn& d = g.ColumnDef(c);
      if (nameCol < 0 && d.CType == ftName) nameCol = c;
      if (intCol < 0 && d.DType == dtInt && d.MaxV - d.MinV >= 20 && d.MaxV - d.MinV <= 200) intCol = c;
    }
    Restore();
  }

  // Back to the order and captions of a grid just filled (fSort 1), untimed.
  void Restore() {
    grid->SortBy(1);
    for (size_t r = 0; r < rows.size(); ++r) grid->SetRowCells(int(r), rows[r], ids[r]);
  }
};

PlayersGrid& Players() {
  static PlayersGrid p;
  return p;
}

std::vector<double> gIntRatios, gIntTextRatios, gNameRatios, gIntFloorRatios, gNameFloorRatios;

// One pair: the click on a caption (ascending from record order), then std::sort of the column's
// keys; the order of the two alternates from pair to pair.
// A further run reads the file as the floor (one read plus its CRC-32); for the Int column one more
// sorts the same column's texts, the keys a text sort would take.
void SortPairs(benchmark::State& state, int col, std::vector<double>& ratios,
               std::vector<double>& floorRatios, std::vector<double>* textRatios = nullptr) {
  PlayersGrid& p = Players();
  ratios.clear();
  floorRatios.clear();
  if (textRatios) textRatios->clear();
  std::vector<double> floors;
  auto click = [&] {
    const auto t0 = Clock::now();
    p.grid->ClickCaption(col);
    return SecondsSince(t0);
  };
  // The keys as the grid compares them, read out of the texts before any clock runs.
  const bool byValue = p.grid->ColumnDef(col).DType == dtInt;
  std::vector<int64_t> values, valueKeys;
  std::vector<std::string> texts, textKeys;
  for (size_t r = 1; r < p.rows.size(); ++r) {
    const std::string& t = p.rows[r][size_t(col)];
    if (byValue)
      values.push_back(TryStrToInt(t.empty() ? std::string_view("0") : std::string_view(t)).value_or(0));
    texts.push_back(t);
  }
  auto sortTexts = [&] {
    textKeys = texts;  // untimed: a fresh unsorted copy for each run
    const auto t0 = Clock::now();
    std::sort(textKeys.begin(), textKeys.end());
    const double s = SecondsSince(t0);
    benchmark::DoNotOptimize(textKeys.data());
    return s;
  };
  auto sortKeys = [&] {
    if (!byValue) return sortTexts();
    valueKeys = values;
    const auto t0 = Clock::now();
    std::sort(valueKeys.begin(), valueKeys.end());
    const double s = SecondsSince(t0);
    benchmark::DoNotOptimize(valueKeys.data());
    return s;
  };
  auto fileFloor = [&] { return FloorSeconds(p.path); };
  const std::function<double()> runs[4] = {click, sortKeys, fileFloor, sortTexts};
  const size_t runCount = textRatios ? 4 : 3;
  int round = 0;
  for (auto _ : state) {
    p.Restore();
    const std::vector<double> t = PairedRound(round++, std::span(runs, runCount));
    const double gridTime = t[0], floorTime = t[1];
    floorRatios.push_back(gridTime / t[2]);
    if (textRatios) textRatios->push_back(gridTime / t[3]);
    state.SetIterationTime(gridTime);
    ratios.push_back(gridTime / floorTime);
    floors.push_back(floorTime);
  }
  state.counters["ratio"] = Median(ratios);
  state.counters["floor_us"] = Median(floors) * 1e6;
  state.counters["column"] = col;
}

void BM_SortIntColumnByClick(benchmark::State& state) {
  SortPairs(state, Players().intCol, gIntRatios, gIntFloorRatios, &gIntTextRatios);
}
BENCHMARK(BM_SortIntColumnByClick)->UseManualTime()->Iterations(201)->Unit(benchmark::kMicrosecond);

void BM_SortNameColumnByClick(benchmark::State& state) {
  SortPairs(state, Players().nameCol, gNameRatios, gNameFloorRatios);
}
BENCHMARK(BM_SortNameColumnByClick)->UseManualTime()->Iterations(201)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (!RunBenchmarks(argc, argv)) return 1;
  const double intRatio = Median(gIntRatios), nameRatio = Median(gNameRatios);
  std::printf("sort of the players Int column by a click / the floor (one read + crc32 of the file): %.2fx\n",
              Median(gIntFloorRatios));
  std::printf(
      "sort of the players name column by a click / the floor (one read + crc32 of the file): %.2fx\n",
      Median(gNameFloorRatios));
  std::printf("sort of the players Int column by a click / std::sort of its texts: %.2fx\n",
              Median(gIntTextRatios));
  std::printf("sort of the players Int column by a click / std::sort of its values: %.2fx\n", intRatio);
  std::printf("sort of the players name column by a click / std::sort of its texts: %.2fx\n", nameRatio);
  std::printf("sort ratio (the larger of the two): %.2fx\n", std::max(intRatio, nameRatio));
  return 0;
}
