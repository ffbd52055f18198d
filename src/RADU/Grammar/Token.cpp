/*
 * Ties the lifetime of parse tokens to the first stack they are pushed onto. MemberList is the
 * stack as callers see it, while OwnedTokens lists what must be deleted. Pop touches only the
 * first, so a popped token can go into a reduction or onto another stack and is still released by
 * its owner. A token deleted directly takes itself out of its owner's lists.
 */
#include "RADU/Grammar/Token.h"

#include <algorithm>
#include <stdexcept>

namespace korvane {

TToken::~TToken() {
  if (FOwnerStack) FOwnerStack->Disown(this);
}

void TToken::SetReduction(std::unique_ptr<TReduction> reduction) {
  if (FReduction) throw std::logic_error("Assertion failure");
  FReduction = std::move(reduction);
}

const std::string& TToken::Name() const {
  static const std::string kNone;
  return FParentSymbol ? FParentSymbol->Name() : kNone;
}

TToken* TReduction::Tokens(int32_t index) const {
  if (index < 0 || index >= TokenCount()) ThrowListIndexError(index);
  return FTokens[static_cast<size_t>(index)];
}

void TReduction::InsertToken(int32_t index, TToken* token) {
  if (index < 0 || index > TokenCount()) ThrowListIndexError(index);
  FTokens.insert(FTokens.begin() + index, token);
}

TTokenStack::~TTokenStack() { Clear(); }

void TTokenStack::Push(TToken* token) {
  if (!token) return;
  // A token that already has an owner is only listed here, so just one stack deletes it.
  if (!token->FOwnerStack) {
    token->FOwnerStack = this;
    OwnedTokens.push_back(token);
  }
  MemberList.push_back(token);
}

TToken* TTokenStack::Pop() {
  if (MemberList.empty()) return nullptr;
  TToken* t = MemberList.back();
  MemberList.pop_back();
  return t;
}

TToken* TTokenStack::Items(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return MemberList[static_cast<size_t>(index)];
}

void TTokenStack::Disown(TToken* token) {
  // Tokens are mostly released in the order they were made: look from the back.
  auto it = std::find(OwnedTokens.rbegin(), OwnedTokens.rend(), token);
  // base() of a reverse iterator points one element further on, so stepping once with next makes
  // erase hit the token found.
  if (it != OwnedTokens.rend()) OwnedTokens.erase(std::next(it).base());
  auto m = std::find(MemberList.rbegin(), MemberList.rend(), token);
  if (m != MemberList.rend()) MemberList.erase(std::next(m).base());
}

// Unlike Clear, this keeps members that another stack owns, in their order.
void TTokenStack::FreeOwnedTokens() {
  // Flat list: a tree of any depth is released without recursion (reductions own no tokens).
  MemberList.erase(std::remove_if(MemberList.begin(), MemberList.end(),
                                  [this](TToken* t) { return t->FOwnerStack == this; }),
                   MemberList.end());
  std::vector<TToken*> owned;
  owned.swap(OwnedTokens);
  for (TToken* t : owned) {
    // With the owner cleared, the destructor skips Disown and its searches through both lists.
    t->FOwnerStack = nullptr;
    delete t;
  }
}

void TTokenStack::Clear() {
  // Members go first, so no pointer to a deleted token remains in this stack.
  MemberList.clear();
  std::vector<TToken*> owned;
  owned.swap(OwnedTokens);
  for (TToken* t : owned) {
    t->FOwnerStack = nullptr;
    delete t;
  }
}

}  // namespace korvane
