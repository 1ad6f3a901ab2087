/*
 * Applies the calculator's binary and unary operators to typed values. Each Apply function
 * branches on the left operand's kind, then checks the right operand and the operator text, and
 * calls Fail with a message whenever they do not fit. Two integers use checked 32-bit arithmetic
 * through the GCC and Clang overflow builtins; a mix of integer and float is computed in double.
 * Strings compare by their ANSI bytes, and a left operand of kind erkNone, erkError or
 * erkAggregateText comes back unchanged.
 */
#include "controls/calculator/calculator_operators.h"

#include <cmath>
#include <cstdint>

#include "controls/calculator/calculator_errors.h"
#include "platform/text/ansi_codec.h"
#include "platform/text/rounding.h"

namespace m = calc_messages;

namespace {

bool PassesThrough(const TExpResult& left)
{
    return left.Kind == erkNone || left.Kind == erkError || left.Kind == erkAggregateText;
}

// Marked noreturn so that the functions below may end on Fail without a return statement.
[[noreturn]] void Fail(const char* message)
{
    throw ECalcError(message);
}

void RequireNumeric(const TExpResult& right)
{
    if (!IsNumeric(right))
        Fail(m::IncompatibleTypes);
}

// A 32-bit sum, difference or product; one that does not fit fails.
template <class Op>
TExpResult CheckedInteger(Op op, std::int32_t a, std::int32_t b)
{
    std::int32_t r = 0;
    if (op(a, b, &r))
        Fail(m::IntegerOverflow);
    return IntegerResult(r);
}

bool Add(std::int32_t a, std::int32_t b, std::int32_t* r)
{
    return __builtin_add_overflow(a, b, r);
}

bool Subtract(std::int32_t a, std::int32_t b, std::int32_t* r)
{
    return __builtin_sub_overflow(a, b, r);
}

bool Multiply(std::int32_t a, std::int32_t b, std::int32_t* r)
{
    return __builtin_mul_overflow(a, b, r);
}

// Needs only operator<, so it also serves booleans, doubles and unsigned byte views.
template <class T>
int Order(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Any operator text not matched above is taken as ">=".
bool Holds(std::string_view op, int order)
{
    if (op == "=")
        return order == 0;
    if (op == "<>")
        return order != 0;
    if (op == "<")
        return order < 0;
    if (op == ">")
        return order > 0;
    if (op == "<=")
        return order <= 0;
    return order >= 0;
}

TExpResult IntegerProduct(std::string_view op, std::int32_t a, std::int32_t b)
{
    if (op == "*")
        return CheckedInteger(Multiply, a, b);
    if (op == "AND")
        return IntegerResult(a & b);
    // Shifts are logical on the unsigned bits, with the count taken modulo 32: 1 SHL 33 is 2, and
    // -1 SHR 28 is 15.
    if (op == "SHL" || op == "SHR") {
        auto bits = static_cast<std::uint32_t>(a);
        unsigned shift = static_cast<std::uint32_t>(b) % 32;
        return IntegerResult(static_cast<std::int32_t>(op == "SHL" ? bits << shift : bits >> shift));
    }
    // Zero is checked before "/" as well, so 1 / 0 with integers fails instead of yielding an
    // infinite float.
    if (b == 0)
        Fail(m::DivisionByZero);
    // "/" always gives a float, so 7 / 2 is 3.5.
    if (op == "/")
        return FloatResult(static_cast<double>(a) / b);
    // The only quotient beyond 32 bits: -2147483648 by -1.
    if (a == INT32_MIN && b == -1)
        Fail(m::IntegerOverflow);
    // C++ division truncates toward zero and the remainder takes the dividend's sign: -7 DIV 2 is
    // -3 and -7 MOD 2 is -1.
    return IntegerResult(op == "DIV" ? a / b : a % b);
}

// Only "*" and "/" reach this point; callers refuse DIV, MOD and the others for floats.
TExpResult FloatProduct(std::string_view op, double a, double b)
{
    if (op == "*")
        return FloatResult(a * b);
    if (b == 0)
        Fail(m::DivisionByZero);
    return FloatResult(a / b);
}

} // namespace

int CompareAnsiStrings(const std::string& a, const std::string& b)
{
    std::string x = Utf8ToAnsi(a);
    std::string y = Utf8ToAnsi(b);
    // Bytes compare as unsigned values.
    return Order(std::basic_string_view<unsigned char>(reinterpret_cast<const unsigned char*>(x.data()), x.size()),
                 std::basic_string_view<unsigned char>(reinterpret_cast<const unsigned char*>(y.data()), y.size()));
}

TExpResult ApplyComparison(std::string_view op, const TExpResult& left, const TExpResult& right)
{
    if (PassesThrough(left))
        return left;
    // Order on bools makes False less than True.
    if (left.Kind == erkBoolean && right.Kind == erkBoolean)
        return BooleanResult(Holds(op, Order(left.BoolValue, right.BoolValue)));
    if (left.Kind == erkString && right.Kind == erkString)
        return BooleanResult(Holds(op, CompareAnsiStrings(left.StrValue, right.StrValue)));
    // Two integers are compared exactly before the mixed case turns them into doubles.
    if (left.Kind == erkInteger && right.Kind == erkInteger)
        return BooleanResult(Holds(op, Order(left.IntValue, right.IntValue)));
    if (IsNumeric(left) && IsNumeric(right))
        return BooleanResult(Holds(op, Order(NumericValue(left), NumericValue(right))));
    if (left.Kind == erkDateTime && right.Kind == erkDateTime)
        return BooleanResult(Holds(op, Order(left.DateValue, right.DateValue)));
    Fail(m::IncompatibleTypes);
}

TExpResult ApplySum(std::string_view op, const TExpResult& left, const TExpResult& right)
{
    const bool additive = op == "+" || op == "-";
    switch (left.Kind) {
    case erkBoolean:
        if (right.Kind != erkBoolean)
            Fail(m::IncompatibleTypes);
        if (additive)
            Fail(m::BadBooleanOperation);
        // For booleans, any sum operator other than OR gives exclusive or, written as inequality.
        return BooleanResult(op == "OR" ? (left.BoolValue || right.BoolValue) : (left.BoolValue != right.BoolValue));
    case erkString:
        if (right.Kind != erkString)
            Fail(m::IncompatibleTypes);
        if (op != "+")
            Fail(m::BadStringOperation);
        return StringResult(left.StrValue + right.StrValue);
    case erkInteger:
    case erkFloat:
        RequireNumeric(right);
        if (left.Kind == erkInteger && right.Kind == erkInteger) {
            if (op == "+")
                return CheckedInteger(Add, left.IntValue, right.IntValue);
            if (op == "-")
                return CheckedInteger(Subtract, left.IntValue, right.IntValue);
            // OR is bitwise; any other non-additive sum operator gives bitwise exclusive or.
            return IntegerResult(op == "OR" ? (left.IntValue | right.IntValue) : (left.IntValue ^ right.IntValue));
        }
        // With a float on either side, only "+" and "-" are allowed.
        if (!additive)
            Fail(m::BadFloatOperation);
        return FloatResult(op == "+" ? NumericValue(left) + NumericValue(right)
                                     : NumericValue(left) - NumericValue(right));
    case erkDateTime:
        Fail(m::BadDateOperation);
    default:
        // Kinds erkNone, erkError and erkAggregateText pass through here rather than by an
        // explicit check.
        return left;
    }
}

TExpResult ApplyProduct(std::string_view op, const TExpResult& left, const TExpResult& right)
{
    switch (left.Kind) {
    case erkBoolean:
        // AND is the only product operator for booleans.
        if (op != "AND")
            Fail(m::BadBooleanOperation);
        if (right.Kind != erkBoolean)
            Fail(m::IncompatibleTypes);
        return BooleanResult(left.BoolValue && right.BoolValue);
    case erkString:
        Fail(m::IncompatibleTypes);
    case erkInteger:
        RequireNumeric(right);
        if (right.Kind == erkInteger)
            return IntegerProduct(op, left.IntValue, right.IntValue);
        if (op != "*" && op != "/")
            Fail(m::BadFloatOperation);
        // An integer left with a float right allows only "*" and "/", computed in double.
        return FloatProduct(op, left.IntValue, right.FloatValue);
    case erkFloat:
        // A float left refuses DIV, MOD, AND and the shifts even when the right operand is an
        // integer.
        if (op != "*" && op != "/")
            Fail(m::BadFloatOperation);
        RequireNumeric(right);
        return FloatProduct(op, left.FloatValue, NumericValue(right));
    case erkDateTime:
        Fail(m::BadDateOperation);
    default:
        return left;
    }
}

TExpResult ApplyPower(const TExpResult& left, const TExpResult& right)
{
    if (!IsNumeric(left) || !IsNumeric(right))
        Fail(m::PowerOfNonNumbers);
    double value = std::pow(NumericValue(left), NumericValue(right));
    // Integer kind is kept only when both operands are integers and the power fits: 2 ^ 10 is
    // integer 1024, while 2 ^ 31 is beyond INT32_MAX and stays a float.
    if (left.Kind == erkInteger && right.Kind == erkInteger && std::fabs(value) <= INT32_MAX)
        return IntegerResult(RoundToInt32(value));
    return FloatResult(value);
}

TExpResult ApplyUnarySign(std::string_view op, const TExpResult& operand)
{
    if (!IsNumeric(operand))
        Fail(m::BadUnarySign);
    if (op == "+")
        return operand;
    if (operand.Kind == erkFloat)
        return FloatResult(-operand.FloatValue);
    // Negation is a checked 0 minus the operand, so negating -2147483648 fails with
    // IntegerOverflow.
    return CheckedInteger(Subtract, 0, operand.IntValue);
}

TExpResult ApplyNot(const TExpResult& operand)
{
    // On integers NOT is bitwise: NOT 0 is -1.
    if (operand.Kind == erkInteger)
        return IntegerResult(~operand.IntValue);
    if (operand.Kind == erkBoolean)
        return BooleanResult(!operand.BoolValue);
    Fail(m::NotApplicable);
}
