/*
 * Implements the property table lookup and the text rules for Booleans, integers and floats that
 * published properties and the persister share.
 */
#include "platform/forms/published_properties.h"

#include "platform/text/decimal_reader.h"
#include "platform/text/float_text.h"

#include <QString>

#include <charconv>

namespace {

// Compares through QString, so letter case is folded beyond ASCII too.
bool SameName(std::string_view A, std::string_view B)
{
    return QString::fromUtf8(A.data(), qsizetype(A.size()))
               .compare(QString::fromUtf8(B.data(), qsizetype(B.size())), Qt::CaseInsensitive)
        == 0;
}

} // namespace

TPropertyTable::TPropertyTable(std::vector<TPublishedProperty> Own, const TPropertyTable* Base)
    : Props(std::move(Own)), BaseTable(Base)
{
}

const TPublishedProperty* TPropertyTable::Find(std::string_view Name) const
{
    // Walks this table, then each base in turn; the first match wins, so a class's own property
    // hides a base one whose name differs only in case.
    for (const TPropertyTable* table = this; table; table = table->BaseTable)
        for (const TPublishedProperty& prop : table->Props)
            if (SameName(prop.Name, Name))
                return &prop;
    return nullptr;
}

std::string BooleanPropertyText(bool Value)
{
    return Value ? "True" : "False";
}

std::optional<bool> BooleanFromPropertyText(std::string_view Text)
{
    if (SameName(Text, "True"))
        return true;
    if (SameName(Text, "False"))
        return false;
    return std::nullopt;
}

long long IntegerFromPropertyText(std::string_view Text, long long Min, long long Max)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    // std::from_chars takes no leading blanks or '+', and the whole text must be used: "12x" gives
    // 0, as does "300" for the range -128..127.
    if (error != std::errc() || end != Text.data() + Text.size() || value < Min || value > Max)
        return 0;
    return value;
}

std::string FloatPropertyText(long double Value, int Digits)
{
    return FloatToStrF(Value, ffGeneral, Digits, 0);
}

std::optional<long double> FloatFromPropertyText(std::string_view Text)
{
    long double value = 0;
    if (ReadDecimal(Text, value, TDecimalPoint::DigitsEitherSide) != TDecimalRead::Number)
        return std::nullopt;
    return value;
}
