#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "gamefile/Filters.h"

namespace korvane {

// The item list of the filter editor, without widgets: condition items ("Height >= 200") and OR
// items between condition groups, each condition kept as column, operator and value so that the
// stored line is written from those and never re-read from the display text.
class TFilterItems {
 public:
  static constexpr const char* kOrItem = "=====  OR  =====";

  struct RItem {
    bool IsOr = false;
    RFilterCondition Cond;  // unused for an OR item
    std::string Text;       // as the list shows it
  };

  const std::vector<RItem>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }
  // Per item its grid column, -1 for an OR item.
  std::vector<int> Tags() const;

  // -1: nothing selected. Selecting outside the list selects nothing.
  int Selected() const { return selected_; }
  void Select(int index);

  // Inserts a condition below the selected item (at the top without a selection); the selection
  // does not move. Returns "" or the refusal message (ending in "!"): no column chosen, an
  // operator that is not one of the six, a value a filter file cannot store.
  std::string AddItem(std::string_view colName, int col, std::string_view op, std::string_view value);
  // Inserts an OR item below the selected item.
  void AddOR();
  // Removes the selected item; nothing is selected afterwards.
  void DeleteItem();
  // Move the selected item one place and keep it selected; nothing at the ends.
  void MoveUp();
  void MoveDown();
  void Clear();

  // The conditions grouped as the OR items divide them. Throws EGameFile "Filter Is Empty!" for an
  // empty list and "Filter Has An Empty Condition Group!" when an OR item stands first, last or
  // next to another.
  RFilterLine Conditions() const;
  // The line to store: WriteFilterLine(Conditions()).
  std::string Line() const;

  // Replaces the items by those of a stored line, naming columns from `columnNames` (entry i for
  // grid column i); nothing selected. All or nothing: a malformed line or a column the list does
  // not have throws EGameFile naming the filter and leaves the items as they were.
  void Load(std::string_view line, std::string_view filterName, const std::vector<std::string>& columnNames);

 private:
  void Insert(RItem item);

  std::vector<RItem> items_;
  int selected_ = -1;
};

}  // namespace korvane
