/*
 * Checks the wizard that turns ranges of grid cells into script text, the writer that stores such
 * text on disk, and a finished script run over another grid. WizardScript gets a script type and
 * lines that name a grid with its row, column and target ranges; By Name output loops over the
 * target rows and compares names, By ID output addresses records directly. A refused input is
 * thrown as EScriptInput with its line and box. The file tests first point the program path at a
 * temporary folder, where the Scripts folder is then made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RADU/RADU.h"
#include "RADU/RaduError.h"
#include "RADU/ScriptRun.h"
#include "RADU/ScriptWriter.h"
#include "base/GameFileError.h"
#include "base/ProgramPath.h"
#include "base/Win1252.h"
#include "grid/GridFixture.h"
#include "support/RefusedFileNames.h"
#include "support/TestData.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// Column definitions for MakeGrid. The expected By Name scripts identify a record by its kName
// columns, for Players Last_Name and First_Name with Nickname left out, and fall back on the first
// field where all columns are kNum.
const char* const kName = "Name;String,-1";
const char* const kNum = ";Int,0,999";

// The text of lines each ended by CR LF.
std::string Text(const Lines& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// The captions count two more than defs, for the blank column 0 and the ID column 1, so the first
// defined column is column 2.
std::unique_ptr<TKRVStringGrid> Table(const Lines& defs, const Lines& captions,
                                      const std::vector<Lines>& records) {
  auto g = test::MakeGrid(defs, records);
  Lines row0 = captions;
  row0[1] = "\xE2\x96\xBC " + row0[1];  // sorted by ID, as a grid starts
  g->SetRowCells(0, row0);
  return g;
}

class ScriptWriter : public ::testing::Test {
 protected:
  ScriptWriter()
      : players(Table({kName, kName, kName, kNum, kNum},
                      {" ", "ID", "Last_Name", "First_Name", "Nickname", "Height", "Weight     (Pounds)"},
                      {{"Walker", "James", "", "180", "200"},
                       {"Brooks", "Michael", "Mike", "181", "210"},
                       {"Carter", "Kevin", "", "182", "220"}})),
        playbooks(Table({kName, kNum}, {" ", "ID", "Name", "Plays"}, {{"Motion", "12"}, {"Triangle", "9"}})),
        shapes(
            Table({kNum, kNum}, {" ", "ID", "HdWdth   (Head - Width)", "HdLen"}, {{"3", "4"}, {"5", "6"}})) {}

  TWizardLine On(const TKRVStringGrid& g, const std::string& table, const std::string& rows,
                 const std::string& cols, const std::string& applyTo = "") {
    return TWizardLine{&g, table, rows, cols, applyTo};
  }
  // Columns 2 to 6 are Last_Name, First_Name, Nickname, Height and Weight, so "5-6" means Height
  // and Weight. The default target range becomes the loop from 0 to 99 in the expected scripts.
  TWizardLine P(const std::string& rows, const std::string& cols, const std::string& applyTo = "0-99") {
    return On(*players, "Players", rows, cols, applyTo);
  }

  std::unique_ptr<TKRVStringGrid> players, playbooks, shapes;
};

const Lines kByNameHead = {"vay yapali Carry;", "", "ulsh", "  i: int;", "", "puschla"};

Lines ByName(const Lines& body) {
  Lines out = kByNameHead;
  out.insert(out.end(), body.begin(), body.end());
  out.push_back("veschle.");
  return out;
}

// Output for P("2-2", "5-6"): grid row 2 is Brooks with Height 181 and Weight 210. The row number
// does not appear, since the record is found by its names.
const Lines kBrooksBlock = {
    "  i valli 0 ran 99 taran tu",
    "  puschla",
    "    (Players[i].Last_Name = \"Brooks\") ta (Players[i].First_Name = \"Michael\") pulsan",
    "    puschla",
    "      Players[i].Height \"181\" := ;",
    "      Players[i].Weight \"210\" := ;",
    "    veschle;",
    "  veschle;"};

TEST_F(ScriptWriter, ByNameScripts) {
  struct Case {
    const char* what;
    std::vector<TWizardLine> lines;
    Lines expected;
  };
  const TWizardLine none{};
  // A range is split at its hyphens, its parts are trimmed and those after the second ignored, so
  // "2-2-9" and " 2 - 2 " both mean row 2. A line with Rows or Columns empty is skipped. Rows
  // "7-5" visit no row, so row 7 is not refused although the grid has three, and the loop is
  // written with nothing in it.
  const Case cases[] = {
      {"one row, two fields", {P("2-2", "5-6")}, ByName(kBrooksBlock)},
      {"only lines 2 and 4 filled; a line with an empty Columns box is skipped",
       {P("1-1", ""), P("2-2", "5-6"), none, P("3-3", "5-5", "1-2"), On(*players, "Players", "", "5-5")},
       ByName([] {
         Lines l = kBrooksBlock;
         for (const char* s :
              {"  i valli 1 ran 2 taran tu", "  puschla",
               "    (Players[i].Last_Name = \"Carter\") ta (Players[i].First_Name = \"Kevin\") pulsan",
               "    puschla", "      Players[i].Height \"182\" := ;", "    veschle;", "  veschle;"})
           l.push_back(s);
         return l;
       }())},
      {"rows backwards: the loop without a condition block",
       {P("7-5", "5-6")},
       ByName({"  i valli 0 ran 99 taran tu", "  puschla", "  veschle;"})},
      {"further parts are ignored, parts are trimmed",
       {P("2-2-9", "5 - 6 "), P(" 2 - 2 ", "5-6-1")},
       ByName([] {
         Lines l = kBrooksBlock;
         l.insert(l.end(), kBrooksBlock.begin(), kBrooksBlock.end());
         return l;
       }())},
      {"two rows, apply to written as typed",
       {P("1-2", "4-4", "3-Players_Num")},
       ByName({"  i valli 3 ran Players_Num taran tu", "  puschla",
               "    (Players[i].Last_Name = \"Walker\") ta (Players[i].First_Name = \"James\") pulsan",
               "    puschla", "      Players[i].Nickname \"\" := ;", "    veschle;",
               "    (Players[i].Last_Name = \"Brooks\") ta (Players[i].First_Name = \"Michael\") pulsan",
               "    puschla", "      Players[i].Nickname \"Mike\" := ;", "    veschle;", "  veschle;"})},
      {"one name column: the single condition",
       {On(*playbooks, "Playbooks", "2-2", "3-3", "0-9")},
       ByName({"  i valli 0 ran 9 taran tu", "  puschla", "    (Playbooks[i].Name = \"Triangle\") pulsan",
               "    puschla", "      Playbooks[i].Plays \"9\" := ;", "    veschle;", "  veschle;"})},
      {"no name column: the first field is compared",
       {On(*shapes, "HeadShapes", "1-1", "3-3", "0-1")},
       ByName({"  i valli 0 ran 1 taran tu", "  puschla", "    (HeadShapes[i].HdWdth = \"3\") pulsan",
               "    puschla", "      HeadShapes[i].HdLen \"4\" := ;", "    veschle;", "  veschle;"})},
      {"no line filled", {none, none, none, none, none}, ByName({})},
  };
  for (const Case& c : cases) EXPECT_EQ(WizardScript("Carry", stByName, c.lines), Text(c.expected)) << c.what;
}

TEST_F(ScriptWriter, ByIdScriptsAddressTheRecordOfEachSourceRow) {
  struct Case {
    const char* what;
    std::vector<TWizardLine> lines;
    Lines expected;
  };
  // The index in the script is the number in the row's ID cell, not the grid row: rows 1 and 2
  // hold the IDs 0 and 1. By ID needs no target range, so even "junk" is accepted.
  const Case cases[] = {
      {"two rows by two fields, apply to ignored",
       {On(*players, "Players", "1-2", "5-6", "junk")},
       {"vay yapali Carry;", "", "puschla", "    Players[0].Height \"180\" := ;",
        "    Players[0].Weight \"200\" := ;", "    Players[1].Height \"181\" := ;",
        "    Players[1].Weight \"210\" := ;", "veschle."}},
      {"rows backwards write nothing; lines keep their order",
       {On(*players, "Players", "3-1", "5-6"), On(*playbooks, "Playbooks", "1-1", "2-3"),
        On(*players, "Players", "3-3", "2-2")},
       {"vay yapali Carry;", "", "puschla", "    Playbooks[0].Name \"Motion\" := ;",
        "    Playbooks[0].Plays \"12\" := ;", "    Players[2].Last_Name \"Carter\" := ;", "veschle."}},
  };
  for (const Case& c : cases) EXPECT_EQ(WizardScript("Carry", stByID, c.lines), Text(c.expected)) << c.what;

  // Sorted by Height, tallest first: row 1 is record 2, and the field keeps its name.
  players->SortBy(5);
  players->SortBy(5);
  // Compares the three bytes of the marker and the space after it. The expectations below hold
  // just for this order, so the test ends here if it is another.
  ASSERT_EQ(players->Cell(5, 0).substr(0, 4), "\xE2\x96\xBC ");
  EXPECT_EQ(WizardScript("Carry", stByID, {On(*players, "Players", "1-1", "5-5")}),
            Text({"vay yapali Carry;", "", "puschla", "    Players[2].Height \"182\" := ;", "veschle."}));
  EXPECT_EQ(
      WizardScript("Carry", stByName, {P("1-1", "5-5")}),
      Text(ByName({"  i valli 0 ran 99 taran tu", "  puschla",
                   "    (Players[i].Last_Name = \"Carter\") ta (Players[i].First_Name = \"Kevin\") pulsan",
                   "    puschla", "      Players[i].Height \"182\" := ;", "    veschle;", "  veschle;"})));
}

TEST_F(ScriptWriter, TheHeaderOnlyForANameAScriptCanCarry) {
  // A space, a leading digit, a keyword in either case, a hyphen and a letter beyond ASCII each
  // keep a name out of the header. The script is still written, without that line, instead of
  // being refused.
  for (const char* name : {"My Script", "2fast", "puschla", "Vay", "Trade-Fix", "\xC3\xBC"}) {
    const std::string s = WizardScript(name, stByID, {});
    EXPECT_EQ(s, "puschla\r\nveschle.\r\n") << name;
  }
  EXPECT_EQ(WizardScript("Ran_1", stByID, {}), "vay yapali Ran_1;\r\n\r\npuschla\r\nveschle.\r\n");
}

TEST_F(ScriptWriter, RefusedInputsNameTheirBox) {
  // Rows 1 and 2 hold characters a literal cannot carry, rows 3 and 4 a tab and a no-break space,
  // which it can. The last text is split in two because a hex escape takes in all hex digits that
  // follow, and the b of break is one.
  auto quoted = Table({kName, kNum}, {" ", "ID", "Name", "Plays"},
                      {{"Say \"hi\"", "1"},
                       {"M\xC3\xBCller", "2"},
                       {"Tab\there", "3"},
                       {"No\xC2\xA0"
                        "break",
                        "4"}});
  // The & leaves the first field without a name for scripts, while Fine has one, so a case can
  // reach the missing record number without meeting the bad name.
  auto odd = Table({kNum, kNum}, {" ", "ID", "ADrbIn&Ot    (In & Out)", "Fine"}, {{"1", "2"}, {"3", "4"}});
  odd->SetCell(1, 2, "x");  // an ID cell that holds no record number
  struct Case {
    const char* what;
    TScriptType type;
    std::vector<TWizardLine> lines;
    // Counted from 0 with unfilled lines included: a bad line behind two empty ones gives 2.
    int line;
    TWizardBox box;
    std::string message;
  };
  const TWizardLine none{};
  // Messages name a cell as (column;row). In "a value beyond ASCII" just Plays is copied, yet the
  // row is refused, because By Name has to write its Name into the condition. Row 0 holds the
  // captions and column 1 the ID, so neither can be a source.
  const Case cases[] = {
      {"one part", stByName, {none, P("5", "5-6")}, 1, TWizardBox::wbRows, "Wrong String Format!"},
      {"empty first part", stByID, {P("-2", "5-6")}, 0, TWizardBox::wbRows, "Wrong String Format!"},
      {"trailing delimiter", stByID, {P("1-2", "5-")}, 0, TWizardBox::wbCols, "Wrong String Format!"},
      {"blank box", stByID, {P(" ", "5-6")}, 0, TWizardBox::wbRows, "Wrong String Format!"},
      {"apply to empty", stByName, {P("1-1", "5-6", "")}, 0, TWizardBox::wbApplyTo, "Wrong String Format!"},
      {"apply to one part",
       stByName,
       {none, none, P("1-1", "5-6", "7")},
       2,
       TWizardBox::wbApplyTo,
       "Wrong String Format!"},
      {"caption row", stByID, {P("0-1", "5-6")}, 0, TWizardBox::wbRows, "Row Out Of Range!"},
      {"below the last row", stByName, {P("3-4", "5-6")}, 0, TWizardBox::wbRows, "Row Out Of Range!"},
      {"a huge range", stByID, {P("1-2147483647", "5-6")}, 0, TWizardBox::wbRows, "Row Out Of Range!"},
      {"the ID column", stByID, {P("1-1", "1-2")}, 0, TWizardBox::wbCols, "Column Out Of Range!"},
      {"right of the last column",
       stByName,
       {P("1-1", "6-7")},
       0,
       TWizardBox::wbCols,
       "Column Out Of Range!"},
      {"a value with a quote",
       stByID,
       {On(*quoted, "Q", "1-1", "2-2")},
       0,
       TWizardBox::wbRows,
       "Cell (2;1) Of Q Cannot Be Written Into A Script!"},
      {"a value beyond ASCII",
       stByName,
       {On(*quoted, "Q", "2-2", "3-3", "0-1")},
       0,
       TWizardBox::wbRows,
       "Cell (2;2) Of Q Cannot Be Written Into A Script!"},
      {"a field no script can name",
       stByID,
       {On(*odd, "Odd", "1-1", "2-3")},
       0,
       TWizardBox::wbCols,
       "Column 2 Has No Name A Script Can Use!"},
      {"no record number",
       stByID,
       {On(*odd, "Odd", "1-2", "3-3")},
       0,
       TWizardBox::wbRows,
       "Row 2 Of Odd Has No Record Number!"},
      {"a table no script can name",
       stByID,
       {none, On(*players, "Table 17", "1-1", "5-5")},
       1,
       TWizardBox::wbSheet,
       "Table Name Cannot Be Written Into A Script!"},
  };
  for (const Case& c : cases) {
    try {
      WizardScript("Carry", c.type, c.lines);
      ADD_FAILURE() << c.what << ": no refusal";
    } catch (const EScriptInput& e) {
      EXPECT_EQ(e.what(), c.message) << c.what;
      EXPECT_EQ(e.Line, c.line) << c.what;
      EXPECT_EQ(e.Box, c.box) << c.what;
    }
  }
  // A tab and a no-break space are literal characters.
  EXPECT_NO_THROW(WizardScript("Carry", stByID, {On(*quoted, "Q", "3-4", "2-3")}));
  // A part that is no integer is the conversion error, not a refusal.
  EXPECT_THROW(WizardScript("Carry", stByID, {P("a-3", "5-6")}), EGameFile);
}

// A literal holds exactly TAB, the bytes 0x20 to 0x7E but the double quote, and 0xA0 (the no-break
// space) of a script file's Windows-1252 bytes; the wizard refuses a cell text just when it holds a
// character outside them.
TEST(RaduLiteral, TheWizardRefusesExactlyTheCharactersALiteralCannotHold) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const bool holds = b == 0x09 || (b >= 0x20 && b <= 0x7E && b != '"') || b == 0xA0;
    // There is no fixture here to clear the globals, and x is declared anew for each byte.
    ResetInterpriter();
    std::vector<std::string> messages;
    TTURKParser parser;
    parser.OnError = [&](const std::string& m) { messages.push_back(m); };
    // Execute gets the raw Windows-1252 byte, while ToString gives UTF-8 back: for 0xA0 the
    // expected text is the two bytes C2 A0. A double quote as content closes the literal early and
    // leaves one quote without a partner.
    parser.Execute("ulsh x: t; puschla x \"" + byte + "\" := veschle.");
    EXPECT_EQ(messages.empty(), holds) << "byte " << b;
    if (holds) {
      const TValue* x = FindVar("x");
      ASSERT_NE(x, nullptr);
      EXPECT_EQ(x->ToString(), DecodeWin1252(byte)) << "byte " << b;
    }
    // The wizard's check must agree with the parser in both directions: a looser one would let it
    // write scripts that do not parse, a stricter one would refuse usable cells.
    EXPECT_EQ(IsRaduLiteralText(DecodeWin1252(byte)), holds) << "byte " << b;
  }
  ResetInterpriter();
  // Characters without a Windows-1252 byte, and text that is no UTF-8.
  for (const char* text : {"\xE2\x9C\x98", "\xC2", "\xA0", "\xF0\x9F\x98\x80"})
    EXPECT_FALSE(IsRaduLiteralText(text)) << text;
}

class ScriptFiles : public ::testing::Test {
 protected:
  // Moves the program path to this test's own folder, so the Scripts folder that WriteScriptFile
  // uses lies inside it.
  void SetUp() override { SetPath(dir.path()); }
  fs::path File(const std::string& name) const { return dir.path() / "Scripts" / (name + ".RADU"); }
  test::TempDir dir;
};

TEST_F(ScriptFiles, WritesWindows1252IntoTheScriptsFolderAndReplaces) {
  ASSERT_FALSE(fs::exists(dir.path() / "Scripts"));
  // The text is UTF-8 and the file Windows-1252: the bytes C2 A0 become the single byte A0, and
  // the line ends stay CR LF.
  WriteScriptFile("Carry",
                  "puschla\r\n    x \"No\xC2\xA0"
                  "break\" := ;\r\nveschle.\r\n");
  EXPECT_EQ(test::ReadFileBytes(File("Carry")),
            "puschla\r\n    x \"No\xA0"
            "break\" := ;\r\nveschle.\r\n");
  WriteScriptFile("Carry", "puschla\r\nveschle.\r\n");
  EXPECT_EQ(test::ReadFileBytes(File("Carry")), "puschla\r\nveschle.\r\n");
  WriteScriptFile(" My Script", "x");
  EXPECT_EQ(test::ReadFileBytes(File(" My Script")), "x");
  // Carry and the name with the leading space are the two entries; a temporary file left behind
  // would make a third.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "Scripts"), fs::directory_iterator()), 2);

  // This character has no Windows-1252 byte, so the write is refused and must not leave even an
  // empty file.
  EXPECT_THROW(WriteScriptFile("Bad", "x \"\xE2\x9C\x98\""), ERadu);
  EXPECT_FALSE(fs::exists(File("Bad")));
  // A folder in the file's place is not replaced.
  fs::create_directories(File("Dir"));
  EXPECT_THROW(WriteScriptFile("Dir", "x"), ERadu);
  EXPECT_TRUE(fs::is_directory(File("Dir")));
}

TEST_F(ScriptFiles, RefusedNamesWriteNothing) {
  for (const test::RefusedName& r : test::RefusedFileNames()) {
    // CheckScriptName returns the reason as text, or an empty one for a usable name.
    // WriteScriptFile refuses the same names by itself, without a check beforehand.
    EXPECT_EQ(CheckScriptName(r.name), std::string("Script Name ") + r.why) << "'" << r.name << "'";
    EXPECT_THROW(WriteScriptFile(r.name, "x"), EScriptInput) << r.name;
  }
  for (const std::string& fine : test::AcceptedFileNames()) EXPECT_EQ(CheckScriptName(fine), "") << fine;
  EXPECT_FALSE(fs::exists(dir.path() / "Scripts") && !fs::is_empty(dir.path() / "Scripts"));
  // A name such as ../x would put its file here, one level above Scripts.
  EXPECT_FALSE(fs::exists(dir.path() / "x.RADU"));
}

// Written scripts run: By Name finds the rows by their names wherever they stand.
TEST_F(ScriptWriter, AScriptRunsOverATableLaidOutDifferently) {
  auto target = Table({kName, kName, kName, kNum, kNum},
                      {" ", "ID", "Last_Name", "First_Name", "Nickname", "Height", "Weight     (Pounds)"},
                      {{"Carter", "Kevin", "", "1", "2"},
                       {"Brooks", "Michael", "", "3", "4"},
                       {"Brooks", "Tim", "", "5", "6"}});
  const std::string script = WizardScript("Carry", stByName, {P("2-3", "5-6", "0-2")});
  std::vector<std::string> messages;
  RunScriptOverTables(script, {{"Players", target.get()}},
                      [&](const std::string& m) { messages.push_back(m); });
  EXPECT_TRUE(messages.empty()) << messages[0];
  // Carter is record 0 here and record 2 in the source, so the values followed the names. Tim
  // keeps 5 and 6, since both name columns have to match.
  EXPECT_EQ(target->RowCells(1), (Lines{"", "0", "Carter", "Kevin", "", "182", "220"}));
  EXPECT_EQ(target->RowCells(2), (Lines{"", "1", "Brooks", "Michael", "", "181", "210"}));
  EXPECT_EQ(target->RowCells(3), (Lines{"", "2", "Brooks", "Tim", "", "5", "6"}));
}

}  // namespace
}  // namespace korvane
