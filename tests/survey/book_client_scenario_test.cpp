// An outside client's whole session with a book, through the interfaces
// alone: it creates the book by its ProgID, adds a traverse and sets its
// parameters, places the known points, fills the stations, adds a picket
// survey and a measured point linked to the adjusted traverse, has the book
// recalculated, saves it, and loads it into a second book of its own.
//
// The expected numbers are worked out independently: the traverse and the
// pickets in worked_traverse.h, the measured point below.

#include "foundation/automation/automation_factories.h"
#include "platform/com/class_factory.h"
#include "survey/automation/geodesy_factories.h"
#include "typelib/additional_point_interfaces.h"
#include "typelib/book_interface.h"
#include "typelib/geometry_interfaces.h"
#include "typelib/measuring_interfaces.h"
#include "typelib/point_interfaces.h"

#include "angle_units.h"
#include "automation_test_support.h"
#include "scratch_folder.h"
#include "worked_traverse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace worked_traverse;

// Standing on the adjusted S1, aiming at B (bearing 239°59'47.300"), turned
// by 90° (329°59'47" after rounding to the second), 30 m along:
//   S1 + 30 (cos, sin) = (5126.04057374, 5158.28403662).
const double MeasuredX = 5126.04057374;
const double MeasuredY = 5158.28403662;

// ---- The client ---------------------------------------------------------------------------------

void Place(IGeoPoint* Point, const TKnownPoint& Known)
{
    // ASSERT_NE returns from this void helper at once, so a missing point is reported without
    // being dereferenced.
    ASSERT_NE(Point, nullptr);
    // The position comes from a client-made point object, so the book has to accept an IModelPoint
    // that is not its own and take the coordinates from it.
    EXPECT_EQ(Point->Set_Position(ClientPoint(Known.X, Known.Y).Get()), S_OK);
    // A known point with a NaN height gets no height set; only the plan position is placed.
    if (!std::isnan(Known.Height)) {
        EXPECT_EQ(Point->Set_Height(Known.Height), S_OK);
    }
}

// Sets the traverse's parameters, places the four known points, fills three legs, writes the
// closing angle back, then adds a two-picket survey on the first station oriented on the begin
// point.
void FillTraverse(IFieldTraverse* Traverse)
{
    EXPECT_EQ(Traverse->Set_Name(u"Ход вдоль реки"), S_OK);
    EXPECT_EQ(Traverse->Set_FieldTraverseType(FieldTraverseOpened), S_OK);
    EXPECT_EQ(Traverse->Set_IsAimingDirAngle(false), S_OK);
    EXPECT_EQ(Traverse->Set_AngleDiscrepancyLimit(1.5), S_OK);

    // Each getter returns the point the traverse already owns; Place writes into that object
    // rather than replacing it.
    Place(Get(Traverse, &IFieldTraverse::Get_AimingBeginPoint).Get(), AimingBegin);
    Place(Get(Traverse, &IFieldTraverse::Get_BeginPoint).Get(), Begin);
    Place(Get(Traverse, &IFieldTraverse::Get_EndPoint).Get(), End);
    Place(Get(Traverse, &IFieldTraverse::Get_AimingEndPoint).Get(), AimingEnd);

    // standing is the point the instrument stands on for the current leg: the begin point first,
    // then each station just filled, so every instrument height lands on the right point.
    ComPtr<IFieldTraversePoint> standing = Get(Traverse, &IFieldTraverse::Get_BeginPoint);
    // Three legs but only two AddStation calls: the third leg is measured to the traverse's last
    // station, which it already holds, so ExpectAdjusted expects a station count of 2 while it
    // reads stations 0 to 2 by index.
    for (int i = 0; i < 3; ++i) {
        const TLeg& leg = Legs[i];
        EXPECT_EQ(standing->Set_InstrumentHeight(leg.Instrument), S_OK);
        const ComPtr<IFieldTraversePoint> station =
            i < 2 ? Get(Traverse, &IFieldTraverse::AddStation) : Get(Traverse, &IFieldTraverse::Get_LastStation);
        ASSERT_TRUE(station);
        // The angles are the client's own objects without write-back; the station has to read the
        // radians out of them when they are set.
        EXPECT_EQ(station->Set_HorzAngle(ClientAngle(leg.Angle).Get()), S_OK);
        EXPECT_EQ(station->Set_Length(leg.Length), S_OK);
        EXPECT_EQ(station->Set_VertAngle(ClientAngle(leg.VertAngle).Get()), S_OK);
        EXPECT_EQ(station->Set_VaneHeight(leg.Vane), S_OK);
        standing = station;
    }
    // The closing angle goes the other way: the traverse hands out its own angle object, and
    // setting radians on it is what reaches the traverse.
    WriteBack(Get(Traverse, &IFieldTraverse::Get_LastStationHorzAngle), EndAngle);

    // The survey stands on station 0 and is oriented on the begin point; each picket below is
    // measured from that orientation.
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
    // AddAdditionalPoint returns a general interface; As yields nil if the point made is not a
    // measure point, which ASSERT_TRUE stops on.
    const ComPtr<IMeasureAdditionalPoint> point =
        Get(Traverse, &IFieldTraverse::AddAdditionalPoint, IntersectionMeasure).As<IMeasureAdditionalPoint>();
    ASSERT_TRUE(point);
    // Link 1 is the point stood on and link 0 the point aimed at; this matches the derivation of
    // MeasuredX and MeasuredY, standing on S1 and aiming at B.
    EXPECT_EQ(point->Set_RangeLinkToPoints(1, Get(Traverse, &IFieldTraverse::Get_Stations, 0).Get()), S_OK);
    EXPECT_EQ(point->Set_RangeLinkToPoints(0, Get(Traverse, &IFieldTraverse::Get_BeginPoint).Get()), S_OK);
    EXPECT_EQ(point->Set_HorzAngle(ClientAngle(Deg(90)).Get()), S_OK);
    EXPECT_EQ(point->Set_Length(30), S_OK);
}

// Used on both the built book and the loaded one, so the same checks show that a save and load
// keep everything the adjustment needs.
void ExpectAdjusted(IGeodesyBook* Book)
{
    const ComPtr<IFieldTraverse> traverse = Get(Book, &IGeodesyBook::Get_FieldTraverses, 0);
    ASSERT_TRUE(traverse);
    EXPECT_EQ(Get(traverse, &IMeasuring::Get_Name), u"Ход вдоль реки");
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_StationCount), 2);
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_AngleDiscrepancyLimit), 1.5);
    // The discrepancy comes back as an angle object; the expected seconds are turned into radians
    // with Second before comparing.
    EXPECT_NEAR(RadiansOf(Get(traverse, &IFieldTraverse::Get_AngleDiscrepancy)), AngleDiscrepancySeconds * Second,
                1e-12);
    EXPECT_NEAR(Get(traverse, &IFieldTraverse::Get_AbsLengthDiscrepancy), AbsLengthDiscrepancy, 1e-12);
    EXPECT_NEAR(Get(traverse, &IFieldTraverse::Get_HeightDiscrepancy), HeightDiscrepancy, 1e-8);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "station " << i);
        const ComPtr<IFieldTraversePoint> s = Get(traverse, &IFieldTraverse::Get_Stations, i);
        EXPECT_NEAR(Get(s, &IFieldTraversePoint::Get_CorrectedX), Adjusted[i].CorrectedX, 1e-7);
        EXPECT_NEAR(Get(s, &IFieldTraversePoint::Get_CorrectedY), Adjusted[i].CorrectedY, 1e-7);
        EXPECT_NEAR(Get(s, &IFieldTraversePoint::Get_CorrectedH), Adjusted[i].CorrectedH, 1e-8);
    }

    const ComPtr<ISurvey> survey = Get(traverse, &IFieldTraverse::Get_Surveys, 0);
    ASSERT_EQ(Get(survey, &ISurvey::Get_SurveyPointCount), 2);
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "picket " << i);
        const ComPtr<ISurveyPoint> point = Get(survey, &ISurvey::Get_SurveyPoints, i);
        // Position and height are IGeoPoint members, called on the picket through the raw-pointer
        // overload of Get.
        const ComPtr<IModelPoint> position = Get(point.Get(), &IGeoPoint::Get_Position);
        EXPECT_NEAR(Get(position, &IModelPoint::Get_X), AdjustedPickets[i].X, 1e-6);
        EXPECT_NEAR(Get(position, &IModelPoint::Get_Y), AdjustedPickets[i].Y, 1e-6);
        EXPECT_NEAR(Get(point.Get(), &IGeoPoint::Get_Height), AdjustedPickets[i].Height, 1e-7);
    }

    const ComPtr<IMeasureAdditionalPoint> measured =
        Get(traverse, &IFieldTraverse::Get_AdditionalPoints, 0).As<IMeasureAdditionalPoint>();
    ASSERT_TRUE(measured);
    // The comparison is by interface pointer, so the link has to hand back the station object
    // itself, not a copy with its coordinates.
    EXPECT_EQ(Get(measured, &IRangeAdditionalPoint::Get_RangeLinkToPoints, 1),
              Get(traverse, &IFieldTraverse::Get_Stations, 0).As<IGeoPoint>());
    const ComPtr<IModelPoint> position = Get(measured.Get(), &IGeoPoint::Get_Position);
    EXPECT_NEAR(Get(position, &IModelPoint::Get_X), MeasuredX, 1e-6);
    EXPECT_NEAR(Get(position, &IModelPoint::Get_Y), MeasuredY, 1e-6);
}

// The scratch folder holds the saved book; both factory sets are registered for each test so that
// creation by ProgID works for NewBook and ClientPoint.
class BookClient : public ScratchFolderTest {
protected:
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        RegisterGeometryFactories();
        RegisterGeodesyFactories();
    }

    // Nil when creation fails or the object lacks IGeodesyBook; callers check it with ASSERT_TRUE.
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
    // The measured point is added after Recalculate, and ExpectAdjusted reads its position without
    // another Recalculate call, so it must take its place from the stations as already adjusted.
    AddMeasuredPoint(traverse.Get());
    ExpectAdjusted(book.Get());

    // A non-ASCII file name checks that the path passes through UTF-8 to UTF-16 intact.
    const std::u16string file = Utf8ToWide(Path("река.vgb"));
    EXPECT_EQ(book->SaveToFile(file), S_OK);
    // A successful save clears the modified flag and records the file name.
    EXPECT_FALSE(bool(Get(book, &IGeodesyBook::Get_Modified)));
    EXPECT_EQ(Get(book, &IGeodesyBook::Get_Filename), file);

    const ComPtr<IGeodesyBook> loaded = NewBook();
    EXPECT_EQ(loaded->LoadFromFile(file), S_OK);
    EXPECT_EQ(Get(loaded, &IGeodesyBook::Get_FieldTraverseCount), 1);
    EXPECT_EQ(Get(loaded, &IGeodesyBook::Get_Filename), file);
    // The loaded book is recalculated before checking, so ExpectAdjusted compares values
    // recomputed from the saved measurements.
    EXPECT_EQ(loaded->Recalculate(), S_OK);
    ExpectAdjusted(loaded.Get());
    // Differing handles show the loaded traverse is a separate object, not one shared with the
    // first book.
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
    // The second traverse's begin point is linked to station 1 of the first, so after the book's
    // recalculation it must hold Adjusted[1], checked below.
    EXPECT_EQ(begin->Set_LinkedPoint(Get(first, &IFieldTraverse::Get_Stations, 1).Get()), S_OK);

    EXPECT_EQ(book->Recalculate(), S_OK);
    EXPECT_NEAR(Get(begin, &IFieldTraversePoint::Get_CorrectedX), Adjusted[1].CorrectedX, 1e-7);
    EXPECT_NEAR(Get(begin, &IFieldTraversePoint::Get_CorrectedY), Adjusted[1].CorrectedY, 1e-7);
    EXPECT_NEAR(Get(begin, &IFieldTraversePoint::Get_CorrectedH), Adjusted[1].CorrectedH, 1e-8);
}
