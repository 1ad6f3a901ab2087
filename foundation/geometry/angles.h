#pragma once
// Angle arithmetic: radians split into degrees, minutes and seconds and
// joined again, rounding and text forms at a precision code (angle mode),
// parsing of typed angles, and normalisation into the standard ranges.
//
// Angles are radians (Extended in, Extended out; a Double passed in is
// widened first). An undefined angle is UndefinedValue or NaN (IsUndefined,
// foundation/numbers/values.h) and passes through unchanged or as empty text.

#include "platform/system/exceptions.h"
#include "typelib/enums.h"

#include <cstdint>
#include <string>

// pi in Extended precision.
inline constexpr long double Pi = 3.14159265358979323851L;

// The precision codes (AngleModeConstants, -1..9) to which angles are
// rounded and shown: 10°, 5°, 1°, 10', 1', 10", 1", 0.1", 0.01", 0.001";
// AngleModeDefault (-1) takes the mode in DefaultAngleMode.

// The mode taken wherever AngleModeDefault is passed; AngleModeSeconds at start.
extern int8_t DefaultAngleMode;

// Raised by StrToAngle for text that is no angle.
class EAngleError : public Exception {
public:
    using Exception::Exception;
};

// An angle split into its sign and unsigned parts.
struct TAngleDMS {
    bool Negative = false;
    uint32_t Degrees = 0;  // saturates for angles beyond 2^32 degrees
    uint8_t Minutes = 0;
    double Seconds = 0;
};

// Splits Angle. Parts that come out a few rounding units short of a whole
// second, minute or degree are carried, and a full turn reads 0 degrees.
// A NaN angle gives zero parts and NaN seconds.
TAngleDMS AngleToDMS(long double Angle);
// ((Seconds / 60 + Minutes) / 60 + Degrees) in radians, negated when Negative.
long double DMSToAngle(bool Negative, long double Degrees, long double Minutes, long double Seconds);

uint32_t AngleDegrees(long double Angle);
uint8_t AngleMinutes(long double Angle);
double AngleSeconds(long double Angle);

// Angle with one part replaced; its sign and the other parts are kept.
long double SetAngleDegrees(long double Degrees, long double Angle);
long double SetAngleMinutes(long double Minutes, long double Angle);
long double SetAngleSeconds(long double Seconds, long double Angle);

// Angle rounded to the step of Mode (AngleModeDefault: DefaultAngleMode),
// ties to even. A mode outside 0..9, an undefined angle and an angle beyond
// 2^63 steps come back unchanged.
long double RoundAngle(int Mode, long double Angle);

// Text of Angle at Mode, as -12°05'07" (LeadingZeros: two-digit minutes and
// seconds) or -12°5'7"; modes 7 to 9 show up to 1 to 3 decimals of the
// seconds. A mode outside 0..9 is shown as AngleModeSeconds. Empty for an
// undefined angle.
std::string FormatAngle(int Mode, bool LeadingZeros, long double Angle);

// Radians from text of an optional "-", degrees, "°", minutes, "'",
// seconds and the double quote (each part after the first optional, each
// part a number that may have a fraction; text after the double quote is
// ignored). Minutes and seconds of 60 and more carry. Blank text gives
// UndefinedValue. Raises EAngleError for a part that is no number and for
// an angle of 4294967295 degrees or more, which the text forms cannot show.
long double StrToAngle(const std::string& S);
// StrToAngle (S), or Default when it raises.
long double StrToAngleDef(const std::string& S, long double Default);

// Whole turns added or removed; an undefined value comes back unchanged and
// an infinite one gives NaN.
long double NormalizeDegrees360(long double X);  // degrees into [0, 360)
long double NormalizeDegrees180(long double X);  // degrees into (-180, 180]
long double NormalizeAngle(long double X);       // radians into [0, 2 pi)
long double NormalizeAnglePi(long double X);     // radians into (-pi, pi]
long double NormalizeAngleSigned(long double X); // radians into (-2 pi, 2 pi), sign kept
