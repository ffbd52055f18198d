#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "RADU/Grammar/TableFormat.h"

// The compiled grammar table ("GOLD Parser Tables/v1.0") as the generator builds, writes, reads
// and prints it. Texts hold one char per 16-bit code unit below 256 (Latin-1), which is all that
// our grammars use.
namespace korvane::gramgen {

struct TableSymbol {
  std::string name;
  SymbolKind kind = SymbolKind::Terminal;
};

struct TableRule {
  int head = 0;
  std::vector<int> symbols;
};

struct TableEdge {
  int charSet = 0;
  int target = 0;
};

struct TableDfaState {
  bool accepting = false;
  int acceptSymbol = 0xFFFF;  // what the file stores for a state that accepts nothing
  std::vector<TableEdge> edges;
};

struct TableAction {
  int symbol = 0;
  ActionKind kind = ActionKind::Shift;
  int value = 0;
};

struct CompiledTable {
  std::string name, version, author, about;
  bool caseSensitive = false;
  int startSymbol = 0;
  int initialDfaState = 0;
  int initialLalrState = 0;
  std::vector<std::string> charSets;
  std::vector<TableSymbol> symbols;
  std::vector<TableRule> rules;
  std::vector<TableDfaState> dfa;
  std::vector<std::vector<TableAction>> lalr;
};

// A table file that cannot be read: what is wrong and the byte offset where it was found.
using TableError = gramtable::TableFormatError;

// The table in file form: header, then the records P, T, I, C, S, R, D, L.
std::string WriteTable(const CompiledTable& table);

// Reads a table file; every index is checked against the counts record. Throws TableError.
CompiledTable ReadTable(const std::string& bytes);

// A readable listing of every record, one item a line, for diffs between two tables.
std::string DumpTable(const CompiledTable& table);

}  // namespace korvane::gramgen
