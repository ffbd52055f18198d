#pragma once
// The program tree of a RADU script, the variable store and the table snapshots it works on.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RADU/Value.h"
#include "base/TextRow.h"

namespace korvane {

class TKRVStringGrid;

// One script variable.
struct Variable {
  TValue Value;
  std::string Name;
};

// The variables of the current run, in the order of creation: the "_Num" entries first, then the
// declared names. A deque, so that the references the program tree holds stay valid as it grows.
// Only AddVar and ResetInterpriter change it: they keep FindVar's index of first entries.
extern std::deque<Variable> Variables;

// One field of a snapshot: its short name and its grid column.
struct TDBField {
  std::string Name;
  std::uint32_t id = 0;
};

// One data row of a snapshot: the texts of the grid row it was taken from, shared, and beside
// them the cells a script took to write.
class TSnapshotRow {
 public:
  explicit TSnapshotRow(TTextRow texts) : texts_(std::move(texts)) {}
  std::size_t size() const { return texts_.size(); }
  // The text of cell c; a cell beyond the row throws std::out_of_range.
  std::string_view operator[](std::size_t c) const;
  // Cell c, to be written; the reference lasts as long as the row.
  std::string& Cell(std::size_t c);
  // The row's texts now: those it was taken from (still shared) while every text is unchanged.
  TTextRow Texts() const;

 private:
  struct RWritten {
    std::size_t Col;
    std::unique_ptr<std::string> Text;  // stays in place as more cells are taken
  };
  std::vector<RWritten>::const_iterator Written(std::size_t c) const;

  TTextRow texts_;
  std::vector<RWritten> written_;  // by column
};

// The snapshot of one table grid that a script reads and writes.
class TDBObject {
 public:
  explicit TDBObject(std::string N);
  TDBObject(std::string N, const TKRVStringGrid& Grd);

  // Fills the snapshot from the rows of a grid (row 0 the captions) sorted by column sortColumn.
  void FromRows(std::vector<TTextRow> rows, int sortColumn);
  // FromRows over the grid's rows and its sort column.
  void FromGrid(const TKRVStringGrid& Grd);
  // Writes every snapshot row back into its grid row, changed or not; a row whose texts are
  // unchanged goes back as the texts it shares.
  void ToGrid(TKRVStringGrid& Grd) const;
  // The grid column of the field named FName (exact match), or -1.
  int GetFieldId(const std::string& FName) const;
  void SortFields();

  std::string Name;
  std::vector<TSnapshotRow> Grid;  // data rows; row r is grid row r + 1
  std::vector<TDBField> Fields;    // sorted by Name

 private:
  void sort(int L, int R);
};

// The snapshots of the current run, one per table in table-tab order.
extern std::vector<std::unique_ptr<TDBObject>> DBObjects;

// Appends a variable; does not look for an entry with the same name.
void AddVar(const std::string& Name, const TValue& Value);
// The value of the first variable named Name (case counts), or nullptr.
TValue* FindVar(const std::string& Name);
// Empties Variables and DBObjects.
void ResetInterpriter();
// The text a value becomes in a cell.
std::string ToString(const TValue& V);
// The field name a column caption gives: without the sort marker when sorted, cut before "(".
std::string FieldNameOfCaption(const std::string& caption, bool sortedColumn);

// What one run may spend: a cap on its loop rounds (0: no cap), so that a generated endless loop
// ends, and a Stop request asked every few hundred steps of work (tokens read, nodes built,
// statements, loop rounds, links of a long chain); a true answer ends the run with ERaduStopped.
struct TRunBudget {
  std::uint64_t Limit = 0;
  std::uint64_t Used = 0;
  std::function<bool()> Stop;
  std::uint32_t sinceAsked = 0;
  // At every loop round.
  void Step();
  // At every other step of work.
  void Tick();
  bool Watching() const { return Limit != 0 || Stop; }
};

// ---- program tree -------------------------------------------------------------------------------

// A node: runs its Child.
class TAction {
 public:
  explicit TAction(TAction* Par = nullptr) : Parent(Par) {}
  virtual ~TAction();
  TAction(const TAction&) = delete;
  TAction& operator=(const TAction&) = delete;
  virtual void Execute();

  TAction* Parent = nullptr;
  std::unique_ptr<TAction> Child;
  std::vector<Variable> LocalVars;
};

// A statement and the rest of its list: runs Child, then Child2.
class TContainer : public TAction {
 public:
  using TAction::TAction;
  ~TContainer() override;   // unlinks the Child2 chain first: a long list is no deep recursion
  void Execute() override;  // walks the Child2 chain in a loop

  std::unique_ptr<TAction> Child2;
  int c = 0;
  TRunBudget* Budget = nullptr;  // not owned
};

// A node that computes a value.
class TExpression : public TAction {
 public:
  using TAction::TAction;
  virtual TValue Evaluate() = 0;
  // Whether this is a TBinaryExpression, a link of an operator chain; known without a virtual call.
  bool IsBinary() const { return binary_; }

 protected:
  bool binary_ = false;
};

// Left op Right. A chain "a + b + c ..." nests to the left; it is run and freed in a loop, so its
// length costs no machine stack. Each leaf class below is one operator.
class TBinaryExpression : public TExpression {
 public:
  ~TBinaryExpression() override;
  TValue Evaluate() final;
  // acc := acc op b, the node's operator on the two operand values.
  void ApplyTo(TValue& acc, const TValue& b) const {
    if (compare_)
      ApplyCompareTo(static_cast<TCompareOp>(op_), acc, b);
    else
      ApplyBinaryTo(static_cast<TBinaryOp>(op_), acc, b);
  }
  std::unique_ptr<TExpression> Left, Right;
  TRunBudget* Budget = nullptr;  // not owned; asked along a long chain

 protected:
  TBinaryExpression(TAction* Par, std::unique_ptr<TExpression> LE, std::unique_ptr<TExpression> RE,
                    TBinaryOp op)
      : TBinaryExpression(Par, std::move(LE), std::move(RE), false, static_cast<std::uint8_t>(op)) {}
  TBinaryExpression(TAction* Par, std::unique_ptr<TExpression> LE, std::unique_ptr<TExpression> RE,
                    TCompareOp op)
      : TBinaryExpression(Par, std::move(LE), std::move(RE), true, static_cast<std::uint8_t>(op)) {}

 private:
  TBinaryExpression(TAction* Par, std::unique_ptr<TExpression> LE, std::unique_ptr<TExpression> RE,
                    bool compare, std::uint8_t op)
      : TExpression(Par), Left(std::move(LE)), Right(std::move(RE)), compare_(compare), op_(op) {
    binary_ = true;
  }
  TValue EvaluateChain();
  // The operator: a TCompareOp when compare_, else a TBinaryOp; read in the loop over a chain
  // without a virtual call.
  bool compare_;
  std::uint8_t op_;
};

#define KORVANE_RADU_BINARY(NAME, OP)                                                    \
  class NAME final : public TBinaryExpression {                                          \
   public:                                                                               \
    NAME(TAction* Par, std::unique_ptr<TExpression> LE, std::unique_ptr<TExpression> RE) \
        : TBinaryExpression(Par, std::move(LE), std::move(RE), OP) {}                    \
  };
KORVANE_RADU_BINARY(TAndExpression, TBinaryOp::boAnd)               // TA, TATA
KORVANE_RADU_BINARY(TOrExpression, TBinaryOp::boOr)                 // E
KORVANE_RADU_BINARY(TEqualExpression, TCompareOp::coEqual)          // =
KORVANE_RADU_BINARY(TNonEqualExpression, TCompareOp::coNonEqual)    // <>
KORVANE_RADU_BINARY(TMoreExpression, TCompareOp::coMore)            // >
KORVANE_RADU_BINARY(TMoreEqualExpression, TCompareOp::coMoreEqual)  // >=
KORVANE_RADU_BINARY(TLessExpression, TCompareOp::coLess)            // <
KORVANE_RADU_BINARY(TLessEqualExpression, TCompareOp::coLessEqual)  // <=
KORVANE_RADU_BINARY(TPlusExpression, TBinaryOp::boPlus)             // +
KORVANE_RADU_BINARY(TMinusExpression, TBinaryOp::boMinus)           // -
KORVANE_RADU_BINARY(TMultExpression, TBinaryOp::boMult)             // *
KORVANE_RADU_BINARY(TDivExpression, TBinaryOp::boDiv)               // /
KORVANE_RADU_BINARY(TDivDivExpression, TBinaryOp::boDivDiv)         // //
KORVANE_RADU_BINARY(TModExpression, TBinaryOp::boMod)               // %
#undef KORVANE_RADU_BINARY

class TUnaryExpression : public TExpression {
 public:
  TUnaryExpression(TAction* Par, std::unique_ptr<TExpression> SE) : TExpression(Par), SubExp(std::move(SE)) {}
  std::unique_ptr<TExpression> SubExp;
};

// prefix "-"
class TUnaryMinusExpression final : public TUnaryExpression {
 public:
  using TUnaryExpression::TUnaryExpression;
  TValue Evaluate() override;
};

// prefix AN
class TNotExpression final : public TUnaryExpression {
 public:
  using TUnaryExpression::TUnaryExpression;
  TValue Evaluate() override;
};

// The storage an assignment target designates: a variable's value or a cell's text.
struct TStorage {
  TValue* Value = nullptr;
  std::string* Cell = nullptr;
};

class TVariablePointer : public TExpression {
 public:
  using TExpression::TExpression;
  virtual TStorage Ptr() = 0;
};

// A plain name: a variable of the store.
class TSimpleVariablePointer final : public TVariablePointer {
 public:
  TSimpleVariablePointer(TAction* Par, TValue* V) : TVariablePointer(Par), Variable(V) {}
  TValue Evaluate() override { return *Variable; }
  TStorage Ptr() override { return {Variable, nullptr}; }
  TValue* Variable;  // not owned
};

// T[e].F: a cell of a snapshot; its value is the cell's text.
class TComplexVariablePointer final : public TVariablePointer {
 public:
  TComplexVariablePointer(TAction* Par, TDBObject* DBO, int xx, std::unique_ptr<TExpression> yy)
      : TVariablePointer(Par), DBObj(DBO), X(xx), Y(std::move(yy)) {}
  TValue Evaluate() override;
  TStorage Ptr() override;  // evaluates the row; a row outside the snapshot is an error
  TDBObject* DBObj;         // not owned
  int X;
  std::unique_ptr<TExpression> Y;

 private:
  // The row Y designates, once Y and X are checked against the snapshot.
  TSnapshotRow& Row();
};

// A literal.
class TConstantExpression final : public TExpression {
 public:
  TConstantExpression(TAction* Par, const TValue& C) : TExpression(Par), Constant(C) {}
  TValue Evaluate() override { return Constant; }
  TValue Constant;
};

// c PULSAN then [UNSARAN else]: Child is the then-branch. An else-if chain nests to the right in
// ElseChild; it is run and freed in a loop.
class TIfAction final : public TAction {
 public:
  TIfAction(TAction* Par, std::unique_ptr<TExpression> Cond, std::unique_ptr<TAction> ThAct,
            std::unique_ptr<TAction> ElAct);
  ~TIfAction() override;
  void Execute() override;
  std::unique_ptr<TExpression> Condition;
  std::unique_ptr<TAction> ElseChild;
};

// target value (:= | += | -=)
class TValueAction : public TAction {
 public:
  TValueAction(TAction* Par, std::unique_ptr<TVariablePointer> Variab, std::unique_ptr<TExpression> Val)
      : TAction(Par), Variable(std::move(Variab)), Value(std::move(Val)) {}
  std::unique_ptr<TVariablePointer> Variable;
  std::unique_ptr<TExpression> Value;
};

class TSetValue final : public TValueAction {
 public:
  using TValueAction::TValueAction;
  void Execute() override;
};

class TIncValue final : public TValueAction {
 public:
  using TValueAction::TValueAction;
  void Execute() override;
};

class TDecValue final : public TValueAction {
 public:
  using TValueAction::TValueAction;
  void Execute() override;
};

// id VALLI from RAN to TARAN TU body: Child is the body; ii nullptr counts in a private "i".
class TCycleFor final : public TAction {
 public:
  TCycleFor(TAction* Par, TValue* ii, std::unique_ptr<TExpression> F, std::unique_ptr<TExpression> T,
            std::unique_ptr<TAction> Act, std::int32_t st);
  void Execute() override;
  std::unique_ptr<TExpression> FromExpr, ToExpr;
  std::int32_t FromV = 0, ToV = 0;
  TValue* i;  // the counter: the loop variable's value, or LocalVars[0]
  std::int32_t step;
  TRunBudget* Budget = nullptr;  // not owned
};

}  // namespace korvane
