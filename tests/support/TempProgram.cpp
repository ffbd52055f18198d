/*
 * Path() is saved first and switched only after both texts are written, so a failed write throws
 * with Path() unchanged.
 */
#include "support/TempProgram.h"

#include <stdexcept>

#include "base/ProgramPath.h"
#include "resources/Builtin.h"

namespace korvane::test {

void WriteBuiltinTexts(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "Temp");
  for (const char* name : {"StructuresNBA2K10.txt", "CaptionsNBA2K10.txt"}) {
    const std::filesystem::path file = folder / "Temp" / name;
    if (!SaveBuiltinResource(QString::fromLatin1(name), file))
      throw std::runtime_error("cannot write " + file.string());
  }
}

TempProgram::TempProgram() : previous_(Path()) {
  WriteBuiltinTexts(dir_.path());
  SetPath(dir_.path());
}

// Runs before dir_ is destroyed, so Path() is restored while the folder still exists.
TempProgram::~TempProgram() { SetPath(previous_); }

}  // namespace korvane::test
