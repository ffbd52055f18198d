#pragma once
#include <cstdint>

#include "gamefile/TableLayouts.h"

// Shorthands for writing the column lists of the table layouts.
namespace korvane::layout {

// A string-pool name whose s32 pointer lies at `off`.
constexpr RTableColumn NameColumn(int off) {
  return {TTableForm::tfShared, {TCellForm::fmString, static_cast<std::uint16_t>(off)}};
}
// A link at `off` into the table in slot `target`.
constexpr RTableColumn LinkColumn(int off, int target) {
  return {TTableForm::tfShared, {TCellForm::fmLink, static_cast<std::uint16_t>(off), 0, 0, target}};
}
// A value of one of the shared cell forms at `off`.
constexpr RTableColumn FormColumn(TCellForm form, int off) {
  return {TTableForm::tfShared, {form, static_cast<std::uint16_t>(off)}};
}
// Bits a..b of the bit string that starts at `off`.
constexpr RTableColumn BitsColumn(int off, int a, int b) {
  return {TTableForm::tfShared,
          {TCellForm::fmBits, static_cast<std::uint16_t>(off), static_cast<std::uint8_t>(a),
           static_cast<std::uint8_t>(b)}};
}
// A value of one of the table layouts' own forms at `off`.
constexpr RTableColumn TableFormColumn(TTableForm form, int off) {
  return {form, {TCellForm::fmS32, static_cast<std::uint16_t>(off)}};
}
// (x mod m) div d; m = 0 leaves out the mod step.
constexpr RTableColumn ModDiv(int off, std::int32_t m, std::int32_t d) {
  return {TTableForm::tfPacked, {TCellForm::fmS32, static_cast<std::uint16_t>(off)}, m, d, false};
}
// (x div d) mod m.
constexpr RTableColumn DivMod(int off, std::int32_t d, std::int32_t m) {
  return {TTableForm::tfPacked, {TCellForm::fmS32, static_cast<std::uint16_t>(off)}, m, d, true};
}

}  // namespace korvane::layout
