#pragma once
#include <cstddef>
#include <string>

namespace korvane {

// The text being read: 8-bit characters (Windows-1252 bytes) with a read position.
class TSourceFeeder {
 public:
  void SetText(std::string text) {
    FText = std::move(text);
    FPos = 0;
  }
  const std::string& Text() const { return FText; }
  const std::string& GetText() const { return FText; }
  // True when the read position is at or past the end.
  bool Done() const { return FPos >= FText.size(); }
  size_t Position() const { return FPos; }
  // Reads up to a CR or LF; a second break character of either kind right after it is consumed
  // as well (CR LF, LF CR, CR CR and LF LF each end one line). Returns the text before the break.
  std::string ReadLine();
  // Run: the next size characters (fewer at the end), consumed when advance is set.
  // Not run: the single character size places ahead (1 = next unread), "" beyond the end.
  std::string ReadFromBuffer(int size, bool advance, bool run);
  // The byte `ahead` places after the read position (1 = next unread), -1 beyond the end.
  int PeekAt(size_t ahead) const {
    size_t i = FPos + ahead - 1;
    return ahead >= 1 && i < FText.size() ? static_cast<unsigned char>(FText[i]) : -1;
  }
  // Takes the next count characters (fewer at the end).
  std::string Take(size_t count);

 private:
  std::string FText;
  size_t FPos = 0;
};

}  // namespace korvane
