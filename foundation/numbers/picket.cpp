/*
 * Turns a chainage into picket text and parses it back. FormatPicket divides |Value| by the step
 * length, splits the quotient into a whole-step count and a remainder, zero-fills the remainder
 * with RemainderText, carries into the count when rounding reaches a full step, and joins sign,
 * count, separator and remainder. StrToPicket removes a leading minus, splits at a separator and
 * scales the count by a power of ten.
 */
#include "foundation/numbers/picket.h"

#include "foundation/numbers/decimal_text.h"
#include "foundation/numbers/number_format.h"
#include "foundation/numbers/values.h"
#include "platform/text/trim.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {
constexpr long double MaxCount = std::numeric_limits<int32_t>::max();

// The remainder text ("." form) zero-filled to StepCode integer digits.
std::string RemainderText(long double remainder, int decimals, int stepCode)
{
    std::string text = SignificantFixedDigits(remainder, decimals);
    const auto point = text.find('.');
    // Without a point every character is an integer digit; "5.00" has 1, so step code 2 pads it to
    // "05.00".
    const int integerDigits = static_cast<int>(point == std::string::npos ? text.size() : point);
    if (stepCode > integerDigits)
        text.insert(0, stepCode - integerDigits, '0');
    return text;
}

// The integer part of a "." form text of a non-negative number.
long long IntegerPart(const std::string& text)
{
    long long value = 0;
    // from_chars stops at the '.', so "34.57" gives 34; unparsable text leaves 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Number of decimal digits at the start of Text.
int LeadingDigits(const std::string& text)
{
    int n = 0;
    while (n < static_cast<int>(text.size()) && text[n] >= '0' && text[n] <= '9')
        ++n;
    return n;
}
} // namespace

std::string FormatPicket(uint8_t Decimals, uint8_t StepCode, long double Value)
{
    if (IsUndefinedExtended(Value))
        return {};
    if (std::fabs(Value) < 1e-4L)
        Value = 0;
    const bool negative = Value < 0;
    const std::string prefix = negative ? "-" : "";
    // Mapping codes above 6 to 0 keeps the PicketSteps index within 0..6.
    const int code = StepCode > 6 ? 0 : StepCode;
    const std::string separator = code == 0 ? "" : negative ? "-" : "+";
    const long double step = PicketSteps[code];

    const auto overflow = [&] { return prefix + WithDecimalSeparator(RemainderText(0, Decimals, code)); };

    const long double q = std::fabs(Value) / step;
    const long double nearest = std::nearbyint(q);
    long double count = nearest;
    long double remainder = 0;
    // A quotient within tolerance of an integer counts as whole with no remainder, so a value a
    // hair under 1200 at code 2 gives 12 and remainder 0.
    if (!SameExtended(q, nearest)) {
        count = std::trunc(q);
        // 1234.57 at code 2: q = 12.3457, count 12, remainder 34.57.
        remainder = (q - count) * step;
    }
    if (!(count <= MaxCount))
        return overflow();
    std::string rest = RemainderText(remainder, Decimals, code);
    // A remainder such as 99.999 at 2 decimals reads a whole step: carry it.
    if (IntegerPart(rest) >= step) {
        count += 1;
        if (count > MaxCount)
            return overflow();
        rest = RemainderText(0, Decimals, code);
    }
    // Step code 0 joins the count and the fraction of the remainder: 12.50.
    if (code == 0)
        rest.erase(0, 1);
    return prefix + std::to_string(static_cast<int32_t>(count)) + separator + WithDecimalSeparator(rest);
}

long double StrToPicket(const std::string& S, uint8_t Digits)
{
    std::string text = Trim(S);
    if (text.empty())
        return 0;
    const bool negative = text.front() == '-';
    if (negative)
        text.erase(0, 1);

    long double chainage;
    // The '-' is tried first; a leading minus was already removed, so "-12-34.57" splits as 12 and
    // 34.57.
    auto split = text.find('-');
    if (split == std::string::npos)
        split = text.find('+');
    // A separator at index 0, as in "+5", has no count before it, so the text is read as a plain
    // number.
    if (split != std::string::npos && split >= 1) {
        const std::string remainder = text.substr(split + 1);
        // "12+34.57" with Digits 0 takes 2 digits from "34", giving 12 x 100 + 34.57 = 1234.57.
        const int digits = Digits == 0 ? LeadingDigits(remainder) : Digits;
        chainage = ParseFloat(text.substr(0, split)) * std::pow(10.0L, digits) + ParseFloat(remainder);
    } else {
        chainage = ParseFloat(text);
    }
    return negative ? -chainage : chainage;
}
