#pragma once
#include <stdexcept>
#include <string>

namespace korvane {

// The one error type of the script layer: value errors of a run (conversion, range, division by
// zero, overflow) and errors raised while a program tree is built. what() is the message shown.
class ERadu : public std::runtime_error {
 public:
  explicit ERadu(const std::string& message) : std::runtime_error(message) {}
};

// A run stopped at the user's request: it ends like a value error, with this message.
class ERaduStopped : public ERadu {
 public:
  ERaduStopped() : ERadu("Script stopped!") {}
};

}  // namespace korvane
