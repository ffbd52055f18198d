#pragma once
#include <QString>
#include <filesystem>

namespace korvane {

// The built-in texts written into Path()/"Temp" at every start, in this order.
struct RBuiltinText {
  const char* resource;  // name of the built-in resource
  const char* file;      // file written into the Temp folder
};
inline constexpr RBuiltinText kBuiltinTexts[] = {
    {"CaptionsNBA2K10.txt", "CaptionsNBA2K10.txt"},
    {"StructuresNBA2K10.txt", "StructuresNBA2K10.txt"},
    {"English.lng", "English.lng"},
};

// Saves the bytes of a built-in resource to fileName, creating or replacing the file.
// Throws std::runtime_error naming the file when it cannot be written.
void ExtractRes(const QString& resName, const std::filesystem::path& fileName);
// Writes the three built-in texts into the Temp folder.
void ExtractResources();
// Creates Path()/"Temp" (with missing parents), then ExtractResources().
void Init();
// Removes Path()/"Temp" when it is empty; leaves it otherwise.
void Finalize();

}  // namespace korvane
