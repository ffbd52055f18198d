#include "Build.h"

#include <algorithm>
#include <map>
#include <set>

namespace korvane::gramgen {

namespace {

[[noreturn]] void Fail(const std::string& what) { throw GrammarError(what); }
[[noreturn]] void Fail(int line, const std::string& what) {
  throw GrammarError("line " + std::to_string(line) + ": " + what);
}

// Primary weight of a character in the word sort; 0 for the characters the sort ignores.
int SortWeight(unsigned char c) {
  static const std::string punctuation = " !\"#$%&()*,./:;?@[\\]^_`{|}~";
  static const std::string maths = "+<=>";
  if (c == '-' || c == '\'') return 0;
  if (c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return 200 + (c - 'A');
  if (c >= '0' && c <= '9') return 150 + (c - '0');
  if (size_t p = punctuation.find(static_cast<char>(c)); p != std::string::npos)
    return 1 + static_cast<int>(p);
  if (size_t p = maths.find(static_cast<char>(c)); p != std::string::npos) return 100 + static_cast<int>(p);
  return 300 + c;
}

std::vector<int> SortKey(const std::string& s) {
  std::vector<int> k;
  for (unsigned char c : s)
    if (int w = SortWeight(c)) k.push_back(w);
  return k;
}

// ---- Symbols -------------------------------------------------------------------------------

struct TerminalInfo {
  std::string name;
  Regex regex;
  SymbolKind kind = SymbolKind::Terminal;
  bool literal = false;
  int line = 0;
};

struct Grammar {
  std::vector<TableSymbol> symbols;
  std::vector<TerminalInfo>
      lexical;  // the symbols the DFA recognises, by symbol index (empty regex otherwise)
  std::vector<bool> inDfa;
  int firstNonterminal = 0;
  std::vector<TableRule> rules;
  int start = 0;
};

SymbolKind SpecialKind(const std::string& name) {
  if (name == "Whitespace") return SymbolKind::Noise;
  if (name == "Comment Start") return SymbolKind::CommentStart;
  if (name == "Comment End") return SymbolKind::CommentEnd;
  if (name == "Comment Line") return SymbolKind::CommentLine;
  return SymbolKind::Terminal;
}

// Phase 1: the terminals the grammar defines, with the builder's implicit whitespace.
std::map<std::string, TerminalInfo> DefinedTerminals(const GrammarSource& src) {
  std::map<std::string, TerminalInfo> defined;
  for (const TerminalDef& d : src.terminals) {
    if (d.name == "EOF" || d.name == "Error") Fail(d.line, "'" + d.name + "' cannot be defined");
    TerminalInfo t{d.name, d.regex, SpecialKind(d.name), IsLiteralRegex(d.regex), d.line};
    if (!defined.emplace(d.name, std::move(t)).second)
      Fail(d.line, "terminal '" + d.name + "' defined twice");
  }
  if (!defined.count("Whitespace")) {
    // The builder's implicit whitespace: Whitespace = {Whitespace}+
    Regex ws;
    ws.kind = Regex::rxSet;
    for (int c : {9, 10, 11, 12, 13, 32, 160}) ws.set.set(static_cast<size_t>(c));
    Regex plus;
    plus.kind = Regex::rxPlus;
    plus.parts.push_back(ws);
    defined.emplace("Whitespace", TerminalInfo{"Whitespace", plus, SymbolKind::Noise, false, 0});
  }
  bool hasStart = defined.count("Comment Start"), hasEnd = defined.count("Comment End");
  if (hasStart != hasEnd) Fail("'Comment Start' and 'Comment End' go together");
  return defined;
}

// Phase 2: the nonterminals, in the order their first rule names them.
std::vector<std::string> Nonterminals(const GrammarSource& src) {
  std::vector<std::string> nonterminals;
  std::set<std::string> heads;
  for (const RuleDef& r : src.rules)
    if (heads.insert(r.head).second) nonterminals.push_back(r.head);
  if (src.rules.empty()) Fail("the grammar has no rules");
  return nonterminals;
}

// Phase 3: terminals used in rules but not defined match their own text; every nonterminal a
// rule uses must have a rule of its own.
void AddImplicitTerminals(const GrammarSource& src, const std::vector<std::string>& nonterminals,
                          std::map<std::string, TerminalInfo>& defined) {
  const std::set<std::string> heads(nonterminals.begin(), nonterminals.end());
  for (const RuleDef& r : src.rules)
    for (const SymbolRef& s : r.body) {
      if (s.nonterminal) {
        if (!heads.count(s.name)) Fail(s.line, "<" + s.name + "> has no rule");
        continue;
      }
      auto it = defined.find(s.name);
      if (it == defined.end()) {
        defined.emplace(s.name,
                        TerminalInfo{s.name, LiteralRegex(s.name), SymbolKind::Terminal, true, s.line});
      } else if (it->second.kind != SymbolKind::Terminal) {
        Fail(s.line, "'" + s.name + "' cannot stand in a rule");
      }
    }
}

// Phase 4: the symbol table in the builder's order (EOF, Error, Whitespace, the comment symbols
// and the terminals by word sort, then the nonterminals by word sort) and the rules over it.
// `nonterminalIndex` gets the index of every nonterminal.
Grammar NumberSymbols(const GrammarSource& src, const std::map<std::string, TerminalInfo>& defined,
                      std::vector<std::string> nonterminals, std::map<std::string, int>& nonterminalIndex) {
  std::vector<TerminalInfo> comments, terminals;
  for (const auto& [name, t] : defined) {
    if (t.kind == SymbolKind::Noise) continue;
    (t.kind == SymbolKind::Terminal ? terminals : comments).push_back(t);
  }
  auto byName = [](const TerminalInfo& a, const TerminalInfo& b) { return WordSortLess(a.name, b.name); };
  std::stable_sort(comments.begin(), comments.end(), byName);
  std::stable_sort(terminals.begin(), terminals.end(), byName);
  std::stable_sort(nonterminals.begin(), nonterminals.end(), WordSortLess);

  Grammar g;
  auto add = [&](const TerminalInfo& t, bool dfa) {
    g.symbols.push_back(TableSymbol{t.name, t.kind});
    g.lexical.push_back(t);
    g.inDfa.push_back(dfa);
  };
  add(TerminalInfo{"EOF", {}, SymbolKind::EndOfFile, false, 0}, false);
  add(TerminalInfo{"Error", {}, SymbolKind::Error, false, 0}, false);
  add(defined.at("Whitespace"), true);
  for (const TerminalInfo& t : comments) add(t, true);
  for (const TerminalInfo& t : terminals) add(t, true);
  g.firstNonterminal = static_cast<int>(g.symbols.size());
  std::map<std::string, int> terminalIndex;
  for (int i = 0; i < g.firstNonterminal; ++i) terminalIndex[g.symbols[static_cast<size_t>(i)].name] = i;
  for (const std::string& n : nonterminals) {
    nonterminalIndex[n] = static_cast<int>(g.symbols.size());
    g.symbols.push_back(TableSymbol{n, SymbolKind::Nonterminal});
  }
  for (const RuleDef& r : src.rules) {
    TableRule tr;
    tr.head = nonterminalIndex.at(r.head);
    for (const SymbolRef& s : r.body)
      tr.symbols.push_back(s.nonterminal ? nonterminalIndex.at(s.name) : terminalIndex.at(s.name));
    g.rules.push_back(tr);
  }
  return g;
}

// Phase 5: the parameters into the table; the start symbol must be a nonterminal with rules.
void ApplyParameters(const GrammarSource& src, const std::map<std::string, int>& nonterminalIndex, Grammar& g,
                     CompiledTable& table) {
  bool haveStart = false;
  for (const Parameter& p : src.parameters) {
    if (p.name == "Name")
      table.name = p.value;
    else if (p.name == "Version")
      table.version = p.value;
    else if (p.name == "Author")
      table.author = p.value;
    else if (p.name == "About")
      table.about = p.value;
    else if (p.name == "Case Sensitive") {
      if (p.value == "True")
        table.caseSensitive = true;
      else if (p.value == "False")
        table.caseSensitive = false;
      else
        Fail(p.line, "\"Case Sensitive\" is True or False");
    } else if (p.name == "Start Symbol") {
      if (p.value.size() < 2 || p.value.front() != '<' ||
          !nonterminalIndex.count(p.value.substr(1, p.value.size() - 2)))
        Fail(p.line, "the start symbol must be a nonterminal with rules");
      g.start = nonterminalIndex.at(p.value.substr(1, p.value.size() - 2));
      haveStart = true;
    } else {
      Fail(p.line, "unknown parameter \"" + p.name + "\"");
    }
  }
  if (!haveStart) Fail("no \"Start Symbol\" parameter");
  table.startSymbol = g.start;
}

Grammar CollectSymbols(const GrammarSource& src, CompiledTable& table) {
  std::map<std::string, TerminalInfo> defined = DefinedTerminals(src);
  const std::vector<std::string> nonterminals = Nonterminals(src);
  AddImplicitTerminals(src, nonterminals, defined);
  std::map<std::string, int> nonterminalIndex;
  Grammar g = NumberSymbols(src, defined, nonterminals, nonterminalIndex);
  ApplyParameters(src, nonterminalIndex, g, table);
  return g;
}

// ---- DFA: subset construction over one epsilon-NFA of every terminal ----------------------

struct NfaNode {
  std::vector<std::pair<int, int>> edges;  // (set index or -1 for epsilon, target)
  int accept = -1;
  int owner = -1;  // the symbol whose expression made the node
};

class NfaBuilder {
 public:
  NfaBuilder(bool caseSensitive) : caseSensitive_(caseSensitive) { New(-1); }
  std::vector<NfaNode> nodes;
  std::vector<CharSet> sets;

  void AddTerminal(const Regex& r, int symbol) {
    owner_ = symbol;
    auto [s, e] = Build(r);
    nodes[0].edges.push_back({-1, s});
    nodes[static_cast<size_t>(e)].accept = symbol;
  }

 private:
  int New(int owner) {
    nodes.push_back(NfaNode{{}, -1, owner});
    return static_cast<int>(nodes.size()) - 1;
  }
  void Eps(int from, int to) { nodes[static_cast<size_t>(from)].edges.push_back({-1, to}); }
  CharSet Fold(CharSet s) const {
    if (caseSensitive_) return s;
    for (int c = 'A'; c <= 'Z'; ++c) {
      size_t u = static_cast<size_t>(c), l = static_cast<size_t>(c - 'A' + 'a');
      if (s.test(u) || s.test(l)) s.set(u), s.set(l);
    }
    return s;
  }
  std::pair<int, int> Build(const Regex& r) {
    switch (r.kind) {
      case Regex::rxSet: {
        int s = New(owner_), e = New(owner_);
        sets.push_back(Fold(r.set));
        nodes[static_cast<size_t>(s)].edges.push_back({static_cast<int>(sets.size()) - 1, e});
        return {s, e};
      }
      case Regex::rxSeq: {
        if (r.parts.empty()) {
          int s = New(owner_);
          return {s, s};
        }
        auto first = Build(r.parts[0]);
        int end = first.second;
        for (size_t i = 1; i < r.parts.size(); ++i) {
          auto next = Build(r.parts[i]);
          Eps(end, next.first);
          end = next.second;
        }
        return {first.first, end};
      }
      case Regex::rxAlt: {
        int s = New(owner_), e = New(owner_);
        for (const Regex& p : r.parts) {
          auto f = Build(p);
          Eps(s, f.first), Eps(f.second, e);
        }
        return {s, e};
      }
      case Regex::rxStar:
      case Regex::rxPlus:
      case Regex::rxOpt: {
        int s = New(owner_), e = New(owner_);
        auto x = Build(r.parts.at(0));
        Eps(s, x.first);
        if (r.kind != Regex::rxPlus) Eps(s, e);
        if (r.kind != Regex::rxOpt) Eps(x.second, x.first);
        Eps(x.second, e);
        return {s, e};
      }
    }
    Fail("bad regular expression");
  }
  bool caseSensitive_;
  int owner_ = -1;
};

std::vector<int> Closure(const std::vector<NfaNode>& nfa, std::vector<int> seed) {
  std::vector<bool> in(nfa.size(), false);
  std::vector<int> out;
  while (!seed.empty()) {
    int n = seed.back();
    seed.pop_back();
    if (in[static_cast<size_t>(n)]) continue;
    in[static_cast<size_t>(n)] = true;
    out.push_back(n);
    for (auto [set, target] : nfa[static_cast<size_t>(n)].edges)
      if (set < 0 && !in[static_cast<size_t>(target)]) seed.push_back(target);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The characters of one DFA edge and the subset of NFA nodes they lead to.
struct SubsetEdge {
  CharSet chars;
  std::vector<int> target;
};

// The edges of one subset: for each character, the closure of the nodes it moves to; characters
// with the same closure form one edge. Edges are ordered by the lowest symbol whose expression
// contributes to them, then by their lowest character, as the builder orders them.
std::vector<SubsetEdge> SubsetEdges(const NfaBuilder& nb, const std::vector<int>& state) {
  const std::vector<NfaNode>& nfa = nb.nodes;
  std::map<std::vector<int>, size_t> groupOf;
  std::vector<SubsetEdge> edges;
  std::vector<std::pair<int, int>> rank;  // (lowest contributing symbol, lowest character)
  for (int c = 0; c < 256; ++c) {
    // The nodes that c moves to, and the lowest symbol among the nodes it moves from.
    std::vector<int> move;
    int owner = 1 << 30;
    for (int n : state)
      for (auto [set, target] : nfa[static_cast<size_t>(n)].edges)
        if (set >= 0 && nb.sets[static_cast<size_t>(set)].test(static_cast<size_t>(c))) {
          move.push_back(target);
          owner = std::min(owner, nfa[static_cast<size_t>(n)].owner);
        }
    if (move.empty()) continue;
    // c joins the edge to the same closure, or starts a new one.
    std::vector<int> target = Closure(nfa, move);
    auto [it, fresh] = groupOf.emplace(target, edges.size());
    if (fresh) {
      edges.push_back(SubsetEdge{{}, target});
      rank.push_back({owner, c});
    }
    edges[it->second].chars.set(static_cast<size_t>(c));
    rank[it->second].first = std::min(rank[it->second].first, owner);
  }
  std::vector<size_t> order(edges.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rank[a] < rank[b]; });
  std::vector<SubsetEdge> sorted;
  for (size_t i : order) sorted.push_back(edges[i]);
  return sorted;
}

// The DFA's states as subsets of NFA nodes, with their edges, in the order they are numbered.
struct Subsets {
  std::map<std::vector<int>, int> index;
  std::vector<std::vector<int>> states;
  std::vector<std::vector<SubsetEdge>> edges;
};

// Subset construction from the closure of the NFA's start node. States are numbered depth first:
// a new state is explored before its parent's later edges.
Subsets NumberSubsets(const NfaBuilder& nb) {
  Subsets d;
  std::vector<std::pair<int, size_t>> stack;  // (state, its next edge to follow)
  auto visit = [&](const std::vector<int>& s) {
    auto [it, fresh] = d.index.emplace(s, static_cast<int>(d.states.size()));
    if (fresh) {
      d.states.push_back(s);
      d.edges.push_back(SubsetEdges(nb, s));
      stack.push_back({it->second, 0});
    }
  };
  visit(Closure(nb.nodes, {0}));
  while (!stack.empty()) {
    auto& [state, next] = stack.back();
    if (next == d.edges[static_cast<size_t>(state)].size()) {
      stack.pop_back();
      continue;
    }
    std::vector<int> target = d.edges[static_cast<size_t>(state)][next++].target;
    visit(target);
  }
  return d;
}

// The symbol a subset accepts, or -1. Several terminals may end in one subset: plain texts
// (keywords, operators) win over the rest; two of the same sort are a conflict.
int AcceptedSymbol(const Grammar& g, const std::vector<NfaNode>& nfa, const std::vector<int>& state) {
  int best = -1;
  for (int n : state) {
    int sym = nfa[static_cast<size_t>(n)].accept;
    if (sym < 0 || sym == best) continue;
    if (best < 0) {
      best = sym;
      continue;
    }
    bool litNew = g.lexical[static_cast<size_t>(sym)].literal,
         litBest = g.lexical[static_cast<size_t>(best)].literal;
    if (litNew == litBest)
      Fail("lexical conflict: '" + g.symbols[static_cast<size_t>(best)].name + "' and '" +
           g.symbols[static_cast<size_t>(sym)].name + "' can match the same text");
    if (litNew) best = sym;
  }
  return best;
}

void BuildDfa(const Grammar& g, CompiledTable& table) {
  // One epsilon-NFA of every terminal the DFA recognises, joined at node 0.
  NfaBuilder nb(table.caseSensitive);
  for (size_t i = 0; i < g.inDfa.size(); ++i)
    if (g.inDfa[i]) nb.AddTerminal(g.lexical[i].regex, static_cast<int>(i));
  const Subsets subsets = NumberSubsets(nb);

  // Each subset becomes a table state; character sets are numbered as the edges first use them.
  std::map<std::string, int> setIndex;
  table.dfa.resize(subsets.states.size());
  for (size_t i = 0; i < subsets.states.size(); ++i) {
    TableDfaState& d = table.dfa[i];
    const int best = AcceptedSymbol(g, nb.nodes, subsets.states[i]);
    if (i == 0 && best >= 0)
      Fail("terminal '" + g.symbols[static_cast<size_t>(best)].name + "' can match empty text");
    d.accepting = best >= 0;
    d.acceptSymbol = best >= 0 ? best : 0xFFFF;
    for (const SubsetEdge& e : subsets.edges[i]) {
      std::string chars;
      for (int c = 0; c < 256; ++c)
        if (e.chars.test(static_cast<size_t>(c))) chars.push_back(static_cast<char>(c));
      auto [it, fresh] = setIndex.emplace(chars, static_cast<int>(table.charSets.size()));
      if (fresh) table.charSets.push_back(chars);
      d.edges.push_back(TableEdge{it->second, subsets.index.at(e.target)});
    }
  }
}

// ---- LALR(1): LR(0) states, lookaheads by propagation from the kernels -------------------

struct Item {
  int rule, dot;
  bool operator<(const Item& o) const { return rule != o.rule ? rule < o.rule : dot < o.dot; }
  bool operator==(const Item& o) const { return rule == o.rule && dot == o.dot; }
};

class Lalr {
 public:
  Lalr(const Grammar& g, BuildReport* report) : g_(g), report_(report) {
    rules_ = g.rules;
    accept_ = static_cast<int>(rules_.size());
    rules_.push_back(TableRule{-1, {g.start, 0}});  // S' ::= <start> EOF
    nTerm_ = g.firstNonterminal;
    hash_ = nTerm_;  // the placeholder lookahead of the propagation method
    ComputeFirst();
  }

  void Build(CompiledTable& table) {
    BuildLr0();
    ComputeLookaheads();
    table.lalr.resize(kernels_.size());
    for (size_t s = 0; s < kernels_.size(); ++s) table.lalr[s] = Actions(static_cast<int>(s));
  }

 private:
  using Look = std::vector<bool>;  // terminals and the placeholder

  int SymbolAfterDot(const Item& it) const {
    const TableRule& r = rules_[static_cast<size_t>(it.rule)];
    return static_cast<size_t>(it.dot) < r.symbols.size() ? r.symbols[static_cast<size_t>(it.dot)] : -1;
  }
  bool IsNonterminal(int s) const { return s >= nTerm_; }

  // FIRST sets and nullable flags, by iterating over the rules until nothing changes.
  void ComputeFirst() {
    size_t n = g_.symbols.size();
    nullable_.assign(n, false);
    first_.assign(n, Look(static_cast<size_t>(nTerm_) + 1, false));
    for (int t = 0; t < nTerm_; ++t) first_[static_cast<size_t>(t)][static_cast<size_t>(t)] = true;
    // A head gets the FIRST of each body symbol up to the first one that cannot be empty.
    for (bool changed = true; changed;) {
      changed = false;
      for (const TableRule& r : g_.rules) {
        Look& f = first_[static_cast<size_t>(r.head)];
        bool allNullable = true;
        for (int s : r.symbols) {
          for (size_t k = 0; k < f.size(); ++k)
            if (first_[static_cast<size_t>(s)][k] && !f[k]) f[k] = true, changed = true;
          if (!nullable_[static_cast<size_t>(s)]) {
            allNullable = false;
            break;
          }
        }
        if (allNullable && !nullable_[static_cast<size_t>(r.head)])
          nullable_[static_cast<size_t>(r.head)] = true, changed = true;
      }
    }
  }

  // LR(0) closure: the kernel and, for each nonterminal after a dot, its rules with the dot first.
  std::vector<Item> Closure0(const std::vector<Item>& kernel) const {
    std::set<Item> seen(kernel.begin(), kernel.end());
    std::vector<Item> out(kernel.begin(), kernel.end()), work = out;
    std::vector<bool> expanded(g_.symbols.size(), false);
    while (!work.empty()) {
      Item it = work.back();
      work.pop_back();
      int b = SymbolAfterDot(it);
      if (b < 0 || !IsNonterminal(b) || expanded[static_cast<size_t>(b)]) continue;
      expanded[static_cast<size_t>(b)] = true;
      for (size_t r = 0; r < g_.rules.size(); ++r)
        if (g_.rules[r].head == b && seen.insert(Item{static_cast<int>(r), 0}).second) {
          out.push_back(Item{static_cast<int>(r), 0});
          work.push_back(out.back());
        }
    }
    return out;
  }

  // LR(1) closure: every item of the state with the lookaheads it gets from the given ones.
  std::map<Item, Look> Closure1(const std::vector<std::pair<Item, Look>>& seed) const {
    std::map<Item, Look> out;
    std::vector<Item> work;
    for (const auto& [it, la] : seed) {
      out[it] = la;
      work.push_back(it);
    }
    while (!work.empty()) {
      Item it = work.back();
      work.pop_back();
      int b = SymbolAfterDot(it);
      if (b < 0 || !IsNonterminal(b)) continue;
      // Lookaheads for b's items: FIRST of what follows b, and ours when that can be empty.
      Look la(static_cast<size_t>(nTerm_) + 1, false);
      const TableRule& r = rules_[static_cast<size_t>(it.rule)];
      bool rest = true;
      for (size_t k = static_cast<size_t>(it.dot) + 1; k < r.symbols.size() && rest; ++k) {
        int s = r.symbols[k];
        for (size_t t = 0; t < la.size(); ++t) la[t] = la[t] || first_[static_cast<size_t>(s)][t];
        rest = nullable_[static_cast<size_t>(s)];
      }
      if (rest) {
        const Look& own = out[it];
        for (size_t t = 0; t < la.size(); ++t) la[t] = la[t] || own[t];
      }
      for (size_t ri = 0; ri < g_.rules.size(); ++ri) {
        if (g_.rules[ri].head != b) continue;
        Item ni{static_cast<int>(ri), 0};
        auto [pos, fresh] = out.try_emplace(ni, Look(la.size(), false));
        bool grew = fresh;
        for (size_t t = 0; t < la.size(); ++t)
          if (la[t] && !pos->second[t]) pos->second[t] = true, grew = true;
        if (grew) work.push_back(ni);
      }
    }
    return out;
  }

  // The LR(0) automaton: kernels from S' ::= . <start> EOF, with the goto on every symbol.
  void BuildLr0() {
    std::map<std::vector<Item>, int> index;
    kernels_.push_back({Item{accept_, 0}});
    index[kernels_[0]] = 0;
    gotos_.emplace_back();
    // Breadth first: successors numbered in ascending symbol index.
    for (size_t s = 0; s < kernels_.size(); ++s) {
      std::vector<Item> items = Closure0(kernels_[s]);
      // The successor kernel on each symbol: its items with the dot moved over it.
      std::map<int, std::vector<Item>> next;
      for (const Item& it : items) {
        int x = SymbolAfterDot(it);
        if (x < 0 || (it.rule == accept_ && x == 0)) continue;  // EOF after the start symbol: accept
        next[x].push_back(Item{it.rule, it.dot + 1});
      }
      for (auto& [x, kernel] : next) {
        std::sort(kernel.begin(), kernel.end());
        auto [it, fresh] = index.emplace(kernel, static_cast<int>(kernels_.size()));
        if (fresh) {
          kernels_.push_back(kernel);
          gotos_.emplace_back();
        }
        gotos_[s][x] = it->second;
      }
    }
  }

  // LALR(1) lookaheads of every kernel item by the propagation method: spontaneous ones from an
  // LR(1) closure over the placeholder, then propagated along the flows until nothing changes.
  void ComputeLookaheads() {
    size_t width = static_cast<size_t>(nTerm_) + 1;
    look_.resize(kernels_.size());
    for (size_t s = 0; s < kernels_.size(); ++s) look_[s].assign(kernels_[s].size(), Look(width, false));
    // (state, kernel item) -> the kernel items its lookaheads flow into
    std::vector<std::vector<std::vector<std::pair<int, int>>>> flows(kernels_.size());
    for (size_t s = 0; s < kernels_.size(); ++s) {
      flows[s].resize(kernels_[s].size());
      for (size_t k = 0; k < kernels_[s].size(); ++k) {
        Look hash(width, false);
        hash[static_cast<size_t>(hash_)] = true;
        for (const auto& [it, la] : Closure1({{kernels_[s][k], hash}})) {
          int x = SymbolAfterDot(it);
          if (x < 0 || (it.rule == accept_ && x == 0)) continue;
          int to = gotos_[s].at(x);
          const std::vector<Item>& tk = kernels_[static_cast<size_t>(to)];
          int pos = static_cast<int>(std::lower_bound(tk.begin(), tk.end(), Item{it.rule, it.dot + 1}) -
                                     tk.begin());
          // The placeholder means "whatever this kernel item gets": a flow; any other is spontaneous.
          for (size_t t = 0; t < width; ++t) {
            if (!la[t]) continue;
            if (static_cast<int>(t) == hash_)
              flows[s][k].push_back({to, pos});
            else
              look_[static_cast<size_t>(to)][static_cast<size_t>(pos)][t] = true;
          }
        }
      }
    }
    // Propagation: every flow carries its source's lookaheads on, until nothing changes.
    for (bool changed = true; changed;) {
      changed = false;
      for (size_t s = 0; s < kernels_.size(); ++s)
        for (size_t k = 0; k < kernels_[s].size(); ++k)
          for (auto [to, pos] : flows[s][k]) {
            Look& dst = look_[static_cast<size_t>(to)][static_cast<size_t>(pos)];
            const Look& src = look_[s][k];
            for (size_t t = 0; t < width; ++t)
              if (src[t] && !dst[t]) dst[t] = true, changed = true;
          }
    }
  }

  // The actions of one state: accept, shifts and gotos from the LR(0) gotos, reduces from the
  // completed items of its LR(1) closure; a shift wins a shift-reduce conflict, a reduce-reduce
  // conflict fails.
  std::vector<TableAction> Actions(int state) {
    std::vector<std::pair<Item, Look>> seed;
    bool accepts = false;
    for (size_t k = 0; k < kernels_[static_cast<size_t>(state)].size(); ++k) {
      const Item& it = kernels_[static_cast<size_t>(state)][k];
      seed.push_back({it, look_[static_cast<size_t>(state)][k]});
      if (it.rule == accept_ && it.dot == 1) accepts = true;
    }
    std::vector<int> reduceBy(static_cast<size_t>(nTerm_), -1);
    for (const auto& [it, la] : Closure1(seed)) {
      if (SymbolAfterDot(it) >= 0 || it.rule == accept_) continue;
      for (int t = 0; t < nTerm_; ++t) {
        if (!la[static_cast<size_t>(t)]) continue;
        int& r = reduceBy[static_cast<size_t>(t)];
        if (r >= 0 && r != it.rule)
          Fail("reduce-reduce conflict in LALR state " + std::to_string(state) + " on '" +
               g_.symbols[static_cast<size_t>(t)].name + "' between rules " + std::to_string(r) + " and " +
               std::to_string(it.rule));
        r = it.rule;
      }
    }
    const std::map<int, int>& go = gotos_[static_cast<size_t>(state)];
    std::vector<TableAction> shifts, gotos, reduces;
    if (accepts) shifts.push_back(TableAction{0, ActionKind::Accept, 0});
    for (auto [x, to] : go)
      (IsNonterminal(x) ? gotos : shifts)
          .push_back(TableAction{x, IsNonterminal(x) ? ActionKind::Goto : ActionKind::Shift, to});
    for (int t = 0; t < nTerm_; ++t) {
      int r = reduceBy[static_cast<size_t>(t)];
      if (r < 0) continue;
      if (go.count(t) || (t == 0 && accepts)) {
        if (report_)
          report_->notes.push_back("LALR state " + std::to_string(state) + ": shift-reduce conflict on '" +
                                   g_.symbols[static_cast<size_t>(t)].name + "' (rule " + std::to_string(r) +
                                   ") resolved by shifting");
        continue;
      }
      reduces.push_back(TableAction{t, ActionKind::Reduce, r});
    }
    // Listed as the builder lists them: shifts (and accept), then gotos, then reduces.
    std::vector<TableAction> all = shifts;
    all.insert(all.end(), gotos.begin(), gotos.end());
    all.insert(all.end(), reduces.begin(), reduces.end());
    return all;
  }

  const Grammar& g_;
  BuildReport* report_;
  std::vector<TableRule> rules_;
  int accept_ = 0, nTerm_ = 0, hash_ = 0;
  std::vector<bool> nullable_;
  std::vector<Look> first_;
  std::vector<std::vector<Item>> kernels_;
  std::vector<std::map<int, int>> gotos_;
  std::vector<std::vector<Look>> look_;
};

}  // namespace

bool WordSortLess(const std::string& a, const std::string& b) {
  std::vector<int> ka = SortKey(a), kb = SortKey(b);
  if (ka != kb) return ka < kb;
  // Equal but for case and ignored characters: the shorter first, then the plain byte order.
  if (a.size() != b.size()) return a.size() < b.size();
  return a > b;  // lower case before upper case
}

CompiledTable BuildTable(const GrammarSource& source, BuildReport* report) {
  CompiledTable table;
  Grammar g = CollectSymbols(source, table);
  table.symbols = g.symbols;
  table.rules = g.rules;
  BuildDfa(g, table);
  Lalr(g, report).Build(table);
  return table;
}

}  // namespace korvane::gramgen
