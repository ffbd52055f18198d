// kvdump FILE [--prefix N]            prints the file as tab-separated text
// kvdump --rewrite FILE OUT [--prefix N]  reads FILE and writes it again through the writer
// Without --prefix the prefix length follows from the file's exact size and extension.
// The table models are parsed with the built-in definitions texts, written for the run into a
// temporary program folder (or the program folder's own Temp texts with --program DIR).
#include <QTemporaryDir>
#include <charconv>
#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/Platform.h"
#include "base/ProgramPath.h"
#include "gamefile/GameFileDump.h"
#include "gamefile/ModelDump.h"
#include "gamefile/NamesPool.h"
#include "gamefile/RawGameFile.h"
#include "gamefile/RosterLoader.h"
#include "resources/Builtin.h"

using namespace korvane;

static int Usage() {
  std::fprintf(stderr,
               "usage: kvdump FILE [--prefix N] [--program DIR]\n"
               "       kvdump --rewrite FILE OUT [--prefix N]\n");
  return 2;
}

int main(int argc, char** argv) {
  bool rewrite = false;
  std::optional<uint32_t> prefix;
  std::string program;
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
    } else if (a == "--program" && i + 1 < argc) {
      program = argv[++i];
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
    auto raw = std::make_unique<TRawRoster>(file, hsf);
    if (rewrite) {
      raw->Save(files[1]);
      return 0;
    }
    QTemporaryDir temp;
    if (program.empty()) {
      if (!temp.isValid()) throw std::runtime_error("cannot make a temporary folder");
      program = temp.path().toStdString();
      std::filesystem::create_directories(std::filesystem::path(program) / "Temp");
      for (const char* name : {"StructuresNBA2K10.txt", "CaptionsNBA2K10.txt"}) {
        if (!SaveBuiltinResource(QString::fromLatin1(name), std::filesystem::path(program) / "Temp" / name))
          throw std::runtime_error(std::string("cannot write ") + name);
      }
    }
    SetPath(program);
    DumpContainer(std::cout, korvane::PathText(file.filename()), *raw);
    // The loader's pools, so the use counts show what the tables point at.
    VEDE2V10Uzidid parsed(std::move(raw), file);
    DumpPools(std::cout, parsed.Pool);
    DumpModels(std::cout, parsed);
    std::cout.flush();
    if (!std::cout) return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kvdump: %s\n", e.what());
    return 1;
  }
  return 0;
}
