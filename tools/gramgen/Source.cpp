/*
 * Turns the text of a grammar into a GrammarSource in two passes: the whole text is cut into
 * tokens, then a recursive-descent parser picks the kind of each definition from its first token.
 * Line breaks are tokens because they end definitions, unless the next line starts with a bar.
 * Character sets are replaced by their contents during parsing, so a set must be defined above its
 * use, while symbols in rules stay as names. The first error throws GrammarError with a line
 * number.
 */
#include "Source.h"

#include <map>

namespace korvane::gramgen {

namespace {

enum TokKind {
  tkEnd,
  tkNewline,
  tkParam,
  tkLiteral,
  tkSetLit,
  tkSetName,
  tkNonterm,
  tkWord,
  tkDefine,
  tkEquals,
  tkOp
};

struct Tok {
  TokKind kind = tkEnd;
  std::string text;  // the name or text without its delimiters; the operator character for tkOp
  CharSet set;       // tkSetLit
  int line = 1;
};

[[noreturn]] void Fail(int line, const std::string& what) {
  throw GrammarError("line " + std::to_string(line) + ": " + what);
}

// Bytes from 0x80 up count as word characters, so UTF-8 names pass through byte by byte without
// being decoded.
bool IsWordChar(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c >= 0x80;
}

// The list always ends with a tkEnd token, which lets the parser look ahead without checking
// bounds.
std::vector<Tok> Lex(const std::string& s) {
  std::vector<Tok> out;
  int line = 1;
  size_t i = 0, n = s.size();
  // Reads up to the closing delimiter; returns the text between.
  auto until = [&](char close, const char* what) {
    // Steps over the opening delimiter here and over the closing one in the return. For a
    // two-letter name opened at index 0, start is 1, the scan stops at 3, the length is 2 and i
    // ends at 4.
    size_t start = ++i;
    while (i < n && s[i] != close && s[i] != '\n') ++i;
    if (i >= n || s[i] != close) Fail(line, std::string("unclosed ") + what);
    return s.substr(start, i++ - start);
  };
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    Tok t;
    t.line = line;
    if (c == '\n') {
      t.kind = tkNewline, ++line, ++i;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++i;
      continue;
    } else if (c == '!') {
      // A block comment yields no newline token even when it spans lines, so a definition can
      // continue after it. A line comment leaves its line break in place, which still ends the
      // definition.
      if (i + 1 < n && s[i + 1] == '*') {
        size_t end = s.find("*!", i + 2);
        if (end == std::string::npos) Fail(line, "unclosed comment");
        for (size_t k = i; k < end; ++k) line += s[k] == '\n';
        i = end + 2;
      } else {
        while (i < n && s[i] != '\n') ++i;
      }
      continue;
    } else if (c == '"') {
      t.kind = tkParam, t.text = until('"', "parameter name");
    } else if (c == '\'') {
      // '' is one apostrophe, both alone and inside a text.
      t.kind = tkLiteral;
      ++i;
      for (;;) {
        if (i >= n || s[i] == '\n') Fail(line, "unclosed text");
        if (s[i] == '\'') {
          if (i + 1 < n && s[i + 1] == '\'') {
            t.text.push_back('\'');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        t.text.push_back(s[i++]);
      }
      // Two apostrophes alone arrive here as an empty text, so a literal token always has at least
      // one character.
      if (t.text.empty()) t.text = "'";
    } else if (c == '[') {
      // Characters up to ']'; inside apostrophes ']' and '[' stand for themselves.
      t.kind = tkSetLit;
      ++i;
      bool quoted = false;
      for (;;) {
        if (i >= n || s[i] == '\n') Fail(line, "unclosed character set");
        char d = s[i++];
        // A doubled apostrophe adds the character itself and leaves the quoting state alone.
        // Ranges are not expanded: [a-z] holds just a, - and z.
        if (d == '\'') {
          if (i < n && s[i] == '\'') {
            t.set.set('\'');
            ++i;
          } else {
            quoted = !quoted;
          }
          continue;
        }
        if (d == ']' && !quoted) break;
        // Without the cast, a byte above 127 could become a negative char and then a huge index.
        t.set.set(static_cast<unsigned char>(d));
      }
    } else if (c == '{') {
      t.kind = tkSetName, t.text = until('}', "set name");
    } else if (c == '<') {
      t.kind = tkNonterm, t.text = until('>', "nonterminal name");
    } else if (c == ':' && s.compare(i, 3, "::=") == 0) {
      t.kind = tkDefine, i += 3;
    } else if (c == '=') {
      t.kind = tkEquals, ++i;
    } else if (c == '|' || c == '+' || c == '-' || c == '*' || c == '?' || c == '(' || c == ')') {
      t.kind = tkOp, t.text = std::string(1, static_cast<char>(c)), ++i;
    } else if (IsWordChar(c)) {
      t.kind = tkWord;
      while (i < n && IsWordChar(static_cast<unsigned char>(s[i]))) t.text.push_back(s[i++]);
    } else {
      Fail(line, std::string("unexpected character '") + static_cast<char>(c) + "'");
    }
    out.push_back(std::move(t));
  }
  Tok end;
  end.line = line;
  out.push_back(end);
  return out;
}

CharSet Range(int from, int to) {
  CharSet s;
  for (int c = from; c <= to; ++c) s.set(static_cast<size_t>(c));
  return s;
}

// The builder's predefined character sets that our grammars may use.
std::map<std::string, CharSet> PredefinedSets() {
  std::map<std::string, CharSet> m;
  m["HT"] = Range(9, 9), m["LF"] = Range(10, 10), m["VT"] = Range(11, 11), m["FF"] = Range(12, 12);
  m["CR"] = Range(13, 13), m["Space"] = Range(32, 32), m["NBSP"] = Range(160, 160);
  m["Digit"] = Range('0', '9');
  m["Letter"] = Range('A', 'Z') | Range('a', 'z');
  // Built from two entries filled in just above; if it came first, operator[] would silently
  // supply empty sets.
  m["AlphaNumeric"] = m["Letter"] | m["Digit"];
  m["Printable"] = Range(32, 126) | Range(160, 160);
  m["Whitespace"] = Range(9, 13) | Range(32, 32) | Range(160, 160);
  return m;
}

// The token list is not changed after construction, so references returned by Peek and Next stay
// valid while p_ advances.
class Parser {
 public:
  explicit Parser(std::vector<Tok> toks) : t_(std::move(toks)), sets_(PredefinedSets()) {}

  // Moves the collected grammar out, so a parser object serves for one run.
  GrammarSource Run() {
    for (;;) {
      while (Peek().kind == tkNewline) ++p_;
      const Tok& t = Peek();
      if (t.kind == tkEnd) break;
      if (t.kind == tkParam)
        ParamDef();
      else if (t.kind == tkSetName)
        SetDef();
      else if (t.kind == tkNonterm)
        RuleDefs();
      else if (t.kind == tkWord)
        TerminalDefinition();
      else
        Fail(t.line, "a definition cannot start here");
    }
    return std::move(g_);
  }

 private:
  const Tok& Peek() const { return t_[p_]; }
  // Code that consumes tkEnd here must fail at once, because Peek would then read past the list.
  const Tok& Next() { return t_[p_++]; }
  bool IsOp(char c) const { return Peek().kind == tkOp && Peek().text[0] == c; }
  void Expect(TokKind k, const char* what) {
    if (Peek().kind != k) Fail(Peek().line, std::string("expected ") + what);
    ++p_;
  }
  // Checks for the line break but leaves it for Run to skip.
  void EndOfStatement() {
    if (Peek().kind != tkNewline && Peek().kind != tkEnd)
      Fail(Peek().line, "unexpected text at the end of the definition");
  }
  // A line break followed by '|' continues the definition.
  bool ContinuesWithBar() {
    // Searches with a copy of the position, so when no bar follows, the line break is still there
    // for EndOfStatement. Blank lines before the bar are skipped too.
    size_t q = p_;
    while (t_[q].kind == tkNewline) ++q;
    if (t_[q].kind == tkOp && t_[q].text == "|") {
      p_ = q + 1;
      return true;
    }
    return false;
  }

  void ParamDef() {
    Parameter prm;
    prm.line = Peek().line;
    prm.name = Next().text;
    Expect(tkEquals, "'=' after the parameter name");
    const Tok& v = Next();
    if (v.kind == tkLiteral || v.kind == tkWord)
      prm.value = v.text;
    else if (v.kind == tkNonterm)
      prm.value = "<" + v.text + ">";
    else
      Fail(v.line, "expected the parameter's value");
    EndOfStatement();
    g_.parameters.push_back(prm);
  }

  CharSet SetTerm() {
    const Tok& t = Next();
    if (t.kind == tkSetLit) return t.set;
    if (t.kind == tkSetName) return NamedSet(t);
    Fail(t.line, "expected a character set");
  }
  CharSet NamedSet(const Tok& t) {
    auto it = sets_.find(t.text);
    if (it == sets_.end()) Fail(t.line, "unknown character set {" + t.text + "}");
    return it->second;
  }

  void SetDef() {
    const Tok& name = Next();
    Expect(tkEquals, "'=' after the set name");
    CharSet s = SetTerm();
    // Operators apply from left to right with equal rank: {Digit} + [a] - [5] grows to eleven
    // characters and then drops to ten.
    while (IsOp('+') || IsOp('-')) {
      bool plus = Next().text == "+";
      CharSet rhs = SetTerm();
      s = plus ? (s | rhs) : (s & ~rhs);
    }
    EndOfStatement();
    // Redefining a name, even a predefined one, affects later uses only, since earlier ones copied
    // the contents.
    sets_[name.text] = s;
  }

  void TerminalDefinition() {
    TerminalDef d;
    d.line = Peek().line;
    while (Peek().kind == tkWord) d.name += (d.name.empty() ? "" : " ") + Next().text;
    Expect(tkEquals, "'=' after the terminal name");
    d.regex = Alternatives(true);
    EndOfStatement();
    g_.terminals.push_back(std::move(d));
  }

  // Only the top level may continue on a new line, so a parenthesised group must close on the line
  // where it opens. A lone alternative is returned without an rxAlt wrapper.
  Regex Alternatives(bool topLevel) {
    Regex alt;
    alt.kind = Regex::rxAlt;
    for (;;) {
      alt.parts.push_back(Sequence());
      if (IsOp('|')) {
        ++p_;
        continue;
      }
      if (topLevel && ContinuesWithBar()) continue;
      break;
    }
    if (alt.parts.size() == 1) return std::move(alt.parts[0]);
    return alt;
  }

  Regex Sequence() {
    Regex seq;
    seq.kind = Regex::rxSeq;
    for (;;) {
      const Tok& t = Peek();
      Regex atom;
      if (t.kind == tkSetLit) {
        atom.kind = Regex::rxSet, atom.set = t.set, ++p_;
      } else if (t.kind == tkSetName) {
        atom.kind = Regex::rxSet, atom.set = NamedSet(t), ++p_;
      } else if (t.kind == tkLiteral || t.kind == tkWord) {
        atom = LiteralRegex(t.text), ++p_;
      } else if (IsOp('(')) {
        ++p_;
        atom = Alternatives(false);
        if (!IsOp(')')) Fail(Peek().line, "expected ')'");
        ++p_;
      } else {
        break;
      }
      // Binds to the whole preceding atom, so 'ab'* repeats both letters. Stacked operators nest
      // outwards: a+? becomes an rxOpt around an rxPlus.
      while (IsOp('*') || IsOp('+') || IsOp('?')) {
        char op = Next().text[0];
        Regex post;
        post.kind = op == '*' ? Regex::rxStar : op == '+' ? Regex::rxPlus : Regex::rxOpt;
        post.parts.push_back(std::move(atom));
        atom = std::move(post);
      }
      seq.parts.push_back(std::move(atom));
    }
    // Unlike a rule body, a regular expression may not be empty, so a bar at the end of a line
    // fails here; it has to lead the next line.
    if (seq.parts.empty()) Fail(Peek().line, "empty regular expression");
    if (seq.parts.size() == 1) return std::move(seq.parts[0]);
    return seq;
  }

  // Stores each alternative as a separate rule with the same head, in source order. An alternative
  // without symbols becomes a rule with an empty body.
  void RuleDefs() {
    const Tok& head = Next();
    Expect(tkDefine, "'::=' after the rule's head");
    for (;;) {
      RuleDef r;
      r.head = head.text;
      // The line of the alternative's own first token, which can differ from the head's line.
      r.line = Peek().line;
      for (;;) {
        const Tok& t = Peek();
        if (t.kind == tkNonterm || t.kind == tkLiteral || t.kind == tkWord) {
          r.body.push_back(SymbolRef{t.kind == tkNonterm, t.text, t.line});
          ++p_;
        } else {
          break;
        }
      }
      g_.rules.push_back(std::move(r));
      if (IsOp('|')) {
        ++p_;
        continue;
      }
      if (ContinuesWithBar()) continue;
      break;
    }
    EndOfStatement();
  }

  std::vector<Tok> t_;
  size_t p_ = 0;
  std::map<std::string, CharSet> sets_;
  GrammarSource g_;
};

}  // namespace

// Makes one single-member set per byte, so a two-byte UTF-8 character gives two parts. Even a
// one-byte text is wrapped in a sequence.
Regex LiteralRegex(const std::string& text) {
  Regex seq;
  seq.kind = Regex::rxSeq;
  for (unsigned char c : text) {
    Regex ch;
    ch.kind = Regex::rxSet;
    ch.set.set(c);
    seq.parts.push_back(std::move(ch));
  }
  return seq;
}

// Looks one level deep: 'ab' passes, but 'ab' 'cd' is a sequence of sequences and does not. An
// empty sequence counts as literal.
bool IsLiteralRegex(const Regex& r) {
  if (r.kind == Regex::rxSet) return r.set.count() == 1;
  if (r.kind != Regex::rxSeq) return false;
  for (const Regex& p : r.parts)
    if (p.kind != Regex::rxSet || p.set.count() != 1) return false;
  return true;
}

// Lexing finishes before parsing starts, so a lexical error near the end is reported ahead of a
// syntax error near the top.
GrammarSource ParseGrammarSource(const std::string& text) { return Parser(Lex(text)).Run(); }

}  // namespace korvane::gramgen
