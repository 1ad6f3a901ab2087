#pragma once
// The user's locale as number texts see it.

#include <optional>
#include <string>

// The decimal separator of the user's locale (UTF-8), unless overridden.
std::string DecimalSeparator();

// Replaces the locale's separator, e.g. by "," in tests; nullopt restores it.
void SetDecimalSeparatorOverride(std::optional<std::string> separator);

// The separator between groups of three integer digits (UTF-8; a no-break
// space in Russian), unless overridden.
std::string GroupSeparator();

// Replaces the locale's group separator; nullopt restores it.
void SetGroupSeparatorOverride(std::optional<std::string> separator);

// How the locale writes an amount of money. A negative amount is the
// positive form behind a minus sign: "-1 234,50 ₽", "-$1,234.50".
struct TCurrencyFormat {
    std::string Symbol;       // "₽", "$"; empty in the neutral locale
    bool SymbolFirst = false; // "$1" rather than "1 ₽"
    bool Spaced = false;      // a space between the symbol and the number
    int Decimals = 2;         // digits after the decimal separator
};

// The currency format of the user's locale, unless overridden.
TCurrencyFormat CurrencyFormat();

// Replaces the locale's currency format; nullopt restores it.
void SetCurrencyFormatOverride(std::optional<TCurrencyFormat> format);
