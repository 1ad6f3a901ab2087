// The closed-form inverses against an independent implementation, and what
// an inverse does with a point the map never produces.
//
// The reference answers are PROJ's (cct -I), computed once by hand for the
// same maps and pinned here: Gauss-Krüger as +proj=tmerc +lon_0=39 +k=1
// +ellps=krass, Mollweide's map as +proj=moll +R=6370997, Lambert's conic
// as +proj=lcc +lat_1=45 +lat_0=0 +lon_0=30 +ellps=krass
// +k_0=0.6296140791043873 (its scale is this map's cot(alpha) tan(45)
// U(45)^-alpha). The Gauss-Krüger points lie near 30 and 60 degrees and
// within 1.5 degrees of the central meridian, where this library's series
// (its meridian arc, its powers of l up to the fifth) and the exact
// transverse Mercator agree to micrometres.

#include "projections/conformal_conic_projections.h"
#include "projections/cylindrical_projections.h"
#include "projections/pseudocylindrical_projections.h"

#include <gtest/gtest.h>

#include <cmath>

#include "projection_test_support.h"

namespace {

constexpr double Radian = 0.017453292519943295;
constexpr double EarthRadius = 6371000; // metres, to turn angles into ground distances

struct TReference {
    double X, Y;     // the plane point
    double Lon, Lat; // PROJ's answer, degrees
};

// The ground distance between two geographic points a few micrometres
// apart (metres).
double GroundMiss(const TModelPoint& P, double Lon, double Lat)
{
    return EarthRadius * Radian * std::hypot(P.Y - Lat, (P.X - Lon) * std::cos(Lat * Radian));
}

void ExpectReferences(const TProjection& P, std::initializer_list<TReference> References)
{
    for (const TReference& r : References) {
        TModelPoint q{r.X, r.Y};
        P.Inverse(1, &q, &q);
        EXPECT_LE(GroundMiss(q, r.Lon, r.Lat), 1e-4) << r.X << " " << r.Y;
    }
}

class InverseReference : public FreshDefaults {};

TEST_F(InverseReference, GaussKrugerLambertAndMollweideAgreeWithProj)
{
    TGaussKrugerProjection gaussKruger;
    gaussKruger.SemiMajorAxis = 6378245;
    gaussKruger.SemiMinorAxis = 6356863.0188L;
    gaussKruger.CentralMeridian = 39;
    ExpectReferences(gaussKruger, {{-83697, 6655138, 37.499993039474, 60.000000108927},
                                   {89410, 6649699, 40.599993150013, 59.949999042623},
                                   {77176, 3322659, 39.799998949883, 30.019999400594}});

    TPointEllipticConformalPseudocylinderProjection mollweide;
    mollweide.SphereRadius = 6370997;
    ExpectReferences(mollweide, {{759782, 5866897, 10.000004122228, 50.000000926719},
                                 {-3663130, -3639774, -40.000004061419, -29.999996105804},
                                 {7614328, 7765766, 149.999973911473, 69.999994183555}});

    TLambertConformalConicProjection lambert;
    lambert.SemiMajorAxis = 6378245;
    lambert.SemiMinorAxis = 6356863.0188L;
    lambert.StandardParallel = 45;
    lambert.CentralMeridian = 30;
    ExpectReferences(lambert, {{204643, 4164552, 34.999988065009, 55.000001049081},
                               {-1068376, 3236550, 9.999991791051, 39.999999358162},
                               {1332356, 5000650, 70.000005770863, 62.000000359306}});
}

// Outside the image the inverse raises nothing and gives the estimate whose
// image came nearest, a geographic point within the search's limits; its
// image lies visibly off the point, which is how a host tells.
TEST_F(InverseReference, APointOutsideTheImageGivesTheNearestEstimate)
{
    TPointEllipticConformalPseudocylinderProjection mollweide;
    const double c = std::sqrt(2.0) * static_cast<double>(mollweide.SphereRadius);
    // Above the ellipse, 0.2 c beyond its top.
    const TModelPoint above{0, 1.2 * c};
    TModelPoint q = above;
    EXPECT_NO_THROW(mollweide.Inverse(1, &q, &q));
    EXPECT_LE(std::fabs(q.X), 180);
    EXPECT_LE(std::fabs(q.Y), 180);
    const TModelPoint image = Project(mollweide, q.X, q.Y);
    EXPECT_GE(std::hypot(image.X - above.X, image.Y - above.Y), 0.2 * c * (1 - 1e-6));
    EXPECT_LE(std::hypot(image.X - above.X, image.Y - above.Y), 0.21 * c);

    // Straight beyond the apex of Lambert's cone (the north pole), which
    // the cone never reaches: its meridians fan out 127 degrees each way,
    // so no image comes nearer than 0.8 of the distance.
    TLambertConformalConicProjection lambert;
    const TModelPoint apex = Project(lambert, 0, 90);
    const TModelPoint beyond{apex.X, apex.Y + 1e6};
    TModelPoint r = beyond;
    EXPECT_NO_THROW(lambert.Inverse(1, &r, &r));
    EXPECT_LE(std::fabs(r.X), 180);
    EXPECT_LE(std::fabs(r.Y), 180);
    const TModelPoint near = Project(lambert, r.X, r.Y);
    EXPECT_GE(std::hypot(near.X - beyond.X, near.Y - beyond.Y), 0.8e6 * (1 - 1e-6));
}

} // namespace
