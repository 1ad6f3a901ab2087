// Measured points: direction and distance from a standing point, the
// horizontal angle turned from the direction to an aiming point, the
// measurements derived back from a given position, and their record.

#include "survey/measure_add_point.h"

#include "foundation/geometry/angles.h"
#include "platform/files/memory_stream.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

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
