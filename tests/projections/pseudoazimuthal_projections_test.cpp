#include "projections/pseudoazimuthal_projections.h"

#include "projections/projection_classes.h"
#include "projections/projection_errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "projection_test_support.h"

namespace {

constexpr double R = 6370997;

} // namespace

using PseudoazimuthalProjections = FreshDefaults;

TEST_F(PseudoazimuthalProjections, AgainstIndependentValues)
{
    // Wiechel's map against its polar form (rho = 2R sin(z/2) at the angle
    // lambda - z/2): the equator runs counter-clockwise about the pole.
    TVihelPseudoazimuthalProjection wiechel;
    ExpectPoleTable(wiechel, "wiechel_pseudoazimuthal.csv", 1e-6);
    // Ginzburg's maps about four poles: n = 3 against rho = 3R sin(Z/3), the
    // convex one against PROJ's Lambert azimuthal equal-area map.
    TGinzburgPseudoazimuthalProjection ginzburg;
    ExpectPoleTable(ginzburg, "ginzburg_pseudoazimuthal.csv", 1e-6);
    TGinzburg1PseudoazimuthalProjection convex;
    ExpectPoleTable(convex, "azimuthal_laea.csv", 1e-6);
}

TEST_F(PseudoazimuthalProjections, EdgeCases)
{
    // Wiechel: the north pole at the offsets for every longitude, (0, 0) at
    // (X0 - R, Y0 - R).
    TVihelPseudoazimuthalProjection wiechel;
    wiechel.OffsetX = 3;
    wiechel.OffsetY = 4;
    for (double lon : {-120.0, 0.0, 45.0}) {
        EXPECT_NEAR(Project(wiechel, lon, 90).X, 3, 1e-6);
        EXPECT_NEAR(Project(wiechel, lon, 90).Y, 4, 1e-6);
    }
    EXPECT_NEAR(Project(wiechel, 0, 0).X, 3 - R, 1e-6);
    EXPECT_NEAR(Project(wiechel, 0, 0).Y, 4 - R, 1e-6);

    // The antipode of the new pole: 1.5 sqrt(3) R for n = 3, 2R for n = 2.
    TGinzburgPseudoazimuthalProjection ginzburg;
    TGinzburg1PseudoazimuthalProjection convex;
    EXPECT_EQ(ginzburg.Convex, 0);
    EXPECT_EQ(convex.Convex, 1);
    const TModelPoint a = Project(ginzburg, 180, 0), b = Project(convex, 180, 0);
    EXPECT_NEAR(std::hypot(a.X, a.Y), 1.5 * std::sqrt(3.0) * R, 1e-6);
    EXPECT_NEAR(std::hypot(b.X, b.Y), 2 * R, 1e-6);

    ginzburg.SphereRadius = -1;
    TModelPoint q{1, 2};
    EXPECT_THROW(ginzburg.Forward(1, &q, &q), EProjectionError);
    EXPECT_EQ(q.X, 1);
}

TEST_F(PseudoazimuthalProjections, Registration)
{
    const auto& classes = ProjectionClasses();
    const auto first = std::find_if(classes.begin(), classes.end(), [](const TProjectionClass& c) {
        return c.Name == "TVihelPseudoazimuthalProjection";
    });
    ASSERT_NE(first, classes.end());
    EXPECT_EQ(first[-1].Name, "TLairAzimuthalProjection");
    EXPECT_EQ(first[1].Name, "TGinzburgPseudoazimuthalProjection");
    EXPECT_EQ(first[2].Name, "TGinzburg1PseudoazimuthalProjection");
    for (int i = 0; i < 3; ++i) {
        const auto p = first[i].Create();
        auto& world = static_cast<TWorldProjection&>(*p);
        EXPECT_TRUE(world.IsSphere);
        EXPECT_EQ(world.SamplingMode, 3);
        EXPECT_EQ(world.UsesNewPole, i > 0);
        EXPECT_EQ(p->GetInfo().ImageIndex, 1500);
    }
}
