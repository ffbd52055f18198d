#pragma once
#include <memory>
#include <string>

#include "gamefile/RosterLoader.h"
#include "support/TempProgram.h"
#include "support/fixture/FixtureBuilder.h"

namespace korvane::test {

// The built file loaded as the roster "test.ROS", prefix and all.
std::unique_ptr<VEDE2V10Uzidid> OpenRoster(const FixtureBuilder& b);
// The EGameFile message of loading the built file, or "(no error)" when it loads.
std::string OpenRosterError(const FixtureBuilder& b);

}  // namespace korvane::test
