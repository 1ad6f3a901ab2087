// An outside client's whole session with a book, through the interfaces
// alone: it creates the book by its ProgID, adds a traverse and sets its
// parameters, places the known points, fills the stations, adds a picket
// survey and a measured point linked to the adjusted traverse, has the book
// recalculated, saves it, and loads it into a second book of its own.
//
// The expected numbers are worked out independently: the traverse by
// tests/data/traverse_closure.py, the pickets by
// tests/data/survey_scenario.py, and the measured point below.

#include "foundation/automation/automation_factories.h"
#include "foundation/values.h"
#include "platform/com/class_factory.h"
#include "survey/automation/geodesy_factories.h"
#include "typelib/additional_point_interfaces.h"
#include "typelib/book_interface.h"
#include "typelib/geometry_interfaces.h"
#include "typelib/measuring_interfaces.h"
#include "typelib/point_interfaces.h"

#include "automation_test_support.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double Second = M_PI / 648000;

// ---- The field book ----------------------------------------------------------------------

struct TKnown {
    double X, Y, Height;  // NaN: no height given
};
const TKnown AimingBegin{4000, 5000, NaN};
const TKnown Begin{5000, 5000, 150.25};
const TKnown End{4945.325, 5474.767, 152.95};
const TKnown AimingEnd{4945.325, 5574.767, NaN};

// Per leg: right-hand angle at the standing point, slope length, elevation,
// instrument height on the standing point, vane height on the far point.
struct TLeg {
    double Angle, Length, VertAngle, Instrument, Vane;
};
const TLeg Legs[] = {
    {Dms(119, 59, 57), 200.123, Dms(1, 10), 1.52, 1.70},
    {Dms(139, 59, 56), 150.456, -Dms(0, 45, 30), 1.48, 1.50},
    {Dms(150, 0, 0), 200.126, Dms(0, 20, 15), 1.61, 2.00},
};
const double EndAngle = Dms(219, 59, 56);

// The pickets, taken on the first station and oriented on the begin point:
// angle from the orientation, slope length, elevation, vane height.
const double SurveyInstrument = 1.45;
struct TPicket {
    double Angle, Length, VertAngle, Vane;
};
const TPicket Pickets[] = {
    {Dms(45, 10, 20), 50.0, Dms(2), 1.5},
    {Dms(300), 35.25, -Dms(1, 30), 2.0},
};

// ---- What the adjustment gives ---------------------------------------------------------------

struct TAdjusted {
    double X, Y, H;
};
const TAdjusted Stations[] = {
    {5100.05075706, 5173.28567405, 154.15475875},
    {5073.93519860, 5321.45267827, 152.15106443},
    {4945.32112191, 5474.76680276, 152.95},
};
const TAdjusted AdjustedPickets[] = {
    {5113.12791485, 5125.05764271, 155.84973359},
    {5064.81283636, 5173.28635740, 152.68202132},
};
// Standing on the adjusted S1, aiming at B (bearing 239°59'56.227"), turned
// by 90° (329°59'56" after rounding to the second), 30 m along:
//   S1 + 30 (cos, sin) = (5126.03122828, 5158.28517022).
const double MeasuredX = 5126.03122828;
const double MeasuredY = 5158.28517022;

// ---- The client ---------------------------------------------------------------------------------

ComPtr<IModelPoint> ClientPoint(double X, double Y)
{
    const ComPtr<IModelPoint> point = CreateOleObject("KelvoSurvey.ModelPoint").As<IModelPoint>();
    EXPECT_EQ(point->Set_X(X), S_OK);
    EXPECT_EQ(point->Set_Y(Y), S_OK);
    return point;
}

void Place(IGeoPoint* Point, const TKnown& Known)
{
    ASSERT_NE(Point, nullptr);
    EXPECT_EQ(Point->Set_Position(ClientPoint(Known.X, Known.Y).Get()), S_OK);
    if (!std::isnan(Known.Height)) {
        EXPECT_EQ(Point->Set_Height(Known.Height), S_OK);
    }
}

void FillTraverse(IFieldTraverse* Traverse)
{
    EXPECT_EQ(Traverse->Set_Name(u"Ход вдоль реки"), S_OK);
    EXPECT_EQ(Traverse->Set_FieldTraverseType(FieldTraverseOpened), S_OK);
    EXPECT_EQ(Traverse->Set_IsAimingDirAngle(false), S_OK);
    EXPECT_EQ(Traverse->Set_AngleDiscrepancyLimit(1.5), S_OK);

    Place(Get(Traverse, &IFieldTraverse::Get_AimingBeginPoint).Get(), AimingBegin);
    Place(Get(Traverse, &IFieldTraverse::Get_BeginPoint).Get(), Begin);
    Place(Get(Traverse, &IFieldTraverse::Get_EndPoint).Get(), End);
    Place(Get(Traverse, &IFieldTraverse::Get_AimingEndPoint).Get(), AimingEnd);

    ComPtr<IFieldTraversePoint> standing = Get(Traverse, &IFieldTraverse::Get_BeginPoint);
    for (int i = 0; i < 3; ++i) {
        const TLeg& leg = Legs[i];
        EXPECT_EQ(standing->Set_InstrumentHeight(leg.Instrument), S_OK);
        const ComPtr<IFieldTraversePoint> station =
            i < 2 ? Get(Traverse, &IFieldTraverse::AddStation) : Get(Traverse, &IFieldTraverse::Get_LastStation);
        ASSERT_TRUE(station);
        EXPECT_EQ(station->Set_HorzAngle(ClientAngle(leg.Angle).Get()), S_OK);
        EXPECT_EQ(station->Set_Length(leg.Length), S_OK);
        EXPECT_EQ(station->Set_VertAngle(ClientAngle(leg.VertAngle).Get()), S_OK);
        EXPECT_EQ(station->Set_VaneHeight(leg.Vane), S_OK);
        standing = station;
    }
    WriteBack(Get(Traverse, &IFieldTraverse::Get_LastStationHorzAngle), EndAngle);

    const ComPtr<ISurvey> survey = Get(Traverse, &IFieldTraverse::AddSurvey);
    EXPECT_EQ(survey->Set_FromStation(Get(Traverse, &IFieldTraverse::Get_Stations, 0).Get()), S_OK);
    EXPECT_EQ(survey->Set_AimingStation(Get(Traverse, &IFieldTraverse::Get_BeginPoint).Get()), S_OK);
    EXPECT_EQ(survey->Set_InstrumentHeight(SurveyInstrument), S_OK);
    for (const TPicket& picket : Pickets) {
        const ComPtr<ISurveyPoint> point = Get(survey, &ISurvey::AddSurveyPoint);
        EXPECT_EQ(point->Set_HorzAngle(ClientAngle(picket.Angle).Get()), S_OK);
        EXPECT_EQ(point->Set_Length(picket.Length), S_OK);
        EXPECT_EQ(point->Set_VertAngle(ClientAngle(picket.VertAngle).Get()), S_OK);
        EXPECT_EQ(point->Set_VaneHeight(picket.Vane), S_OK);
    }
}

// A measured point standing on the adjusted first station, aimed at the
// begin point; linked once the stations have their places.
void AddMeasuredPoint(IFieldTraverse* Traverse)
{
    const ComPtr<IMeasureAdditionalPoint> point =
        Get(Traverse, &IFieldTraverse::AddAdditionalPoint, IntersectionMeasure).As<IMeasureAdditionalPoint>();
    ASSERT_TRUE(point);
    EXPECT_EQ(point->Set_RangeLinkToPoints(1, Get(Traverse, &IFieldTraverse::Get_Stations, 0).Get()), S_OK);
    EXPECT_EQ(point->Set_RangeLinkToPoints(0, Get(Traverse, &IFieldTraverse::Get_BeginPoint).Get()), S_OK);
    EXPECT_EQ(point->Set_HorzAngle(ClientAngle(Dms(90)).Get()), S_OK);
    EXPECT_EQ(point->Set_Length(30), S_OK);
}

void ExpectAdjusted(IGeodesyBook* Book)
{
    const ComPtr<IFieldTraverse> traverse = Get(Book, &IGeodesyBook::Get_FieldTraverses, 0);
    ASSERT_TRUE(traverse);
    EXPECT_EQ(Get(traverse, &IMeasuring::Get_Name), u"Ход вдоль реки");
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_StationCount), 2);
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_AngleDiscrepancyLimit), 1.5);
    EXPECT_NEAR(RadiansOf(Get(traverse, &IFieldTraverse::Get_AngleDiscrepancy)), 11 * Second, 1e-12);
    EXPECT_NEAR(Get(traverse, &IFieldTraverse::Get_AbsLengthDiscrepancy), 0.05, 1e-12);
    EXPECT_NEAR(Get(traverse, &IFieldTraverse::Get_HeightDiscrepancy), 0.02779872, 1e-8);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "station " << i);
        const ComPtr<IFieldTraversePoint> s = Get(traverse, &IFieldTraverse::Get_Stations, i);
        EXPECT_NEAR(Get(s, &IFieldTraversePoint::Get_CorrectedX), Stations[i].X, 1e-7);
        EXPECT_NEAR(Get(s, &IFieldTraversePoint::Get_CorrectedY), Stations[i].Y, 1e-7);
        EXPECT_NEAR(Get(s, &IFieldTraversePoint::Get_CorrectedH), Stations[i].H, 1e-8);
    }

    const ComPtr<ISurvey> survey = Get(traverse, &IFieldTraverse::Get_Surveys, 0);
    ASSERT_EQ(Get(survey, &ISurvey::Get_SurveyPointCount), 2);
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "picket " << i);
        const ComPtr<ISurveyPoint> point = Get(survey, &ISurvey::Get_SurveyPoints, i);
        const ComPtr<IModelPoint> position = Get(point.Get(), &IGeoPoint::Get_Position);
        EXPECT_NEAR(Get(position, &IModelPoint::Get_X), AdjustedPickets[i].X, 1e-6);
        EXPECT_NEAR(Get(position, &IModelPoint::Get_Y), AdjustedPickets[i].Y, 1e-6);
        EXPECT_NEAR(Get(point.Get(), &IGeoPoint::Get_Height), AdjustedPickets[i].H, 1e-7);
    }

    const ComPtr<IMeasureAdditionalPoint> measured =
        Get(traverse, &IFieldTraverse::Get_AdditionalPoints, 0).As<IMeasureAdditionalPoint>();
    ASSERT_TRUE(measured);
    EXPECT_EQ(Get(measured, &IRangeAdditionalPoint::Get_RangeLinkToPoints, 1),
              Get(traverse, &IFieldTraverse::Get_Stations, 0).As<IGeoPoint>());
    const ComPtr<IModelPoint> position = Get(measured.Get(), &IGeoPoint::Get_Position);
    EXPECT_NEAR(Get(position, &IModelPoint::Get_X), MeasuredX, 1e-6);
    EXPECT_NEAR(Get(position, &IModelPoint::Get_Y), MeasuredY, 1e-6);
}

class BookClient : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        RegisterGeometryFactories();
        RegisterGeodesyFactories();
    }

    static ComPtr<IGeodesyBook> NewBook() { return CreateOleObject("KelvoSurvey.GeodesyBook").As<IGeodesyBook>(); }
};

} // namespace

TEST_F(BookClient, BuildsRecalculatesSavesAndLoadsABook)
{
    const ComPtr<IGeodesyBook> book = NewBook();
    ASSERT_TRUE(book);
    const ComPtr<IFieldTraverse> traverse = Get(book, &IGeodesyBook::AddFieldTraverse);
    FillTraverse(traverse.Get());
    EXPECT_EQ(book->Recalculate(), S_OK);
    AddMeasuredPoint(traverse.Get());
    ExpectAdjusted(book.Get());

    const std::u16string file = Utf8ToWide(Path("река.vgb"));
    EXPECT_EQ(book->SaveToFile(file), S_OK);
    EXPECT_FALSE(bool(Get(book, &IGeodesyBook::Get_Modified)));
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_Filename), file);

    const ComPtr<IGeodesyBook> loaded = NewBook();
    EXPECT_EQ(loaded->LoadFromFile(file), S_OK);
    EXPECT_EQ(Get(loaded, &IGeodesyBook::Get_FieldTraverseCount), 1);
    EXPECT_EQ(Get(loaded, &IGeodesyBook::Get_Filename), file);
    EXPECT_EQ(loaded->Recalculate(), S_OK);
    ExpectAdjusted(loaded.Get());
    EXPECT_NE(Get(Get(loaded, &IGeodesyBook::Get_FieldTraverses, 0), &IMeasuring::Get_Handle),
              Get(traverse, &IMeasuring::Get_Handle))
        << "a book of its own";
}

// A traverse added after the first follows it: its begin point is linked to
// the first traverse's last station, and the book's recalculation carries
// the adjusted position over.
TEST_F(BookClient, TheBooksRecalculationReachesLaterTraverses)
{
    const ComPtr<IGeodesyBook> book = NewBook();
    const ComPtr<IFieldTraverse> first = Get(book, &IGeodesyBook::AddFieldTraverse);
    FillTraverse(first.Get());
    const ComPtr<IFieldTraverse> second = Get(book, &IGeodesyBook::AddFieldTraverse);
    const ComPtr<IFieldTraversePoint> begin = Get(second, &IFieldTraverse::Get_BeginPoint);
    EXPECT_EQ(begin->Set_LinkedPoint(Get(first, &IFieldTraverse::Get_Stations, 1).Get()), S_OK);

    EXPECT_EQ(book->Recalculate(), S_OK);
    EXPECT_NEAR(Get(begin, &IFieldTraversePoint::Get_CorrectedX), Stations[1].X, 1e-7);
    EXPECT_NEAR(Get(begin, &IFieldTraversePoint::Get_CorrectedY), Stations[1].Y, 1e-7);
    EXPECT_NEAR(Get(begin, &IFieldTraversePoint::Get_CorrectedH), Stations[1].H, 1e-8);
}
