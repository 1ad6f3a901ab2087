#pragma once
// Running summaries of M and Z values: their sum, count and bounds.

#include <algorithm>
#include <span>

struct TValueSummary {
    double Sum = 0;
    int Count = 0;
    // The bounds start from the undefined value and its negative, so they
    // stay so when there are no values.
    double Least = 1.7e308;
    double Greatest = -1.7e308;

    void Add(std::span<const double> Values)
    {
        for (double value : Values) {
            Sum += value;
            Least = std::min(Least, value);
            Greatest = std::max(Greatest, value);
        }
        Count += int(Values.size());
    }
    // 0 for no values.
    double Mean() const { return Count == 0 ? 0 : Sum / Count; }
};
