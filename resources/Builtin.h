#pragma once
#include <QByteArray>
#include <QString>
#include <filesystem>

namespace korvane {

// Bytes of a built-in resource by its name ("StructuresNBA2K10.txt", "GRAMMAR", ...).
// Throws std::runtime_error naming the resource when the program holds no such resource.
QByteArray BuiltinResource(const QString& name);
bool HasBuiltinResource(const QString& name);
// Writes the bytes of a built-in resource to `file`, creating or replacing it; false when the file
// cannot be written. Throws as BuiltinResource when the program holds no such resource.
bool SaveBuiltinResource(const QString& name, const std::filesystem::path& file);

}  // namespace korvane
