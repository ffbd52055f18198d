// gramgen: compiles a grammar source into a "GOLD Parser Tables/v1.0" table, and prints tables.
//   gramgen GRAMMAR.grm -o TABLE.cgt [--expect-symbols N] [--expect-sets N] [--expect-rules N]
//                                    [--expect-dfa N] [--expect-lalr N] [--verbose]
//   gramgen --dump TABLE.cgt
//   gramgen --parse TABLE.cgt TEXT
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "Build.h"
#include "Simulate.h"
#include "Table.h"

using namespace korvane::gramgen;

namespace {

// Binary mode keeps the bytes as they are, which the offsets and lengths in a table depend on. An
// empty file gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Written beside the target under a name of its own and renamed: the build may run two copies of
// the same command at once.
void WriteFile(const std::string& path, const std::string& bytes) {
  // The clock value is joined with a random number, so two runs that start together still get
  // different temporary names.
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::string temp = path + ".tmp" + std::to_string(std::random_device{}()) + "-" + std::to_string(now);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a full disk shows up in the test below. The file must
    // also be closed before it is renamed on Windows.
    out.close();
    if (!out) {
      std::remove(temp.c_str());
      throw std::runtime_error("cannot write " + path);
    }
  }
  std::error_code ec;
  // The temporary file is in the target's own folder, so the rename stays on one volume and
  // replaces an old target in one step. The error code form is used so that the temporary file can
  // be removed before the exception leaves.
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::remove(temp.c_str());
    throw std::runtime_error("cannot write " + path + ": " + ec.message());
  }
}

// Returns 2, which a caller can tell from the 1 used for a failed build, a rejected text or an
// exception.
int Usage() {
  std::cerr
      << "usage: gramgen GRAMMAR.grm -o TABLE.cgt [--expect-symbols N] [--expect-sets N] [--expect-rules N]\n"
         "                [--expect-dfa N] [--expect-lalr N] [--verbose]\n"
         "       gramgen --dump TABLE.cgt\n"
         "       gramgen --parse TABLE.cgt TEXT\n";
  return 2;
}

// The dump and parse forms are recognised by their exact argument count. With another count they
// reach the option loop, which does not know them and ends in Usage.
int Run(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--dump") {
    std::cout << DumpTable(ReadTable(ReadFile(argv[2])));
    return 0;
  }
  if (argc == 4 && std::string(argv[1]) == "--parse") {
    ParseResult r = ParseWithTable(ReadTable(ReadFile(argv[2])), argv[3]);
    // The reductions are printed for a rejected text too, which shows how far the parse got before
    // the error.
    for (int rule : r.reductions) std::cout << "reduce " << rule << "\n";
    std::cout << (r.accepted ? "accepted" : r.error) << "\n";
    return r.accepted ? 0 : 1;
  }
  std::string input, output;
  bool verbose = false;
  std::map<std::string, long> expect;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option that lacks its value falls through to the last branch and gives the usage text, as
    // does a second input file.
    if (a == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (a == "--verbose") {
      verbose = true;
    } else if (a.rfind("--expect-", 0) == 0 && i + 1 < argc) {
      char* end = nullptr;
      long v = std::strtol(argv[++i], &end, 10);
      // The whole argument has to be used up: "12x" stops at the x and is refused.
      if (*end != '\0') return Usage();
      // The prefix "--expect-" has nine characters, so "--expect-dfa 120" stores 120 under "dfa".
      expect[a.substr(9)] = v;
    } else if (!a.empty() && a[0] != '-' && input.empty()) {
      input = a;
    } else {
      return Usage();
    }
  }
  if (input.empty() || output.empty()) return Usage();
  // Unknown names are refused before the input is read. This also guarantees that each name looked
  // up in got below exists there; otherwise operator[] would add it with 0.
  for (const auto& [k, v] : expect)
    if (k != "symbols" && k != "sets" && k != "rules" && k != "dfa" && k != "lalr") return Usage();

  BuildReport report;
  CompiledTable table = BuildTable(ParseGrammarSource(ReadFile(input)), &report);
  if (verbose)
    for (const std::string& n : report.notes) std::cerr << input << ": " << n << "\n";
  std::map<std::string, long> got = {{"symbols", static_cast<long>(table.symbols.size())},
                                     {"sets", static_cast<long>(table.charSets.size())},
                                     {"rules", static_cast<long>(table.rules.size())},
                                     {"dfa", static_cast<long>(table.dfa.size())},
                                     {"lalr", static_cast<long>(table.lalr.size())}};
  // All mismatches are reported in one run. One is enough to return before WriteFile, so an
  // existing output file stays as it was.
  bool ok = true;
  for (const auto& [k, v] : expect)
    if (got[k] != v) {
      std::cerr << input << ": expected " << v << " " << k << ", the grammar gives " << got[k] << "\n";
      ok = false;
    }
  if (!ok) return 1;
  WriteFile(output, WriteTable(table));
  return 0;
}

}  // namespace

// Grammar, table and file errors arrive here as exceptions and become one line on stderr and exit
// code 1.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "gramgen: " << e.what() << "\n";
    return 1;
  }
}
