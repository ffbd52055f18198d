#pragma once
#include <stdexcept>
#include <string>

namespace korvane {

// The one error type of the game-file layer (container, definitions, pools, table models).
// what() is the system's own text ("Stream read error", "Division by zero", ...) followed by the
// context that locates the fault, e.g. "Stream read error (slot 12, record 3, offset 0x1A4:
// 572 bytes needed, 64 left)".
class EGameFile : public std::runtime_error {
 public:
  explicit EGameFile(const std::string& message) : std::runtime_error(message) {}
  EGameFile(const std::string& message, const std::string& context)
      : std::runtime_error(context.empty() ? message : message + " (" + context + ")"), base_(message) {}
  // The system's own text without the context ("" when built from one string).
  const std::string& base() const { return base_; }

 private:
  std::string base_;
};

}  // namespace korvane
