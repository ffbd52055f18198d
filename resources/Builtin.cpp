/*
 * Looks up, reads and copies out files compiled into the program, under Qt's ":/" resource root.
 */
#include "resources/Builtin.h"

#include <QFile>
#include <fstream>
#include <stdexcept>

namespace korvane {

bool HasBuiltinResource(const QString& name) { return QFile::exists(QStringLiteral(":/") + name); }

QByteArray BuiltinResource(const QString& name) {
  QFile f(QStringLiteral(":/") + name);
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error("Built-in resource \"" + name.toStdString() + "\" is missing");
  return f.readAll();
}

bool SaveBuiltinResource(const QString& name, const std::filesystem::path& file) {
  // Read first: a missing resource throws before an existing target is truncated.
  const QByteArray bytes = BuiltinResource(name);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out.write(bytes.constData(), bytes.size());
  // Closing flushes the buffer, so a late write error still turns the result false.
  if (out) out.close();
  return static_cast<bool>(out);
}

}  // namespace korvane
