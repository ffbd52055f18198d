#pragma once
#include <string>
#include <vector>

namespace korvane::test {

// The built tools the tests run.
inline const std::string kFixtureTool = KORVANE_FIXTURE_TOOL;
inline const std::string kDumpTool = KORVANE_DUMP_TOOL;
inline const std::string kGramgenTool = KORVANE_GRAMGEN_TOOL;
inline const std::string kMkTextsTool = KORVANE_MKTEXTS_TOOL;

struct ToolRun {
  int status = -1;  // the exit status, or -1 when the tool did not start or did not end by exiting
  std::string out, err;
};

// Runs a tool with its arguments, without a shell, and collects both of its streams. The build runs
// its own tools without the leak check; `checkLeaks` false runs them the same way.
ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args, bool checkLeaks = true);

}  // namespace korvane::test
