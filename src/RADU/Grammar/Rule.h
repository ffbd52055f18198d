#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "RADU/Grammar/SlotList.h"
#include "RADU/Grammar/Symbol.h"

namespace korvane {

// One production: a head and its right side. The symbols are the symbol table's own objects.
class TRule {
 public:
  TRule(int32_t tableIndex, const TSymbol* head) : FRuleNonterminal(head), FTableIndex(tableIndex) {}
  TRule(const TRule&) = delete;
  TRule& operator=(const TRule&) = delete;

  const TSymbol* RuleNonterminal() const { return FRuleNonterminal; }
  const TSymbol* GetNonterminal() const { return FRuleNonterminal; }
  int32_t TableIndex() const { return FTableIndex; }
  int32_t SymbolCount() const { return static_cast<int32_t>(FRuleSymbols.size()); }
  // The index-th right-side symbol; throws std::out_of_range outside 0..SymbolCount-1.
  const TSymbol* Symbols(int32_t index) const;
  void AddItem(const TSymbol* symbol) { FRuleSymbols.push_back(symbol); }
  // Exactly one right-side symbol, a nonterminal: such a rule can be reduced by relabelling.
  bool ContainsOneNonTerminal() const;

  std::string Name() const;        // "<Head>"
  std::string Definition() const;  // display texts of the right side, one blank apart
  std::string Text() const;        // Name + " ::= " + Definition

 private:
  const TSymbol* FRuleNonterminal;
  std::vector<const TSymbol*> FRuleSymbols;
  int32_t FTableIndex;
};

class TRuleTable : public TSlotList<TRule> {};

}  // namespace korvane
