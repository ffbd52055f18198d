#include "resources/Builtin.h"

#include <QFile>
#include <stdexcept>

namespace korvane {

bool HasBuiltinResource(const QString& name) { return QFile::exists(QStringLiteral(":/") + name); }

QByteArray BuiltinResource(const QString& name) {
  QFile f(QStringLiteral(":/") + name);
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error("Built-in resource \"" + name.toStdString() + "\" is missing");
  return f.readAll();
}

}  // namespace korvane
