/*
 * Turns a thrown EGameFile into its text, so that tests can compare messages.
 */
#include "support/GameFileErrors.h"

#include "base/GameFileError.h"

namespace korvane::test {

std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EGameFile& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace korvane::test
