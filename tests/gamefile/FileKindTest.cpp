/*
 * Checks that a file's byte size and extension together decide its kind, and that the kind alone
 * then gives the prefix length. The path overload is run on a real file, where the size has to
 * come from disk and a missing file is reported by throwing.
 */
#include <gtest/gtest.h>

#include "base/GameFileError.h"
#include "gamefile/FileKind.h"
#include "support/TestData.h"

using namespace korvane;

// One byte off, as in 4123457 with .CMG, is enough to fall back to rtRoster and prefix 0.
TEST(FileKind, ExactSizeAndExtensionDecideTheKindAndPrefix) {
  struct Case {
    std::uint64_t size;
    const char* ext;
    RosterType kind;
    std::uint32_t prefix;
  } cases[] = {
      {2129952, ".ROS", rtRoster, 0},           {2129952, ".FXG", rtRoster, 0},
      {3491424, ".FXG", rtAssociation, 833860}, {3491424, ".fxg", rtAssociation, 833860},
      {3491424, ".ROS", rtRoster, 0},           {4123456, ".CMG", rtMyPlayer, 858144},
      {4123456, ".Cmg", rtMyPlayer, 858144},    {4123456, ".FDC", rtRoster, 0},
      {4123457, ".CMG", rtRoster, 0},           {0, "", rtRoster, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DefineFileType(c.size, c.ext), c.kind) << c.size << c.ext;
    EXPECT_EQ(PrefixLength(DefineFileType(c.size, c.ext)), c.prefix) << c.size << c.ext;
  }
}

TEST(FileKind, AFileOnDiskIsProbedForReadingOnly) {
  test::TempDir dir;
  const auto p = dir.path() / "x.fxg";
  test::WriteFileBytes(p, std::string(3491424, '\0'));
  // Owner read is the sole permission left, so a probe that also asked for write access would fail
  // for an ordinary user.
  std::filesystem::permissions(p, std::filesystem::perms::owner_read);
  EXPECT_EQ(DefineFileType(p), rtAssociation);
  EXPECT_THROW(DefineFileType(dir.path() / "missing.ROS"), EGameFile);
}
