// Forward then Inverse, and Inverse then Forward, for every registered
// class with its own defaults and with a second set of values: 2000 random
// points inside each map's domain (where Forward is one-to-one and clamps
// nothing) come back within 1e-9 radians, and their images within 0.1 mm.

#include "projections/affine_projections.h"
#include "projections/anamorphous_projection.h"
#include "projections/library_registration.h"
#include "projections/projection_classes.h"
#include "projections/world_projection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "projection_test_support.h"

namespace {

constexpr double Radian = 0.017453292519943295;
constexpr int PointCount = 2000;
constexpr double GeographicTolerance = 1e-9; // radians
constexpr double PlaneTolerance = 1e-4;      // metres

// Longitudes and latitudes (degrees) the random points are drawn from; for
// the planar transformations plane coordinates.
struct TDomain {
    double LonMin, LonMax, LatMin, LatMax;
};

struct TRoundTripCase {
    const char* Class;
    TDomain Defaults; // with the class's own values
    TDomain Second;   // after SecondSet
};

// The second set of values: the Krasovsky ellipsoid, a sphere of 6371 km,
// the central meridian 39, the standard parallel 55, the parallels 40 and
// 70, the new pole at (30, 50) turned by 15 degrees, offsets; for the
// planar transformations and the anamorphosis values of their own.
void SecondSet(TProjection& P)
{
    P.OffsetX = 1000;
    P.OffsetY = -2000;
    if (auto* affine = dynamic_cast<TAffineProjection*>(&P)) {
        affine->P11 = 2;
        affine->P12 = 0.3;
        affine->P21 = -0.2;
        affine->P22 = 1.5;
        affine->UpdateInverse();
    } else if (auto* rotation = dynamic_cast<TRotateProjection*>(&P)) {
        rotation->SetAngle(30 * Radian);
        rotation->UpdateInverse();
    } else if (auto* anamorphous = dynamic_cast<TAnamorphousProjection*>(&P)) {
        anamorphous->SetVector(20, 10, {2, -1});
        anamorphous->SetVector(21, 10, {-1, 1.5});
        anamorphous->SetVector(40, 20, {1, 1});
    } else if (auto* world = dynamic_cast<TWorldProjection*>(&P)) {
        world->SemiMajorAxis = 6378245;
        world->SemiMinorAxis = 6356863.0188L;
        world->SphereRadius = 6371000;
        world->CentralMeridian = 39;
        world->StandardParallel = 55;
        world->SouthParallel = 40;
        world->NorthParallel = 70;
        world->PoleLatitude = 50;
        world->PoleLongitude = 30;
        world->ImageRotation = 15;
    }
}

// Every class inside the part of its domain where Forward is one-to-one:
// the transverse maps within their zones, the conics short of their limit
// radius, the azimuthal ones well inside the hemisphere about their centre;
// Mollweide's map up to 89.5 degrees, into the polar caps where its
// closed-form inverse is refined.
constexpr TDomain Plane{-1000, 1000, -1000, 1000};
constexpr TDomain Globe{-180, 180, -85, 85};
constexpr TDomain Cone0{-150, 150, -55, 85};
constexpr TDomain Cone1{-110, 180, -55, 85};
constexpr TDomain Disc0{-75, 75, -75, 75};
constexpr TDomain Disc1{-5, 65, 10, 80};

const TRoundTripCase Cases[] = {
    {"TAffineProjection", Plane, Plane},
    {"TRotateProjection", Plane, Plane},
    {"TCassiniCylinderProjection", {-40, 40, -80, 80}, {-1, 79, -80, 80}},
    {"TTransverseCylinderProjection", {-40, 40, -80, 80}, {-1, 79, -80, 80}},
    {"TGaussKrugerProjection", {-10, 10, -80, 80}, {29, 49, -80, 80}},
    {"TWideGaussKrugerProjection", {-30, 30, -80, 80}, {9, 69, -80, 80}},
    {"TUTMProjection", {-10, 10, -80, 80}, {29, 49, -80, 80}},
    {"TConformalCylinderProjection", Globe, Globe},
    {"TAuthalicCylinderProjection", Globe, Globe},
    {"TIsoCylinderProjection", Globe, Globe},
    {"TEquidistantCylinderProjection", Globe, Globe},
    {"TSquareEquidistantCylinderProjection", Globe, Globe},
    {"TUrmaevCylinderProjection", Globe, Globe},
    {"TWetchCylinderProjection", {-180, 180, -80, 80}, {-180, 180, -80, 80}},
    {"TBrownCylinderProjection", Globe, Globe},
    {"THollCylinderProjection", Globe, Globe},
    {"TComboPerspectiveCylinderProjection", Globe, Globe},
    {"TPointSinusoidalConformalPseudocylinderProjection", Globe, Globe},
    {"TLineSinusoidalConformalPseudocylinderProjection", Globe, Globe},
    {"TKavraiSinusoidalConformalPseudocylinderProjection", Globe, Globe},
    {"TPointEllipticConformalPseudocylinderProjection", {-180, 180, -89.5, 89.5}, Globe},
    {"TLineEllipticConformalPseudocylinderProjection", Globe, Globe},
    {"TEkkertEllipticConformalPseudocylinderProjection", Globe, Globe},
    {"THoyovekConformalPseudocylinderProjection", Globe, Globe},
    {"TComboConformalPseudocylinderProjection", Globe, Globe},
    {"TCombo1ConformalPseudocylinderProjection", Globe, Globe},
    {"TCombo2ConformalPseudocylinderProjection", Globe, Globe},
    {"TKavraiEllipticPseudocylinderProjection", Globe, Globe},
    {"TGinzburgPseudocylinderProjection", Globe, Globe},
    {"TUrmaevSinusoidalPseudocylinderProjection", Globe, Globe},
    {"TUrmaevPseudocylinderProjection", Globe, Globe},
    {"TMichailovPseudocylinderProjection", Globe, Globe},
    {"TTrapezoidPseudocylinderProjection", Globe, Globe},
    {"TConformalConicProjection", Cone0, Cone1},
    {"TLambertConformalConicProjection", Cone0, Cone1},
    {"TConeConformalConicProjection", Cone0, Cone1},
    {"TEquidistortionConformalConicProjection", Cone0, Cone1},
    {"TEquidistortion1ConformalConicProjection", Cone0, Cone1},
    {"TEquidistortion2ConformalConicProjection", Cone0, Cone1},
    {"TEquidistortion2RectConformalConicProjection", Cone0, Cone1},
    {"TEquidistortion2OvalConformalConicProjection", Cone0, Cone1},
    {"TEquidistortion2RhombConformalConicProjection", Cone0, Cone1},
    {"TEquidistortion2MinConformalConicProjection", Cone0, Cone1},
    {"TAuthalicConicProjection", Cone0, Cone1},
    {"TAuthalic1ConicProjection", Cone0, Cone1},
    {"TAuthalic2ConicProjection", Cone0, Cone1},
    {"TAuthalic3ConicProjection", Cone0, Cone1},
    {"TEquidistantConicProjection", Cone0, Cone1},
    {"TEquidistant1ConicProjection", Cone0, Cone1},
    {"TEquidistant2ConicProjection", Cone0, Cone1},
    {"TEquidistant3ConicProjection", Cone0, Cone1},
    {"TEquidistant4ConicProjection", Cone0, Cone1},
    {"TEquidistant5ConicProjection", Cone0, Cone1},
    {"TPerspectiveConicProjection", {-150, 150, -20, 85}, {-110, 180, -20, 85}},
    {"TBonnPseudoconicProjection", {-150, 150, -80, 85}, {-110, 180, -80, 85}},
    {"THeartPseudoconicProjection", {-150, 150, -80, 85}, {-110, 180, -80, 85}},
    {"TLagrangePolyconicProjection", {-60, 60, -60, 60}, {-21, 99, -60, 60}},
    {"TSimplePolyconicProjection", {-90, 90, -80, 80}, {-51, 129, -80, 80}},
    {"TModifiedPolyconicProjection", {-60, 60, 0, 85}, {-21, 99, 30, 85}},
    {"TAuthalicPolyconicProjection", {-90, 90, 1, 80}, {-51, 129, 1, 80}},
    {"TOrthogonalPolyconicProjection", {-90, 90, -80, 80}, {-51, 129, -80, 80}},
    {"TAzimuthalProjection", Disc0, Disc1},
    {"TAzimuthal1Projection", Disc0, Disc1},
    {"TPoleConformalAzimuthalProjection", Disc0, Disc1},
    {"TOvalConformalAzimuthalProjection", {-80, 80, -60, 80}, {-41, 119, -60, 80}},
    {"TEllipsoidConformalAzimuthalProjection", Disc0, Disc1},
    {"TSphereConformalAzimuthalProjection", Disc0, Disc1},
    {"TAuthalicAzimuthalProjection", Disc0, Disc1},
    {"TAuthalic1AzimuthalProjection", Disc0, Disc1},
    {"TGnomonicAzimuthalProjection", {-30, 30, -30, 30}, {15, 45, 35, 65}},
    {"TStereographicAzimuthalProjection", Disc0, Disc1},
    {"TOrthographicAzimuthalProjection", {-60, 60, -60, 60}, {0, 60, 20, 75}},
    {"TLairAzimuthalProjection", Disc0, Disc1},
    {"TVihelPseudoazimuthalProjection", {-175, 175, -30, 70}, {-175, 175, -30, 70}},
    {"TGinzburgPseudoazimuthalProjection", {-150, 150, -80, 80}, {-150, 150, -40, 80}},
    {"TGinzburg1PseudoazimuthalProjection", {-150, 150, -80, 80}, {-150, 150, -40, 80}},
    {"TAnamorphousProjection", Globe, Globe},
};

// The worst errors of one map over the random points of its domain.
struct TWorst {
    double Geographic = 0; // radians (plane units for the planar ones)
    double Plane = 0;      // metres
};

TWorst RoundTrips(const TProjection& P, const TDomain& D)
{
    std::mt19937_64 random(81);
    std::uniform_real_distribution<double> lon(D.LonMin, D.LonMax), lat(D.LatMin, D.LatMax);
    std::vector<TModelPoint> geo(PointCount);
    for (auto& p : geo)
        p = {lon(random), lat(random)};
    std::vector<TModelPoint> plane(PointCount), back(PointCount), again(PointCount);
    P.Forward(PointCount, geo.data(), plane.data());
    P.Inverse(PointCount, plane.data(), back.data());
    P.Forward(PointCount, back.data(), again.data());
    const double unit = P.IsGeographic() ? Radian : 1;
    TWorst worst;
    for (int i = 0; i < PointCount; ++i) {
        const double miss = std::max(std::fabs(back[i].X - geo[i].X), std::fabs(back[i].Y - geo[i].Y)) * unit;
        worst.Geographic = std::max(worst.Geographic, miss);
        worst.Plane = std::max(worst.Plane, std::hypot(again[i].X - plane[i].X, again[i].Y - plane[i].Y));
    }
    return worst;
}

class InverseRoundTrip : public FreshDefaults {};

TEST_F(InverseRoundTrip, EveryClassComesBackToItsPoints)
{
    RegisterLibraryProjections();
    ASSERT_EQ(std::size(Cases), 77u);
    for (const TRoundTripCase& c : Cases) {
        const TProjectionClass* projectionClass = FindProjectionClass(c.Class);
        ASSERT_NE(projectionClass, nullptr) << c.Class;
        for (int set = 0; set < 2; ++set) {
            const auto projection = projectionClass->Create();
            if (set == 1)
                SecondSet(*projection);
            const TWorst worst = RoundTrips(*projection, set == 0 ? c.Defaults : c.Second);
            EXPECT_LE(worst.Geographic, GeographicTolerance) << c.Class << " set " << set;
            EXPECT_LE(worst.Plane, PlaneTolerance) << c.Class << " set " << set;
            char line[160];
            std::snprintf(line, sizeof line, "%.2e rad, %.2e m", worst.Geographic, worst.Plane);
            RecordProperty(std::string(c.Class) + "_" + std::to_string(set), line);
        }
    }
}

} // namespace
