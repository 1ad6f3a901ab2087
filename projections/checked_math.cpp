/*
 * Each function checks its operand before calling the std function and throws EInvalidOp or
 * EZeroDivide where there is no valid result.
 */
#include "projections/checked_math.h"

namespace checked {

double Sqrt(double X)
{
    if (X < 0)
        throw EInvalidOp();
    return std::sqrt(X);
}

double ArcSin(double X)
{
    if (std::fabs(X) > 1)
        throw EInvalidOp();
    return std::asin(X);
}

double ArcCos(double X)
{
    if (std::fabs(X) > 1)
        throw EInvalidOp();
    return std::acos(X);
}

double Ln(double X)
{
    if (X < 0)
        throw EInvalidOp();
    if (X == 0)
        throw EZeroDivide();
    return std::log(X);
}

double Power(double Base, double Exponent)
{
    // Checked first, so a zero, negative or NaN base with exponent 0 still gives 1.
    if (Exponent == 0)
        return 1;
    if (Base == 0) {
        if (Exponent < 0)
            throw EZeroDivide();
        return 0;
    }
    if (Base < 0 && std::trunc(Exponent) != Exponent)
        throw EInvalidOp();
    // Finite turns an overflowing result such as Power(10, 400) into EOverflow.
    return Finite(std::pow(Base, Exponent));
}

double Tan(double X)
{
    if (std::isinf(X))
        throw EInvalidOp();
    return std::tan(X);
}

// Cot(0) is Divide(1, 0), which raises EZeroDivide.
double Cot(double X) { return Divide(1, Tan(X)); }

} // namespace checked
