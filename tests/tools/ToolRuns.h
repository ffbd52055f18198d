#pragma once
#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace korvane::test {

// The built tools the tests run.
inline const std::string kFixtureTool = std::string(KORVANE_BINARY_DIR) + "/tools/fixture/kvfixture";
inline const std::string kDumpTool = std::string(KORVANE_BINARY_DIR) + "/tools/dump/kvdump";

// The exit status of a shell command line, or -1 when it did not end by exiting.
inline int RunCommand(const std::string& command) {
  const int rc = std::system(command.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

}  // namespace korvane::test
