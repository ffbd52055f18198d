#pragma once
#include <string>
#include <vector>

namespace korvane::test {

// A name that must never become a file name (filters, scripts), with the refusal's words after
// "<Kind> Name ".
struct RefusedName {
  std::string name;
  const char* why;
};

// Empty or blank, path separators and parent steps, control characters and NUL, what Windows cannot
// store (reserved characters, a trailing dot or blank, device names in any case and with any
// extension), and one too long for a file name with its extension.
inline std::vector<RefusedName> RefusedFileNames() {
  const char* notValid = "Is Not Valid!";
  std::vector<RefusedName> names = {{"", "Is Not Set!"},
                                    {"   ", "Is Not Set!"},
                                    {"a/b", "Must Not Contain A Path Separator!"},
                                    {"../x", "Must Not Contain A Path Separator!"},
                                    {"a\\b", "Must Not Contain A Path Separator!"},
                                    {"a\tb", "Must Not Contain Control Characters!"},
                                    {std::string("a\0b", 3), "Must Not Contain Control Characters!"},
                                    {"a\x7f", "Must Not Contain Control Characters!"},
                                    {".", notValid},
                                    {"..", notValid},
                                    {"a.", notValid},
                                    {"a ", notValid},
                                    {"CON", notValid},
                                    {"con", notValid},
                                    {"Nul.txt", notValid},
                                    {"aux .x.y", notValid},
                                    {"PRN", notValid},
                                    {"com1", notValid},
                                    {"COM9.fltr", notValid},
                                    {"lpt5", notValid},
                                    {"COM\u00B9", notValid},
                                    {std::string(251, 'n'), "Is Too Long!"}};
  for (const char* c : {"<", ">", ":", "\"", "|", "?", "*"})
    names.push_back({std::string("a") + c + "b", notValid});
  return names;
}

// Names close to the refused ones that every system stores.
inline std::vector<std::string> AcceptedFileNames() {
  return {"Tall", "a.b", "North Carolina", "\u00fc", " padded", "CONSOLE", "COM10",
          "COM0", "LPT", "x.CON",          "NUL_x",  "con x",   ".hidden", std::string(250, 'n')};
}

}  // namespace korvane::test
