/*
 * Keeps parameters as name and value pairs in a vector searched from the front, so a changed value
 * keeps its place in the listing.
 */
#include "RADU/Grammar/Variables.h"

#include <algorithm>

namespace korvane {

std::string TVariableList::GetValue(const std::string& name) const {
  for (const auto& [n, v] : MemberList)
    if (n == name) return v;
  return {};
}

void TVariableList::SetValue(const std::string& name, const std::string& value) {
  auto it = std::find_if(MemberList.begin(), MemberList.end(),
                         [&](const auto& line) { return line.first == name; });
  if (value.empty()) {
    // Clearing an unknown name does nothing, and a parameter removed and set again moves to the
    // end.
    if (it != MemberList.end()) MemberList.erase(it);
  } else if (it != MemberList.end()) {
    it->second = value;
  } else {
    MemberList.emplace_back(name, value);
  }
}

std::vector<std::string> TVariableList::Lines() const {
  std::vector<std::string> out;
  for (const auto& [n, v] : MemberList) out.push_back(n + "=" + v);
  return out;
}

}  // namespace korvane
