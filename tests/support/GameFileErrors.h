#pragma once
#include <functional>
#include <string>

namespace korvane::test {

// The message of the EGameFile that `f` throws, or "(no error)" when it returns; any other
// exception goes on to the test.
std::string ErrorOf(const std::function<void()>& f);

}  // namespace korvane::test
