/*
 * Checks the checked:: wrappers over division, roots, inverse trig, logarithms, powers, tangent,
 * cotangent and Finite against four kinds of result. Each domain edge throws one of EInvalidOp,
 * EZeroDivide or EOverflow. In-range arguments give exactly the std:: result. NaN input comes back
 * as NaN without a throw. OrOnFault swaps in a substitute only when one of those three faults is
 * thrown.
 */
#include "projections/checked_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

// None means the call returned normally; each other value stands for one of the three exception
// classes FaultOf catches.
enum class Fault { None, Invalid, ZeroDivide, Overflow };

// Runs f once and throws away its value, so only the way it ends counts; an exception of any other
// class leaves FaultOf and fails the test.
Fault FaultOf(const std::function<double()>& f)
{
    try {
        f();
    } catch (const EInvalidOp&) {
        return Fault::Invalid;
    } catch (const EZeroDivide&) {
        return Fault::ZeroDivide;
    } catch (const EOverflow&) {
        return Fault::Overflow;
    }
    return Fault::None;
}

constexpr double Inf = std::numeric_limits<double>::infinity();

} // namespace

TEST(CheckedMath, EachDomainEdgeRaisesItsClass)
{
    struct Case {
        const char* what;
        std::function<double()> f;
        Fault fault;
    };
    // The class depends on the operands, not only the operation: 1/0 is ZeroDivide but 0/0 is
    // Invalid, and 1/1e-320 (a subnormal divisor) gives about 1e320, past the largest double, so
    // Overflow.
    const Case cases[] = {
        {"1 / 0", [] { return checked::Divide(1, 0); }, Fault::ZeroDivide},
        {"-1 / -0", [] { return checked::Divide(-1, -0.0); }, Fault::ZeroDivide},
        {"0 / 0", [] { return checked::Divide(0, 0); }, Fault::Invalid},
        {"inf / inf", [] { return checked::Divide(Inf, Inf); }, Fault::Invalid},
        {"1e308 / 1e-10", [] { return checked::Divide(1e308, 1e-10); }, Fault::Overflow},
        {"1 / 1e-320", [] { return checked::Divide(1, 1e-320); }, Fault::Overflow},
        {"sqrt -1e-300", [] { return checked::Sqrt(-1e-300); }, Fault::Invalid},
        {"asin 1.0000001", [] { return checked::ArcSin(1.0000001); }, Fault::Invalid},
        {"asin -1.0000001", [] { return checked::ArcSin(-1.0000001); }, Fault::Invalid},
        {"acos 1 + 2^-52", [] { return checked::ArcCos(1 + 0x1p-52); }, Fault::Invalid},
        {"ln 0", [] { return checked::Ln(0); }, Fault::ZeroDivide},
        {"ln -1", [] { return checked::Ln(-1); }, Fault::Invalid},
        {"0 ^ -1", [] { return checked::Power(0, -1); }, Fault::ZeroDivide},
        {"-2 ^ 0.5", [] { return checked::Power(-2, 0.5); }, Fault::Invalid},
        {"10 ^ 400", [] { return checked::Power(10, 400); }, Fault::Overflow},
        {"tan inf", [] { return checked::Tan(Inf); }, Fault::Invalid},
        {"cot 0", [] { return checked::Cot(0); }, Fault::ZeroDivide},
        {"finite inf", [] { return checked::Finite(-Inf); }, Fault::Overflow},
    };
    // what labels a failing row, since the lambdas themselves print nothing useful.
    for (const Case& c : cases)
        EXPECT_EQ(FaultOf(c.f), c.fault) << c.what;
}

// Every check uses EXPECT_EQ, so a wrapper must return the std:: value bit for bit; a negative
// base is accepted with the integer exponent 3 and refused with 0.5.
TEST(CheckedMath, InRangeGivesThePlainValue)
{
    EXPECT_EQ(checked::Divide(1, 4), 0.25);
    EXPECT_EQ(checked::Divide(0, 5), 0);
    EXPECT_EQ(checked::Sqrt(2), std::sqrt(2.0));
    EXPECT_EQ(checked::Sqrt(-0.0), 0);
    EXPECT_EQ(checked::ArcSin(1), std::asin(1.0));
    EXPECT_EQ(checked::ArcCos(-1), std::acos(-1.0));
    EXPECT_EQ(checked::Ln(std::exp(1.0)), std::log(std::exp(1.0)));
    EXPECT_EQ(checked::Power(2, 10), 1024);
    EXPECT_EQ(checked::Power(-2, 3), -8);
    EXPECT_EQ(checked::Power(0, 2.5), 0);
    EXPECT_EQ(checked::Power(0, 0), 1);
    EXPECT_EQ(checked::Tan(0.5), std::tan(0.5));
    EXPECT_EQ(checked::Cot(0.5), 1 / std::tan(0.5));
    EXPECT_EQ(checked::Finite(1e308), 1e308);
}

// Divide(nan, 0) returns NaN without raising ZeroDivide, so a NaN operand wins over a zero
// divisor.
TEST(CheckedMath, NanPassesThroughWithoutFault)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(checked::Divide(nan, 0)));
    EXPECT_TRUE(std::isnan(checked::Sqrt(nan)));
    EXPECT_TRUE(std::isnan(checked::ArcSin(nan)));
    EXPECT_TRUE(std::isnan(checked::Ln(nan)));
    EXPECT_TRUE(std::isnan(checked::Finite(nan)));
}

TEST(CheckedMath, OrOnFaultGivesTheSubstituteOnlyOnAFault)
{
    EXPECT_EQ(OrOnFault(7, [] { return checked::Divide(1, 0); }), 7);
    EXPECT_EQ(OrOnFault(7, [] { return checked::Divide(1, 2); }), 0.5);
    // Other errors are not arithmetic faults and pass on.
    EXPECT_THROW(OrOnFault(7, []() -> double { throw Exception("other"); }), Exception);
}
