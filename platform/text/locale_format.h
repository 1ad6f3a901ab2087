#pragma once
// The user's locale as number texts see it.

#include <optional>
#include <string>
#include <string_view>

// The decimal separator of the user's locale (UTF-8), unless overridden.
std::string DecimalSeparator();

// Replaces the locale's separator, e.g. by "," in tests; nullopt restores it.
void SetDecimalSeparatorOverride(std::optional<std::string> separator);

// How the locale writes a date in short: the order of day, month and year
// ("DMY", "MDY" or "YMD") and the character between them.
struct TShortDateFormat {
    std::string Order = "DMY";
    char Separator = '.';
};

// The short date format of the user's locale, unless overridden.
TShortDateFormat ShortDateFormat();

// Replaces the locale's short date format; nullopt restores it.
void SetShortDateFormatOverride(std::optional<TShortDateFormat> format);

// Text read as a date in the short date format: three whole numbers in its
// order between its separators (a year of one or two digits is taken in
// 1950 to 2049), blanks around it allowed. False when it is no date of the
// calendar; Value is then untouched.
bool TryStrToDate(std::string_view Text, double& Value);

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

// The abbreviated name of the user's language, three capitals ("RUS",
// "ENG"), unless overridden.
std::string AbbreviatedLanguageName();

// Replaces the language name, e.g. by "RUS" in tests; nullopt restores it.
void SetAbbreviatedLanguageNameOverride(std::optional<std::string> name);
