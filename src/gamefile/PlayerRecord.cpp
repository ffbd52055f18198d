#include "gamefile/PlayerRecord.h"

#include "gamefile/TableLayouts.h"

namespace korvane {

namespace {

using F = TCellForm;

constexpr RFieldForm Bits(std::uint16_t off, std::uint8_t a, std::uint8_t b) {
  return {F::fmBits, off, a, b, 0};
}
constexpr RFieldForm Field(F form, std::uint16_t off, std::int32_t extra = 0) {
  return {form, off, 0, 0, extra};
}

constexpr std::array<RFieldForm, kPlayerColumns> MakeLayout() {
  std::array<RFieldForm, kPlayerColumns> t{};
  auto at = [&t](int col) -> RFieldForm& { return t[static_cast<std::size_t>(col - 2)]; };
  at(2) = Field(F::fmString, 0x00);                  // Last_Name
  at(3) = Field(F::fmString, 0x04);                  // First_Name
  at(4) = Field(F::fmString, 0x14C);                 // Nickname
  at(5) = Bits(0x20, 5, 7);                          // PlType
  at(6) = Bits(0x79, 0, 2);                          // Pos
  at(7) = Bits(0x79, 3, 5);                          // SecondPos
  at(8) = Field(F::fmU8Plus, 0x0E, 128);             // Height
  at(9) = Field(F::fmWeight, 0x11);                  // Weight
  at(10) = Bits(0x20, 0, 4);                         // BirthDay
  at(11) = Bits(0x1F, 4, 7);                         // BirthMonth
  at(12) = Field(F::fmU8Plus, 0x1E, 1792);           // BirthYear
  at(13) = Bits(0xCF, 7, 7);                         // Hand
  at(14) = Bits(0x79, 6, 10);                        // YearsPro
  at(15) = Field(F::fmLink, 0x24, kCollegesSlot);    // CollegeID
  at(16) = Field(F::fmLink, 0x28, kTeamsSlot);       // DraftedBy
  at(17) = Field(F::fmDraftYear, 0xB5);              // DraftYear
  at(18) = Bits(0xCF, 3, 6);                         // DraftRound
  at(19) = Bits(0xAC, 0, 5);                         // DraftPos
  at(20) = Bits(0x35, 6, 7);                         // Personality
  at(21) = Bits(0x18D, 1, 3);                        // Loyalty
  at(22) = Bits(0x18E, 0, 2);                        // Play4Winner
  at(23) = Bits(0xAB, 6, 7);                         // GenericF
  at(24) = Field(F::fmS16, 0x1C);                    // Portr_CF_ID
  at(25) = Field(F::fmLink, 0x2C, kHeadshapesSlot);  // HS_ID (Head Shape ID)
  at(26) = Bits(0x196, 2, 2);                        // HideAge
  at(27) = Bits(0x9F, 3, 5);                         // SkinTone
  at(28) = Bits(0x9F, 6, 6);                         // Muscles
  at(29) = Bits(0x7D, 7, 9);                         // EyeColor
  at(30) = Bits(0x7C, 6, 8);                         // Bodytype
  // Body tweaks BTShldrThck .. BTClvsThn, one byte each; chest size and protrusion are stored negated.
  for (int c = 31; c <= 41; ++c)
    at(c) = Field(c == 36 || c == 37 ? F::fmNegS8 : F::fmS8, static_cast<std::uint16_t>(0x231 + (c - 31)));
  at(42) = Field(F::fmS16, 0x38);                // SomeID
  at(43) = Field(F::fmS16, 0x180);               // SomeID2
  at(44) = Bits(0x21, 5, 11);                    // Number
  at(45) = Field(F::fmLink, 0x14, kTeamsSlot);   // TeamID
  at(46) = Field(F::fmLink, 0x178, kTeamsSlot);  // TeamID2
  at(47) = Bits(0x36, 0, 5);                     // MinsAsg (Minutes Assigned)
  at(48) = Field(F::fmU16, 0x44);                // InjDaysLeft
  at(49) = Field(F::fmU8, 0x78);                 // InjType
  // Skills SShtIns .. SStrength, one rating byte each.
  for (int c = 50; c <= 87; ++c) at(c) = Field(F::fmRating, static_cast<std::uint16_t>(0x1B4 + (c - 50)));
  // Tendencies TShtTend .. THardFoul, one byte each.
  for (int c = 88; c <= 149; ++c) at(c) = Field(F::fmU8, static_cast<std::uint16_t>(0x1DA + (c - 88)));
  // Hot spots HIso3PLft .. HPstLLow, one byte each.
  for (int c = 150; c <= 174; ++c) at(c) = Field(F::fmU8, static_cast<std::uint16_t>(0x218 + (c - 150)));
  at(175) = Bits(0x18F, 1, 7);  // ALayUp (Animation (Signature) - LayUp Package)
  at(176) = Bits(0x190, 0, 4);  // ADunk (Animation - Dunk Package)
  // Animations AFreeT .. AShtPstHR, four bytes each.
  for (int c = 177; c <= 206; ++c)
    at(c) = Field(F::fmHex, static_cast<std::uint16_t>(0xD4 + 4 * (c - 177)), 4);
  at(207) = Bits(0x7A, 3, 5);  // CClrYears (Contract - Clear Years)
  at(208) = Bits(0xA9, 4, 5);  // COption (Contract - Option)
  at(209) = Bits(0xD3, 7, 7);  // CNoTrade (Contract - No Trade)
  // Contract years CYear1 .. CYear7.
  for (int c = 210; c <= 216; ++c) at(c) = Field(F::fmU32, static_cast<std::uint16_t>(0x150 + 4 * (c - 210)));
  at(217) = Bits(0x7D, 5, 6);   // GHeadband (Gear (Accessories) - Headband)
  at(218) = Bits(0x194, 0, 3);  // GLftArBnd (Gear - Left Arm Bend)
  at(219) = Bits(0x194, 4, 7);  // GRgtArBnd (Gear - Right Arm Bend)
  at(220) = Bits(0x9E, 6, 10);  // GLftElbPd (Gear - Left Elbow Pad)
  at(221) = Bits(0xA0, 0, 4);   // GRgtElbPd (Gear - Right Elbow Pad)
  at(222) = Bits(0xA1, 7, 9);   // GLftHand (Gear - Left Hand)
  at(223) = Bits(0x19C, 2, 4);  // GRgtHand (Gear - Right Hand)
  at(224) = Bits(0x9D, 4, 8);   // GLftWrBnd (Gear - Left Wrist Band)
  at(225) = Bits(0x9E, 1, 5);   // GRgtWrBnd (Gear - Right Wrist Band)
  at(226) = Bits(0xA0, 5, 9);   // GLftKnPad (Gear - Left Knee Pad)
  at(227) = Bits(0xA1, 2, 6);   // GRgtKnPad (Gear - Right Knee Pad)
  at(228) = Bits(0x195, 0, 2);  // GLftAnkle (Gear - Left Ankle)
  at(229) = Bits(0x19C, 5, 7);  // GRgtAnkle (Gear - Right Ankle)
  at(230) = Bits(0xA7, 4, 7);   // GSockLngh (Gear - Sock Length)
  at(231) = Bits(0x195, 3, 7);  // GUndrShrt (Gear - Undershirt)
  at(232) = Bits(0xA2, 2, 7);   // GShorts (Gear - Shorts)
  at(233) = Bits(0x80, 7, 9);   // GShsBrand (Gear - Shoes - Brand)
  at(234) = Bits(0x81, 2, 6);   // GShsModel (Gear - Shoes - Model)
  at(235) = Bits(0x81, 7, 7);   // GShsUCusC (Gear - Shoes - Use Custom Colors)
  // Shoe colours GShsHCol1 .. GShsACol3.
  for (int c = 236; c <= 241; ++c)
    at(c) = Field(F::fmColor, static_cast<std::uint16_t>(0x84 + 4 * (c - 236)));
  return t;
}

constexpr std::array<RFieldForm, kPlayerColumns> kLayout = MakeLayout();

static_assert(LayoutFits(kLayout, kPlayerRecordSize), "every player field lies inside the 572-byte record");

}  // namespace

const std::array<RFieldForm, kPlayerColumns>& PlayerLayout() { return kLayout; }

}  // namespace korvane
