#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ToolRuns.h"
#include "base/TextHelpers.h"
#include "support/TestData.h"
#include "support/fixture/FixtureBuilder.h"

namespace korvane {
namespace {

using test::kDumpTool;
using test::kFixtureTool;
using test::RunTool;

// Each full-size file goes through both tools: the exact size of its kind, which is what lets
// kvdump find its prefix, and a model for every one of the seventeen keys.
TEST(FullFixtureTool, EveryKindAtItsSizeDumpsAllSeventeenKeys) {
  struct Kind {
    const char* arg;
    test::FixtureKind kind;
  };
  for (const Kind& k :
       {Kind{"roster", test::FixtureKind::Roster}, Kind{"association", test::FixtureKind::Association},
        Kind{"myplayer", test::FixtureKind::MyPlayer}}) {
    SCOPED_TRACE(k.arg);
    test::TempDir dir;
    const auto file = dir.path() / (std::string("full") + test::ExtensionOf(k.kind));
    ASSERT_EQ(RunTool(kFixtureTool, {file.string(), "--full", "--kind", k.arg}).status, 0);
    EXPECT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(file)), test::ExactSizeOf(k.kind));
    const test::ToolRun run = RunTool(kDumpTool, {file.string()});
    ASSERT_EQ(run.status, 0);
    const std::string& dump = run.out;
    const auto at = dump.find("\n# models\n");
    ASSERT_NE(at, std::string::npos);
    std::set<std::string> keys;
    std::size_t line = dump.find('\n', at + 10) + 1;  // past the column names
    while (line < dump.size() && dump[line] != '#') {
      const std::size_t end = dump.find('\n', line);
      const StrArr cells = Split(dump.substr(line, end - line), '\t');
      if (cells.size() > 3) keys.insert(cells[3]);
      line = end + 1;
    }
    EXPECT_EQ(keys.size(), 17u);
    EXPECT_TRUE(keys.count("$C87A1D24"));
    EXPECT_NE(dump.find("\n17\tOverriding Rotations\t26\t$84F978AD\t30\t15\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace korvane
