#pragma once
// The user's locale as number texts see it.

#include <optional>
#include <string>

// The decimal separator of the user's locale (UTF-8), unless overridden.
std::string DecimalSeparator();

// Replaces the locale's separator, e.g. by "," in tests; nullopt restores it.
void SetDecimalSeparatorOverride(std::optional<std::string> separator);
