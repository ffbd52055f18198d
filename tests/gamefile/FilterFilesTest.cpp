/*
 * Checks that filters are stored as one-line .fltr files in a Filters folder under the program
 * path. The fixture points that path into a temporary directory for each test and puts the old one
 * back afterwards. Tests compare the calls' results with the bytes on disk, or plant files by hand
 * first; those must create the folder themselves, because the fixture does not.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "base/GameFileError.h"
#include "base/ProgramPath.h"
#include "gamefile/FilterFiles.h"
#include "support/RefusedFileNames.h"
#include "support/TestData.h"

using namespace korvane;
namespace fs = std::filesystem;

namespace {

class FilterFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = Path();
    // The program folder sits one level down, so that Outside() is still inside the temporary
    // directory and is removed with it.
    SetPath(dir_.path() / "program");
    fs::create_directories(dir_.path() / "program");
  }
  void TearDown() override { SetPath(saved_); }
  fs::path Folder() const { return dir_.path() / "program" / "Filters"; }
  fs::path Outside() const { return dir_.path(); }

 private:
  test::TempDir dir_;
  fs::path saved_;
};

}  // namespace

TEST_F(FilterFiles, WriteReadListDeleteRoundTrip) {
  // The folder does not exist yet, so the first write has to create it.
  EXPECT_FALSE(fs::exists(Folder()));
  WriteFilterFile("Tall", "8,>=,200;9,<,250;|6,=,1;");
  EXPECT_EQ(test::ReadFileBytes(Folder() / "Tall.fltr"), "8,>=,200;9,<,250;|6,=,1;\r\n");
  EXPECT_EQ(ReadFilterFile("Tall"), "8,>=,200;9,<,250;|6,=,1;");

  WriteFilterFile("North Carolina", "2,=,caf\u00e9 it\u2019s;");  // Windows-1252 on disk
  // The three UTF-8 bytes of U+2019 become the single byte 92 on disk, and reading restores them.
  EXPECT_EQ(test::ReadFileBytes(Folder() / "North Carolina.fltr"), "2,=,caf\xe9 it\x92s;\r\n");
  EXPECT_EQ(ReadFilterFile("North Carolina"), "2,=,caf\u00e9 it\u2019s;");

  WriteFilterFile("Tall", "8,>=,210;");  // replaced without a question
  EXPECT_EQ(ReadFilterFile("Tall"), "8,>=,210;");
  // Names come back sorted and without their extension: "North Carolina" was written after "Tall".
  EXPECT_EQ(ListFilters(), (std::vector<std::string>{"North Carolina", "Tall"}));

  EXPECT_TRUE(DeleteFilterFile("Tall"));
  EXPECT_FALSE(fs::exists(Folder() / "Tall.fltr"));
  // A missing file is an ordinary result here, false or nullopt, not an exception.
  EXPECT_FALSE(DeleteFilterFile("Tall"));
  EXPECT_EQ(ReadFilterFile("Tall"), std::nullopt);
  EXPECT_EQ(ListFilters(), (std::vector<std::string>{"North Carolina"}));
}

TEST_F(FilterFiles, ReadsTheFirstLineOnly) {
  fs::create_directories(Folder());
  const std::pair<const char*, const char*> files[] = {
      {"a", "1,=,1;\r\n2,=,2;\r\n"}, {"b", "1,=,1;\n"}, {"c", "1,=,1;"}, {"d", ""}, {"e", "\r\n"}};
  for (const auto& [name, bytes] : files)
    test::WriteFileBytes(Folder() / (std::string(name) + ".fltr"), bytes);
  EXPECT_EQ(ReadFilterFile("a"), "1,=,1;");
  EXPECT_EQ(ReadFilterFile("b"), "1,=,1;");
  EXPECT_EQ(ReadFilterFile("c"), "1,=,1;");
  // An empty file gives an empty line, which differs from the nullopt of a missing one.
  EXPECT_EQ(ReadFilterFile("d"), "");
  EXPECT_EQ(ReadFilterFile("e"), "");
}

TEST_F(FilterFiles, RefusedNames) {
  for (const test::RefusedName& r : test::RefusedFileNames()) {
    EXPECT_EQ(CheckFilterName(r.name), std::string("Filter Name ") + r.why) << "'" << r.name << "'";
    EXPECT_THROW(WriteFilterFile(r.name, "1,=,1;"), EGameFile) << r.name;
    EXPECT_THROW(ReadFilterFile(r.name), EGameFile) << r.name;
    EXPECT_THROW(DeleteFilterFile(r.name), EGameFile) << r.name;
  }
  // Nothing was written anywhere.
  EXPECT_FALSE(fs::exists(Folder()) && !fs::is_empty(Folder()));
  // A name climbing two levels out of the filter folder would land here.
  EXPECT_FALSE(fs::exists(Outside() / "x.fltr"));
  for (const std::string& fine : test::AcceptedFileNames()) EXPECT_EQ(CheckFilterName(fine), "") << fine;
}

TEST_F(FilterFiles, LinesThatCannotBeStoredAreRefused) {
  // Reading stops at the first line, so a second one would be lost.
  EXPECT_THROW(WriteFilterFile("x", "1,=,1;\r\n2,=,2;"), EGameFile);
  // U+2718 has no Windows-1252 code.
  EXPECT_THROW(WriteFilterFile("x", "0,=,\u2718;"), EGameFile);
  EXPECT_FALSE(fs::exists(Folder() / "x.fltr"));
}

TEST_F(FilterFiles, OnlyRegularFilesInsideTheFolderAreTouched) {
  fs::create_directories(Folder() / "Dir.fltr");
  test::WriteFileBytes(Folder() / "notes.txt", "x");
  test::WriteFileBytes(Folder() / "Upper.FLTR", "x");
  test::WriteFileBytes(Folder() / "Kept.fltr", "1,=,1;\r\n");
  test::WriteFileBytes(Outside() / "secret.fltr", "1,=,1;\r\n");
  fs::create_symlink(Outside() / "secret.fltr", Folder() / "Out.fltr");
  fs::create_symlink(Folder() / "Kept.fltr", Folder() / "Alias.fltr");

  // Left out are the directory, the other extension, the upper-case one and the link leading
  // outside.
  EXPECT_EQ(ListFilters(), (std::vector<std::string>{"Alias", "Kept"}));

  EXPECT_THROW(ReadFilterFile("Dir"), EGameFile);
  EXPECT_THROW(DeleteFilterFile("Dir"), EGameFile);
  EXPECT_THROW(WriteFilterFile("Dir", "1,=,1;"), EGameFile);
  EXPECT_TRUE(fs::is_directory(Folder() / "Dir.fltr"));

  EXPECT_THROW(ReadFilterFile("Out"), EGameFile);
  EXPECT_THROW(DeleteFilterFile("Out"), EGameFile);
  EXPECT_THROW(WriteFilterFile("Out", "2,=,2;"), EGameFile);
  // The refused write and delete did not reach through the link.
  EXPECT_EQ(test::ReadFileBytes(Outside() / "secret.fltr"), "1,=,1;\r\n");

  EXPECT_EQ(ReadFilterFile("Alias"), "1,=,1;");
}

TEST_F(FilterFiles, TooLargeFileIsRefused) {
  fs::create_directories(Folder());
  // That is 1,048,586 bytes without a line break.
  test::WriteFileBytes(Folder() / "Big.fltr", std::string((1 << 20) + 10, '1'));
  EXPECT_THROW(ReadFilterFile("Big"), EGameFile);
}
