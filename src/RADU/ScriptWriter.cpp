#include "RADU/ScriptWriter.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <system_error>

#include "RADU/Interpriter.h"
#include "RADU/RaduError.h"
#include "base/FileNames.h"
#include "base/Platform.h"
#include "base/ProgramPath.h"
#include "base/TextHelpers.h"
#include "base/Win1252.h"
#include "grid/core/KRVStringGrid.h"

namespace fs = std::filesystem;

namespace korvane {

namespace {

constexpr std::string_view kExtension = ".RADU";
constexpr std::string_view kQ = "\"";

bool IsNameStart(unsigned char c) { return std::isalpha(c) || c == '_'; }
bool IsNameChar(unsigned char c) { return std::isalnum(c) || c == '_'; }

std::string Cell(int col, int row) { return "(" + std::to_string(col) + ";" + std::to_string(row) + ")"; }

// A typed range "x-y": its first two parts; a text that does not split so is refused.
std::array<std::string, 2> Parts(const std::string& text, int line, TWizardBox box) {
  const StrArr p = Split(text, '-');
  if (p.size() < 2 || p[0].empty() || p[1].empty()) throw EScriptInput("Wrong String Format!", line, box);
  return {p[0], p[1]};
}

// Builds the script text line by line, each line ended by CR LF.
class TScriptText {
 public:
  void WriteToMem(const std::string& line) { text_ += line + "\r\n"; }
  std::string Text() && { return std::move(text_); }

 private:
  std::string text_;
};

// One wizard line over its grid: every read checked against the grid first.
class TLineReader {
 public:
  TLineReader(const TWizardLine& in, int line) : g_(*in.Grid), t_(in.Table), line_(line) {
    if (!IsRaduName(t_))
      throw EScriptInput("Table Name Cannot Be Written Into A Script!", line_, TWizardBox::wbSheet);
  }

  // The data rows r0..r1 (none when r1 < r0) must be rows of the grid.
  void CheckRows(int r0, int r1) const {
    if (r0 <= r1 && (r0 < 1 || r1 >= g_.RowCount()))
      throw EScriptInput("Row Out Of Range!", line_, TWizardBox::wbRows);
  }
  // The fields c0..c1 (none when c1 < c0) must be field columns of the grid with script names.
  void CheckCols(int c0, int c1) const {
    if (c0 > c1) return;
    if (c0 < 2 || c1 >= g_.ColCount()) throw EScriptInput("Column Out Of Range!", line_, TWizardBox::wbCols);
    for (int j = c0; j <= c1; ++j) Field(j);
  }
  // F(j): the field name a script gives column j.
  std::string Field(int j) const {
    if (j < 2 || j >= g_.ColCount()) throw EScriptInput("Column Out Of Range!", line_, TWizardBox::wbCols);
    std::string f = FieldNameOfCaption(g_.Cell(j, 0), j == g_.Sort());
    if (!IsRaduName(f))
      throw EScriptInput("Column " + std::to_string(j) + " Has No Name A Script Can Use!", line_,
                         TWizardBox::wbCols);
    return f;
  }
  // v(j, r) between quotes.
  std::string Value(int j, int r) const {
    const std::string& v = g_.Cell(j, r);
    if (!IsRaduLiteralText(v))
      throw EScriptInput("Cell " + Cell(j, r) + " Of " + t_ + " Cannot Be Written Into A Script!", line_,
                         TWizardBox::wbRows);
    return std::string(kQ) + v + std::string(kQ);
  }
  // The record number in the ID cell of row r.
  std::string RecordNumber(int r) const {
    const std::string& id = g_.Cell(1, r);
    if (id.empty() || !std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); }) ||
        !TryStrToInt(id))
      throw EScriptInput("Row " + std::to_string(r) + " Of " + t_ + " Has No Record Number!", line_,
                         TWizardBox::wbRows);
    return id;
  }
  // The name text of a script line by kind: 0 the table, 1 and 2 the cells of a target row that
  // the first and the second name column are compared in. The cells are named by their fields:
  // a table with one name column compares one, a table without by its first field (the bare
  // table name is no variable).
  std::string ChooseSheet(int kind) const {
    if (kind == 0) return t_;
    if (kind == 2 && g_.FixedNames >= 2) return t_ + "[i]." + Field(3);
    return t_ + "[i]." + Field(2);
  }

 private:
  const TKRVStringGrid& g_;
  const std::string& t_;
  int line_;
};

void ByName(TScriptText& s, const TLineReader& in, int r0, int r1, int c0, int c1, const std::string& a0,
            const std::string& a1) {
  const std::string T = in.ChooseSheet(0);
  in.CheckRows(r0, r1);
  if (r0 <= r1) in.CheckCols(c0, c1);
  s.WriteToMem("  i valli " + a0 + " ran " + a1 + " taran tu\r\n  puschla");
  if (r0 <= r1) {
    const std::string n1 = in.ChooseSheet(1);
    const std::string n2 = in.ChooseSheet(2);
    for (int r = r0; r <= r1; ++r) {
      std::string cond = "    (" + n1 + " = " + in.Value(2, r) + ")";
      if (n2 != n1) cond += " ta (" + n2 + " = " + in.Value(3, r) + ")";
      s.WriteToMem(cond + " pulsan\r\n    puschla");
      for (int j = c0; j <= c1; ++j)
        s.WriteToMem("      " + T + "[i]." + in.Field(j) + " " + in.Value(j, r) + " := ;");
      s.WriteToMem("    veschle;");
    }
  }
  s.WriteToMem("  veschle;");
}

void ByID(TScriptText& s, const TLineReader& in, int r0, int r1, int c0, int c1) {
  const std::string T = in.ChooseSheet(0);
  in.CheckRows(r0, r1);
  if (r0 <= r1) in.CheckCols(c0, c1);
  for (int r = r0; r <= r1; ++r) {
    // The record number addresses the source row's record, however the source grid is sorted
    // or filtered.
    const std::string n = in.RecordNumber(r);
    for (int j = c0; j <= c1; ++j)
      s.WriteToMem("    " + T + "[" + n + "]." + in.Field(j) + " " + in.Value(j, r) + " := ;");
  }
}

}  // namespace

bool IsRaduName(std::string_view text) {
  static const std::array<std::string_view, 15> kKeywords = {
      "AN", "E",    "PULSAN",  "PUSCHLA", "RAN", "TA",      "TARAN", "TATA",
      "TU", "ULSH", "UNSARAN", "VALLI",   "VAY", "VESCHLE", "YAPALI"};
  if (text.empty() || !IsNameStart(static_cast<unsigned char>(text[0]))) return false;
  if (!std::all_of(text.begin(), text.end(),
                   [](char c) { return IsNameChar(static_cast<unsigned char>(c)); }))
    return false;
  const std::string u = AsciiUpperCase(text);
  return std::find(kKeywords.begin(), kKeywords.end(), u) == kKeywords.end();
}

bool IsRaduLiteralText(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c == '\t' || (c >= 0x20 && c <= 0x7E && c != '"')) continue;
    // U+00A0, the no-break space, is the one character beyond ASCII a literal holds.
    if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xA0) {
      ++i;
      continue;
    }
    return false;
  }
  return true;
}

std::string WizardScript(const std::string& name, TScriptType type, const std::vector<TWizardLine>& lines) {
  TScriptText s;
  // The header has no effect; a name that is no script name would only make the script unreadable.
  if (IsRaduName(name)) s.WriteToMem("vay yapali " + name + ";\r\n");
  if (type == stByName) s.WriteToMem("ulsh\r\n  i: int;\r\n");
  s.WriteToMem("puschla");
  for (size_t k = 0; k < lines.size(); ++k) {
    const TWizardLine& l = lines[k];
    const int line = static_cast<int>(k);
    if (!l.Grid || l.Rows.empty() || l.Cols.empty()) continue;
    const auto rows = Parts(l.Rows, line, TWizardBox::wbRows);
    const auto cols = Parts(l.Cols, line, TWizardBox::wbCols);
    const TLineReader in(l, line);
    if (type == stByName) {
      const auto to = Parts(l.ApplyTo, line, TWizardBox::wbApplyTo);
      ByName(s, in, StrToInt(rows[0]), StrToInt(rows[1]), StrToInt(cols[0]), StrToInt(cols[1]), to[0], to[1]);
    } else {
      ByID(s, in, StrToInt(rows[0]), StrToInt(rows[1]), StrToInt(cols[0]), StrToInt(cols[1]));
    }
  }
  s.WriteToMem("veschle.");
  return std::move(s).Text();
}

fs::path ScriptsFolder() { return Path() / "Scripts"; }

std::string CheckScriptName(std::string_view name) { return CheckFileName(name, "Script", kExtension); }

void WriteScriptFile(std::string_view name, std::string_view text) {
  if (std::string why = CheckScriptName(name); !why.empty()) throw EScriptInput(why, -1, TWizardBox::wbName);
  const auto bytes = TryEncodeWin1252(text);
  if (!bytes) throw ERadu("Script Holds A Character That A Script File Cannot Store!");
  std::error_code ec;
  fs::create_directories(ScriptsFolder(), ec);
  if (!fs::is_directory(ScriptsFolder(), ec))
    throw ERadu("Cannot create the folder " + PathText(ScriptsFolder()));
  const fs::path p = ScriptsFolder() / fs::path(std::u8string(name.begin(), name.end()) + u8".RADU");
  fs::path tmp = p;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << *bytes;
    out.flush();
    if (!out) {
      fs::remove(tmp, ec);
      throw ERadu("Cannot write file " + PathText(p));
    }
  }
  // A rename replaces the entry itself: a link in its place is replaced, never followed.
  fs::rename(tmp, p, ec);
  if (ec) {
    fs::remove(tmp, ec);
    throw ERadu("Cannot write file " + PathText(p));
  }
}

}  // namespace korvane
