#pragma once
#include <filesystem>
#include <string>

namespace korvane::test {

// Folder of the test data committed with the tests (tests/data).
std::filesystem::path TestDataDir();

// Reads a whole file as bytes; fails the test (throws) when it cannot.
std::string ReadFileBytes(const std::filesystem::path& p);
void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes);

// A fresh temporary folder, removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace korvane::test
