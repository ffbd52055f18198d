#include "support/TempProgram.h"

#include "gamefile/base/ProgramPath.h"
#include "support/BuiltinTexts.h"

namespace korvane::test {

void WriteBuiltinTexts(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "Temp");
  for (const char* name : {"StructuresNBA2K10.txt", "CaptionsNBA2K10.txt"})
    WriteFileBytes(folder / "Temp" / name, BuiltinBytes(name));
}

TempProgram::TempProgram() : previous_(Path()) {
  WriteBuiltinTexts(dir_.path());
  SetPath(dir_.path());
}

TempProgram::~TempProgram() { SetPath(previous_); }

}  // namespace korvane::test
