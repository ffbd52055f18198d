#include <gtest/gtest.h>

#include <string>

#include "ToolRuns.h"
#include "base/TextHelpers.h"
#include "support/TestData.h"
#include "support/fixture/PlayerFixture.h"

namespace korvane {
namespace {

using test::kDumpTool;
using test::kFixtureTool;
using test::RunTool;

// The synthetic roster goes through both tools: every player shows in the dump with the cell
// texts and name tags the loader gives.
TEST(ModelDump, SyntheticRosterShowsItsPlayersTable) {
  test::TempDir dir;
  const auto file = dir.path() / "synthetic.ROS";
  ASSERT_EQ(RunTool(kFixtureTool, {file.string(), "--players", "1500"}).status, 0);
  EXPECT_EQ(std::filesystem::file_size(file), static_cast<std::uintmax_t>(test::kRosterFileSize));
  const test::ToolRun run = RunTool(kDumpTool, {file.string()});
  ASSERT_EQ(run.status, 0);
  const std::string& dump = run.out;

  EXPECT_NE(
      dump.find("\n# models\nindex\tname\tslot\tkey\trows\tcolumns\n0\tPlayers\t1\t$B3DC339E\t1500\t242\n"),
      std::string::npos);
  const test::FixturePlayer p = test::SamplePlayer(1499);
  const auto at = dump.find("\nrow\t1499\t\t1499\t");
  ASSERT_NE(at, std::string::npos);
  const std::string line = dump.substr(at + 1, dump.find('\n', at + 1) - at - 1);
  const StrArr cells = Split(line, '\t');
  ASSERT_EQ(cells.size(), 2u + 242u);
  for (const auto& [col, text] : p.Cells) EXPECT_EQ(cells[static_cast<std::size_t>(col) + 2], text) << col;
  EXPECT_EQ(cells[2 + 45], std::to_string(p.Team));
  // The tables the players link into are models of their own.
  EXPECT_NE(dump.find("\n1\tTeams\t9\t$23E62E2F\t30\t142\n"), std::string::npos);
  // The last row's tags line follows its row: three name columns, every other tag 0.
  const auto tags = dump.find("\ntags\t1499\t0\t0\t");
  EXPECT_NE(tags, std::string::npos);
}

}  // namespace
}  // namespace korvane
