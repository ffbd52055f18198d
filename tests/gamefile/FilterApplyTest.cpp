/*
 * Runs ApplyFilter on a real grid that starts with the same ten rows as the table behind it. The
 * fourth argument picks the source: false narrows the rows the grid shows now, true starts again
 * from the table's records. The grid's tag names the table unless an index is passed. Tests then
 * compare the outcome with the record numbers left in column 1, and where nothing may change, with
 * a snapshot of all the cells.
 */
#include <gtest/gtest.h>

#include "base/GameFileError.h"
#include "gamefile/FilterApply.h"
#include "gamefile/Filters.h"
#include "gamefile/GameFile.h"
#include "grid/core/KRVStringGrid.h"

using namespace korvane;

namespace {

class TFilterTestFile : public TGameFile {
 public:
  void Load() override {}
  void CloneRecord(int, int) override {}
};

// A table of ten records: column 2 a name, column 3 a number (the record number times ten).
class FilterApply : public ::testing::Test {
 protected:
  void SetUp() override {
    auto cols = std::make_shared<ColArr>();
    for (const char* line : {";String,1", ";Int,0,9999", "Name;String,-1", ";Int,0,255"})
      cols->emplace_back().Load(line);
    RGrid m;
    m.Name = "Players";
    m.Structure = cols;
    m.Groups = std::make_shared<const GroupArr>(ReadGroups("Name:1,Bio:1"));
    m.Caption = {" ", "\u25BC ID", "Name", "Value"};
    for (int r = 0; r < 10; ++r)
      m.Items.push_back({"", std::to_string(r), "P" + std::to_string(r), std::to_string(r * 10)});
    // The model is moved into the file, so from here on it has to be reached through
    // file.Grids[0].
    file.Grids.push_back(std::move(m));
    // Marked before the rows are copied to the grid below, so record 4 carries the mark in both
    // places.
    file.Grids[0].Items[4].Set(0, TKRVStringGrid::DeleteMark);

    grid = std::make_unique<TKRVStringGrid>(file.Grids[0].Structure, file.Grids[0].Groups);
    // Ten records plus the caption row: record r starts out in grid row r + 1.
    grid->SetRowCount(11);
    grid->SetRowCells(0, file.Grids[0].Caption);
    grid->SetFixedCols(2);
    grid->SetFixedRows(1);
    for (int r = 0; r < 10; ++r) grid->SetRowCells(r + 1, file.Grids[0].Items[size_t(r)]);
    // Calls that pass no model index find the table through this tag.
    grid->SetTag(0);
  }

  // The record numbers the grid shows, in order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> ids;
    for (int r = 1; r < grid->RowCount(); ++r) ids.push_back(grid->Cell(1, r));
    return ids;
  }
  std::vector<std::vector<std::string>> AllRows() const {
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < grid->RowCount(); ++r) rows.push_back(grid->RowCells(r));
    return rows;
  }

  TFilterTestFile file;
  std::unique_ptr<TKRVStringGrid> grid;
};

using Ids = std::vector<std::string>;

}  // namespace

TEST_F(FilterApply, NarrowTwiceThenRenewAndShowAll) {
  // The first call leaves records 3 to 9; the second looks at those alone and keeps 3 and 4. Had
  // it started from the table, 0 to 2 would be back.
  EXPECT_EQ(ApplyFilter(file, *grid, "1,>,2;", false), TFilterOutcome::foNarrowed);
  EXPECT_EQ(ApplyFilter(file, *grid, "1,<,5;", false), TFilterOutcome::foNarrowed);
  EXPECT_EQ(Shown(), (Ids{"3", "4"}));
  // Row 2 now holds record 4, the one marked in SetUp.
  EXPECT_EQ(grid->Cell(0, 2), TKRVStringGrid::DeleteMark);  // rows keep their own state texts
  EXPECT_EQ(grid->Cell(2, 1), "P3");

  // Same line as before, but taken from the records, so 0 to 2 return.
  EXPECT_EQ(ApplyFilter(file, *grid, "1,<,5;", true), TFilterOutcome::foNarrowed);
  EXPECT_EQ(Shown(), (Ids{"0", "1", "2", "3", "4"}));

  EXPECT_EQ(ApplyFilter(file, *grid, "1,<,3;|1,>,7;", true), TFilterOutcome::foNarrowed);
  EXPECT_EQ(Shown(), (Ids{"0", "1", "2", "8", "9"}));

  // An empty line brings back the whole table even when the call asks for narrowing.
  EXPECT_EQ(ApplyFilter(file, *grid, "", false), TFilterOutcome::foAllRecords);
  EXPECT_EQ(Shown(), (Ids{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  EXPECT_EQ(grid->Cell(1, 0), "\u25BC ID");  // the caption row is not touched
}

TEST_F(FilterApply, NarrowingKeepsThePresentOrderAndRenewingTakesRecordOrder) {
  // As after a sort: the rows in reverse.
  for (int r = 0; r < 10; ++r) grid->SetRowCells(r + 1, file.Grids[0].Items[size_t(9 - r)]);
  // Column 3 is ten times the record number, so this keeps records 5 to 9, still in the reversed
  // order of the grid.
  ApplyFilter(file, *grid, "3,>=,50;", false);
  EXPECT_EQ(Shown(), (Ids{"9", "8", "7", "6", "5"}));
  ApplyFilter(file, *grid, "3,>=,50;", true);
  EXPECT_EQ(Shown(), (Ids{"5", "6", "7", "8", "9"}));
}

TEST_F(FilterApply, NoMatchLeavesTheGridExactlyAsItWas) {
  // Leaves records 6 to 9 in rows 1 to 4, so a no-match that wrongly restored the full table would
  // show up in the row comparison.
  ApplyFilter(file, *grid, "1,>,5;", false);
  grid->PutMarkerOn(2);
  const auto before = AllRows();
  const int widths = grid->ColWidth(2);
  for (const char* line : {"1,>,100;", "2,=,p1;", "1,<,3;"}) {  // the last: none of 6..9 is below 3
    EXPECT_EQ(ApplyFilter(file, *grid, line, false), TFilterOutcome::foNoMatch) << line;
    EXPECT_EQ(AllRows(), before) << line;
  }
  EXPECT_TRUE(grid->ShowsMarker(2));
  EXPECT_EQ(grid->ColWidth(2), widths);
}

TEST_F(FilterApply, MarkedRowIsJudgedAndCopiedWithItsOwnStateText) {
  // While the marker is on a row, its column 0 displays the marker in place of the state text. The
  // filter has to judge the stored text, or the condition on the delete mark would miss this row.
  grid->PutMarkerOn(5);  // record 4, marked deleted
  ASSERT_TRUE(grid->ShowsMarker(5));
  EXPECT_EQ(ApplyFilter(file, *grid, "0,=,\u2718;", false), TFilterOutcome::foNarrowed);
  EXPECT_EQ(Shown(), (Ids{"4"}));
  EXPECT_EQ(grid->Cell(0, 1), TKRVStringGrid::DeleteMark);
  EXPECT_FALSE(grid->ShowsMarker(1));

  ApplyFilter(file, *grid, "", false);
  // Record 2 becomes the first row of the result, so cell (0, 1) below is the copy of the row that
  // had the marker.
  grid->PutMarkerOn(3);  // record 2, not deleted
  ApplyFilter(file, *grid, "1,>=,2;", false);
  EXPECT_EQ(grid->Cell(0, 1), "");  // the copy shows its state text, not the marker
  for (int r = 1; r < grid->RowCount(); ++r) EXPECT_FALSE(grid->ShowsMarker(r));
}

TEST_F(FilterApply, MalformedLineChangesNothingAndNamesTheFilter) {
  // Narrowed first because the calls below pass true: one that reloaded the records before parsing
  // the line would leave ten rows here instead of four.
  ApplyFilter(file, *grid, "1,>,5;", false);
  const auto before = AllRows();
  // In turn: a column that is no number, a negative column, an unknown operator, an empty first
  // group, and a condition with two fields.
  for (const char* line : {"x,=,1;", "-1,=,1;", "1,~,1;", "|1,=,1;", "1,=;"}) {
    // Caught by hand, not with EXPECT_THROW, because the message must also contain the filter's
    // name in quotes.
    try {
      ApplyFilter(file, *grid, line, true, -1, "Tall");
      ADD_FAILURE() << "accepted " << line;
    } catch (const EGameFile& e) {
      EXPECT_NE(std::string(e.what()).find("\"Tall\""), std::string::npos) << e.what();
    }
    EXPECT_EQ(AllRows(), before) << line;
  }
}

TEST_F(FilterApply, AConditionOnAColumnTheTableLacksHoldsForEveryRow) {
  struct Case {
    const char* line;
    Ids shown;
  };
  const Ids all = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  const Case cases[] = {
      {"9,=,x;", all},                    // the table has columns 0 to 3
      {"500,<>,x;9,>,1;", all},           // a group made only of such conditions
      {"9,=,x;1,<,3;", {"0", "1", "2"}},  // the others of its group still decide
      {"1,>,7;|4,=,x;", all},             // its group lets every row pass
  };
  for (const Case& c : cases) {
    // The outcome is foNarrowed even where all ten rows stay; foAllRecords is what the empty line
    // gives.
    EXPECT_EQ(ApplyFilter(file, *grid, c.line, true, -1, "Players"), TFilterOutcome::foNarrowed) << c.line;
    EXPECT_EQ(Shown(), c.shown) << c.line;
  }
}

TEST_F(FilterApply, GridWithoutDataRowsAndTableWithoutRecords) {
  // Just the caption row is left, while the table still has its records. Narrowing works on shown
  // rows and so finds nothing.
  grid->SetRowCount(1);
  EXPECT_EQ(ApplyFilter(file, *grid, "1,>=,0;", false), TFilterOutcome::foNoMatch);
  EXPECT_EQ(grid->RowCount(), 1);

  file.Grids[0].Items.clear();
  EXPECT_EQ(ApplyFilter(file, *grid, "1,>=,0;", true), TFilterOutcome::foNoMatch);
  // Showing all records counts as done even when there are none, unlike a condition that nothing
  // meets.
  EXPECT_EQ(ApplyFilter(file, *grid, "", true), TFilterOutcome::foAllRecords);
  EXPECT_EQ(grid->RowCount(), 1);
}

TEST_F(FilterApply, PendingEditIsCommittedFirstAndModelIndexIsChecked) {
  int commits = 0;
  grid->OnCommitEdit = [&](TKRVStringGrid&, int, int) { ++commits; };
  // Set by hand to stand for a typed edit that has not been copied back. It must be committed
  // before the records are read, or the renewed rows would show the old text.
  grid->Updated = true;
  ApplyFilter(file, *grid, "1,<,5;", true);
  EXPECT_EQ(commits, 1);

  // The explicit index wins over the valid tag, and the file has model 0 only.
  EXPECT_THROW(ApplyFilter(file, *grid, "1,<,5;", true, 3), EGameFile);
  grid->SetTag(7);
  EXPECT_THROW(ApplyFilter(file, *grid, "", true), EGameFile);
  // Works although the tag is still 7, since the index given here replaces it.
  EXPECT_EQ(ApplyFilter(file, *grid, "", true, 0), TFilterOutcome::foAllRecords);
}
