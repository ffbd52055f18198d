#pragma once
#include <QByteArray>
#include <QString>

namespace korvane {

// Bytes of a built-in resource by its name ("StructuresNBA2K10.txt", "GRAMMAR", ...).
// Throws std::runtime_error naming the resource when the program holds no such resource.
QByteArray BuiltinResource(const QString& name);
bool HasBuiltinResource(const QString& name);

}  // namespace korvane
