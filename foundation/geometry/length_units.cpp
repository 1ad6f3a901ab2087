#include "foundation/geometry/length_units.h"

#include <string>

#include "platform/system/exceptions.h"

namespace {

// A unit byte read from outside may hold any value; refuse it before it
// indexes the tables.
void CheckUnit(TLengthUnit Unit)
{
    if (Unit >= LengthUnitCount)
        throw Exception("Недопустимая единица длины: " + std::to_string(int(Unit)) + ".");
}

} // namespace

double LengthUnitFactor(TLengthUnit From, TLengthUnit To)
{
    CheckUnit(From);
    CheckUnit(To);
    return LengthUnitToMetres[From] * LengthUnitFromMetres[To];
}

double PixelsToLength(const TDeviceResolution& DC, TLengthUnit Unit, double Pixels)
{
    return Pixels / (LengthUnitFactor(Unit, luInch) * DC.DpiX());
}

double LengthToPixels(const TDeviceResolution& DC, TLengthUnit Unit, double Length)
{
    return Length * LengthUnitFactor(Unit, luInch) * DC.DpiX();
}
