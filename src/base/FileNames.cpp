#include "base/FileNames.h"

#include "base/TextHelpers.h"

namespace korvane {

namespace {
// Longest file name the file systems we run on take, in bytes.
constexpr size_t kMaxFileName = 255;
}  // namespace

std::string CheckFileName(std::string_view name, std::string_view kind, std::string_view extension) {
  const std::string k(kind);
  if (Trim(name).empty()) return k + " Name Is Not Set!";
  for (unsigned char c : name) {
    if (c == '/' || c == '\\') return k + " Name Must Not Contain A Path Separator!";
    if (c < 0x20 || c == 0x7F) return k + " Name Must Not Contain Control Characters!";
  }
  if (name == "." || name == "..") return k + " Name Is Not Valid!";
  if (name.size() + extension.size() > kMaxFileName) return k + " Name Is Too Long!";
  return "";
}

}  // namespace korvane
