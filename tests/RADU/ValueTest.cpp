/*
 * Checks the arithmetic, logic, comparison, conversion and text rules of the script value type,
 * mostly through tables of cases. Show turns a result into a short string that carries both its
 * kind and its text, so one string comparison checks the two together, and a rule that throws
 * becomes the word "error". Binary operators and comparisons run through a returning form and an
 * in-place form, and both must give the same expected string. The last test leaves the tables to
 * check the length limit on texts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "RADU/RaduError.h"
#include "RADU/Value.h"

namespace korvane {
namespace {

// The two ends of the Integer kind. Sums, differences and products that pass either end are
// expected as a Real and not wrapped: kMax + 1 gives "R:2147483648".
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// One-letter makers keep each table row on a single short line; E() is a default-constructed
// value, whose kind is Empty.
TValue E() { return TValue(); }
TValue I(std::int32_t v) { return TValue::Integer(v); }
TValue R(double v) { return TValue::Real(v); }
TValue T(const char* v) { return TValue::Text(v); }
TValue B(bool v) { return TValue::Boolean(v); }

// "I:5", "R:3.5", "T:abc", "B:T", "E", or "error" when the rule throws.
std::string Show(const std::function<TValue()>& f) {
  try {
    // The call sits inside the try so that an ERadu thrown while computing is turned into "error".
    // An exception of an unrelated type is not caught here and fails the test.
    TValue v = f();
    // The kind comes from the result, because the text alone can't tell kinds apart: Integer 75
    // and Real 75 both print "75" but show as "I:75" and "R:75".
    switch (v.Kind()) {
      case TValueKind::vkEmpty:
        // An Empty value has no text part, so it differs from an empty text, which shows as "T:".
        return "E";
      case TValueKind::vkInteger:
        return "I:" + v.ToString();
      case TValueKind::vkReal:
        return "R:" + v.ToString();
      case TValueKind::vkText:
        return "T:" + v.ToString();
      case TValueKind::vkBoolean:
        return "B:" + v.ToString();
    }
  } catch (const ERadu&) {
    return "error";
  }
  // Reached only when Kind() is none of the listed values. "?" matches no expected string, so such
  // a case fails.
  return "?";
}

struct BinaryCase {
  TBinaryOp op;
  TValue left, right;
  const char* expected;
};

TEST(RaduValue, BinaryOperatorsOverEachPairOfKinds) {
  using O = TBinaryOp;
  // True counts as -1, so 7 + True is 6. For "//" both operands are rounded first: 7.5 becomes 8
  // and 8 // 2 is 4, while 6.5 becomes 6. An operand too big for an Integer, as 1e10, is an error,
  // but kMin // -1 has fitting operands and only its quotient overflows, so it gives a Real. For
  // kMin % -1 the plain C++ operator has no defined result on 32 bits; the rule here is 0.
  const std::vector<BinaryCase> cases = {
      // "+": Empty pair, integer pair (with Empty and Boolean), overflow into a Real
      {O::boPlus, E(), E(), "E"},
      {O::boPlus, I(7), E(), "I:7"},
      {O::boPlus, I(0), B(true), "I:-1"},
      {O::boPlus, I(7), B(true), "I:6"},
      {O::boPlus, I(7), I(2), "I:9"},
      {O::boPlus, I(kMax), I(1), "R:2147483648"},
      {O::boPlus, I(kMax), I(0), "I:2147483647"},
      {O::boPlus, I(kMin), I(-1), "R:-2147483649"},
      // real pair: a Real with anything, Integer with Text
      {O::boPlus, R(2.5), E(), "R:2.5"},
      {O::boPlus, R(2.5), T("1.5"), "R:4"},
      {O::boPlus, R(2.5), B(true), "R:1.5"},
      {O::boPlus, I(1), T("2"), "R:3"},
      {O::boPlus, T("a"), I(1), "error"},
      // text pair concatenates, Empty as the empty text
      {O::boPlus, T("1"), T("2"), "T:12"},
      {O::boPlus, T("x"), E(), "T:x"},
      {O::boPlus, E(), T("a"), "T:a"},
      // Boolean pair sums as reals
      {O::boPlus, B(true), B(true), "R:-2"},
      {O::boPlus, B(true), T("2"), "R:1"},
      {O::boPlus, B(true), E(), "R:-1"},
      {O::boPlus, T("a"), B(true), "error"},
      // "-"
      {O::boMinus, E(), E(), "E"},
      {O::boMinus, I(5), I(7), "I:-2"},
      {O::boMinus, I(kMin), I(1), "R:-2147483649"},
      {O::boMinus, T("1"), T("2"), "R:-1"},
      {O::boMinus, T("a"), I(1), "error"},
      {O::boMinus, E(), T("5"), "error"},
      {O::boMinus, B(false), B(true), "R:1"},
      // "*"
      {O::boMult, E(), E(), "E"},
      {O::boMult, I(-3), I(4), "I:-12"},
      {O::boMult, I(65536), I(65536), "R:4294967296"},
      {O::boMult, I(kMin), I(-1), "R:2147483648"},
      {O::boMult, T("2"), T("3"), "R:6"},
      {O::boMult, R(1e308), I(10), "error"},
      // "/": always a Real, every zero divisor an error
      {O::boDiv, I(7), I(2), "R:3.5"},
      {O::boDiv, I(1), I(0), "error"},
      {O::boDiv, E(), E(), "error"},
      {O::boDiv, R(1), E(), "error"},
      {O::boDiv, B(true), B(true), "R:1"},
      {O::boDiv, T("1"), T("4"), "R:0.25"},
      {O::boDiv, R(1e-300), R(1e300), "R:0"},
      // "//": truncating, operands rounded half to even
      {O::boDivDiv, I(7), I(2), "I:3"},
      {O::boDivDiv, I(-7), I(2), "I:-3"},
      {O::boDivDiv, R(7.5), I(2), "I:4"},
      {O::boDivDiv, R(6.5), I(1), "I:6"},
      {O::boDivDiv, I(kMin), I(-1), "R:2147483648"},
      {O::boDivDiv, I(1), I(0), "error"},
      {O::boDivDiv, E(), E(), "error"},
      {O::boDivDiv, T("9"), T("2"), "I:4"},
      {O::boDivDiv, B(true), I(1), "I:-1"},
      {O::boDivDiv, B(true), B(true), "I:1"},
      {O::boDivDiv, R(1e10), I(1), "error"},
      // "%": the sign of the left operand
      {O::boMod, I(-7), I(2), "I:-1"},
      {O::boMod, I(7), I(-2), "I:1"},
      {O::boMod, I(kMin), I(-1), "I:0"},
      {O::boMod, I(5), I(0), "error"},
      {O::boMod, E(), E(), "error"},
      // TA: bitwise on numbers, logical on Booleans
      {O::boAnd, B(true), I(5), "I:5"},
      {O::boAnd, B(true), B(true), "B:T"},
      {O::boAnd, B(true), B(false), "B:F"},
      {O::boAnd, I(6), I(3), "I:2"},
      {O::boAnd, R(2.5), I(3), "I:2"},
      {O::boAnd, T("6"), T("3"), "I:2"},
      {O::boAnd, B(true), T("False"), "B:F"},
      {O::boAnd, B(true), E(), "B:F"},
      {O::boAnd, E(), E(), "E"},
      // E
      {O::boOr, I(4), I(1), "I:5"},
      {O::boOr, B(false), B(true), "B:T"},
      {O::boOr, E(), E(), "E"},
      {O::boOr, B(true), T("abc"), "error"},
  };
  for (const auto& c : cases) {
    // The lambda captures by reference, which is fine because Show runs it before returning, while
    // c still exists.
    std::string got = Show([&] { return ApplyBinary(c.op, c.left, c.right); });
    EXPECT_EQ(got, c.expected) << "op " << static_cast<int>(c.op) << " on " << c.left.ToString() << " and "
                               << c.right.ToString();
    // The in-place form of the links of a chain gives the same.
    std::string inPlace = Show([&] {
      // The in-place form writes its result over the left operand, so it works on a copy; c.left
      // is const and is still needed for the failure text.
      TValue v = c.left;
      ApplyBinaryTo(c.op, v, c.right);
      // Skipped when the operator throws. What v holds after a failure is checked only for a
      // refused append, in the length test below.
      return v;
    });
    EXPECT_EQ(inPlace, c.expected) << "in place: op " << static_cast<int>(c.op) << " on " << c.left.ToString()
                                   << " and " << c.right.ToString();
  }
}

TEST(RaduValue, UnaryOperators) {
  struct Case {
    bool minus;
    TValue v;
    const char* expected;
  };
  // On numbers LogicalNot flips the bits, which equals -v - 1: 5 gives -6 and 0 gives -1. A Real
  // is rounded first, so 2.5 becomes 2 and then -3. A text spelling true or false, in either case
  // of letters, is treated as a Boolean, and another text must be a number. Negating kMin stays
  // the Integer kMin, unlike kMin * -1 above, which gives a Real.
  const std::vector<Case> cases = {
      {true, I(5), "I:-5"},       {true, I(kMin), "I:-2147483648"},
      {true, R(2.5), "R:-2.5"},   {true, T("3"), "R:-3"},
      {true, B(true), "I:-1"},    {true, B(false), "I:0"},
      {true, E(), "I:0"},         {true, T("a"), "error"},
      {false, B(true), "B:F"},    {false, I(0), "I:-1"},
      {false, I(1), "I:-2"},      {false, R(2.5), "I:-3"},
      {false, T("5"), "I:-6"},    {false, T("true"), "B:F"},
      {false, T("FALSE"), "B:T"}, {false, T("x"), "error"},
      {false, E(), "I:-1"},       {false, R(3e9), "error"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Show([&] { return c.minus ? Negate(c.v) : LogicalNot(c.v); }), c.expected)
        << (c.minus ? "- " : "AN ") << c.v.ToString();
}

TEST(RaduValue, ConversionToInteger) {
  struct Case {
    TValue v;
    const char* expected;
  };
  // Rounding is half to even and comes before the range check. -2147483648.4 rounds to kMin and
  // fits; 2147483647.5 lies between an odd and an even number, goes to the even 2147483648 and is
  // too big. Texts follow the same path, so "7.5" gives 8. Blanks around a number and the
  // hexadecimal prefixes $ and 0x are accepted, but trailing letters or a decimal comma are not.
  const std::vector<Case> cases = {
      {R(2.5), "I:2"},
      {R(3.5), "I:4"},
      {R(-2.5), "I:-2"},
      {R(-3.5), "I:-4"},
      {R(2.4999), "I:2"},
      {R(0.5), "I:0"},
      {R(1.5), "I:2"},
      {T("7.5"), "I:8"},
      {T(" 12 "), "I:12"},
      {T("-3"), "I:-3"},
      {T("$1F"), "I:31"},
      {T("0x10"), "I:16"},
      {T("1e3"), "I:1000"},
      {T("abc"), "error"},
      {T(""), "error"},
      {T("12abc"), "error"},
      {T("1,5"), "error"},
      {R(2147483647.5), "error"},
      {R(-2147483648.4), "I:-2147483648"},
      {T("2147483648"), "error"},
      {B(true), "I:-1"},
      {B(false), "I:0"},
      {E(), "I:0"},
  };
  // I() only wraps the plain integer so that Show can print it; an error comes from ToInteger.
  for (const auto& c : cases)
    EXPECT_EQ(Show([&] { return I(c.v.ToInteger()); }), c.expected) << c.v.ToString();
}

TEST(RaduValue, ConversionToRealAndBoolean) {
  // Each value carries two expectations, since a text may be valid for one conversion and not for
  // the other: "TRUE" is a Boolean but no number.
  struct Case {
    TValue v;
    const char* real;
    const char* boolean;
  };
  // "nan" and "inf" must be errors although the C library's strtod would read them, and "1e999" is
  // an error because it exceeds the range of a double.
  const std::vector<Case> cases = {
      {T("1.5e3"), "R:1500", "B:T"}, {T(".5"), "R:0.5", "B:T"},      {T("0"), "R:0", "B:F"},
      {T("TRUE"), "error", "B:T"},   {T("false"), "error", "B:F"},   {T("yes"), "error", "error"},
      {T(""), "error", "error"},     {T("1e999"), "error", "error"}, {R(0), "R:0", "B:F"},
      {I(-1), "R:-1", "B:T"},        {I(2), "R:2", "B:T"},           {B(true), "R:-1", "B:T"},
      {E(), "R:0", "B:F"},           {T("nan"), "error", "error"},   {T("inf"), "error", "error"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Show([&] { return R(c.v.ToReal()); }), c.real) << c.v.ToString();
    EXPECT_EQ(Show([&] { return B(c.v.ToBoolean()); }), c.boolean) << c.v.ToString();
  }
}

TEST(RaduValue, ComparisonsAcrossKinds) {
  using C = TCompareOp;
  struct Case {
    C op;
    TValue left, right;
    const char* expected;
  };
  // The pair of kinds decides how values are compared. Two texts go by character code, so "B" (66)
  // is less than "a" (97) and case matters. Two Booleans put True above False, yet True against
  // Integer 0 is -1 against 0 and so is less. Empty equals 0, the empty text and False alike.
  const std::vector<Case> cases = {
      {C::coLess, T("10"), T("9"), "B:T"},  // two texts: as texts
      {C::coLess, I(10), T("9"), "B:F"},    // a number and a text: as numbers
      {C::coEqual, T("abc"), T("ABC"), "B:F"}, {C::coLess, T("B"), T("a"), "B:T"},
      {C::coLess, T("ab"), T("abc"), "B:T"},   {C::coMore, T("abc"), T("ab"), "B:T"},
      {C::coEqual, E(), E(), "B:T"},           {C::coEqual, E(), I(0), "B:T"},
      {C::coEqual, E(), T(""), "B:T"},         {C::coLess, E(), T("a"), "B:T"},
      {C::coEqual, E(), B(false), "B:T"},      {C::coMore, B(true), B(false), "B:T"},
      {C::coEqual, B(true), T("true"), "B:T"}, {C::coEqual, B(true), I(-1), "B:T"},
      {C::coLess, B(true), I(0), "B:T"},  // as integers: True is -1
      {C::coEqual, B(true), R(-1), "B:T"},     {C::coEqual, I(1), T("1.0"), "B:T"},
      {C::coMore, R(2.5), I(2), "B:T"},        {C::coNonEqual, I(3), I(3), "B:F"},
      {C::coLessEqual, I(3), I(3), "B:T"},     {C::coMoreEqual, I(2), I(3), "B:F"},
      {C::coLess, T("x"), I(1), "error"},      {C::coEqual, B(true), T("maybe"), "error"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Show([&] { return ApplyCompare(c.op, c.left, c.right); }), c.expected)
        << static_cast<int>(c.op) << " " << c.left.ToString() << " " << c.right.ToString();
    EXPECT_EQ(Show([&] {
                TValue v = c.left;
                // The Boolean answer replaces the left operand, so v may change kind here, for
                // example from Text to Boolean.
                ApplyCompareTo(c.op, v, c.right);
                return v;
              }),
              c.expected)
        << "in place: " << static_cast<int>(c.op) << " " << c.left.ToString() << " " << c.right.ToString();
  }
}

TEST(RaduValue, ToStringOfEachKind) {
  struct Case {
    TValue v;
    const char* text;
  };
  // Reals print with up to 15 significant digits, which hides binary noise: 0.1 + 0.2 is
  // 0.30000000000000004 as a double but prints "0.3". 123456789012345 has just 15 digits and stays
  // plain, while 1e20 takes an exponent, written without a plus sign.
  const std::vector<Case> cases = {
      {I(-5), "-5"},
      {I(kMin), "-2147483648"},
      {R(75), "75"},
      {R(0.5), "0.5"},
      {R(2147483648.0), "2147483648"},
      {R(1.0 / 3), "0.333333333333333"},
      {R(-1.5), "-1.5"},
      {R(123456789012345.0), "123456789012345"},
      {R(0.1 + 0.2), "0.3"},
      {R(1e20), "1E20"},
      {B(true), "T"},
      {B(false), "F"},
      {E(), ""},
      {T("70x"), "70x"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.v.ToString(), c.text);
}

TEST(RaduValue, TextsHaveABoundedLength) {
  // A text of exactly kMaxScriptText characters is still allowed; the limit applies to the length
  // of the result, so adding "" passes and adding "a" throws.
  TValue big = TValue::Text(std::string(kMaxScriptText, 'a'));
  EXPECT_THROW(ApplyBinary(TBinaryOp::boPlus, big, T("a")), ERadu);
  EXPECT_EQ(ApplyBinary(TBinaryOp::boPlus, big, T("")).TextValue().size(), kMaxScriptText);
  TValue grown = T("a");
  EXPECT_THROW(ApplyBinaryTo(TBinaryOp::boPlus, grown, big), ERadu);
  EXPECT_EQ(grown, T("a"));  // a refused append leaves the text as it was
  // Left and right are the same object here, so the append must cope with its source growing while
  // it is read: "a" becomes "aa".
  ApplyBinaryTo(TBinaryOp::boPlus, grown, grown);
  ApplyBinaryTo(TBinaryOp::boPlus, grown, E());
  EXPECT_EQ(grown, T("aa"));
}

}  // namespace
}  // namespace korvane
