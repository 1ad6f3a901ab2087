// The automation objects of additional points: their kinds and range
// points, range points given as coordinates or as links to other points of
// the book, the measurements of a measured point with their write-back,
// and the parameters of an intersection. Positions are recomputed at the
// next read, never by a put itself.

#include "foundation/automation/automation_factories.h"
#include "platform/com/dispatch_client.h"
#include "platform/com/ole_errors.h"
#include "survey/additional_point.h"
#include "survey/automation/geodesy_factories.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/measure_add_point.h"
#include "typelib/additional_point_interfaces.h"
#include "typelib/geometry_interfaces.h"
#include "typelib/measuring_interfaces.h"

#include "angle_units.h"
#include "automation_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A plain pair of coordinates, so a position can be read once and compared field by field.
struct TXY {
    double X, Y;
};

// Reads both coordinates of a model point through its getters.
TXY XYOf(const ComPtr<IModelPoint>& Point)
{
    // A missing point gives (-1, -1), so an expectation against it fails as a mismatch instead of
    // dereferencing null.
    if (!Point)
        return {-1, -1};
    return {Get(Point, &IModelPoint::Get_X), Get(Point, &IModelPoint::Get_Y)};
}

// The default tolerance of 1e-9 suits positions computed from exact inputs; the tests pass a wider
// one only where the model rounds.
void ExpectXY(const ComPtr<IModelPoint>& Point, double X, double Y, double Tolerance = 1e-9)
{
    const TXY xy = XYOf(Point);
    EXPECT_NEAR(xy.X, X, Tolerance);
    EXPECT_NEAR(xy.Y, Y, Tolerance);
}

template <class I>
TXY PositionOf(const ComPtr<I>& Point)
{
    return XYOf(Get(Point.Get(), &IGeoPoint::Get_Position));
}

// Each test gets a fresh book holding one field traverse, and reaches the traverse through its
// automation object.
class AdditionalPointObjects : public ::testing::Test {
protected:
    // The geometry and geodesy factories are registered before each test, so the automation
    // objects and the client points and angles the tests build can be made.
    void SetUp() override
    {
        RegisterGeometryFactories();
        RegisterGeodesyFactories();
    }

    // A new additional point of Kind, as the interface J.
    template <class J>
    ComPtr<J> Add(IntersectionConstants Kind)
    {
        // The point is added through the automation interface and then queried for J. As<J>
        // answers null when the point's class does not support J, which the interface tests rely
        // on.
        const ComPtr<IAdditionalPoint> point = Get(traverse, &IFieldTraverse::AddAdditionalPoint, Kind);
        return point.As<J>();
    }

    // The members are initialized in declaration order: the book first, then the traverse added to
    // it, then the traverse's object. Reordering them would use a member that is not yet
    // constructed.
    TGeodesyBook book;
    TFieldTraverse* model = book.AddFieldTraverse();
    ComPtr<IFieldTraverse> traverse = ObjectOf<IFieldTraverse>(model);
};

} // namespace

// ---- Kinds and range points -------------------------------------------------------------

TEST_F(AdditionalPointObjects, EachKindAnswersItsTypeAndRangePointCount)
{
    // The expected kind of every additional point, with its range point count.
    const struct {
        IntersectionConstants Kind;
        // -1 means the point does not answer IRangeAdditionalPoint at all.
        int32_t RangePoints;  // -1: no range points at all
    } cases[] = {
        {IntersectionKnownPoint, -1},
        {IntersectionMeasure, 2},
        {IntersectionBy3Point, 3},
        {IntersectionPolar, 2},
        {IntersectionLinear, 2},
        {IntersectionAngular, 2},
        {IntersectionRange, 2},
        {IntersectionParallel, 3},
        {IntersectionPerpendicularToRange, 3},
        {IntersectionPerpendicularFromRange, 2},
        {IntersectionCrossing, 4},
        {IntersectionInverseAngular, 3},
    };
    // All points go into the same traverse, one after another.
    for (const auto& c : cases) {
        // Failures name the kind being checked.
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind);
        const ComPtr<IAdditionalPoint> point = Add<IAdditionalPoint>(c.Kind);
        ASSERT_TRUE(point);
        EXPECT_EQ(Get(point, &IAdditionalPoint::Get_AdditionalPointType), c.Kind);
        const ComPtr<IRangeAdditionalPoint> range = point.As<IRangeAdditionalPoint>();
        // The range interface must be present exactly when a count is expected, so the known point
        // must refuse it.
        EXPECT_EQ(bool(range), c.RangePoints >= 0);
        if (range) {
            EXPECT_EQ(Get(range, &IRangeAdditionalPoint::Get_RangePointCount), c.RangePoints);
        }
    }
}

// Each kind is checked against its own interface and against the interface of another kind. A
// positive query alone would not show that classes keep their interfaces apart.
TEST_F(AdditionalPointObjects, EachClassAnswersForItsOwnInterfaceOnly)
{
    const ComPtr<IAdditionalPoint> known = Add<IAdditionalPoint>(IntersectionKnownPoint);
    const ComPtr<IAdditionalPoint> measured = Add<IAdditionalPoint>(IntersectionMeasure);
    const ComPtr<IAdditionalPoint> from3 = Add<IAdditionalPoint>(IntersectionBy3Point);
    const ComPtr<IAdditionalPoint> crossing = Add<IAdditionalPoint>(IntersectionCrossing);
    EXPECT_TRUE(known.As<IKnownAdditionalPoint>());
    EXPECT_TRUE(measured.As<IMeasureAdditionalPoint>());
    EXPECT_TRUE(from3.As<IBy3PointAdditionalPoint>());
    EXPECT_TRUE(crossing.As<IIntersectionAdditionalPoint>());
    EXPECT_FALSE(measured.As<IIntersectionAdditionalPoint>());
    EXPECT_FALSE(crossing.As<IMeasureAdditionalPoint>());
    EXPECT_FALSE(from3.As<IKnownAdditionalPoint>());
    // A known point is not a linked point, even though linked points are also geo points.
    EXPECT_FALSE(known.As<ILinkedGeoPoint>());
}

// A measured point has range points 0 and 1, so 2 is the first index past the end and -1 is the
// first before it.
TEST_F(AdditionalPointObjects, ARangePointIndexOutsideTheRangeFailsAndChangesNothing)
{
    const ComPtr<IMeasureAdditionalPoint> point = Add<IMeasureAdditionalPoint>(IntersectionMeasure);
    const ComPtr<IModelPoint> somewhere = ClientPoint(1, 2);
    const ComPtr<IGeoPoint> station = Get(traverse, &IFieldTraverse::Get_BeginPoint);
    for (int32_t index : {2, -1}) {
        SCOPED_TRACE(index);
        // The failure text carries the index exactly as it was passed, negative ones included.
        const std::string message = "Индекс списка слишком велик (" + std::to_string(index) + ")";
        IModelPoint* position = nullptr;
        // On a failed get, the out pointer is left null rather than pointing at anything.
        EXPECT_EQ(FailureMessage(point->Get_RangePoints(index, &position)), message);
        EXPECT_EQ(position, nullptr);
        EXPECT_EQ(FailureMessage(point->Set_RangePoints(index, somewhere.Get())), message);
        EXPECT_EQ(FailureMessage(point->Set_RangeLinkToPoints(index, station.Get())), message);
    }
    // Nothing the failed puts tried to write may have reached range points 0 and 1.
    for (int32_t index : {0, 1}) {
        // A range point that was never set reads as a point whose X is NaN, with no link.
        EXPECT_TRUE(std::isnan(XYOf(Get(point, &IRangeAdditionalPoint::Get_RangePoints, index)).X));
        EXPECT_EQ(Get(point, &IRangeAdditionalPoint::Get_RangeLinkToPoints, index), nullptr);
    }
    // A null point is refused even at a valid index.
    EXPECT_EQ(FailureMessage(point->Set_RangePoints(0, nullptr)), "COM object is empty");
}

// ---- A measured point -----------------------------------------------------------------------

// Standing point (0, 0), aiming point (0, 100): the aiming direction runs
// along Y, pi/2 from the X axis; turned by a further pi/2 the line runs
// along -X, so 10 along it is (-10, 0).
TEST_F(AdditionalPointObjects, AMeasuredPointIsPlacedFromItsMeasurements)
{
    // Range point 1 is the standing point and range point 0 is the aiming point, so the standing
    // point is set first here.
    const ComPtr<IMeasureAdditionalPoint> point = Add<IMeasureAdditionalPoint>(IntersectionMeasure);
    EXPECT_EQ(point->Set_RangePoints(1, ClientPoint(0, 0).Get()), S_OK);
    // The underscore put takes the angle object itself. The plain put used elsewhere takes it as a
    // value.
    EXPECT_EQ(point->_Set_HorzAngle(ClientAngle(M_PI / 2).Get()), S_OK) << "takes the angle object itself";
    // The length is set before the aiming point. The position below shows that the order of the
    // puts does not matter, because it is computed at the read.
    EXPECT_EQ(point->Set_Length(10), S_OK);
    // Detach moves the client point's only reference into a raw pointer for the by-reference put.
    // Releasing it afterwards balances that reference, whatever the put kept for itself.
    IModelPoint* aiming = ClientPoint(0, 100).Detach();
    EXPECT_EQ(point->_Set_RangePoints(0, &aiming), S_OK);
    aiming->Release();

    // The aiming direction is derived from the two range points: (0,0) to (0,100) gives pi/2.
    EXPECT_NEAR(RadiansOf(Get(point, &IMeasureAdditionalPoint::Get_AimingDirAngle)), M_PI / 2, 1e-12);
    // The direction is the aiming direction plus the horizontal angle: pi/2 + pi/2 = pi.
    EXPECT_NEAR(RadiansOf(Get(point, &IMeasureAdditionalPoint::Get_DirAngle)), M_PI, 1e-12);
    EXPECT_EQ(Get(point, &IMeasureAdditionalPoint::Get_Length), 10);
    ExpectXY(Get(point.Get(), &IGeoPoint::Get_Position), -10, 0);

    // A new length takes effect at the next read of the position.
    EXPECT_EQ(point->Set_Length(25), S_OK);
    // The direction pi with length 25 gives (-25, 0).
    ExpectXY(Get(point.Get(), &IGeoPoint::Get_Position), -25, 0);

    // The vertical angle is kept, and the position does not use it.
    EXPECT_EQ(point->Set_VertAngle(ClientAngle(0.25).Get()), S_OK);
    // The vertical angle is compared exactly, because it is stored as given.
    EXPECT_EQ(RadiansOf(Get(point, &IMeasureAdditionalPoint::Get_VertAngle)), 0.25);
    ExpectXY(Get(point.Get(), &IGeoPoint::Get_Position), -25, 0);
}

// Placing a measured point by its position re-derives its measurements from
// the standing point (0, 0): the direction atan2(40, 30) = 53°07'48.37",
// kept to whole seconds, the horizontal angle from the aiming direction
// 90° (323°07'48") and the length 50. The next read of the position is
// computed from them: 50 (cos, sin) 53°07'48" = (30.0000715, 39.9999464).
TEST_F(AdditionalPointObjects, PlacingAMeasuredPointReDerivesItsMeasurements)
{
    // The same range points as above: aiming point (0, 100) and standing point (0, 0), so the
    // aiming direction is 90°.
    const ComPtr<IMeasureAdditionalPoint> point = Add<IMeasureAdditionalPoint>(IntersectionMeasure);
    EXPECT_EQ(point->Set_RangePoints(0, ClientPoint(0, 100).Get()), S_OK);
    EXPECT_EQ(point->Set_RangePoints(1, ClientPoint(0, 0).Get()), S_OK);
    // A put of the position itself makes the point recompute its measurements from the standing
    // point.
    EXPECT_EQ(point->Set_Position(ClientPoint(30, 40).Get()), S_OK);

    // The direction is rounded to whole seconds, so it is Deg(53, 7, 48) and not atan2(40, 30)
    // exactly.
    EXPECT_NEAR(RadiansOf(Get(point, &IMeasureAdditionalPoint::Get_DirAngle)), Deg(53, 7, 48), 1e-12);
    // The horizontal angle is 53°07'48" - 90° = -36°52'12", brought into the full circle:
    // 323°07'48".
    EXPECT_NEAR(RadiansOf(Get(point, &IMeasureAdditionalPoint::Get_HorzAngle)), Deg(323, 7, 48), 1e-12);
    // The length is the distance from (0,0) to (30,40): sqrt(900 + 1600) = 50.
    EXPECT_NEAR(Get(point, &IMeasureAdditionalPoint::Get_Length), 50, 1e-12);
    // The position is rebuilt from the rounded direction, so it misses (30, 40) by about 1e-4. A
    // tolerance of 1e-9 proves that it is recomputed, not kept.
    ExpectXY(Get(point.Get(), &IGeoPoint::Get_Position), 30.000071456633126, 39.999946407425426);
}

// Each angle object handed out by a getter writes a put of Radians back into its owner. The test
// reads the model's stored fields to see which fields each write-back changed.
TEST_F(AdditionalPointObjects, TheAnglesOfAMeasuredPointWriteBackAsTheirPutsSetThem)
{
    const ComPtr<IMeasureAdditionalPoint> point = Add<IMeasureAdditionalPoint>(IntersectionMeasure);
    // The point just added is the traverse's only additional point, so it sits at index 0.
    auto* m = dynamic_cast<TMeasureAddPoint*>(model->GetAdditionalPoint(0));
    ASSERT_NE(m, nullptr);
    // Aiming direction 30 degrees; the horizontal angle 45 gives the
    // direction 75; the direction 100 gives back the horizontal angle 70.
    WriteBack(Get(point, &IMeasureAdditionalPoint::Get_AimingDirAngle), Deg(30));
    WriteBack(Get(point, &IMeasureAdditionalPoint::Get_HorzAngle), Deg(45));
    // The aiming direction 30° plus the horizontal angle 45° gives the direction 75°.
    EXPECT_NEAR(m->DirAngle, Deg(75), 1e-12);
    WriteBack(Get(point, &IMeasureAdditionalPoint::Get_DirAngle), Deg(100));
    // Writing the direction 100° derives the horizontal angle back: 100° - 30° = 70°.
    EXPECT_NEAR(m->HorzAngle, Deg(70), 1e-12);
    WriteBack(Get(point, &IMeasureAdditionalPoint::Get_VertAngle), Deg(2));
    EXPECT_NEAR(m->VertAngle, Deg(2), 1e-12);
    // A new aiming direction keeps the horizontal angle.
    EXPECT_EQ(point->Set_AimingDirAngle(ClientAngle(Deg(10)).Get()), S_OK);
    // The new aiming direction 10° plus the kept horizontal angle 70° gives the direction 80°.
    EXPECT_NEAR(m->DirAngle, Deg(80), 1e-12);
    EXPECT_NEAR(RadiansOf(Get(point, &IMeasureAdditionalPoint::Get_HorzAngle)), Deg(70), 1e-12);

    // A null angle is refused by both the plain put and the by-reference put.
    EXPECT_EQ(FailureMessage(point->Set_DirAngle(nullptr)), "COM object is empty");
    EXPECT_EQ(FailureMessage(point->_Set_VertAngle(nullptr)), "COM object is empty");
}

TEST_F(AdditionalPointObjects, ChangesThroughPositionObjectsAreWrittenBackAtOnce)
{
    const ComPtr<IMeasureAdditionalPoint> measured = Add<IMeasureAdditionalPoint>(IntersectionMeasure);
    EXPECT_EQ(measured->Set_RangePoints(0, ClientPoint(0, 100).Get()), S_OK);
    EXPECT_EQ(measured->Set_RangePoints(1, ClientPoint(0, 0).Get()), S_OK);
    // The range point is read back as a position object that is bound to the point's storage.
    const ComPtr<IModelPoint> aiming = Get(measured, &IRangeAdditionalPoint::Get_RangePoints, 0);
    EXPECT_EQ(aiming->Set_X(100), S_OK);
    // Y stays at the 100 it was given, so only X moved.
    ExpectXY(Get(measured, &IRangeAdditionalPoint::Get_RangePoints, 0), 100, 100);
    // The aiming direction follows the moved range point: (0,0) -> (100,100).
    EXPECT_NEAR(RadiansOf(Get(measured, &IMeasureAdditionalPoint::Get_AimingDirAngle)), M_PI / 4, 1e-12);

    // The position object of a known point is bound the same way, and each of its coordinate puts
    // lands at once.
    const ComPtr<IAdditionalPoint> known = Add<IAdditionalPoint>(IntersectionKnownPoint);
    const ComPtr<IModelPoint> position = Get(known.Get(), &IGeoPoint::Get_Position);
    EXPECT_EQ(position->Set_X(7.5), S_OK);
    EXPECT_EQ(position->Set_Y(-2), S_OK);
    ExpectXY(Get(known.Get(), &IGeoPoint::Get_Position), 7.5, -2);
}

// ---- Range links -------------------------------------------------------------------------------

TEST_F(AdditionalPointObjects, ARangePointLinkedToAnyPointOfTheBookFollowsIt)
{
    // The station's position is set directly in the model, so the link has a known place to read.
    model->GetStation(0)->Position = {10, 20};
    // Station 0 is the first station, which is the traverse's begin point.
    const ComPtr<IFieldTraversePoint> station = Get(traverse, &IFieldTraverse::Get_Stations, 0);
    const ComPtr<IAdditionalPoint> known = Add<IAdditionalPoint>(IntersectionKnownPoint);
    // The known point is placed at (50, 60) through automation.
    EXPECT_EQ(known->Set_Position(ClientPoint(50, 60).Get()), S_OK);
    const ComPtr<IBy3PointAdditionalPoint> from3 = Add<IBy3PointAdditionalPoint>(IntersectionBy3Point);

    // A link to a traverse station.
    EXPECT_EQ(from3->Set_RangeLinkToPoints(0, station.Get()), S_OK);
    // The by-reference put takes the address of a raw interface pointer. The fixture keeps `known`
    // alive, so no reference is handed over here.
    IGeoPoint* link = known.Get();
    EXPECT_EQ(from3->_Set_RangeLinkToPoints(2, &link), S_OK) << "another additional point";
    // Range point 1 is given plain coordinates and has no link.
    EXPECT_EQ(from3->Set_RangePoints(1, ClientPoint(0, 0).Get()), S_OK);
    // A linked range point reads back the very object it was linked to. The unlinked range point
    // reads back null.
    EXPECT_EQ(Get(from3, &IRangeAdditionalPoint::Get_RangeLinkToPoints, 0), station.As<IGeoPoint>());
    EXPECT_EQ(Get(from3, &IRangeAdditionalPoint::Get_RangeLinkToPoints, 2), known.As<IGeoPoint>());
    EXPECT_EQ(Get(from3, &IRangeAdditionalPoint::Get_RangeLinkToPoints, 1), nullptr);
    // The fourth corner: range point 2 + (range point 0 - range point 1).
    ExpectXY(Get(from3.Get(), &IGeoPoint::Get_Position), 60, 80);

    // Coordinates stored for a linked range point keep the link, and the
    // range point keeps reading the linked point.
    EXPECT_EQ(from3->Set_RangePoints(0, ClientPoint(-1, -1).Get()), S_OK);
    // The stored (-1, -1) is not used while the link stands; the station's (10, 20) is read
    // instead.
    ExpectXY(Get(from3, &IRangeAdditionalPoint::Get_RangePoints, 0), 10, 20);
    EXPECT_EQ(Get(from3, &IRangeAdditionalPoint::Get_RangeLinkToPoints, 0), station.As<IGeoPoint>());

    // The linked point moves: the corner follows at the next read.
    EXPECT_EQ(known->Set_Position(ClientPoint(51, 60).Get()), S_OK);
    // The known point moves to X = 51, so the corner moves to 51 + 10 = 61.
    ExpectXY(Get(from3.Get(), &IGeoPoint::Get_Position), 61, 80);
}

TEST_F(AdditionalPointObjects, ALinkIsRefusedForNilForAnotherBookAndForACycle)
{
    // Two points of the same kind, so each can link to the other.
    const ComPtr<IBy3PointAdditionalPoint> a = Add<IBy3PointAdditionalPoint>(IntersectionBy3Point);
    const ComPtr<IBy3PointAdditionalPoint> b = Add<IBy3PointAdditionalPoint>(IntersectionBy3Point);
    // The cycle message names the point by this number.
    EXPECT_EQ(a->Set_Number(u"A"), S_OK);
    // A now reads B.
    EXPECT_EQ(a->Set_RangeLinkToPoints(0, b.Get()), S_OK);

    // B's range point 0 linked to A would close the cycle A -> B -> A.
    const ComPtr<IGeoPoint> station = Get(traverse, &IFieldTraverse::Get_BeginPoint);
    // B first gets a valid link, so that the refused put below can be seen to leave it in place.
    EXPECT_EQ(b->Set_RangeLinkToPoints(0, station.Get()), S_OK);
    // The put would make B read A while A already reads B. It is refused, and the message names A
    // by its number.
    EXPECT_EQ(FailureMessage(b->Set_RangeLinkToPoints(0, a.Get())),
              "Невозможно установить ссылку на точку A,\rтак как обнаружена циклическая ссылка");
    EXPECT_EQ(Get(b, &IRangeAdditionalPoint::Get_RangeLinkToPoints, 0), station) << "the old link stays";
    // Linking a point to itself is the shortest cycle, and it is refused as well.
    EXPECT_NE(FailureMessage(a->Set_RangeLinkToPoints(1, a.Get())), "") << "a link to itself";

    EXPECT_EQ(FailureMessage(a->Set_RangeLinkToPoints(1, nullptr)), "COM object is empty");
    // A point that belongs to a different book cannot be linked.
    TGeodesyBook other;
    const ComPtr<IGeoPoint> foreign = other.AddFieldTraverse()->BeginPoint->GetComObject();
    EXPECT_NE(FailureMessage(a->Set_RangeLinkToPoints(1, foreign.Get())), "");
    // None of the refused puts at index 1 left a link behind.
    EXPECT_EQ(Get(a, &IRangeAdditionalPoint::Get_RangeLinkToPoints, 1), nullptr);
}

// ---- Intersections ---------------------------------------------------------------------------------

TEST_F(AdditionalPointObjects, TheSideSwitchKeepsTheLowByteAndRefusesAnythingButZeroOrOne)
{
    // Only the lowest byte of a put counts. Values 0 and 1 in that byte are stored, and any other
    // value is refused and leaves the stored value unchanged.
    const ComPtr<IIntersectionAdditionalPoint> point = Add<IIntersectionAdditionalPoint>(IntersectionLinear);
    // A new linear intersection starts with the side switch at 1.
    EXPECT_EQ(Get(point, &IIntersectionAdditionalPoint::Get_AdditionalParam), 1) << "a new linear intersection";
    // Each case builds on the one before it. 257 has low byte 1 and is stored. 256 has low byte 0
    // and is stored. 2 is refused, so the 0 stays. -1 has low byte 255, is refused, and the 0
    // stays. 513 has low byte 1 and is stored. 258 has low byte 2, is refused, and the 1 stays.
    const struct {
        int32_t Put;
        int32_t Stored;    // what the get answers afterwards
        bool Refused;
    } cases[] = {
        {0, 0, false}, {1, 1, false}, {257, 1, false}, {256, 0, false}, {2, 0, true}, {-1, 0, true}, {513, 1, false},
        {258, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Put);
        const HRESULT result = point->Set_AdditionalParam(c.Put);
        if (c.Refused) {
            // The message quotes the low byte, not the value put; for example, 258 is reported as
            // 2.
            const int32_t low = c.Put & 0xFF;
            EXPECT_EQ(FailureMessage(result), "Недопустимый дополнительный параметр засечки: " + std::to_string(low) +
                                                  " (допустимы 0 и 1)");
        } else {
            EXPECT_EQ(result, S_OK);
        }
        EXPECT_EQ(Get(point, &IIntersectionAdditionalPoint::Get_AdditionalParam), c.Stored);
    }
}

// A range intersection on the range (0, 0) - (0, 100): each parameter's put
// makes the other the rest of the range length; a new range point keeps
// the first and fits the second.
TEST_F(AdditionalPointObjects, TheParametersOfARangeIntersectionShareTheRangeLength)
{
    // The range runs from (0,0) to (0,100), so its length is 100.
    const ComPtr<IIntersectionAdditionalPoint> point = Add<IIntersectionAdditionalPoint>(IntersectionRange);
    EXPECT_EQ(point->Set_RangePoints(0, ClientPoint(0, 0).Get()), S_OK);
    EXPECT_EQ(point->Set_RangePoints(1, ClientPoint(0, 100).Get()), S_OK);
    EXPECT_EQ(point->Set_Param1(30), S_OK);
    // 100 - 30 = 70.
    EXPECT_EQ(Get(point, &IIntersectionAdditionalPoint::Get_Param2), 70);
    EXPECT_EQ(point->Set_Param2(25), S_OK);
    // A put of Param2 changes Param1 as well: 100 - 25 = 75.
    EXPECT_EQ(Get(point, &IIntersectionAdditionalPoint::Get_Param1), 75);
    // 75 along the range from (0,0) toward (0,100) gives (0, 75).
    ExpectXY(Get(point.Get(), &IGeoPoint::Get_Position), 0, 75);
    // The range grows to 200. Param1 keeps its 75, and Param2 becomes 200 - 75 = 125.
    EXPECT_EQ(point->Set_RangePoints(1, ClientPoint(0, 200).Get()), S_OK);
    EXPECT_EQ(Get(point, &IIntersectionAdditionalPoint::Get_Param1), 75);
    EXPECT_EQ(Get(point, &IIntersectionAdditionalPoint::Get_Param2), 125);
}

// ---- Detached objects and late binding -----------------------------------------------------------

TEST_F(AdditionalPointObjects, ADeletedPointsObjectAnswersEmptyValuesAndIgnoresPuts)
{
    // The crossing is added first (index 0) and the measured point second (index 1).
    const ComPtr<IIntersectionAdditionalPoint> point = Add<IIntersectionAdditionalPoint>(IntersectionCrossing);
    const ComPtr<IMeasureAdditionalPoint> measured = Add<IMeasureAdditionalPoint>(IntersectionMeasure);
    // The angle object is taken before the point is deleted, so it outlives its owner.
    const ComPtr<IGeodesyAngle> angle = Get(measured, &IMeasureAdditionalPoint::Get_HorzAngle);
    // Deleting index 0 twice removes both points, since the measured point moves down to index 0
    // after the first deletion.
    EXPECT_EQ(traverse->DeleteAdditionalPoint(0), S_OK);
    EXPECT_EQ(traverse->DeleteAdditionalPoint(0), S_OK);

    // A detached object answers the known-point kind and a zero count, with no range points and no
    // links.
    EXPECT_EQ(Get(point, &IAdditionalPoint::Get_AdditionalPointType), IntersectionKnownPoint);
    EXPECT_EQ(Get(point, &IRangeAdditionalPoint::Get_RangePointCount), 0);
    EXPECT_EQ(Get(point, &IRangeAdditionalPoint::Get_RangePoints, 0), nullptr);
    EXPECT_EQ(Get(point, &IRangeAdditionalPoint::Get_RangeLinkToPoints, 0), nullptr);
    EXPECT_EQ(Get(point, &IIntersectionAdditionalPoint::Get_Param1), 0);
    EXPECT_EQ(Get(point, &IIntersectionAdditionalPoint::Get_AdditionalParam), 0);
    // Puts on a detached object report success and change nothing, even at index 9 or with a null
    // point.
    EXPECT_EQ(point->Set_AdditionalParam(7), S_OK);
    EXPECT_EQ(point->Set_RangePoints(9, nullptr), S_OK);
    EXPECT_EQ(point->Set_RangeLinkToPoints(0, nullptr), S_OK);
    // A detached measured point hands out no angle objects and a zero length.
    EXPECT_EQ(Get(measured, &IMeasureAdditionalPoint::Get_HorzAngle), nullptr);
    EXPECT_EQ(Get(measured, &IMeasureAdditionalPoint::Get_Length), 0);
    EXPECT_EQ(measured->Set_Length(3), S_OK);
    EXPECT_EQ(angle->Set_Radians(1), S_OK) << "the write-back reaches a detached owner";
}

TEST_F(AdditionalPointObjects, TheMembersAnswerByName)
{
    // Kind 1 makes a measured point, as the count of 2 and the measurements below confirm. The
    // build repeats the measured-point test by name: (0,0) and (0,100), pi/2 and 10.
    const ComPtr<IDispatch> point = DispatchCall(traverse.Get(), "AddAdditionalPoint", {int32_t{1}}).AsDispatch();
    ASSERT_TRUE(point);
    EXPECT_EQ(DispatchGet(point.Get(), "AdditionalPointType").AsInt32(), 1);
    EXPECT_EQ(DispatchGet(point.Get(), "RangePointCount").AsInt32(), 2);
    // Range point coordinates are accepted by both a plain put and a put-ref.
    DispatchPut(point.Get(), "RangePoints", OleVariant(ClientPoint(0, 0)), {1});
    DispatchPutRef(point.Get(), "RangePoints", OleVariant(ClientPoint(0, 100)), {0});
    DispatchPut(point.Get(), "HorzAngle", OleVariant(ClientAngle(M_PI / 2)));
    DispatchPut(point.Get(), "Length", 10.0);
    const ComPtr<IDispatch> position = DispatchGet(point.Get(), "Position").AsDispatch();
    // The position is read as a dispatch object, and its X is read by name.
    EXPECT_NEAR(DispatchGet(position.Get(), "X").AsDouble(), -10, 1e-9);
    EXPECT_NEAR(DispatchGet(DispatchGet(point.Get(), "DirAngle").AsDispatch().Get(), "Radians").AsDouble(), M_PI,
                1e-12);

    const ComPtr<IDispatch> station = DispatchGet(traverse.Get(), "BeginPoint").AsDispatch();
    // A link is set by put-ref, and reading it back by name gives the same dispatch object.
    DispatchPutRef(point.Get(), "RangeLinkToPoints", OleVariant(station), {1});
    EXPECT_EQ(DispatchGet(point.Get(), "RangeLinkToPoints", {1}).AsDispatch(), station);

    const ComPtr<IDispatch> intersection =
        DispatchCall(traverse.Get(), "AddAdditionalPoint", {int32_t{IntersectionPolar}}).AsDispatch();
    // Param1 on a polar intersection stores exactly what was put.
    DispatchPut(intersection.Get(), "Param1", 0.5);
    EXPECT_EQ(DispatchGet(intersection.Get(), "Param1").AsDouble(), 0.5);
    // A refused put by name surfaces as EOleException, which carries the model's message and the
    // source class name.
    try {
        DispatchPut(intersection.Get(), "AdditionalParam", int32_t{2});
        ADD_FAILURE() << "a side switch of 2 must fail";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message, "Недопустимый дополнительный параметр засечки: 2 (допустимы 0 и 1)");
        EXPECT_EQ(e.Source, "KelvoSurvey.IntersectionAdditionalPoint");
    }
}
