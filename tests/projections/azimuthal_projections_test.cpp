#include "projections/azimuthal_projections.h"

#include "projections/ellipsoid_formulas.h"
#include "projections/parameter_defaults.h"
#include "projections/projection_classes.h"
#include "projections/projection_errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "projection_test_support.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr double R = 6370997;

double DistanceFromCentre(const TModelPoint& Q) { return std::hypot(Q.X, Q.Y); }

} // namespace

using AzimuthalProjections = FreshDefaults;

TEST_F(AzimuthalProjections, AgainstProj)
{
    // On a sphere (a = b = R) the pole transformation is exact, and each map
    // is one of PROJ's about the same centre.
    TAzimuthalProjection postel;
    ExpectPoleTable(postel, "azimuthal_aeqd.csv", 1e-6);
    TStereographicAzimuthalProjection stereographic;
    ExpectPoleTable(stereographic, "azimuthal_stere.csv", 1e-6);
    TSphereConformalAzimuthalProjection conformal;
    ExpectPoleTable(conformal, "azimuthal_stere.csv", 1e-6);
    TAuthalicAzimuthalProjection lambert;
    ExpectPoleTable(lambert, "azimuthal_laea.csv", 1e-6);
    TGnomonicAzimuthalProjection gnomonic;
    ExpectPoleTable(gnomonic, "azimuthal_gnom.csv", 1e-6);
    TOrthographicAzimuthalProjection orthographic;
    ExpectPoleTable(orthographic, "azimuthal_ortho.csv", 1e-6);
    TLairAzimuthalProjection lahire;
    ExpectPoleTable(lahire, "azimuthal_lahire.csv", 1e-6);

    // Rotated by 30 degrees: PROJ's map turned by the same angle.
    TAzimuthalProjection rotated;
    rotated.ImageRotation = 30;
    ExpectPoleTable(rotated, "azimuthal_aeqd_rotated.csv", 1e-6);
}

TEST_F(AzimuthalProjections, TrueOnTheStandardParallel)
{
    // Standard parallel 60 (Zs = 30 degrees): Postel scaled by sin Zs / Zs,
    // Lambert's by cos(Zs / 2), the oblique conformal map is the
    // stereographic one scaled by cos^2(Zs / 2).
    TAzimuthal1Projection postel;
    postel.StandardParallel = 60;
    ExpectPoleTable(postel, "azimuthal1_aeqd.csv", 1e-6);
    TAuthalic1AzimuthalProjection lambert;
    lambert.StandardParallel = 60;
    ExpectPoleTable(lambert, "authalic1_laea.csv", 1e-6);
    TEllipsoidConformalAzimuthalProjection conformal;
    conformal.StandardParallel = 60;
    ExpectPoleTable(conformal, "ellipsoid_conformal_stere.csv", 1e-6);

    // The polar conformal map on a sphere is the polar stereographic one
    // true at the standard parallel.
    TPoleConformalAzimuthalProjection polar;
    polar.StandardParallel = 60;
    ExpectPoleTable(polar, "pole_conformal_stere.csv", 1e-6);
}

TEST_F(AzimuthalProjections, OvalConformalIgnoresPoleAndRotation)
{
    // At the equator it is the ellipsoid's equatorial stereographic map.
    TOvalConformalAzimuthalProjection oval;
    oval.SemiMajorAxis = 6378245;
    oval.SemiMinorAxis = 6356863.0188L;
    oval.StandardParallel = 0;
    oval.CentralMeridian = 30;
    oval.ImageRotation = 40;
    const auto rows = ReadProjectionTable("oval_conformal_stere.csv");
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) {
        // A new pole moved with every point changes nothing.
        oval.PoleLatitude = row[3];
        oval.PoleLongitude = row[2];
        const TModelPoint q = Project(oval, row[2], row[3]);
        EXPECT_NEAR(q.X, row[4], 5e-5) << row[2] << " " << row[3];
        EXPECT_NEAR(q.Y, row[5], 5e-5) << row[2] << " " << row[3];
    }
}

TEST_F(AzimuthalProjections, PolarAspectAndRim)
{
    // Pole at 90: the equator on the circle R pi/2, the pole's meridian on
    // the negative y axis, every southern point on that circle.
    TAzimuthalProjection p;
    p.PoleLatitude = 90;
    p.PoleLongitude = 20;
    for (double lon : {-150.0, 20.0, 65.0, 170.0})
        EXPECT_NEAR(DistanceFromCentre(Project(p, lon, 0)), R * Pi / 2, 1e-6);
    const TModelPoint meridian = Project(p, 20, 30);
    EXPECT_NEAR(meridian.X, 0, 1e-6);
    EXPECT_NEAR(meridian.Y, -R * 60 * Pi / 180, 1e-6);
    for (double lat : {-10.0, -60.0, -90.0})
        EXPECT_NEAR(DistanceFromCentre(Project(p, 100, lat)), R * Pi / 2, 1e-6);

    // The default pole (0, 0): the point (0, 0) is the centre.
    TAzimuthalProjection centre;
    centre.OffsetX = 12;
    centre.OffsetY = -7;
    EXPECT_NEAR(Project(centre, 0, 0).X, 12, 1e-9);
    EXPECT_NEAR(Project(centre, 0, 0).Y, -7, 1e-9);
}

TEST_F(AzimuthalProjections, RadialLimitsAndFactors)
{
    // Gnomonic: the image ends at 45 degrees, on the circle R.
    TGnomonicAzimuthalProjection gnomonic;
    for (double lon : {50.0, 80.0, 120.0})
        EXPECT_NEAR(DistanceFromCentre(Project(gnomonic, lon, 0)), R, 1e-6);
    // Orthographic: the rim is the circle R.
    TOrthographicAzimuthalProjection orthographic;
    EXPECT_NEAR(DistanceFromCentre(Project(orthographic, 90, 0)), R, 1e-6);
    EXPECT_NEAR(DistanceFromCentre(Project(orthographic, 0, -90)), R, 1e-6);
    // La Hire's rim: R / (1 + sin 45).
    TLairAzimuthalProjection lahire;
    EXPECT_NEAR(DistanceFromCentre(Project(lahire, 90, 0)), R / (1 + std::sqrt(0.5)), 1e-6);

    // Postel true on the pole itself: Zs = 0 faults and k = 1.
    TAzimuthal1Projection postel;
    postel.StandardParallel = 90;
    TAzimuthalProjection plain;
    EXPECT_NEAR(Project(postel, 40, 10).X, Project(plain, 40, 10).X, 1e-9);
    EXPECT_EQ(postel.RadialFactor, 1);
    // Lambert's map true at the south pole: cos 90 = 0, k = 1e-5.
    TAuthalic1AzimuthalProjection lambert;
    lambert.StandardParallel = -90;
    Project(lambert, 0, 0);
    EXPECT_EQ(lambert.RadialFactor, 1e-5);
}

TEST_F(AzimuthalProjections, ConstructionAndRegistration)
{
    SetParameterDefault(piImageRotation, 15);
    const bool sphere[] = {false, false, false, false, false, true, true, true, true, true, true, true};
    const auto& classes = ProjectionClasses();
    const auto first = std::find_if(classes.begin(), classes.end(),
                                    [](const TProjectionClass& c) { return c.Name == "TAzimuthalProjection"; });
    ASSERT_NE(first, classes.end());
    EXPECT_EQ(first[-1].Name, "TOrthogonalPolyconicProjection");
    for (int i = 0; i < 12; ++i) {
        const auto p = first[i].Create();
        auto& world = static_cast<TWorldProjection&>(*p);
        EXPECT_EQ(p->GetInfo().ImageIndex, 1500);
        EXPECT_EQ(world.IsSphere, sphere[i]) << first[i].Name;
        EXPECT_EQ(world.SamplingMode, 3);
        EXPECT_TRUE(world.UsesImageRotation && world.UsesNewPole);
        EXPECT_EQ(world.ImageRotation, 15);
    }
    EXPECT_EQ(TLairAzimuthalProjection().GetInfo().Caption, "Лаира");
}

TEST_F(AzimuthalProjections, WrongEllipsoidRaisesForSphereClassesToo)
{
    TStereographicAzimuthalProjection p;
    p.SemiMinorAxis = p.SemiMajorAxis + 1;
    TModelPoint q{1, 2};
    EXPECT_THROW(p.Forward(1, &q, &q), EProjectionError);
    EXPECT_EQ(q.X, 1);
    TPoleConformalAzimuthalProjection polar;
    polar.SemiMinorAxis = -1;
    EXPECT_THROW(polar.Forward(1, &q, &q), EProjectionError);
}

TEST_F(AzimuthalProjections, InverseNearTheCentre)
{
    TAuthalicAzimuthalProjection p;
    for (const TModelPoint geo : {TModelPoint{0, 0}, TModelPoint{5, 5}, TModelPoint{-4, 3}}) {
        TModelPoint q = ForwardPoint(&p, geo);
        p.Inverse(1, &q, &q);
        EXPECT_NEAR(q.X, geo.X, 1e-4);
        EXPECT_NEAR(q.Y, geo.Y, 1e-4);
    }
}
