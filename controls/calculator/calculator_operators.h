#pragma once
// The calculator's operators on typed values, by level. Each raises
// ECalcError with the calculator's message when the operand kinds or the
// operation do not fit; a left operand of kind erkNone, erkError or
// erkAggregateText passes the comparison, sum and product operators as it
// is. Op is the operator token's text ("+", "<=", "DIV", ...).

#include <string_view>

#include "controls/calculator/exp_result.h"

TExpResult ApplyComparison(std::string_view op, const TExpResult& left, const TExpResult& right);
TExpResult ApplySum(std::string_view op, const TExpResult& left, const TExpResult& right);
TExpResult ApplyProduct(std::string_view op, const TExpResult& left, const TExpResult& right);
TExpResult ApplyPower(const TExpResult& left, const TExpResult& right);
TExpResult ApplyUnarySign(std::string_view op, const TExpResult& operand);
TExpResult ApplyNot(const TExpResult& operand);

// Strings compared byte by byte in their ANSI form, case-sensitive: <0, 0, >0.
int CompareAnsiStrings(const std::string& a, const std::string& b);
