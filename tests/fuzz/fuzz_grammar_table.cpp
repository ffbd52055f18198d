// Arbitrary bytes as a compiled grammar table: the load ends in a table or a clear error, and a
// table that loads runs the engine over a few texts to an end.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "RADU/Grammar/GOLDParser.h"

using namespace korvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TGOLDParser p;
  const QByteArray table(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (!p.LoadCompiledGrammar(table)) {
    if (p.LoadError().empty()) std::abort();
    return 0;
  }
  static const char* const kTexts[] = {"", "1 + (2 * 3.5) - -4", "(1", "puschla x 1 := veschle.",
                                       "{ a { b } } !! c\r\n}\x01\xff"};
  for (const char* text : kTexts) {
    for (bool trim : {true, false}) {
      p.OpenTextString(text);
      p.SetTrimReductions(trim);
      ParseMessage m;
      while ((m = p.Parse()) == ParseMessage::TokenRead || m == ParseMessage::Reduction) {
        if (m == ParseMessage::Reduction && !p.CurrentReduction()) std::abort();
      }
    }
  }
  return 0;
}
