#pragma once
#include <string>
#include <vector>

#include "Source.h"
#include "Table.h"

namespace korvane::gramgen {

// Compares two symbol names as the table builder orders them: a word sort that ignores case and
// hyphens and puts "+", "<", "=", ">" after the other punctuation.
bool WordSortLess(const std::string& a, const std::string& b);

struct BuildReport {
  std::vector<std::string> notes;  // shift-reduce conflicts resolved by shifting, and the like
};

// Builds the compiled table of a grammar source. Throws GrammarError.
CompiledTable BuildTable(const GrammarSource& source, BuildReport* report = nullptr);

}  // namespace korvane::gramgen
