#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Definitions.h"
#include "base/TextRow.h"
#include "gamefile/NamesPool.h"

namespace korvane {

class TKRVStringGrid;

// The source of a row of a table whose rows are not its records.
struct RRowRef {
  std::int32_t Record = 0;  // record of the table
  std::int32_t Entry = 0;   // entry within the record
};

// The pool tags of a table's cells: one row of the same number of integers per record, all in
// one array (one allocation per table, not per record).
class TCellTags {
 public:
  // `rows` rows of `cols` zeros.
  void Assign(std::size_t rows, std::size_t cols) {
    rows_ = rows;
    cols_ = cols;
    tags_.assign(rows * cols, 0);
  }
  std::size_t size() const { return rows_; }
  bool empty() const { return rows_ == 0; }
  std::span<std::int32_t> operator[](std::size_t r) { return {tags_.data() + r * cols_, cols_}; }
  std::span<const std::int32_t> operator[](std::size_t r) const { return {tags_.data() + r * cols_, cols_}; }
  // Row `r`; a row beyond the table throws std::out_of_range.
  std::span<std::int32_t> at(std::size_t r) { return (*this)[Checked(r)]; }
  std::span<const std::int32_t> at(std::size_t r) const { return (*this)[Checked(r)]; }
  // Adds a row holding `row`, which has the table's column count (a copy of one of its rows).
  void Add(std::vector<std::int32_t> row) {
    if (row.size() != cols_) throw std::out_of_range("cell tags row of another width");
    tags_.insert(tags_.end(), row.begin(), row.end());
    ++rows_;
  }
  void clear() {
    tags_.clear();
    rows_ = 0;
  }

 private:
  std::size_t Checked(std::size_t r) const {
    if (r >= rows_) throw std::out_of_range("cell tags row " + std::to_string(r));
    return r;
  }
  std::vector<std::int32_t> tags_;
  std::size_t rows_ = 0, cols_ = 0;
};

// One table model: the records of one parsed table as rows of cell texts.
struct RGrid {
  std::string Name;         // display name; "" for a table that is parsed but not shown
  std::int32_t TypeID = 0;  // table key
  StrArr Caption;           // caption row, one text per column
  ColArrPtr Structure;      // column definitions, shared with the definitions and the grid
  GroupArrPtr Groups;       // column groups, shared likewise
  // Per row: state, record number, then the field texts; a grid filled from the model shares them.
  std::vector<TTextRow> Items;
  TCellTags Tags;        // per row and column: the pool tag of name cells
  std::int32_t Tag = 0;  // directory slot the table was read from
  // Tables whose rows are no records (free agents): per row, the record and the entry within it
  // that the row stands for. Empty for every other table.
  std::vector<RRowRef> RowRefs;

  bool Visible() const { return !Name.empty(); }
  void Destroy();
};

using KrvStringGridArr = std::vector<std::unique_ptr<TKRVStringGrid>>;

// The opened game file as the editor sees it: one table model per parsed table plus the two
// string pools. The one concrete kind, VEDE2V10Uzidid, reads a file and fills them. Copying back
// ends in the models' texts (and the names pool); nothing here writes file bytes.
class TGameFile {
 public:
  virtual ~TGameFile();
  TGameFile(const TGameFile&) = delete;
  TGameFile& operator=(const TGameFile&) = delete;

  const std::string& FileName() const { return fFileName; }
  const std::string& Name() const { return fName; }

  // One new editing grid per shown table, in the order of Grids, tagged with its model's index.
  // A shown table without records gives a grid with its caption row only.
  KrvStringGridArr GetGrids() const;

  // Copy-back of grid cells into the table model `_To` (-1: the grid's tag). A grid row's record
  // is its model row (ModelRow), never its position, so sorted and filtered grids copy back
  // correctly. A row or column the model does not have is an EGameFile, not a stray write.
  void Syncronize(const TKRVStringGrid& Grid, int _To);
  void SyncronizeRow(const TKRVStringGrid& Grid, int Row, int _To);
  void SyncronizeCol(const TKRVStringGrid& Grid, int Col, int _To);
  void SyncronizeCell(const TKRVStringGrid& Grid, int Col, int Row, int _To);

  // The index in Items of the model row that grid row `Row` shows: the row's identity in the grid
  // (RowId: the model row it was filled from, set by GetGrids, filters and cloning) when it has
  // one, else the number in its column 1, or for a table whose rows are no records (RowRefs) the
  // one row that number and its texts match. Throws EGameFile when the ID cell names no record,
  // disagrees with the identity's model row, or matches no single model row. Delete marks take
  // this index.
  int ModelRow(const RGrid& m, const TKRVStringGrid& Grid, int Row) const;

  // Set or clear the delete mark (state text) of record RecId; a negative RecId does nothing.
  void MarkDeleted(int GridId, int RecId);
  void UnDelete(int GridId, int RecId);

  // Re-points a name cell (its tag Id) to the text Name in the names pool.
  void SetName(std::int32_t& Id, const std::string& Name) { Pool.SetName(Id, Name); }

  virtual void Load() = 0;
  // No file kind saves a game file.
  virtual void Save() {}
  virtual void CloneRecord(int GridId, int CloneFrom) = 0;
  // Clones record From of the grid's table model and appends the row that shows the copy to the
  // grid: grid row Row's texts (an empty cell as " "), the copy's state and its record number.
  void CloneGridRow(TKRVStringGrid& Grid, int Row, int From);

  std::vector<RGrid> Grids;
  TNamesPool Pool;
  NArr& Imports = Pool.Imports;
  NArr& Names = Pool.Names;

 protected:
  TGameFile() = default;
  std::string fFileName;
  std::string fName;

 private:
  RGrid& Model(const TKRVStringGrid& Grid, int _To);
  void CopyCell(RGrid& m, const TKRVStringGrid& Grid, int Col, int Row);
  // CopyCell into model row r, the one grid row Row shows.
  void CopyCellTo(RGrid& m, std::size_t r, const TKRVStringGrid& Grid, int Col, int Row);
};

}  // namespace korvane
