/*
 * Reads and writes whole files as raw bytes and makes self-removing folders for tests, throwing
 * when a step fails.
 */
#include "support/TestData.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace korvane::test {

std::filesystem::path TestDataDir() { return KORVANE_TEST_DATA_DIR; }

std::string ReadFileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream s;
  // An empty file sets the fail bit on s, yet str() still returns the right empty string.
  s << in.rdbuf();
  return s.str();
}

void WriteFileBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + p.string());
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

TempDir::TempDir() {
  std::random_device rd;
  for (int i = 0; i < 100; ++i) {
    auto p = std::filesystem::temp_directory_path() / ("korvane-test-" + std::to_string(rd()));
    // False means the name is taken, so another random one is tried.
    if (std::filesystem::create_directory(p)) {
      path_ = p;
      return;
    }
  }
  throw std::runtime_error("cannot make a temporary folder");
}

// The error_code overload keeps a failed removal from throwing out of the destructor.
TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace korvane::test
