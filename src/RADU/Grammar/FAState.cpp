/*
 * Looks up a DFA state's edges with a range check and adds edges whose set index arrives as text:
 * "12" gives 12, "12x" gives 0.
 */
#include "RADU/Grammar/FAState.h"

#include <charconv>

namespace korvane {

const TFAEdge& TFAState::Edges(int32_t index) const {
  if (index < 0 || index >= EdgeCount()) ThrowListIndexError(index);
  return FEdges[static_cast<size_t>(index)];
}

void TFAState::AddEdge(const std::string& characters, int32_t target) {
  int32_t set = 0;
  const char* end = characters.data() + characters.size();
  auto [p, ec] = std::from_chars(characters.data(), end, set);
  if (ec != std::errc() || p != end || characters.empty()) set = 0;
  Add(set, target);
}

}  // namespace korvane
