#pragma once
#include <gtest/gtest.h>

#include "support/TempProgram.h"

namespace korvane::test {

// A test whose loads find the built-in texts in a temporary program folder.
class ProgramTest : public ::testing::Test {
 protected:
  TempProgram program;
};

}  // namespace korvane::test
