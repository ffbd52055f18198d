#pragma once
#include <string>
#include <string_view>

namespace korvane {

// Names the user types that become file names (filters, scripts): NAME + extension inside one
// folder of the program.

// The refusal message for a name that cannot become such a file name, else "": empty after
// trimming, a path separator, a control character or NUL, what Windows cannot store (one of
// < > : " | ? *, a trailing dot or blank as in "." and "..", a device name such as CON or
// com1.txt), or too long for a file name with the extension. `kind` opens the message
// ("Filter" -> "Filter Name Is Not Set!").
std::string CheckFileName(std::string_view name, std::string_view kind, std::string_view extension);

}  // namespace korvane
