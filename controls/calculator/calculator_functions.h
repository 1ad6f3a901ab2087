#pragma once
// The calculator's built-in variables and functions. Names arrive
// upper-cased; angles are radians.

#include <string>

#include "controls/calculator/exp_result.h"

// PI, TODAY, MAXINT and MAXREAL; false for any other name.
bool BuiltInVariable(const std::string& Name, TExpResult& Result);

enum class TBuiltInCall {
    Done,        // Result holds the value
    Unmatched,   // no row fits the name and arguments; the owner may answer
    FailedFinal, // MIN or MAX with unfit arguments: no one else is asked
};

// A built-in function of the name applied to the arguments. Overflowing
// integers, non-finite floats and over-long strings raise ECalcError.
TBuiltInCall BuiltInFunction(const std::string& Name, const TArgumentDynArray& Arguments, TExpResult& Result);

// A float as the calculator writes it: at most 15 significant digits,
// "." as decimal separator whatever the user's setting.
std::string CalcFloatText(double value);

// The text the STR function and the result display give a value.
std::string CalcValueText(const TExpResult& value, int floatDigits);
