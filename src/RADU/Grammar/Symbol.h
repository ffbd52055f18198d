#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RADU/Grammar/SlotList.h"
#include "RADU/Grammar/TableFormat.h"

namespace korvane {

// One grammar symbol. Names are 8-bit (Windows-1252) text as the table gives them.
class TSymbol {
 public:
  TSymbol(int32_t tableIndex, std::string name, SymbolKind kind)
      : FName(std::move(name)), FKind(kind), FTableIndex(tableIndex) {}
  TSymbol(const TSymbol&) = delete;
  TSymbol& operator=(const TSymbol&) = delete;

  const std::string& Name() const { return FName; }
  SymbolKind Kind() const { return FKind; }
  int32_t TableIndex() const { return FTableIndex; }
  // Display text: "<Name>" for a nonterminal, the pattern form for a terminal, "(Name)" otherwise.
  std::string Text() const;
  // Pattern form of a name: "'" doubled, each of !()*+-<>?[]{|}" put between apostrophes.
  static std::string PatternFormat(const std::string& source);

  // Gives the symbol a new name and kind in place, so rules and actions pointing at it stay valid.
  void Assign(std::string name, SymbolKind kind) {
    FName = std::move(name);
    FKind = kind;
  }

 private:
  std::string FName;
  SymbolKind FKind;
  int32_t FTableIndex;
};

// Owning list of symbols, slot i holding the symbol with table index i.
class TSymbolTable : public TSlotList<TSymbol> {};

}  // namespace korvane
