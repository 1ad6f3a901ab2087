// Perspective conic projection: the cone touches the globe along the
// standard parallel, and every point reaches the cone along a straight line
// from a viewpoint set the chosen distance beyond the earth's axis.

#include "projections/conic_projections.h"

#include "foundation/stream_values.h"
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

// How far from the cone's apex the point of latitude Phi lands, worked out
// in the plane of its meridian (latitudes in radians; Radius is the globe's
// radius at the standard parallel, Distance the viewpoint's distance from
// the axis).
double PerspectiveRadius(double Phi, double PhiR, double Radius, double Distance)
{
    const double across = Radius * std::cos(Phi) + Distance;
    const double u = Distance * std::sin(Phi) * std::sin(PhiR) - across;
    const double v = Distance * std::sin(Phi) * std::cos(PhiR) - across * checked::Cot(PhiR);
    const double t = Radius * checked::Sqrt(u * u + v * v);
    return checked::Divide(t, across * std::cos(PhiR) + Radius * std::sin(Phi) * std::sin(PhiR));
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
    const double phiC = AdjustedParallel(StandardParallel);
    const double phiR = phiC * Radian;
    const double N0 = PrimeVerticalRadius(static_cast<double>(SemiMajorAxis), static_cast<double>(SemiMinorAxis), phiC);
    const double D = ProjectionPointDistance;
    const double rho0 = OrOnFault(N0, [&] { return PerspectiveRadius(phiR, phiR, N0, D); });
    const double alpha = OrOnFault(0, [&] { return checked::Divide(N0 * std::cos(phiR), rho0); });
    // The apex lies at the polar radius on the ordinate axis; for a cone
    // around the south pole the ordinates run the other way from it.
    const bool facesNorth = phiC >= 0;
    return [=, this](double L, double B) {
        const double rho = OrOnFault(N0, [&] { return PerspectiveRadius(B * Radian, phiR, N0, D); });
        const double delta = (L - CentralMeridian) * alpha * Radian;
        const double dy = rho * std::cos(delta);
        return TModelPoint{rho * std::sin(delta), facesNorth ? PolarRadius - dy : PolarRadius + dy};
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
