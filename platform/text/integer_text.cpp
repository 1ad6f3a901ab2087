/*
 * Reads a whole number from text. ReadInt trims blanks, takes an optional sign and then only
 * decimal digits, and gives nothing for any other text. StrToInt turns that nothing into
 * EConvertError, and StrToIntDef turns it into the default.
 */
#include "platform/text/integer_text.h"

#include "platform/system/exceptions.h"

#include <cstddef>
#include <optional>

namespace {

std::optional<int32_t> ReadInt(const std::string& Text)
{
    size_t i = 0;
    size_t end = Text.size();
    while (i < end && Text[i] == ' ')
        ++i;
    while (end > i && Text[end - 1] == ' ')
        --end;
    bool negative = false;
    if (i < end && (Text[i] == '+' || Text[i] == '-'))
        negative = Text[i++] == '-';
    int64_t value = 0;
    bool digits = false;
    for (; i < end; ++i) {
        const char c = Text[i];
        if (c < '0' || c > '9' || value > 2147483648LL)
            break;
        value = value * 10 + (c - '0');
        digits = true;
    }
    if (negative)
        value = -value;
    if (!digits || i < end || value > 2147483647LL || value < -2147483648LL)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

} // namespace

int32_t StrToInt(const std::string& Text)
{
    const std::optional<int32_t> value = ReadInt(Text);
    if (!value)
        throw EConvertError("\"" + Text + "\" не является допустимым целым значением");
    return *value;
}

int32_t StrToIntDef(const std::string& Text, int32_t Default)
{
    return ReadInt(Text).value_or(Default);
}
