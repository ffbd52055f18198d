#pragma once
// The RADU front end: parses one script with the built-in grammar table, builds its program tree,
// runs it once and frees it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "RADU/Interpriter.h"

namespace korvane {

class TGOLDParser;
class TReduction;
class TToken;

// Where the front end's messages go.
using TOutputEvent = std::function<void(const std::string& aMessage)>;

// Deepest nesting of statements, and of parentheses, prefix operators and cell references, a script
// may have (the tree is built, run and freed recursively along its nesting; chains of operators,
// statement lists and else-if chains are not nesting).
inline constexpr int kMaxScriptNesting = 1000;

class TTURKParser {
 public:
  TTURKParser();
  ~TTURKParser();
  TTURKParser(const TTURKParser&) = delete;
  TTURKParser& operator=(const TTURKParser&) = delete;

  // Runs one script, given as 8-bit text (Windows-1252) as read from its file. A faulty script is
  // reported once through OnError before anything of it runs; then Execute returns normally. An
  // error raised while the tree is built or runs (ERadu) passes to the caller after the clean-up.
  void Execute(const std::string& aSource);

  // The message box of the front end; OnError starts out as this.
  void ShowError(const std::string& aMessage);
  // How ShowError shows a message (the editor installs a modal message box); by default stderr.
  static void SetMessageBox(TOutputEvent box);

  TOutputEvent OnError;
  // The root of the program tree while a script runs; none otherwise.
  std::unique_ptr<TAction> ParentAction;
  // The built-in resource the grammar table is read from.
  std::string GrammarResource = "GRAMMAR";
  // Caps the loop rounds of one run (0: no cap), for generated scripts.
  std::uint64_t IterationBudget = 0;
  // Asked every few hundred steps while the script is parsed, its tree built and run (tokens,
  // nodes, statements, loop rounds, links of a long chain); true stops the script with
  // ERaduStopped, which passes to the caller like a value error.
  std::function<bool()> StopRequest;

 private:
  bool LoadGrammarFromResource(TGOLDParser& Parser);
  void BuildProgramTree(TGOLDParser& Parser);
  void ParseVariables(TReduction* R);
  void ParseVarList(TReduction* R);
  std::vector<std::string> ParseIdList(TReduction* R);
  std::unique_ptr<TVariablePointer> ParseVariable(TReduction* R);
  TValue ParseConstant(TToken* Token);
  std::unique_ptr<TExpression> ParseExpression(TToken* Token);
  std::unique_ptr<TAction> BuildActions(TToken* Token);
  std::unique_ptr<TAction> BuildStatement(TToken* Token);

  std::int64_t LineOf(TToken* Token) const;
  [[noreturn]] void Fault(TToken* at, const std::string& text) const;
  // Open one more nesting level of statements, or of an expression (an ExpressionNesting), each
  // counting what the script writes; beyond the bound the script is reported, naming what nests.
  void EnterStatement(TToken* at);
  void EnterExpression(TToken* at, int kind);

  int statementDepth_ = 0;
  int expressionDepth_ = 0;
  std::array<int, 3> expressionKinds_{};  // the open expression levels of each ExpressionNesting
  std::int64_t lastLine_ = 1;
  TRunBudget budget_;
};

}  // namespace korvane
