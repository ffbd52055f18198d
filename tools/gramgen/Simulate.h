#pragma once
#include <string>
#include <vector>

#include "Table.h"

namespace korvane::gramgen {

struct ParseResult {
  bool accepted = false;
  std::vector<int> reductions;  // rule indices in the order they were reduced
  std::string error;            // "lexical error: ...", "syntax error: expecting ...", "comment error"
};

// Tokenizes and parses text with a table, the way the program's engine does (longest match,
// whitespace dropped, nested block comments, line comments), to compare tables by behaviour.
ParseResult ParseWithTable(const CompiledTable& table, const std::string& text);

}  // namespace korvane::gramgen
