#include "base/ProgramPath.h"

#include <system_error>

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
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    p = ec ? std::filesystem::current_path() : exe.parent_path();
  }
  return p;
}

void SetPath(const std::filesystem::path& folder) { Stored() = folder; }

}  // namespace korvane
