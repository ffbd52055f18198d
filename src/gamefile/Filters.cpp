/*
 * Turns a stored filter line into comparison objects and tests table rows against them.
 * ParseFilterLine checks the text and yields groups of conditions, MakeFilters gives each
 * condition the TCompare subclass of its operator, and RowPasses runs their Execute on the cells,
 * which rests on TCompare::Compare. WriteFilterLine goes the other way, from conditions back to
 * text.
 */
#include "gamefile/Filters.h"

#include "base/GameFileError.h"
#include "base/TextHelpers.h"
#include "base/Win1252.h"

namespace korvane {

namespace {

// IsFilterOperator accepts by this list while MakeCompare has its own chain of tests, so a new
// operator must be added to both.
constexpr std::string_view kOperators[] = {"=", "<>", ">", ">=", "<", "<="};

std::unique_ptr<TCompare> MakeCompare(const RFilterCondition& c) {
  if (c.Op == "=") return std::make_unique<TEqual>(c.Value, c.Col);
  if (c.Op == "<>") return std::make_unique<TNotEqual>(c.Value, c.Col);
  if (c.Op == ">") return std::make_unique<TGreater>(c.Value, c.Col);
  if (c.Op == ">=") return std::make_unique<TGreaterEqual>(c.Value, c.Col);
  if (c.Op == "<") return std::make_unique<TLess>(c.Value, c.Col);
  if (c.Op == "<=") return std::make_unique<TLessEqual>(c.Value, c.Col);
  // Reached only by conditions that did not come from ParseFilterLine, which already refuses other
  // operators.
  throw EGameFile("\"" + c.Op + "\" is not a filter operator");
}

template <class T>
int32_t Order(T a, T b) {
  // Gives 1 for (5, 3), -1 for (3, 5) and 0 for equal values, without a subtraction.
  return (a > b) - (a < b);
}

}  // namespace

bool IsFilterOperator(std::string_view op) {
  for (std::string_view o : kOperators)
    if (op == o) return true;
  return false;
}

RFilterLine ParseFilterLine(std::string_view line, std::string_view filterName, int32_t columnCount) {
  RFilterLine out;
  // No groups means no filter: RowPasses then lets every row through.
  if (Trim(line).empty()) return out;
  // Takes indexes from 0 and reports them from 1; npos as cond leaves the condition out of the
  // message. It always throws, so the code after a check may rely on it, as with *col and
  // fields[1] below.
  auto fail = [&](size_t group, size_t cond, const std::string& text, const std::string& why) {
    std::string where = "group " + std::to_string(group + 1);
    if (cond != std::string::npos) where += ", condition " + std::to_string(cond + 1) + " \"" + text + "\"";
    throw EGameFile("Filter \"" + std::string(filterName) + "\" is malformed (" + where + "): " + why);
  };

  const StrArr groups = Split(line, '|');
  for (size_t g = 0; g < groups.size(); ++g) {
    if (groups[g].empty()) fail(g, std::string::npos, "", "the group holds no condition");
    RFilterGroup group;
    const StrArr conds = Split(groups[g], ';');
    for (size_t c = 0; c < conds.size(); ++c) {
      const std::string& text = conds[c];
      if (text.empty()) fail(g, c, text, "the condition is empty");
      StrArr fields = Split(text, ',');
      // "7,=," is how an empty value is stored; the split drops the empty last field.
      if (fields.size() == 2 && text.back() == ',') fields.emplace_back();
      if (fields.size() < 3) fail(g, c, text, "a condition needs a column, an operator and a value");
      const auto col = TryStrToInt(fields[0]);
      if (!col) fail(g, c, text, "the column \"" + fields[0] + "\" is not a number");
      if (*col < 0) fail(g, c, text, "the column " + fields[0] + " is negative");
      // The default columnCount of -1 skips this upper bound; with 10 columns, 9 is the last one
      // accepted.
      if (columnCount >= 0 && *col >= columnCount)
        fail(g, c, text,
             "the table has no column " + fields[0] + " (it has " + std::to_string(columnCount) + ")");
      if (!IsFilterOperator(fields[1])) fail(g, c, text, "\"" + fields[1] + "\" is not an operator");
      group.push_back({*col, fields[1], fields[2]});
    }
    out.push_back(std::move(group));
  }
  return out;
}

std::string CheckFilterValue(std::string_view value) {
  // The first three are the delimiters ParseFilterLine cuts at, so a value holding one would come
  // back as several fields, conditions or groups.
  if (value.find_first_of(",;|\r\n") != std::string_view::npos)
    return "Value Must Not Contain \",\", \";\", \"|\" Or A Line Break!";
  if (!TryEncodeWin1252(value)) return "Value Holds A Character That A Filter File Cannot Store!";
  return "";
}

std::string WriteFilterLine(const RFilterLine& groups) {
  std::string line;
  for (size_t g = 0; g < groups.size(); ++g) {
    if (groups[g].empty()) throw EGameFile("Filter Group Is Empty!");
    if (g > 0) line += '|';
    for (const RFilterCondition& c : groups[g]) {
      if (c.Col < 0) throw EGameFile("Filter Column Is Not Set!");
      if (!IsFilterOperator(c.Op)) throw EGameFile("Filter Operator Is Not Valid!");
      if (std::string why = CheckFilterValue(c.Value); !why.empty()) throw EGameFile(why);
      // Each condition ends with ";", even the last of its group; the parser's split drops the
      // empty part after it.
      line += std::to_string(c.Col) + "," + c.Op + "," + c.Value + ";";
    }
  }
  return line;
}

int32_t TCompare::Compare(std::string_view a, std::string_view b, DataType dt) {
  switch (dt) {
    case dtString:
      // Ordinal by UTF-16 code units, as the names are held.
      return CompareUtf16Order(a, b);
    case dtInt:
    case dtBool:
    case dtEnum: {
      // An empty text counts as 0, so an empty cell equals "0" and is below "5".
      const auto x = TryStrToInt(a.empty() ? "0" : a);
      const auto y = TryStrToInt(b.empty() ? "0" : b);
      // The values themselves are compared: their 32-bit difference could wrap and flip the sign.
      return x && y ? Order(*x, *y) : 0;
    }
    case dtDouble: {
      const auto x = TryStrToFloat(a);
      const auto y = TryStrToFloat(b);
      // When either text fails to convert, the result 0 makes "=", ">=" and "<=" hold and "<>",
      // ">" and "<" fail.
      return x && y ? Order(*x, *y) : 0;
    }
    case dtHex: {
      // The "$" prefix has the text read as hexadecimal, so "10" (16) is above "F" (15), although
      // it sorts before it as text.
      const auto x = TryStrToInt("$" + std::string(a.empty() ? "0" : a));
      const auto y = TryStrToInt("$" + std::string(b.empty() ? "0" : b));
      return x && y ? Order(*x, *y) : 0;
    }
  }
  return 0;
}

FilterArr MakeFilters(const RFilterLine& line) {
  FilterArr out;
  for (const RFilterGroup& g : line) {
    auto& group = out.emplace_back();
    for (const RFilterCondition& c : g) group.push_back(MakeCompare(c));
  }
  return out;
}

FilterArr MakeFilters(std::string_view line, std::string_view filterName) {
  return MakeFilters(ParseFilterLine(line, filterName));
}

bool RowPasses(const FilterArr& filters, const TTextRow& row, const ColArr& structure) {
  if (filters.empty()) return true;
  for (const auto& group : filters) {
    bool holds = true;
    for (const auto& c : group) {
      const size_t col = static_cast<size_t>(c->Col);
      // Skipping leaves holds as it is, so a group whose columns are all absent lets the row pass.
      if (c->Col < 0 || col >= row.size() || col >= structure.size()) continue;
      if (!c->Execute(row[col], structure[col].DType)) {
        holds = false;
        break;
      }
    }
    if (holds) return true;
  }
  return false;
}

}  // namespace korvane
