/*
 * Writes synthetic files, runs the dump tool on them and checks its exit status, its output rows
 * and its error texts. The fixture tool or a FixtureBuilder makes the file, RunTool returns
 * status, out and err, and HasLine looks for one whole row. The prefix lookup and the pool printer
 * are called directly, without a tool run.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "ToolRuns.h"
#include "gamefile/GameFileDump.h"
#include "gamefile/NamesPool.h"
#include "gamefile/RawGameFile.h"
#include "support/TestData.h"
#include "support/fixture/FixtureBuilder.h"

using namespace korvane;
using namespace korvane::test;

namespace {

// The newline put in front lets the first line match too. The line must match whole, so "prefix 1"
// is not found in "prefix 10".
bool HasLine(const std::string& text, const std::string& line) {
  return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

}  // namespace

TEST(PrefixLength, FollowsExactSizeAndExtension) {
  struct Case {
    uint64_t size;
    const char* ext;
    uint32_t prefix;
  };
  // A prefix needs both the exact size and the matching extension: 3491424 with .ROS gives 0, and
  // so does 3491423 with .FXG. The letter case of the extension does not matter.
  const Case cases[] = {
      {2129952, ".ROS", 0},
      {3491424, ".FXG", 833860},
      {3491424, ".fxg", 833860},
      {4123456, ".CMG", 858144},
      {4123456, ".Cmg", 858144},
      {3491424, ".ROS", 0},
      {2129952, ".FXG", 0},
      {4123456, ".FXG", 0},
      {3491423, ".FXG", 0},
      {3491424, ".FDC", 0},
      {0, "", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PrefixLengthFor(c.size, c.ext), c.prefix) << c.size << " " << c.ext;
}

TEST(DumpTool, PrintsEveryKindWithThePrefixItsSizeAndExtensionGive) {
  for (FixtureKind kind : {FixtureKind::Roster, FixtureKind::Association, FixtureKind::MyPlayer}) {
    TempDir dir;
    const auto file = dir.path() / (std::string("OUT") + ExtensionOf(kind));
    const std::string kindName = kind == FixtureKind::Roster        ? "roster"
                                 : kind == FixtureKind::Association ? "association"
                                                                    : "myplayer";
    ASSERT_EQ(RunTool(kFixtureTool, {file.string(), "--kind", kindName}).status, 0);
    // The dump below gets no --prefix and works it out from this size and the extension.
    EXPECT_EQ(static_cast<int64_t>(std::filesystem::file_size(file)), ExactSizeOf(kind));

    const ToolRun dump = RunTool(kDumpTool, {file.string()});
    ASSERT_EQ(dump.status, 0) << dump.err;
    EXPECT_TRUE(HasLine(dump.out, "prefix\t" + std::to_string(PrefixLengthOf(kind)))) << dump.out;
    EXPECT_TRUE(HasLine(dump.out, "0\t3\t477\t$0C0FFEE1\t36\t12")) << dump.out;
    EXPECT_TRUE(HasLine(dump.out, "5\t1\t469\t$7EADBEEF\t20\t20")) << dump.out;
    // Positions count bytes of two-byte characters plus a two-byte end: "Imported" takes 8 * 2 + 2
    // = 18, so it starts 18 before the names.
    EXPECT_TRUE(HasLine(dump.out, "0\t-18\t8\t0\tImported")) << dump.out;
    EXPECT_TRUE(HasLine(dump.out, "3\t24\t8\t0\tGamma \u00e9\u2013")) << dump.out;

    const auto copy = dir.path() / "copy.bin";
    const ToolRun rewrite = RunTool(kDumpTool, {"--rewrite", file.string(), copy.string()});
    ASSERT_EQ(rewrite.status, 0) << rewrite.err;
    EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(file));
  }
}

TEST(DumpTool, GivenPrefixOverridesTheGuessAndFaultsAreReported) {
  TempDir dir;
  FixtureBuilder b = SyntheticFile(FixtureKind::Roster);
  b.SetPrefixLength(10);
  const auto file = dir.path() / "odd.bin";
  b.WriteTo(file);
  const ToolRun ok = RunTool(kDumpTool, {file.string(), "--prefix", "10"});
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_TRUE(HasLine(ok.out, "header\t14\t488")) << ok.out;

  // Nothing in the size or the .bin extension tells of the ten bytes in front, so reading starts
  // at the wrong place.
  const ToolRun wrongPrefix = RunTool(kDumpTool, {file.string()});
  EXPECT_EQ(wrongPrefix.status, 1);
  EXPECT_EQ(wrongPrefix.err.rfind("kvdump: Stream read error (", 0), 0u) << wrongPrefix.err;

  const ToolRun missing = RunTool(kDumpTool, {(dir.path() / "none.ROS").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("Cannot open file"), std::string::npos) << missing.err;

  // Status 2 marks a bad command line, 1 a file that cannot be read.
  EXPECT_EQ(RunTool(kDumpTool, {}).status, 2);
  EXPECT_EQ(RunTool(kDumpTool, {"--rewrite", file.string()}).status, 2);
  EXPECT_EQ(RunTool(kDumpTool, {file.string(), "--prefix", "x"}).status, 2);
  EXPECT_EQ(RunTool(kFixtureTool, {file.string(), "--kind", "draft"}).status, 2);
}

TEST(DumpTool, PoolTextsStayInOneField) {
  FixtureBuilder b;
  b.AddName(u"tab\there");
  b.AddName(u"two\nlines\\");
  TRawRoster raw(b.Build(), 0);
  TNamesPool pool;
  pool.ParseImports(raw);
  pool.ParseNames(raw);
  std::ostringstream out;
  DumpPools(out, pool);
  // The second text starts at 8 * 2 + 2 = 18. Its length of 10 counts the newline and the
  // backslash as one character each, though the dump prints two for either.
  EXPECT_EQ(out.str(),
            "# imports\nindex\tposition\tlength\tuses\ttext\n"
            "# names\nindex\tposition\tlength\tuses\ttext\n"
            "0\t0\t8\t0\ttab\\there\n"
            "1\t18\t10\t0\ttwo\\nlines\\\\\n");
}
