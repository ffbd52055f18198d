#pragma once
#include <string>
#include <vector>

namespace korvane::test {

// Names that must never become a file name (filters, scripts): empty or blank, path separators and
// parent steps, control characters and NUL, "." and "..", and one too long for a file name with
// its extension.
inline std::vector<std::string> RefusedFileNames() {
  return {"",
          "   ",
          "a/b",
          "../x",
          "a\\b",
          "a\tb",
          std::string("a\0b", 3),
          "a\x7f",
          ".",
          "..",
          std::string(251, 'n')};
}

}  // namespace korvane::test
