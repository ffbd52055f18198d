/*
 * Builds the display text of symbols, with terminals shown in a quoted pattern form.
 */
#include "RADU/Grammar/Symbol.h"

namespace korvane {

std::string TSymbol::PatternFormat(const std::string& source) {
  static const std::string kQuoted = "!()*+-<>?[]{|}\"";
  std::string out;
  for (char c : source) {
    if (c == '\'') {
      out += "''";
    } else if (kQuoted.find(c) != std::string::npos) {
      // Special characters are quoted one by one, not as a run: "+=" becomes '+'= and "()" becomes
      // '('')'.
      out += '\'';
      out += c;
      out += '\'';
    } else {
      out += c;
    }
  }
  return out;
}

std::string TSymbol::Text() const {
  switch (FKind) {
    case SymbolKind::Nonterminal:
      return "<" + FName + ">";
    case SymbolKind::Terminal:
      return PatternFormat(FName);
    default:
      return "(" + FName + ")";
  }
}

}  // namespace korvane
