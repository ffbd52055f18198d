// kvdump FILE [--prefix N]            prints the file as tab-separated text
// kvdump --rewrite FILE OUT [--prefix N]  reads FILE and writes it again through the writer
// Without --prefix the prefix length follows from the file's exact size and extension.
#include <charconv>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include "gamefile/GameFileDump.h"
#include "gamefile/NamesPool.h"
#include "gamefile/RawGameFile.h"

using namespace korvane;

static int Usage() {
  std::fprintf(stderr,
               "usage: kvdump FILE [--prefix N]\n"
               "       kvdump --rewrite FILE OUT [--prefix N]\n");
  return 2;
}

int main(int argc, char** argv) {
  bool rewrite = false;
  std::optional<uint32_t> prefix;
  std::string files[2];
  int nfiles = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rewrite") {
      rewrite = true;
    } else if (a == "--prefix" && i + 1 < argc) {
      const std::string n = argv[++i];
      uint32_t v = 0;
      auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
      if (ec != std::errc() || end != n.data() + n.size()) return Usage();
      prefix = v;
    } else if (!a.empty() && a[0] != '-' && nfiles < 2) {
      files[nfiles++] = a;
    } else {
      return Usage();
    }
  }
  if (nfiles != (rewrite ? 2 : 1)) return Usage();
  try {
    const std::filesystem::path file = files[0];
    const uint32_t hsf = prefix ? *prefix : PrefixLengthFor(file);
    TRawRoster raw(file, hsf);
    if (rewrite) {
      raw.Save(files[1]);
      return 0;
    }
    TNamesPool pool;
    pool.ParseImports(raw);
    pool.ParseNames(raw);
    DumpContainer(std::cout, file.filename().string(), raw);
    DumpPools(std::cout, pool);
    // Table models are printed here once the loader builds them.
    std::cout.flush();
    if (!std::cout) return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kvdump: %s\n", e.what());
    return 1;
  }
  return 0;
}
