// The pseudoazimuthal projections. Longitudes and latitudes in degrees,
// lambda and phi in radians; R the sphere radius.

#include "projections/pseudoazimuthal_projections.h"

#include "projections/checked_math.h"
#include "projections/ellipsoid_formulas.h"
#include "projections/projection_classes.h"

#include <cmath>

namespace {

// Degrees to radians.
constexpr double Radian = 0.017453292519943295;

constexpr int PseudoazimuthalImageIndex = 1500;

// Narrows the long double axes to the double the formulas work in.
double Semi(long double Axis) { return static_cast<double>(Axis); }

} // namespace

TVihelPseudoazimuthalProjection::TVihelPseudoazimuthalProjection()
{
    IsSphere = true;
    SamplingMode = 3;
}

auto TVihelPseudoazimuthalProjection::PointMap() const
{
    // Checked once as the map is built, so Forward and PointForward both check the sphere before
    // mapping any point.
    ValidateSphere();
    const double R = Semi(SphereRadius);
    // Captures only R, by value. At the pole sin phi = 1 and cos phi = 0, so every longitude meets
    // at (0, 0). At the equator with L = 0 the point is (-R, -R), which is √2 R from the centre,
    // the 2R sin(45°) of the header's radius.
    return [=](double L, double B) {
        const double lambda = L * Radian;
        const double phi = B * Radian;
        // Wiechel's published form: the equator runs counter-clockwise about
        // the pole, as in every other polar image of the library. The form
        // with x and y exchanged draws the continents mirrored.
        return TModelPoint{R * (std::sin(lambda) * std::cos(phi) - (1 - std::sin(phi)) * std::cos(lambda)),
                           -R * (std::cos(lambda) * std::cos(phi) + (1 - std::sin(phi)) * std::sin(lambda))};
    };
}

void TVihelPseudoazimuthalProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TVihelPseudoazimuthalProjection::PointForward() const { return OffsetMap(PointMap()); }

TGinzburgPseudoazimuthalProjection::TGinzburgPseudoazimuthalProjection()
{
    IsSphere = true;
    UsesNewPole = true;
    SamplingMode = 3;
}

auto TGinzburgPseudoazimuthalProjection::PointMap() const
{
    ValidateSphere();
    const double R = Semi(SphereRadius);
    // The pole transformation takes e^2 of the axes the sphere's rows hide.
    const double e2 = EccentricitySquared(Semi(SemiMajorAxis), Semi(SemiMinorAxis));
    const double n = 3 - Convex;
    // Captures this too, so the pole's longitude and latitude are read at each point rather than
    // fixed when the map is built.
    return [=, this](double L, double B) {
        double Z = 0, Az = 0;
        PoleDistanceAzimuth(L, B, PoleLongitude, PoleLatitude, e2, Z, Az);
        // For n = 3 and Z = π/2, rho = 3R sin(π/6) = 1.5R. When Z / n faults, OrOnFault gives 0
        // and the point falls on the centre.
        const double rho = n * R * std::sin(OrOnFault(0, [&] { return checked::Divide(Z, n); }));
        // Az = 0 lies along +y and Az = π/2 along +x.
        return TModelPoint{rho * std::sin(Az), rho * std::cos(Az)};
    };
}

void TGinzburgPseudoazimuthalProjection::Forward(int Count, const TModelPoint* Src, TModelPoint* Dst) const
{
    ForEachPoint(Count, Src, Dst, PointMap());
}

TPointMap TGinzburgPseudoazimuthalProjection::PointForward() const { return OffsetMap(PointMap()); }

// The search starts at the new pole, which the map puts at its centre.
TModelPoint TGinzburgPseudoazimuthalProjection::SearchStart() const { return {PoleLongitude, PoleLatitude}; }

// Only Convex changes; the base constructor has already set the sphere flag, the new pole and the
// sampling mode.
TGinzburg1PseudoazimuthalProjection::TGinzburg1PseudoazimuthalProjection() { Convex = 1; }

TProjectionInfo TVihelPseudoazimuthalProjection::GetInfo() const
{
    // All three classes share one image index.
    return {"Вихеля", "Псевдоазимутальная проекция Вихеля.", PseudoazimuthalImageIndex};
}

TProjectionInfo TGinzburgPseudoazimuthalProjection::GetInfo() const
{
    return {"Гинзбурга", "Псевдоазимутальная проекция Гинзбурга.", PseudoazimuthalImageIndex};
}

TProjectionInfo TGinzburg1PseudoazimuthalProjection::GetInfo() const
{
    return {"Гинзбурга (выпуклая)", "Псевдоазимутальная проекция Гинзбурга с эффектом выпуклости (сферичности).", PseudoazimuthalImageIndex};
}

void RegisterPseudoazimuthalProjections()
{
    const TProjectionClass classes[] = {
        ProjectionClassOf<TVihelPseudoazimuthalProjection>("TVihelPseudoazimuthalProjection"),
        ProjectionClassOf<TGinzburgPseudoazimuthalProjection>("TGinzburgPseudoazimuthalProjection"),
        ProjectionClassOf<TGinzburg1PseudoazimuthalProjection>("TGinzburg1PseudoazimuthalProjection"),
    };
    RegisterProjections(classes);
}
