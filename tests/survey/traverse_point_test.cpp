// Traverse points: forward and back measurements, station heights, the
// chain of the traverse, links to other points and the angular correction.

#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include "platform/system/exceptions.h"
#include "platform/text/locale_format.h"

#include "angle_units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A traverse oriented from the aiming begin point (1000, 1000) on the begin
// point (900, 1000), height 50 and instrument 1.5, so that the begin
// direction is 180 degrees. The first station S0 is laid out east by a
// right angle of 270 degrees: 100 m at +2 degrees with vane 1.2, and sighted
// back at -2 degrees over 100 m from instrument 1.4 onto a vane of 1.6. A
// second element S1 is the leg into the end point.
class StationOfTraverse : public testing::Test {
protected:
    void SetUp() override
    {
        SetDecimalSeparatorOverride(".");
        Traverse = Book.AddFieldTraverse();
        Traverse->AimingBeginPoint->Position = {1000, 1000};
        Begin = Traverse->BeginPoint.get();
        Begin->Position = {900, 1000};
        Begin->Height = 50;
        Begin->InstrumentHeight = 1.5;
        S0 = Traverse->GetStation(0);
        S1 = Traverse->AddStation();
        S0->VaneHeight = 1.2;
        S0->Length = 100;
        S0->VertAngle = Deg(2);
        S0->InstrumentHeight = 1.4;
        S0->BackVaneHeight = 1.6;
        S0->BackVertAngle = Deg(-2);
        S0->BackLength = 100;
        S0->SetHorzAngle(Deg(270));
    }
    void TearDown() override { SetDecimalSeparatorOverride(std::nullopt); }

    TGeodesyBook Book;
    TFieldTraverse* Traverse = nullptr;
    TTraversePoint* Begin = nullptr;
    TTraversePoint* S0 = nullptr;
    TTraversePoint* S1 = nullptr;
};

} // namespace

TEST_F(StationOfTraverse, LegIsLaidOutFromTheBeginDirection)
{
    EXPECT_NEAR(Begin->GetDirAngle(), Deg(180), 1e-12);
    EXPECT_NEAR(S0->DirAngle, Deg(90), 1e-12);
    EXPECT_NEAR(S0->Position.X, 900, 1e-9);
    EXPECT_NEAR(S0->Position.Y, 1000 + 99.939083, 1e-6);
}

TEST_F(StationOfTraverse, HorizontalLengthIsTheMeanOfForwardAndBack)
{
    struct Case {
        double Length, BackLength, BackVertAngle, Expected;
    };
    const Case cases[] = {
        {100, NaN, Deg(-3), 99.939083},               // forward only
        {NaN, 120, Deg(-3), 119.835544},              // back only
        {100, 120, Deg(-3), 109.887313},              // both
        {NaN, 120, UndefinedValue, 120},              // back without its angle
        {100, 120, UndefinedValue, (99.939083 + 120) / 2},
    };
    for (const Case& c : cases) {
        S0->Length = c.Length;
        S0->BackLength = c.BackLength;
        S0->BackVertAngle = c.BackVertAngle;
        EXPECT_NEAR(S0->GetHorzLength(), c.Expected, 1e-6) << c.Length << " " << c.BackLength;
    }
    S0->Length = NaN;
    S0->BackLength = NaN;
    EXPECT_TRUE(std::isnan(S0->GetHorzLength()));
}

TEST_F(StationOfTraverse, HorizontalLengthSetsBothSlopeLengths)
{
    S0->BackVertAngle = Deg(-3);
    S0->SetHorzLength(100);
    EXPECT_NEAR(S0->Length, 100.060954, 1e-6);
    EXPECT_NEAR(S0->BackLength, 100.137235, 1e-6);
    EXPECT_NEAR(S0->GetHorzLength(), 100, 1e-9);
    EXPECT_NEAR(S0->Position.Y, 1100, 1e-9);
    // Without a back vertical angle the back length is dropped.
    S0->BackVertAngle = UndefinedValue;
    S0->SetHorzLength(100);
    EXPECT_TRUE(std::isnan(S0->BackLength));

    S0->BackLength = 120;
    EXPECT_DOUBLE_EQ(S0->GetBackHorzLength(), 120);
    S0->BackVertAngle = Deg(-3);
    EXPECT_NEAR(S0->GetBackHorzLength(), 119.835544, 1e-6);
    S0->SetBackHorzLength(100);
    EXPECT_NEAR(S0->BackLength, 100.137235, 1e-6);
    S0->SetBackHorzLength(NaN);
    EXPECT_TRUE(std::isnan(S0->BackLength));
}

TEST_F(StationOfTraverse, StationHeightAveragesForwardAndBack)
{
    S0->SetVertAngle(Deg(2));
    EXPECT_NEAR(S0->Height, (53.789950 + 53.689950) / 2, 1e-6);
    // Without the back vane height (or the instrument on the station) the
    // forward levelling stands alone.
    S0->BackVaneHeight = NaN;
    S0->SetVertAngle(Deg(2));
    EXPECT_NEAR(S0->Height, 53.789950, 1e-6);
    S0->BackVaneHeight = 1.6;
    S0->InstrumentHeight = NaN;
    S0->SetVertAngle(Deg(2));
    EXPECT_NEAR(S0->Height, 53.789950, 1e-6);
}

TEST_F(StationOfTraverse, HeightBackComputesBothVerticalAngles)
{
    S0->SetHeight(53.73995);
    EXPECT_NEAR(S0->VertAngle, Deg(1.971335086), 1e-10);
    EXPECT_NEAR(S0->BackVertAngle, Deg(-2.028630125), 1e-10);
    EXPECT_DOUBLE_EQ(S0->Height, 53.73995);
    // The lengths follow the new angles and keep the horizontal length.
    EXPECT_NEAR(S0->GetHorzLength(), 99.939083, 1e-6);
}

TEST_F(StationOfTraverse, FixedXYZKeepsTheGivenValuesExactly)
{
    Traverse->FixedXYZ = true;
    const TModelPoint given{900.123456789, 1100.987654321};
    S0->SetPosition(given);
    S0->SetHeight(53.123456789);
    EXPECT_EQ(S0->Position.X, given.X);
    EXPECT_EQ(S0->Position.Y, given.Y);
    EXPECT_EQ(S0->Height, 53.123456789);
    // The measurements follow the coordinates.
    EXPECT_NEAR(S0->GetHorzLength(), std::hypot(0.123456789, 100.987654321), 1e-9);
}

TEST_F(StationOfTraverse, EndPointOnlyStoresItsHeight)
{
    TTraversePoint* end = Traverse->EndPoint.get();
    end->VertAngle = Deg(1);
    end->SetHeight(70);
    EXPECT_EQ(end->Height, 70);
    EXPECT_EQ(end->VertAngle, Deg(1));
}

TEST_F(StationOfTraverse, VerticalAngleFallsBackOnTheHeightDifference)
{
    S0->VertAngle = UndefinedValue;
    S0->Height = 60;
    EXPECT_NEAR(S0->GetCorrectedVertAngle(), Deg(5.739170477), 1e-10);
    S0->Height = 200;  // a difference beyond the length
    EXPECT_EQ(S0->GetCorrectedVertAngle(), 0);
    S0->Length = NaN;
    EXPECT_EQ(S0->GetCorrectedVertAngle(), 0);
}

TEST_F(StationOfTraverse, AngularCorrectionGivesCorrectedCoordinates)
{
    S0->SetFa(Sec(2.6));
    EXPECT_NEAR(S0->Fa, Sec(3), 1e-15);  // whole seconds
    EXPECT_NEAR(S0->CorrectedX, 900.001454, 1e-6);
    EXPECT_NEAR(S0->CorrectedY, 1099.939083, 1e-6);
    EXPECT_NEAR(S1->GetBaseDirAngle(), Deg(90), 1e-12);
    EXPECT_NEAR(S0->GetCorrectedDirAngle(), Deg(90) - Sec(3), 1e-9);

    // The aiming end point stores its correction and has no coordinates.
    TTraversePoint* aimingEnd = Traverse->AimingEndPoint.get();
    aimingEnd->HorzAngle = Deg(100);
    aimingEnd->SetFa(Sec(-4.4));
    EXPECT_NEAR(aimingEnd->Fa, Sec(-4), 1e-15);
    EXPECT_TRUE(std::isnan(aimingEnd->CorrectedX) && std::isnan(aimingEnd->CorrectedY));

    S0->SetFa(UndefinedValue);
    EXPECT_TRUE(std::isnan(S0->CorrectedX));
}

TEST_F(StationOfTraverse, IncrementsOfTheLeg)
{
    const TModelPoint aimingBegin = Traverse->AimingBeginPoint->GetDXDY();
    EXPECT_TRUE(std::isnan(aimingBegin.X) && std::isnan(aimingBegin.Y));
    EXPECT_TRUE(std::isnan(S0->GetDXDY().X));  // before the coordinate correction
    S0->CorrectedX = 900.05;
    S0->CorrectedY = 1100.02;
    S0->Fx = 0.03;
    S0->Fy = -0.01;
    EXPECT_NEAR(S0->GetDXDY().X, 0.02, 1e-9);
    EXPECT_NEAR(S0->GetDXDY().Y, 100.03, 1e-9);
    EXPECT_EQ(S0->GetDXText(), "0.02");
    EXPECT_EQ(S0->GetDYText(), "100.03");
}

TEST_F(StationOfTraverse, HeightDifferenceWithoutLengthMovesTheRestOfTheTraverse)
{
    TTraversePoint* S2 = Traverse->AddStation();
    S0->Length = NaN;
    S0->BackLength = NaN;
    S0->Height = 52;
    S1->Height = 60;
    S2->Height = 70;
    Traverse->EndPoint->Height = 80;
    Traverse->AimingEndPoint->Height = 90;
    S0->SetDH(5);
    EXPECT_EQ(S0->Height, 55);
    EXPECT_EQ(S1->Height, 63);
    EXPECT_EQ(S2->Height, 73);  // the computed end
    EXPECT_EQ(Traverse->EndPoint->Height, 80);  // the known end
    EXPECT_EQ(Traverse->AimingEndPoint->Height, 93);
}

TEST_F(StationOfTraverse, HeightDifferenceFromAnUnknownHeightMovesNothing)
{
    S0->Length = NaN;
    S0->BackLength = NaN;
    S0->Height = NaN;
    S1->Height = 60;
    S0->SetDH(5);
    EXPECT_EQ(S0->Height, 55);
    EXPECT_EQ(S1->Height, 60);
}

TEST_F(StationOfTraverse, StationTexts)
{
    S0->SetBackLengthText(" 99.5 ");
    EXPECT_EQ(S0->BackLength, 99.5);
    EXPECT_EQ(S0->GetBackLengthText(), "99.50");
    S0->SetBackVertAngleText("-1°30'");
    EXPECT_NEAR(S0->BackVertAngle, Deg(-1.5), 1e-15);
    EXPECT_EQ(S0->GetBackVertAngleText(), "-1°30'00\"");
    S0->SetBackVertAngleText("");
    EXPECT_EQ(S0->BackVertAngle, UndefinedValue);
    EXPECT_EQ(S0->GetBackVertAngleText(), "");
    S0->SetBackVaneHeightText("");
    EXPECT_TRUE(std::isnan(S0->BackVaneHeight));
    EXPECT_EQ(S0->GetBackVaneHeightText(), "");

    // The instrument on the end point is kept in the last element, and the
    // next point's height follows.
    TTraversePoint* end = Traverse->EndPoint.get();
    end->SetInstrumentHeightText("1.55");
    EXPECT_EQ(end->InstrumentHeight, 1.55);
    EXPECT_EQ(S1->InstrumentHeight, 1.55);
    EXPECT_EQ(end->GetInstrumentHeightText(), "1.55");
}

// The end point holds a known place and height, its aiming point another;
// the last element of the station list holds the leg into the end point, a
// level sight (target 1.0 m) that the end point also sighted back. An
// instrument height typed at the station before that leg, or at the end
// point, moves neither known point (the end point keeps the measurements a
// merged last station left it); the leg's computed height follows: forward
// from S0 by the instrument less the target, 1.45 - 1.0 = +0.45, then
// averaged with the back sight from the end point, -(1.3 - 1.0) = -0.30,
// to +0.075.
TEST_F(StationOfTraverse, AnInstrumentHeightTypedLeavesTheKnownEndInPlace)
{
    TTraversePoint* end = Traverse->EndPoint.get();
    TTraversePoint* aimingEnd = Traverse->AimingEndPoint.get();
    S1->VaneHeight = 1.0;
    S1->Length = 50;
    S1->VertAngle = 0;
    S1->SetHorzAngle(Deg(180));
    end->Position = {905, 1160};
    end->Height = 60;
    end->Length = 30;
    end->DirAngle = Deg(90);
    end->VertAngle = 0;
    end->VaneHeight = 1.0;
    aimingEnd->Position = {1000, 1160};
    const auto expectKnownInPlace = [&] {
        EXPECT_EQ(end->Position.X, 905);
        EXPECT_EQ(end->Position.Y, 1160);
        EXPECT_EQ(end->Height, 60);
        EXPECT_EQ(aimingEnd->Position.X, 1000);
        EXPECT_EQ(aimingEnd->Position.Y, 1160);
    };

    S0->SetInstrumentHeightText("1.45");
    expectKnownInPlace();
    EXPECT_NEAR(S1->Height, S0->Height + 0.45, 1e-9);

    S1->BackVaneHeight = 1.0;
    S1->BackVertAngle = 0;
    S1->BackLength = 50;
    end->SetInstrumentHeightText("1.3");
    EXPECT_EQ(S1->InstrumentHeight, 1.3);
    expectKnownInPlace();
    EXPECT_NEAR(S1->Height, S0->Height + 0.075, 1e-9);
}

TEST(TraversePoint, ChainOfTheTraverse)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    // One element: the begin point leads straight to the end point.
    EXPECT_EQ(t->BeginPoint->GetNextPoint(), t->EndPoint.get());
    EXPECT_EQ(t->Stations[0]->GetNextPoint(), t->EndPoint.get());

    TTraversePoint* s1 = t->AddStation();
    TTraversePoint* s2 = t->AddStation();
    TTraversePoint* s0 = t->Stations[0].get();
    EXPECT_EQ(t->AimingBeginPoint->GetNextPoint(), t->BeginPoint.get());
    EXPECT_EQ(t->BeginPoint->GetNextPoint(), s0);
    EXPECT_EQ(s0->GetNextPoint(), s1);
    EXPECT_EQ(s1->GetNextPoint(), t->EndPoint.get());  // the last element is skipped
    EXPECT_EQ(s2->GetNextPoint(), t->EndPoint.get());
    EXPECT_EQ(t->EndPoint->GetNextPoint(), t->AimingEndPoint.get());
    EXPECT_EQ(t->AimingEndPoint->GetNextPoint(), nullptr);

    EXPECT_EQ(s1->GetSourceStation(), s0);
    EXPECT_EQ(t->EndPoint->GetSourceStation(), s2);
    EXPECT_EQ(t->AimingBeginPoint->GetSourceStation(), nullptr);

    TTraversePoint stray(nullptr, &book, prStation, t);
    EXPECT_EQ(stray.GetNextPoint(), nullptr);
}

TEST(TraversePoint, SourceStationMustBeATraversePoint)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    TSurveyPoint picket(nullptr, &book);
    EXPECT_THROW(t->Stations[0]->SetSourceStation(&picket), Exception);
    EXPECT_EQ(t->Stations[0]->GetSourceStation(), t->BeginPoint.get());
}

TEST(TraversePoint, BeginDirectionFromCoordinatesOrGiven)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    t->AimingBeginPoint->Position = {0, 0};
    t->BeginPoint->Position = {0, 10};
    EXPECT_NEAR(t->BeginPoint->GetDirAngle(), Deg(90), 1e-12);
    // Given as the direction from the begin point to the aiming point.
    t->IsAimingDirAngle = true;
    t->AimingBeginPoint->DirAngle = Deg(30);
    EXPECT_NEAR(t->BeginPoint->GetDirAngle(), Deg(210), 1e-12);

    t->EndPoint->Position = {5, 5};
    t->AimingEndPoint->Position = {5, 0};
    t->AimingEndPoint->DirAngle = Deg(123);
    EXPECT_NEAR(t->AimingEndPoint->GetDirAngle(), Deg(123), 1e-12);
    t->IsAimingDirAngle = false;
    EXPECT_NEAR(t->AimingEndPoint->GetDirAngle(), Deg(270), 1e-12);
}

TEST(TraversePoint, LinkedPointLendsItsAdjustedPosition)
{
    TGeodesyBook book;
    TFieldTraverse* first = book.AddFieldTraverse();
    TFieldTraverse* second = book.AddFieldTraverse();
    TTraversePoint* station = first->Stations[0].get();
    TTraversePoint* end = second->EndPoint.get();
    station->Position = {10, 20};
    station->Height = 5;
    end->Position = {1, 2};
    end->Height = 3;
    end->SetLinkedPoint(station);

    EXPECT_EQ(end->GetCalcPosition().X, 10);
    EXPECT_EQ(end->GetCalcPosition().Y, 20);
    EXPECT_EQ(end->GetCalcHeight(), 5);
    station->CorrectedX = 10.5;
    station->CorrectedY = 20.5;
    station->CorrectedH = 5.5;
    EXPECT_EQ(end->GetCalcPosition().X, 10.5);
    EXPECT_EQ(end->GetCalcPosition().Y, 20.5);
    EXPECT_EQ(end->GetCalcHeight(), 5.5);
    EXPECT_EQ(end->GetPosition().X, 1);  // its own stays

    // Through a chain of two links.
    TTraversePoint* begin = second->BeginPoint.get();
    begin->SetLinkedPoint(end);
    EXPECT_EQ(begin->GetLinkEnd(), station);
    EXPECT_EQ(begin->GetCalcPosition().X, 10.5);
}

TEST(TraversePoint, LinksThatCloseACycleAreRefused)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    TTraversePoint* a = t->AimingBeginPoint.get();
    TTraversePoint* b = t->BeginPoint.get();
    TTraversePoint* c = t->EndPoint.get();
    b->SetNumber("B");

    EXPECT_THROW(a->SetLinkedPoint(a), Exception);
    EXPECT_EQ(a->GetLinkedPoint(), nullptr);

    a->SetLinkedPoint(b);
    try {
        b->SetLinkedPoint(a);
        FAIL() << "a cycle of two was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message,
                  "Невозможно установить ссылку на точку Начальная точка наведения,\r"
                  "так как обнаружена циклическая ссылка");
    }
    EXPECT_EQ(b->GetLinkedPoint(), nullptr);

    b->SetLinkedPoint(c);
    EXPECT_THROW(c->SetLinkedPoint(a), Exception);
    EXPECT_EQ(c->GetLinkedPoint(), nullptr);
    EXPECT_EQ(a->GetLinkEnd(), c);
    a->SetLinkedPoint(nullptr);
    EXPECT_EQ(a->GetLinkEnd(), a);
}

TEST_F(StationOfTraverse, BackVerticalAngleEdgeCases)
{
    struct Case {
        double BackLength, BackVertAngle, BackVaneHeight, Height;
        bool Zenith;
        double Expected;
    };
    // With the vane at the instrument's height of 1.4 the back sight onto
    // the begin point (height 50) is level at the height 50.
    const Case cases[] = {
        {100, Deg(-2), 1.4, 50, false, 0},
        {100, Deg(-2), 1.4, 50, true, Deg(90)},         // level, as a zenith distance
        {0, Deg(-2), 1.6, 60, false, 0},                // no back length
        {100, Deg(90), 1.6, 60, false, Deg(-90)},       // a back sight of no run
        {100, UndefinedValue, 1.6, 60, false, -std::atan(9.8 / 100)},
    };
    for (const Case& c : cases) {
        Traverse->VertAnglesAreFromZenith = c.Zenith;
        S0->BackLength = c.BackLength;
        S0->BackVertAngle = c.BackVertAngle;
        S0->BackVaneHeight = c.BackVaneHeight;
        S0->SetHeight(c.Height);
        EXPECT_NEAR(S0->BackVertAngle, c.Expected, 1e-12) << c.BackLength << " " << c.Height;
        EXPECT_EQ(S0->Height, c.Height);
    }

    // A back vertical angle of NaN stays NaN until it is set again.
    Traverse->VertAnglesAreFromZenith = false;
    S0->Length = 100;
    S0->BackLength = 100;
    S0->BackVertAngle = NaN;
    S0->SetHeight(55);
    EXPECT_TRUE(std::isnan(S0->BackVertAngle));
    EXPECT_NEAR(S0->VertAngle, std::asin(4.7 / 100), 1e-12);
}

TEST_F(StationOfTraverse, CorrectedVerticalAnglesAsZenithDistances)
{
    Traverse->VertAnglesAreFromZenith = true;
    Traverse->VertAngleCorrection = Sec(30);
    S0->VertAngle = Deg(88);
    S0->BackVertAngle = Deg(92);
    EXPECT_NEAR(S0->GetCorrectedVertAngle(), Deg(2) - Sec(30), 1e-12);
    EXPECT_NEAR(S0->GetCorrectedBackVertAngle(), Deg(-2) - Sec(30), 1e-12);
    S0->BackVertAngle = UndefinedValue;
    EXPECT_EQ(S0->GetCorrectedBackVertAngle(), UndefinedValue);
}

TEST_F(StationOfTraverse, LengthCorrectionOnlyOnTheForwardLength)
{
    Traverse->LengthCorrection = 0.05;
    S0->BackVertAngle = Deg(-3);
    EXPECT_DOUBLE_EQ(S0->GetCorrectedLength(), 100.05);
    EXPECT_NEAR(S0->GetHorzLength(), (100.05 * std::cos(Deg(2)) + 100 * std::cos(Deg(3))) / 2, 1e-9);
    // Both slope lengths from a horizontal one, each less the correction.
    S0->SetHorzLength(100);
    EXPECT_NEAR(S0->Length, 100.060954 - 0.05, 1e-6);
    EXPECT_NEAR(S0->BackLength, 100.137235 - 0.05, 1e-6);
}

TEST(TraversePoint, AimingEndPointOnlyStoresItsAngles)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    t->Stations[0]->Position = {0, 0};
    t->Stations[0]->DirAngle = 0;
    t->EndPoint->Position = {10, 0};
    TTraversePoint* aimingEnd = t->AimingEndPoint.get();
    aimingEnd->Position = {10, 10};
    aimingEnd->Length = 10;
    aimingEnd->SetDirAngle(Deg(45));
    EXPECT_NEAR(aimingEnd->DirAngle, Deg(45), 1e-15);
    EXPECT_EQ(aimingEnd->HorzAngle, UndefinedValue);
    aimingEnd->SetHorzAngle(Deg(100));
    EXPECT_NEAR(aimingEnd->HorzAngle, Deg(100), 1e-15);
    EXPECT_NEAR(aimingEnd->DirAngle, Deg(45), 1e-15);
    aimingEnd->SetHorzAngleText("");
    EXPECT_EQ(aimingEnd->HorzAngle, UndefinedValue);
    EXPECT_NEAR(aimingEnd->DirAngle, Deg(45), 1e-15);
    EXPECT_EQ(aimingEnd->Position.X, 10);
    EXPECT_EQ(aimingEnd->Position.Y, 10);

    // The end point takes direction and length from given coordinates but
    // keeps its horizontal angle; a station would get 180 - 90 degrees.
    TTraversePoint* end = t->EndPoint.get();
    end->HorzAngle = Deg(123);
    end->SetPosition({0, 10});
    EXPECT_NEAR(end->DirAngle, Deg(90), 1e-12);
    EXPECT_NEAR(end->Length, 10, 1e-12);
    EXPECT_NEAR(end->HorzAngle, Deg(123), 1e-15);
    TTraversePoint* station = t->AddStation();
    station->SetPosition({0, 10});
    EXPECT_NEAR(station->HorzAngle, Deg(90), 1e-12);
}
