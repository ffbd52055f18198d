#include "support/TempProgram.h"

#include <QByteArray>
#include <string>

#include "gamefile/base/ProgramPath.h"
#include "resources/Builtin.h"

namespace korvane::test {

void WriteBuiltinTexts(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder / "Temp");
  for (const char* name : {"StructuresNBA2K10.txt", "CaptionsNBA2K10.txt"}) {
    const QByteArray b = BuiltinResource(QString::fromLatin1(name));
    WriteFileBytes(folder / "Temp" / name, std::string(b.constData(), static_cast<size_t>(b.size())));
  }
}

TempProgram::TempProgram() : previous_(Path()) {
  WriteBuiltinTexts(dir_.path());
  SetPath(dir_.path());
}

TempProgram::~TempProgram() { SetPath(previous_); }

}  // namespace korvane::test
