// Runs a fuzz target over files and folders of files, once each, for builds without libFuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Each fuzz target defines this entry point; main takes files or folders as arguments, hands the
// bytes of every regular file to it once through RunFile, and prints how many inputs ran.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Returns 1 for the caller's count. A failed check in the target aborts the process, so the total
// is printed only when the run reached its end.
static int RunFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  return 1;
}

int main(int argc, char** argv) {
  int runs = 0;
  for (int i = 1; i < argc; ++i) {
    std::filesystem::path p(argv[i]);
    if (std::filesystem::is_directory(p)) {
      for (const auto& e : std::filesystem::recursive_directory_iterator(p))
        if (e.is_regular_file()) runs += RunFile(e.path());
    } else {
      runs += RunFile(p);
    }
  }
  std::printf("ran %d inputs\n", runs);
  return 0;
}
