#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "ToolRuns.h"
#include "support/TestData.h"

namespace {

namespace fs = std::filesystem;
using korvane::test::ReadFileBytes;
using korvane::test::TempDir;
using korvane::test::WriteFileBytes;

int RunMkTexts(const fs::path& out, const fs::path& folder) {
  return korvane::test::RunTool(korvane::test::kMkTextsTool, {out.string(), folder.string()},
                                /*checkLeaks=*/false)
      .status;
}

}  // namespace

TEST(MkTexts, JoinsFragmentsInNameOrderAsWindows1252WithCrLf) {
  TempDir dir;
  const fs::path in = dir.path() / "in";
  fs::create_directories(in);
  WriteFileBytes(in / "02-B3DC339E.txt", "$B3DC339E\nCT\u2019s \u2013 x\n");
  WriteFileBytes(in / "01-21363E77.txt", "$21363E77\nDefault:1");  // no final LF
  fs::create_directories(in / "03-00000000.txt");                  // a folder is no fragment
  ASSERT_EQ(RunMkTexts(dir.path() / "out.txt", in), 0);
  EXPECT_EQ(ReadFileBytes(dir.path() / "out.txt"),
            "$21363E77\r\nDefault:1\r\n$B3DC339E\r\nCT\x92s \x96 x\r\n");
}

TEST(MkTexts, FailsOnFragmentsOutsideTheFormat) {
  const std::pair<const char*, const char*> bad[] = {
      {"01-21363E77.txt", "$21363E77\n\u2588\n"},     // no Windows-1252 byte
      {"01-21363E77.txt", "$21363E77\r\nDefault\n"},  // CR in a fragment
      {"01-21363E77.txt", "$B3DC339E\nDefault\n"},    // key line not that of the name
      {"01-2136.txt", "$2136\nDefault\n"},            // name without eight digits
  };
  for (const auto& [name, text] : bad) {
    TempDir dir;
    const fs::path in = dir.path() / "in";
    fs::create_directories(in);
    WriteFileBytes(in / name, text);
    EXPECT_NE(RunMkTexts(dir.path() / "out.txt", in), 0) << name << ": " << text;
    EXPECT_FALSE(fs::exists(dir.path() / "out.txt"));
    // Nothing but the input folder is left: no temporary file either.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  }
}
