/*
 * Checks the conic projections against reference tables and against properties worked out by hand.
 * These include where the apex lies, how the spherical equal-area cone treats the pole, the mirror
 * symmetry of southern cones, and the substitutes used for degenerate parallels. Further tests
 * cover the perspective cone's parameter row and stream layout, the order in which the classes are
 * registered, and forward-then-inverse round trips. Most cases build a projection on the Krasovsky
 * ellipsoid through ConicOnKrasovsky, project it with the shared Project or ExpectTable helpers,
 * and compare the result within a tolerance in metres.
 */
#include "projections/conic_projections.h"

#include "foundation/streams/stream_values.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_errors.h"
#include "projections/ellipsoid_formulas.h"
#include "projections/parameter_defaults.h"
#include "projections/projection_classes.h"
#include "projections/projection_errors.h"
#include "projections/property_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "hex_bytes.h"
#include "projection_test_support.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr long double KrasovskyA = 6378245;
// The L suffix keeps every digit of the semi-minor axis in long double until it is assigned to the
// projection's field.
constexpr long double KrasovskyB = 6356863.0188L;
// Used below as the ordinate of the cone's apex on the image, and as the line about which southern
// cones are reflected.
constexpr double P = 6370997; // the remembered polar radius

// Sets only the figure, central meridian 30 and the three parallels; every other field keeps its
// default. Tests that pass fewer arguments rely on the defaults 40, 70 and 50.
template <class T>
std::unique_ptr<T> ConicOnKrasovsky(double South = 40, double North = 70, double Standard = 50)
{
    auto p = std::make_unique<T>();
    p->SemiMajorAxis = KrasovskyA;
    p->SemiMinorAxis = KrasovskyB;
    p->CentralMeridian = 30;
    p->SouthParallel = South;
    p->NorthParallel = North;
    p->StandardParallel = Standard;
    return p;
}

// The distance of an image point from the apex (X, Y).
double DistanceFromApex(const TModelPoint& Q, double X, double Y) { return std::hypot(Q.X - X, Y - Q.Y); }

// With the default tolerance of 0, EXPECT_NEAR demands exact equality of both coordinates.
void ExpectSamePoint(const TModelPoint& A, const TModelPoint& B, double Tolerance = 0)
{
    EXPECT_NEAR(A.X, B.X, Tolerance);
    EXPECT_NEAR(A.Y, B.Y, Tolerance);
}

} // namespace

using OtherConics = FreshDefaults;

TEST_F(OtherConics, AgainstProj)
{
    // Albers and the equidistant conic of PROJ on the exact ellipsoid: our
    // area series stops at e^6 and our meridian arc differs by millimetres.
    TAuthalicConicProjection sphere;
    // The spherical member is used with its defaults, and its 1e-6 m tolerance shows that no
    // ellipsoidal series is involved.
    ExpectTable(sphere, "authalic_conic.csv", 1e-6);
    ExpectTable(*ConicOnKrasovsky<TAuthalic1ConicProjection>(), "authalic1_conic.csv", 0.1);
    ExpectTable(*ConicOnKrasovsky<TAuthalic2ConicProjection>(), "authalic2_conic.csv", 0.1);
    ExpectTable(*ConicOnKrasovsky<TEquidistant1ConicProjection>(), "equidistant1_conic.csv", 0.1);
    ExpectTable(*ConicOnKrasovsky<TEquidistant3ConicProjection>(), "equidistant3_conic.csv", 0.1);
    auto perspective = ConicOnKrasovsky<TPerspectiveConicProjection>();
    // A projection point distance of 0 is the case compared with the central perspective table;
    // the default distance is checked in AgainstIndependentValues.
    perspective->ProjectionPointDistance = 0;
    ExpectTable(*perspective, "pconic_central.csv", 1e-6);
}

TEST_F(OtherConics, AgainstIndependentValues)
{
    auto equidistant = ConicOnKrasovsky<TEquidistantConicProjection>();
    // Non-default coefficients are set, so the table checks how K1 and K2 enter the formulas, not
    // just the defaults.
    equidistant->K1 = 100000;
    equidistant->K2 = 30;
    ExpectTable(*equidistant, "equidistant_conic.csv", 0.01);
    ExpectTable(*ConicOnKrasovsky<TAuthalic3ConicProjection>(), "authalic3_conic.csv", 0.1);
    ExpectTable(*ConicOnKrasovsky<TEquidistant2ConicProjection>(), "equidistant2_conic.csv", 0.01);
    // Their cone constants divide differences of arcs: the millimetres of
    // the arc series grow to about a centimetre.
    ExpectTable(*ConicOnKrasovsky<TEquidistant4ConicProjection>(), "equidistant4_conic.csv", 0.02);
    ExpectTable(*ConicOnKrasovsky<TEquidistant5ConicProjection>(), "equidistant5_conic.csv", 0.02);
    // The perspective from 1e7 m: the meeting points of the projecting
    // rays with the cone, worked out as intersections of lines.
    ExpectTable(*ConicOnKrasovsky<TPerspectiveConicProjection>(), "cone_rays_1e7.csv", 1e-6);
}

TEST_F(OtherConics, EquidistantDefaults)
{
    // K1 0, K2 0.5: alpha 0.005, the north pole the apex, the south pole a
    // ring of radius 2 s(90).
    TEquidistantConicProjection p;
    // The default sphere radius, equal to P; with a = b, MeridianArc reduces to R times the
    // latitude, so 2 s(90) is pi R.
    const double a = 6370997;
    for (double lon : {-180.0, 0.0, 120.0}) {
        // Every longitude lands on the apex (0, P), which shows that the pole collapses to a
        // point.
        ExpectSamePoint(Project(p, lon, 90), {0, P}, 1e-6);
        EXPECT_NEAR(DistanceFromApex(Project(p, lon, -90), 0, P), 2 * MeridianArc(a, a, 90), 1e-6);
    }
    const TModelPoint east = Project(p, 180, 0);
    // A meridian's angle about the apex is alpha times the longitude: 180 × 0.005 = 0.9 degrees,
    // about 0.0157 rad. It is measured from the downward direction, hence P - y.
    EXPECT_NEAR(std::atan2(east.X, P - east.Y), 180 * 0.005 * Pi / 180, 1e-12);
}

TEST_F(OtherConics, ParallelSubstitutes)
{
    // The equidistant conic on phi0 0 is the one on -0.001.
    TEquidistant1ConicProjection zero, tiny;
    zero.StandardParallel = 0;
    tiny.StandardParallel = -0.001;
    // No tolerance is given, so the zero parallel must give exactly the same numbers as -0.001.
    for (double lat : {-30.0, 10.0, 60.0})
        ExpectSamePoint(Project(zero, 20, lat), Project(tiny, 20, lat));

    // Members true on two parallels keep them 0.0001 from their mean.
    const std::function<std::unique_ptr<TWorldProjection>(double, double)> makers[] = {
        [](double s, double n) -> std::unique_ptr<TWorldProjection> {
            return ConicOnKrasovsky<TEquidistant3ConicProjection>(s, n);
        },
        [](double s, double n) -> std::unique_ptr<TWorldProjection> {
            return ConicOnKrasovsky<TEquidistant4ConicProjection>(s, n);
        },
        [](double s, double n) -> std::unique_ptr<TWorldProjection> {
            return ConicOnKrasovsky<TEquidistant5ConicProjection>(s, n);
        },
    };
    for (const auto& make : makers) {
        // Coincident parallels must not divide by their zero difference; the finiteness check
        // below catches a NaN or an infinity.
        const auto same = make(50, 50);
        const auto apart = make(49.9999, 50.0001);
        for (double lat : {-30.0, 10.0, 60.0}) {
            const TModelPoint q = Project(*same, 20, lat);
            EXPECT_TRUE(std::isfinite(q.X) && std::isfinite(q.Y));
            // Agreement within 1 mm with parallels 0.0001 degrees apart shows that the coincident
            // case is replaced by that spread.
            ExpectSamePoint(q, Project(*apart, 20, lat), 1e-3);
        }
    }
}

TEST_F(OtherConics, SouthernConesOpenDownwards)
{
    // A cone about a southern reference latitude is the mirror image, in
    // the apex's ordinate, of the northern one.
    struct Case {
        std::unique_ptr<TWorldProjection> north, south;
    };
    // Built before the array, because the aggregate's unique_ptr members can only take it by move.
    auto perspectiveSouth = ConicOnKrasovsky<TPerspectiveConicProjection>(40, 70, -50);
    // The first member and the perspective take their southern reference from StandardParallel
    // -50, and the other two from parallels -70 and -40. This records which parameter each member
    // reads.
    Case cases[] = {
        {ConicOnKrasovsky<TAuthalic1ConicProjection>(), ConicOnKrasovsky<TAuthalic1ConicProjection>(40, 70, -50)},
        {ConicOnKrasovsky<TAuthalic2ConicProjection>(), ConicOnKrasovsky<TAuthalic2ConicProjection>(-70, -40)},
        {ConicOnKrasovsky<TAuthalic3ConicProjection>(), ConicOnKrasovsky<TAuthalic3ConicProjection>(-70, -40)},
        {ConicOnKrasovsky<TPerspectiveConicProjection>(), std::move(perspectiveSouth)},
    };
    for (const Case& c : cases)
        for (double lat : {-20.0, 0.0, 45.0, 70.0}) {
            // Same longitude, opposite latitudes: the southern point must be the northern one
            // reflected about y = P.
            const TModelPoint n = Project(*c.north, 55, lat), s = Project(*c.south, 55, -lat);
            EXPECT_NEAR(s.X, n.X, 1e-5) << lat;
            EXPECT_NEAR(s.Y - P, -(n.Y - P), 1e-5) << lat;
        }
}

TEST_F(OtherConics, SphereEqualAreaAtThePole)
{
    // B = 90: rho = R sqrt(2 (K2 - 1) / K1); with K2 < 1 the root has no
    // value and the pole goes to the apex.
    TAuthalicConicProjection p;
    // The defaults K1 0.1 and K2 2 give rho = R sqrt(20), about 4.472 R or 28.49e6 m.
    EXPECT_NEAR(DistanceFromApex(Project(p, 0, 90), 0, P), 6370997 * std::sqrt(2 * (2 - 1) / 0.1), 1e-6);
    // With K2 0.5 the radicand is 2(-0.5)/0.1 = -10, so the pole is drawn at the apex.
    p.K2 = 0.5;
    ExpectSamePoint(Project(p, 40, 90), {0, P});

    p.SphereRadius = 0;
    TModelPoint q{1, 2};
    EXPECT_THROW(p.Forward(1, &q, &q), EProjectionError);
    // The figure is rejected before any point is written, so q keeps its input value.
    EXPECT_EQ(q.X, 1);
}

TEST_F(OtherConics, PerspectiveStandardParallel)
{
    // The standard parallel lies at rho0 with alpha rho0 = N0 cos phi0.
    auto p = ConicOnKrasovsky<TPerspectiveConicProjection>(40, 70, 45);
    // The point lies 10 degrees east of central meridian 30, on the standard parallel 45.
    const TModelPoint q = Project(*p, 40, 45);
    const double rho0 = DistanceFromApex(q, 0, P);
    // The angle about the apex divided by the longitude difference, 10 degrees in radians, gives
    // the cone constant alpha.
    const double alpha = std::atan2(q.X, P - q.Y) / (10 * Pi / 180);
    EXPECT_NEAR(alpha * rho0, PrimeVerticalRadius(6378245, 6356863.0188, 45) * std::cos(Pi / 4), 1e-6);
}

TEST_F(OtherConics, PerspectiveDistanceRowAndStream)
{
    TPerspectiveConicProjection p;
    EXPECT_EQ(p.ProjectionPointDistance, 10000000);
    TPropertyList list;
    p.FillParameters(list);
    const int n = list.Count();
    // The last two rows are the perspective heading and then the distance row itself.
    EXPECT_EQ(list.Items(n - 2).Caption, "Перспектива");
    const TProperty& d = list.Items(n - 1);
    EXPECT_EQ(d.Caption, "Расстояние до точки проектирования");
    EXPECT_EQ(d.Id, 31);
    EXPECT_EQ(d.GetFloat(), 10000000);
    // The distance is bounded only by the ±1.7e308 limits, so negative distances are accepted by
    // the row.
    EXPECT_EQ(d.MaxFloat, 1.7e308);
    EXPECT_EQ(d.MinFloat, -1.7e308);
    // The polar radius is used but not offered.
    for (int i = 0; i < n; ++i)
        EXPECT_NE(list.Items(i).Id, piPolarRadius);

    // A free-standing row with no owning list, enough for ApplyParameter.
    TProperty row(nullptr);
    row.InitFloat("D", piProjectionPointDistance, 2e7);
    p.ApplyParameter(row);
    EXPECT_EQ(p.ProjectionPointDistance, 2e7);
    // Applying the row also changes the stored default for this parameter, which later projections
    // would pick up.
    EXPECT_EQ(ParameterDefault(piProjectionPointDistance), 2e7);

    TMemoryStream stream;
    p.SaveToStream(stream);
    const std::string hex = HexOf(stream.Memory(), stream.GetSize());
    // Each byte is written as two hex digits and a space, so 36 characters are the stream's first
    // 12 bytes.
    EXPECT_EQ(hex.substr(0, 36), "01 00 00 00 01 00 00 00 06 00 00 00 ");
    // The last 8 bytes are the distance; 8 × 3 - 1 = 23 characters, because the final byte has no
    // trailing space.
    EXPECT_EQ(hex.substr(hex.size() - 23), DoubleHex(2e7));
    TPerspectiveConicProjection back;
    stream.SetPosition(0);
    back.LoadFromStream(stream);
    EXPECT_EQ(back.ProjectionPointDistance, 2e7);
    // Loading must consume the whole stream, with nothing left over or missing.
    EXPECT_EQ(stream.GetPosition(), stream.GetSize());

    ExpectLaterVersionRefused(back, "проекция TPerspectiveConicProjection");
}

TEST_F(OtherConics, Registration)
{
    const auto& classes = ProjectionClasses();
    const auto first = std::find_if(classes.begin(), classes.end(),
                                    [](const TProjectionClass& c) { return c.Name == "TAuthalicConicProjection"; });
    ASSERT_NE(first, classes.end());
    // Registration order matters: the authalic conic follows this conformal conic entry.
    EXPECT_EQ(first[-1].Name, "TEquidistortion2MinConformalConicProjection");
    // Eleven consecutive classes starting at TAuthalicConicProjection share image 1500, and only
    // the first one is spherical.
    for (int i = 0; i < 11; ++i) {
        const auto p = first[i].Create();
        EXPECT_EQ(p->GetInfo().ImageIndex, 1500);
        EXPECT_EQ(static_cast<TWorldProjection&>(*p).IsSphere, i == 0);
    }
}

TEST_F(OtherConics, InverseNearTheCentre)
{
    const std::unique_ptr<TWorldProjection> maps[] = {ConicOnKrasovsky<TAuthalic2ConicProjection>(),
                                                      ConicOnKrasovsky<TEquidistant3ConicProjection>(),
                                                      ConicOnKrasovsky<TPerspectiveConicProjection>()};
    for (const auto& p : maps)
        for (const TModelPoint geo : {TModelPoint{30, 0}, TModelPoint{35, 10}, TModelPoint{24, -5}}) {
            TModelPoint q = ForwardPoint(p.get(), geo);
            p->Inverse(1, &q, &q);
            EXPECT_NEAR(q.X, geo.X, 1e-4);
            EXPECT_NEAR(q.Y, geo.Y, 1e-4);
        }
}
