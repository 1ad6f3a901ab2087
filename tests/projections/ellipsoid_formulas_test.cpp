#include "projections/ellipsoid_formulas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "projection_test_support.h"

namespace {
constexpr double Pi = std::numbers::pi;
constexpr double KrasovskyA = 6378245;
constexpr double KrasovskyB = 6356863.0188;
} // namespace

TEST(EllipsoidFormulas, SphereReducesToTheSphericalForms)
{
    const double r = 6371000;
    EXPECT_EQ(Eccentricity(r, r), 0);
    EXPECT_EQ(EccentricitySquared(r, r), 0);
    for (double lat : {-90.0, -30.0, 0.0, 45.0, 89.0}) {
        EXPECT_EQ(PrimeVerticalRadius(r, r, lat), r) << lat;
        EXPECT_NEAR(ParallelRadius(r, r, lat), r * std::cos(lat * Pi / 180), 1e-8) << lat;
        EXPECT_NEAR(AuthalicSeries(r, r, lat), r * r * std::sin(lat * Pi / 180), 1e-3) << lat;
        EXPECT_NEAR(MeridianArc(r, r, lat), r * lat * Pi / 180, 1e-8) << lat;
    }
    EXPECT_NEAR(IsometricLatitudeFactor(r, r, 45), 1 + std::sqrt(2.0), 1e-14); // tan 67.5
    EXPECT_NEAR(MeridianArc(r, r, 90), r * Pi / 2, 1e-8);
}

TEST(EllipsoidFormulas, Krasovsky)
{
    // e^2 = 1 - (b/a)^2 = 0.0066934216145428... (tests/data/projections/ellipsoid_values.py)
    EXPECT_NEAR(EccentricitySquared(KrasovskyA, KrasovskyB), 0.0066934216145428, 1e-16);
    EXPECT_NEAR(Eccentricity(KrasovskyA, KrasovskyB), std::sqrt(0.0066934216145428), 1e-15);
    EXPECT_EQ(ParallelRadius(KrasovskyA, KrasovskyB, 0), KrasovskyA);
    EXPECT_NEAR(ParallelRadius(KrasovskyA, KrasovskyB, 90), 0, 1e-9);
    // N at 90 degrees is the polar radius of curvature a^2 / b.
    EXPECT_NEAR(PrimeVerticalRadius(KrasovskyA, KrasovskyB, 90), KrasovskyA * KrasovskyA / KrasovskyB, 1e-7);
    EXPECT_NEAR(MeridianArc(KrasovskyA, KrasovskyB, 90), 10002137.497564, 1e-6);
}

TEST(EllipsoidFormulas, MeridianArcWithinMillimetresOfTheIntegral)
{
    // The integral of the meridian's radius of curvature, every 5 degrees;
    // the series differs from it by its 5/6 n^3 term, at most about 3 mm.
    const auto table = ReadProjectionTable("meridian_arc.csv");
    ASSERT_EQ(table.size(), 37u);
    for (const auto& row : table)
        EXPECT_NEAR(MeridianArc(KrasovskyA, KrasovskyB, row[0]), row[1], 3.2e-3) << row[0];
}

TEST(EllipsoidFormulas, AuthalicSeriesAgreesWithTheClosedForm)
{
    // The series stops at e^6; with its first omitted term b^2 (5/9) e^8 s^9
    // added it must meet the closed form a^2 q / 2 almost exactly.
    const double e2 = 0.0066934216145428;
    for (const auto& row : ReadProjectionTable("authalic_function.csv")) {
        const double s = std::sin(row[0] * Pi / 180);
        const double omitted = KrasovskyB * KrasovskyB * 5 / 9 * std::pow(e2, 4) * std::pow(s, 9);
        EXPECT_NEAR(AuthalicSeries(KrasovskyA, KrasovskyB, row[0]) + omitted, row[1], std::fabs(row[1]) * 1e-11)
            << row[0];
    }
}

TEST(EllipsoidFormulas, IsometricLatitudeOnTheEllipsoid)
{
    // ln U = atanh(sin phi) - e atanh(e sin phi).
    const double e = Eccentricity(KrasovskyA, KrasovskyB);
    for (double lat : {-60.0, 10.0, 55.0}) {
        const double s = std::sin(lat * Pi / 180);
        EXPECT_NEAR(std::log(IsometricLatitudeFactor(KrasovskyA, KrasovskyB, lat)),
                    std::atanh(s) - e * std::atanh(e * s), 1e-13)
            << lat;
    }
}

TEST(PoleDistanceAzimuth, ThePoleItselfIsDistanceZero)
{
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> lon(-180, 180), lat(-90, 90), e2(0, 0.01);
    for (int i = 0; i < 10000; ++i) {
        const double poleLon = lon(random);
        const double poleLat = lat(random);
        double z = 1, a = 1;
        PoleDistanceAzimuth(poleLon, poleLat, poleLon, poleLat, e2(random), z, a);
        ASSERT_LT(z, 1e-7) << poleLon << " " << poleLat;
        ASSERT_EQ(a, 0);
    }
}

TEST(PoleDistanceAzimuth, SphericalDistanceAndAzimuth)
{
    double z = 0, a = 0;
    // A point 90 degrees away on the pole's meridian.
    PoleDistanceAzimuth(30, -40, 30, 50, 0, z, a);
    EXPECT_NEAR(z, Pi / 2, 1e-15);
    EXPECT_NEAR(a, Pi, 1e-15);
    // With the pole at the north pole: Z is the colatitude and A = pi - dLon.
    struct Case {
        double lon, lat;
    };
    for (const Case c : {Case{10, 60}, Case{-120, 5}, Case{45, -30}}) {
        PoleDistanceAzimuth(c.lon, c.lat, 0, 90, 0, z, a);
        EXPECT_NEAR(z, (90 - c.lat) * Pi / 180, 1e-12) << c.lon;
        EXPECT_NEAR(std::remainder(a - (Pi - c.lon * Pi / 180), 2 * Pi), 0, 1e-12) << c.lon;
    }
    // An eastward point seen from an equatorial pole: azimuth 90 degrees.
    PoleDistanceAzimuth(20, 0, 0, 0, 0, z, a);
    EXPECT_NEAR(z, 20 * Pi / 180, 1e-14);
    EXPECT_NEAR(a, Pi / 2, 1e-14);
}
