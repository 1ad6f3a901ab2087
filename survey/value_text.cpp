#include "survey/value_text.h"

#include "foundation/angles.h"
#include "foundation/number_format.h"
#include "foundation/values.h"
#include "platform/trim.h"

std::string NumberText(double Value) { return FormatNumberOrEmpty(-1, Value); }

std::string AngleText(double Angle) { return FormatAngle(AngleModeDefault, true, Angle); }

double NumberFromText(const std::string& Text)
{
    const std::string t = Trim(Text);
    return t.empty() ? NaN : static_cast<double>(ParseFloat(t));
}

double AngleFromText(const std::string& Text, double EmptyValue)
{
    // The error names the text as typed.
    return Trim(Text).empty() ? EmptyValue : static_cast<double>(StrToAngle(Text));
}
