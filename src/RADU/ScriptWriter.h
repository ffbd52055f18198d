#pragma once
// The scripts the scripting wizard writes: cell values of chosen tables carried into another file
// as text constants, by name (rows whose name cells match) or by ID (rows chosen by record number).
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

class TKRVStringGrid;

enum TScriptType { stByName = 0, stByID = 1 };

// The input of a wizard line a refusal points at.
enum class TWizardBox { wbName, wbSheet, wbRows, wbCols, wbApplyTo };

// One input line of the wizard: the chosen table (none: Grid is nullptr) and its three ranges as
// typed ("r0-r1" grid rows, "c0-c1" grid columns, "a0-a1" target indexes).
struct TWizardLine {
  const TKRVStringGrid* Grid = nullptr;
  std::string Table;  // the table's tab caption, its name in a script
  std::string Rows, Cols, ApplyTo;
};

// A refused input: what() is the short message ending in "!", Line the index of the input line
// (-1 for the script name) and Box the input to give the focus to.
class EScriptInput : public std::runtime_error {
 public:
  EScriptInput(const std::string& message, int line, TWizardBox box)
      : std::runtime_error(message), Line(line), Box(box) {}
  int Line;
  TWizardBox Box;
};

// Whether a text is a name a script can use: an identifier that is no keyword.
bool IsRaduName(std::string_view text);
// Whether a text can stand between the quotes of a string literal (no quote, no line break, no
// character beyond printable ASCII but TAB and the no-break space).
bool IsRaduLiteralText(std::string_view utf8);

// The script text (UTF-8, every line ended by CR LF) for the named script over the lines, read
// from their grids as shown. Lines without a table, rows or columns are skipped. Throws
// EScriptInput for a range that does not split into two parts at "-", a range outside the grid
// and a name or value that the script cannot hold; a part that is no integer throws the
// conversion error. Nothing is read outside a grid.
std::string WizardScript(const std::string& name, TScriptType type, const std::vector<TWizardLine>& lines);

// Script files: Path()/"Scripts"/NAME.RADU, Windows-1252.
std::filesystem::path ScriptsFolder();
// The refusal message for a name that cannot name a script file ("" when it can).
std::string CheckScriptName(std::string_view name);
// Writes the script text (UTF-8) as Windows-1252 into the named script's file, creating the
// folder and replacing an existing file (the text is written beside it and renamed over it).
// Throws EScriptInput for a refused name and ERadu when the text cannot be encoded or written.
void WriteScriptFile(std::string_view name, std::string_view text);

}  // namespace korvane
