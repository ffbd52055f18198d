#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RADU/Grammar/FAState.h"
#include "RADU/Grammar/GrammarReader.h"
#include "RADU/Grammar/LRAction.h"
#include "RADU/Grammar/Rule.h"
#include "RADU/Grammar/SourceFeeder.h"
#include "RADU/Grammar/Symbol.h"
#include "RADU/Grammar/Token.h"
#include "RADU/Grammar/Variables.h"

class QByteArray;
class QIODevice;

namespace korvane {

// What Parse() reports.
enum class ParseMessage : int32_t {
  TokenRead = 1,       // a token was read and waits as the look-ahead (CurrentToken)
  Reduction = 2,       // a rule was reduced into a new node (CurrentReduction); not for trimmed rules
  Accept = 3,          // the whole text is a sentence; CurrentReduction is the root
  NotLoadedError = 4,  // no grammar table loaded (or the load failed)
  LexicalError = 5,    // no token here: CurrentToken holds the one character, CurrentLineNumber the line
  SyntaxError = 6,     // CurrentToken is not allowed; ExpectedTokens lists what is; CurrentLineNumber
  CommentError = 7,    // the text ends inside a block comment; CurrentLineNumber
  InternalError = 8,   // the table led nowhere (a reduction without goto, a loop, a shift of EOF)
};

// What ParseToken() did with one token.
enum class ParseResult : int32_t {
  Accept = 1,
  Shift = 2,
  ReduceNormal = 3,
  ReduceTrimmed = 4,
  SyntaxError = 5,
  InternalError = 6,
};

enum class TCompareMode : uint8_t {
  vbBinaryCompare = 0,  // characters compared exactly
  vbTextCompare = 1,    // compared after upper-casing a-z
};

// The table-driven tokenizer and LALR(1) parse engine of one script text.
//
//   TGOLDParser p;
//   if (!p.LoadCompiledGrammar(BuiltinResource("GRAMMAR"))) ... p.LoadError() says why
//   p.OpenTextString(scriptBytes);            // 8-bit Windows-1252 text
//   p.SetTrimReductions(true);
//   for (;;) switch (p.Parse()) {
//     case ParseMessage::TokenRead: case ParseMessage::Reduction: continue;
//     case ParseMessage::Accept: root = p.CurrentReduction(); ...
//     case ParseMessage::SyntaxError: "Line " + p.CurrentLineNumber() + ... p.ExpectedTokenNames()
//     ...
//   }
//
// The tree: a TReduction lists its rule (ParentRule()->TableIndex()) and right-side tokens;
// a token of the text has DataVar() and no Reduction(), a node has Reduction(). With trimmed
// reductions a rule whose right side is one nonterminal makes no node: the child's token is
// relabelled with the head symbol and keeps its reduction. Every token and reduction belongs to
// the parser and stays valid until the next OpenTextString/LoadCompiledGrammar or the parser's
// destruction; freeing a tree of any depth takes no recursion. The engine itself never recurses,
// so texts of any length parse without growing the call stack.
//
// Any text, any bytes, ends in TokenRead/Reduction messages followed by Accept or an error code;
// after an error code the caller stops calling Parse.
class TGOLDParser {
 public:
  TGOLDParser();
  ~TGOLDParser();
  TGOLDParser(const TGOLDParser&) = delete;
  TGOLDParser& operator=(const TGOLDParser&) = delete;

  // --- Loading (each resets the parser and replaces the tables) -------------------------------
  // From a stream standing at its start (it reads the stream's size from the current position).
  bool LoadCompiledGrammar(QIODevice& stream);
  bool LoadCompiledGrammar(const QByteArray& table);
  bool LoadCompiledGrammar(const std::filesystem::path& file);
  // Why the last load failed ("" after a successful one).
  const std::string& LoadError() const { return FLoadError; }

  // --- Parsing --------------------------------------------------------------------------------
  // Resets, takes the 8-bit text, pushes the start token. Always true.
  bool OpenTextString(std::string text);
  ParseMessage Parse();
  bool TrimReductions() const { return FTrimReductions; }
  void SetTrimReductions(bool on) { FTrimReductions = on; }
  // Top of the input stack (the look-ahead or the faulty token), nullptr when none.
  TToken* CurrentToken() const { return FInputTokens.Top(); }
  // After Reduction or Accept: the reduction of the parse stack's top token; else nullptr.
  TReduction* CurrentReduction() const;
  // The line of the text being read, from 1: grows by every CR read in a token and by one for
  // every line comment.
  int64_t CurrentLineNumber() const { return FLineNumber; }
  // After SyntaxError: one token per terminal or end-of-file action of the state, in table order.
  const TTokenStack& ExpectedTokens() const { return FTokens; }
  std::vector<std::string> ExpectedTokenNames() const;
  std::string Parameter(const std::string& name) const { return FVariableList.GetValue(name); }

  // --- Tables (read-only) ---------------------------------------------------------------------
  const TVariableList& VariableList() const { return FVariableList; }
  const TSymbolTable& SymbolTable() const { return FSymbolTable; }
  int32_t InitialDFAState() const { return FInitialDFAState; }
  int32_t InitialLALRState() const { return FInitialLALRState; }
  const std::vector<std::string>& CharacterSetTable() const { return FCharacterSetTable; }
  const TRuleTable& RuleTable() const { return FRuleTable; }
  const TFStateTable& DFA() const { return FDFA; }
  const TLRActionTables& ActionTables() const { return FActionTables; }
  const TGrammarReader& GrammarReader() const { return FGrammarReader; }
  TCompareMode CompareMode() const { return FCompareMode; }

  // --- Inner steps, public for tests and tools -------------------------------------------------
  // Prepares a new run: end-of-file and error symbols, comparison mode, states, empty stacks.
  void Reset();
  // Reads the next token of the text (longest match); never nullptr. At the end of the text the
  // end-of-file token. Without a loaded table: a token without symbol that takes the whole rest.
  std::unique_ptr<TToken> RetrieveToken();
  // Empties every table and stack and resets.
  void Clear();
  std::string ReadTextString() const { return FSource.GetText(); }
  // Gives the parse stack's top token this reduction, when the last action made one.
  void SetCurrentReduction(std::unique_ptr<TReduction> reduction);
  void PushInputToken(TToken* token) { FInputTokens.Push(token); }
  TToken* PopInputToken() { return FInputTokens.Pop(); }
  const TTokenStack& ParseStack() const { return FStack; }

 private:
  friend class TGrammarReader;

  bool LoadWith(const std::function<bool()>& load);
  void ClearTables();
  void PrepareToParse();
  void DiscardRestOfLine();
  ParseResult ParseToken(TToken* token);
  int32_t NextDFAState(int32_t state, unsigned char c);

  // Stacks first: they are destroyed last, with every token.
  TTokenStack FStack;
  TTokenStack FTokens;
  TTokenStack FInputTokens;

  TVariableList FVariableList;
  TSymbolTable FSymbolTable;
  int32_t FInitialDFAState = 0;
  int32_t FInitialLALRState = 0;
  std::vector<std::string> FCharacterSetTable;
  TRuleTable FRuleTable;
  TFStateTable FDFA;
  TLRActionTables FActionTables;
  TGrammarReader FGrammarReader{this};
  bool FLoaded = false;
  std::string FLoadError;

  bool FTrimReductions = false;
  const TSymbol* FErrorSymbol = nullptr;
  const TSymbol* FEndSymbol = nullptr;
  TCompareMode FCompareMode = TCompareMode::vbTextCompare;
  int32_t FCurrentLALR = 0;
  int64_t FLineNumber = 1;
  int64_t FCommentLevel = 0;
  bool FHaveReduction = false;
  TSourceFeeder FSource;

  // Reductions since the last shift and the parse stack's height then: a damaged table that
  // reduces without end is stopped with InternalError.
  int64_t FReductionsSinceShift = 0;
  int64_t FHeightAtShift = 0;
  // Per DFA state the target of each byte under the comparison mode (-1: none), made when the
  // state is first used.
  std::vector<std::unique_ptr<std::array<int32_t, 256>>> FDFARows;
};

}  // namespace korvane
