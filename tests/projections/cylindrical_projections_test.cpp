/*
 * Checks the cylindrical projections against spherical and ellipsoidal reference tables and
 * against relations derived by hand. These cover how transverse forms clamp far longitudes, UTM as
 * a scaled Gauss-Krüger, the limits of Mercator, identities between members, and the formula of
 * the combined perspective cylinder. Further tests cover the parameter rows and stream layout,
 * rejection of a bad figure before any point is written, captions and flags, and inverse round
 * trips. Ellipsoidal cases are built through OnKrasovsky, which sets only the two axes. Spherical
 * cases use the defaults, which the Urmaev and combined-perspective checks treat as a sphere of
 * radius 6370997.
 */
#include "projections/cylindrical_projections.h"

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
constexpr double KrasovskyA = 6378245;
constexpr long double KrasovskyB = 6356863.0188L;

// Only the axes are replaced; the central meridian, standard parallel and offsets stay at their
// defaults unless a test sets them.
template <class P>
std::unique_ptr<P> OnKrasovsky()
{
    auto p = std::make_unique<P>();
    p->SemiMajorAxis = KrasovskyA;
    p->SemiMinorAxis = KrasovskyB;
    return p;
}

} // namespace

using CylindricalProjections = FreshDefaults;

TEST_F(CylindricalProjections, SphericalTransverseForms)
{
    TCassiniCylinderProjection cassini;
    // Both transverse forms use central meridian 20 so that the clamp checks below measure their
    // distances from 20.
    cassini.CentralMeridian = 20;
    ExpectTable(cassini, "cassini.csv", 1e-6);
    TTransverseCylinderProjection tm;
    tm.CentralMeridian = 20;
    ExpectTable(tm, "transverse_sphere.csv", 1e-6);
    // A point 60 degrees from the central meridian is drawn as one at 45.
    for (const TProjection* p : {static_cast<const TProjection*>(&cassini), static_cast<const TProjection*>(&tm)}) {
        // Longitude 80 is 60 degrees east of 20 and 65 is 45 degrees east. The exact equality
        // shows that anything beyond 45 is drawn at 45.
        const TModelPoint far = Project(*p, 80, 30);
        const TModelPoint clamp = Project(*p, 65, 30);
        EXPECT_EQ(far.X, clamp.X);
        EXPECT_EQ(far.Y, clamp.Y);
        const TModelPoint west = Project(*p, -40, 30);
        // Longitude -40 is 60 degrees west, so it is clamped to 45 degrees west and mirrored in x.
        EXPECT_EQ(west.X, -clamp.X);
    }
}

TEST_F(CylindricalProjections, GaussKrugerAgainstTheExactTransverseMercator)
{
    auto gk = OnKrasovsky<TGaussKrugerProjection>();
    gk->CentralMeridian = 39;
    // The series holds 3.2 mm within 3 degrees of the central meridian (the
    // kept 5/6 n^3 term of the meridian arc is 3.1 mm at 45 degrees) and
    // 15 cm at 6 (where a broken fifth-power term would show by metres).
    ExpectTable(*gk, "gauss_kruger.csv", [](double lon, double) { return std::fabs(lon - 39) <= 3 ? 3.2e-3 : 0.15; });

    // Zone 7 with its false easting in the offset.
    gk->OffsetX = 7500000;
    const auto rows = ReadProjectionTable("gauss_kruger.csv");
    const TModelPoint q = Project(*gk, rows[0][0], rows[0][1]);
    // The offset shifts only x; the reference x of the first table row plus 7500000 must still
    // match.
    EXPECT_NEAR(q.X, 7500000 + rows[0][2], 0.15);

    // UTM is 0.9996 times Gauss-Krüger.
    auto utm = OnKrasovsky<TUTMProjection>();
    utm->CentralMeridian = 39;
    // The offset is cleared so that the ratio below compares unshifted coordinates.
    gk->OffsetX = 0;
    for (const auto& row : rows) {
        const TModelPoint u = Project(*utm, row[0], row[1]);
        const TModelPoint g = Project(*gk, row[0], row[1]);
        // Both coordinates scale by 0.9996, the UTM central scale factor checked at the end.
        EXPECT_NEAR(u.X, 0.9996 * g.X, 1e-6);
        EXPECT_NEAR(u.Y, 0.9996 * g.Y, 1e-6);
    }
    EXPECT_EQ(utm->GetCentralScaleFactor(), 0.9996);
    EXPECT_EQ(gk->GetCentralScaleFactor(), 1);
}

TEST_F(CylindricalProjections, GaussKrugerOnTheCentralMeridian)
{
    auto gk = OnKrasovsky<TGaussKrugerProjection>();
    gk->CentralMeridian = 27;
    const TModelPoint origin = Project(*gk, 27, 0);
    // The origin on the central meridian at the equator must be exactly zero, with no rounding
    // residue.
    EXPECT_EQ(origin.X, 0);
    EXPECT_EQ(origin.Y, 0);
    const TModelPoint pole = Project(*gk, 27, 90);
    EXPECT_NEAR(pole.X, 0, 1e-9);
    // On the central meridian y is the meridian arc; at 90 degrees it is the full quadrant of the
    // Krasovsky meridian.
    EXPECT_NEAR(pole.Y, 10002137.497564, 1e-6);
    auto utm = OnKrasovsky<TUTMProjection>();
    utm->CentralMeridian = 27;
    EXPECT_NEAR(Project(*utm, 27, 90).Y, 0.9996 * 10002137.497564, 1e-6);
    // 50 degrees away counts as 45.
    EXPECT_EQ(Project(*gk, 77, 40).X, Project(*gk, 72, 40).X);
}

TEST_F(CylindricalProjections, WideGaussKruger)
{
    auto wide = OnKrasovsky<TWideGaussKrugerProjection>();
    wide->CentralMeridian = 0;
    // Krüger's series to n^3: 2 mm at 40 degrees from the central meridian.
    ExpectTable(*wide, "wide_gauss_kruger.csv", [](double lon, double) { return std::fabs(lon) <= 30 ? 1e-3 : 2.5e-3; });
    // Beyond 60 degrees the point is drawn as on the clamp.
    EXPECT_EQ(Project(*wide, 75, 10).X, Project(*wide, 60, 10).X);
    // It agrees with Gauss-Krüger near the central meridian.
    auto gk = OnKrasovsky<TGaussKrugerProjection>();
    gk->CentralMeridian = 0;
    // One degree from the central meridian, the wide-zone series and the ordinary one must agree
    // within 1 cm.
    const TModelPoint w = Project(*wide, 1, 50);
    const TModelPoint g = Project(*gk, 1, 50);
    EXPECT_NEAR(w.X, g.X, 0.01);
    EXPECT_NEAR(w.Y, g.Y, 0.01);
}

TEST_F(CylindricalProjections, Mercator)
{
    auto merc = OnKrasovsky<TConformalCylinderProjection>();
    merc->StandardParallel = 30;
    ExpectTable(*merc, "mercator.csv", 1e-4);

    TConformalCylinderProjection sphere;
    // A sphere given as a = b, so the ellipsoidal code path runs with zero eccentricity.
    sphere.SemiMajorAxis = sphere.SemiMinorAxis = 6371000;
    sphere.StandardParallel = 0;
    const double R = 6371000;
    struct Case {
        double lon, lat, x, y;
    };
    // Latitude 85 gives R ln tan(45 + 42.5) = R ln tan 87.5, about 3.1313 R. The poles, where the
    // logarithm is unbounded, are clamped to ±10 R.
    const Case cases[] = {
        {0, 0, 0, 0},
        {180, 0, R * Pi, 0},
        {0, 85, 0, R * std::log(std::tan(87.5 * Pi / 180))}, // R * 3.1313...
        {0, 90, 0, 10 * R},
        {0, -90, 0, -10 * R},
    };
    for (const Case& c : cases) {
        const TModelPoint q = Project(sphere, c.lon, c.lat);
        EXPECT_NEAR(q.X, c.x, 1e-6) << c.lat;
        EXPECT_NEAR(q.Y, c.y, 1e-6) << c.lat;
    }
    EXPECT_NEAR(Project(sphere, 0, 85).Y / R, 3.1313013, 1e-7);
    // The limits follow the offset.
    sphere.OffsetY = 1000;
    EXPECT_EQ(Project(sphere, 0, -90).Y, 1000 - 10 * R);
    sphere.OffsetY = 0;
    // Standard parallel 60 halves both coordinates.
    TConformalCylinderProjection half = TConformalCylinderProjection();
    half.SemiMajorAxis = half.SemiMinorAxis = 6371000;
    half.StandardParallel = 60;
    const TModelPoint h = Project(half, 100, 50);
    const TModelPoint full = Project(sphere, 100, 50);
    EXPECT_NEAR(h.X, full.X / 2, 1e-6);
    EXPECT_NEAR(h.Y, full.Y / 2, 1e-6);
}

TEST_F(CylindricalProjections, NormalSphericalForms)
{
    struct Case {
        std::unique_ptr<TWorldProjection> p;
        const char* table;
    };
    Case cases[] = {
        {std::make_unique<TIsoCylinderProjection>(), "iso_cylinder.csv"},
        {std::make_unique<TSquareEquidistantCylinderProjection>(), "square_cylinder.csv"},
        {std::make_unique<TUrmaevCylinderProjection>(), "urmaev_cylinder.csv"},
        {std::make_unique<TBrownCylinderProjection>(), "brown_cylinder.csv"},
        {std::make_unique<THollCylinderProjection>(), "holl_cylinder.csv"},
        {std::make_unique<TAuthalicCylinderProjection>(), "authalic_cylinder.csv"},
        {std::make_unique<TEquidistantCylinderProjection>(), "equidistant_cylinder.csv"},
    };
    for (Case& c : cases) {
        // The nominal sphere, as R or as a = b; standard parallel 30 except
        // for Gall's (45).
        if (std::string(c.table) != "holl_cylinder.csv")
            c.p->StandardParallel = 30;
        ExpectTable(*c.p, c.table, 1e-6);
    }
    auto krasovsky = OnKrasovsky<TEquidistantCylinderProjection>();
    krasovsky->StandardParallel = 30;
    // The ellipsoidal equidistant cylinder uses the meridian arc series, so the tolerance matches
    // that series' 3.2 mm bound.
    ExpectTable(*krasovsky, "equidistant_cylinder_krasovsky.csv", 3.2e-3);
}

TEST_F(CylindricalProjections, Wetch)
{
    TWetchCylinderProjection p;
    // Up to 80 degrees the plain central cylindrical projection.
    ExpectTable(p, "wetch_cylinder.csv", 1e-6);
    // Above 89.9 degrees the ordinate stops growing, so 89.95 gives the same y as 89.9.
    EXPECT_EQ(Project(p, 10, 89.95).Y, Project(p, 10, 89.9).Y);
    p.SphereRadius = 1;
    // With radius 1, the ordinate at 89.95 is held at 20 instead of following the tangent.
    EXPECT_EQ(Project(p, 10, 89.95).Y, 20); // tan 89.9 degrees is about 573
    EXPECT_EQ(Project(p, 10, -90).Y, -20);
    p.OffsetY = 5;
    // The limit is shifted by the offset: 20 + 5 = 25.
    EXPECT_EQ(Project(p, 10, 90).Y, 25);
}

TEST_F(CylindricalProjections, SpecialCases)
{
    // Holl with standard parallel 0 is Braun's.
    THollCylinderProjection holl;
    holl.StandardParallel = 0;
    TBrownCylinderProjection braun;
    EXPECT_NEAR(Project(holl, 50, 70).Y, Project(braun, 50, 70).Y, 1e-6);
    EXPECT_NEAR(Project(holl, 50, 70).X, Project(braun, 50, 70).X, 1e-6);

    // The equidistant map on a sphere given as a = b halves x at 60.
    TEquidistantCylinderProjection e0, e60;
    e0.StandardParallel = 0;
    e60.StandardParallel = 60;
    // x scales with cos 60 = 0.5 while y, the meridian arc, does not depend on the standard
    // parallel.
    EXPECT_NEAR(Project(e60, 100, 20).X, Project(e0, 100, 20).X / 2, 1e-6);
    EXPECT_EQ(Project(e60, 100, 20).Y, Project(e0, 100, 20).Y);

    // Urmaev: the scale along the meridian at the equator is 1.
    TUrmaevCylinderProjection urmaev;
    const double step = 1e-6;
    // A one-microdegree step divided by its arc length R × step × pi / 180 approximates the
    // meridian scale at the equator.
    EXPECT_NEAR((Project(urmaev, 0, step).Y - Project(urmaev, 0, 0).Y) / (6370997 * step * Pi / 180), 1, 1e-9);

    // The authalic cylinder on the ellipsoid keeps the spherical formulas
    // with the parallel's radius.
    auto authalic = OnKrasovsky<TAuthalicCylinderProjection>();
    authalic->StandardParallel = 30;
    // r0 is the parallel radius at 30 degrees. It stands in for R in the spherical equal-area
    // formulas x = r0 cos(phi0) lambda and y = r0 sin(phi) / cos(phi0).
    const double r0 = ParallelRadius(KrasovskyA, static_cast<double>(KrasovskyB), 30);
    const TModelPoint q = Project(*authalic, 90, 45);
    // Longitude 90 gives lambda = pi / 2, and phi0 = 30 gives cos(pi / 6).
    EXPECT_NEAR(q.X, r0 * std::cos(Pi / 6) * Pi / 2, 1e-6);
    EXPECT_NEAR(q.Y, r0 / std::cos(Pi / 6) * std::sin(Pi / 4), 1e-6);
    authalic->StandardParallel = 90;
    // Standard parallel 90 makes cos(phi0) zero; the test asks only that projecting does not
    // throw.
    EXPECT_NO_THROW(Project(*authalic, 0, 0));
}

TEST_F(CylindricalProjections, ComboPerspective)
{
    TComboPerspectiveCylinderProjection p;
    EXPECT_EQ(p.PerspectiveK1, 1);
    EXPECT_EQ(p.PerspectiveK2, 2);
    EXPECT_EQ(p.FrontPoint, 19112991);
    EXPECT_EQ(p.BackPoint, 12741994);
    const double R = 6370997;
    // k is the radius R cos 45 used for both the abscissa and the perspective images.
    const double k = R * std::cos(Pi / 4);
    const double phi = 40 * Pi / 180;
    // y1 is the image projected from the front point, and y2, below, the image from the back point
    // on the other side.
    const double y1 = k * std::sin(phi) * (12741994 + k) / (k * std::cos(phi) + 19112991);
    const double y2 = k * std::sin(phi) * (12741994 - k) / (19112991 - k * std::cos(phi));
    TModelPoint q = Project(p, 30, 40);
    EXPECT_NEAR(q.X, k * Pi / 6, 1e-6);
    // The weighted mean (K1 y1 + K2 y2) / (K1 + K2) with weights 1 and 2 gives (y1 + 2 y2) / 3.
    EXPECT_NEAR(q.Y, (y1 + 2 * y2) / 3, 1e-6);
    // Without the negative image it is the positive one alone.
    p.PerspectiveK2 = 0;
    EXPECT_NEAR(Project(p, 30, 40).Y, y1, 1e-6);
    // Weights summing to zero fault.
    p.PerspectiveK1 = 0;
    // With both weights at zero the denominator of the weighted mean is zero, which raises
    // EMathError.
    EXPECT_THROW(Project(p, 30, 40), EMathError);
}

TEST_F(CylindricalProjections, ComboPerspectiveParametersAndStream)
{
    TComboPerspectiveCylinderProjection p;
    TPropertyList list;
    p.FillParameters(list);
    // Offsets (3), sphere (3), projection parameters (2), then its own six.
    ASSERT_EQ(list.Count(), 14);
    EXPECT_EQ(list.Items(6).Caption, "Параметры проекции");
    EXPECT_EQ(list.Items(7).Caption, "Стандартная параллель");
    EXPECT_EQ(list.Items(8).Caption, "Точки проецирования");
    EXPECT_EQ(list.Items(9).Caption, "Передняя точка");
    EXPECT_EQ(list.Items(10).Caption, "Задняя точка");
    EXPECT_EQ(list.Items(11).Caption, "Управляющие коэффициенты");
    EXPECT_EQ(list.Items(12).Caption, "K(1)");
    EXPECT_EQ(list.Items(13).Caption, "K(2)");
    // K(2) may not go below zero, while the lower bound of K(1) is not checked here.
    EXPECT_EQ(list.Items(13).MinFloat, 0);

    // The row is changed first and then applied, the order in which the projection reads an edited
    // row.
    list.Items(12).SetFloat(3);
    p.ApplyParameter(list.Items(12));
    list.Items(9).SetFloat(20000000);
    p.ApplyParameter(list.Items(9));
    EXPECT_EQ(p.PerspectiveK1, 3);
    // Applying K(1) sets both PerspectiveK1 and K1 to the same value.
    EXPECT_EQ(p.K1, 3);
    EXPECT_EQ(p.FrontPoint, 20000000);
    EXPECT_EQ(ParameterDefault(piFrontPoint), 20000000);

    p.StandardParallel = 30;
    TMemoryStream s;
    p.SaveToStream(s);
    // Own version, the world record (sphere, standard parallel), the four values.
    const std::string world = "01 00 00 00 06 00 00 00 01 00 00 00 00 00 6A 6D C2 15 40 00 00 01 " + DoubleHex(30) +
                              " 00 00 00 00 00";
    EXPECT_EQ(HexOf(s.Memory(), s.GetSize()),
              NormalHex("01 00 00 00 " + world + " " + DoubleHex(3) + " " + DoubleHex(2) + " " + DoubleHex(20000000) + " " + DoubleHex(12741994)));
    // Defaults are reset before loading, so the values checked afterwards can come only from the
    // stream.
    ResetParameterDefaults();
    TComboPerspectiveCylinderProjection back;
    s.SetPosition(0);
    back.LoadFromStream(s);
    EXPECT_EQ(back.PerspectiveK1, 3);
    EXPECT_EQ(back.FrontPoint, 20000000);
    EXPECT_EQ(back.StandardParallel, 30);
}

TEST_F(CylindricalProjections, FigureValidatedBeforeAnyPoint)
{
    TGaussKrugerProjection gk; // the nominal sphere as a = b: valid
    TModelPoint q{1, 1};
    gk.SemiMinorAxis = gk.SemiMajorAxis + 1;
    // A count of zero still throws, so the figure (b larger than a here) is checked before the
    // point loop.
    EXPECT_THROW(gk.Forward(0, &q, &q), EProjectionError);
    EXPECT_THROW(gk.Forward(1, &q, &q), EProjectionError);
    // Nothing is written to the output when the figure is rejected.
    EXPECT_EQ(q.X, 1);
    TCassiniCylinderProjection cassini;
    cassini.SphereRadius = 0;
    // A zero sphere radius is rejected in the same way for a spherical member.
    EXPECT_THROW(cassini.Forward(1, &q, &q), EProjectionError);
}

TEST_F(CylindricalProjections, TextsAndFlags)
{
    struct Case {
        std::unique_ptr<TWorldProjection> p;
        const char* caption;
        int image;
        bool sphere, meridian, parallel;
    };
    const Case cases[] = {
        {std::make_unique<TCassiniCylinderProjection>(), "Кассини-Зольднера", 1497, true, true, false},
        {std::make_unique<TTransverseCylinderProjection>(), "Гаусса-Ламберта", 1497, true, true, false},
        {std::make_unique<TGaussKrugerProjection>(), "Гаусса-Крюгера", 1497, false, true, false},
        {std::make_unique<TWideGaussKrugerProjection>(), "Гаусса-Крюгера для широкой полосы", 1497, false, true, false},
        {std::make_unique<TUTMProjection>(), "UTM (Гаусса-Боага)", 1497, false, true, false},
        {std::make_unique<TConformalCylinderProjection>(), "Равноугольная", 1492, false, false, true},
        {std::make_unique<TAuthalicCylinderProjection>(), "Равновеликая", 1493, false, false, true},
        {std::make_unique<TIsoCylinderProjection>(), "Изоцилиндрическая", 1493, true, false, false},
        {std::make_unique<TEquidistantCylinderProjection>(), "Равнопромежуточная по меридианам", 1491, false, false, true},
        {std::make_unique<TSquareEquidistantCylinderProjection>(), "Квадратная", 1491, true, false, false},
        {std::make_unique<TUrmaevCylinderProjection>(), "Прямая Урмаева", 1492, true, false, false},
        {std::make_unique<TWetchCylinderProjection>(), "Уэтча", 1492, true, false, false},
        {std::make_unique<TBrownCylinderProjection>(), "Брауна", 1491, true, false, false},
        {std::make_unique<THollCylinderProjection>(), "Голла", 1491, true, false, true},
        {std::make_unique<TComboPerspectiveCylinderProjection>(), "Комбинированная", 1493, true, false, true},
    };
    for (const Case& c : cases) {
        const TProjectionInfo info = c.p->GetInfo();
        EXPECT_EQ(info.Caption, c.caption);
        EXPECT_EQ(info.ImageIndex, c.image) << c.caption;
        EXPECT_FALSE(info.Description.empty()) << c.caption;
        EXPECT_EQ(c.p->IsSphere, c.sphere) << c.caption;
        EXPECT_EQ(c.p->UsesCentralMeridian, c.meridian) << c.caption;
        EXPECT_EQ(c.p->UsesStandardParallel, c.parallel) << c.caption;
        // None of the cylindrical members uses parallels, coefficients, a new pole or a scale
        // factor.
        EXPECT_FALSE(c.p->UsesParallels || c.p->UsesCoefficients || c.p->UsesNewPole || c.p->UsesScaleFactor);
    }
}

TEST_F(CylindricalProjections, InverseNearTheCentre)
{
    TTransverseCylinderProjection tm;
    // The round trip runs with two central meridians, so the inverse must add the central meridian
    // back.
    for (double lambda0 : {0.0, 20.0}) {
        tm.CentralMeridian = lambda0;
        TModelPoint q = Project(tm, 30, 40);
        tm.Inverse(1, &q, &q);
        EXPECT_NEAR(q.X, 30, 1e-4) << lambda0;
        EXPECT_NEAR(q.Y, 40, 1e-4) << lambda0;
    }
    auto gk = OnKrasovsky<TGaussKrugerProjection>();
    gk->CentralMeridian = 39;
    // The inverse must remove the 7500000 false easting before inverting the series.
    gk->OffsetX = 7500000;
    TModelPoint q = Project(*gk, 41.5, 55.75);
    gk->Inverse(1, &q, &q);
    EXPECT_NEAR(q.X, 41.5, 1e-4);
    EXPECT_NEAR(q.Y, 55.75, 1e-4);
}
