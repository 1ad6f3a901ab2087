/*
 * Answers locale questions from the system QLocale: the separators, the currency format, the short
 * date format and the language code. Each answer sits behind an optional override. Once its setter
 * fills the override, that value is returned instead of the locale's until nullopt is set again.
 * TryStrToDate reads dates through ShortDateFormat, so a short date override also changes how
 * dates are parsed.
 */
#include "platform/text/locale_format.h"

#include "platform/text/date_time.h"
#include "platform/text/trim.h"

#include <QLocale>

#include <charconv>

namespace {
// Each override is a function-local static that starts empty and is shared by every caller for the
// rest of the run.
std::optional<std::string>& DecimalOverride()
{
    static std::optional<std::string> value;
    return value;
}

std::optional<std::string>& GroupOverride()
{
    static std::optional<std::string> value;
    return value;
}

std::optional<TCurrencyFormat>& CurrencyOverride()
{
    static std::optional<TCurrencyFormat> value;
    return value;
}

std::optional<TShortDateFormat>& ShortDateOverride()
{
    static std::optional<TShortDateFormat> value;
    return value;
}

// The locale's short date format, read off its pattern ("dd.MM.yyyy").
TShortDateFormat SystemShortDateFormat()
{
    const QString pattern = QLocale::system().dateFormat(QLocale::ShortFormat);
    TShortDateFormat format;
    format.Order.clear();
    for (const QChar c : pattern) {
        const char letter = c == 'd' ? 'D' : c == 'M' ? 'M' : c == 'y' ? 'Y' : 0;
        // The separator is a non-letter ASCII character other than a quote, seen after the first
        // field and before the third. Text after the year therefore cannot change it. For "M/d/yy"
        // this gives Order "MDY" and '/'.
        if (letter != 0 && format.Order.find(letter) == std::string::npos)
            format.Order += letter;
        else if (letter == 0 && !c.isLetter() && c.unicode() < 0x80 && c != '\'' && !format.Order.empty() &&
                 format.Order.size() < 3)
            format.Separator = static_cast<char>(c.unicode());
    }
    // A pattern that lacks the day, month or year falls back to the defaults "DMY" and '.'.
    if (format.Order.size() != 3)
        format = {};
    return format;
}

// The locale's currency format, read off its text for one unit of money.
TCurrencyFormat SystemCurrencyFormat()
{
    const QLocale locale = QLocale::system();
    TCurrencyFormat format;
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    const QString text = locale.toCurrencyString(1.0);
    format.Symbol = symbol.toStdString();
    const qsizetype at = symbol.isEmpty() ? -1 : text.indexOf(symbol);
    if (at >= 0) {
        format.SymbolFirst = at == 0;
        // When the symbol comes first, gap indexes the character right after it; otherwise it
        // indexes the character right before it. For "1,00 ₽" the symbol is at 5, gap is 4, which
        // is a blank, so Spaced is true.
        const qsizetype gap = format.SymbolFirst ? symbol.size() : at - 1;
        format.Spaced = gap >= 0 && gap < text.size() && text.at(gap).isSpace();
    }
    const qsizetype point = text.indexOf(locale.decimalPoint());
    format.Decimals = 0;
    // Counts the digits right after the decimal point in the text for one unit: "$1.00" gives 2. A
    // text without the point gives 0.
    for (qsizetype i = point + 1; point >= 0 && i < text.size() && text.at(i).isDigit(); ++i)
        ++format.Decimals;
    return format;
}
} // namespace

std::string DecimalSeparator()
{
    if (DecimalOverride())
        return *DecimalOverride();
    return QLocale::system().decimalPoint().toStdString();
}

void SetDecimalSeparatorOverride(std::optional<std::string> separator)
{
    DecimalOverride() = std::move(separator);
}

std::string GroupSeparator()
{
    if (GroupOverride())
        return *GroupOverride();
    return QLocale::system().groupSeparator().toStdString();
}

void SetGroupSeparatorOverride(std::optional<std::string> separator)
{
    GroupOverride() = std::move(separator);
}

TCurrencyFormat CurrencyFormat()
{
    if (CurrencyOverride())
        return *CurrencyOverride();
    return SystemCurrencyFormat();
}

void SetCurrencyFormatOverride(std::optional<TCurrencyFormat> format)
{
    CurrencyOverride() = std::move(format);
}

TShortDateFormat ShortDateFormat()
{
    if (ShortDateOverride())
        return *ShortDateOverride();
    return SystemShortDateFormat();
}

void SetShortDateFormatOverride(std::optional<TShortDateFormat> format) { ShortDateOverride() = std::move(format); }

bool TryStrToDate(std::string_view Text, double& Value)
{
    const TShortDateFormat format = ShortDateFormat();
    const std::string text = Trim(Text);
    int parts[3] = {0, 0, 0};
    size_t digits[3] = {0, 0, 0};
    size_t at = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // Each later field must follow exactly the separator, with no blanks beside it.
            if (at >= text.size() || text[at] != format.Separator)
                return false;
            ++at;
        }
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), parts[i]);
        // from_chars rejects a field without digits or with a '+'. The negative check rejects a
        // leading '-'.
        if (error != std::errc() || parts[i] < 0)
            return false;
        // The count of digits read tells short years apart: "05" becomes 2005, "99" becomes 1999,
        // and "0099" stays 99.
        digits[i] = static_cast<size_t>(end - (text.data() + at));
        at = static_cast<size_t>(end - text.data());
    }
    if (at != text.size())
        return false;
    TDateTimeParts date;
    for (int i = 0; i < 3; ++i) {
        switch (format.Order[i]) {
        case 'D':
            date.Day = parts[i];
            break;
        case 'M':
            date.Month = parts[i];
            break;
        default:
            date.Year = digits[i] <= 2 ? (parts[i] < 50 ? 2000 : 1900) + parts[i] : parts[i];
            break;
        }
    }
    static constexpr int MonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (date.Year % 4 == 0 && date.Year % 100 != 0) || date.Year % 400 == 0;
    if (date.Year < 1 || date.Year > 9999 || date.Month < 1 || date.Month > 12 || date.Day < 1 ||
        date.Day > MonthDays[date.Month - 1] + (date.Month == 2 && leap))
        return false;
    Value = EncodeDateTime(date);
    return true;
}

namespace {
std::optional<std::string>& LanguageOverride()
{
    static std::optional<std::string> value;
    return value;
}
} // namespace

std::string AbbreviatedLanguageName()
{
    if (LanguageOverride())
        return *LanguageOverride();
    // The three-letter ISO 639-2 code, upper-cased.
    const QString code = QLocale::languageToCode(QLocale::system().language(), QLocale::ISO639Part2);
    return code.toUpper().toStdString();
}

void SetAbbreviatedLanguageNameOverride(std::optional<std::string> name) { LanguageOverride() = std::move(name); }
