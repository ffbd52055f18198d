/*
 * Hands out the source text from one shared read position, as lines, blocks or a single look-ahead
 * character.
 */
#include "RADU/Grammar/SourceFeeder.h"

namespace korvane {

std::string TSourceFeeder::ReadLine() {
  std::string line;
  while (!Done()) {
    char c = FText[FPos++];
    if (c == '\r' || c == '\n') {
      // For "a\n\nb" the first call returns "a" and the next "b": the empty line between them is
      // not reported.
      if (!Done() && (FText[FPos] == '\r' || FText[FPos] == '\n')) ++FPos;
      break;
    }
    line += c;
  }
  return line;
}

std::string TSourceFeeder::ReadFromBuffer(int size, bool advance, bool run) {
  if (!run) {
    // This branch leaves FPos alone, whatever advance says.
    int c = size >= 1 ? PeekAt(static_cast<size_t>(size)) : -1;
    return c < 0 ? std::string() : std::string(1, static_cast<char>(c));
  }
  if (size <= 0) return {};
  // substr throws when its start exceeds the length, hence the clamp.
  size_t start = FPos < FText.size() ? FPos : FText.size();
  std::string out = FText.substr(start, static_cast<size_t>(size));
  if (advance) FPos = start + out.size();
  return out;
}

std::string TSourceFeeder::Take(size_t count) {
  size_t start = FPos < FText.size() ? FPos : FText.size();
  std::string out = FText.substr(start, count);
  FPos = start + out.size();
  return out;
}

}  // namespace korvane
