#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace korvane {

// The one codec of 8-bit texts (built-in texts, filter and script files): Windows-1252.
// Inside the program texts are UTF-8 std::string.

// Decodes Windows-1252 bytes to UTF-8.
std::string DecodeWin1252(std::string_view bytes);

// Encodes UTF-8 to Windows-1252; std::nullopt when a character has no byte in the code page
// (or the input is not valid UTF-8).
std::optional<std::string> TryEncodeWin1252(std::string_view utf8);

// As TryEncodeWin1252, but throws EGameFile naming the first character that has no byte.
std::string EncodeWin1252(std::string_view utf8);

}  // namespace korvane
