/*
 * Gives checked access to a rule's right side and builds its display text from the head and the
 * symbols.
 */
#include "RADU/Grammar/Rule.h"

namespace korvane {

const TSymbol* TRule::Symbols(int32_t index) const {
  if (index < 0 || index >= SymbolCount()) ThrowListIndexError(index);
  return FRuleSymbols[static_cast<size_t>(index)];
}

bool TRule::ContainsOneNonTerminal() const {
  return FRuleSymbols.size() == 1 && FRuleSymbols[0] != nullptr &&
         FRuleSymbols[0]->Kind() == SymbolKind::Nonterminal;
}

std::string TRule::Name() const {
  // Takes the head's bare name, since its Text would add brackets of its own; a null head gives
  // "<>".
  return "<" + (FRuleNonterminal ? FRuleNonterminal->Name() : std::string()) + ">";
}

std::string TRule::Definition() const {
  std::string out;
  for (size_t i = 0; i < FRuleSymbols.size(); ++i) {
    if (i) out += ' ';
    // A null symbol adds no text, but its separating blank stays.
    if (FRuleSymbols[i]) out += FRuleSymbols[i]->Text();
  }
  return out;
}

std::string TRule::Text() const { return Name() + " ::= " + Definition(); }

}  // namespace korvane
