#include "RADU/RADU.h"

#include <cctype>
#include <cmath>
#include <iostream>

#include "RADU/Grammar/GOLDParser.h"
#include "RADU/RaduError.h"
#include "base/TextHelpers.h"
#include "base/Win1252.h"
#include "resources/Builtin.h"

namespace korvane {

namespace {

// Rule indices of the built-in RADU table.
enum TRaduRule : int {
  // The numbers follow the rule order of the loaded table; with a table ordered otherwise the
  // builder would make the wrong nodes or fail.
  rlConstantDec = 0,      // constant ::= DecLiteral
  rlConstantFloat = 1,    // constant ::= FloatLiteral
  rlConstantString = 2,   // constant ::= StringLiteral
  rlProgram = 3,          // Program ::= ProgramHeader Declarations CompoundStatement "."
  rlVarDecList = 11,      // VariableDeclarationList ::= VariableDeclarationList VariableDec
  rlVarDec = 12,          // VariableDec ::= IdList ":" TypeSpecifier ";"
  rlStatementList = 14,   // StatementList ::= Statement ";" StatementList
  rlEmptyStatement = 19,  // Statement ::= (empty)
  rlCompound = 20,        // CompoundStatement ::= PUSCHLA StatementList VESCHLE
  rlSet = 21,             // AssignmentStatement ::= Variable Expression ":="
  rlInc = 22,             // AssignmentStatement ::= Variable Expression "+="
  rlDec = 23,             // AssignmentStatement ::= Variable Expression "-="
  rlFor = 24,             // ForStatement ::= id VALLI Expression RAN Expression TARAN TU Statement
  rlIf = 25,              // IfStatement ::= Expression PULSAN Statement
  rlIfElse = 26,          // IfStatement ::= Expression PULSAN Statement UNSARAN Statement
  rlEqual = 28,           // Expression ::= SimpleExpression "=" SimpleExpression
  rlNonEqual = 29,        // ... "<>"
  rlLess = 30,            // ... "<"
  rlLessEqual = 31,       // ... "<="
  rlMore = 32,            // ... ">"
  rlMoreEqual = 33,       // ... ">="
  rlPlus = 35,            // SimpleExpression ::= SimpleExpression "+" Term
  rlMinus = 36,           // ... "-"
  rlOr = 37,              // ... E
  rlMult = 39,            // Term ::= Term "*" Factor
  rlDiv = 40,             // ... "/"
  rlDivDiv = 41,          // ... "//"
  rlMod = 42,             // ... "%"
  rlAndTata = 43,         // ... TATA
  rlAndTa = 44,           // ... TA
  rlParens = 45,          // Factor ::= "(" Expression ")"
  rlUnaryPlus = 46,       // Factor ::= "+" Factor
  rlUnaryMinus = 47,      // Factor ::= "-" Factor
  rlNot = 48,             // Factor ::= AN Factor
  rlExprList = 52,        // ExpressionList ::= Expression "," ExpressionList
  rlVarName = 53,         // Variable ::= id
  rlVarField = 54,        // Variable ::= Variable "." id
  rlVarIndex = 55,        // Variable ::= Variable "[" ExpressionList "]"
  rlIdListMore = 58,      // IdList ::= id "," IdList
};

// ---- what the front end reads of the parse tree ----
int RuleOf(const TReduction* r) { return r && r->ParentRule() ? r->ParentRule()->TableIndex() : -1; }
int TokenCountOf(const TReduction* r) { return r->TokenCount(); }
struct EScriptFault;
TToken* TokenAt(const TReduction* r, int i);
TReduction* ReductionOf(const TToken* t) { return t ? t->Reduction() : nullptr; }
const std::string& DataVarOf(const TToken* t) {
  static const std::string none;
  return t ? t->DataVar() : none;
}

TOutputEvent& MessageBox() {
  static TOutputEvent box;
  return box;
}

// Raised by the tree builder for a fault the script is reported for, before anything runs.
struct EScriptFault {
  std::string message;
};

// A parse that does not have the shape of the built-in rules is the engine's fault, not the script's.
TToken* TokenAt(const TReduction* r, int i) {
  if (!r || i < 0 || i >= r->TokenCount()) throw EScriptFault{"Internal Parser error! Aborting!"};
  return r->Tokens(i);
}

// A node class for a binary rule.
std::unique_ptr<TBinaryExpression> MakeBinary(int rule, std::unique_ptr<TExpression> l,
                                              std::unique_ptr<TExpression> r) {
  switch (rule) {
    case rlEqual:
      return std::make_unique<TEqualExpression>(nullptr, std::move(l), std::move(r));
    case rlNonEqual:
      return std::make_unique<TNonEqualExpression>(nullptr, std::move(l), std::move(r));
    case rlLess:
      return std::make_unique<TLessExpression>(nullptr, std::move(l), std::move(r));
    case rlLessEqual:
      return std::make_unique<TLessEqualExpression>(nullptr, std::move(l), std::move(r));
    case rlMore:
      return std::make_unique<TMoreExpression>(nullptr, std::move(l), std::move(r));
    case rlMoreEqual:
      return std::make_unique<TMoreEqualExpression>(nullptr, std::move(l), std::move(r));
    case rlPlus:
      return std::make_unique<TPlusExpression>(nullptr, std::move(l), std::move(r));
    case rlMinus:
      return std::make_unique<TMinusExpression>(nullptr, std::move(l), std::move(r));
    case rlOr:
      return std::make_unique<TOrExpression>(nullptr, std::move(l), std::move(r));
    case rlMult:
      return std::make_unique<TMultExpression>(nullptr, std::move(l), std::move(r));
    case rlDiv:
      return std::make_unique<TDivExpression>(nullptr, std::move(l), std::move(r));
    case rlDivDiv:
      return std::make_unique<TDivDivExpression>(nullptr, std::move(l), std::move(r));
    case rlMod:
      return std::make_unique<TModExpression>(nullptr, std::move(l), std::move(r));
    case rlAndTata:
    case rlAndTa:
      return std::make_unique<TAndExpression>(nullptr, std::move(l), std::move(r));
    default:
      return nullptr;
  }
}

bool IsBinaryRule(int rule) {
  // 28 to 33, 35 to 37 and 39 to 44 are binary; 34 and 38, between the runs, are not. Each number
  // let through needs its case in MakeBinary, which otherwise returns null.
  return (rule >= rlEqual && rule <= rlMoreEqual) || (rule >= rlPlus && rule <= rlOr) ||
         (rule >= rlMult && rule <= rlAndTa);
}

// Appends a link to a chain that goes on through one member of its links; returns the new tail.
template <class Link, class T>
Link* AppendLink(std::unique_ptr<T>& head, Link* tail, std::unique_ptr<Link> node,
                 std::unique_ptr<T> Link::*member) {
  // Taken before the move empties node. Ownership runs from head through the members; the returned
  // pointer only marks where the next link goes.
  Link* raw = node.get();
  if (tail)
    tail->*member = std::move(node);
  else
    head = std::move(node);
  return raw;
}

// What opens a nesting level within an expression, as the nesting message names it.
enum ExpressionNesting : int { enParentheses, enPrefixOperators, enCellReferences };
const char* const kExpressionNestingNames[] = {"parentheses", "prefix operators", "cell references"};

// Leaves the nesting level the builder entered (and its kind's count), also when it unwinds.
struct TNestLevel {
  int* depth;
  int* kind = nullptr;
  ~TNestLevel() {
    if (depth) --*depth;
    if (kind) --*kind;
  }
};

std::string TooDeep(std::string what) {
  what[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(what[0])));
  return what + " nested too deeply (more than " + std::to_string(kMaxScriptNesting) + " levels)!";
}

}  // namespace

TTURKParser::TTURKParser() {
  OnError = [this](const std::string& m) { ShowError(m); };
}

TTURKParser::~TTURKParser() { ParentAction.reset(); }

void TTURKParser::SetMessageBox(TOutputEvent box) { MessageBox() = std::move(box); }

void TTURKParser::ShowError(const std::string& aMessage) {
  if (MessageBox())
    MessageBox()(aMessage);
  else
    std::cerr << aMessage << '\n';
}

bool TTURKParser::LoadGrammarFromResource(TGOLDParser& Parser) {
  try {
    const QString name = QString::fromStdString(GrammarResource);
    if (!HasBuiltinResource(name)) return false;
    QByteArray bytes = BuiltinResource(name);
    if (bytes.isEmpty()) return false;
    return Parser.LoadCompiledGrammar(bytes);
  } catch (const std::exception&) {
    return false;
  }
}

void TTURKParser::Execute(const std::string& aSource) {
  // The tree goes before the engine's parse it was built from, whichever way Execute ends.
  auto engine = std::make_unique<TGOLDParser>();
  struct TCleanup {
    TTURKParser& self;
    std::unique_ptr<TGOLDParser>& engine;
    ~TCleanup() {
      self.ParentAction.reset();
      engine.reset();
    }
  } cleanup{*this, engine};
  statementDepth_ = -1;  // the script's own block is no nesting level: its statements are at 0
  expressionDepth_ = 0;
  expressionKinds_ = {};
  lastLine_ = 1;
  budget_ = TRunBudget{IterationBudget, 0, StopRequest, 0};

  if (!LoadGrammarFromResource(*engine)) {
    OnError("Grammar could not be loaded!");
    return;
  }
  engine->OpenTextString(aSource);
  engine->SetTrimReductions(true);
  for (;;) {
    switch (engine->Parse()) {
      case ParseMessage::TokenRead:
      case ParseMessage::Reduction:  // a statement list reduces all its links at its end
        budget_.Tick();
        break;
      case ParseMessage::Accept:
        lastLine_ = engine->CurrentLineNumber();
        try {
          BuildProgramTree(*engine);
        } catch (const EScriptFault& fault) {
          ParentAction.reset();
          OnError(fault.message);
          return;
        }
        if (ParentAction) ParentAction->Execute();
        return;
      case ParseMessage::NotLoadedError:
      case ParseMessage::InternalError:
        OnError("Internal Parser error! Aborting!");
        return;
      case ParseMessage::LexicalError:
        OnError(
            "Line " + std::to_string(engine->CurrentLineNumber()) +
            ": Lexical Error: Cannot recognize token: " + DecodeWin1252(DataVarOf(engine->CurrentToken())));
        return;
      case ParseMessage::SyntaxError: {
        std::string s;
        const TTokenStack& expected = engine->ExpectedTokens();
        for (int k = 0; k < expected.Count(); ++k) s += " " + expected.Items(k)->Name();
        if (!s.empty()) s.erase(0, 1);
        OnError("Line " + std::to_string(engine->CurrentLineNumber()) +
                ": Syntax Error: Expecting the following tokens: " + s);
        return;
      }
      case ParseMessage::CommentError:
        OnError("Line " + std::to_string(engine->CurrentLineNumber()) +
                ": Syntax Error: Unexpected end of file!");
        return;
      default:
        OnError("Internal Parser error! Aborting!");
        return;
    }
  }
}

std::int64_t TTURKParser::LineOf(TToken* Token) const {
  // A node's line is that of its first token of the text.
  for (int guard = 0; Token && guard < 1000000; ++guard) {
    if (Token->Line() > 0) return Token->Line();
    TReduction* r = ReductionOf(Token);
    if (!r || TokenCountOf(r) == 0) break;
    Token = TokenAt(r, 0);
  }
  return lastLine_;
}

// Throws in every case, and callers rely on that: ParseVariable uses its pointers right after the
// check, and ParseExpression has no value to return after the call.
void TTURKParser::Fault(TToken* at, const std::string& text) const {
  throw EScriptFault{"Line " + std::to_string(LineOf(at)) + ": " + text};
}

void TTURKParser::EnterStatement(TToken* at) {
  if (statementDepth_ >= kMaxScriptNesting) Fault(at, TooDeep("statements"));
  ++statementDepth_;
}

void TTURKParser::EnterExpression(TToken* at, int kind) {
  if (expressionDepth_ >= kMaxScriptNesting) {
    // The nest may mix kinds ("-(" pairs): name each kind it holds.
    std::vector<std::string> kinds;
    for (int k = 0; k < static_cast<int>(expressionKinds_.size()); ++k)
      if (expressionKinds_[static_cast<std::size_t>(k)] > 0 || k == kind)
        kinds.push_back(kExpressionNestingNames[k]);
    std::string what = kinds[0];
    for (std::size_t k = 1; k < kinds.size(); ++k)
      what += (k + 1 == kinds.size() ? " and " : ", ") + kinds[k];
    Fault(at, TooDeep(what));
  }
  ++expressionDepth_;
  ++expressionKinds_[static_cast<std::size_t>(kind)];
}

void TTURKParser::BuildProgramTree(TGOLDParser& Parser) {
  TReduction* R = Parser.CurrentReduction();
  if (!R || RuleOf(R) != rlProgram || TokenCountOf(R) < 3)
    throw EScriptFault{"Internal Parser error! Aborting!"};
  TReduction* D = ReductionOf(TokenAt(R, 1));
  // Declarations come first, because building the statements looks names up in Variables.
  if (D && TokenCountOf(D) > 0) ParseVariables(ReductionOf(TokenAt(D, 1)));
  ParentAction = BuildActions(TokenAt(R, 2));
}

void TTURKParser::ParseVariables(TReduction* R) {
  // The declaration list nests to the left: walk it down, then declare in text order.
  std::vector<TReduction*> groups;
  while (R && RuleOf(R) == rlVarDecList) {
    groups.push_back(ReductionOf(TokenAt(R, 1)));
    R = ReductionOf(TokenAt(R, 0));
  }
  if (R) groups.push_back(R);
  // For declarations A, B, C the walk above collects C, B, A; read backward they are declared as
  // written.
  for (auto it = groups.rbegin(); it != groups.rend(); ++it)
    if (*it) ParseVarList(*it);
}

void TTURKParser::ParseVarList(TReduction* R) {
  // The type specifier is not looked at: each name starts with a default TValue and takes the type
  // of what is assigned.
  for (const std::string& name : ParseIdList(ReductionOf(TokenAt(R, 0)))) AddVar(name, TValue());
}

std::vector<std::string> TTURKParser::ParseIdList(TReduction* R) {
  // IdList ::= id "," IdList nests to the right; the names of one group come last-first.
  std::vector<std::string> forward;
  while (R) {
    budget_.Tick();
    forward.push_back(DecodeWin1252(DataVarOf(TokenAt(R, 0))));
    R = RuleOf(R) == rlIdListMore ? ReductionOf(TokenAt(R, 2)) : nullptr;
  }
  return std::vector<std::string>(forward.rbegin(), forward.rend());
}

std::unique_ptr<TAction> TTURKParser::BuildActions(TToken* Token) {
  TReduction* R = ReductionOf(Token);
  if (!R) return nullptr;
  if (RuleOf(R) != rlStatementList) return BuildStatement(Token);
  // A statement list is a chain of containers nested to the right: built in a loop.
  std::unique_ptr<TAction> head;
  TContainer* tail = nullptr;
  while (R && RuleOf(R) == rlStatementList) {
    auto c = std::make_unique<TContainer>(nullptr);
    // With neither a cap nor Stop the nodes get no budget and skip the calls altogether.
    if (budget_.Watching()) c->Budget = &budget_;
    c->Child = BuildStatement(TokenAt(R, 0));
    tail = AppendLink(head, tail, std::move(c), &TContainer::Child2);
    Token = TokenAt(R, 2);
    R = ReductionOf(Token);
  }
  // The rule test above ensures one round at least, so tail is set. The last statement gets no
  // container: s1; s2; s3 becomes two containers, the second holding s2 in Child and s3 in Child2.
  tail->Child2 = BuildStatement(Token);
  return head;
}

std::unique_ptr<TAction> TTURKParser::BuildStatement(TToken* Token) {
  budget_.Tick();
  TReduction* R = ReductionOf(Token);
  if (!R) return nullptr;
  const int rule = RuleOf(R);
  if (rule == rlEmptyStatement) return nullptr;
  if (rule == rlStatementList) return BuildActions(Token);
  // A statement that holds statements opens a level; an assignment holds none.
  const bool holds = rule != rlSet && rule != rlInc && rule != rlDec;
  if (holds) EnterStatement(Token);
  TNestLevel level{holds ? &statementDepth_ : nullptr};
  switch (rule) {
    case rlCompound: {
      auto c = std::make_unique<TContainer>(nullptr);
      if (budget_.Watching()) c->Budget = &budget_;
      c->Child = BuildActions(TokenAt(R, 1));
      return c;
    }
    case rlSet:
    case rlInc:
    case rlDec: {
      auto target = ParseVariable(ReductionOf(TokenAt(R, 0)));
      auto value = ParseExpression(TokenAt(R, 1));
      if (rule == rlSet) return std::make_unique<TSetValue>(nullptr, std::move(target), std::move(value));
      if (rule == rlInc) return std::make_unique<TIncValue>(nullptr, std::move(target), std::move(value));
      return std::make_unique<TDecValue>(nullptr, std::move(target), std::move(value));
    }
    case rlFor: {
      TValue* counter = FindVar(DecodeWin1252(DataVarOf(TokenAt(R, 0))));
      auto from = ParseExpression(TokenAt(R, 2));
      auto to = ParseExpression(TokenAt(R, 4));
      auto body = BuildActions(TokenAt(R, 7));
      auto loop =
          std::make_unique<TCycleFor>(nullptr, counter, std::move(from), std::move(to), std::move(body), 1);
      if (budget_.Watching()) loop->Budget = &budget_;
      return loop;
    }
    case rlIf:
    case rlIfElse: {
      // An else-if chain nests to the right in its else-branches: built link by link.
      std::unique_ptr<TAction> head;
      TIfAction* tail = nullptr;
      for (TReduction* link = R;;) {
        auto cond = ParseExpression(TokenAt(link, 0));
        auto then = BuildActions(TokenAt(link, 2));
        tail = AppendLink(head, tail,
                          std::make_unique<TIfAction>(nullptr, std::move(cond), std::move(then), nullptr),
                          &TIfAction::ElseChild);
        if (RuleOf(link) != rlIfElse) break;
        TToken* other = TokenAt(link, 4);
        TReduction* next = ReductionOf(other);
        if (next && (RuleOf(next) == rlIf || RuleOf(next) == rlIfElse)) {
          link = next;
          continue;
        }
        tail->ElseChild = BuildActions(other);
        break;
      }
      return head;
    }
    default:
      throw EScriptFault{"Internal Parser error! Aborting!"};
  }
}

TValue TTURKParser::ParseConstant(TToken* Token) {
  TReduction* R = ReductionOf(Token);
  TToken* lit = TokenAt(R, 0);
  const std::string& text = DataVarOf(lit);
  auto line = [&] { return "Line " + std::to_string(LineOf(lit)) + ": "; };
  switch (RuleOf(R)) {
    case rlConstantDec: {
      auto v = TryStrToInt(text);
      // The text must convert and also consist of digits alone, so other forms are refused
      // whatever TryStrToInt makes of them.
      if (!v || text.find_first_not_of("0123456789") != std::string::npos)
        throw ERadu(line() + "'" + text + "' is not a valid integer value");
      return TValue::Integer(*v);
    }
    case rlConstantFloat: {
      auto v = TryStrToFloat(text);
      if (!v || !std::isfinite(*v))
        throw ERadu(line() + "'" + text + "' is not a valid floating point value");
      return TValue::Real(*v);
    }
    default:
      // Cuts the delimiters, the first and the last character: of five characters the middle three
      // remain. A text shorter than two characters gives an empty value.
      return TValue::Text(DecodeWin1252(text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string()));
  }
}

std::unique_ptr<TExpression> TTURKParser::ParseExpression(TToken* Token) {
  budget_.Tick();
  TReduction* R = ReductionOf(Token);
  if (!R) throw EScriptFault{"Internal Parser error! Aborting!"};
  const int rule = RuleOf(R);
  if (rule == rlConstantDec || rule == rlConstantFloat || rule == rlConstantString)
    return std::make_unique<TConstantExpression>(nullptr, ParseConstant(Token));
  if (IsBinaryRule(rule)) {
    // A chain of operators nests to the left: walk down it, then build upward, operands in text
    // order. Its length is no nesting.
    std::vector<std::pair<int, TToken*>> links;  // rule and right operand, from the last link
    TToken* leftmost = Token;
    for (TReduction* r = R; r && IsBinaryRule(RuleOf(r)); r = ReductionOf(leftmost)) {
      budget_.Tick();
      links.emplace_back(RuleOf(r), TokenAt(r, 2));
      leftmost = TokenAt(r, 0);
    }
    auto node = ParseExpression(leftmost);
    TBinaryExpression* top = nullptr;
    for (auto it = links.rbegin(); it != links.rend(); ++it) {
      auto link = MakeBinary(it->first, std::move(node), ParseExpression(it->second));
      top = link.get();
      node = std::move(link);
    }
    if (budget_.Watching()) top->Budget = &budget_;  // the top runs the whole chain
    return node;
  }
  // What follows nests: each level costs machine stack when the tree is built, run and freed.
  switch (rule) {
    case rlParens:
    case rlUnaryPlus:
    case rlUnaryMinus:
    case rlNot: {
      const int kind = rule == rlParens ? enParentheses : enPrefixOperators;
      EnterExpression(Token, kind);
      TNestLevel level{&expressionDepth_, &expressionKinds_[kind]};
      auto inner = ParseExpression(TokenAt(R, 1));
      if (rule == rlUnaryMinus) return std::make_unique<TUnaryMinusExpression>(nullptr, std::move(inner));
      if (rule == rlNot) return std::make_unique<TNotExpression>(nullptr, std::move(inner));
      return inner;
    }
    case rlVarName:
    case rlVarField:
    case rlVarIndex:
      return ParseVariable(R);
    default:
      Fault(Token, "Invalid expression!");
  }
}

std::unique_ptr<TVariablePointer> TTURKParser::ParseVariable(TReduction* R) {
  TToken* first = TokenAt(R, 0);
  const char* invalid = "Invalid reference: only a variable or a cell Table[row].Field can stand here!";
  if (RuleOf(R) == rlVarName) {
    const std::string name = DecodeWin1252(DataVarOf(first));
    TValue* v = FindVar(name);
    if (!v) Fault(first, "Unknown variable: " + name);
    return std::make_unique<TSimpleVariablePointer>(nullptr, v);
  }
  // Only T[e].F has a meaning: rule 54 over rule 55 over rule 53, with one row expression.
  TReduction* indexed = RuleOf(R) == rlVarField ? ReductionOf(first) : nullptr;
  if (!indexed || RuleOf(indexed) != rlVarIndex) Fault(first, invalid);
  TReduction* table = ReductionOf(TokenAt(indexed, 0));
  TToken* rowToken = TokenAt(indexed, 2);
  TReduction* row = ReductionOf(rowToken);
  if (!table || RuleOf(table) != rlVarName || !row || RuleOf(row) == rlExprList) Fault(first, invalid);
  const std::string tableName = DecodeWin1252(DataVarOf(TokenAt(table, 0)));
  const std::string fieldName = DecodeWin1252(DataVarOf(TokenAt(R, 2)));
  TDBObject* snapshot = nullptr;
  for (const auto& obj : DBObjects)
    if (obj->Name == tableName) {
      snapshot = obj.get();
      break;
    }
  if (!snapshot) Fault(first, "Unknown table: " + tableName);
  const int column = snapshot->GetFieldId(fieldName);
  if (column < 0) Fault(first, "Unknown field " + fieldName + " in table " + tableName);
  EnterExpression(rowToken, enCellReferences);
  TNestLevel level{&expressionDepth_, &expressionKinds_[enCellReferences]};
  return std::make_unique<TComplexVariablePointer>(nullptr, snapshot, column, ParseExpression(rowToken));
}

}  // namespace korvane
