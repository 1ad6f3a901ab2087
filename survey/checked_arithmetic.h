#pragma once
// Arithmetic of the survey computations that can fail, checked before it
// runs instead of being left to produce an infinity or a NaN.
//
// Each function answers an empty optional when the operation cannot be
// carried out; the caller then takes the fall-back value its computation
// prescribes. A NaN operand is not a failure: it passes through as NaN, the
// way an empty value travels through the formulas.

#include <optional>

// Dividend / Divisor; empty when the divisor is zero within tolerance
// (|Divisor| <= 1e-12: the cosine of a right angle is 6e-17, not 0) or the
// quotient overflows.
std::optional<double> CheckedDivide(double Dividend, double Divisor);

// Arcsine and arccosine; empty when |X| > 1.
std::optional<double> CheckedArcSin(double X);
std::optional<double> CheckedArcCos(double X);

// Square root; empty for a negative X.
std::optional<double> CheckedSqrt(double X);
