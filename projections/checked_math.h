#pragma once
// Floating-point operations that fail where the operation has no valid
// result, instead of quietly giving an infinity or a NaN.
//
// The projection formulas are written so that a faulting operation ends a
// point (or a whole conversion) with an arithmetic exception, and some
// steps catch it and put a substitute value in its place. The program runs
// with floating-point traps off, so each function here checks its operands
// and its result explicitly:
//   EInvalidOp   an operand outside the domain (sqrt(-1), asin(2), ln(-1), 0/0)
//   EZeroDivide  a non-zero number over zero, ln(0)
//   EOverflow    a finite computation whose result is infinite
// A NaN operand is no fault: it passes through as NaN.

#include "platform/system/exceptions.h"

#include <cmath>

namespace checked {

// Raises EOverflow when X is infinite, else returns X. Inline with Divide:
// the formulas call them for every point.
inline double Finite(double X)
{
    if (std::isinf(X))
        throw EOverflow();
    return X;
}

inline double Divide(double Dividend, double Divisor)
{
    if (Divisor == 0 && !std::isnan(Dividend)) {
        if (Dividend == 0)
            throw EInvalidOp();
        throw EZeroDivide();
    }
    if (std::isinf(Dividend) && std::isinf(Divisor))
        throw EInvalidOp();
    return Finite(Dividend / Divisor);
}

double Sqrt(double X);
double ArcSin(double X);
double ArcCos(double X);
// Natural logarithm.
double Ln(double X);
// Base raised to Exponent: 1 for exponent 0, 0 for a zero base and positive
// exponent; a zero base with a negative exponent divides by zero, a
// negative base needs a whole exponent.
double Power(double Base, double Exponent);
double Tan(double X);
// 1 / tan X: faults at X = 0.
double Cot(double X);

} // namespace checked

// Compute() when it completes, Substitute when it raises an arithmetic
// exception: the "this value, or that one on a fault" of the formulas.
template <class F>
double OrOnFault(double Substitute, F&& Compute)
{
    try {
        return Compute();
    } catch (const EMathError&) {
        return Substitute;
    }
}
