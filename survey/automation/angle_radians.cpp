/*
 * Checks the angle object is present, then reads its Radians into a zero-initialised value,
 * raising on failure.
 */
#include "survey/automation/angle_radians.h"

#include "foundation/automation/automation_arguments.h"
#include "platform/com/ole_errors.h"
#include "typelib/angle_interface.h"

double AngleRadians(IGeodesyAngle* Angle)
{
    double value = 0;
    OleCheck(RequireObject(Angle).Get_Radians(&value));
    return value;
}
