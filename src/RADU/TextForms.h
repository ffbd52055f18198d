#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

// The program's two number text forms as the script layer uses them.
// A real in the general decimal form with at most 15 significant digits, "." as separator.
std::string FormatReal15(double v);
// An integer text: optional leading blanks, one optional sign, decimal digits or hexadecimal
// digits after "$", "x" or "0x", nothing after them, within 32 bits. False when it is none.
bool ReadIntegerText(std::string_view text, std::int32_t& out);

}  // namespace korvane
