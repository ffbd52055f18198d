#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RADU/Grammar/Rule.h"
#include "RADU/Grammar/Symbol.h"

namespace korvane {

class TTokenStack;
class TReduction;

// A token of the text, or a node of the parse tree (a token that carries a reduction).
// A token belongs to the first TTokenStack it is pushed onto; it owns its reduction.
class TToken {
 public:
  TToken() = default;  // DataVar "0"
  // Removes itself from its owner's owned tokens and releases its reduction.
  ~TToken();
  TToken(const TToken&) = delete;
  TToken& operator=(const TToken&) = delete;

  // The LALR state entered when the token was pushed onto the parse stack.
  int32_t State() const { return FState; }
  void SetState(int32_t state) { FState = state; }
  // The characters read (8-bit Windows-1252 text as in the script); "0" for a node or the start
  // token, "" for the end-of-file token and the entries of the expected-token list.
  const std::string& DataVar() const { return FDataVar; }
  void SetDataVar(std::string data) { FDataVar = std::move(data); }
  // The line the tokenizer was on when it had read the token, from 1; 0 for a token it did not read
  // (a node, the start token, an expected-token entry).
  int64_t Line() const { return FLine; }
  void SetLine(int64_t line) { FLine = line; }
  const TSymbol* ParentSymbol() const { return FParentSymbol; }
  void SetParentSymbol(const TSymbol* symbol) { FParentSymbol = symbol; }
  // The node's reduction, nullptr for a token of the text.
  TReduction* Reduction() const { return FReduction.get(); }
  // A token takes one reduction only: a second one throws std::logic_error("Assertion failure").
  void SetReduction(std::unique_ptr<TReduction> reduction);
  TTokenStack* OwnerStack() const { return FOwnerStack; }

  // The symbol's kind, name, table index and display text (Nonterminal, "", -1, "" without one).
  SymbolKind Kind() const { return FParentSymbol ? FParentSymbol->Kind() : SymbolKind::Nonterminal; }
  SymbolKind GetKind() const { return Kind(); }
  const std::string& Name() const;
  const std::string& GetName() const { return Name(); }
  int32_t TableIndex() const { return FParentSymbol ? FParentSymbol->TableIndex() : -1; }
  int32_t GetTableIndex() const { return TableIndex(); }
  std::string Text() const { return FParentSymbol ? FParentSymbol->Text() : std::string(); }
  std::string GetText() const { return Text(); }

 private:
  friend class TTokenStack;
  int32_t FState = 0;
  int64_t FLine = 0;
  std::string FDataVar = "0";
  std::unique_ptr<TReduction> FReduction;
  const TSymbol* FParentSymbol = nullptr;
  TTokenStack* FOwnerStack = nullptr;
};

// One reduced rule and its right-side tokens in order. The tokens are not owned: they stay
// valid as long as the parser that made them (until its next reset or its destruction).
class TReduction {
 public:
  explicit TReduction(const TRule* rule) : FParentRule(rule) {}
  TReduction(const TReduction&) = delete;
  TReduction& operator=(const TReduction&) = delete;

  const TRule* ParentRule() const { return FParentRule; }
  int32_t TokenCount() const { return static_cast<int32_t>(FTokens.size()); }
  int32_t GetTokenCount() const { return TokenCount(); }
  // Throws std::out_of_range outside 0..TokenCount-1.
  TToken* Tokens(int32_t index) const;
  TToken* GetToken(int32_t index) const { return Tokens(index); }
  // Inserts before position index (0..TokenCount); throws std::out_of_range otherwise.
  void InsertToken(int32_t index, TToken* token);
  int32_t Tag() const { return FTag; }
  void SetTag(int32_t tag) { FTag = tag; }

 private:
  friend class TGOLDParser;
  std::vector<TToken*> FTokens;
  const TRule* FParentRule;
  int32_t FTag = 0;
};

// A stack of tokens (index 0 = bottom) that owns the tokens first pushed onto it.
class TTokenStack {
 public:
  TTokenStack() = default;
  ~TTokenStack();  // empties the stack and releases every token it owns
  TTokenStack(const TTokenStack&) = delete;
  TTokenStack& operator=(const TTokenStack&) = delete;

  // Pushes a token; the stack becomes its owner when it has none yet.
  void Push(TToken* token);
  // Pushes a new token, which this stack then owns (unless it already had an owner).
  void Push(std::unique_ptr<TToken> token) { Push(token.release()); }
  // Removes and returns the top (nullptr when empty); never releases it.
  TToken* Pop();
  TToken* Top() const { return MemberList.empty() ? nullptr : MemberList.back(); }
  // The token at index (0 = bottom), nullptr outside 0..Count-1.
  TToken* Items(int32_t index) const;
  TToken* GetItem(int32_t index) const { return Items(index); }
  int32_t Count() const { return static_cast<int32_t>(MemberList.size()); }
  int32_t GetCount() const { return Count(); }
  // Empties the stack and releases every token it owns.
  void Clear();
  // Releases every token it owns (they leave the stack too).
  void FreeOwnedTokens();
  int32_t OwnedCount() const { return static_cast<int32_t>(OwnedTokens.size()); }

 private:
  friend class TToken;
  void Disown(TToken* token);
  std::vector<TToken*> MemberList;
  std::vector<TToken*> OwnedTokens;
};

}  // namespace korvane
