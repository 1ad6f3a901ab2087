/*
 * Answers the locale's decimal separator, group separator and currency format. Each answer comes
 * from a function-local override, which is shared by every caller, while one is set; otherwise it
 * is read afresh from QLocale on every call.
 */
#include "platform/locale_format.h"

#include <QLocale>

namespace {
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

// The locale's currency format, read off its text for one unit of money.
TCurrencyFormat SystemCurrencyFormat()
{
    const QLocale locale = QLocale::system();
    TCurrencyFormat format;
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    const QString text = locale.toCurrencyString(1.0);
    format.Symbol = symbol.toStdString();
    // An empty symbol, or one not found in the text, leaves SymbolFirst and Spaced at their
    // defaults.
    const qsizetype at = symbol.isEmpty() ? -1 : text.indexOf(symbol);
    if (at >= 0) {
        format.SymbolFirst = at == 0;
        // The character tested is the one right after a leading symbol or right before a trailing
        // one: for "1,00 ₽" the symbol is at 5, so index 4, a space, is tested.
        const qsizetype gap = format.SymbolFirst ? symbol.size() : at - 1;
        format.Spaced = gap >= 0 && gap < text.size() && text.at(gap).isSpace();
    }
    const qsizetype point = text.indexOf(locale.decimalPoint());
    format.Decimals = 0;
    // Counts the digits after the first decimal point in the text for one unit; with no point the
    // format has 0 decimals.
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
