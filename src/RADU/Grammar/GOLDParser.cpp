/*
 * Parses text with a grammar table read at run time: a DFA cuts the text into tokens and an LALR
 * automaton groups them into a tree of reductions. A grammar has to be loaded first, then a text
 * opened, because loading resets the run. After that the caller calls Parse again and again; it
 * stops at each token read, each untrimmed reduction, acceptance or an error, and resumes from the
 * member state. Tokens wait in FInputTokens until ParseToken moves them to FStack. Tokens and
 * actions point into the symbol table, so they must go before it does.
 */
#include "RADU/Grammar/GOLDParser.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <algorithm>

namespace korvane {

TGOLDParser::TGOLDParser() = default;

// Members go in reverse order: the tables, then the stacks with every token.
TGOLDParser::~TGOLDParser() = default;

// ---- loading ----------------------------------------------------------------------------------

void TGOLDParser::ClearTables() {
  FVariableList.Clear();
  FSymbolTable.Clear();
  FCharacterSetTable.clear();
  FRuleTable.Clear();
  FDFA.Clear();
  FActionTables.Clear();
  FInitialDFAState = 0;
  FInitialLALRState = 0;
  // With the flag down Parse answers NotLoadedError instead of indexing empty tables.
  FLoaded = false;
}

// The shared path of the three loaders. The former grammar is dropped before the new one is read,
// so a failed load does not bring it back. A false result and a std::exception both end as FLoaded
// false with a text in FLoadError.
bool TGOLDParser::LoadWith(const std::function<bool()>& load) {
  Reset();
  // Tokens point at symbols: drop them before the tables go.
  FTokens.Clear();
  FInputTokens.Clear();
  FStack.Clear();
  ClearTables();
  FLoadError.clear();
  try {
    FLoaded = load();
    if (!FLoaded) FLoadError = "The grammar table could not be read";
  } catch (const std::exception& e) {
    FLoaded = false;
    FLoadError = e.what();
  }
  // This second Reset works from the new tables: it finds their end and error symbols, takes their
  // case rule and initial state, and sizes FDFARows to the new DFA, which NextDFAState indexes by
  // state.
  Reset();
  return FLoaded;
}

bool TGOLDParser::LoadCompiledGrammar(QIODevice& stream) {
  return LoadWith([&] { return FGrammarReader.LoadTables(stream); });
}

bool TGOLDParser::LoadCompiledGrammar(const QByteArray& table) {
  return LoadWith([&] {
    // The length is passed along, so zero bytes inside the binary table do not cut it short.
    return FGrammarReader.LoadTablesFromBytes(
        std::string(table.constData(), static_cast<size_t>(table.size())));
  });
}

bool TGOLDParser::LoadCompiledGrammar(const std::filesystem::path& file) {
  return LoadWith([&] { return FGrammarReader.LoadTables(file); });
}

void TGOLDParser::Clear() {
  FTokens.Clear();
  FInputTokens.Clear();
  FStack.Clear();
  // The DFA and LALR tables go too: their actions point at the symbols.
  ClearTables();
  Reset();
}

// ---- run-time state ---------------------------------------------------------------------------

void TGOLDParser::Reset() {
  // Both symbols are found by kind, not by index. A grammar without one leaves the pointer null;
  // with several of a kind the last one counts.
  FEndSymbol = nullptr;
  FErrorSymbol = nullptr;
  for (int32_t i = 0; i < FSymbolTable.Count(); ++i) {
    const TSymbol* s = FSymbolTable.Items(i);
    if (!s) continue;
    if (s->Kind() == SymbolKind::EndOfFile) FEndSymbol = s;
    if (s->Kind() == SymbolKind::Error) FErrorSymbol = s;
  }
  // Only the exact value "True" makes matching case sensitive; any other value folds letters.
  FCompareMode = FVariableList.GetValue("Case Sensitive") == "True" ? TCompareMode::vbBinaryCompare
                                                                    : TCompareMode::vbTextCompare;
  FCurrentLALR = FInitialLALRState;
  FLineNumber = 1;
  FCommentLevel = 0;
  FHaveReduction = false;
  FReductionsSinceShift = 0;
  FHeightAtShift = 0;
  FTokens.Clear();
  FInputTokens.Clear();
  FStack.Clear();

  // The cached rows depend on the edges and on the compare mode, so they are dropped here. Each
  // state gets an empty slot that NextDFAState fills on its first visit.
  FDFARows.clear();
  FDFARows.resize(static_cast<size_t>(FDFA.Count()));
}

// The result is true even with no grammar loaded; that shows only at the first Parse.
bool TGOLDParser::OpenTextString(std::string text) {
  Reset();
  FSource.SetText(std::move(text));
  PrepareToParse();
  return true;
}

void TGOLDParser::PrepareToParse() {
  // The bottom token stands for no text. It carries the initial state, where a reduction that
  // uncovers it looks up its goto, and ParseToken's height checks keep it from being popped.
  auto start = std::make_unique<TToken>();
  start->SetState(FInitialLALRState);
  const int32_t s = FGrammarReader.StartSymbol();
  if (FLoaded && s >= 0 && s < FSymbolTable.Count()) start->SetParentSymbol(FSymbolTable.Items(s));
  FStack.Push(std::move(start));
}

TReduction* TGOLDParser::CurrentReduction() const {
  // The flag is set by an untrimmed reduction and by acceptance, so after Accept this gives the
  // root of the tree. A shift or a trimmed reduction clears it.
  if (!FHaveReduction || !FStack.Top()) return nullptr;
  return FStack.Top()->Reduction();
}

void TGOLDParser::SetCurrentReduction(std::unique_ptr<TReduction> reduction) {
  // With no current reduction nothing changes and the one passed in is destroyed.
  if (FHaveReduction && FStack.Top()) FStack.Top()->SetReduction(std::move(reduction));
}

std::vector<std::string> TGOLDParser::ExpectedTokenNames() const {
  std::vector<std::string> names;
  // ParseToken fills FTokens on a syntax error and empties it on the next step that finds an
  // action.
  for (int32_t i = 0; i < FTokens.Count(); ++i) names.push_back(FTokens.Items(i)->Name());
  return names;
}

// ---- tokenizer --------------------------------------------------------------------------------

int32_t TGOLDParser::NextDFAState(int32_t state, unsigned char c) {
  auto& row = FDFARows[static_cast<size_t>(state)];
  if (!row) {
    // Edges in their order, each claiming the characters no earlier edge took: the first wins.
    row = std::make_unique<std::array<int32_t, 256>>();
    row->fill(-1);
    const TFAState* s = FDFA.Items(state);
    const bool fold = FCompareMode == TCompareMode::vbTextCompare;
    for (int32_t e = 0; e < s->EdgeCount(); ++e) {
      const TFAEdge& edge = s->Edges(e);
      for (char ch : FCharacterSetTable[static_cast<size_t>(edge.Characters())]) {
        const unsigned char b = static_cast<unsigned char>(ch);
        // First wins holds for folded letters too: if edge 1 has 'a' to state 5 and edge 2 has 'A'
        // to state 7, folding sends both letters to 5.
        if ((*row)[b] < 0) (*row)[b] = edge.TargetIndex();
        if (!fold) continue;
        // a-z and A-Z match each other; no other character is folded.
        unsigned char other = b;
        if (b >= 'a' && b <= 'z') other = static_cast<unsigned char>(b - 32);
        if (b >= 'A' && b <= 'Z') other = static_cast<unsigned char>(b + 32);
        if ((*row)[other] < 0) (*row)[other] = edge.TargetIndex();
      }
    }
  }
  return (*row)[c];
}

std::unique_ptr<TToken> TGOLDParser::RetrieveToken() {
  auto token = std::make_unique<TToken>();
  if (FSource.Done()) {
    token->SetDataVar(std::string());
    token->SetParentSymbol(FEndSymbol);
  } else if (!FLoaded || FDFA.Count() == 0) {
    token->SetDataVar(FSource.Take(FSource.Text().size()));
  } else {
    // Longest match: run the DFA as far as it goes, then take the last accepted prefix.
    int32_t state = FInitialDFAState;
    // The distance counts from 1, so at an accepting state it equals the length of the prefix. If
    // a DFA accepts "12" and "12.5", the text "12.x" is accepted at 2, goes on over the point and
    // stops at x; two characters are taken and the point is left for the next token. The initial
    // state is not tested for acceptance, so no empty token arises here.
    size_t distance = 1;
    int32_t lastAccepting = -1;
    size_t lastLength = 0;
    for (;;) {
      const int c = FSource.PeekAt(distance);
      const int32_t target = c < 0 ? -1 : NextDFAState(state, static_cast<unsigned char>(c));
      if (target >= 0) {
        if (FDFA.Items(target)->AcceptSymbol() != -1) {
          lastAccepting = target;
          lastLength = distance;
        }
        state = target;
        ++distance;
        continue;
      }
      if (lastAccepting < 0) {
        token->SetParentSymbol(FErrorSymbol);
        // Taking one character moves the source past the bad one, so reading can go on, as it does
        // inside a block comment.
        token->SetDataVar(FSource.Take(1));
      } else {
        token->SetParentSymbol(FSymbolTable.Items(FDFA.Items(lastAccepting)->AcceptSymbol()));
        token->SetDataVar(FSource.Take(lastLength));
      }
      break;
    }
  }
  FLineNumber += std::count(token->DataVar().begin(), token->DataVar().end(), '\r');
  token->SetLine(FLineNumber);
  return token;
}

void TGOLDParser::DiscardRestOfLine() {
  FSource.ReadLine();
  // The discarded text never becomes a token, so RetrieveToken's count does not see its line.
  ++FLineNumber;
}

// ---- the LALR driver --------------------------------------------------------------------------

ParseMessage TGOLDParser::Parse() {
  if (!FLoaded || FActionTables.Count() == 0 || FDFA.Count() == 0) return ParseMessage::NotLoadedError;
  for (;;) {
    if (FInputTokens.Count() == 0) {
      std::unique_ptr<TToken> t = RetrieveToken();
      const SymbolKind kind = t->Kind();
      // Noise never reaches the input stack, and the caller is not told of it.
      if (kind == SymbolKind::Noise) continue;
      FInputTokens.Push(std::move(t));
      if (FCommentLevel != 0 || kind == SymbolKind::CommentLine || kind == SymbolKind::CommentStart) continue;
      return ParseMessage::TokenRead;
    }
    if (FCommentLevel > 0) {
      // Inside a block comment every token is read and dropped; only the nesting counts.
      TToken* t = FInputTokens.Pop();
      bool ended = false;
      switch (t->Kind()) {
        case SymbolKind::EndOfFile:
          // The end symbol is retrieved anew on every read at the end of the text, so an unclosed
          // comment would otherwise loop forever.
          ended = true;
          break;
        case SymbolKind::CommentStart:
          // Comments nest: after two starts and one end the level is still 1 and tokens go on
          // being dropped.
          ++FCommentLevel;
          break;
        case SymbolKind::CommentEnd:
          --FCommentLevel;
          break;
        default:
          break;
      }
      delete t;
      if (ended) return ParseMessage::CommentError;
      continue;
    }
    TToken* t = FInputTokens.Top();
    switch (t->Kind()) {
      case SymbolKind::CommentStart:
        ++FCommentLevel;
        FInputTokens.Pop();  // stays owned by the input stack
        continue;
      case SymbolKind::CommentLine:
        FInputTokens.Pop();
        DiscardRestOfLine();
        continue;
      case SymbolKind::Error:
        // The token stays on the input stack, so another call gives the same answer.
        return ParseMessage::LexicalError;
      default:
        break;
    }
    switch (ParseToken(t)) {
      case ParseResult::Accept:
        return ParseMessage::Accept;
      case ParseResult::Shift:
        // Only a shift uses up the input token. After a reduction it stays on top and is tried
        // again in the new state.
        FInputTokens.Pop();
        continue;
      case ParseResult::ReduceNormal:
        return ParseMessage::Reduction;
      case ParseResult::ReduceTrimmed:
        continue;
      case ParseResult::SyntaxError:
        return ParseMessage::SyntaxError;
      case ParseResult::InternalError:
        return ParseMessage::InternalError;
    }
    return ParseMessage::InternalError;
  }
}

ParseResult TGOLDParser::ParseToken(TToken* token) {
  const TLRActionTable* state = FActionTables.Items(FCurrentLALR);
  const int32_t index = state->ActionIndexForSymbol(token->TableIndex());
  if (index < 0) {
    FTokens.Clear();
    for (int32_t i = 0; i < state->Count(); ++i) {
      const TSymbol* s = state->Items(i).Symbol();
      // Gotos on nonterminals share the table with the actions; they are no text a user could
      // type, so they are left out of the expected list.
      if (s->Kind() != SymbolKind::Terminal && s->Kind() != SymbolKind::EndOfFile) continue;
      auto expected = std::make_unique<TToken>();
      expected->SetDataVar(std::string());
      expected->SetParentSymbol(s);
      FTokens.Push(std::move(expected));
    }
    return ParseResult::SyntaxError;
  }

  FHaveReduction = false;
  FTokens.Clear();
  const TLRAction& action = state->Items(index);
  switch (action.Action()) {
    case ActionKind::Shift:
      // Shifting the end of the text would read it again without end.
      if (token->Kind() == SymbolKind::EndOfFile) return ParseResult::InternalError;
      FCurrentLALR = action.Value();
      // The state travels with the token, so a later reduction that uncovers it can find its goto.
      token->SetState(FCurrentLALR);
      FStack.Push(token);
      FReductionsSinceShift = 0;
      FHeightAtShift = FStack.Count();
      return ParseResult::Shift;

    case ActionKind::Reduce: {
      // A valid table reduces a bounded number of times between two shifts.
      const int64_t limit = (FHeightAtShift + 2) * (int64_t{FRuleTable.Count()} + FActionTables.Count() + 2);
      // With height 3 at the last shift, 50 rules and 100 states the limit is (3 + 2) * (50 + 100
      // + 2) = 760; the 761st reduction in a row ends the parse, so a table that reduces in a
      // circle cannot hang it.
      if (++FReductionsSinceShift > limit) return ParseResult::InternalError;
      const TRule* rule = FRuleTable.Items(action.Value());
      TToken* head = nullptr;
      std::unique_ptr<TToken> node;
      ParseResult result;
      if (FTrimReductions && rule->ContainsOneNonTerminal()) {
        if (FStack.Count() < 2) return ParseResult::InternalError;
        head = FStack.Pop();
        // Trimming builds no node: the token already on the stack takes the rule's left side as
        // its symbol and keeps the reduction it had.
        head->SetParentSymbol(rule->RuleNonterminal());
        result = ParseResult::ReduceTrimmed;
      } else {
        const int32_t n = rule->SymbolCount();
        // One more than the right side, so a token is left below to supply the goto. An empty rule
        // has n = 0, pops nothing and gives a node without children.
        if (FStack.Count() < n + 1) return ParseResult::InternalError;
        FHaveReduction = true;
        auto reduction = std::make_unique<TReduction>(rule);
        reduction->FTokens.resize(static_cast<size_t>(n));
        // The top of the stack is the rightmost symbol, so the slots fill from the end: for n = 3
        // in the order 2, 1, 0, which leaves them in text order.
        for (int32_t i = n - 1; i >= 0; --i) reduction->FTokens[static_cast<size_t>(i)] = FStack.Pop();
        node = std::make_unique<TToken>();
        node->SetReduction(std::move(reduction));
        node->SetParentSymbol(rule->RuleNonterminal());
        head = node.get();
        result = ParseResult::ReduceNormal;
      }
      // The goto of the state uncovered below the right side.
      const TLRActionTable* below = FActionTables.Items(FStack.Top()->State());
      const int32_t go = below->ActionIndexForSymbol(head->TableIndex());
      const int32_t target = go < 0 ? -1 : below->Items(go).Value();
      // The target indexes FActionTables on the next step, hence the range check. The right side
      // is already popped by now, so a run that fails here cannot be resumed; opening a text
      // starts afresh.
      if (target < 0 || target >= FActionTables.Count()) return ParseResult::InternalError;
      FCurrentLALR = target;
      head->SetState(target);
      if (node)
        FStack.Push(std::move(node));
      else
        FStack.Push(head);
      return result;
    }

    case ActionKind::Accept:
      // The stack is left as it is: its top token already holds the result, and the flag, cleared
      // above, must be set again for CurrentReduction to return it.
      FHaveReduction = true;
      return ParseResult::Accept;

    default:
      // A goto on a token of the text, or an unknown kind: no table that works holds one.
      return ParseResult::InternalError;
  }
}

}  // namespace korvane
