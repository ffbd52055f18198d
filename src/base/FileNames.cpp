#include "base/FileNames.h"

#include "base/TextHelpers.h"

namespace korvane {

namespace {
// Longest file name the file systems we run on take, in bytes.
constexpr size_t kMaxFileName = 255;

// Windows opens a device, not a file, for these names (COM1 to COM9, also with a superscript digit
// 1 to 3, the same for LPT), whatever follows the first dot.
bool IsDeviceName(std::string_view name) {
  std::string_view base = name.substr(0, name.find('.'));
  while (!base.empty() && base.back() == ' ') base.remove_suffix(1);
  const std::string up = AsciiUpperCase(base);
  if (up == "CON" || up == "PRN" || up == "AUX" || up == "NUL") return true;
  if (!up.starts_with("COM") && !up.starts_with("LPT")) return false;
  const std::string_view n = std::string_view(up).substr(3);
  return (n.size() == 1 && n[0] >= '1' && n[0] <= '9') || n == "\u00B9" || n == "\u00B2" || n == "\u00B3";
}
}  // namespace

std::string CheckFileName(std::string_view name, std::string_view kind, std::string_view extension) {
  const std::string k(kind);
  if (Trim(name).empty()) return k + " Name Is Not Set!";
  for (unsigned char c : name) {
    if (c == '/' || c == '\\') return k + " Name Must Not Contain A Path Separator!";
    if (c < 0x20 || c == 0x7F) return k + " Name Must Not Contain Control Characters!";
  }
  // Refused on every system: a Filters or Scripts folder may be shared with Windows. A trailing
  // dot also refuses "." and "..".
  if (name.find_first_of("<>:\"|?*") != std::string_view::npos || name.back() == '.' || name.back() == ' ' ||
      IsDeviceName(name))
    return k + " Name Is Not Valid!";
  if (name.size() + extension.size() > kMaxFileName) return k + " Name Is Too Long!";
  return "";
}

}  // namespace korvane
