#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace korvane {

// The grammar's parameters ("Name", "Version", "Case Sensitive", "Start Symbol" ...), by name.
// An empty value removes a parameter; a parameter without a line reads as "".
class TVariableList {
 public:
  std::string Value(const std::string& name) const { return GetValue(name); }
  std::string GetValue(const std::string& name) const;
  void SetValue(const std::string& name, const std::string& value);
  void Add(const std::string& name, const std::string& value) { SetValue(name, value); }
  int32_t Count() const { return static_cast<int32_t>(MemberList.size()); }
  int32_t GetCount() const { return Count(); }
  void Clear() { MemberList.clear(); }
  // The lines as Name=Value, in the order the parameters were first set.
  std::vector<std::string> Lines() const;

 private:
  std::vector<std::pair<std::string, std::string>> MemberList;
};

}  // namespace korvane
