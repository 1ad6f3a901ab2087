/*
 * Builds TExpResult values of each kind, setting only the field that matches the kind, plus two
 * numeric helpers. FloatResult refuses NaN and infinities with ECalcError, so no float result with
 * such a value is made here.
 */
#include "controls/calculator/exp_result.h"

#include <cmath>

#include "controls/calculator/calculator_errors.h"

TExpResult BooleanResult(bool value)
{
    TExpResult r;
    r.Kind = erkBoolean;
    r.BoolValue = value;
    return r;
}

TExpResult StringResult(std::string value)
{
    TExpResult r;
    r.Kind = erkString;
    r.StrValue = std::move(value);
    return r;
}

TExpResult IntegerResult(std::int32_t value)
{
    TExpResult r;
    r.Kind = erkInteger;
    r.IntValue = value;
    return r;
}

TExpResult FloatResult(double value)
{
    if (!std::isfinite(value))
        throw ECalcError(calc_messages::InvalidFloatOperation);
    TExpResult r;
    r.Kind = erkFloat;
    r.FloatValue = value;
    return r;
}

TExpResult DateResult(TDateTime value)
{
    TExpResult r;
    r.Kind = erkDateTime;
    r.DateValue = value;
    return r;
}

bool IsNumeric(const TExpResult& value)
{
    return value.Kind == erkInteger || value.Kind == erkFloat;
}

double NumericValue(const TExpResult& value)
{
    // Any kind other than integer returns FloatValue, which is 0 unless a float was stored.
    return value.Kind == erkInteger ? value.IntValue : value.FloatValue;
}
