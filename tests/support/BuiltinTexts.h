#pragma once
#include <string>

#include "base/Definitions.h"

namespace korvane::test {

// The bytes of a built-in resource ("StructuresNBA2K10.txt", "CaptionsNBA2K10.txt", ...).
std::string BuiltinBytes(const char* name);

// The built-in structures and captions texts, read once and shared by every test.
const TGridStructs& BuiltinStructs();
const TGridCaptions& BuiltinCaptions();

}  // namespace korvane::test
