/*
 * Loads a fixture from its built bytes; the error variant drops the loaded roster and keeps only
 * the message.
 */
#include "support/OpenRoster.h"

#include "support/GameFileErrors.h"

namespace korvane::test {

std::unique_ptr<VEDE2V10Uzidid> OpenRoster(const FixtureBuilder& b) {
  const Bytes file = b.Build();
  return std::make_unique<VEDE2V10Uzidid>(std::make_unique<TRawRoster>(file, b.PrefixLength()), "test.ROS");
}

std::string OpenRosterError(const FixtureBuilder& b) {
  return ErrorOf([&] { OpenRoster(b); });
}

}  // namespace korvane::test
