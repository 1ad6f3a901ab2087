// Measured points: direction and distance from a standing point, the
// horizontal angle turned from the direction to an aiming point, the
// measurements derived back from a given position, and their record.

#include "survey/measure_add_point.h"

#include "foundation/geometry/angles.h"
#include "platform/files/memory_stream.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/known_add_point.h"
#include "settled_book.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr double Second = std::numbers::pi / 180 / 3600;

class MeasuredPoint : public testing::Test {
protected:
    TGeodesyBook Book;
    TFieldTraverse* Traverse = Book.AddFieldTraverse();
    TMeasureAddPoint* Point = static_cast<TMeasureAddPoint*>(
        AppendAdditionalPoint(std::make_unique<TMeasureAddPoint>(Traverse, &Book)));

    // Standing point (0, 0), aiming point due east (0, 100).
    void StandAndAim()
    {
        Point->SetRangePoint(1, {0, 0});
        Point->SetRangePoint(0, {0, 100});
    }
};

} // namespace

TEST_F(MeasuredPoint, StartsEmpty)
{
    EXPECT_EQ(Point->RangePointCount(), 2);
    EXPECT_EQ(Point->AimingDirAngle, UndefinedValue);
    EXPECT_EQ(Point->HorzAngle, UndefinedValue);
    EXPECT_EQ(Point->DirAngle, UndefinedValue);
    EXPECT_EQ(Point->VertAngle, UndefinedValue);
    EXPECT_TRUE(std::isnan(Point->Length));
}

TEST_F(MeasuredPoint, AngleTurnedFromTheAimingDirection)
{
    StandAndAim();
    Point->SetHorzAngle(std::numbers::pi / 2);
    Point->Length = 10;
    Point->Invalidate();
    EXPECT_NEAR(Point->AimingDirAngle, std::numbers::pi / 2, 1e-15);
    EXPECT_NEAR(Point->DirAngle, std::numbers::pi, Second);
    EXPECT_NEAR(Point->GetPosition().X, -10, 1e-9);
    EXPECT_NEAR(Point->GetPosition().Y, 0, 1e-9);
    // Moving the aiming point turns the line; the horizontal angle stays.
    Point->SetRangePoint(0, {100, 0});
    EXPECT_NEAR(Point->AimingDirAngle, 0, 1e-15);
    EXPECT_NEAR(Point->HorzAngle, std::numbers::pi / 2, 1e-15);
    EXPECT_NEAR(Point->DirAngle, std::numbers::pi / 2, Second);
    EXPECT_NEAR(Point->GetPosition().Y, 10, 1e-9);
    // Without an aiming point nothing is known of the direction.
    Point->SetRangePoint(0, {NaN, NaN});
    Point->SetAimingDirAngle(UndefinedValue);
    EXPECT_EQ(Point->DirAngle, UndefinedValue);
    EXPECT_TRUE(std::isnan(Point->GetPosition().X));
}

TEST_F(MeasuredPoint, DirectionAngleGivesTheHorizontalAngle)
{
    StandAndAim();
    // 10° less than the aiming direction: 350° turned from it.
    Point->SetDirAngle(std::numbers::pi / 2 - std::numbers::pi / 18);
    EXPECT_NEAR(Point->HorzAngle, 2 * std::numbers::pi - std::numbers::pi / 18, Second);
    // Angles beyond a turn come back within one.
    Point->SetDirAngle(std::numbers::pi / 2 + 5 * std::numbers::pi);
    EXPECT_NEAR(Point->HorzAngle, std::numbers::pi, Second);
    // A huge angle is reduced in one step, not turn by turn.
    Point->SetDirAngle(1e300);
    EXPECT_LE(Point->HorzAngle, 2 * std::numbers::pi);
    // Without the aiming direction only the direction angle is stored.
    Point->SetRangePoint(0, {NaN, NaN});
    Point->SetAimingDirAngle(UndefinedValue);
    Point->SetHorzAngle(1);
    Point->SetDirAngle(std::numbers::pi / 4);
    EXPECT_EQ(Point->HorzAngle, 1);
    EXPECT_EQ(Point->DirAngle, std::numbers::pi / 4);
}

TEST_F(MeasuredPoint, GivenPositionGivesDirectionAndLength)
{
    StandAndAim();
    // Still dirty from the range points and without a length: the given
    // position is measured all the same.
    Point->SetPosition({30, 40});
    EXPECT_DOUBLE_EQ(Point->Length, 50);
    EXPECT_NEAR(Point->DirAngle, std::atan2(40.0, 30.0), Second / 2);
    EXPECT_NEAR(Point->HorzAngle, 2 * std::numbers::pi + std::atan2(40.0, 30.0) - std::numbers::pi / 2, Second);
    // The direction is rounded to whole seconds: half a second at 50 m is
    // about 0.1 mm.
    EXPECT_NEAR(Point->GetPosition().X, 30, 2e-4);
    EXPECT_NEAR(Point->GetPosition().Y, 40, 2e-4);
}

TEST_F(MeasuredPoint, RecordKeepsTheMeasurements)
{
    StandAndAim();
    Point->SetHorzAngle(1.25);
    Point->Length = 12.5;
    Point->VertAngle = 0.125;
    TMemoryStream stream;
    Point->SaveToStream(stream);
    TMeasureAddPoint loaded(Traverse, nullptr);
    stream.SetPosition(0);
    loaded.LoadFromStream(stream);
    EXPECT_EQ(stream.GetPosition(), stream.GetSize());
    EXPECT_EQ(loaded.AimingDirAngle, Point->AimingDirAngle);
    EXPECT_EQ(loaded.Length, 12.5);
    EXPECT_EQ(loaded.HorzAngle, 1.25);
    EXPECT_EQ(loaded.DirAngle, Point->DirAngle);
    EXPECT_EQ(loaded.VertAngle, 0.125);
    EXPECT_EQ(loaded.GetRangePoint(0).Y, 100);
}

// A point measured from a standing point linked to A and aiming at a point
// linked to C takes its aiming direction from where A and C stand whenever
// either moves; the horizontal angle and the length, the measurements,
// stay. The book saved and opened again shows the same. Expected places
// worked by hand: the bearing atan2(dY, dX) from the standing point to the
// aiming point, plus 30°, and 100 m along it.
TEST_F(MeasuredPoint, LinkedPointsMovedTurnTheAimingDirection)
{
    const auto known = [&](const TModelPoint& P) {
        auto* point = AppendAdditionalPoint(std::make_unique<TKnownAddPoint>(Traverse, &Book));
        point->SetPosition(P);
        return point;
    };
    TAdditionalPoint* a = known({1000, 1000});
    TAdditionalPoint* c = known({1150, 1100});
    // Made after A and C, so that it follows them in the traverse's list.
    auto* measured = static_cast<TMeasureAddPoint*>(
        AppendAdditionalPoint(std::make_unique<TMeasureAddPoint>(Traverse, &Book)));
    measured->SetRangeLinkToPoint(1, a);
    measured->SetRangeLinkToPoint(0, c);
    measured->SetHorzAngle(std::numbers::pi / 6);
    measured->Length = 100;
    measured->Invalidate();
    const double deg = std::numbers::pi / 180;
    struct Step {
        const char* What;
        TAdditionalPoint* Moved;
        TModelPoint To;
        double AimingDegrees;
        TModelPoint Expected;
    };
    const Step steps[] = {
        {"as linked", nullptr, {}, 33.690068, {1044.3227, 1089.6410}},
        {"A moved", a, {1010, 990}, 38.157227, {1047.2061, 1082.8208}},
        {"C moved", c, {1160, 1100}, 36.253838, {1050.2685, 1081.5338}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        if (step.Moved)
            step.Moved->SetPosition(step.To);
        const TModelPoint p = measured->GetPosition();
        EXPECT_NEAR(p.X, step.Expected.X, 1e-3);
        EXPECT_NEAR(p.Y, step.Expected.Y, 1e-3);
        EXPECT_NEAR(measured->AimingDirAngle, step.AimingDegrees * deg, Second);
        EXPECT_NEAR(measured->HorzAngle, std::numbers::pi / 6, 1e-15);
        EXPECT_EQ(measured->Length, 100);
        ExpectSettled(Book, 1e-3);

        TMemoryStream saved;
        Book.SaveToStream(saved);
        saved.SetPosition(0);
        TGeodesyBook reopened;
        reopened.LoadFromStream(saved);
        const TMeasureAddPoint* again = nullptr;
        for (const auto& traverse : reopened.FieldTraverses)
            for (const auto& point : traverse->AdditionalPoints)
                if (auto* found = dynamic_cast<TMeasureAddPoint*>(point.get()))
                    again = found;
        ASSERT_NE(again, nullptr);
        EXPECT_NEAR(again->Position.X, step.Expected.X, 1e-3);
        EXPECT_NEAR(again->Position.Y, step.Expected.Y, 1e-3);
        EXPECT_NEAR(again->AimingDirAngle, step.AimingDegrees * deg, Second);
    }
}
