#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "RADU/Grammar/SlotList.h"

namespace korvane {

// One DFA transition: a character set (index into the parser's character-set table) and a target.
class TFAEdge {
 public:
  TFAEdge(int32_t characters, int32_t target) : FCharacters(characters), FTargetIndex(target) {}
  int32_t Characters() const { return FCharacters; }
  int32_t TargetIndex() const { return FTargetIndex; }

 private:
  int32_t FCharacters;
  int32_t FTargetIndex;
};

// One DFA state: its edges in table order and the symbol it accepts (-1: none).
class TFAState {
 public:
  int32_t AcceptSymbol() const { return FAcceptSymbol; }
  void SetAcceptSymbol(int32_t index) { FAcceptSymbol = index; }
  int32_t EdgeCount() const { return static_cast<int32_t>(FEdges.size()); }
  // Throws std::out_of_range outside 0..EdgeCount-1.
  const TFAEdge& Edges(int32_t index) const;
  void Add(int32_t characters, int32_t target) { FEdges.emplace_back(characters, target); }
  // As Add, with the set index as decimal text; a text that is not a number counts as set 0.
  void AddEdge(const std::string& characters, int32_t target);

 private:
  std::vector<TFAEdge> FEdges;
  int32_t FAcceptSymbol = -1;
};

class TFStateTable : public TSlotList<TFAState> {};

}  // namespace korvane
