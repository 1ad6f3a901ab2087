/*
 * Trims each text and takes an empty result as a cleared value before parsing anything.
 * NumberFromText turns unreadable text into 0, while TypedNumber and TypedLength throw the
 * EConvertError that NotAdmissible builds around the trimmed text. AngleFromText leaves refusal to
 * StrToAngle.
 */
#include "survey/value_text.h"

#include "foundation/geometry/angles.h"
#include "foundation/numbers/number_format.h"
#include "foundation/numbers/values.h"
#include "platform/text/decimal_reader.h"
#include "platform/system/exceptions.h"
#include "platform/text/trim.h"

std::string NumberText(double Value) { return FormatNumberOrEmpty(-1, Value); }

std::string AngleText(double Angle) { return FormatAngle(AngleModeDefault, true, Angle); }

namespace {

// The number in a trimmed, non-empty text; false when it holds none.
bool ReadNumber(const std::string& Text, double& Value)
{
    return ReadDecimal(Text, Value, TDecimalPoint::DigitsBothSides) == TDecimalRead::Number;
}

EConvertError NotAdmissible(const std::string& Text)
{
    return EConvertError("\"" + Text + "\" не является допустимым числом");
}

} // namespace

double NumberFromText(const std::string& Text)
{
    const std::string t = Trim(Text);
    double value = 0;
    if (t.empty())
        return NaN;
    return ReadNumber(t, value) ? value : 0;
}

double TypedNumber(const std::string& Text)
{
    const std::string t = Trim(Text);
    double value = 0;
    if (t.empty())
        return NaN;
    if (!ReadNumber(t, value))
        throw NotAdmissible(t);
    return value;
}

double TypedLength(const std::string& Text)
{
    const double value = TypedNumber(Text);
    // TypedNumber has already refused text that is no number and gives NaN for empty text; NaN < 0
    // is false, so a cleared length passes through as NaN instead of being refused.
    if (value < 0)
        throw NotAdmissible(Trim(Text));
    return value;
}

double AngleFromText(const std::string& Text, double EmptyValue)
{
    // The error names the text as typed.
    return Trim(Text).empty() ? EmptyValue : static_cast<double>(StrToAngle(Text));
}
