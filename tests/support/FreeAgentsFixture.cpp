/*
 * Builds a file whose free-agents table links into a ten-player table, and tells where each listed
 * player comes from. The players are written first; each free-agents record then gets its count at
 * byte 0 and its links from byte 4 on, four bytes per entry. The map repeats those links by hand,
 * so both must change together.
 */
#include "support/FreeAgentsFixture.h"

#include <vector>

#include "gamefile/TableLayouts.h"
#include "support/PlayerFixture.h"
#include "support/TableFixtures.h"

namespace korvane::test {

FixtureBuilder FreeAgentsFile() {
  FixtureBuilder b;
  std::vector<FixturePlayer> players(10);
  for (int i = 0; i < 10; ++i) {
    FixturePlayer& p = players[static_cast<size_t>(i)];
    p.LastName = u"L" + std::u16string(1, char16_t(u'A' + i));
    // 7 and 10 share no factor, so all ten heights differ: players 0, 1, 2 and 3 get 150, 220, 190
    // and 160.
    p.Cells = {{kPlayerHeightCol, std::to_string(150 + 10 * ((i * 7) % 10))}};
  }
  SetPlayers(b, kPlayersSlot, players);
  TableWriter fa(b, 7, kFreeAgentsKey, 4);
  fa.I32(0, 0, 3);
  fa.Link(0, 4, kPlayersSlot, 3);
  fa.Link(0, 8, kPlayersSlot, 8);
  fa.Link(0, 12, kPlayersSlot, 6);
  fa.Link(1, 4, kPlayersSlot, 7);  // a count of 0 lists nothing
  fa.I32(2, 0, 2);
  fa.Link(2, 4, kPlayersSlot, 5);
  fa.Link(2, 8, kPlayersSlot, 1);
  fa.I32(3, 0, 3);
  fa.Link(3, 4, kPlayersSlot, 9);
  fa.Link(3, 12, kPlayersSlot, 2);  // entry 1 is zero: entry 2 shows ID "1"
  return b;
}

const std::map<std::string, std::pair<int, int>>& FreeAgentSources() {
  static const std::map<std::string, std::pair<int, int>> sources{{"3", {0, 0}}, {"8", {0, 1}}, {"6", {0, 2}},
                                                                  {"5", {2, 0}}, {"1", {2, 1}}, {"9", {3, 0}},
                                                                  {"2", {3, 2}}};
  return sources;
}

}  // namespace korvane::test
