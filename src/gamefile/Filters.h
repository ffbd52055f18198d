#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Definitions.h"
#include "base/TextRow.h"

namespace korvane {

// A filter line, e.g. "12,>=,70;13,<,80;|5,=,North;": condition groups joined by "|" (OR), each
// a run of "column,operator,value;" conditions (AND). The line is cut with Split, so every field
// is trimmed and a trailing delimiter adds nothing.

// One condition as stored: grid column, operator ("=", "<>", ">", ">=", "<", "<="), value.
struct RFilterCondition {
  int32_t Col = 0;
  std::string Op;
  std::string Value;
  bool operator==(const RFilterCondition&) const = default;
};
using RFilterGroup = std::vector<RFilterCondition>;
using RFilterLine = std::vector<RFilterGroup>;

// Whether `op` is one of the six operators.
bool IsFilterOperator(std::string_view op);

// Parses a filter line; an empty (blank) line gives no groups. A line outside the format (a column
// that is no number, negative or, when columnCount >= 0 (the filter editor names every column),
// not below it; an unknown operator; a
// condition without three fields; an empty group or condition) throws EGameFile whose message
// names the filter, e.g. 'Filter "Tall" is malformed (group 1, condition 2 "x,=,1"): ...'.
// A condition written "col,op," (nothing after the second ",") has an empty value.
RFilterLine ParseFilterLine(std::string_view line, std::string_view filterName, int32_t columnCount = -1);

// The stored form of conditions: "8,>=,200;9,<,250;|6,=,1;". Throws EGameFile when a value
// cannot be stored (see CheckFilterValue) or an operator is not one of the six.
std::string WriteFilterLine(const RFilterLine& groups);

// A value holding ",", ";", "|" or a line break cannot be stored; returns the refusal message
// (ending in "!") or an empty string when the value is fine.
std::string CheckFilterValue(std::string_view value);

// One condition, as the evaluator tests it: the cell is always the left operand.
class TCompare {
 public:
  TCompare(std::string CmpTo, int32_t Col) : CompareTo(std::move(CmpTo)), Col(Col) {}
  virtual ~TCompare() = default;

  // Negative, zero or positive as a is below, equal to or above b as values of type dt. A text
  // that does not convert for the type compares as equal to anything.
  static int32_t Compare(std::string_view a, std::string_view b, DataType dt);
  // Whether the cell text s satisfies the condition.
  virtual bool Execute(std::string_view s, DataType dt) const = 0;

  std::string CompareTo;
  int32_t Col;
};

class TEqual : public TCompare {
 public:
  using TCompare::TCompare;
  bool Execute(std::string_view s, DataType dt) const override { return Compare(s, CompareTo, dt) == 0; }
};
class TNotEqual : public TCompare {
 public:
  using TCompare::TCompare;
  bool Execute(std::string_view s, DataType dt) const override { return Compare(s, CompareTo, dt) != 0; }
};
class TGreater : public TCompare {
 public:
  using TCompare::TCompare;
  bool Execute(std::string_view s, DataType dt) const override { return Compare(s, CompareTo, dt) > 0; }
};
class TGreaterEqual : public TCompare {
 public:
  using TCompare::TCompare;
  bool Execute(std::string_view s, DataType dt) const override { return Compare(s, CompareTo, dt) >= 0; }
};
class TLess : public TCompare {
 public:
  using TCompare::TCompare;
  bool Execute(std::string_view s, DataType dt) const override { return Compare(s, CompareTo, dt) < 0; }
};
class TLessEqual : public TCompare {
 public:
  using TCompare::TCompare;
  bool Execute(std::string_view s, DataType dt) const override { return Compare(s, CompareTo, dt) <= 0; }
};

using FilterArr = std::vector<std::vector<std::unique_ptr<TCompare>>>;

// The comparison objects of a parsed line, in its order.
FilterArr MakeFilters(const RFilterLine& line);
// Parse and build in one step (throws as ParseFilterLine). Any column at least 0 is taken: the row
// test lets a condition on a column the table lacks hold.
FilterArr MakeFilters(std::string_view line, std::string_view filterName);

// The row test: the row passes at the first group whose conditions all hold. A condition on a
// column the row (or the column definitions) does not have holds; no cell past the row is read.
// An empty FilterArr lets every row pass.
bool RowPasses(const FilterArr& filters, const TTextRow& row, const ColArr& structure);

// The information shown when no row satisfies a filter; the grid then stays as it was.
inline constexpr const char* kNoItemsSatisfyFilter = "No items satisfy the conditions of this filter!";

}  // namespace korvane
