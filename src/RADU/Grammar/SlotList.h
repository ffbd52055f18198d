#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvane {

// The list-index error of every grammar table: std::out_of_range("List index out of bounds (N)").
[[noreturn]] inline void ThrowListIndexError(int64_t index) {
  throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

// Owning list of table items by table index. Slots may be empty (nullptr) while a table is read.
template <class T>
class TSlotList {
 public:
  int32_t Count() const { return static_cast<int32_t>(FList.size()); }
  // The item in slot index, nullptr for an empty slot; throws std::out_of_range outside 0..Count-1.
  T* Items(int32_t index) const {
    if (index < 0 || index >= Count()) ThrowListIndexError(index);
    return FList[static_cast<size_t>(index)].get();
  }
  // Grows the list to index + 1 slots when needed; an item already in the slot is released.
  void SetItem(int32_t index, std::unique_ptr<T> item) {
    if (index < 0) ThrowListIndexError(index);
    if (index >= Count()) FList.resize(static_cast<size_t>(index) + 1);
    FList[static_cast<size_t>(index)] = std::move(item);
  }
  void Add(std::unique_ptr<T> item) { FList.push_back(std::move(item)); }
  void Clear() { FList.clear(); }

 private:
  std::vector<std::unique_ptr<T>> FList;
};

}  // namespace korvane
