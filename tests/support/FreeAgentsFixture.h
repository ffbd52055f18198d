#pragma once
#include <map>
#include <string>
#include <utility>

#include "support/FixtureBuilder.h"

namespace korvane::test {

// Grid column of a free-agents row's player, and of a player's height.
inline constexpr int kFreeAgentPlayerCol = 2;
inline constexpr int kPlayerHeightCol = 8;

// A file with ten players (slot 2; player i is "L" + letter i, height 150 + 10 * (7i mod 10))
// and four free-agents records (slot 7) whose ID cells repeat from record to record, with an
// empty record and a zero entry in between: record 0 lists players 3, 8, 6; record 1 none;
// record 2 players 5, 1; record 3 players 9 and, after a zero entry, 2.
FixtureBuilder FreeAgentsFile();

// The (record, entry) each listed player of FreeAgentsFile comes from, by the player's number.
const std::map<std::string, std::pair<int, int>>& FreeAgentSources();

}  // namespace korvane::test
