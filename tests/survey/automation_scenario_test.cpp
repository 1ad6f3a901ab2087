// A client builds a traverse and a picket survey through the automation
// interfaces alone, the way the instrument-import plug-in does: the
// traverse's parameters, its known points, each station and its
// measurements (every angle set by putting Radians on the angle object the
// property hands out), then a survey with its points. Once the traverse is
// recalculated, what the client reads back must be the adjustment worked
// out independently (worked_traverse.h).
//
// The same client runs once through the function tables and once by name
// (IDispatch), as a script would.

#include "platform/com/dispatch_client.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "typelib/angle_interface.h"
#include "typelib/geometry_interfaces.h"
#include "typelib/measuring_interfaces.h"
#include "typelib/point_interfaces.h"

#include "angle_units.h"
#include "automation_test_support.h"
#include "worked_traverse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace worked_traverse;

// This client's survey has its limb set; the picket angles it hands in are
// taken from the orientation all the same.
const double SurveyLimb = Deg(10);

// The tolerance for coordinates and increments.
constexpr double Tol = 1e-7;

// ---- The client through the function tables --------------------------------------------------

void PlaceKnownPoint(IGeoPoint* Point, const TKnownPoint& Known)
{
    // Each coordinate put on the position object writes back at once.
    const ComPtr<IModelPoint> position = Get(Point, &IGeoPoint::Get_Position);
    // The assertion returns from this helper only. Later expectations in the test still run.
    ASSERT_TRUE(position);
    EXPECT_EQ(position->Set_X(Known.X), S_OK);
    EXPECT_EQ(position->Set_Y(Known.Y), S_OK);
    // A NaN height means the known point has none, so the point's height is left as it was.
    if (!std::isnan(Known.Height)) {
        EXPECT_EQ(Point->Set_Height(Known.Height), S_OK);
    }
}

void BuildThroughTheFunctionTables(IFieldTraverse* Traverse)
{
    // The traverse's parameters are set before any point is placed.
    ASSERT_EQ(Traverse->Set_Name(u"Ход по магистрали"), S_OK);
    ASSERT_EQ(Traverse->Set_FieldTraverseType(FieldTraverseOpened), S_OK);
    ASSERT_EQ(Traverse->Set_IsAimingDirAngle(false), S_OK);
    ASSERT_EQ(Traverse->Set_VertAnglesAreFromZenith(false), S_OK);
    ASSERT_EQ(Traverse->Set_AnglesAreLeft(false), S_OK);

    PlaceKnownPoint(Get(Traverse, &IFieldTraverse::Get_AimingBeginPoint).Get(), AimingBegin);
    PlaceKnownPoint(Get(Traverse, &IFieldTraverse::Get_BeginPoint).Get(), Begin);
    PlaceKnownPoint(Get(Traverse, &IFieldTraverse::Get_EndPoint).Get(), End);
    PlaceKnownPoint(Get(Traverse, &IFieldTraverse::Get_AimingEndPoint).Get(), AimingEnd);

    // The instrument height belongs to the station the leg is measured from, so the loop carries
    // the standing station forward. It starts at the begin point.
    ComPtr<IFieldTraversePoint> standing = Get(Traverse, &IFieldTraverse::Get_BeginPoint);
    for (int i = 0; i < 3; ++i) {
        const TLeg& leg = Legs[i];
        EXPECT_EQ(standing->Set_InstrumentHeight(leg.Instrument), S_OK);
        // The intermediate stations come from AddStation, which hands out
        // the element to fill; the last leg is LastStation.
        const ComPtr<IFieldTraversePoint> station =
            i < 2 ? Get(Traverse, &IFieldTraverse::AddStation) : Get(Traverse, &IFieldTraverse::Get_LastStation);
        ASSERT_TRUE(station);
        // The intermediate stations are numbered S1 and S2 (u'1' + i); the last is E.
        EXPECT_EQ(station->Set_Number(i < 2 ? u"S" + std::u16string(1, u'1' + i) : u"E"), S_OK);
        // Angles are written back through the angle objects the properties hand out. Lengths and
        // heights are plain puts.
        WriteBack(Get(station, &ICustomSurveyPoint::Get_HorzAngle), leg.Angle);
        EXPECT_EQ(station->Set_Length(leg.Length), S_OK);
        WriteBack(Get(station, &ICustomSurveyPoint::Get_VertAngle), leg.VertAngle);
        EXPECT_EQ(station->Set_VaneHeight(leg.Vane), S_OK);
        standing = station;
    }
    // The angle at the end point has its own property on the traverse.
    WriteBack(Get(Traverse, &IFieldTraverse::Get_LastStationHorzAngle), EndAngle);

    const ComPtr<ISurvey> survey = Get(Traverse, &IFieldTraverse::AddSurvey);
    ASSERT_TRUE(survey);
    EXPECT_EQ(survey->Set_Name(u"Пикеты"), S_OK);
    // The survey stands on station 0, the begin point, and takes the same point as its aiming
    // station.
    const ComPtr<IFieldTraversePoint> first = Get(Traverse, &IFieldTraverse::Get_Stations, 0);
    EXPECT_EQ(survey->Set_FromStation(first.Get()), S_OK);
    EXPECT_EQ(survey->Set_AimingStation(Get(Traverse, &IFieldTraverse::Get_BeginPoint).Get()), S_OK);
    EXPECT_EQ(survey->Set_InstrumentHeight(SurveyInstrument), S_OK);
    // The limb is stored with the survey, and each picket angle is stored with it added.
    EXPECT_EQ(survey->Set_Limb(SurveyLimb), S_OK);
    for (const TPicket& picket : Pickets) {
        const ComPtr<ISurveyPoint> point = Get(survey, &ISurvey::AddSurveyPoint);
        ASSERT_TRUE(point);
        // Picket angles are passed as angle objects, not by writing back through the getter.
        EXPECT_EQ(point->Set_HorzAngle(ClientAngle(picket.Angle).Get()), S_OK);
        EXPECT_EQ(point->Set_Length(picket.Length), S_OK);
        EXPECT_EQ(point->Set_VertAngle(ClientAngle(picket.VertAngle).Get()), S_OK);
        EXPECT_EQ(point->Set_VaneHeight(picket.Vane), S_OK);
    }
}

// ---- The client by name -------------------------------------------------------------------

void PlaceKnownPointByName(IDispatch* Point, const TKnownPoint& Known)
{
    const ComPtr<IDispatch> position = DispatchGet(Point, "Position").AsDispatch();
    DispatchPut(position.Get(), "X", Known.X);
    DispatchPut(position.Get(), "Y", Known.Y);
    if (!std::isnan(Known.Height))
        DispatchPut(Point, "Height", Known.Height);
}

// Puts Radians on the angle object property Name of Object hands out.
void WriteBackByName(IDispatch* Object, const char* Name, double Radians)
{
    // The angle object is fetched by name, then its Radians is put.
    DispatchPut(DispatchGet(Object, Name).AsDispatch().Get(), "Radians", Radians);
}

ComPtr<IDispatch> ObjectByName(IDispatch* Object, const char* Name, std::vector<OleVariant> Args = {})
{
    // With no arguments, the overload without arguments is called.
    return (Args.empty() ? DispatchCall(Object, Name) : DispatchCall(Object, Name, Args)).AsDispatch();
}

void BuildByName(IDispatch* Traverse)
{
    DispatchPut(Traverse, "Name", OleVariant(u"Ход по магистрали"));
    // The cast makes the variant carry an integer, as the enum property expects.
    DispatchPut(Traverse, "FieldTraverseType", int32_t{FieldTraverseOpened});
    DispatchPut(Traverse, "IsAimingDirAngle", false);
    DispatchPut(Traverse, "AnglesAreLeft", false);

    PlaceKnownPointByName(DispatchGet(Traverse, "AimingBeginPoint").AsDispatch().Get(), AimingBegin);
    PlaceKnownPointByName(DispatchGet(Traverse, "BeginPoint").AsDispatch().Get(), Begin);
    PlaceKnownPointByName(DispatchGet(Traverse, "EndPoint").AsDispatch().Get(), End);
    PlaceKnownPointByName(DispatchGet(Traverse, "AimingEndPoint").AsDispatch().Get(), AimingEnd);

    ComPtr<IDispatch> standing = DispatchGet(Traverse, "BeginPoint").AsDispatch();
    for (int i = 0; i < 3; ++i) {
        const TLeg& leg = Legs[i];
        DispatchPut(standing.Get(), "InstrumentHeight", leg.Instrument);
        const ComPtr<IDispatch> station =
            i < 2 ? ObjectByName(Traverse, "AddStation") : DispatchGet(Traverse, "LastStation").AsDispatch();
        ASSERT_TRUE(station);
        WriteBackByName(station.Get(), "HorzAngle", leg.Angle);
        DispatchPut(station.Get(), "Length", leg.Length);
        WriteBackByName(station.Get(), "VertAngle", leg.VertAngle);
        DispatchPut(station.Get(), "VaneHeight", leg.Vane);
        standing = station;
    }
    WriteBackByName(Traverse, "LastStationHorzAngle", EndAngle);

    const ComPtr<IDispatch> survey = ObjectByName(Traverse, "AddSurvey");
    ASSERT_TRUE(survey);
    DispatchPut(survey.Get(), "Name", OleVariant(u"Пикеты"));
    // FromStation is set by a plain put and AimingStation by a put-ref; both forms are accepted
    // for station links.
    DispatchPut(survey.Get(), "FromStation", OleVariant(DispatchGet(Traverse, "Stations", {0}).AsDispatch()));
    DispatchPutRef(survey.Get(), "AimingStation", OleVariant(DispatchGet(Traverse, "BeginPoint").AsDispatch()));
    DispatchPut(survey.Get(), "InstrumentHeight", SurveyInstrument);
    DispatchPut(survey.Get(), "Limb", SurveyLimb);
    for (const TPicket& picket : Pickets) {
        const ComPtr<IDispatch> point = ObjectByName(survey.Get(), "AddSurveyPoint");
        ASSERT_TRUE(point);
        DispatchPut(point.Get(), "HorzAngle", OleVariant(ClientAngle(picket.Angle)));
        DispatchPut(point.Get(), "Length", picket.Length);
        DispatchPut(point.Get(), "VertAngle", OleVariant(ClientAngle(picket.VertAngle)));
        DispatchPut(point.Get(), "VaneHeight", picket.Vane);
    }
}

// ---- Reading the results back ------------------------------------------------------------------

void ExpectTheWorkedAdjustment(IFieldTraverse* Traverse)
{
    // Only the two intermediate stations are counted, while three stations are read below.
    EXPECT_EQ(Get(Traverse, &IFieldTraverse::Get_StationCount), 2);
    // The angle discrepancy is compared in radians, converted from the worked seconds.
    EXPECT_NEAR(RadiansOf(Get(Traverse, &IFieldTraverse::Get_AngleDiscrepancy)), AngleDiscrepancySeconds * Second,
                1e-12);
    EXPECT_NEAR(Get(Traverse, &IFieldTraverse::Get_AbsLengthDiscrepancy), AbsLengthDiscrepancy, 1e-12);
    EXPECT_NEAR(Get(Traverse, &IFieldTraverse::Get_RelativeLengthDiscrepancy), RelativeLengthDiscrepancy, 1e-6);
    EXPECT_NEAR(Get(Traverse, &IFieldTraverse::Get_HeightDiscrepancy), HeightDiscrepancy, 1e-8);
    EXPECT_NEAR(Get(Traverse, &IFieldTraverse::Get_FullLength), FullLength, 1e-8);

    // Stations 0 to 2 cover S1, S2 and the last station.
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "station " << i);
        const ComPtr<IFieldTraversePoint> s = Get(Traverse, &IFieldTraverse::Get_Stations, i);
        ASSERT_TRUE(s);
        const TAdjustedStation& a = Adjusted[i];
        EXPECT_NEAR(Get(s, &IFieldTraversePoint::Get_CorrectedX), a.CorrectedX, Tol);
        EXPECT_NEAR(Get(s, &IFieldTraversePoint::Get_CorrectedY), a.CorrectedY, Tol);
        EXPECT_NEAR(Get(s, &IFieldTraversePoint::Get_CorrectedH), a.CorrectedH, 1e-8);
        EXPECT_NEAR(Get(s, &IFieldTraversePoint::Get_Fa), a.FaSeconds * Second, 1e-12);
        EXPECT_NEAR(Get(s, &IFieldTraversePoint::Get_Fx), a.Fx, 1e-12);
        EXPECT_NEAR(Get(s, &IFieldTraversePoint::Get_Fy), a.Fy, 1e-12);
        EXPECT_NEAR(Get(s, &IFieldTraversePoint::Get_Fh), a.Fh, 1e-8);
        EXPECT_NEAR(Get(s, &IFieldTraversePoint::Get_DX), a.DX, Tol);
        EXPECT_NEAR(Get(s, &IFieldTraversePoint::Get_DY), a.DY, Tol);
        // The corrected increments must be the raw increments plus the corrections.
        EXPECT_NEAR(Get(s, &IFieldTraversePoint::Get_CorrectedDX), a.DX + a.Fx, Tol);
        EXPECT_NEAR(Get(s, &IFieldTraversePoint::Get_CorrectedDY), a.DY + a.Fy, Tol);
        EXPECT_NEAR(Get(s, &IFieldTraversePoint::Get_CorrectedDH), a.DH + a.Fh, 1e-7);
    }
    // The angle at the end point, read back as the effective angle.
    EXPECT_NEAR(RadiansOf(Get(Traverse, &IFieldTraverse::Get_LastStationHorzAngle)), EndAngle, 1e-12);

    // The one survey built by the client.
    const ComPtr<ISurvey> survey = Get(Traverse, &IFieldTraverse::Get_Surveys, 0);
    ASSERT_TRUE(survey);
    ASSERT_EQ(Get(survey, &ISurvey::Get_SurveyPointCount), 2);
    for (int32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(testing::Message() << "picket " << i);
        const ComPtr<ISurveyPoint> point = Get(survey, &ISurvey::Get_SurveyPoints, i);
        const ComPtr<IModelPoint> position = Get(point, &IGeoPoint::Get_Position);
        EXPECT_NEAR(Get(position, &IModelPoint::Get_X), AdjustedPickets[i].X, 1e-6);
        EXPECT_NEAR(Get(position, &IModelPoint::Get_Y), AdjustedPickets[i].Y, 1e-6);
        EXPECT_NEAR(Get(point, &IGeoPoint::Get_Height), AdjustedPickets[i].Height, 1e-7);
        // The picket's horizontal angle is stored with the limb.
        EXPECT_NEAR(RadiansOf(Get(point, &ICustomSurveyPoint::Get_HorzAngle)), Pickets[i].Angle + SurveyLimb, 1e-12);
    }
}

// The members are initialized in order: the book, then the traverse added to it, then the
// traverse's object.
class PlugInScenario : public ::testing::Test {
protected:
    TGeodesyBook book;
    TFieldTraverse* model = book.AddFieldTraverse();
    ComPtr<IFieldTraverse> traverse = ObjectOf<IFieldTraverse>(model);

    // The whole traverse is recalculated, starting from its begin point.
    void Recalculate() { model->Recalculate(model->BeginPoint.get()); }
};

} // namespace

TEST_F(PlugInScenario, ATraverseBuiltThroughTheFunctionTablesAdjustsAsWorkedOut)
{
    BuildThroughTheFunctionTables(traverse.Get());
    // The members only store and place; none sets the book modified.
    EXPECT_FALSE(book.GetModified());
    // Nothing is computed until the recalculation, so the build order of the client does not
    // affect the results.
    Recalculate();
    ExpectTheWorkedAdjustment(traverse.Get());
    EXPECT_EQ(Get(traverse, &IMeasuring::Get_Name), u"Ход по магистрали");
    // The station at index 1 is the second intermediate station, numbered S2.
    EXPECT_EQ(Get(Get(traverse, &IFieldTraverse::Get_Stations, 1), &IGeoPoint::Get_Number), u"S2");
}

TEST_F(PlugInScenario, ATraverseBuiltByNameAdjustsAsWorkedOut)
{
    BuildByName(traverse.Get());
    EXPECT_FALSE(book.GetModified());
    Recalculate();
    ExpectTheWorkedAdjustment(traverse.Get());

    // Read back by name as well.
    IDispatch* t = traverse.Get();
    EXPECT_EQ(DispatchGet(t, "StationCount").AsInt32(), 2);
    const ComPtr<IDispatch> s1 = DispatchGet(t, "Stations", {0}).AsDispatch();
    EXPECT_NEAR(DispatchGet(s1.Get(), "CorrectedX").AsDouble(), Adjusted[0].CorrectedX, Tol);
    EXPECT_NEAR(DispatchGet(s1.Get(), "CorrectedY").AsDouble(), Adjusted[0].CorrectedY, Tol);
    // The survey was named in mixed case; the lookup with the upper-case name finds the same
    // object.
    const ComPtr<IDispatch> survey = DispatchCall(t, "SurveyByName", {OleVariant(u"ПИКЕТЫ")}).AsDispatch();
    EXPECT_TRUE(survey == DispatchGet(t, "Surveys", {0}).AsDispatch());
    const ComPtr<IDispatch> picket = DispatchGet(survey.Get(), "SurveyPoints", {1}).AsDispatch();
    const ComPtr<IDispatch> position = DispatchGet(picket.Get(), "Position").AsDispatch();
    EXPECT_NEAR(DispatchGet(position.Get(), "X").AsDouble(), AdjustedPickets[1].X, 1e-6);
    EXPECT_NEAR(DispatchGet(picket.Get(), "Height").AsDouble(), AdjustedPickets[1].Height, 1e-7);
    // The discrepancy angle object also reports itself in seconds.
    EXPECT_NEAR(DispatchGet(DispatchGet(t, "AngleDiscrepancy").AsDispatch().Get(), "Seconds").AsDouble(),
                AngleDiscrepancySeconds, 1e-6);
}

// The client keeps objects of every kind while the book goes away: they are
// detached, answer empty values and ignore every change, and nothing they
// hold reaches into the freed model.
TEST(ModelDiesFirst, ObjectsLeftBehindAreDetached)
{
    // The book is held by unique_ptr so the test can destroy it while the client still holds
    // objects.
    auto book = std::make_unique<TGeodesyBook>();
    TFieldTraverse* model = book->AddFieldTraverse();
    const ComPtr<IFieldTraverse> traverse = ObjectOf<IFieldTraverse>(model);
    BuildThroughTheFunctionTables(traverse.Get());
    const ComPtr<IFieldTraversePoint> station = Get(traverse, &IFieldTraverse::Get_Stations, 0);
    const ComPtr<ILinkedGeoPoint> aiming = Get(traverse, &IFieldTraverse::Get_AimingEndPoint);
    const ComPtr<ISurvey> survey = Get(traverse, &IFieldTraverse::Get_Surveys, 0);
    const ComPtr<ISurveyPoint> picket = Get(survey, &ISurvey::Get_SurveyPoints, 0);
    const ComPtr<IGeodesyAngle> angle = Get(station, &ICustomSurveyPoint::Get_HorzAngle);
    const ComPtr<IGeodesyAngle> traverseAngle = Get(traverse, &IFieldTraverse::Get_FirstStationHorzAngle);
    const ComPtr<IGeodesyAngle> correction = Get(survey, &IMeasuring::Get_HorzAngleCorrection);
    const ComPtr<IModelPoint> position = Get(picket, &IGeoPoint::Get_Position);
    // Every object taken above outlives the model from here on.
    book.reset();

    // Reads answer zero, null or empty strings.
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_StationCount), 0);
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_Surveys, 0), nullptr);
    EXPECT_EQ(Get(station, &IFieldTraversePoint::Get_CorrectedX), 0);
    EXPECT_EQ(Get(station, &ICustomSurveyPoint::Get_SourceStation), nullptr);
    EXPECT_EQ(Get(aiming, &ILinkedGeoPoint::Get_LinkedPoint), nullptr);
    EXPECT_EQ(Get(survey, &ISurvey::Get_SurveyPointCount), 0);
    EXPECT_EQ(Get(picket, &ISurveyPoint::Get_Survey), nullptr);
    EXPECT_EQ(Get(picket, &IGeoPoint::Get_Number), u"");
    EXPECT_EQ(traverse->DeleteStation(0), S_OK);
    // A null out pointer is still reported as E_POINTER on a detached traverse.
    EXPECT_EQ(traverse->AddSurvey(nullptr), E_POINTER);
    // Deletions, links and write-backs all report success and do nothing.
    EXPECT_EQ(survey->DeleteSurveyPoint(0), S_OK);
    EXPECT_EQ(survey->Set_FromStation(station.Get()), S_OK);
    EXPECT_EQ(aiming->Set_LinkedPoint(station.Get()), S_OK);
    EXPECT_EQ(angle->Set_Radians(1), S_OK);
    EXPECT_EQ(traverseAngle->Set_Radians(1), S_OK);
    EXPECT_EQ(correction->Set_Radians(1), S_OK);
    EXPECT_EQ(position->Set_X(1), S_OK);
}
