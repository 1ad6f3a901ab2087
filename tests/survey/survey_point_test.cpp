// Survey points: the polar step from a standing station and its inverses,
// heights and vertical angles, and the text accessors of the grids.

#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include "foundation/geometry/angles.h"
#include "platform/text/locale_format.h"

#include "angle_units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A picket survey standing on the begin point (100, 200), height 50, of a
// traverse in a book with X north, oriented on the aiming begin point
// (200, 200), so that the orientation (aiming -> standing) is 180 degrees.
// Instrument 1.5; one point with vane 1.2 and slope length 100.
class PicketFromStation : public testing::Test {
protected:
    void SetUp() override
    {
        SetDecimalSeparatorOverride(".");
        Traverse = Book.AddFieldTraverse();
        From = Traverse->BeginPoint.get();
        From->Position = {100, 200};
        From->Height = 50;
        Traverse->AimingBeginPoint->Position = {200, 200};
        Survey = Traverse->AddSurvey();
        Survey->SetFromStation(From);
        Survey->AimingStation = Traverse->AimingBeginPoint.get();
        Survey->InstrumentHeight = 1.5;
        Point = Survey->AddSurveyPoint();
        Point->VaneHeight = 1.2;
        Point->Length = 100;
    }
    void TearDown() override { SetDecimalSeparatorOverride(std::nullopt); }

    TGeodesyBook Book;
    TFieldTraverse* Traverse = nullptr;
    TTraversePoint* From = nullptr;
    TSurvey* Survey = nullptr;
    TSurveyPoint* Point = nullptr;
};

} // namespace

TEST_F(PicketFromStation, PolarStepGivesPositionAndHeight)
{
    Point->SetDirAngle(Deg(30));
    Point->SetVertAngle(Deg(2));
    EXPECT_NEAR(Point->GetHorzLength(), 99.939083, 1e-6);
    EXPECT_NEAR(Point->Position.X, 186.549784, 1e-6);
    EXPECT_NEAR(Point->Position.Y, 249.969541, 1e-6);
    EXPECT_NEAR(Point->Height, 53.789950, 1e-6);
    EXPECT_NEAR(Point->GetDH(), 3.789950, 1e-6);
    // A survey reads left angles: 330 degrees to the right is 30 read.
    EXPECT_NEAR(Point->HorzAngle, Deg(30), 1e-12);
    EXPECT_NEAR(Point->GetHorzAngle(), Deg(330), 1e-12);
}

TEST_F(PicketFromStation, PicketsAreTakenFromTheAdjustedStation)
{
    From->CorrectedX = 101;
    Point->SetDirAngle(Deg(30));
    EXPECT_NEAR(Point->Position.X, 101 + 100 * std::cos(Deg(30)), 1e-9);
    EXPECT_NEAR(Point->Position.Y, 200 + 100 * std::sin(Deg(30)), 1e-9);
}

TEST_F(PicketFromStation, HorzAngleFromTheOrientationPlacesThePoint)
{
    Point->SetHorzAngle(Deg(330));
    EXPECT_NEAR(Point->DirAngle, Deg(30), 1e-12);
    EXPECT_NEAR(Point->Position.X, 100 + 100 * std::cos(Deg(30)), 1e-9);
    EXPECT_NEAR(Point->Position.Y, 200 + 100 * std::sin(Deg(30)), 1e-9);
}

TEST_F(PicketFromStation, LimbReadingOnTheAimingPointLiesOnTheAimingLine)
{
    Survey->Limb = Deg(45);
    Point->Length = 50;
    Point->SetHorzAngleText("45°");
    EXPECT_NEAR(Point->HorzAngle, Deg(45), 1e-12);
    EXPECT_NEAR(NormalizeAnglePi(Point->DirAngle), 0, 1e-12);
    EXPECT_NEAR(Point->Position.X, 150, 1e-9);
    EXPECT_NEAR(Point->Position.Y, 200, 1e-9);
}

TEST_F(PicketFromStation, LeftAnglesWithACorrection)
{
    Survey->HorzAngleCorrection = Sec(10);
    // SetHorzAngle and SetDirAngle are both exact inverses of GetHorzAngle:
    // the direction 30 degrees from the back direction 180 is the right
    // angle 330, read counter-clockwise as 30 degrees, less the correction.
    Point->SetHorzAngle(Deg(100));
    EXPECT_NEAR(Point->GetHorzAngle(), Deg(100), 1e-12);
    Point->SetDirAngle(Deg(30));
    EXPECT_NEAR(Point->HorzAngle, Deg(30) - Sec(10), 1e-12);
    EXPECT_NEAR(Point->GetHorzAngle(), Deg(330), 1e-12);
}

TEST_F(PicketFromStation, DirAngleWithoutOrientationOnlyStoresTheAngle)
{
    Survey->AimingStation = nullptr;
    Point->Position = {1, 2};
    Point->SetDirAngle(Deg(-30));
    EXPECT_NEAR(Point->DirAngle, Deg(330), 1e-12);
    EXPECT_EQ(Point->HorzAngle, UndefinedValue);
    EXPECT_EQ(Point->Position.X, 1);
    EXPECT_EQ(Point->Position.Y, 2);
}

TEST_F(PicketFromStation, LevelSightGivesAHeightWithoutALength)
{
    Point->Length = NaN;
    Point->SetVertAngle(0);
    EXPECT_DOUBLE_EQ(Point->Height, 50 + 1.5 - 1.2);
    // Also when the level sight is read as a zenith distance of 90 degrees.
    Traverse->VertAnglesAreFromZenith = true;
    Point->Height = NaN;
    Point->SetVertAngle(Deg(90));
    EXPECT_DOUBLE_EQ(Point->Height, 50 + 1.5 - 1.2);
}

// A picket 10 m away without a vertical angle, instrument 1.5, target 1.7,
// on a station of H 100: a level sight whichever way the angles are
// counted, 10 m horizontal and H 100 + 1.5 - 1.7 = 99.80. Without a length
// the level sight gives the same height, and an angle that gives none takes
// it away again; a height given for the point stays.
TEST_F(PicketFromStation, NoVerticalAngleIsALevelSight)
{
    From->Height = 100;
    for (const bool zenith : {false, true}) {
        SCOPED_TRACE(zenith ? "from the zenith" : "from the horizon");
        Traverse->VertAnglesAreFromZenith = zenith;
        Point->VaneHeight = 1.7;
        Point->Length = 10;
        Point->SetDirAngle(Deg(30));
        Point->SetVertAngle(UndefinedValue);
        EXPECT_DOUBLE_EQ(Point->GetHorzLength(), 10);
        EXPECT_NEAR(Point->Height, 99.8, 1e-12);

        Point->Length = NaN;
        Point->Height = NaN;
        Point->SetVertAngle(UndefinedValue);
        EXPECT_NEAR(Point->Height, 99.8, 1e-12);
        Point->SetVertAngle(Deg(zenith ? 88 : 2));
        EXPECT_TRUE(std::isnan(Point->Height));
        Point->Height = 99.875;
        Point->SetVertAngle(Deg(zenith ? 87 : 3));
        EXPECT_EQ(Point->Height, 99.875);
    }
}

TEST_F(PicketFromStation, HeightBackComputesTheVerticalAngle)
{
    struct Case {
        double Length;
        double Height;
        bool Zenith;
        double Correction;
        double Expected;
    };
    const double rise = 100 * std::sin(Deg(2));  // 3.489950 over the line of sight
    const Case cases[] = {
        {100, 50.3 + rise, false, 0, Deg(2)},
        {100, 50.3 + rise, true, 0, Deg(88)},
        {100, 50.3 + rise, false, Deg(1.0 / 60), Deg(2) - Deg(1.0 / 60)},
        {100, 50.3 - rise, false, 0, Deg(-2)},
        // A difference beyond the slope length: a right angle, no error.
        {10, 75, false, 0, Deg(90)},
        {10, 75, true, 0, 0},
        {10, 25, false, 0, Deg(-90)},
        // No difference: a level sight.
        {100, 50.3, false, 0, 0},
        {100, 50.3, true, 0, Deg(90)},
    };
    for (const Case& c : cases) {
        Traverse->VertAnglesAreFromZenith = c.Zenith;
        Survey->VertAngleCorrection = c.Correction;
        Point->Length = c.Length;
        Point->SetHeight(c.Height);
        EXPECT_NEAR(Point->VertAngle, c.Expected, 1e-12) << c.Height << " zenith " << c.Zenith;
        EXPECT_EQ(Point->Height, c.Height);
    }
}

TEST_F(PicketFromStation, PositionBackComputesTheMeasurements)
{
    Point->SetVertAngle(Deg(2));
    Point->SetPosition({150, 250});
    EXPECT_NEAR(Point->DirAngle, Deg(45), 1e-12);
    EXPECT_NEAR(Point->Length, 70.753779, 1e-6);
    EXPECT_NEAR(Point->GetHorzLength(), 70.710678, 1e-6);
    EXPECT_NEAR(Point->HorzAngle, Deg(45), 1e-12);  // 315 to the right, read left
    EXPECT_NEAR(Point->Position.X, 150, 1e-9);
    EXPECT_NEAR(Point->Position.Y, 250, 1e-9);
}

TEST_F(PicketFromStation, FixedXYZKeepsTheGivenValuesExactly)
{
    Survey->FixedXYZ = true;
    Point->SetVertAngle(Deg(2));
    const TModelPoint given{150.123456789, 250.987654321};
    Point->SetPosition(given);
    EXPECT_EQ(Point->Position.X, given.X);
    EXPECT_EQ(Point->Position.Y, given.Y);
    Point->SetHeight(60.000000001);
    EXPECT_EQ(Point->Height, 60.000000001);
    EXPECT_EQ(Point->Position.X, given.X);
    EXPECT_EQ(Point->Position.Y, given.Y);
}

TEST_F(PicketFromStation, HeightDifferenceSetsLengthAndAngle)
{
    Point->SetVertAngle(Deg(2));
    Point->SetDH(10);
    EXPECT_NEAR(Point->Length, 100.438141, 1e-6);
    EXPECT_NEAR(Point->VertAngle, Deg(5.714051), 1e-8);
    EXPECT_DOUBLE_EQ(Point->Height, 60);
    Point->SetDH(NaN);
    EXPECT_DOUBLE_EQ(Point->Height, 60);
}

TEST_F(PicketFromStation, HorizontalLengthsAtARightAngle)
{
    Point->VertAngle = Deg(90);
    Point->SetHorzLength(50);
    EXPECT_EQ(Point->Length, 0);
    Point->SetMeasuredHorzLength(50);
    EXPECT_EQ(Point->Length, 0);
}

TEST_F(PicketFromStation, MeasuredHorizontalLength)
{
    Point->VertAngle = Deg(2);
    EXPECT_NEAR(Point->GetMeasuredHorzLength(), 99.939083, 1e-6);
    Point->SetMeasuredHorzLength(80);
    EXPECT_NEAR(Point->Length, 80.048764, 1e-6);

    // An empty (NaN) vertical angle takes the height difference instead.
    Point->VertAngle = NaN;
    Point->Length = 100;
    Point->Height = 56;
    EXPECT_NEAR(Point->GetMeasuredHorzLength(), 99.819838, 1e-6);
    Point->SetMeasuredHorzLength(80);
    EXPECT_NEAR(Point->Length, 80.224684, 1e-6);
    Point->Height = 150.5;  // more than the length above the station
    EXPECT_TRUE(std::isnan(Point->GetMeasuredHorzLength()));
    Point->Height = NaN;
    EXPECT_DOUBLE_EQ(Point->GetMeasuredHorzLength(), Point->Length);
}

TEST_F(PicketFromStation, CoordinateTexts)
{
    Point->SetDirAngle(Deg(30));
    Point->SetXText("");
    EXPECT_TRUE(std::isnan(Point->Position.X));
    EXPECT_NEAR(Point->Position.Y, 250, 1e-9);
    EXPECT_EQ(Point->DirAngle, UndefinedValue);
    EXPECT_EQ(Point->HorzAngle, UndefinedValue);
    EXPECT_EQ(Point->GetXText(), "");

    Point->SetXText("  no number ");
    EXPECT_EQ(Point->Position.X, 0);
    Point->SetYText(" 12.345 ");
    EXPECT_EQ(Point->GetYText(), "12.35");  // 12.345 is a hair below the tie
    Point->SetHeightText("");
    EXPECT_TRUE(std::isnan(Point->Height));
    EXPECT_EQ(Point->GetHeightText(), "");
}

TEST_F(PicketFromStation, AngleTexts)
{
    Point->DirAngle = Deg(-30);
    EXPECT_EQ(Point->GetDirAngleText(), "330°00'00\"");
    Point->VertAngle = Deg(-2) - Sec(5);
    EXPECT_EQ(Point->GetVertAngleText(), "-2°00'05\"");
    Point->VertAngle = Deg(362);
    EXPECT_EQ(Point->GetVertAngleText(), "2°00'00\"");
    Point->HorzAngle = Deg(-90);
    EXPECT_EQ(Point->GetHorzAngleText(), "270°00'00\"");

    Point->HorzAngle = Deg(10);
    EXPECT_THROW(Point->SetHorzAngleText("ten"), EAngleError);
    EXPECT_EQ(Point->HorzAngle, Deg(10));

    Point->SetVertAngleText(" ");
    EXPECT_TRUE(std::isnan(Point->VertAngle));
    EXPECT_EQ(Point->GetVertAngleText(), "");

    Point->SetDirAngleText("");
    EXPECT_EQ(Point->DirAngle, UndefinedValue);
    EXPECT_EQ(Point->HorzAngle, UndefinedValue);
    EXPECT_TRUE(std::isnan(Point->Position.X) && std::isnan(Point->Position.Y));
    EXPECT_EQ(Point->GetDirAngleText(), "");
}

TEST_F(PicketFromStation, LengthTexts)
{
    Point->SetLengthText("42.5");
    EXPECT_EQ(Point->GetLengthText(), "42.50");
    Point->SetDirAngle(Deg(90));
    EXPECT_NEAR(Point->Position.Y, 242.5, 1e-9);
    Point->SetLengthText("");
    EXPECT_TRUE(std::isnan(Point->Length));
    EXPECT_TRUE(std::isnan(Point->Position.X));
    EXPECT_EQ(Point->GetLengthText(), "");

    Point->SetVaneHeightText("1.7");
    EXPECT_EQ(Point->VaneHeight, 1.7);
    EXPECT_EQ(Point->GetVaneHeightText(), "1.70");
}

TEST_F(PicketFromStation, HorzAngleTextClearsThePosition)
{
    Point->SetDirAngle(Deg(30));
    Point->SetHorzAngleText("");
    EXPECT_EQ(Point->HorzAngle, UndefinedValue);
    EXPECT_EQ(Point->DirAngle, UndefinedValue);
    EXPECT_TRUE(std::isnan(Point->Position.X));
}

TEST(SurveyPoint, NewPointWithoutBookOrSurvey)
{
    TSurveyPoint point(nullptr, nullptr);
    EXPECT_EQ(point.Id, -1);
    EXPECT_EQ(point.KindCode, -1);
    EXPECT_EQ(point.Role, prSurveyPoint);
    EXPECT_TRUE(std::isnan(point.Position.X) && std::isnan(point.Position.Y));
    EXPECT_TRUE(std::isnan(point.Height) && std::isnan(point.Length) && std::isnan(point.VaneHeight));
    EXPECT_EQ(point.DirAngle, UndefinedValue);
    EXPECT_EQ(point.HorzAngle, UndefinedValue);
    EXPECT_EQ(point.VertAngle, UndefinedValue);
    EXPECT_EQ(point.GetSourceStation(), nullptr);
    EXPECT_EQ(point.GetDisplayName(), "");
    // Nothing to measure from: setters only store.
    point.SetLength(10);
    point.SetHorzAngle(Deg(10));
    point.SetVertAngle(Deg(1));
    point.SetHeight(5);
    EXPECT_EQ(point.Length, 10);
    EXPECT_EQ(point.Height, 5);
    EXPECT_TRUE(std::isnan(point.Position.X));
}

TEST_F(PicketFromStation, OrientationGivenAsADirection)
{
    // The aiming begin point holds the direction from the begin point to it;
    // its coordinates are then not used.
    Traverse->IsAimingDirAngle = true;
    Traverse->AimingBeginPoint->DirAngle = Deg(30);
    EXPECT_NEAR(Point->GetBaseDirAngle(), Deg(-150), 1e-12);
    Point->SetHorzAngle(0);  // straight at the aiming point
    EXPECT_NEAR(Point->DirAngle, Deg(30), 1e-12);
    EXPECT_NEAR(Point->Position.X, 186.602540, 1e-6);
    EXPECT_NEAR(Point->Position.Y, 250, 1e-9);

    // Any other aiming station without coordinates orients nothing: the
    // reading is kept, the point loses its place.
    Survey->AimingStation = Traverse->Stations[0].get();
    EXPECT_EQ(Point->GetBaseDirAngle(), UndefinedValue);
    Point->SetHorzAngle(Deg(10));
    EXPECT_NEAR(Point->HorzAngle, Deg(350), 1e-12);  // read left
    EXPECT_EQ(Point->DirAngle, UndefinedValue);
    EXPECT_TRUE(std::isnan(Point->Position.X) && std::isnan(Point->Position.Y));
}

TEST_F(PicketFromStation, CorrectionsOfLengthAndVerticalAngle)
{
    Survey->LengthCorrection = 0.05;
    Survey->VertAngleCorrection = Sec(30);
    Point->SetDirAngle(Deg(30));
    Point->SetVertAngle(Deg(2));
    EXPECT_DOUBLE_EQ(Point->GetCorrectedLength(), 100.05);
    EXPECT_NEAR(Point->GetCorrectedVertAngle(), Deg(2) + Sec(30), 1e-15);
    EXPECT_NEAR(Point->GetHorzLength(), 99.988543, 1e-6);
    EXPECT_NEAR(Point->Position.X, 186.592619, 1e-6);
    EXPECT_NEAR(Point->Position.Y, 249.994272, 1e-6);
    EXPECT_NEAR(Point->Height, 53.806237, 1e-6);
    // The measured horizontal length is taken from the stored slope length.
    EXPECT_NEAR(Point->GetMeasuredHorzLength(), 100 * std::cos(Deg(2) + Sec(30)), 1e-9);
    // The correction comes off the slope length a horizontal length gives.
    Point->SetHorzLength(50);
    EXPECT_NEAR(Point->Length, 49.980732, 1e-6);
    // A new vane height moves the height by the difference.
    Point->SetLength(100);
    Point->SetVaneHeight(2.2);
    EXPECT_NEAR(Point->Height, 52.806237, 1e-6);
}

TEST_F(PicketFromStation, PositionBackComputationTurnsTheAngleIntoOneTurn)
{
    // With a limb of 20 degrees the correction is -20 degrees: a point at
    // 10 degrees is the right angle 180 + 180 - 10 = 350 degrees, read
    // counter-clockwise as 10 degrees; the correction off, 30 degrees.
    // From a right-angle survey 350 + 20 = 370 degrees is one turn less.
    Survey->Limb = Deg(20);
    Point->SetPosition({149.240388, 208.682409});
    EXPECT_NEAR(Point->DirAngle, Deg(10), 1e-8);
    EXPECT_NEAR(Point->HorzAngle, Deg(30), 1e-8);
    EXPECT_NEAR(Point->GetHorzAngle(), Deg(350), 1e-8);
    Survey->AnglesAreLeft = false;
    Point->SetPosition({149.240388, 208.682409});
    EXPECT_NEAR(Point->HorzAngle, Deg(10), 1e-8);
    EXPECT_NEAR(Point->Length, 50, 1e-6);
}

TEST_F(PicketFromStation, HeightDifferenceEdgeCases)
{
    Point->SetVertAngle(Deg(2));
    Point->SetDH(-10);
    EXPECT_NEAR(Point->Length, 100.438141, 1e-6);
    EXPECT_NEAR(Point->VertAngle, Deg(-5.714051), 1e-8);
    EXPECT_DOUBLE_EQ(Point->Height, 40);

    // A leg of no length has no vertical angle.
    Point->Length = 0;
    Point->SetDH(0);
    EXPECT_EQ(Point->Length, 0);
    EXPECT_EQ(Point->VertAngle, UndefinedValue);
    EXPECT_DOUBLE_EQ(Point->Height, 50);

    // A station without a height of its own lends the one it is linked to.
    TFieldTraverse* other = Book.AddFieldTraverse();
    other->Stations[0]->Height = 70;
    From->Height = NaN;
    From->SetLinkedPoint(other->Stations[0].get());
    Point->SetDH(5);
    EXPECT_DOUBLE_EQ(Point->Height, 75);

    // Without a standing station only the measurements change.
    Survey->SetFromStation(nullptr);
    Point->Length = 30;
    Point->VertAngle = 0;
    Point->SetDH(1);
    EXPECT_DOUBLE_EQ(Point->Height, 75);
    EXPECT_NEAR(Point->Length, std::hypot(30, 1), 1e-12);
}
