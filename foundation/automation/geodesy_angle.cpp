/*
 * Implements the angle automation object over one value held in radians. The getters split that
 * value into degree, minute and second parts through the angle helpers, reading an undefined value
 * as 0. Each setter rebuilds the whole value from one new part and hands it to Change, which
 * stores it and calls the owner's write-back. Every member runs inside SafeCall, so an exception
 * from parsing or from the write-back comes back as a failing HRESULT. GeodesyAngleToRadians reads
 * any implementation only through its interface.
 */
#include "foundation/automation/geodesy_angle.h"

#include "foundation/geometry/angles.h"
#include "foundation/automation/automation_arguments.h"
#include "foundation/numbers/values.h"
#include "platform/com/ole_errors.h"
#include "platform/text/wide_string.h"

#include <cmath>
#include <limits>

namespace {

// A part of the angle as automation reads it: 0 for an undefined value.
int32_t DegreesOf(double angle)
{
    if (IsUndefined(angle))
        return 0;
    // AngleDegrees gives an unsigned count; a count above the largest int32_t is clamped to
    // 2147483647 so it cannot turn negative.
    const uint32_t degrees = AngleDegrees(angle);
    constexpr uint32_t largest = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(degrees > largest ? largest : degrees);
}

int32_t MinutesOf(double angle) { return IsUndefined(angle) ? 0 : AngleMinutes(angle); }

double SecondsOf(double angle) { return IsUndefined(angle) ? 0 : AngleSeconds(angle); }

bool MinusOf(double angle) { return angle < 0 || std::isnan(angle); }

// The value a part is put into: an undefined angle counts as 0.
double Defined(double angle) { return IsUndefined(angle) ? 0 : angle; }

} // namespace

TCGeodesyAngle::TCGeodesyAngle(int32_t Code, double Value, TAngleChangeEvent OnChange)
    : FValue(Value), FOnChange(std::move(OnChange)), FCode(Code)
{
}

HRESULT TCGeodesyAngle::Get_Degrees(int32_t* Value)
{
    return SafeCall([&] { *Value = DegreesOf(FValue); });
}

HRESULT TCGeodesyAngle::Set_Degrees(int32_t Value)
{
    return SafeCall([&] {
        // The put is compared with the part as read, so putting 0 degrees on an undefined angle is
        // no change and the angle stays undefined.
        if (Value != DegreesOf(FValue))
            Change(static_cast<double>(SetAngleDegrees(Value, Defined(FValue))));
    });
}

HRESULT TCGeodesyAngle::Get_Minutes(int32_t* Value)
{
    return SafeCall([&] { *Value = MinutesOf(FValue); });
}

HRESULT TCGeodesyAngle::Set_Minutes(int32_t Value)
{
    return SafeCall([&] {
        if (Value != MinutesOf(FValue))
            Change(static_cast<double>(SetAngleMinutes(Value, Defined(FValue))));
    });
}

HRESULT TCGeodesyAngle::Get_Seconds(double* Value)
{
    return SafeCall([&] { *Value = SecondsOf(FValue); });
}

HRESULT TCGeodesyAngle::Set_Seconds(double Value)
{
    return SafeCall([&] {
        const double current = SecondsOf(FValue);
        // A NaN on either side counts as no change, like equal values.
        if (Value != current && !std::isnan(Value) && !std::isnan(current))
            Change(static_cast<double>(SetAngleSeconds(Value, Defined(FValue))));
    });
}

HRESULT TCGeodesyAngle::Get_Minus(WordBool* Value)
{
    return SafeCall([&] { *Value = MinusOf(FValue); });
}

HRESULT TCGeodesyAngle::Set_Minus(WordBool Value)
{
    return SafeCall([&] {
        const bool minus = bool(Value);
        if (minus != MinusOf(FValue)) {
            // Only the sign changes: with a value of -1.5 and a put of false the angle becomes
            // 1.5, keeping every part.
            const double magnitude = std::fabs(FValue);
            Change(minus ? -magnitude : magnitude);
        }
    });
}

HRESULT TCGeodesyAngle::Get_Radians(double* Value)
{
    return SafeCall([&] { *Value = FValue; });
}

HRESULT TCGeodesyAngle::Set_Radians(double Value)
{
    return SafeCall([&] {
        // A NaN put is ignored; a NaN held is replaced by any number put, so
        // that such an angle can still be set.
        if (Value != FValue && !std::isnan(Value))
            Change(Value);
    });
}

HRESULT TCGeodesyAngle::Get_Text(WideString* Value)
{
    return SafeCall([&] { *Value = Utf8ToWide(FormatAngle(AngleModeDefault, true, FValue)); });
}

HRESULT TCGeodesyAngle::Set_Text(const WideString& Value)
{
    return SafeCall([&] {
        // StrToAngle raises on text it cannot parse, and SafeCall returns that as the failure,
        // with the value unchanged.
        const double angle = static_cast<double>(StrToAngle(WideToUtf8(Value)));
        if (angle != FValue)
            Change(angle);
    });
}

HRESULT TCGeodesyAngle::IsEmpty(WordBool* Value)
{
    return SafeCall([&] { *Value = IsUndefined(FValue); });
}

void TCGeodesyAngle::Change(double NewValue)
{
    FValue = NewValue;
    Changed();
}

void TCGeodesyAngle::Changed()
{
    // An angle a client created has an empty FOnChange, so its changes stay in the object.
    if (FOnChange)
        FOnChange(FCode, FValue);
}

ComPtr<IGeodesyAngle> NewGeodesyAngle(int32_t Code, double Value, TAngleChangeEvent OnChange)
{
    return MakeComObject<TCGeodesyAngle>(Code, Value, std::move(OnChange));
}

double GeodesyAngleToRadians(IGeodesyAngle* Angle)
{
    IGeodesyAngle& angle = RequireObject(Angle);
    int32_t degrees = 0;
    int32_t minutes = 0;
    double seconds = 0;
    // minus needs no starting value, since a failing Get_Minus raises through OleCheck before it
    // is read.
    WordBool minus;
    // The parts come through the interface, so a foreign implementation's values are taken as it
    // reports them.
    OleCheck(angle.Get_Degrees(&degrees));
    OleCheck(angle.Get_Minutes(&minutes));
    OleCheck(angle.Get_Seconds(&seconds));
    OleCheck(angle.Get_Minus(&minus));
    // For minus true, 10 degrees, 30 minutes and 0 seconds, the result is minus ten and a half
    // degrees expressed in radians.
    return static_cast<double>(DMSToAngle(bool(minus), degrees, minutes, seconds));
}
