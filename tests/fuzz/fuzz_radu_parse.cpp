// Tokenizer and LALR engine over arbitrary script bytes with the built-in RADU table (the
// Calculator table of the test data while a build has no RADU table). Every input must end in
// Accept or an error code, with a consistent tree or error state.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "RADU/Grammar/GOLDParser.h"
#include "resources/Builtin.h"

using namespace korvane;

namespace {

QByteArray Table() {
  static const QByteArray table = [] {
    if (HasBuiltinResource("GRAMMAR")) return BuiltinResource("GRAMMAR");
    const auto file =
        std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "gold" / "Calculator.cgt";
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
  }();
  return table;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

// One parser for every input: each text is opened anew, which resets all run-time state.
TGOLDParser& Parser() {
  static TGOLDParser* parser = [] {
    auto* p = new TGOLDParser;
    Check(p->LoadCompiledGrammar(Table()));
    return p;
  }();
  return *parser;
}

void Run(const std::string& text, bool trim) {
  TGOLDParser& p = Parser();
  p.OpenTextString(text);
  p.SetTrimReductions(trim);
  for (;;) {
    const ParseMessage m = p.Parse();
    switch (m) {
      case ParseMessage::TokenRead:
        Check(p.CurrentToken() != nullptr);
        continue;
      case ParseMessage::Reduction: {
        const TReduction* r = p.CurrentReduction();
        Check(r != nullptr && r->TokenCount() == r->ParentRule()->SymbolCount());
        for (int i = 0; i < r->TokenCount(); ++i) Check(r->Tokens(i) != nullptr);
        continue;
      }
      case ParseMessage::Accept:
        Check(p.CurrentReduction() != nullptr);
        return;
      case ParseMessage::LexicalError:
        Check(p.CurrentToken() != nullptr && p.CurrentToken()->DataVar().size() == 1);
        Check(p.CurrentLineNumber() >= 1);
        return;
      case ParseMessage::SyntaxError:
        Check(p.CurrentToken() != nullptr && p.ExpectedTokens().Count() > 0);
        return;
      case ParseMessage::CommentError:
        return;
      case ParseMessage::NotLoadedError:
      case ParseMessage::InternalError:
        std::abort();  // a sound table never gets here
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Run(text, true);
  Run(text, false);
  return 0;
}
