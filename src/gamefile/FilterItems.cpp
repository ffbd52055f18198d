/*
 * Keeps the flat item list of a filter being edited and converts it to and from the stored line.
 * Load fills the list from ParseFilterLine, the edit methods change it around selected_, and Line
 * regroups it through Conditions and hands the result to WriteFilterLine. selected_ is -1 or a
 * valid index at all times, and the edit methods index items_ on that basis.
 */
#include "gamefile/FilterItems.h"

#include <utility>

#include "base/GameFileError.h"

namespace korvane {

namespace {

std::string ItemText(std::string_view colName, std::string_view op, std::string_view value) {
  return std::string(colName) + " " + std::string(op) + " " + std::string(value);
}

}  // namespace

std::vector<int> TFilterItems::Tags() const {
  std::vector<int> tags;
  for (const RItem& i : items_) tags.push_back(i.IsOr ? -1 : i.Cond.Col);
  return tags;
}

void TFilterItems::Select(int index) { selected_ = index >= 0 && index < Count() ? index : -1; }

// Without a selection -1 + 1 gives index 0, the top; with item 1 selected the new item becomes
// item 2. The selection stays put, so repeated inserts end up in reverse order.
void TFilterItems::Insert(RItem item) { items_.insert(items_.begin() + (selected_ + 1), std::move(item)); }

std::string TFilterItems::AddItem(std::string_view colName, int col, std::string_view op,
                                  std::string_view value) {
  if (col < 0) return "Column Is Not Chosen!";
  if (!IsFilterOperator(op)) return "Operator Is Not Valid!";
  if (std::string why = CheckFilterValue(value); !why.empty()) return why;
  RItem item;
  item.Cond = {col, std::string(op), Trim(value)};
  item.Text = ItemText(colName, op, value);
  Insert(std::move(item));
  return "";
}

void TFilterItems::AddOR() {
  RItem item;
  item.IsOr = true;
  item.Text = kOrItem;
  Insert(std::move(item));
}

void TFilterItems::DeleteItem() {
  if (selected_ < 0) return;
  items_.erase(items_.begin() + selected_);
  selected_ = -1;
}

void TFilterItems::MoveUp() {
  if (selected_ <= 0) return;
  std::swap(items_[static_cast<size_t>(selected_)], items_[static_cast<size_t>(selected_ - 1)]);
  --selected_;
}

void TFilterItems::MoveDown() {
  if (selected_ < 0 || selected_ + 1 >= Count()) return;
  std::swap(items_[static_cast<size_t>(selected_)], items_[static_cast<size_t>(selected_ + 1)]);
  ++selected_;
}

void TFilterItems::Clear() {
  items_.clear();
  selected_ = -1;
}

RFilterLine TFilterItems::Conditions() const {
  if (items_.empty()) throw EGameFile("Filter Is Empty!");
  // Starts with one open group; each OR item closes it and opens the next, so A, OR, B gives {A},
  // {B}.
  RFilterLine line(1);
  for (const RItem& i : items_) {
    if (!i.IsOr) {
      line.back().push_back(i.Cond);
      continue;
    }
    if (line.back().empty()) throw EGameFile("Filter Has An Empty Condition Group!");
    line.emplace_back();
  }
  // The loop checks a group only when an OR item closes it, so the last group is checked here.
  if (line.back().empty()) throw EGameFile("Filter Has An Empty Condition Group!");
  return line;
}

std::string TFilterItems::Line() const { return WriteFilterLine(Conditions()); }

void TFilterItems::Load(std::string_view line, std::string_view filterName,
                        const std::vector<std::string>& columnNames) {
  // Parsing against the column count throws before items_ is touched, and it keeps the columnNames
  // lookup below in range.
  const RFilterLine parsed = ParseFilterLine(line, filterName, static_cast<int32_t>(columnNames.size()));
  std::vector<RItem> items;
  for (const RFilterGroup& g : parsed) {
    if (!items.empty()) {
      RItem orItem;
      orItem.IsOr = true;
      orItem.Text = kOrItem;
      items.push_back(std::move(orItem));
    }
    for (const RFilterCondition& c : g) {
      RItem item;
      item.Cond = c;
      item.Text = ItemText(columnNames[static_cast<size_t>(c.Col)], c.Op, c.Value);
      items.push_back(std::move(item));
    }
  }
  items_ = std::move(items);
  selected_ = -1;
}

}  // namespace korvane
