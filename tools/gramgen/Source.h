#pragma once
#include <bitset>
#include <stdexcept>
#include <string>
#include <vector>

// The grammar source text: parameters, character sets, terminal definitions and rules in the
// published notation of the v1.0 table builder, as far as our grammars use it.
namespace korvane::gramgen {

using CharSet = std::bitset<256>;

// A fault in a grammar source or in the grammar it describes, with the line it was found on.
class GrammarError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A terminal's regular expression.
struct Regex {
  enum Kind { rxSet, rxSeq, rxAlt, rxStar, rxPlus, rxOpt };
  Kind kind = rxSeq;
  CharSet set;               // rxSet
  std::vector<Regex> parts;  // every other kind (one part for the postfix operators)
};

struct TerminalDef {
  std::string name;
  Regex regex;
  int line = 0;
};

// One symbol on a rule's right side as written: <Name>, 'text' or a bare name.
struct SymbolRef {
  bool nonterminal = false;
  std::string name;
  int line = 0;
};

struct RuleDef {
  std::string head;
  std::vector<SymbolRef> body;
  int line = 0;
};

struct Parameter {
  std::string name, value;
  int line = 0;
};

struct GrammarSource {
  std::vector<Parameter> parameters;  // the start symbol's value keeps its angle brackets
  std::vector<TerminalDef> terminals;
  std::vector<RuleDef> rules;
};

// Parses a grammar source (8-bit text, one char per character). Throws GrammarError.
GrammarSource ParseGrammarSource(const std::string& text);

// A regular expression for exactly this text.
Regex LiteralRegex(const std::string& text);

// True when the regular expression is a plain text (each part one character).
bool IsLiteralRegex(const Regex& r);

}  // namespace korvane::gramgen
