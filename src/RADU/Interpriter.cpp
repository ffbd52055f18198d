/*
 * Runs a script as a tree of nodes over two global stores: the variables, and snapshots of the
 * table grids. Statements are run through Execute and expressions yield a TValue through Evaluate,
 * while assignments get the place to write from Ptr, which gives either a variable's value or a
 * cell's text. Snapshots are filled by FromGrid, changed by the script in their own cell copies,
 * and reach the grid when ToGrid is called. Nodes hold raw pointers into both stores, so no tree
 * may run after ResetInterpriter. Faults and stop requests leave the run as exceptions.
 */
#include "RADU/Interpriter.h"

#include <algorithm>
#include <unordered_map>

#include "RADU/RaduError.h"
#include "base/TextHelpers.h"
#include "grid/core/KRVStringGrid.h"

namespace korvane {

std::deque<Variable> Variables;
std::vector<std::unique_ptr<TDBObject>> DBObjects;

namespace {
// The first entry of Variables with each name: the one a reference reaches.
std::unordered_map<std::string, TValue*> firstEntries;
}  // namespace

// Growing a deque at its end leaves existing elements where they are, so the pointers kept in the
// index stay valid. try_emplace ignores a name already present: adding "x" twice makes two
// entries, and FindVar keeps returning the first.
void AddVar(const std::string& Name, const TValue& Value) {
  Variables.push_back(Variable{Value, Name});
  firstEntries.try_emplace(Name, &Variables.back().Value);
}

TValue* FindVar(const std::string& Name) {
  auto it = firstEntries.find(Name);
  return it == firstEntries.end() ? nullptr : it->second;
}

void ResetInterpriter() {
  // The index points into Variables, so both must be emptied together; a stale entry would make
  // FindVar return a dangling pointer.
  firstEntries.clear();
  Variables.clear();
  DBObjects.clear();
}

std::string ToString(const TValue& V) { return V.ToString(); }

namespace {
// Steps of work between two Stop requests: a request may read a clock.
constexpr std::uint32_t kStepsPerStopRequest = 256;
}  // namespace

void TRunBudget::Step() {
  // With Limit 3, three rounds pass and the fourth throws. With Limit 0 the test stops early and
  // Used stays unchanged.
  if (Limit != 0 && ++Used > Limit) throw ERadu("The script ran longer than its iteration budget");
  Tick();
}

void TRunBudget::Tick() {
  // The count restarts at each request, so Stop is asked on the 256th tick, then the 512th, and so
  // on. Without a Stop function nothing is counted.
  if (!Stop || ++sinceAsked < kStepsPerStopRequest) return;
  sinceAsked = 0;
  if (Stop()) throw ERaduStopped();
}

// ---- snapshots ----------------------------------------------------------------------------------

std::string FieldNameOfCaption(const std::string& caption, bool sortedColumn) {
  return GetShortVersion(sortedColumn ? DropChars(caption, 2) : caption);
}

std::vector<TSnapshotRow::RWritten>::const_iterator TSnapshotRow::Written(std::size_t c) const {
  return std::lower_bound(written_.begin(), written_.end(), c,
                          [](const RWritten& w, std::size_t col) { return w.Col < col; });
}

std::string_view TSnapshotRow::operator[](std::size_t c) const {
  const auto w = Written(c);
  return w != written_.end() && w->Col == c ? std::string_view(*w->Text) : texts_[c];
}

// The first call for a column copies its shared text, and later calls return that same copy.
// Inserting at the position Written found keeps written_ sorted, which its binary search and the
// merge in Texts depend on.
std::string& TSnapshotRow::Cell(std::size_t c) {
  auto w = Written(c);
  if (w == written_.end() || w->Col != c)
    w = written_.insert(w, RWritten{c, std::make_unique<std::string>(texts_[c])});
  return *w->Text;
}

TTextRow TSnapshotRow::Texts() const {
  // Texts are compared, not just whether a cell was taken, so writing "5" over "5" still returns
  // the shared row. With nothing written the test holds at once.
  if (std::all_of(written_.begin(), written_.end(),
                  [&](const RWritten& w) { return *w.Text == texts_[w.Col]; }))
    return texts_;
  TTextRowBuilder b;
  // One pass is enough, because written_ is in column order and w moves on only when its column is
  // reached.
  auto w = written_.begin();
  for (std::size_t c = 0; c < texts_.size(); ++c)
    b.Add(w != written_.end() && w->Col == c ? std::string_view(*(w++)->Text) : texts_[c]);
  return b.Finish();
}

TDBObject::TDBObject(std::string N) : Name(std::move(N)) {}

TDBObject::TDBObject(std::string N, const TKRVStringGrid& Grd) : Name(std::move(N)) { FromGrid(Grd); }

void TDBObject::FromRows(std::vector<TTextRow> rows, int sortColumn) {
  Fields.clear();
  Grid.clear();
  if (rows.empty()) return;
  const TTextRow& captions = rows[0];
  const std::size_t cols = captions.size();
  for (std::size_t c = 0; c < cols; ++c)
    Fields.push_back(TDBField{FieldNameOfCaption(std::string(captions[c]), static_cast<int>(c) == sortColumn),
                              static_cast<std::uint32_t>(c)});
  // Sorting moves the fields, but each id still holds the original column: captions B, A become A
  // with id 1 and B with id 0.
  SortFields();
  Grid.reserve(rows.size() - 1);
  for (std::size_t r = 1; r < rows.size(); ++r) {
    rows[r].Resize(cols);  // every snapshot row is as wide as the captions
    Grid.emplace_back(std::move(rows[r]));
  }
}

void TDBObject::FromGrid(const TKRVStringGrid& Grd) {
  std::vector<TTextRow> rows;
  rows.reserve(static_cast<std::size_t>(std::max(Grd.RowCount(), 0)));
  for (int r = 0; r < Grd.RowCount(); ++r) rows.push_back(Grd.RowTexts(r));
  FromRows(std::move(rows), Grd.Sort());
}

void TDBObject::ToGrid(TKRVStringGrid& Grd) const {
  // Row 0 of the grid holds the captions and is not counted. If the sizes differ, only the rows
  // both sides have are written, and no grid row is added or removed.
  const std::size_t gridRows = Grd.RowCount() > 1 ? static_cast<std::size_t>(Grd.RowCount() - 1) : 0;
  // Rows go back in place: each keeps its identity. A row that still shares the grid row's texts
  // is that row already.
  for (std::size_t r = 0; r < Grid.size() && r < gridRows; ++r) {
    const int row = static_cast<int>(r + 1);
    TTextRow texts = Grid[r].Texts();
    if (!Grd.RowTexts(row).SharesTexts(texts)) Grd.SetRowCells(row, std::move(texts), Grd.RowId(row));
  }
}

void TDBObject::SortFields() {
  if (Fields.size() > 1) sort(0, static_cast<int>(Fields.size()) - 1);
}

// The order of this quicksort decides which of two equal names GetFieldId meets: keep it as is.
void TDBObject::sort(int L, int R) {
  int i = L, j = R;
  const std::string pivot = Fields[static_cast<std::size_t>((L + R) / 2)].Name;
  do {
    while (CompareUtf16Order(Fields[static_cast<std::size_t>(i)].Name, pivot) < 0) ++i;
    while (CompareUtf16Order(pivot, Fields[static_cast<std::size_t>(j)].Name) < 0) --j;
    // Equality must count here: when i and j meet on one element, both still have to step past it,
    // or the outer loop would never end.
    if (i <= j) {
      std::swap(Fields[static_cast<std::size_t>(i)], Fields[static_cast<std::size_t>(j)]);
      ++i;
      --j;
    }
  } while (i <= j);
  if (L < j) sort(L, j);
  if (i < R) sort(i, R);
}

// Binary search, valid only while Fields is sorted by the same CompareUtf16Order. It returns the
// field's grid column, not its position in Fields. Among equal names, the one a midpoint hits
// first wins.
int TDBObject::GetFieldId(const std::string& FName) const {
  int lo = 0, hi = static_cast<int>(Fields.size()) - 1;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    int c = CompareUtf16Order(FName, Fields[static_cast<std::size_t>(mid)].Name);
    if (c > 0)
      lo = mid + 1;
    else if (c < 0)
      hi = mid - 1;
    else
      return static_cast<int>(Fields[static_cast<std::size_t>(mid)].id);
  }
  return -1;
}

// ---- program tree -------------------------------------------------------------------------------

TAction::~TAction() = default;

void TAction::Execute() {
  if (Child) Child->Execute();
}

namespace {

// Frees a chain that goes on through one member of its links in a loop, so its length costs no
// machine stack.
template <class Link, class T>
void FreeChain(std::unique_ptr<T> next, std::unique_ptr<T> Link::*member) {
  while (next) {
    auto* link = dynamic_cast<Link*>(next.get());
    // A node of another type ends the chain: after becomes null, and that last node is destroyed
    // by the assignment below.
    std::unique_ptr<T> after = link ? std::move(link->*member) : nullptr;
    next = std::move(after);  // destroys the link before, whose member is already taken
  }
}

}  // namespace

TContainer::~TContainer() { FreeChain(std::move(Child2), &TContainer::Child2); }

void TContainer::Execute() {
  TAction* node = this;
  while (node) {
    // Child2 may hold a plain statement instead of a container; it is then the last of the list
    // and is run directly.
    auto* c = dynamic_cast<TContainer*>(node);
    if (!c) {
      node->Execute();
      return;
    }
    if (c->Budget) c->Budget->Tick();
    if (c->Child) c->Child->Execute();
    node = c->Child2.get();
  }
}

TBinaryExpression::~TBinaryExpression() { FreeChain(std::move(Left), &TBinaryExpression::Left); }

TValue TBinaryExpression::Evaluate() {
  // Both operands are evaluated for every operator, AND and OR included, so a fault in the right
  // operand surfaces whatever the left one gave.
  if (Left->IsBinary()) return EvaluateChain();
  TValue acc = Left->Evaluate();
  ApplyTo(acc, Right->Evaluate());
  return acc;
}

TValue TBinaryExpression::EvaluateChain() {
  // Walk down the left spine, then apply the operators upward: left operands first, as written.
  // The links of a short chain stay on the machine stack; a long one's further links go on the heap.
  constexpr int kNear = 8;
  TBinaryExpression* near[kNear];
  int nearCount = 0;
  std::vector<TBinaryExpression*> far;
  TExpression* e = this;
  while (e->IsBinary()) {
    auto* link = static_cast<TBinaryExpression*>(e);
    if (nearCount < kNear)
      near[nearCount++] = link;
    else
      far.push_back(link);
    e = link->Left.get();
  }
  TValue acc = e->Evaluate();
  // The deepest links come last in the walk, so far is applied backwards before near. With ten
  // operators, near holds the top eight and far the two deepest: far[1], far[0], then near[7] down
  // to near[0]. For 10 - 3 - 2 this gives 7, then 5.
  for (auto it = far.rbegin(); it != far.rend(); ++it) {
    if (Budget) Budget->Tick();
    (*it)->ApplyTo(acc, (*it)->Right->Evaluate());
  }
  for (int k = nearCount; k-- > 0;) near[k]->ApplyTo(acc, near[k]->Right->Evaluate());
  return acc;
}

TValue TUnaryMinusExpression::Evaluate() { return Negate(SubExp->Evaluate()); }
TValue TNotExpression::Evaluate() { return LogicalNot(SubExp->Evaluate()); }

TSnapshotRow& TComplexVariablePointer::Row() {
  std::int32_t r = Y->Evaluate().ToInteger();
  const auto rows = DBObj->Grid.size();
  // The sign is tested first, since a negative row cast to an unsigned size would become a huge
  // number.
  if (r < 0 || static_cast<std::size_t>(r) >= rows)
    throw ERadu("Row " + std::to_string(r) + " is outside the table " + DBObj->Name + " (" +
                std::to_string(rows) + " rows)");
  TSnapshotRow& row = DBObj->Grid[static_cast<std::size_t>(r)];
  if (X < 0 || static_cast<std::size_t>(X) >= row.size())
    throw ERadu("Column " + std::to_string(X) + " is outside the table " + DBObj->Name);
  return row;
}

// Asking for the storage already takes a private copy of the cell, so this is for writing;
// Evaluate reads without one.
TStorage TComplexVariablePointer::Ptr() { return {nullptr, &Row().Cell(static_cast<std::size_t>(X))}; }

// Reading a cell leaves its row shared with the grid.
TValue TComplexVariablePointer::Evaluate() {
  return TValue::Text(std::string(Row()[static_cast<std::size_t>(X)]));
}

TIfAction::TIfAction(TAction* Par, std::unique_ptr<TExpression> Cond, std::unique_ptr<TAction> ThAct,
                     std::unique_ptr<TAction> ElAct)
    : TAction(Par), Condition(std::move(Cond)), ElseChild(std::move(ElAct)) {
  Child = std::move(ThAct);
}

TIfAction::~TIfAction() { FreeChain(std::move(ElseChild), &TIfAction::ElseChild); }

void TIfAction::Execute() {
  TIfAction* link = this;
  for (;;) {
    TValue c = link->Condition->Evaluate();
    // The branch is taken only if the condition compares equal to Boolean true; otherwise the else
    // side is tried.
    if (CompareValues(c, TValue::Boolean(true)) == 0) {
      if (link->Child) link->Child->Execute();
      return;
    }
    TAction* other = link->ElseChild.get();
    if (!other) return;
    auto* next = dynamic_cast<TIfAction*>(other);
    if (!next) {
      other->Execute();
      return;
    }
    link = next;
  }
}

void TSetValue::Execute() {
  // The value comes before the target, so if it fails, the row expression is not evaluated and no
  // cell is taken.
  TValue v = Value->Evaluate();
  TStorage s = Variable->Ptr();
  if (s.Value)
    *s.Value = std::move(v);
  else
    *s.Cell = ToString(v);
}

namespace {

void Accumulate(TVariablePointer& target, TExpression& value, TBinaryOp op) {
  // The target is resolved once and before the value, so a row expression inside it runs a single
  // time for both the read and the write.
  TStorage s = target.Ptr();
  if (s.Value) {
    // In place: a text that grows round by round is not copied each round.
    ApplyBinaryTo(op, *s.Value, value.Evaluate());
    return;
  }
  // A cell enters the operator as text, and the result is turned back into text.
  TValue old = TValue::Text(*s.Cell);
  TValue v = value.Evaluate();
  *s.Cell = ToString(ApplyBinary(op, old, v));
}

}  // namespace

void TIncValue::Execute() { Accumulate(*Variable, *Value, TBinaryOp::boPlus); }
void TDecValue::Execute() { Accumulate(*Variable, *Value, TBinaryOp::boMinus); }

TCycleFor::TCycleFor(TAction* Par, TValue* ii, std::unique_ptr<TExpression> F, std::unique_ptr<TExpression> T,
                     std::unique_ptr<TAction> Act, std::int32_t st)
    : TAction(Par), FromExpr(std::move(F)), ToExpr(std::move(T)), i(ii), step(st) {
  Child = std::move(Act);
  if (!i) {
    LocalVars.push_back(Variable{TValue(), "i"});
    // The pointer refers to an element of a vector, so LocalVars must not grow after this.
    i = &LocalVars[0].Value;
  }
}

void TCycleFor::Execute() {
  // Both bounds are evaluated once, before the counter is set, so the body cannot move the limit.
  // From 1 to 3 runs three rounds and leaves the counter at 4; from 3 to 1 runs none but still
  // sets it to 3.
  FromV = FromExpr->Evaluate().ToInteger();
  ToV = ToExpr->Evaluate().ToInteger();
  *i = TValue::Integer(FromV);
  const TValue limit = TValue::Integer(ToV);
  const TValue stepValue = TValue::Integer(step);
  // Past the largest integer the counter turns Real and the test ends the loop.
  while (CompareValues(*i, limit) <= 0) {
    if (Budget) Budget->Step();
    if (Child) Child->Execute();
    // The counter is read again after the body, so a script that assigns to it changes how many
    // rounds follow.
    ApplyBinaryTo(TBinaryOp::boPlus, *i, stepValue);
  }
}

}  // namespace korvane
