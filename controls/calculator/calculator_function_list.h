#pragma once
// The functions and constants offered for insertion into a formula: a
// caption, the text to insert ("$" marks where the caret goes and where a
// selected text is put back) and a description. The first
// DatasetAggregateRows rows are the aggregates, shown only with an open
// record source.

#include <array>
#include <string_view>

struct TCalculatorFunction {
    std::string_view Caption;
    std::string_view Insert;
    std::string_view Description;
};

inline constexpr int DatasetAggregateRows = 4;

extern const std::array<TCalculatorFunction, 45> CalculatorFunctionList;
