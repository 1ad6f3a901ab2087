#pragma once
// Chainages in picket notation: 1234.57 with step code 2 (pickets of 100 m)
// reads 12+34.57, the count of whole steps, "+" ("-" for a negative
// chainage) and the remainder with as many integer digits as the step code.

#include <cstdint>
#include <string>

// Step lengths of the picket step codes 0..6.
inline constexpr int32_t PicketSteps[7] = {1, 10, 100, 1000, 10000, 100000, 1000000};

// Picket text of Value with Decimals decimals in the remainder; a step code
// above 6 counts as 0, which gives the plain number (12.5 reads 12.50). Empty
// for an undefined Extended; |Value| < 1e-4 reads as 0. A remainder that
// rounds up to a whole step is carried into the count. When the count would
// leave the 32-bit range only the prefix and a zero remainder are shown.
std::string FormatPicket(uint8_t Decimals, uint8_t StepCode, long double Value);

// Chainage of a picket text: count x 10^Digits + remainder, the count and
// remainder split at the first "-" (else "+") after the first character;
// Digits 0 takes the number of digits that begin the remainder. Text without
// such a split is read as a plain number. Anything unreadable gives 0.
long double StrToPicket(const std::string& S, uint8_t Digits);
