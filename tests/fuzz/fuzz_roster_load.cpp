// Arbitrary bytes as a roster: either a clear EGameFile or a parsed file whose players tables
// give grids, copy back and clone without reading outside any block.
#include <QTemporaryDir>
#include <cstdint>
#include <memory>
#include <span>

#include "base/GameFileError.h"
#include "base/ProgramPath.h"
#include "gamefile/RosterLoader.h"
#include "grid/core/KRVStringGrid.h"
#include "resources/Builtin.h"

using namespace korvane;

namespace {

// The loader reads the definitions texts from Path()/Temp: write them once per run.
void ProgramFolder() {
  static QTemporaryDir* dir = [] {
    auto* d = new QTemporaryDir;
    const std::filesystem::path temp = std::filesystem::path(d->path().toStdString()) / "Temp";
    std::filesystem::create_directories(temp);
    for (const char* name : {"StructuresNBA2K10.txt", "CaptionsNBA2K10.txt"})
      SaveBuiltinResource(QString::fromLatin1(name), temp / name);
    SetPath(d->path().toStdString());
    return d;
  }();
  (void)dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ProgramFolder();
  try {
    auto raw = std::make_unique<TRawRoster>(std::span<const uint8_t>(data, size), 0);
    VEDE2V10Uzidid file(std::move(raw), "fuzz.ROS");
    KrvStringGridArr grids = file.GetGrids();
    for (auto& g : grids) {
      if (g->RowCount() < 2) continue;
      g->SetCell(2, 1, "Renamed");
      file.SyncronizeRow(*g, 1, -1);
      file.MarkDeleted(g->Tag(), 0);
      file.UnDelete(g->Tag(), 0);
    }
    for (std::size_t i = 0; i < file.Grids.size(); ++i)
      if (!file.Grids[i].Items.empty()) file.CloneRecord(static_cast<int>(i), 0);
  } catch (const EGameFile&) {
  }
  return 0;
}
