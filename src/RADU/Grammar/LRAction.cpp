/*
 * Looks up the actions of one state, by checked position or by linear scan.
 */
#include "RADU/Grammar/LRAction.h"

namespace korvane {

const TLRAction& TLRActionTable::Items(int32_t index) const {
  if (index < 0 || index >= Count()) ThrowListIndexError(index);
  return FList[static_cast<size_t>(index)];
}

int32_t TLRActionTable::ActionIndexForSymbol(int32_t symbolIndex) const {
  // An action with a null symbol counts as index -1 here.
  for (size_t i = 0; i < FList.size(); ++i)
    if (FList[i].SymbolIndex() == symbolIndex) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace korvane
