#include "gamefile/PlayerRecord.h"

namespace korvane {

namespace {

using F = EForm;

constexpr RFieldForm Bits(std::uint16_t off, std::uint8_t a, std::uint8_t b) {
  return {F::fmBits, off, a, b, 0};
}
constexpr RFieldForm Of(F form, std::uint16_t off, std::int32_t extra = 0) {
  return {form, off, 0, 0, extra};
}

constexpr std::array<RFieldForm, kPlayerColumns> MakeLayout() {
  std::array<RFieldForm, kPlayerColumns> t{};
  auto at = [&t](int col) -> RFieldForm& { return t[static_cast<std::size_t>(col - 2)]; };
  at(2) = Of(F::fmString, 0x00);
  at(3) = Of(F::fmString, 0x04);
  at(4) = Of(F::fmString, 0x14C);
  at(5) = Bits(0x20, 5, 7);
  at(6) = Bits(0x79, 0, 2);
  at(7) = Bits(0x79, 3, 5);
  at(8) = Of(F::fmU8Plus, 0x0E, 128);
  at(9) = Of(F::fmWeight, 0x11);
  at(10) = Bits(0x20, 0, 4);
  at(11) = Bits(0x1F, 4, 7);
  at(12) = Of(F::fmU8Plus, 0x1E, 1792);
  at(13) = Bits(0xCF, 7, 7);
  at(14) = Bits(0x79, 6, 10);
  at(15) = Of(F::fmLink, 0x24, 10);  // colleges
  at(16) = Of(F::fmLink, 0x28, 9);   // teams
  at(17) = Of(F::fmDraftYear, 0xB5);
  at(18) = Bits(0xCF, 3, 6);
  at(19) = Bits(0xAC, 0, 5);
  at(20) = Bits(0x35, 6, 7);
  at(21) = Bits(0x18D, 1, 3);
  at(22) = Bits(0x18E, 0, 2);
  at(23) = Bits(0xAB, 6, 7);
  at(24) = Of(F::fmS16, 0x1C);
  at(25) = Of(F::fmLink, 0x2C, 25);  // head shapes
  at(26) = Bits(0x196, 2, 2);
  at(27) = Bits(0x9F, 3, 5);
  at(28) = Bits(0x9F, 6, 6);
  at(29) = Bits(0x7D, 7, 9);
  at(30) = Bits(0x7C, 6, 8);
  // Body tweaks: chest size and chest protrusion are stored negated.
  for (int c = 31; c <= 41; ++c)
    at(c) = Of(c == 36 || c == 37 ? F::fmNegS8 : F::fmS8, static_cast<std::uint16_t>(0x231 + (c - 31)));
  at(42) = Of(F::fmS16, 0x38);
  at(43) = Of(F::fmS16, 0x180);
  at(44) = Bits(0x21, 5, 11);
  at(45) = Of(F::fmLink, 0x14, 9);
  at(46) = Of(F::fmLink, 0x178, 9);
  at(47) = Bits(0x36, 0, 5);
  at(48) = Of(F::fmU16, 0x44);
  at(49) = Of(F::fmU8, 0x78);
  for (int c = 50; c <= 87; ++c) at(c) = Of(F::fmRating, static_cast<std::uint16_t>(0x1B4 + (c - 50)));
  for (int c = 88; c <= 149; ++c) at(c) = Of(F::fmU8, static_cast<std::uint16_t>(0x1DA + (c - 88)));
  for (int c = 150; c <= 174; ++c) at(c) = Of(F::fmU8, static_cast<std::uint16_t>(0x218 + (c - 150)));
  at(175) = Bits(0x18F, 1, 7);
  at(176) = Bits(0x190, 0, 4);
  for (int c = 177; c <= 206; ++c) at(c) = Of(F::fmHex, static_cast<std::uint16_t>(0xD4 + 4 * (c - 177)), 4);
  at(207) = Bits(0x7A, 3, 5);
  at(208) = Bits(0xA9, 4, 5);
  at(209) = Bits(0xD3, 7, 7);
  for (int c = 210; c <= 216; ++c) at(c) = Of(F::fmU32, static_cast<std::uint16_t>(0x150 + 4 * (c - 210)));
  at(217) = Bits(0x7D, 5, 6);
  at(218) = Bits(0x194, 0, 3);
  at(219) = Bits(0x194, 4, 7);
  at(220) = Bits(0x9E, 6, 10);
  at(221) = Bits(0xA0, 0, 4);
  at(222) = Bits(0xA1, 7, 9);
  at(223) = Bits(0x19C, 2, 4);
  at(224) = Bits(0x9D, 4, 8);
  at(225) = Bits(0x9E, 1, 5);
  at(226) = Bits(0xA0, 5, 9);
  at(227) = Bits(0xA1, 2, 6);
  at(228) = Bits(0x195, 0, 2);
  at(229) = Bits(0x19C, 5, 7);
  at(230) = Bits(0xA7, 4, 7);
  at(231) = Bits(0x195, 3, 7);
  at(232) = Bits(0xA2, 2, 7);
  at(233) = Bits(0x80, 7, 9);
  at(234) = Bits(0x81, 2, 6);
  at(235) = Bits(0x81, 7, 7);
  for (int c = 236; c <= 241; ++c) at(c) = Of(F::fmColor, static_cast<std::uint16_t>(0x84 + 4 * (c - 236)));
  return t;
}

constexpr std::array<RFieldForm, kPlayerColumns> kLayout = MakeLayout();

static_assert(LayoutFits(kLayout, kPlayerRecordSize), "every player field lies inside the 572-byte record");

}  // namespace

const std::array<RFieldForm, kPlayerColumns>& PlayerLayout() { return kLayout; }

}  // namespace korvane
