/*
 * Parses a signed 32-bit integer and throws EConvertError, naming the text, when the text does not
 * hold one.
 */
#include "platform/integer_text.h"

#include "platform/exceptions.h"

#include <cstddef>

int32_t StrToInt(const std::string& Text)
{
    size_t i = 0;
    size_t end = Text.size();
    // Only spaces are trimmed, not tabs.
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
        // Stopping once value exceeds 2^31 keeps the int64 from overflowing; the unread digits
        // then leave i short of end, so the text is rejected.
        if (c < '0' || c > '9' || value > 2147483648LL)
            break;
        value = value * 10 + (c - '0');
        digits = true;
    }
    if (negative)
        value = -value;
    if (!digits || i < end || value > 2147483647LL || value < -2147483648LL)
        throw EConvertError("\"" + Text + "\" не является допустимым целым значением");
    return static_cast<int32_t>(value);
}
