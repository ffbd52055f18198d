#pragma once
#include <cstdint>

#include "gamefile/TableLayouts.h"

// Shorthands for writing the column lists of the table layouts.
namespace korvane::layout {

inline RTableColumn Str(int off) {
  return {ETableForm::tfShared, {EForm::fmString, static_cast<std::uint16_t>(off)}};
}
inline RTableColumn Link(int off, int target) {
  return {ETableForm::tfShared, {EForm::fmLink, static_cast<std::uint16_t>(off), 0, 0, target}};
}
inline RTableColumn Of(EForm form, int off) {
  return {ETableForm::tfShared, {form, static_cast<std::uint16_t>(off)}};
}
inline RTableColumn Bits(int off, int a, int b) {
  return {ETableForm::tfShared,
          {EForm::fmBits, static_cast<std::uint16_t>(off), static_cast<std::uint8_t>(a),
           static_cast<std::uint8_t>(b)}};
}
inline RTableColumn Own(ETableForm form, int off) {
  return {form, {EForm::fmS32, static_cast<std::uint16_t>(off)}};
}
// (x mod m) div d; m = 0 leaves out the mod step.
inline RTableColumn ModDiv(int off, std::int32_t m, std::int32_t d) {
  return {ETableForm::tfPacked, {EForm::fmS32, static_cast<std::uint16_t>(off)}, m, d, false};
}
// (x div d) mod m.
inline RTableColumn DivMod(int off, std::int32_t d, std::int32_t m) {
  return {ETableForm::tfPacked, {EForm::fmS32, static_cast<std::uint16_t>(off)}, m, d, true};
}

}  // namespace korvane::layout
