#include "RADU/Value.h"

#include <cmath>
#include <limits>

#include "RADU/RaduError.h"
#include "base/TextHelpers.h"

namespace korvane {

namespace {

[[noreturn]] void ConversionError(const std::string& text, const char* kind) {
  throw ERadu("Could not convert \"" + text + "\" into " + kind);
}

void CheckFinite(double v) {
  if (std::isnan(v)) throw ERadu("Invalid floating point operation");
  if (std::isinf(v)) throw ERadu("Floating point overflow");
}

// Rounds to the nearest integer, a half to the even neighbour, whatever the FPU mode.
std::int32_t RoundToInteger(double v) {
  double fl = std::floor(v);
  double diff = v - fl;
  double r = fl;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(fl, 2.0) != 0.0)) r = fl + 1.0;
  if (!(r >= -2147483648.0 && r <= 2147483647.0))
    throw ERadu("Value " + FormatFloat15(v) + " is outside the integer range");
  return static_cast<std::int32_t>(r);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool ParseDecimal(std::string_view s, double& out) {
  auto v = TryStrToFloat(s);
  if (!v || !std::isfinite(*v)) return false;
  out = *v;
  return true;
}

bool ReadIntegerText(std::string_view s, std::int32_t& out) {
  auto v = TryStrToInt(s);
  if (!v) return false;
  out = *v;
  return true;
}

enum class TPairGroup { pgEmpty, pgInteger, pgReal, pgText, pgBoolean };

// Sorts an operand pair into the group that decides how an operator acts on it.
TPairGroup PairGroup(TValueKind a, TValueKind b) {
  using K = TValueKind;
  if (a == K::vkEmpty && b == K::vkEmpty) return TPairGroup::pgEmpty;
  if (a == K::vkReal || b == K::vkReal) return TPairGroup::pgReal;
  if (a == K::vkInteger || b == K::vkInteger) {
    K other = a == K::vkInteger ? b : a;
    return other == K::vkText ? TPairGroup::pgReal : TPairGroup::pgInteger;
  }
  if (a == K::vkText || b == K::vkText) {
    K other = a == K::vkText ? b : a;
    return other == K::vkBoolean ? TPairGroup::pgBoolean : TPairGroup::pgText;
  }
  return TPairGroup::pgBoolean;  // Boolean with Boolean or Empty
}

// In a text pair an Empty operand counts as the empty text.
TValue AsText(const TValue& v) { return v.IsEmpty() ? TValue::Text(std::string()) : v; }

// The exact result of an integer operation other than "/", which gives a Real.
std::int64_t IntegerResult(TBinaryOp op, std::int64_t a, std::int64_t b) {
  switch (op) {
    case TBinaryOp::boPlus:
      return a + b;
    case TBinaryOp::boMinus:
      return a - b;
    case TBinaryOp::boMult:
      return a * b;
    case TBinaryOp::boDivDiv:
      if (b == 0) throw ERadu("Division by zero");
      return a / b;  // the smallest integer // -1 is the Real 2147483648
    case TBinaryOp::boMod:
      if (b == 0) throw ERadu("Division by zero");
      return a % b;
    case TBinaryOp::boAnd:
      return a & b;
    case TBinaryOp::boOr:
      return a | b;
    case TBinaryOp::boDiv:
      break;
  }
  return 0;
}

bool FitsInteger(std::int64_t r) {
  return r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max();
}

TValue IntegerOp(TBinaryOp op, std::int64_t a, std::int64_t b) {
  if (op == TBinaryOp::boDiv) {
    if (b == 0) throw ERadu("Division by zero");
    return TValue::Real(static_cast<double>(a) / static_cast<double>(b));
  }
  const std::int64_t r = IntegerResult(op, a, b);
  if (FitsInteger(r)) return TValue::Integer(static_cast<std::int32_t>(r));
  return TValue::Real(static_cast<double>(r));
}

TValue RealOp(TBinaryOp op, double a, double b) {
  switch (op) {
    case TBinaryOp::boPlus:
      return TValue::Real(a + b);
    case TBinaryOp::boMinus:
      return TValue::Real(a - b);
    case TBinaryOp::boMult:
      return TValue::Real(a * b);
    case TBinaryOp::boDiv:
      if (b == 0) throw ERadu("Division by zero");
      return TValue::Real(a / b);
    default:
      return TValue();
  }
}

// Whether a comparison holds, from the sign CompareValues gives.
bool CompareResult(TCompareOp op, int c) {
  switch (op) {
    case TCompareOp::coEqual:
      return c == 0;
    case TCompareOp::coNonEqual:
      return c != 0;
    case TCompareOp::coLess:
      return c < 0;
    case TCompareOp::coLessEqual:
      return c <= 0;
    case TCompareOp::coMore:
      return c > 0;
    case TCompareOp::coMoreEqual:
      return c >= 0;
  }
  return false;
}

bool IsRealOp(TBinaryOp op) {
  return op == TBinaryOp::boPlus || op == TBinaryOp::boMinus || op == TBinaryOp::boMult ||
         op == TBinaryOp::boDiv;
}

}  // namespace

TValue TValue::Integer(std::int32_t v) {
  TValue r;
  r.kind_ = TValueKind::vkInteger;
  r.int_ = v;
  return r;
}

TValue TValue::Real(double v) {
  CheckFinite(v);
  TValue r;
  r.kind_ = TValueKind::vkReal;
  r.real_ = v;
  return r;
}

TValue TValue::Text(std::string v) {
  if (v.size() > kMaxScriptText) throw ERadu("Text too long");
  TValue r;
  r.kind_ = TValueKind::vkText;
  r.text_ = std::move(v);
  return r;
}

TValue TValue::Boolean(bool v) {
  TValue r;
  r.kind_ = TValueKind::vkBoolean;
  r.bool_ = v;
  return r;
}

bool operator==(const TValue& a, const TValue& b) {
  if (a.kind_ != b.kind_) return false;
  switch (a.kind_) {
    case TValueKind::vkEmpty:
      return true;
    case TValueKind::vkInteger:
      return a.int_ == b.int_;
    case TValueKind::vkReal:
      return a.real_ == b.real_;
    case TValueKind::vkText:
      return a.text_ == b.text_;
    case TValueKind::vkBoolean:
      return a.bool_ == b.bool_;
  }
  return false;
}

bool TextToNumber(std::string_view text, double& out) {
  std::string_view s = TrimBlanks(text);
  std::int32_t iv = 0;
  if (ReadIntegerText(s, iv)) {
    out = iv;
    return true;
  }
  return ParseDecimal(s, out);
}

std::int32_t TValue::ToInteger() const {
  switch (kind_) {
    case TValueKind::vkEmpty:
      return 0;
    case TValueKind::vkInteger:
      return int_;
    case TValueKind::vkReal:
      return RoundToInteger(real_);
    case TValueKind::vkBoolean:
      return bool_ ? -1 : 0;
    case TValueKind::vkText: {
      std::int32_t iv = 0;
      if (ReadIntegerText(TrimBlanks(text_), iv)) return iv;
      double d = 0;
      if (!ParseDecimal(TrimBlanks(text_), d)) ConversionError(text_, "an integer");
      return RoundToInteger(d);
    }
  }
  return 0;
}

double TValue::ToReal() const {
  switch (kind_) {
    case TValueKind::vkEmpty:
      return 0;
    case TValueKind::vkInteger:
      return int_;
    case TValueKind::vkReal:
      return real_;
    case TValueKind::vkBoolean:
      return bool_ ? -1.0 : 0.0;
    case TValueKind::vkText: {
      double d = 0;
      if (!TextToNumber(text_, d)) ConversionError(text_, "a number");
      return d;
    }
  }
  return 0;
}

bool TValue::ToBoolean() const {
  switch (kind_) {
    case TValueKind::vkEmpty:
      return false;
    case TValueKind::vkInteger:
      return int_ != 0;
    case TValueKind::vkReal:
      return real_ != 0;
    case TValueKind::vkBoolean:
      return bool_;
    case TValueKind::vkText: {
      std::string_view s = TrimBlanks(text_);
      if (EqualsNoCase(s, "True")) return true;
      if (EqualsNoCase(s, "False")) return false;
      double d = 0;
      if (!TextToNumber(s, d)) ConversionError(text_, "a Boolean");
      return d != 0;
    }
  }
  return false;
}

std::string TValue::ToString() const {
  switch (kind_) {
    case TValueKind::vkEmpty:
      return std::string();
    case TValueKind::vkInteger:
      return std::to_string(int_);
    case TValueKind::vkReal:
      return FormatFloat15(real_);
    case TValueKind::vkBoolean:
      return bool_ ? "T" : "F";
    case TValueKind::vkText:
      return text_;
  }
  return std::string();
}

TValue ApplyBinary(TBinaryOp op, const TValue& left, const TValue& right) {
  switch (PairGroup(left.Kind(), right.Kind())) {
    case TPairGroup::pgEmpty:
      if (op == TBinaryOp::boDiv || op == TBinaryOp::boDivDiv || op == TBinaryOp::boMod)
        throw ERadu("Division by zero");
      return TValue();
    case TPairGroup::pgInteger:
      return IntegerOp(op, left.ToInteger(), right.ToInteger());
    case TPairGroup::pgReal:
      if (IsRealOp(op)) {
        double a = left.ToReal();  // left first: its conversion error is the one reported
        return RealOp(op, a, right.ToReal());
      }
      break;
    case TPairGroup::pgText: {
      TValue a = AsText(left), b = AsText(right);
      if (op == TBinaryOp::boPlus) {
        if (a.TextValue().size() + b.TextValue().size() > kMaxScriptText) throw ERadu("Text too long");
        return TValue::Text(a.TextValue() + b.TextValue());
      }
      if (IsRealOp(op)) {
        double x = a.ToReal();
        return RealOp(op, x, b.ToReal());
      }
      std::int32_t x = a.ToInteger();
      return IntegerOp(op, x, b.ToInteger());
    }
    case TPairGroup::pgBoolean:
      if (op == TBinaryOp::boAnd || op == TBinaryOp::boOr) {
        bool a = left.ToBoolean();
        bool b = right.ToBoolean();
        return TValue::Boolean(op == TBinaryOp::boAnd ? (a && b) : (a || b));
      }
      if (IsRealOp(op)) {
        double a = left.ToReal();
        return RealOp(op, a, right.ToReal());
      }
      break;
  }
  // "//", "%", TA and E on a real or Boolean pair: both operands as integers.
  std::int32_t a = left.ToInteger();
  return IntegerOp(op, a, right.ToInteger());
}

void ApplyBinaryTo(TBinaryOp op, TValue& left, const TValue& right) {
  using K = TValueKind;
  if (left.kind_ == K::vkInteger && right.kind_ == K::vkInteger && op != TBinaryOp::boDiv) {
    const std::int64_t r = IntegerResult(op, left.int_, right.int_);
    if (FitsInteger(r)) {
      left.int_ = static_cast<std::int32_t>(r);
      return;
    }
  } else if (op == TBinaryOp::boPlus && PairGroup(left.kind_, right.kind_) == TPairGroup::pgText) {
    // Empty counts as the empty text.
    const std::size_t have = left.IsEmpty() ? 0 : left.text_.size();
    const std::size_t more = right.IsEmpty() ? 0 : right.text_.size();
    if (have + more > kMaxScriptText) throw ERadu("Text too long");
    left.kind_ = K::vkText;
    if (more != 0) left.text_.append(right.text_);
    return;
  }
  left = ApplyBinary(op, left, right);
}

void ApplyCompareTo(TCompareOp op, TValue& left, const TValue& right) {
  const bool result = CompareResult(op, CompareValues(left, right));
  if (left.kind_ == TValueKind::vkText) {
    left = TValue::Boolean(result);  // lets the text go
    return;
  }
  left.kind_ = TValueKind::vkBoolean;
  left.bool_ = result;
}

int CompareValues(const TValue& left, const TValue& right) {
  auto sign = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
  switch (PairGroup(left.Kind(), right.Kind())) {
    case TPairGroup::pgEmpty:
      return 0;
    case TPairGroup::pgInteger:
      return sign(left.ToInteger(), right.ToInteger());
    case TPairGroup::pgReal: {
      double a = left.ToReal();
      return sign(a, right.ToReal());
    }
    case TPairGroup::pgText: {
      TValue a = AsText(left), b = AsText(right);
      return CompareUtf16Order(a.TextValue(), b.TextValue());
    }
    case TPairGroup::pgBoolean: {
      int a = left.ToBoolean() ? 1 : 0;  // False before True
      return sign(a, right.ToBoolean() ? 1 : 0);
    }
  }
  return 0;
}

TValue ApplyCompare(TCompareOp op, const TValue& left, const TValue& right) {
  return TValue::Boolean(CompareResult(op, CompareValues(left, right)));
}

TValue Negate(const TValue& v) {
  switch (v.Kind()) {
    case TValueKind::vkEmpty:
      return TValue::Integer(0);
    // The smallest integer has no positive counterpart and stays as it is.
    case TValueKind::vkInteger:
      return TValue::Integer(static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v.IntegerValue())));
    case TValueKind::vkReal:
      return TValue::Real(-v.RealValue());
    case TValueKind::vkText:
      return TValue::Real(-v.ToReal());
    case TValueKind::vkBoolean:
      return TValue::Integer(v.BooleanValue() ? -1 : 0);
  }
  return TValue();
}

TValue LogicalNot(const TValue& v) {
  switch (v.Kind()) {
    case TValueKind::vkEmpty:
      return TValue::Integer(-1);
    case TValueKind::vkInteger:
      return TValue::Integer(~v.IntegerValue());
    case TValueKind::vkReal:
      return TValue::Integer(~v.ToInteger());
    case TValueKind::vkBoolean:
      return TValue::Boolean(!v.BooleanValue());
    case TValueKind::vkText: {
      double d = 0;
      if (TextToNumber(v.TextValue(), d)) return TValue::Integer(~v.ToInteger());
      std::string_view s = TrimBlanks(v.TextValue());
      if (EqualsNoCase(s, "True")) return TValue::Boolean(false);
      if (EqualsNoCase(s, "False")) return TValue::Boolean(true);
      ConversionError(v.TextValue(), "an integer");
    }
  }
  return TValue();
}

}  // namespace korvane
