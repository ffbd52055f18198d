/*
 * Turns an XML language document into a list of table names in document order. LoadFromFile only
 * reads the bytes; LoadFromBytes parses them and walks the elements with Descendants, matching
 * tags through SameName.
 */
#include "editor/LocaleData.h"

#include <QDomDocument>
#include <QFile>
#include <cstring>
#include <stdexcept>

#include "base/Platform.h"

namespace korvane {
namespace {

// Only ASCII letters fold: a Unicode case folding would take the Kelvin sign for a "K".
bool SameName(const QDomElement& e, const char* name) {
  const QString t = e.tagName();
  const qsizetype n = static_cast<qsizetype>(std::strlen(name));
  if (t.size() != n) return false;
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  for (qsizetype i = 0; i < n; ++i)
    if (lower(t[i].unicode()) != lower(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// Depth-first, document order, below `from` (not `from` itself). An explicit stack keeps a
// deeply nested document from exhausting the call stack.
QList<QDomElement> Descendants(const QDomElement& from, const char* name) {
  QList<QDomElement> out;
  QList<QDomElement> stack;
  // Children are pushed last to first, so the first is popped next and its whole subtree comes out
  // before its sibling: for A and B, B is pushed, then A.
  for (QDomElement c = from.lastChildElement(); !c.isNull(); c = c.previousSiblingElement()) stack.append(c);
  while (!stack.isEmpty()) {
    QDomElement e = stack.takeLast();
    if (SameName(e, name)) out.append(e);
    for (QDomElement c = e.lastChildElement(); !c.isNull(); c = c.previousSiblingElement()) stack.append(c);
  }
  return out;
}

QString TrimmedText(const QDomElement& e) {
  // text() also gathers the text of nested elements. Just these four blanks are trimmed, so a
  // no-break space stays.
  QString t = e.text();
  auto blank = [](QChar c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  qsizetype b = 0, n = t.size();
  while (b < n && blank(t[b])) ++b;
  while (n > b && blank(t[n - 1])) --n;
  return t.mid(b, n - b);
}

}  // namespace

void TLocaleData::LoadFromFile(const std::filesystem::path& file) {
  QFile f(QtPath(file));
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("Cannot open file \"" + PathText(file) + "\"");
  LoadFromBytes(f.readAll());
}

void TLocaleData::LoadFromBytes(const QByteArray& xml) {
  QDomDocument doc;
  QString err;
  int line = 0, col = 0;
  // Parsing comes before the clear, so a malformed document throws and leaves the earlier names in
  // place.
  if (!doc.setContent(xml, &err, &line, &col))
    throw std::runtime_error("The language document is not valid XML (line " + std::to_string(line) +
                             ", column " + std::to_string(col) + "): " + err.toStdString());
  names_.clear();
  const QList<QDomElement> roots = Descendants(doc.documentElement(), "NBA_2K10");
  // Valid XML without this element gives an empty list, not an error; TSingleFile then uses the
  // models' names.
  if (roots.isEmpty()) return;
  for (const auto& t : Descendants(roots.first(), "Table")) {
    QString name;
    for (QDomElement c = t.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
      if (SameName(c, "Name")) {
        name = TrimmedText(c);
        break;
      }
    // A table without a name still adds an empty entry, as skipping it would shift the names of
    // all later tables.
    names_.append(name);
  }
}

}  // namespace korvane
