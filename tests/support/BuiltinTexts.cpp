/*
 * Reads built-in resources and, on first use, parses two of them into tables handed out by const
 * reference for the rest of the run.
 */
#include "support/BuiltinTexts.h"

#include <QByteArray>

#include "resources/Builtin.h"

namespace korvane::test {

std::string BuiltinBytes(const char* name) {
  const QByteArray b = BuiltinResource(QString::fromLatin1(name));
  // The explicit size keeps zero bytes inside the resource.
  return std::string(b.constData(), static_cast<size_t>(b.size()));
}

const TGridStructs& BuiltinStructs() {
  static const TGridStructs s = [] {
    TGridStructs t;
    t.LoadFromBytes(BuiltinBytes("StructuresNBA2K10.txt"), "StructuresNBA2K10.txt");
    return t;
  }();
  return s;
}

const TGridCaptions& BuiltinCaptions() {
  static const TGridCaptions c = [] {
    TGridCaptions t;
    t.LoadFromBytes(BuiltinBytes("CaptionsNBA2K10.txt"), "CaptionsNBA2K10.txt");
    return t;
  }();
  return c;
}

}  // namespace korvane::test
