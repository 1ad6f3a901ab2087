/*
 * Maps points and angles between the standard axes and the seven other orientations by swapping
 * and negating coordinates, one switch case per orientation. The angle maps compute in long double
 * and round to double once. The batch functions share MapPoints, which applies the single-point
 * map to each element.
 */
#include "foundation/geometry/system_axes.h"

#include "foundation/geometry/angles.h"
#include "foundation/geometry/point_operations.h"

#include <algorithm>

namespace {

// The angle maps are worked in long double around Pi and rounded once.
constexpr long double HalfPi = Pi / 2;
constexpr long double ThreeHalfPi = 3 * Pi / 2;

// Map is a template argument, so each batch function gets its own loop with a direct call. Source
// and Dest may be one array, because each element is read before it is written.
template <TDoublePoint (*Map)(const TDoublePoint&, TSystemAxes)>
void MapPoints(TSystemAxes axes, int32_t count, const TDoublePoint* source, TDoublePoint* dest)
{
    // The standard case copies without the NaN check, so a NaN point stays as it is instead of
    // becoming UndefinedDoublePoint.
    if (axes == saXright_Yup) {
        if (source != dest && count > 0)
            std::copy_n(source, count, dest);
        return;
    }
    for (int32_t i = 0; i < count; ++i)
        dest[i] = Map(source[i], axes);
}

} // namespace

bool IsMirroredAxes(TSystemAxes Axes)
{
    // These four are a single negation or a plain swap; the other non-standard ones are rotations,
    // e.g. saXdown_Yright maps (x, y) to (-y, x).
    return Axes == saXright_Ydown || Axes == saXleft_Yup || Axes == saXup_Yright
           || Axes == saXdown_Yleft;
}

double AxesAngleToStandard(TSystemAxes Axes, double Angle)
{
    const long double a = Angle;
    // For saXup_Yright, 0 (along that X, north) gives HalfPi, and HalfPi gives 0. Nothing wraps
    // the result: saXdown_Yright turns 1 into about 5.71.
    switch (Axes) {
    case saXright_Yup: return Angle;
    case saXright_Ydown: return -Angle;
    case saXleft_Yup: return static_cast<double>(Pi - a);
    case saXleft_Ydown: return static_cast<double>(a + Pi);
    case saXup_Yright: return static_cast<double>(HalfPi - a);
    case saXdown_Yright: return static_cast<double>(a + ThreeHalfPi);
    case saXup_Yleft: return static_cast<double>(a + HalfPi);
    case saXdown_Yleft: return static_cast<double>(ThreeHalfPi - a);
    }
    return Angle;
}

// Each case undoes the matching case above: reflections are their own inverse, and rotations
// subtract the offset added there.
double StandardAngleToAxes(TSystemAxes Axes, double Angle)
{
    const long double a = Angle;
    switch (Axes) {
    case saXright_Yup: return Angle;
    case saXright_Ydown: return -Angle;
    case saXleft_Yup: return static_cast<double>(Pi - a);
    case saXleft_Ydown: return static_cast<double>(a - Pi);
    case saXup_Yright: return static_cast<double>(HalfPi - a);
    case saXdown_Yright: return static_cast<double>(a - ThreeHalfPi);
    case saXup_Yleft: return static_cast<double>(a - HalfPi);
    case saXdown_Yleft: return static_cast<double>(ThreeHalfPi - a);
    }
    return Angle;
}

TDoublePoint StandardPointToAxes(const TDoublePoint& P, TSystemAxes Axes)
{
    if (IsNanModelPoint(P))
        return UndefinedDoublePoint;
    // For saXup_Yright the standard point (3, 4) becomes (4, 3), and for saXdown_Yright it becomes
    // (-4, 3).
    const double x = P.X, y = P.Y;
    switch (Axes) {
    case saXright_Yup: return {x, y};
    case saXright_Ydown: return {x, -y};
    case saXleft_Yup: return {-x, y};
    case saXleft_Ydown: return {-x, -y};
    case saXup_Yright: return {y, x};
    case saXdown_Yright: return {-y, x};
    case saXup_Yleft: return {y, -x};
    case saXdown_Yleft: return {-y, -x};
    }
    return P;
}

TDoublePoint AxesPointToStandard(const TDoublePoint& P, TSystemAxes Axes)
{
    if (IsNanModelPoint(P))
        return UndefinedDoublePoint;
    const double u = P.X, v = P.Y;
    switch (Axes) {
    case saXright_Yup: return {u, v};
    case saXright_Ydown: return {u, -v};
    case saXleft_Yup: return {-u, v};
    case saXleft_Ydown: return {-u, -v};
    case saXup_Yright: return {v, u};
    case saXdown_Yright: return {v, -u};
    case saXup_Yleft: return {-v, u};
    case saXdown_Yleft: return {-v, -u};
    }
    return P;
}

void StandardPointsToAxes(TSystemAxes Axes, int32_t Count, const TDoublePoint* Source,
                          TDoublePoint* Dest)
{
    MapPoints<StandardPointToAxes>(Axes, Count, Source, Dest);
}

void AxesPointsToStandard(TSystemAxes Axes, int32_t Count, const TDoublePoint* Source,
                          TDoublePoint* Dest)
{
    MapPoints<AxesPointToStandard>(Axes, Count, Source, Dest);
}
