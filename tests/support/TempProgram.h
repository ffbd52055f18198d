#pragma once
#include <filesystem>

#include "support/TestData.h"

namespace korvane::test {

// A temporary program folder holding the built-in structures and captions texts in Temp, made
// the program's Path() while the object lives (the previous Path() comes back afterwards).
class TempProgram {
 public:
  TempProgram();
  ~TempProgram();
  TempProgram(const TempProgram&) = delete;
  TempProgram& operator=(const TempProgram&) = delete;
  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::filesystem::path previous_;
};

// Writes the built-in texts into folder/Temp (made when missing).
void WriteBuiltinTexts(const std::filesystem::path& folder);

}  // namespace korvane::test
