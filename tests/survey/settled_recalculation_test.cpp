// After a change to a traverse every point of the book stands where its
// measurements from its base points put it: the pickets and additional
// points on every station of the changed traverse (the closures move the
// stations before the changed one too), those of other traverses standing
// on its stations whichever comes first in the book, and the book as saved
// right after the change.

#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/intersection_add_point.h"

#include "angle_units.h"
#include "settled_book.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// A closed traverse (it returns to its begin point B with B's orientation
// on A0): a hexagon of 100 m sides, with 12" too much at S2 and 4 cm too
// much on the leg into S3, so that each closure moves every station.
// Right-hand angles: 210 degrees at B, 120 at S1 to S5, 270 at the end.
TFieldTraverse* AddHexagon(TGeodesyBook& Book, const std::string& Name)
{
    TFieldTraverse* t = Book.AddFieldTraverse();
    t->Name = Name;
    t->SetFieldTraverseType(FieldTraverseClosed);
    for (int i = 0; i < 5; ++i)
        t->AddStation();
    t->AimingBeginPoint->Position = {1000, 800};
    t->BeginPoint->Position = {1000, 1000};
    t->BeginPoint->Height = 100;
    TTraversePoint* standing = t->BeginPoint.get();
    for (int i = 0; i < 6; ++i) {
        TTraversePoint* s = t->Stations[i].get();
        if (i < 5)
            s->SetNumber(std::to_string(i + 1));
        s->HorzAngle = i == 0 ? Deg(210) : i == 2 ? Deg(120, 0, 12) : Deg(120);
        s->Length = i == 2 ? 100.04 : 100;
        s->VertAngle = Deg(0, 10 * i, 0);
        s->VaneHeight = 1.5;
        standing->InstrumentHeight = 1.45;
        standing = s;
    }
    t->AimingEndPoint->HorzAngle = Deg(270);
    return t;
}

// A picket survey standing on Standing, oriented on Aiming, with two pickets.
TSurvey* AddSurvey(TFieldTraverse& Traverse, TCustomGeoPoint* Standing, TCustomGeoPoint* Aiming)
{
    TSurvey* survey = Traverse.AddSurvey();
    survey->SetFromStation(Standing);
    survey->AimingStation = Aiming;
    survey->InstrumentHeight = 1.5;
    const double pickets[][3] = {{45, 30.5, 1}, {300, 12.25, -2}};
    for (const auto& p : pickets) {
        TSurveyPoint* picket = survey->AddSurveyPoint();
        picket->HorzAngle = Deg(p[0]);
        picket->Length = p[1];
        picket->VertAngle = Deg(p[2]);
        picket->VaneHeight = 2;
    }
    return survey;
}

// An additional point of Traverse of the intersection kind Kind on the given
// stations, with its two parameters.
void AddIntersection(TFieldTraverse& Traverse, int Kind, std::initializer_list<TCustomGeoPoint*> On,
                     double Param1, double Param2)
{
    auto point = std::make_unique<TIntersectionAddPoint>(Kind, &Traverse, Traverse.Book);
    int i = 0;
    for (TCustomGeoPoint* station : On)
        point->SetRangeLinkToPoint(i++, station);
    point->SetParam1(Param1);
    point->SetParam2(Param2);
    AppendAdditionalPoint(std::move(point));
}

// The hexagon with a survey on S2 oriented on S1, a forward intersection
// on S3 and S4 and a resection on S1, S3 and S5, all settled.
struct HexagonBook : ::testing::Test {
    TGeodesyBook Book;
    TFieldTraverse* T = AddHexagon(Book, "Ход № 1");
    void SetUp() override
    {
        AddSurvey(*T, T->Stations[1].get(), T->Stations[0].get());
        AddIntersection(*T, 2, {T->Stations[2].get(), T->Stations[3].get()}, Deg(40), Deg(50));
        AddIntersection(*T, 8, {T->Stations[0].get(), T->Stations[2].get(), T->Stations[4].get()}, Deg(120),
                        Deg(120));
        RecalculateWholeBook(Book);
        ExpectSettled(Book);
    }
};

// Each change as the window makes it: the value, then the recalculation of
// the traverse from the changed point.
TEST_F(HexagonBook, EveryChangeLeavesTheBookSettled)
{
    struct Case {
        const char* What;
        std::function<TCustomGeoPoint*(TFieldTraverse&)> Change;
    };
    const Case cases[] = {
        {"the leg into S5 0.5 m longer",
         [](TFieldTraverse& t) {
             t.Stations[4]->SetLength(t.Stations[4]->Length + 0.5);
             return t.Stations[4].get();
         }},
        {"the angle at S4 half a minute larger",
         [](TFieldTraverse& t) {
             t.Stations[4]->SetHorzAngle(t.Stations[4]->GetHorzAngle() + Deg(0, 0, 30));
             return t.Stations[4].get();
         }},
        {"the last leg's vane height",
         [](TFieldTraverse& t) {
             t.Stations[5]->SetVaneHeight(1.2);
             return t.Stations[5].get();
         }},
        {"the begin point moved",
         [](TFieldTraverse& t) {
             t.BeginPoint->SetPosition({1010, 1005});
             return t.BeginPoint.get();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The picket on S2, before S2 in the traverse, moves with it.
        const TSurveyPoint& picket = *T->Surveys[0]->SurveyPoints[0];
        const double x = picket.Position.X;
        const double h = picket.Height;
        T->Recalculate(c.Change(*T));
        ExpectSettled(Book);
        EXPECT_TRUE(picket.Position.X != x || picket.Height != h);
    }
}

// A survey of another traverse standing on station "1" of the hexagon and
// oriented on its begin point follows the station, whether the hexagon
// comes before its traverse in the book or after it.
TEST(SurveyOnAnotherTraversesStation, FollowsTheStationInEitherOrder)
{
    for (const bool stationFirst : {true, false}) {
        SCOPED_TRACE(stationFirst ? "the station's traverse first" : "the survey's traverse first");
        TGeodesyBook book;
        TFieldTraverse* other = nullptr;
        TFieldTraverse* hexagon = nullptr;
        if (stationFirst)
            hexagon = AddHexagon(book, "Ход № 1");
        other = book.AddFieldTraverse();
        other->Name = "Ход № 2";
        other->SetFieldTraverseType(FieldTraverseHanging);
        other->AimingBeginPoint->Position = {0, 0};
        other->BeginPoint->Position = {0, 100};
        if (!stationFirst)
            hexagon = AddHexagon(book, "Ход № 1");
        TSurvey* survey = AddSurvey(*other, hexagon->Stations[0].get(), hexagon->BeginPoint.get());
        RecalculateWholeBook(book);
        ExpectSettled(book);

        const double before = survey->SurveyPoints[0]->Position.Y;
        hexagon->Stations[0]->SetLength(120);
        hexagon->Recalculate(hexagon->Stations[0].get());
        ExpectSettled(book);
        EXPECT_GT(survey->SurveyPoints[0]->Position.Y, before + 10);

        hexagon->BeginPoint->SetPosition({1020, 1000});
        hexagon->Recalculate(hexagon->BeginPoint.get());
        ExpectSettled(book);
    }
}

} // namespace
