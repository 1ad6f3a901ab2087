// After a change to a traverse every point of the book stands where its
// measurements from its base points put it: the pickets and additional
// points on every station of the changed traverse (the closures move the
// stations before the changed one too), those of other traverses standing
// on its stations whichever comes first in the book, and the book as saved
// right after the change.

#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include "angle_units.h"
#include "hexagon_book.h"
#include "settled_book.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The picketed hexagon, settled.
struct HexagonBook : ::testing::Test {
    TGeodesyBook Book;
    TFieldTraverse* T = AddPicketedHexagon(Book, "Ход № 1");
    void SetUp() override
    {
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
        TSurvey* survey = AddPicketSurvey(*other, hexagon->Stations[0].get(), hexagon->BeginPoint.get());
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
