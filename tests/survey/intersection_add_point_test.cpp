// Intersection points: their kinds and initial values, the constructions
// placed through the lazy position, the parameters derived back from a given
// position, the side switch that only takes 0 or 1, and their record in a
// book file. Coordinates are in a book with the default axes (X north,
// Y east) unless a case says otherwise.

#include "survey/intersection_add_point.h"

#include "foundation/streams/stream_values.h"
#include "platform/files/memory_stream.h"
#include "platform/files/stream_errors.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/measure_add_point.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {


bool IsNoPoint(const TModelPoint& P) { return std::isnan(P.X) && std::isnan(P.Y); }

class Intersection : public testing::Test {
protected:
    TGeodesyBook Book;
    TFieldTraverse* Traverse = Book.AddFieldTraverse();

    // A new intersection of kind Kind (0..8) in the traverse, with the given
    // range points (those beyond its count are left out).
    TIntersectionAddPoint* Make(int Kind, std::initializer_list<TModelPoint> Points = {})
    {
        auto* point = static_cast<TIntersectionAddPoint*>(
            AppendAdditionalPoint(std::make_unique<TIntersectionAddPoint>(Kind, Traverse, &Book)));
        int i = 0;
        for (const TModelPoint& p : Points)
            if (i < point->RangePointCount())
                point->SetRangePoint(i++, p);
        return point;
    }
};

#define EXPECT_AT(point, x, y)                            \
    do {                                                  \
        const TModelPoint p_ = (point)->GetPosition();    \
        EXPECT_NEAR(p_.X, (x), 1e-9);                     \
        EXPECT_NEAR(p_.Y, (y), 1e-9);                     \
    } while (0)

} // namespace

TEST_F(Intersection, KindsStartWithTheirRangePointsAndInitialValues)
{
    struct Case {
        int RangePoints;
        bool Param1Undefined;
        bool Param2Undefined;
        int Switch;
        IntersectionConstants Kind;
    };
    const Case cases[] = {
        {2, true, false, 1, IntersectionPolar},
        {2, false, false, 1, IntersectionLinear},
        {2, true, true, 0, IntersectionAngular},
        {2, false, false, 0, IntersectionRange},
        {3, false, false, 0, IntersectionParallel},
        {3, false, false, 0, IntersectionPerpendicularToRange},
        {2, false, false, 0, IntersectionPerpendicularFromRange},
        {4, false, false, 0, IntersectionCrossing},
        {3, true, true, 0, IntersectionInverseAngular},
    };
    for (int kind = 0; kind < 9; ++kind) {
        SCOPED_TRACE(kind);
        const Case& c = cases[kind];
        TIntersectionAddPoint point(kind, Traverse, &Book);
        EXPECT_EQ(point.GetIntersectionType(), kind);
        EXPECT_EQ(point.GetIntersectionKind(), c.Kind);
        EXPECT_EQ(point.RangePointCount(), c.RangePoints);
        EXPECT_EQ(IntersectionRangePointCount(kind), c.RangePoints);
        EXPECT_EQ(point.Param1 == UndefinedValue, c.Param1Undefined);
        EXPECT_EQ(std::isnan(point.Param1), !c.Param1Undefined);
        EXPECT_EQ(point.Param2 == UndefinedValue, c.Param2Undefined);
        EXPECT_EQ(std::isnan(point.Param2), !c.Param2Undefined);
        EXPECT_EQ(point.GetAdditionalParam(), c.Switch);
        for (int i = 0; i < c.RangePoints; ++i) {
            EXPECT_TRUE(IsNoPoint(point.GetRangePoint(i)));
            EXPECT_EQ(point.GetRangeLinkToPoint(i), nullptr);
        }
        EXPECT_TRUE(IsNoPoint(point.GetPosition()));
    }
    EXPECT_EQ(IntersectionTitle(0), "Полярная засечка");
    EXPECT_EQ(IntersectionTitle(8), "Обратная угловая засечка");
}

TEST_F(Intersection, UnknownKindIsRefusedBeforeAnIdentifierIsTaken)
{
    const int32_t lastId = Book.LastId;
    for (int kind : {-1, 9, 255}) {
        try {
            TIntersectionAddPoint point(kind, Traverse, &Book);
            FAIL() << kind;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, "Недопустимый тип засечки: " + std::to_string(kind));
        }
    }
    EXPECT_EQ(Book.LastId, lastId);
}

TEST_F(Intersection, PolarBothWays)
{
    TIntersectionAddPoint* p = Make(0, {{100, 0}, {0, 0}});
    p->SetParam1(std::numbers::pi / 2);
    p->SetParam2(10);
    EXPECT_AT(p, 0, 10);
    TIntersectionAddPoint* q = Make(0, {{100, 0}, {0, 0}});
    q->SetPosition({0, 10});
    EXPECT_NEAR(q->Param1, std::numbers::pi / 2, 1e-15);
    EXPECT_NEAR(q->Param2, 10, 1e-15);
}

TEST_F(Intersection, LinearBothWays)
{
    TIntersectionAddPoint* p = Make(1, {{0, 0}, {0, 10}});
    p->SetParam1(std::sqrt(50.0));
    p->SetParam2(std::sqrt(50.0));
    p->SetAdditionalParam(0);
    EXPECT_AT(p, -5, 5);
    p->SetAdditionalParam(1);
    EXPECT_AT(p, 5, 5);
    p->SetAdditionalParam(0);
    p->SetPosition({5, 5});
    EXPECT_EQ(p->GetAdditionalParam(), 1);
    p->SetParam2(2);  // 7.07 + 2 < 10
    EXPECT_TRUE(IsNoPoint(p->GetPosition()));
}

TEST_F(Intersection, AngularBothWays)
{
    TIntersectionAddPoint* p = Make(2, {{0, 0}, {0, 10}});
    p->SetParam1(std::numbers::pi / 4);
    p->SetParam2(std::numbers::pi / 4);
    EXPECT_AT(p, 5, 5);
    p->SetPosition({5, 5});
    EXPECT_NEAR(p->Param1, std::numbers::pi / 4, 1e-15);
    EXPECT_NEAR(p->Param2, -7 * std::numbers::pi / 4, 1e-15);
    TIntersectionAddPoint* vertical = Make(2, {{0, 0}, {10, 0}});
    vertical->SetParam1(0);
    vertical->SetParam2(0);
    EXPECT_TRUE(IsNoPoint(vertical->GetPosition()));
}

TEST_F(Intersection, RangeKeepsItsParametersOnTheRangeLength)
{
    TIntersectionAddPoint* p = Make(3, {{0, 0}, {0, 10}});
    p->SetParam1(4);
    EXPECT_AT(p, 0, 4);
    EXPECT_DOUBLE_EQ(p->Param2, 6);
    p->SetParam2(2);
    EXPECT_DOUBLE_EQ(p->Param1, 8);
    p->SetRangePoint(1, {0, 20});
    EXPECT_DOUBLE_EQ(p->Param1, 8);
    EXPECT_DOUBLE_EQ(p->Param2, 12);
    // A position off the line moves to its foot; behind range point 0 it
    // stays behind.
    p->SetPosition({3, 5});
    EXPECT_DOUBLE_EQ(p->Param1, 5);
    EXPECT_DOUBLE_EQ(p->Param2, 15);
    EXPECT_AT(p, 0, 5);
    p->SetPosition({0, -3});
    EXPECT_AT(p, 0, -3);
    EXPECT_DOUBLE_EQ(p->Param2, 23);
}

TEST_F(Intersection, ParallelAndPerpendicularToTheRange)
{
    TIntersectionAddPoint* parallel = Make(4, {{0, 0}, {10, 0}, {0, 5}});
    parallel->SetParam1(3);
    EXPECT_AT(parallel, 3, 5);
    TIntersectionAddPoint* foot = Make(5, {{0, 0}, {10, 0}, {4, 3}});
    EXPECT_AT(foot, 4, 0);
    // A given position stands until the point is invalidated.
    foot->SetPosition({7, 7});
    EXPECT_AT(foot, 7, 7);
    foot->Invalidate();
    EXPECT_AT(foot, 4, 0);
}

TEST_F(Intersection, PerpendicularFromTheRange)
{
    TIntersectionAddPoint* p = Make(6, {{0, 0}, {10, 0}});
    p->SetParam1(4);
    p->SetParam2(3);
    EXPECT_AT(p, 4, 3);  // right of the range line on the plan
    p->SetPosition({-4, 3});
    EXPECT_DOUBLE_EQ(p->Param1, -4);
    EXPECT_DOUBLE_EQ(p->Param2, 3);
    EXPECT_EQ(p->GetAdditionalParam(), 0);
    EXPECT_AT(p, -4, 3);
    p->SetPosition({2, -6});
    EXPECT_EQ(p->GetAdditionalParam(), 1);
    EXPECT_AT(p, 2, -6);
}

TEST_F(Intersection, CrossingOfTwoSegments)
{
    EXPECT_AT(Make(7, {{0, 0}, {10, 10}, {0, 10}, {10, 0}}), 5, 5);
    EXPECT_AT(Make(7, {{0, 5}, {10, 5}, {0, 0}, {10, 10}}), 5, 5);
    EXPECT_TRUE(IsNoPoint(Make(7, {{0, 0}, {10, 10}, {0, 5}, {10, 15}})->GetPosition()));
}

TEST_F(Intersection, InverseAngularBothWays)
{
    TIntersectionAddPoint* p = Make(8, {{10, 0}, {0, 10}, {-10, 0}});
    p->SetPosition({0, 0});
    EXPECT_NEAR(p->Param1, 3 * std::numbers::pi / 2, 1e-15);
    EXPECT_NEAR(p->Param2, 3 * std::numbers::pi / 2, 1e-15);
    p->Invalidate();
    EXPECT_AT(p, 0, 0);
    p->SetParam1(0);
    EXPECT_TRUE(IsNoPoint(p->GetPosition()));
    // Without range point 2 nothing is derived.
    TIntersectionAddPoint* q = Make(8, {{10, 0}, {0, 10}});
    q->SetPosition({0, 0});
    EXPECT_EQ(q->Param1, UndefinedValue);
}

// Every construction stands on range lines with a direction, the forward
// intersection on rays that meet in front of both instruments, and the
// resection on a station off the circle through its three range points;
// where they do not, the point has no position ("?" on the page, nothing in
// the exports). Beside each such case, the same construction on a proper
// base gives the point worked out by hand: A (1000, 1000), B (1000, 1200),
// C (1100, 1100), X north and Y east, angles in degrees.
TEST_F(Intersection, OnlyWhereTheMeasurementsGiveAPoint)
{
    const double deg = std::numbers::pi / 180;
    const TModelPoint A{1000, 1000}, B{1000, 1200}, C{1100, 1100}, E{1100, 1000}, F{1200, 1250};
    const TModelPoint none{NaN, NaN};
    struct Case {
        const char* What;
        int Kind;  // IntersectionConstants less 3; -1 a point by measurements
        std::vector<TModelPoint> Points;
        double Param1, Param2;  // a measured point: horizontal angle, length
        int Side;
        TModelPoint Expected;
    };
    const Case cases[] = {
        // Polar from A, 31° counter-clockwise on the plan from the east
        // towards B: the bearing 59°, 100 m: A + 100 (cos 59°, sin 59°).
        {"polar A-A", 0, {A, A}, 31 * deg, 100, 0, none},
        {"polar A-B", 0, {A, B}, 31 * deg, 100, 0, {1051.5038, 1085.7167}},
        // 150 m from A and 100 m from B: 131.25 m along the base and
        // sqrt(150^2 - 131.25^2) = 72.6184 m to its right, the south.
        {"linear A-A", 1, {A, A}, 100, 100, 0, none},
        {"linear A-B", 1, {A, B}, 150, 100, 0, {927.3816, 1131.25}},
        // 60° at A and 50° at B: A to the point 200 sin 50° / sin 70°
        // = 163.0417 m on the bearing 30°. 100° and 100° part.
        {"angular A-A", 2, {A, A}, 60 * deg, 50 * deg, 0, none},
        {"angular 100° + 100°", 2, {A, B}, 100 * deg, 100 * deg, 0, none},
        {"angular A-B", 2, {A, B}, 60 * deg, 50 * deg, 0, {1141.1981, 1081.5207}},
        {"range A-A", 3, {A, A}, 60, NaN, 0, none},
        {"range A-B", 3, {A, B}, 60, NaN, 0, {1000, 1060}},
        {"parallel A-A from B", 4, {A, A, B}, 50, NaN, 0, none},
        {"parallel A-B from C", 4, {A, B, C}, 50, NaN, 0, {1100, 1150}},
        {"perpendicular to A-A", 5, {A, A, C}, NaN, NaN, 0, none},
        {"perpendicular to A-B", 5, {A, B, C}, NaN, NaN, 0, {1000, 1100}},
        // 60 m along, 30 m to the left of an eastward base: north.
        {"perpendicular from A-A", 6, {A, A}, 60, 30, 1, none},
        {"perpendicular from A-B", 6, {A, B}, 60, 30, 1, {1030, 1060}},
        // A-C is X - 1000 = Y - 1000, B-E is X = 1000 + (1200 - Y) / 2:
        // Y = 1600 / 1.5.
        {"crossing A-A with B-E", 7, {A, A, B, E}, NaN, NaN, 0, none},
        {"crossing A-C with B-B", 7, {A, C, B, B}, NaN, NaN, 0, none},
        {"crossing A-C with B-E", 7, {A, C, B, E}, NaN, NaN, 0, {1066.6667, 1066.6667}},
        // The angles that (1120, 1080) sees, counter-clockwise on the plan:
        // from A to B 78.690068°, from B to F 70.201124°.
        {"resection A-A-F", 8, {A, A, F}, 78.690068 * deg, 70.201124 * deg, 0, none},
        {"resection A-B-F", 8, {A, B, F}, 78.690068 * deg, 70.201124 * deg, 0, {1120, 1080}},
        // B, C and A lie on the circle around (1000, 1100) of radius 100,
        // BA a diameter: every point of its arc from A to B, (900, 1100)
        // among them, sees B to C and C to A under 45° each. Under 30°
        // each the station lies on the line Y = 1100 through C, where
        // tan 30° = 100 / (1000 - X): X = 1000 - 100 sqrt 3. Under
        // 45°00'01" each it lies there with 1000 - X = 100 / tan 45°00'01",
        // a millimetre inside the circle.
        {"resection B-C-A on their circle", 8, {B, C, A}, 45 * deg, 45 * deg, 0, none},
        {"resection B-C-A inside their circle", 8, {B, C, A}, 30 * deg, 30 * deg, 0, {826.7949, 1100}},
        {"resection B-C-A a millimetre off their circle", 8, {B, C, A}, (45 + 1 / 3600.) * deg,
         (45 + 1 / 3600.) * deg, 0, {900.0010, 1100}},
        // Standing on A, aiming at C (bearing 45°), 30° and 100 m: the
        // bearing 75°.
        {"measured aiming at A", -1, {A, A}, 30 * deg, 100, 0, none},
        {"measured aiming at C", -1, {C, A}, 30 * deg, 100, 0, {1025.8819, 1096.5926}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TRangeAddPoint* point;
        if (c.Kind < 0) {
            auto* measured = static_cast<TMeasureAddPoint*>(
                AppendAdditionalPoint(std::make_unique<TMeasureAddPoint>(Traverse, &Book)));
            measured->SetRangePoint(0, c.Points[0]);
            measured->SetRangePoint(1, c.Points[1]);
            measured->SetHorzAngle(c.Param1);
            measured->Length = c.Param2;
            measured->Invalidate();
            point = measured;
        } else {
            TIntersectionAddPoint* intersection = Make(c.Kind);
            for (size_t i = 0; i < c.Points.size(); ++i)
                intersection->SetRangePoint(int(i), c.Points[i]);
            intersection->SetAdditionalParam(c.Side);
            intersection->SetParam1(c.Param1);
            if (!std::isnan(c.Param2))
                intersection->SetParam2(c.Param2);
            point = intersection;
        }
        const TModelPoint p = point->GetPosition();
        if (IsNoPoint(c.Expected)) {
            EXPECT_TRUE(IsNoPoint(p)) << p.X << ", " << p.Y;
        } else {
            EXPECT_NEAR(p.X, c.Expected.X, 1e-4);
            EXPECT_NEAR(p.Y, c.Expected.Y, 1e-4);
        }
    }
    // A range without length has no rest either.
    TIntersectionAddPoint* collapsed = Make(3, {A, A});
    collapsed->SetParam1(60);
    EXPECT_TRUE(std::isnan(collapsed->Param2));
    // A position given on a base without direction is not kept: nothing
    // places it there.
    TIntersectionAddPoint* polar = Make(0, {A, A});
    polar->SetParam1(31 * deg);
    polar->SetParam2(100);
    polar->SetPosition({1051.5, 1085.7});
    EXPECT_TRUE(IsNoPoint(polar->GetPosition()));
    EXPECT_EQ(polar->Param1, 31 * deg);
}

TEST_F(Intersection, SetPositionDerivesParametersThatGiveThePositionBack)
{
    const TModelPoint target{6065188.141, 4311931.538};
    const TModelPoint r0{6065123.456, 4312345.678}, r1{6065500.0, 4312100.0},
        r2{6065310.25, 4312620.125}, r3{6064980.5, 4312050.75};
    struct Case {
        int Kind;
        bool KeepsGiven;  // the given position stands until invalidated
    };
    const Case cases[] = {{0, true}, {1, true}, {2, true}, {6, false}, {8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        TIntersectionAddPoint* p = Make(c.Kind, {r0, r1, r2, r3});
        p->GetPosition();
        p->SetPosition(target);
        EXPECT_EQ(p->Dirty, !c.KeepsGiven);
        p->Invalidate();
        const TModelPoint back = p->GetPosition();
        EXPECT_NEAR(back.X, target.X, 1e-6);
        EXPECT_NEAR(back.Y, target.Y, 1e-6);
    }
    // The range kind reproduces a position on its range line.
    TIntersectionAddPoint* range = Make(3, {r0, r1});
    const TModelPoint onLine{r0.X + 0.3 * (r1.X - r0.X), r0.Y + 0.3 * (r1.Y - r0.Y)};
    range->SetPosition(onLine);
    EXPECT_NEAR(range->GetPosition().X, onLine.X, 1e-6);
    EXPECT_NEAR(range->GetPosition().Y, onLine.Y, 1e-6);
}

TEST_F(Intersection, SetPositionWithUnknownRangePointsOnlyStores)
{
    TIntersectionAddPoint* p = Make(1, {{0, 0}});
    p->GetPosition();
    p->SetPosition({3, 4});
    EXPECT_TRUE(std::isnan(p->Param1));
    EXPECT_EQ(p->GetPosition().X, 3);
}

TEST_F(Intersection, ConstructionsWorkInTheBooksAxes)
{
    // With X to the right and Y up the right of an eastward line is south.
    Book.SetSystemAxes(saXright_Yup);
    TIntersectionAddPoint* p = Make(1, {{0, 0}, {10, 0}});
    p->SetParam1(std::sqrt(50.0));
    p->SetParam2(std::sqrt(50.0));
    p->SetAdditionalParam(0);
    EXPECT_AT(p, 5, -5);
}

TEST_F(Intersection, SideSwitchTakesOnlyZeroOrOne)
{
    TIntersectionAddPoint* p = Make(1, {{0, 0}, {0, 10}});
    p->SetParam1(std::sqrt(50.0));
    p->SetParam2(std::sqrt(50.0));
    p->GetPosition();
    for (int value : {2, 255, -1, 256}) {
        try {
            p->SetAdditionalParam(value);
            FAIL() << value;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, "Недопустимый дополнительный параметр засечки: " +
                                     std::to_string(value) + " (допустимы 0 и 1)");
        }
        EXPECT_EQ(p->GetAdditionalParam(), 1);
        EXPECT_FALSE(p->Dirty);
    }
    EXPECT_NO_THROW(TIntersectionAddPoint::CheckAdditionalParam(0));
    EXPECT_THROW(TIntersectionAddPoint::CheckAdditionalParam(7), Exception);
}

// The book file record ------------------------------------------------------

namespace {

// The size of the geo point record of a point with an empty number and
// description: version, Id, X, Y, number, height, kind code, description.
constexpr int64_t GeoRecordSize = 4 + 4 + 16 + 4 + 8 + 4 + 4;

} // namespace

TEST_F(Intersection, RecordKeepsKindParametersSwitchAndRangePoints)
{
    TIntersectionAddPoint* source = Make(6, {{1.5, NaN}, {-2, 3}});
    source->SetParam1(4);
    source->SetParam2(UndefinedValue);
    source->SetAdditionalParam(1);
    source->SetRangeLinkToPoint(1, Traverse->BeginPoint.get());
    source->Position = {7, 8};
    TMemoryStream stream;
    source->SaveToStream(stream);
    EXPECT_EQ(stream.GetSize(), GeoRecordSize + (4 + 1 + 2 * 20) + (4 + 1 + 8 + 8 + 1));

    TIntersectionAddPoint loaded(0, Traverse, nullptr);
    loaded.Dirty = true;
    stream.SetPosition(0);
    loaded.LoadFromStream(stream);
    EXPECT_EQ(stream.GetPosition(), stream.GetSize());
    EXPECT_EQ(loaded.Id, source->Id);
    EXPECT_FALSE(loaded.Dirty);
    EXPECT_EQ(loaded.GetIntersectionType(), 6);
    EXPECT_EQ(loaded.RangePointCount(), 2);
    EXPECT_EQ(loaded.Param1, 4);
    EXPECT_EQ(std::bit_cast<uint64_t>(loaded.Param2), std::bit_cast<uint64_t>(UndefinedValue));
    EXPECT_EQ(loaded.GetAdditionalParam(), 1);
    EXPECT_EQ(loaded.Position.X, 7);
    EXPECT_EQ(loaded.GetRangePoint(0).X, 1.5);
    EXPECT_EQ(std::bit_cast<uint64_t>(loaded.GetRangePoint(0).Y), std::bit_cast<uint64_t>(NaN));
    // Links stay identifiers until the book resolves them.
    EXPECT_EQ(loaded.GetRangeLinkToPoint(1), nullptr);
    loaded.ResolveStoredLinks([&](int32_t id) -> TCustomGeoPoint* {
        return id == Traverse->BeginPoint->Id ? Traverse->BeginPoint.get() : nullptr;
    });
    EXPECT_EQ(loaded.GetRangeLinkToPoint(1), Traverse->BeginPoint.get());
    EXPECT_EQ(loaded.GetRangeLinkToPoint(0), nullptr);
    EXPECT_FALSE(loaded.Dirty);
}

TEST_F(Intersection, DamagedRecordsAreRefused)
{
    TIntersectionAddPoint* source = Make(0, {{1, 2}, {3, 4}});
    TMemoryStream stream;
    source->SaveToStream(stream);
    const int64_t size = stream.GetSize();
    const int64_t kindAt = size - 18;  // kind, Param1, Param2, switch
    const int64_t switchAt = size - 1;
    struct Case {
        int64_t Offset;
        uint8_t Value;
        const char* What;
    };
    // Like every damaged byte of a book file, each fails with the stream's
    // read error.
    const Case cases[] = {
        {switchAt, 2, "switch 2"},
        {switchAt, 255, "switch 255"},
        {kindAt, 9, "kind 9"},
        {kindAt, 7, "kind 7"},  // a crossing has four range points, not two
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TMemoryStream damaged;
        damaged.WriteBuffer(stream.Memory(), static_cast<int32_t>(size));
        damaged.Memory()[c.Offset] = c.Value;
        damaged.SetPosition(0);
        TIntersectionAddPoint loaded(1, Traverse, nullptr);
        try {
            loaded.LoadFromStream(damaged);
            FAIL();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, StreamReadErrorText);
        }
        // The point stays a whole linear intersection.
        EXPECT_EQ(loaded.GetIntersectionType(), 1);
        EXPECT_EQ(loaded.RangePointCount(), 2);
    }
}

TEST_F(Intersection, NewerRecordVersionIsRefused)
{
    TIntersectionAddPoint* source = Make(2);
    TMemoryStream stream;
    source->SaveToStream(stream);
    stream.Memory()[stream.GetSize() - 22] = 2;  // the intersection part's version
    stream.SetPosition(0);
    TIntersectionAddPoint loaded(2, Traverse, nullptr);
    try {
        loaded.LoadFromStream(stream);
        FAIL();
    } catch (const EVersionMismatch& e) {
        EXPECT_NE(e.Message.find("засечка"), std::string::npos) << e.Message;
    }
}
