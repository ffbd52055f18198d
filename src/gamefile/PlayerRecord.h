#pragma once
#include <array>
#include <cstdint>

#include "gamefile/CellForms.h"

namespace korvane {

// The player record (table key $B3DC339E) is 572 bytes and shows as 240 columns after the state
// and ID columns.
inline constexpr std::int32_t kPlayersKey = static_cast<std::int32_t>(0xB3DC339Eu);
inline constexpr int kPlayerRecordSize = 572;
inline constexpr int kPlayerColumns = 240;

// Field offsets of RPlayer that the loader and the fixture builder both need.
namespace rplayer {
inline constexpr int SName = 0x00;
inline constexpr int FName = 0x04;
inline constexpr int Height = 0x0E;
inline constexpr int Weight = 0x11;
inline constexpr int TeamID = 0x14;
inline constexpr int College = 0x24;
inline constexpr int DraftedBy = 0x28;
inline constexpr int HeadShape = 0x2C;
inline constexpr int Anims = 0xD4;
inline constexpr int Nickname = 0x14C;
inline constexpr int ContractMoney = 0x150;
inline constexpr int TeamID2 = 0x178;
inline constexpr int Skills = 0x1B4;
inline constexpr int Tendencies = 0x1DA;
inline constexpr int HotSpots = 0x218;
inline constexpr int BodyTweaks = 0x231;
}  // namespace rplayer

// Layout of the player columns: entry i is grid column i + 2. Names come first (0x00, 0x04,
// 0x14C), which is also the order of their pool lookups.
const std::array<RFieldForm, kPlayerColumns>& PlayerLayout();

}  // namespace korvane
