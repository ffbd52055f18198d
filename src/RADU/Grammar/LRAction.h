#pragma once
#include <cstdint>
#include <vector>

#include "RADU/Grammar/SlotList.h"
#include "RADU/Grammar/Symbol.h"

namespace korvane {

// One LALR action on a look-ahead symbol (or, for a goto, a nonterminal).
class TLRAction {
 public:
  TLRAction(const TSymbol* symbol, ActionKind action, int32_t value)
      : FSymbol(symbol), FAction(action), FValue(value) {}
  const TSymbol* Symbol() const { return FSymbol; }
  int32_t SymbolIndex() const { return FSymbol ? FSymbol->TableIndex() : -1; }
  int32_t GetSymbolIndex() const { return SymbolIndex(); }
  ActionKind Action() const { return FAction; }
  int32_t Value() const { return FValue; }

 private:
  const TSymbol* FSymbol;
  ActionKind FAction;
  int32_t FValue;
};

// The actions of one LALR state, in table order.
class TLRActionTable {
 public:
  int32_t Count() const { return static_cast<int32_t>(FList.size()); }
  // Throws std::out_of_range outside 0..Count-1.
  const TLRAction& Items(int32_t index) const;
  void Add(const TSymbol* symbol, ActionKind action, int32_t value) {
    FList.emplace_back(symbol, action, value);
  }
  // Position of the first action on the symbol with that table index, -1 when there is none.
  int32_t ActionIndexForSymbol(int32_t symbolIndex) const;

 private:
  std::vector<TLRAction> FList;
};

class TLRActionTables : public TSlotList<TLRActionTable> {};

}  // namespace korvane
