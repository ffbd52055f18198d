/*
 * Turns player descriptions into the bytes, strings and links of a players table, and makes varied
 * sample players and a roster of fixed size. WritePlayers works in two passes: cells and raw bytes
 * go into a buffer that becomes the slot's contents, then name and link fields are registered with
 * the builder, which computes their values at Build. SyntheticRoster adds the filling slot last,
 * when the size of the rest is known.
 */
#include "support/PlayerFixture.h"

#include <map>
#include <stdexcept>

#include "gamefile/CellForms.h"
#include "gamefile/PlayerRecord.h"

namespace korvane::test {

namespace {

// With a map, equal texts share one string and index; with null, each call adds a new string even
// for a repeated text. The map holds indexes into one builder's names, so it must not serve
// another builder.
int NameIndex(FixtureBuilder& b, std::map<std::u16string, int>* shared, const std::u16string& text) {
  if (shared != nullptr) {
    auto it = shared->find(text);
    if (it != shared->end()) return it->second;
  }
  const int i = b.AddName(text);
  if (shared != nullptr) (*shared)[text] = i;
  return i;
}

void WritePlayers(FixtureBuilder& b, int slot, const std::vector<FixturePlayer>& players,
                  std::map<std::u16string, int>* shared) {
  Bytes bytes(players.size() * kPlayerRecordSize, 0);
  // The slot gets its key and count now but its bytes only after all cells are stored, so a cell
  // that throws leaves a count without bytes.
  b.SetSlot(slot, kPlayersKey, static_cast<int32_t>(players.size()), Bytes());
  const auto& layout = PlayerLayout();
  for (size_t r = 0; r < players.size(); ++r) {
    const FixturePlayer& p = players[r];
    std::span<uint8_t> rec(bytes.data() + r * kPlayerRecordSize, kPlayerRecordSize);
    for (const auto& [col, text] : p.Cells) {
      // Grid columns 0 and 1 have no record field: column 2 is layout entry 0, column 8 is entry
      // 6.
      if (col < 2 || col >= 2 + kPlayerColumns) throw std::logic_error("player column");
      if (!StoreFieldText(layout[static_cast<size_t>(col - 2)], rec, text))
        throw std::logic_error("player column " + std::to_string(col) + " cannot hold '" + text + "'");
    }
    for (const auto& [off, v] : p.RawBytes) rec[static_cast<size_t>(off)] = v;
  }
  b.SlotBytes(slot) = std::move(bytes);
  for (size_t i = 0; i < players.size(); ++i) {
    const FixturePlayer& p = players[i];
    const int r = static_cast<int>(i);
    b.PointToName(slot, r, rplayer::SName, NameIndex(b, shared, p.LastName));
    b.PointToName(slot, r, rplayer::FName, NameIndex(b, shared, p.FirstName));
    if (p.HasNickname) b.PointToName(slot, r, rplayer::Nickname, NameIndex(b, shared, p.Nickname));
    const std::pair<int, int> links[] = {{rplayer::College, p.College},
                                         {rplayer::DraftedBy, p.DraftedBy},
                                         {rplayer::HeadShape, p.HeadShape},
                                         {rplayer::TeamID, p.Team},
                                         {rplayer::TeamID2, p.Team2}};
    for (auto [off, to] : links) {
      // Without a link the field keeps its bytes from the first pass, 0 unless a cell or raw byte
      // set them.
      if (to < 0) continue;
      const int target = off == rplayer::College     ? kCollegesSlot
                         : off == rplayer::HeadShape ? kHeadShapesSlot
                                                     : kTeamsSlot;
      b.Link(slot, r, off, target, to, p.LinkByte);
    }
  }
}

}  // namespace

void SetPlayers(FixtureBuilder& b, int slot, const std::vector<FixturePlayer>& players) {
  WritePlayers(b, slot, players, nullptr);
}

void SetLinkTargets(FixtureBuilder& b, int teams, int colleges, int headShapes) {
  b.SetSlot(kTeamsSlot, kTeamsKey, teams, Bytes(static_cast<size_t>(teams) * 668, 0));
  b.SetSlot(kCollegesSlot, kCollegesKey, colleges, Bytes(static_cast<size_t>(colleges) * 16, 0));
  b.SetSlot(kHeadShapesSlot, kHeadShapesKey, headShapes, Bytes(static_cast<size_t>(headShapes) * 100, 0));
}

FixturePlayer SamplePlayer(int i) {
  static const char16_t* const kFirst[] = {u"James", u"Michael", u"Kevin", u"Chris",     u"Anthony", u"Tim",
                                           u"Paul",  u"Dwyane",  u"Steve", u"Jos\u00e9", u"Luka",    u"Tony"};
  static const char16_t* const kLast[] = {
      u"Walker", u"Brooks", u"Carter", u"Dawson",      u"Ellis", u"Foster", u"Grant",  u"Hayes", u"Irving",
      u"Jordan", u"Keller", u"Lopez",  u"M\u00fcller", u"Novak", u"O'Neil", u"Parker", u"Quinn"};
  FixturePlayer p;
  p.FirstName = kFirst[i % 12];
  // Suffixes start at index 17: 17 gives "Walker-B", 35 gives "Brooks-C". From there last names
  // repeat every 442 indexes and first names every 12, so a full name comes back only after 2652.
  p.LastName =
      std::u16string(kLast[i % 17]) + (i >= 17 ? u"-" + std::u16string(1, u'A' + (i / 17) % 26) : u"");
  p.HasNickname = i % 5 == 0;
  if (p.HasNickname) p.Nickname = u"Nick " + std::u16string(1, u'A' + i % 26);
  p.Team = i % 31 == 30 ? -1 : i % 30;  // some free agents
  p.Team2 = p.Team;
  // The remainders keep links within 30 teams, 300 colleges and 1000 head shapes, the counts
  // SyntheticRoster sets up; index 23 reaches college 299.
  p.DraftedBy = (i * 7) % 30;
  p.College = i % 3 == 0 ? -1 : (i * 13) % 300;
  p.HeadShape = i % 1000;
  // Stays below 16, the size SetLinkTargets gives a college record, its shortest target: index 2
  // gives 74 % 16 = 10.
  p.LinkByte = (i * 37) % 16;
  auto cell = [&p](int col, int v) { p.Cells.emplace_back(col, std::to_string(v)); };
  cell(6, i % 5);                 // Pos
  cell(8, 180 + i % 60);          // Height
  cell(9, 160 + i % 120);         // Weight
  cell(10, 1 + i % 28);           // BirthDay
  cell(11, i % 12);               // BirthMonth
  cell(12, 1975 + i % 20);        // BirthYear
  cell(14, i % 16);               // YearsPro
  cell(17, 1990 + i % 20);        // DraftYear
  cell(44, i % 100);              // Number
  cell(48, i % 9 == 0 ? 14 : 0);  // InjDaysLeft
  for (int c = 50; c <= 87; ++c)
    p.Cells.emplace_back(c, std::string(RatingText(static_cast<uint8_t>((i * c) % 256))));
  for (int c = 88; c <= 174; ++c) cell(c, (i + c * 3) % 100);
  cell(210, 1000000 + 10000 * (i % 400));  // CYear1
  p.Cells.emplace_back(236, i % 2 ? "FF0000" : "1A2B3C");
  return p;
}

FixtureBuilder SyntheticRoster(int players) {
  FixtureBuilder b;
  SetLinkTargets(b, 30, 300, 1000);
  std::vector<FixturePlayer> list;
  list.reserve(static_cast<size_t>(players));
  for (int i = 0; i < players; ++i) list.push_back(SamplePlayer(i));
  // One map serves all players, so the "James" of players 0, 12 and 24 is a single string.
  std::map<std::u16string, int> shared;
  WritePlayers(b, 1, list, &shared);
  b.SetPostfix(Bytes());
  // Fill the file to the roster size with a block of a key nobody parses.
  constexpr int kFillSlot = 38;
  b.SetSlot(kFillSlot, 0x0C0FFEE3, 1, Bytes());
  // The fill slot is still empty here, so the difference to the roster size is the number of bytes
  // it must take.
  const int64_t size = b.Layout().end;
  if (size > kRosterFileSize) throw std::logic_error("synthetic roster does not fit the roster size");
  Bytes fill(static_cast<size_t>(kRosterFileSize - size));
  for (size_t k = 0; k < fill.size(); ++k) fill[k] = static_cast<uint8_t>(k * 131);
  b.SlotBytes(kFillSlot) = std::move(fill);
  return b;
}

}  // namespace korvane::test
