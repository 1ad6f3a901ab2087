#include "editor/pages/value_room.h"

#include "foundation/geometry/angles.h"
#include "foundation/numbers/number_format.h"

std::string RoomyCoordinateText() { return FormatNumber(-1, 9999999.0L); }

std::string RoomyAngleText()
{
    // Every part has its most digits; the fraction shows the seconds'
    // decimals of the finer modes.
    constexpr long double degrees = 358.0L + 58.0L / 60 + 58.888L / 3600;
    return FormatAngle(AngleModeDefault, true, degrees * Pi / 180);
}
