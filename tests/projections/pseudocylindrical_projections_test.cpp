/*
 * Checks the pseudocylindrical projections against reference tables, at the poles and at other
 * special points. It also covers how coefficients are substituted or make a point collapse, which
 * faults propagate, and that validation runs even when there are no points. Each class's captions
 * and flags are checked, as are the trapezoid map's parameter rows, its stream layout and one
 * inverse round trip. The fixture resets the remembered parameter defaults before and after each
 * test, so the default set in one test cannot leak into another.
 */
#include "projections/pseudocylindrical_projections.h"

#include "platform/files/memory_stream.h"
#include "projections/ellipsoid_formulas.h"
#include "projections/parameter_defaults.h"
#include "projections/projection_errors.h"
#include "projections/property_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "hex_bytes.h"
#include "projection_test_support.h"

namespace {

constexpr double Pi = std::numbers::pi;
// The sphere radius that the expected values assume for a projection left at its defaults; for
// example, the sinusoidal map puts the equator's end at pi R.
constexpr double R = 6370997;

} // namespace

using PseudocylindricalProjections = FreshDefaults;

// Each projection keeps its default parameters except the first Kavraisky elliptic map, which has
// its standard parallel set to 0. The combination and its first variant share one table, so at
// their defaults (K1 0.5, K2 0.4) they must give the same points.
TEST_F(PseudocylindricalProjections, AgainstIndependentValues)
{
    struct Case {
        std::unique_ptr<TWorldProjection> p;
        const char* table;
    };
    auto kavrai = std::make_unique<TKavraiEllipticPseudocylinderProjection>();
    kavrai->StandardParallel = 0;
    auto kavrai45 = std::make_unique<TKavraiEllipticPseudocylinderProjection>();
    auto michailov = std::make_unique<TMichailovPseudocylinderProjection>();
    const Case cases[] = {
        {std::make_unique<TPointSinusoidalConformalPseudocylinderProjection>(), "sinusoidal.csv"},
        {std::make_unique<TKavraiSinusoidalConformalPseudocylinderProjection>(), "wagner1.csv"},
        {std::make_unique<TPointEllipticConformalPseudocylinderProjection>(), "mollweide.csv"},
        {std::make_unique<TEkkertEllipticConformalPseudocylinderProjection>(), "eckert4.csv"},
        {std::move(kavrai), "kavraisky7.csv"},
        {std::make_unique<TLineSinusoidalConformalPseudocylinderProjection>(), "line_sinusoidal.csv"},
        {std::make_unique<TLineEllipticConformalPseudocylinderProjection>(), "line_elliptic.csv"},
        {std::make_unique<THoyovekConformalPseudocylinderProjection>(), "hoyovek.csv"},
        {std::make_unique<TComboConformalPseudocylinderProjection>(), "combo_pseudocylinder.csv"},
        {std::make_unique<TCombo1ConformalPseudocylinderProjection>(), "combo_pseudocylinder.csv"},
        {std::make_unique<TCombo2ConformalPseudocylinderProjection>(), "combo2_pseudocylinder.csv"},
        {std::make_unique<TGinzburgPseudocylinderProjection>(), "ginzburg.csv"},
        {std::make_unique<TUrmaevSinusoidalPseudocylinderProjection>(), "urmaev_sinusoidal.csv"},
        {std::make_unique<TUrmaevPseudocylinderProjection>(), "urmaev_pseudocylinder.csv"},
        {std::move(michailov), "michailov.csv"},
        {std::move(kavrai45), "kavraisky_elliptic45.csv"},
    };
    // Ten Newton steps leave Mollweide's and Eckert's auxiliary angle a hair
    // short near the poles (a triple root at the pole itself): centimetres at
    // 89.9 degrees, exact elsewhere.
    for (const Case& c : cases)
        ExpectTable(*c.p, c.table, [](double, double lat) { return std::fabs(lat) > 89 ? 0.05 : 1e-6; });
}

// The ellipsoid is set explicitly, and the table is checked to within 2 cm.
TEST_F(PseudocylindricalProjections, Trapezoid)
{
    TTrapezoidPseudocylinderProjection p;
    p.SemiMajorAxis = 6378245;
    p.SemiMinorAxis = 6356863.0188L;
    // The meridian arcs of the table are integrals; the series is within
    // millimetres of them.
    ExpectTable(p, "trapezoid.csv", 0.02);

    // With the parallels equal the trapezoid degenerates: m = n = 1, p = 0.
    p.SouthParallel = p.NorthParallel = 50;
    // With equal parallels, y is the meridian arc to 30°, and x is that arc times the longitude
    // term in radians, negated.
    const double s = MeridianArc(6378245, 6356863.0188, 30);
    const TModelPoint q = Project(p, 20, 30);
    EXPECT_NEAR(q.X, -s * (20 + 0.001) * Pi / 180, 1e-6);
    EXPECT_NEAR(q.Y, s, 1e-6);
}

// The offsets are added to every point. The equator's end at 180° is pi R + 10, each pole sits at
// x = 10 whatever its longitude, and the south pole's y is -pi R / 2 + 20.
TEST_F(PseudocylindricalProjections, PolesAndSpecialValues)
{
    // Sinusoidal: the equator's end and the poles as points.
    TPointSinusoidalConformalPseudocylinderProjection sinusoidal;
    sinusoidal.OffsetX = 10;
    sinusoidal.OffsetY = 20;
    EXPECT_NEAR(Project(sinusoidal, 180, 0).X, Pi * R + 10, 1e-6);
    EXPECT_NEAR(Project(sinusoidal, 130, 90).X, 10, 1e-6);
    EXPECT_NEAR(Project(sinusoidal, 130, -90).Y, -Pi * R / 2 + 20, 1e-6);

    // Mollweide's pole after ten Newton steps from 2.66070394704: theta
    // 3.13331110715, so the pole is a line 0.0041408 of the equator long.
    TPointEllipticConformalPseudocylinderProjection mollweide;
    // Here c is sqrt(2) R. The expected pole x is the equator's half-length 2/pi × c × pi scaled
    // by 0.00414…, and the last check confirms that the Newton start of 2.6607… is two thirds of
    // PseudocylinderSeries(pi).
    const double c = std::sqrt(2.0) * R;
    const TModelPoint pole = Project(mollweide, 180, 90);
    EXPECT_NEAR(pole.X, 2 / Pi * c * Pi * 0.00414076138806729, 1e-4);
    EXPECT_NEAR(pole.Y, c * 0.999991427010815, 1e-4);
    EXPECT_NEAR(2.0 / 3 * PseudocylinderSeries(Pi), 2.660703947039395, 1e-14);

    // The polar line of the line-sinusoidal map: S(1 + pi/2) = 2.5827638175.
    EXPECT_NEAR(PseudocylinderSeries(1 + Pi / 2), 2.58276381749027, 1e-13);
    TLineSinusoidalConformalPseudocylinderProjection line;
    // The map's scale constant. At the pole, x = cl × lambda × cos²(theta / 2) and y = cl × theta,
    // with theta from the series.
    const double cl = 2 * R / std::sqrt(Pi + 2);
    const double theta = 2.58276381749027;
    EXPECT_NEAR(Project(line, 180, 90).X, cl * Pi * std::pow(std::cos(theta / 2), 2), 1e-6);
    EXPECT_NEAR(Project(line, 180, 90).Y, cl * theta, 1e-6);

    // Eckert IV also ends its poles as short lines, symmetric.
    TEkkertEllipticConformalPseudocylinderProjection eckert;
    // The check uses exact equality, so the north and south polar lines must mirror each other bit
    // for bit.
    EXPECT_EQ(Project(eckert, 100, 90).Y, -Project(eckert, 100, -90).Y);
}

TEST_F(PseudocylindricalProjections, CoefficientRules)
{
    // Hojovec with both coefficients 0 is as with both 1; with K2 = 0 it is
    // the sinusoidal map.
    THoyovekConformalPseudocylinderProjection zero, one, sinusoidal;
    // Both coefficients at 0 are treated as both at 1, and the results match exactly. With K2 = 0
    // the map matches the sinusoidal one to within 1e-6 m.
    zero.K1 = zero.K2 = 0;
    one.K1 = one.K2 = 1;
    sinusoidal.K1 = 1;
    sinusoidal.K2 = 0;
    TPointSinusoidalConformalPseudocylinderProjection reference;
    for (double lat : {-70.0, 0.0, 35.0}) {
        EXPECT_EQ(Project(zero, 100, lat).X, Project(one, 100, lat).X);
        EXPECT_EQ(Project(zero, 100, lat).Y, Project(one, 100, lat).Y);
        EXPECT_NEAR(Project(sinusoidal, 100, lat).X, Project(reference, 100, lat).X, 1e-6);
        EXPECT_NEAR(Project(sinusoidal, 100, lat).Y, Project(reference, 100, lat).Y, 1e-6);
    }
    // K1 = -K2 phi^2 makes t zero: f = 1.
    THoyovekConformalPseudocylinderProjection flat;
    flat.K1 = 1;
    // With phi = pi/4, K1 = -K2 phi² makes t zero, so x reduces to R lambda cos phi: at longitude
    // 90° and latitude 45°, that is R pi/2 cos(pi/4).
    flat.K2 = -1 / std::pow(Pi / 4, 2);
    EXPECT_NEAR(Project(flat, 90, 45).X, R * Pi / 2 * std::cos(Pi / 4), 1e-3);

    // The combination with K1 = K2 = 0 is Lambert's cylindrical equal-area
    // map; at the poles t vanishes and f = 1.
    TComboConformalPseudocylinderProjection lambert;
    // At longitude 90° and latitude 30°, x = R pi/2 and y = R sin 30° = R / 2. At the pole, x is
    // 0.
    lambert.K1 = lambert.K2 = 0;
    EXPECT_NEAR(Project(lambert, 90, 30).X, R * Pi / 2, 1e-6);
    EXPECT_NEAR(Project(lambert, 90, 30).Y, R / 2, 1e-6);
    EXPECT_NEAR(Project(lambert, 90, 90).X, 0, 1e-6);

    // Michailov: non-positive coefficients count as 1 and 2, tiny ones as 0.001.
    TMichailovPseudocylinderProjection standard, substituted, tiny, least;
    // K1 = 0 and K2 = -5 give exactly the default 1 and 2. K1 = 0.0005 gives the same y as the
    // floor value 0.001.
    substituted.K1 = 0;
    substituted.K2 = -5;
    tiny.K1 = 0.0005;
    least.K1 = 0.001;
    EXPECT_EQ(Project(substituted, 70, 40).X, Project(standard, 70, 40).X);
    EXPECT_EQ(Project(substituted, 70, 40).Y, Project(standard, 70, 40).Y);
    EXPECT_EQ(Project(tiny, 70, 40).Y, Project(least, 70, 40).Y);

    // Urmaev's parametric map collapses a point it cannot convert to the offsets.
    TUrmaevPseudocylinderProjection urmaev;
    urmaev.OffsetX = 5;
    urmaev.OffsetY = 6;
    // With K2 = 0 the point cannot be converted and lands on the offsets. With K2 = 2 the point at
    // latitude 40° lands on the offsets too, while latitude 10° converts normally.
    urmaev.K2 = 0;
    EXPECT_EQ(Project(urmaev, 70, 40).X, 5);
    EXPECT_EQ(Project(urmaev, 70, 40).Y, 6);
    urmaev.K2 = 2;
    EXPECT_EQ(Project(urmaev, 70, 40).X, 5);
    EXPECT_NE(Project(urmaev, 70, 10).Y, 6);

    // Kavraisky's elliptic map: a point whose x faults keeps its y.
    TKavraiEllipticPseudocylinderProjection kavrai;
    // At latitude 120° the x computation faults and gives 0, while y keeps R times the latitude in
    // radians.
    kavrai.StandardParallel = 0;
    const TModelPoint beyond = Project(kavrai, 50, 120);
    EXPECT_EQ(beyond.X, 0);
    EXPECT_NEAR(beyond.Y, R * 120 * Pi / 180, 1e-6);
}

TEST_F(PseudocylindricalProjections, FaultsPropagateWhereNoSubstituteIsNamed)
{
    // The Kavraisky sinusoidal map takes a latitude of 1e300 without throwing. The Urmaev
    // sinusoidal map with radius 1e308 lets EOverflow out.
    TKavraiSinusoidalConformalPseudocylinderProjection kavrai;
    TModelPoint q{10, 1e300};
    EXPECT_NO_THROW(kavrai.Forward(1, &q, &q));
    TUrmaevSinusoidalPseudocylinderProjection urmaev;
    urmaev.SphereRadius = 1e308;
    TModelPoint far{180, 0};
    EXPECT_THROW(urmaev.Forward(1, &far, &far), EOverflow);
}

TEST_F(PseudocylindricalProjections, ValidationRunsForNoPoints)
{
    TModelPoint q{1, 2};
    TMichailovPseudocylinderProjection sphere;
    sphere.SphereRadius = -1;
    // A count of 0 still validates the parameters and throws. After a failed call the point is
    // left unchanged.
    EXPECT_THROW(sphere.Forward(0, &q, &q), EProjectionError);
    TTrapezoidPseudocylinderProjection trapezoid;
    trapezoid.SemiMinorAxis = 0;
    EXPECT_THROW(trapezoid.Forward(0, &q, &q), EProjectionError);
    EXPECT_THROW(trapezoid.Forward(1, &q, &q), EProjectionError);
    EXPECT_EQ(q.X, 1);
}

// Only the trapezoid map is not a sphere, and none of the classes uses a central meridian. k1 and
// k2 are each class's default coefficients.
TEST_F(PseudocylindricalProjections, TextsAndFlags)
{
    struct Case {
        std::unique_ptr<TWorldProjection> p;
        const char* caption;
        int image;
        bool coefficients, hidden, parallel, parallels;
        double k1, k2;
    };
    const Case cases[] = {
        {std::make_unique<TPointSinusoidalConformalPseudocylinderProjection>(), "С полюсами в виде точек", 1498, false, false, false, false, 1, 2},
        {std::make_unique<TLineSinusoidalConformalPseudocylinderProjection>(), "С полярной линией", 1499, false, false, false, false, 1, 2},
        {std::make_unique<TKavraiSinusoidalConformalPseudocylinderProjection>(), "Каврайского", 1496, false, false, false, false, 1, 2},
        {std::make_unique<TPointEllipticConformalPseudocylinderProjection>(), "С полюсами в виде точек", 1496, false, false, false, false, 1, 2},
        {std::make_unique<TLineEllipticConformalPseudocylinderProjection>(), "С полярной линией", 1496, false, false, false, false, 1, 2},
        {std::make_unique<TEkkertEllipticConformalPseudocylinderProjection>(), "Эккерта (IV)", 1496, false, false, false, false, 1, 2},
        {std::make_unique<THoyovekConformalPseudocylinderProjection>(), "Хойовека", 1496, true, false, false, false, 1, 1},
        {std::make_unique<TComboConformalPseudocylinderProjection>(), "Комбинированная", 1496, true, false, false, false, 0.5, 0.4},
        {std::make_unique<TCombo1ConformalPseudocylinderProjection>(), "Вариант 1", 1496, true, true, false, false, 0.5, 0.4},
        {std::make_unique<TCombo2ConformalPseudocylinderProjection>(), "Вариант 2", 1496, true, true, false, false, 0.4, 0.5},
        {std::make_unique<TKavraiEllipticPseudocylinderProjection>(), "Каврайского", 1496, false, false, true, false, 1, 2},
        {std::make_unique<TGinzburgPseudocylinderProjection>(), "ЦНИИГАиК (Гинзбурга)", 1496, false, false, false, false, 1, 2},
        {std::make_unique<TUrmaevSinusoidalPseudocylinderProjection>(), "Урмаева (синусоидальная)", 1494, false, false, false, false, 1, 2},
        {std::make_unique<TUrmaevPseudocylinderProjection>(), "Урмаева (параметрическая)", 1494, true, false, false, false, 0.9, 0.8},
        {std::make_unique<TMichailovPseudocylinderProjection>(), "Михайлова", 1496, true, false, true, false, 1, 2},
        {std::make_unique<TTrapezoidPseudocylinderProjection>(), "Трапецивидная", 1496, false, false, false, true, 1, 2},
    };
    for (const Case& c : cases) {
        const TProjectionInfo info = c.p->GetInfo();
        EXPECT_EQ(info.Caption, c.caption);
        EXPECT_EQ(info.ImageIndex, c.image) << c.caption;
        EXPECT_FALSE(info.Description.empty());
        EXPECT_EQ(c.p->IsSphere, std::string(c.caption) != "Трапецивидная") << c.caption;
        EXPECT_EQ(c.p->UsesCoefficients, c.coefficients) << c.caption;
        EXPECT_EQ(c.p->HidesCoefficients, c.hidden) << c.caption;
        EXPECT_EQ(c.p->UsesStandardParallel, c.parallel) << c.caption;
        EXPECT_EQ(c.p->UsesParallels, c.parallels) << c.caption;
        EXPECT_FALSE(c.p->UsesCentralMeridian) << c.caption;
        EXPECT_EQ(c.p->K1, c.k1) << c.caption;
        EXPECT_EQ(c.p->K2, c.k2) << c.caption;
    }
    // The trapezoid map (case 15) must contain this phrase in its description.
    EXPECT_NE(cases[15].p->GetInfo().Description.find("изображатся пучком прямых"), std::string::npos);
    // The fixed variants list no coefficient rows.
    TPropertyList list;
    // The first combination variant, which hides its coefficients, fills 6 rows. The plain
    // combination, filled into the same list, has 9.
    cases[8].p->FillParameters(list);
    EXPECT_EQ(list.Count(), 6);
    cases[7].p->FillParameters(list);
    EXPECT_EQ(list.Count(), 9);
}

TEST_F(PseudocylindricalProjections, TrapezoidParametersAndStream)
{
    // The constructor takes the left meridian from the remembered default. The right meridian
    // keeps its own default of 45.
    SetParameterDefault(piLeftMeridian, 20);
    TTrapezoidPseudocylinderProjection p;
    EXPECT_EQ(p.LeftMeridian, 20);
    EXPECT_EQ(p.RightMeridian, 45);
    TPropertyList list;
    p.FillParameters(list);
    // Offsets (3), ellipsoid (4), parallels (3), then the two meridians.
    ASSERT_EQ(list.Count(), 12);
    EXPECT_EQ(list.Items(7).Caption, "Параметры проекции");
    EXPECT_EQ(list.Items(8).Caption, "Северная параллель");
    EXPECT_EQ(list.Items(10).Caption, "Левый меридиан");
    EXPECT_EQ(list.Items(10).Id, 6);
    EXPECT_EQ(list.Items(11).Caption, "Правый меридиан");
    EXPECT_EQ(list.Items(11).MinFloat, -180);
    // Applying the edited row sets the projection's field and also remembers 60 as the new default
    // for later projections.
    list.Items(11).SetFloat(60);
    p.ApplyParameter(list.Items(11));
    EXPECT_EQ(p.RightMeridian, 60);
    EXPECT_EQ(ParameterDefault(piRightMeridian), 60);

    // The stream holds a leading version word, then the world projection's block, then the left
    // and right meridians as doubles, in that order.
    TMemoryStream s;
    p.SaveToStream(s);
    const std::string world = "01 00 00 00 06 00 00 00 00 00 00 00 00 00 6A 6D C2 15 40 00 00 00 00 00 6A 6D C2 15 40 "
                              "00 00 00 01 " + DoubleHex(10) + " " + DoubleHex(80) + " 00 00 00 00";
    EXPECT_EQ(HexOf(s.Memory(), s.GetSize()), NormalHex("01 00 00 00 " + world + " " + DoubleHex(20) + " " + DoubleHex(60)));
    // The defaults are reset before loading, so the 20 and 60 read back can only have come from
    // the stream.
    ResetParameterDefaults();
    TTrapezoidPseudocylinderProjection back;
    s.SetPosition(0);
    back.LoadFromStream(s);
    EXPECT_EQ(back.LeftMeridian, 20);
    EXPECT_EQ(back.RightMeridian, 60);
}

TEST_F(PseudocylindricalProjections, InverseNearTheCentre)
{
    // Forward then Inverse near the centre must return the point to within 1e-4 degrees.
    TPointEllipticConformalPseudocylinderProjection mollweide;
    TModelPoint q = Project(mollweide, 20, 35);
    mollweide.Inverse(1, &q, &q);
    EXPECT_NEAR(q.X, 20, 1e-4);
    EXPECT_NEAR(q.Y, 35, 1e-4);
}
