#include "projections/polyconic_projections.h"

#include "projections/ellipsoid_formulas.h"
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

template <class T>
std::unique_ptr<T> PolyconicOnKrasovsky()
{
    auto p = std::make_unique<T>();
    p->SemiMajorAxis = 6378245;
    p->SemiMinorAxis = 6356863.0188L;
    p->CentralMeridian = 30;
    return p;
}

} // namespace

using PolyconicProjections = FreshDefaults;

TEST_F(PolyconicProjections, AgainstProj)
{
    // Bonne's and the simple polyconic's meridian arcs are the library's
    // series, within millimetres of PROJ's.
    auto bonne = PolyconicOnKrasovsky<TBonnPseudoconicProjection>();
    bonne->StandardParallel = 50;
    ExpectTable(*bonne, "bonne.csv", 0.02);
    auto simple = PolyconicOnKrasovsky<TSimplePolyconicProjection>();
    ExpectTable(*simple, "simple_polyconic.csv", 0.01);

    THeartPseudoconicProjection heart;
    heart.CentralMeridian = 30;
    ExpectTable(heart, "stab_werner.csv", 1e-6);
    TOrthogonalPolyconicProjection orthogonal;
    orthogonal.CentralMeridian = 30;
    ExpectTable(orthogonal, "orthogonal_polyconic.csv", 1e-6);
    TLagrangePolyconicProjection lagrange;
    lagrange.StandardParallel = 40;
    lagrange.CentralMeridian = 30;
    lagrange.K1 = 1;
    lagrange.K2 = 2;
    ExpectTable(lagrange, "lagrange.csv", 1e-6);
}

TEST_F(PolyconicProjections, AgainstIndependentValues)
{
    ExpectTable(*PolyconicOnKrasovsky<TAuthalicPolyconicProjection>(), "authalic_polyconic.csv", 0.01);
    auto modified = PolyconicOnKrasovsky<TModifiedPolyconicProjection>();
    modified->SouthParallel = 40;
    modified->NorthParallel = 70;
    ExpectTable(*modified, "modified_polyconic.csv", 0.01);
    // The scale factor stretches the ordinate only.
    modified->ScaleFactor = 2;
    const auto rows = ReadProjectionTable("modified_polyconic.csv");
    const TModelPoint q = Project(*modified, rows[3][0], rows[3][1]);
    EXPECT_NEAR(q.X, rows[3][2], 0.01);
    EXPECT_NEAR(q.Y, 2 * rows[3][3], 0.02);
}

TEST_F(PolyconicProjections, EdgeCases)
{
    // Bonne on the equator: C = a b, about 4.06e13 on the nominal sphere.
    TBonnPseudoconicProjection bonne;
    bonne.StandardParallel = 0;
    const TModelPoint centre = Project(bonne, 0, 0);
    EXPECT_NEAR(centre.Y, R - R * R, 1);
    EXPECT_NEAR(R * R, 4.0589e13, 1e9);

    // Stab-Werner: the north pole at the offsets, the south pole at -pi R.
    THeartPseudoconicProjection heart;
    heart.OffsetX = 5;
    heart.OffsetY = 6;
    for (double lon : {-170.0, 0.0, 90.0}) {
        EXPECT_NEAR(Project(heart, lon, 90).X, 5, 1e-6);
        EXPECT_NEAR(Project(heart, lon, 90).Y, 6, 1e-6);
        EXPECT_NEAR(Project(heart, lon, -90).X, 5, 1e-6);
        EXPECT_NEAR(Project(heart, lon, -90).Y, 6 - Pi * R, 1e-6);
    }

    // Lagrange's lower limits: K2 0 is 0.0001, K1 0 is 1e-10.
    TLagrangePolyconicProjection flat, least;
    flat.K2 = 0;
    least.K2 = 0.0001;
    flat.K1 = 0;
    least.K1 = 1e-10;
    for (double lat : {-20.0, 30.0}) {
        EXPECT_EQ(Project(flat, 40, lat).X, Project(least, 40, lat).X);
        EXPECT_EQ(Project(flat, 40, lat).Y, Project(least, 40, lat).Y);
    }

    // The simple polyconic: the equator, taken as 1e-5, is nearly a straight
    // line of true length (metres above the axis: the arc of 1e-5 degrees
    // and the sagging of its cone).
    TSimplePolyconicProjection simple;
    for (double lon : {-100.0, 30.0, 150.0}) {
        const TModelPoint q = Project(simple, lon, 0);
        EXPECT_NEAR(q.Y, 0, 10);
        EXPECT_NEAR(q.X, R * lon * Pi / 180, 1e-3);
    }

    // The orthogonal polyconic takes 200 degrees from the central meridian
    // as 179.999.
    TOrthogonalPolyconicProjection orthogonal;
    EXPECT_EQ(Project(orthogonal, 200, 40).X, Project(orthogonal, 179.999, 40).X);

    // The equal-area polyconic moves the equator to 0.0001.
    TAuthalicPolyconicProjection authalic;
    EXPECT_EQ(Project(authalic, 70, 0).X, Project(authalic, 70, 0.0001).X);
    EXPECT_EQ(Project(authalic, 70, 0).Y, Project(authalic, 70, 0.0001).Y);
}

TEST_F(PolyconicProjections, WrongFigureRaisesBeforeWriting)
{
    THeartPseudoconicProjection heart;
    heart.SphereRadius = 0;
    TModelPoint q{1, 2};
    EXPECT_THROW(heart.Forward(1, &q, &q), EProjectionError);
    TOrthogonalPolyconicProjection orthogonal;
    orthogonal.SemiMinorAxis = orthogonal.SemiMajorAxis + 1;
    EXPECT_THROW(orthogonal.Forward(1, &q, &q), EProjectionError);
    EXPECT_EQ(q.X, 1);
}

TEST_F(PolyconicProjections, Registration)
{
    const auto& classes = ProjectionClasses();
    const auto first = std::find_if(classes.begin(), classes.end(),
                                    [](const TProjectionClass& c) { return c.Name == "TBonnPseudoconicProjection"; });
    ASSERT_NE(first, classes.end());
    EXPECT_EQ(first[-1].Name, "TPerspectiveConicProjection");
    EXPECT_EQ(first[7].Name, "TAzimuthalProjection");
    for (int i = 0; i < 7; ++i) {
        const auto p = first[i].Create();
        auto& world = static_cast<TWorldProjection&>(*p);
        EXPECT_EQ(p->GetInfo().ImageIndex, 1500);
        EXPECT_EQ(world.SamplingMode, 3);
        EXPECT_EQ(world.IsSphere, i == 1);
    }
}
