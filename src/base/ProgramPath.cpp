#include "base/ProgramPath.h"

#include <QCoreApplication>

#include "base/Platform.h"

namespace korvane {
namespace {
std::filesystem::path& Stored() {
  static std::filesystem::path p;
  return p;
}
}  // namespace

std::filesystem::path Path() {
  auto& p = Stored();
  if (p.empty()) {
    // Qt knows the executable's folder on every system, once the application object exists.
    p = QCoreApplication::instance() ? StdPath(QCoreApplication::applicationDirPath())
                                     : std::filesystem::current_path();
  }
  return p;
}

void SetPath(const std::filesystem::path& folder) { Stored() = folder; }

}  // namespace korvane
