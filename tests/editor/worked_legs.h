#pragma once
// Two legs worked by hand for the station tests of the book window (X north,
// Y east, right angles): from a begin point straight on along its
// orientation, 100.00 m at +2 degrees to "1" and 100.00 m at -1 degree to
// "2", every instrument and vane at 1.50, so that a leg runs 100 cos v and
// rises 100 sin v: 99.939083 m up 3.489950 m, then 99.984770 m down
// 1.745241 m.

#include "foundation/geometry/point_operations.h"
#include "survey/field_traverse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace worked_legs {

inline double Deg(double Degrees) { return Degrees * M_PI / 180; }

constexpr double SetUpHeight = 1.5;                           // every instrument and vane
constexpr double Horizontal[] = {99.93908270, 99.98476952};  // 100 cos 2, 100 cos 1
constexpr double Rise[] = {3.48994967, -1.74524064};         // 100 sin 2, -100 sin 1

// Where the legs carry on from a station at Y = 100 and height 10 on the
// line X = 100, the drop tests' target: "1" and then "2".
constexpr double OnwardY[] = {100 + Horizontal[0], 100 + Horizontal[0] + Horizontal[1]};
constexpr double OnwardHeight[] = {10 + Rise[0], 10 + Rise[0] + Rise[1]};

// A measured leg as the grid shows it: the point it ends on, its slope
// length, vertical angle and vane, and the right angle towards it.
struct TLeg {
    std::string To;
    double Length, VertAngle, Vane, HorzAngle;
};

inline const std::vector<TLeg> Worked = {{"1", 100, Deg(2), SetUpHeight, Deg(180)},
                                         {"2", 100, Deg(-1), SetUpHeight, Deg(180)}};

// The begin point of T at Begin (height Height) oriented from Aiming, with
// the set-up height there.
inline void Orient(TFieldTraverse& T, TModelPoint Aiming, TModelPoint Begin, double Height)
{
    T.AimingBeginPoint->Position = Aiming;
    T.BeginPoint->Position = Begin;
    T.BeginPoint->Height = Height;
    T.BeginPoint->InstrumentHeight = SetUpHeight;
}

// The worked legs laid out on a new traverse T, oriented as Orient does.
// With EndOnSecond the second leg runs into the end point "2", given at its
// place and oriented on a point 100 m further straight on; otherwise both
// are stations and the leg into the end point stays empty.
inline void LayOutLegs(TFieldTraverse& T, TModelPoint Aiming, TModelPoint Begin, double Height, bool EndOnSecond)
{
    Orient(T, Aiming, Begin, Height);
    T.AddStation();
    if (!EndOnSecond)
        T.AddStation();
    for (size_t k = 0; k < Worked.size(); ++k) {
        TTraversePoint* s = T.Stations[k].get();
        s->SetNumber(Worked[k].To);
        s->HorzAngle = Worked[k].HorzAngle;
        s->Length = Worked[k].Length;
        s->VertAngle = Worked[k].VertAngle;
        s->VaneHeight = Worked[k].Vane;
        s->InstrumentHeight = SetUpHeight;
    }
    if (EndOnSecond) {
        // Straight ahead: the direction from the aiming point through the
        // begin point.
        const double dx = Begin.X - Aiming.X;
        const double dy = Begin.Y - Aiming.Y;
        const double unit = std::hypot(dx, dy);
        const double run = Horizontal[0] + Horizontal[1];
        T.EndPoint->SetNumber("2");
        T.EndPoint->Position = {Begin.X + dx / unit * run, Begin.Y + dy / unit * run};
        T.EndPoint->Height = Height + Rise[0] + Rise[1];
        T.EndPoint->InstrumentHeight = SetUpHeight;
        T.AimingEndPoint->Position = {Begin.X + dx / unit * (run + 100), Begin.Y + dy / unit * (run + 100)};
        T.AimingEndPoint->HorzAngle = Deg(180);
    }
    T.Recalculate(T.BeginPoint.get());
}

// The measured legs of T in order: every element with a slope length, named
// by the point it ends on (the end point for the last element).
inline std::vector<TLeg> MeasuredLegs(const TFieldTraverse& T)
{
    std::vector<TLeg> legs;
    for (const auto& s : T.Stations) {
        if (std::isnan(s->Length))
            continue;
        const bool last = s == T.Stations.back();
        legs.push_back({last ? T.EndPoint->GetDisplayName() : s->GetDisplayName(), s->Length, s->VertAngle,
                        s->VaneHeight, s->GetHorzAngle()});
    }
    return legs;
}

inline void ExpectLegs(const TFieldTraverse& T, const std::vector<TLeg>& Expected)
{
    const std::vector<TLeg> legs = MeasuredLegs(T);
    ASSERT_EQ(legs.size(), Expected.size()) << T.Name;
    for (size_t k = 0; k < legs.size(); ++k) {
        SCOPED_TRACE(T.Name + ", leg to " + Expected[k].To);
        EXPECT_EQ(legs[k].To, Expected[k].To);
        EXPECT_NEAR(legs[k].Length, Expected[k].Length, 1e-6);
        EXPECT_NEAR(legs[k].VertAngle, Expected[k].VertAngle, 1e-9);
        EXPECT_NEAR(legs[k].Vane, Expected[k].Vane, 1e-9);
        EXPECT_NEAR(legs[k].HorzAngle, Expected[k].HorzAngle, 1e-9);
    }
}

// P lies at (X, Y) at Height; a NaN expects the value unknown.
inline void ExpectPlace(const TCustomGeoPoint& P, double X, double Y, double Height)
{
    SCOPED_TRACE(P.GetDisplayName());
    const auto expect = [](double Actual, double Expected) {
        if (std::isnan(Expected))
            EXPECT_TRUE(std::isnan(Actual)) << Actual;
        else
            EXPECT_NEAR(Actual, Expected, 1e-6);
    };
    expect(P.Position.X, X);
    expect(P.Position.Y, Y);
    expect(P.Height, Height);
}

} // namespace worked_legs
