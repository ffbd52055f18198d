#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/FixtureBuilder.h"

namespace korvane::test {

// Slots the player record's links point into, whatever slot the players stand in.
constexpr int kTeamsSlot = 9;
constexpr int kCollegesSlot = 10;
constexpr int kHeadShapesSlot = 25;
constexpr int32_t kTeamsKey = static_cast<int32_t>(0x23E62E2Fu);
constexpr int32_t kCollegesKey = static_cast<int32_t>(0x6029C897u);
constexpr int32_t kHeadShapesKey = static_cast<int32_t>(0xC549F846u);

// One player record for the fixture builder. The last and first names always get a string of
// the names block, the nickname only with HasNickname (its pointer stays 0 otherwise); links name
// a record of their target table (-1: a link of 0) and the byte of it they designate; every other
// column is given by its cell text, stored into the record bytes as the loader reads them back.
struct FixturePlayer {
  std::u16string LastName, FirstName, Nickname;
  bool HasNickname = false;
  int College = -1, DraftedBy = -1, HeadShape = -1, Team = -1, Team2 = -1;
  int LinkByte = 0;                                // byte of the target record the links designate
  std::vector<std::pair<int, std::string>> Cells;  // grid column -> cell text
  std::vector<std::pair<int, uint8_t>> RawBytes;   // record offset -> byte, after the cells
};

// Writes `players` as the players table of `slot` (key $B3DC339E, 572-byte records); names go
// to the names block in record order (last, first, nickname).
void SetPlayers(FixtureBuilder& b, int slot, const std::vector<FixturePlayer>& players);

// Empty tables of the right keys for the player links: teams, colleges, head shapes.
void SetLinkTargets(FixtureBuilder& b, int teams, int colleges, int headShapes);

// Exact size of a roster file (.ROS, prefix 0).
constexpr int64_t kRosterFileSize = 2129952;

// A synthetic roster of exactly kRosterFileSize bytes: `players` players in slot 1 with names
// (shared first names, some nicknames) and links to 30 teams, colleges and head shapes, the
// link-target tables, and an opaque slot filling the file to its size.
FixtureBuilder SyntheticRoster(int players = 1500);

// A varied player for a given index (deterministic).
FixturePlayer SamplePlayer(int index);

}  // namespace korvane::test
