/*
 * Checks the conformal conic projection classes against PROJ reference tables. It also covers how
 * each class replaces out-of-range standard parallels, where the poles land relative to the apex,
 * and how the K coefficient appears in parameter lists and streams. The remaining checks are
 * ellipsoid validation before any output is written, class registration order, and forward/inverse
 * round trips. OnKrasovsky builds a map on the Krasovsky ellipsoid centred on meridian 30.
 * RadiusAbout measures image distances from a given apex. Several tests rely on the apex sitting
 * at ordinate P plus OffsetY.
 */
#include "projections/conformal_conic_projections.h"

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
#include <memory>
#include <numbers>

#include "hex_bytes.h"
#include "projection_test_support.h"

namespace {

constexpr double Pi = std::numbers::pi;
constexpr long double KrasovskyA = 6378245;
constexpr long double KrasovskyB = 6356863.0188L;
constexpr double P = 6370997; // the remembered polar radius

// Every map built here has central meridian 30, so longitude 30 maps to x equal to OffsetX, as the
// Lambert test checks.
template <class T>
std::unique_ptr<T> OnKrasovsky()
{
    auto p = std::make_unique<T>();
    p->SemiMajorAxis = KrasovskyA;
    p->SemiMinorAxis = KrasovskyB;
    p->CentralMeridian = 30;
    return p;
}

// The distance of an image point from the apex (X, Y).
double RadiusAbout(const TModelPoint& Q, double X, double Y) { return std::hypot(Q.X - X, Y - Q.Y); }

} // namespace

using ConformalConics = FreshDefaults;

TEST_F(ConformalConics, AgainstProj)
{
    auto general = OnKrasovsky<TConformalConicProjection>();
    general->StandardParallel = 50;
    general->ScaleFactor = 0.9996;
    auto cone = OnKrasovsky<TConeConformalConicProjection>();
    cone->StandardParallel = 50;
    auto equal = OnKrasovsky<TEquidistortionConformalConicProjection>();
    equal->SouthParallel = 40;
    equal->NorthParallel = 70;
    auto equal1 = OnKrasovsky<TEquidistortion1ConformalConicProjection>();
    equal1->SouthParallel = 40;
    equal1->NorthParallel = 70;
    equal1->StandardParallel = 55;
    auto rhomb = OnKrasovsky<TEquidistortion2RhombConformalConicProjection>();
    rhomb->SouthParallel = 30;
    rhomb->NorthParallel = 60;
    auto lambert = OnKrasovsky<TLambertConformalConicProjection>();
    lambert->StandardParallel = 45;

    // The tangent-cone maps equal PROJ's spherical lcc with the same cone
    // constant and scale; Lambert equals its ellipsoidal lcc, scaled.
    ExpectTable(*general, "conformal_conic.csv", 1e-6);
    ExpectTable(*cone, "cone_conformal_conic.csv", 1e-6);
    ExpectTable(*equal, "equidistortion_conic.csv", 1e-6);
    ExpectTable(*equal1, "equidistortion1_conic.csv", 1e-6);
    ExpectTable(*rhomb, "equidistortion2_conic.csv", 1e-6);
    // Lambert is held only to 1e-3 against its table, the other five to 1e-6.
    ExpectTable(*lambert, "lambert_conic.csv", 1e-3);
}

TEST_F(ConformalConics, StandardParallelSubstitutes)
{
    // The cone with phi0 0 is the cone with phi0 45.
    TConeConformalConicProjection zero, fortyFive;
    zero.StandardParallel = 0;
    fortyFive.StandardParallel = 45;
    // The general conic takes 45 for phi0 <= 0 and 89.999 from 89.999 on.
    TConformalConicProjection south, north, fortyFiveG, limit;
    south.StandardParallel = -30;
    north.StandardParallel = 90;
    fortyFiveG.StandardParallel = 45;
    limit.StandardParallel = 89.999;
    for (double lat : {-60.0, 0.0, 30.0, 75.0}) {
        // Exact equality, so the replaced parallel must give the same arithmetic as setting 45
        // directly.
        const TModelPoint a = Project(zero, 40, lat), b = Project(fortyFive, 40, lat);
        EXPECT_EQ(a.X, b.X);
        EXPECT_EQ(a.Y, b.Y);
        EXPECT_EQ(Project(south, 40, lat).Y, Project(fortyFiveG, 40, lat).Y);
        EXPECT_EQ(Project(north, 40, lat).X, Project(limit, 40, lat).X);
    }
}

TEST_F(ConformalConics, PolesOfTheTangentConeRule)
{
    // B = 90 is the apex on every meridian, B = -90 the limit radius: the
    // radius of latitude -85 for a northern cone.
    TConeConformalConicProjection cone;
    // Moves the apex from (0, P) to (0, P + 100), so every radius below is taken about that point.
    cone.OffsetY = 100;
    for (double lon : {-120.0, 0.0, 75.0}) {
        EXPECT_NEAR(Project(cone, lon, 90).X, 0, 1e-9);
        EXPECT_NEAR(Project(cone, lon, 90).Y, P + 100, 1e-9);
    }
    // Latitudes -89 and -90 must both be clamped to this radius of -85, not just approach it.
    const double rhoMax = RadiusAbout(Project(cone, 0, -85), 0, P + 100);
    EXPECT_NEAR(RadiusAbout(Project(cone, 0, -90), 0, P + 100), rhoMax, 1e-6);
    EXPECT_NEAR(RadiusAbout(Project(cone, 0, -89), 0, P + 100), rhoMax, 1e-6);

    TEquidistortionConformalConicProjection equal;
    // With default parameters the north pole also lands on the apex ordinate P.
    EXPECT_NEAR(Project(equal, 50, 90).Y, P, 1e-9);
}

TEST_F(ConformalConics, Lambert)
{
    // The equator on the central meridian lies at the offsets; no radius
    // exceeds the one of latitude -85.
    auto lambert = OnKrasovsky<TLambertConformalConicProjection>();
    lambert->StandardParallel = 45;
    lambert->OffsetX = 7;
    lambert->OffsetY = -3;
    const TModelPoint origin = Project(*lambert, 30, 0);
    EXPECT_NEAR(origin.X, 7, 1e-9);
    // y gets the looser 1e-6 because it is rho0 minus a computed radius, while x is exactly the
    // offset.
    EXPECT_NEAR(origin.Y, -3, 1e-6);
    // rho0 = N(45) cot(sin 45): the cotangent of the number alpha itself.
    const double rho0 = PrimeVerticalRadius(6378245, 6356863.0188, 45) / std::tan(std::sin(Pi / 4));
    // The apex is at (OffsetX, rho0 + OffsetY) = (7, rho0 - 3).
    const double rhoMax = RadiusAbout(Project(*lambert, 30, -85), 7, rho0 - 3);
    for (double lat : {-89.0, -90.0})
        EXPECT_NEAR(RadiusAbout(Project(*lambert, 30, lat), 7, rho0 - 3), rhoMax, 1e-6);
    // Latitude 90 at a non-central longitude (100) still falls on the apex ordinate.
    EXPECT_NEAR(Project(*lambert, 100, 90).Y, rho0 - 3, 1e-6);

    // Its points take ln U as the isometric latitude of the sine.
    const TIsometricLatitude isometric(6378245, 6356863.0188);
    // Sweeps nearly pole to pole at a 1e-13 tolerance, so the two isometric-latitude formulas must
    // agree almost to rounding.
    for (double lat : {-89.5, -40.0, 0.0, 12.5, 60.0, 89.9})
        EXPECT_NEAR(isometric(std::sin(lat * Pi / 180), std::cos(lat * Pi / 180)),
                    std::log(IsometricLatitudeFactor(6378245, 6356863.0188, lat)), 1e-13)
            << lat;
}

TEST_F(ConformalConics, SouthernEqualDistortionsOpenDownwards)
{
    // A cone for -80..-10 is the mirror image of the one for 10..80 in the
    // apex's ordinate: x equal, y - P negated.
    TEquidistortionConformalConicProjection north, south;
    north.NorthParallel = 80;
    north.SouthParallel = 10;
    south.NorthParallel = -10;
    south.SouthParallel = -80;
    for (double lat : {-60.0, -20.0, 0.0, 35.0, 70.0}) {
        const TModelPoint n = Project(north, 25, lat), s = Project(south, 25, -lat);
        EXPECT_NEAR(s.X, n.X, 1e-6) << lat;
        EXPECT_NEAR(s.Y - P, -(n.Y - P), 1e-6) << lat;
    }
    // A southern point's ordinate lies above P, on the other side of the apex from the northern
    // cone's points.
    EXPECT_GT(Project(south, 0, -45).Y, P);
}

// Worked case: alpha is the ratio of log parallel-radius differences to log isometric-factor
// differences between 0 and 20; rho at latitude 30 uses cot(45 + 15) = 1/sqrt 3. With the default
// central meridian 0, the longitude difference is 10, giving x = rho sin(10 alpha) and y = P - rho
// cos(10 alpha).
TEST_F(ConformalConics, PrincipalParallelsFromTheCoefficient)
{
    // The defaults 10 / 80 with K 7 give the principal parallels 20 and 0:
    // the same map as equal distortions on 0 and 20 with the constant of 20.
    TEquidistortion2ConformalConicProjection two;
    EXPECT_EQ(two.CoefficientK, 7);
    const double a = 6370997;
    const double alpha = (std::log(ParallelRadius(a, a, 20)) - std::log(ParallelRadius(a, a, 0))) /
                         (std::log(IsometricLatitudeFactor(a, a, 0)) - std::log(IsometricLatitudeFactor(a, a, 20)));
    const double C = std::pow(IsometricLatitudeFactor(a, a, 20), alpha) * ParallelRadius(a, a, 20) / 2;
    const double rho = C * std::pow(1 / std::tan((45 + 30 / 2.0) * Pi / 180), alpha);
    const TModelPoint q = Project(two, 10, 30);
    EXPECT_NEAR(q.X, rho * std::sin(10 * alpha * Pi / 180), 1e-6);
    EXPECT_NEAR(q.Y, P - rho * std::cos(10 * alpha * Pi / 180), 1e-6);
}

TEST_F(ConformalConics, CoefficientRowsAndVariants)
{
    struct Case {
        std::unique_ptr<TEquidistortion2ConformalConicProjection> p;
        double K;
        bool hidden;
    };
    // Each subclass fixes its own default K; only the base class shows the K rows in its parameter
    // list.
    Case cases[] = {
        {std::make_unique<TEquidistortion2ConformalConicProjection>(), 7, false},
        {std::make_unique<TEquidistortion2RectConformalConicProjection>(), 5, true},
        {std::make_unique<TEquidistortion2OvalConformalConicProjection>(), 4, true},
        {std::make_unique<TEquidistortion2RhombConformalConicProjection>(), 3, true},
        {std::make_unique<TEquidistortion2MinConformalConicProjection>(), 7, true},
    };
    for (Case& c : cases) {
        EXPECT_EQ(c.p->CoefficientK, c.K);
        EXPECT_EQ(c.p->HidesCoefficientK, c.hidden);
        TPropertyList list;
        c.p->FillParameters(list);
        TWorldProjection base;
        // The bare world projection with these three groups switched on gives the parameter rows
        // every variant shares, so a visible K adds exactly two rows: a caption and the K value.
        base.UsesCentralMeridian = base.UsesPolarRadius = base.UsesParallels = true;
        TPropertyList baseList;
        base.FillParameters(baseList);
        ASSERT_EQ(list.Count(), baseList.Count() + (c.hidden ? 0 : 2));
        if (!c.hidden) {
            EXPECT_EQ(list.Items(baseList.Count()).Caption, "Управляющий коэффициент");
            const TProperty& k = list.Items(baseList.Count() + 1);
            EXPECT_EQ(k.Caption, "K");
            EXPECT_EQ(k.Id, 15);
            EXPECT_EQ(k.GetFloat(), 7);
            EXPECT_EQ(k.MaxFloat, 1.7e308);
            EXPECT_EQ(k.MinFloat, -1.7e308);
        }
        // Id 15 sets K also where its row is hidden, and is remembered as K1.
        TProperty row(nullptr);
        row.InitFloat("K", piK1, 2.5);
        c.p->ApplyParameter(row);
        EXPECT_EQ(c.p->CoefficientK, 2.5);
        EXPECT_EQ(c.p->K1, 2.5);
        // Applying the row also changes the shared default for piK1, not just this object.
        EXPECT_EQ(ParameterDefault(piK1), 2.5);
    }
}

TEST_F(ConformalConics, CoefficientStream)
{
    TEquidistortion2ConformalConicProjection p;
    p.CoefficientK = 6;
    TMemoryStream stream;
    p.SaveToStream(stream);
    // Its version, the world record (base version 1, world version 6, ...),
    // then K.
    const std::string hex = HexOf(stream.Memory(), stream.GetSize());
    // 36 characters are the first twelve bytes, each written as two hex digits and a space.
    EXPECT_EQ(hex.substr(0, 36), "01 00 00 00 01 00 00 00 06 00 00 00 ");
    EXPECT_EQ(hex.substr(hex.size() - 23), DoubleHex(6));

    // Loading into the Rect subclass, whose own default K is 5, must still yield the saved 6, so K
    // is read from the stream rather than kept.
    TEquidistortion2RectConformalConicProjection back;
    stream.SetPosition(0);
    back.LoadFromStream(stream);
    EXPECT_EQ(back.CoefficientK, 6);

    // A later version is refused with the class named.
    ExpectLaterVersionRefused(back, "проекция TEquidistortion2ConformalConicProjection");
}

TEST_F(ConformalConics, WrongEllipsoidRaisesBeforeWriting)
{
    TLambertConformalConicProjection p;
    p.SemiMinorAxis = p.SemiMajorAxis + 1;
    TModelPoint points[1] = {{1, 2}};
    EXPECT_THROW(p.Forward(1, points, points), EProjectionError);
    EXPECT_EQ(points[0].X, 1);
    // Even a zero-point call checks the ellipsoid and throws.
    EXPECT_THROW(p.Forward(0, points, points), EProjectionError);
}

TEST_F(ConformalConics, InfoAndRegistration)
{
    const auto& classes = ProjectionClasses();
    const auto first = std::find_if(classes.begin(), classes.end(),
                                    [](const TProjectionClass& c) { return c.Name == "TConformalConicProjection"; });
    ASSERT_NE(first, classes.end());
    // The ten conformal conic classes are registered as one run directly after this class, all
    // ellipsoidal, all with image index 1500.
    ASSERT_EQ(first[-1].Name, "TTrapezoidPseudocylinderProjection");
    for (int i = 0; i < 10; ++i) {
        const auto p = first[i].Create();
        EXPECT_EQ(p->GetInfo().ImageIndex, 1500);
        EXPECT_FALSE(static_cast<TWorldProjection&>(*p).IsSphere);
    }
    EXPECT_EQ(TLambertConformalConicProjection().GetInfo().Caption, "Ламберта");
    EXPECT_TRUE(TEquidistortion2RhombConformalConicProjection().GetInfo().Description.ends_with(
        "K[1]. Управляющий коэффициент K выбран равным 3."));
}

TEST_F(ConformalConics, InverseNearTheCentre)
{
    auto p = OnKrasovsky<TEquidistortionConformalConicProjection>();
    p->SouthParallel = 40;
    p->NorthParallel = 70;
    // Points within a few degrees of central meridian 30 must round-trip to 1e-4 degree.
    for (const TModelPoint geo : {TModelPoint{30, 0}, TModelPoint{35, 10}, TModelPoint{22, -5}}) {
        TModelPoint q = ForwardPoint(p.get(), geo);
        p->Inverse(1, &q, &q);
        EXPECT_NEAR(q.X, geo.X, 1e-4);
        EXPECT_NEAR(q.Y, geo.Y, 1e-4);
    }
}
