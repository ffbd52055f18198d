/*
 * Writes the built-in texts to disk through SaveBuiltinResource, with Init making the folder
 * before ExtractResources fills it.
 */
#include "editor/Resources.h"

#include <stdexcept>
#include <system_error>

#include "base/Platform.h"
#include "base/ProgramPath.h"
#include "resources/Builtin.h"

namespace korvane {

void ExtractRes(const QString& resName, const std::filesystem::path& fileName) {
  if (!SaveBuiltinResource(resName, fileName))
    throw std::runtime_error("Cannot create file \"" + PathText(fileName) + "\"");
}

void ExtractResources() {
  const auto temp = Path() / "Temp";
  // The first text that fails throws, leaving the later ones unwritten.
  for (const auto& t : kBuiltinTexts) ExtractRes(QString::fromLatin1(t.resource), temp / t.file);
}

void Init() {
  const auto temp = Path() / "Temp";
  std::error_code ec;
  std::filesystem::create_directories(temp, ec);
  // An existing folder leaves ec clear, so later starts pass.
  if (ec || !std::filesystem::is_directory(temp))
    throw std::runtime_error("Cannot create folder \"" + PathText(temp) + "\"" +
                             (ec ? ": " + ec.message() : std::string()));
  ExtractResources();
}

void Finalize() {
  std::error_code ec;
  const auto temp = Path() / "Temp";
  // The extracted texts are not deleted here, so while they remain the folder stays; filesystem
  // errors land in ec and are ignored.
  if (std::filesystem::is_directory(temp, ec) && std::filesystem::is_empty(temp, ec))
    std::filesystem::remove(temp, ec);
}

}  // namespace korvane
