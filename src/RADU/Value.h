#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvane {

// The kinds a script value can have.
enum class TValueKind : std::uint8_t { vkEmpty, vkInteger, vkReal, vkText, vkBoolean };

// The binary operators, by their RADU spelling: + - * / // % TA(TATA) E.
enum class TBinaryOp : std::uint8_t { boPlus, boMinus, boMult, boDiv, boDivDiv, boMod, boAnd, boOr };
// The comparisons: = <> < <= > >=.
enum class TCompareOp : std::uint8_t { coEqual, coNonEqual, coLess, coLessEqual, coMore, coMoreEqual };

// A script value: what expressions compute with. Texts are UTF-8. Every rule that can fail
// throws ERadu with the message the run stops with.
class TValue {
 public:
  TValue() = default;  // Empty
  static TValue Integer(std::int32_t v);
  static TValue Real(double v);  // throws ERadu for an infinite or not-a-number value
  static TValue Text(std::string v);
  static TValue Boolean(bool v);

  TValueKind Kind() const { return kind_; }
  bool IsEmpty() const { return kind_ == TValueKind::vkEmpty; }

  // The stored datum of the value's own kind (no conversion; only valid for that kind).
  std::int32_t IntegerValue() const { return int_; }
  double RealValue() const { return real_; }
  const std::string& TextValue() const { return text_; }
  bool BooleanValue() const { return bool_; }

  // Conversions where an operator needs another kind.
  std::int32_t ToInteger() const;  // Real and Text rounded half to even; outside 32 bits: error
  double ToReal() const;
  bool ToBoolean() const;
  // The text the value becomes in a cell: Real in the general form with at most 15 significant
  // digits, Boolean "T" or "F", Empty "".
  std::string ToString() const;

  friend bool operator==(const TValue& a, const TValue& b);  // same kind and datum (for tests)
  friend void ApplyBinaryTo(TBinaryOp op, TValue& left, const TValue& right);
  friend void ApplyCompareTo(TCompareOp op, TValue& left, const TValue& right);

 private:
  TValueKind kind_ = TValueKind::vkEmpty;
  std::int32_t int_ = 0;
  double real_ = 0;
  bool bool_ = false;
  std::string text_;
};

// Longest text a script may build; a longer concatenation is an error, not an exhausted memory.
inline constexpr std::size_t kMaxScriptText = std::size_t{1} << 24;

TValue ApplyBinary(TBinaryOp op, const TValue& left, const TValue& right);
TValue ApplyCompare(TCompareOp op, const TValue& left, const TValue& right);
// left := ApplyBinary(op, left, right) and left := ApplyCompare(op, left, right), in place, for the
// links of an operator chain: "+" of a text pair appends to left's text, so a chain of
// concatenations costs the length of its result.
void ApplyBinaryTo(TBinaryOp op, TValue& left, const TValue& right);
void ApplyCompareTo(TCompareOp op, TValue& left, const TValue& right);
TValue Negate(const TValue& v);      // prefix "-"
TValue LogicalNot(const TValue& v);  // prefix AN

// -1, 0 or 1: how two values compare by the comparison rules.
int CompareValues(const TValue& left, const TValue& right);

// The number a text spells: optional blanks around it, the integer forms of the program's integer
// texts ("-12", "$1F", "0x1F") or a decimal number with "." and an optional exponent. False when
// the text spells no number.
bool TextToNumber(std::string_view text, double& out);

}  // namespace korvane
