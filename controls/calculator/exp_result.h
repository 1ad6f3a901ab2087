#pragma once
// The typed value an expression evaluates to. The kinds keep their numbers:
// callers store and compare them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/date_time.h"

enum TExpResultKind : std::uint8_t {
    erkNone = 0,          // nothing evaluated
    erkBoolean = 1,
    erkString = 2,
    erkInteger = 3,
    erkFloat = 4,
    erkDateTime = 5,
    erkError = 6,
    erkAggregateText = 7, // the finished text of a dataset aggregate; shown like a string
};

struct TExpResult {
    TExpResultKind Kind = erkNone;
    bool BoolValue = false;
    std::string StrValue;     // erkString, erkAggregateText
    std::int32_t IntValue = 0;
    double FloatValue = 0;
    TDateTime DateValue = 0;
    std::int32_t ErrorPos = 0; // erkError: 1-based character where reading stood
    std::string ErrorText;     // erkError: the message
};

// The evaluated arguments of a function call, in their order.
using TArgumentDynArray = std::vector<TExpResult>;

TExpResult BooleanResult(bool value);
TExpResult StringResult(std::string value);
TExpResult IntegerResult(std::int32_t value);
// A float result; a value that is not finite raises ECalcError.
TExpResult FloatResult(double value);
TExpResult DateResult(TDateTime value);

bool IsNumeric(const TExpResult& value);
// The value of an integer or float result as a double.
double NumericValue(const TExpResult& value);
