/*
 * Runs a compiled table over a text: a scanner walks the DFA to cut tokens, and a shift-reduce
 * loop looks each one up in the LALR state on top of the stack. Noise and comments are dropped
 * before that loop sees them. The result holds the rules reduced so far and either acceptance or
 * the first error, since there is no recovery.
 */
#include "Simulate.h"

namespace korvane::gramgen {

namespace {

char OtherCase(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c;
}

struct Token {
  int symbol = 0;
  std::string text;
};

// Borrows the table and the text, so both must outlive it.
class Scanner {
 public:
  Scanner(const CompiledTable& t, const std::string& text) : t_(t), s_(text) {}

  // Remembers the last accepting state it passed and falls back to it when the DFA gets stuck.
  // With tokens "a" and "abc", the input "abd" yields "a", and the next call starts at "b".
  Token Next() {
    // Symbol 0 has to be of the end-of-file kind, because an unclosed block comment is detected by
    // that kind alone.
    if (pos_ >= s_.size()) return Token{0, ""};
    size_t state = static_cast<size_t>(t_.initialDfaState), len = 0, bestLen = 0;
    int best = -1;
    while (pos_ + len < s_.size()) {
      char c = s_[pos_ + len];
      const TableDfaState& d = t_.dfa.at(state);
      int target = -1;
      for (const TableEdge& e : d.edges) {
        const std::string& set = t_.charSets.at(static_cast<size_t>(e.charSet));
        if (set.find(c) != std::string::npos ||
            (!t_.caseSensitive && set.find(OtherCase(c)) != std::string::npos)) {
          target = e.target;
          break;
        }
      }
      if (target < 0) break;
      state = static_cast<size_t>(target);
      ++len;
      // Tested only after a character is taken, so a match is never empty and pos_ moves on with
      // each token.
      if (t_.dfa.at(state).accepting) best = t_.dfa[state].acceptSymbol, bestLen = len;
    }
    Token tok;
    if (best < 0) {
      tok.symbol = 1;  // Error: one character that no token accepts
      bestLen = 1;
      for (size_t i = 0; i < t_.symbols.size(); ++i)
        if (t_.symbols[i].kind == SymbolKind::Error) tok.symbol = static_cast<int>(i);
    } else {
      tok.symbol = best;
    }
    tok.text = s_.substr(pos_, bestLen);
    pos_ += bestLen;
    return tok;
  }

  void SkipLine() {
    while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
  }

 private:
  const CompiledTable& t_;
  const std::string& s_;
  size_t pos_ = 0;
};

}  // namespace

ParseResult ParseWithTable(const CompiledTable& t, const std::string& text) {
  ParseResult r;
  Scanner sc(t, text);
  std::vector<int> stack{t.initialLalrState};
  auto kindOf = [&](int sym) { return t.symbols.at(static_cast<size_t>(sym)).kind; };
  for (;;) {
    Token tok = sc.Next();
    const SymbolKind kind = kindOf(tok.symbol);
    if (kind == SymbolKind::Noise) continue;
    if (kind == SymbolKind::CommentLine) {
      sc.SkipLine();
      continue;
    }
    if (kind == SymbolKind::CommentStart) {
      // Block comments nest; their text is still cut into tokens and dropped.
      int depth = 1;
      while (depth > 0) {
        Token in = sc.Next();
        const SymbolKind k = kindOf(in.symbol);
        if (k == SymbolKind::EndOfFile) {
          r.error = "comment error";
          return r;
        }
        // Error tokens inside a comment are ignored, and a line comment mark there does not hide a
        // closing mark. After the opening mark, start, end, end takes the depth through 2, 1, 0.
        depth += k == SymbolKind::CommentStart ? 1 : k == SymbolKind::CommentEnd ? -1 : 0;
      }
      continue;
    }
    if (kind == SymbolKind::Error) {
      r.error = "lexical error: " + tok.text;
      return r;
    }
    // A reduction keeps the token and looks it up again in the new state; only a shift leaves this
    // loop to fetch another.
    for (;;) {
      const std::vector<TableAction>& acts = t.lalr.at(static_cast<size_t>(stack.back()));
      const TableAction* a = nullptr;
      for (const TableAction& x : acts)
        if (x.symbol == tok.symbol) {
          a = &x;
          break;
        }
      if (!a || a->kind == ActionKind::Goto) {
        r.error = "syntax error: expecting";
        for (const TableAction& x : acts)
          if (x.kind != ActionKind::Goto) r.error += " " + t.symbols.at(static_cast<size_t>(x.symbol)).name;
        return r;
      }
      if (a->kind == ActionKind::Accept) {
        r.accepted = true;
        return r;
      }
      if (a->kind == ActionKind::Shift) {
        stack.push_back(a->value);
        break;
      }
      // Reduce: pop the right side, then take the goto on the rule's head.
      const TableRule& rule = t.rules.at(static_cast<size_t>(a->value));
      r.reductions.push_back(a->value);
      // The initial state at the bottom must survive the pop, so a rule of three symbols needs at
      // least four entries. An empty rule pops nothing.
      if (rule.symbols.size() >= stack.size()) {
        r.error = "internal error: stack underflow";
        return r;
      }
      stack.resize(stack.size() - rule.symbols.size());
      int to = -1;
      for (const TableAction& x : t.lalr.at(static_cast<size_t>(stack.back())))
        if (x.symbol == rule.head && x.kind == ActionKind::Goto) to = x.value;
      if (to < 0) {
        r.error = "internal error: no goto";
        return r;
      }
      stack.push_back(to);
    }
  }
}

}  // namespace korvane::gramgen
