#pragma once
// The closed loop A -> S1 -> S2 -> A of tests/data/gts7_closed_loop.txt and
// of the SDR download of the same loop, as tests/data/closed_loop.py works
// it out under three traverse types, and the check of an import of it.

#include "import_test_support.h"

struct TLoopPlace {
    double X, Y;
};

struct TClosedLoopCase {
    const char* Type;             // the traverse type the parameters dialog is answered with
    TLoopPlace S1, S2, P1, Q1;    // the stations adjusted, the side shots
    double Misclosure;            // the linear misclosure shown; NaN when nothing closes
    double AngularSeconds;        // the angular misclosure; NaN when the angles do not close
};

// "Висячий": nothing closes. "Разомкнутый" without an end aiming point: the
// end is the known A. "Сомкнутый" with the direction to B for the end
// aiming point: the angles close too.
inline const TClosedLoopCase ClosedLoopCases[] = {
    {"4", {5070.710678, 3070.710678}, {4999.985858, 3141.435498}, {5084.852814, 3056.568542},
     {4989.985858, 3000.035498}, NaN, NaN},
    {"0", {5070.710678, 3070.700678}, {4999.985858, 3141.415498}, {5084.851814, 3056.557542}, {4990, 2999.999}, 0.04,
     NaN},
    {"2", {5070.722392, 3070.698964}, {5000.011001, 3141.417213}, {5084.862185, 3056.554486},
     {4990, 3000.000778}, 0.04, 20},
};

// The loop imported as Case says: A and its backsight B stand where the file
// puts them; the foresight back to A is the leg into the loop's end, a
// station of A's name under "Висячий" (where the closing leg ends, 3.8 cm
// from A) and the end point A otherwise, and the second set-up on A, the
// last survey, stands there aiming at S2. The stations stand at the hand
// values after adjustment, the side shots from them, and every point
// observed with a length has a place.
inline void ExpectClosedLoop(IFieldTraverse* Traverse, const TClosedLoopCase& Case)
{
    const auto expectNear = [](double X, double Y, const TLoopPlace& At, const std::string& Name) {
        EXPECT_NEAR(X, At.X, 1e-4) << Name;
        EXPECT_NEAR(Y, At.Y, 1e-4) << Name;
    };
    ExpectAt(OleGet(Traverse, &IFieldTraverse::Get_BeginPoint).Get(), 5000, 3000);
    ExpectAt(OleGet(Traverse, &IFieldTraverse::Get_AimingBeginPoint).Get(), 5100, 3000);

    const bool hanging = std::isnan(Case.Misclosure);
    const ComPtr<IFieldTraversePoint> end = OleGet(Traverse, &IFieldTraverse::Get_EndPoint);
    if (hanging) {
        ASSERT_EQ(StationNames(Traverse), (std::vector<std::string>{"S1", "S2", "A"}));
        ExpectAt(Station(Traverse, 2).Get(), 4999.985858, 3000.035498);
    } else {
        ASSERT_EQ(StationNames(Traverse), (std::vector<std::string>{"S1", "S2"}));
        EXPECT_EQ(NumberOf(end.Get()), "A");
        EXPECT_NEAR(OleGet(Traverse, &IFieldTraverse::Get_AbsLengthDiscrepancy), Case.Misclosure, 1e-9);
    }
    const double angular = RadiansOf(OleGet(Traverse, &IFieldTraverse::Get_AngleDiscrepancy).Get());
    if (std::isnan(Case.AngularSeconds))
        EXPECT_TRUE(IsUndefined(angular) || angular == 0);
    else
        EXPECT_NEAR(std::fabs(angular), Case.AngularSeconds / 3600 * Deg, 0.05 / 3600 * Deg);

    const TLoopPlace* stations[] = {&Case.S1, &Case.S2};
    for (int i = 0; i < 2; ++i) {
        const ComPtr<IFieldTraversePoint> station = Station(Traverse, i);
        expectNear(OleGet(station, &IFieldTraversePoint::Get_CorrectedX),
                   OleGet(station, &IFieldTraversePoint::Get_CorrectedY), *stations[i], NumberOf(station.Get()));
    }

    const ComPtr<ISurvey> last = Survey(Traverse, SurveyCount(Traverse) - 1);
    const ComPtr<IGeoPoint> from = OleGet(last, &ISurvey::Get_FromStation);
    EXPECT_TRUE(SamePoint(from.Get(), hanging ? Station(Traverse, 2).Get() : end.Get()));
    EXPECT_EQ(NumberOf(OleGet(last, &ISurvey::Get_AimingStation).Get()), "S2");
    for (int s = 0; s < SurveyCount(Traverse); ++s) {
        const ComPtr<ISurvey> survey = Survey(Traverse, s);
        for (int i = 0; i < PointCount(survey.Get()); ++i) {
            const ComPtr<ISurveyPoint> point = SurveyPoint(survey.Get(), i);
            const std::string name = NumberOf(point.Get());
            const TPointXY at = PositionOf(point.Get());
            if (name == "P1" || name == "Q1")
                expectNear(at.X, at.Y, name == "P1" ? Case.P1 : Case.Q1, name);
            if (!std::isnan(OleGet(point, &ICustomSurveyPoint::Get_Length)))
                EXPECT_TRUE(HasXY(point.Get())) << name;
        }
    }
}
