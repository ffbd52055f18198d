#pragma once
#include <ostream>

namespace korvane {

class TGameFile;

// Diagnostic text of every table model of a parsed file, tab-separated, after the container
// sections of DumpContainer:
//   # models                      then "index, name, slot, key, rows, columns" per model
//   # model <index>               per model: its caption line, then per row r
//   row <r> <cell 0> <cell 1> ...   the row's texts (escaped like pool texts)
//   tags <r> <tag 0> <tag 1> ...    the row's tags, one per column
void DumpModels(std::ostream& out, const TGameFile& file);

}  // namespace korvane
