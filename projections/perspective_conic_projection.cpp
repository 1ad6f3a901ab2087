// Perspective conic projection: the cone touches the globe along the
// standard parallel, and every point reaches the cone along a straight line
// from a viewpoint set the chosen distance beyond the earth's axis.

#include "projections/conic_projections.h"

#include "foundation/streams/stream_values.h"
#include "projections/checked_math.h"
#include "projections/conic_geometry.h"
#include "projections/ellipsoid_formulas.h"
#include "projections/parameter_defaults.h"
#include "projections/property_list.h"

#include <cmath>

namespace {

// Degrees to radians.
constexpr double Radian = 0.017453292519943295;

constexpr int ConicImageIndex = 1500;
constexpr int32_t PerspectiveStreamVersion = 1;

// How far from the cone's apex a point of latitude Latitude lands (radians),
// measured in the plane of its meridian. The cone touches the globe of
// radius Radius along latitude Touching; the lines of sight start Distance
// beyond the earth's axis.
double ApexDistance(double Latitude, double Touching, double Radius, double Distance)
{
    const double fromViewpoint = Radius * std::cos(Latitude) + Distance;
    const double alongAxis = Distance * std::sin(Latitude) * std::sin(Touching) - fromViewpoint;
    const double alongSide =
        Distance * std::sin(Latitude) * std::cos(Touching) - fromViewpoint * checked::Cot(Touching);
    const double span = Radius * checked::Sqrt(alongAxis * alongAxis + alongSide * alongSide);
    return checked::Divide(span, fromViewpoint * std::cos(Touching) + Radius * std::sin(Latitude) * std::sin(Touching));
}

} // namespace

TPerspectiveConicProjection::TPerspectiveConicProjection()
{
    UsesCentralMeridian = true;
    UsesStandardParallel = true;
}

TProjectionInfo TPerspectiveConicProjection::GetInfo() const
{
    return {"Перспективная",
            "Перспективная коническая проекция с негативным изображением на касательном конусе. Расстояние до точки "
            "проектирования должно быть больше большой полуоси референц-эллипсоида.",
            ConicImageIndex};
}

auto TPerspectiveConicProjection::PointMap() const
{
    ValidateEllipsoid();
    const double parallel = AdjustedParallel(StandardParallel);
    const double touching = parallel * Radian;
    const double radius =
        PrimeVerticalRadius(static_cast<double>(SemiMajorAxis), static_cast<double>(SemiMinorAxis), parallel);
    const double distance = ProjectionPointDistance;
    const double parallelApexDistance =
        OrOnFault(radius, [&] { return ApexDistance(touching, touching, radius, distance); });
    // How much the cone's unrolled sector narrows the longitudes.
    const double narrowing =
        OrOnFault(0, [&] { return checked::Divide(radius * std::cos(touching), parallelApexDistance); });
    // The apex lies at the polar radius on the ordinate axis; for a cone
    // around the south pole the ordinates run the other way from it.
    const bool facesNorth = parallel >= 0;
    return [=, this](double L, double B) {
        const double apexDistance =
            OrOnFault(radius, [&] { return ApexDistance(B * Radian, touching, radius, distance); });
        const double turn = (L - CentralMeridian) * narrowing * Radian;
        const double down = apexDistance * std::cos(turn);
        return TModelPoint{apexDistance * std::sin(turn), facesNorth ? PolarRadius - down : PolarRadius + down};
    };
}

void TPerspectiveConicProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TPerspectiveConicProjection::PointForward() const { return OffsetMap(PointMap()); }

void TPerspectiveConicProjection::FillParameters(TPropertyList& List) const
{
    TWorldProjection::FillParameters(List);
    const int first = List.Count();
    List.SetCount(first + 2);
    List.Items(first).InitHeader("Перспектива");
    List.Items(first + 1).InitFloatRange(ParameterCaption(piProjectionPointDistance), piProjectionPointDistance,
                                         ProjectionPointDistance, UnboundedMaxFloat, -UnboundedMaxFloat);
}

void TPerspectiveConicProjection::ApplyParameter(const TProperty& Prop)
{
    if (Prop.Id == piProjectionPointDistance)
        ProjectionPointDistance = Prop.GetFloat();
    TWorldProjection::ApplyParameter(Prop);
}

void TPerspectiveConicProjection::SaveToStream(TStream& Stream) const
{
    StreamWriteVersion(Stream, PerspectiveStreamVersion);
    TWorldProjection::SaveToStream(Stream);
    StreamWriteDouble(Stream, ProjectionPointDistance);
}

void TPerspectiveConicProjection::LoadFromStream(TStream& Stream)
{
    int32_t version = 0;
    StreamReadVersion(Stream, version, PerspectiveStreamVersion, "проекция TPerspectiveConicProjection");
    TWorldProjection::LoadFromStream(Stream);
    ProjectionPointDistance = StreamReadDouble(Stream);
}
