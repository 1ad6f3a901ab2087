// Adding and deleting stations on the model: numbering, the end row taken
// over by a new station, every case of a deletion and the reference
// questions on the way.

#include "editor/pages/station_editing.h"
#include "foundation/numbers/values.h"
#include "platform/system/exceptions.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"

#include "scripted_responder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Angles are stored in radians; the tests write them in degrees through this.
double Deg(double Degrees) { return Degrees * M_PI / 180; }

// Appending turns the only element, station 0, into a visible station numbered after the begin
// point, while the new element becomes the leg into the end point.
TEST(StationEditing, NumbersTheNewVisibleStationAfterItsSource)
{
    struct NumberCase {
        const char* Begin;
        const char* Expected;
    };
    // Surrounding spaces are ignored (" 12 " gives "13"), and a begin number that is not a number,
    // or is empty, restarts at "1".
    for (const NumberCase c : {NumberCase{"5", "6"}, NumberCase{"A", "1"}, NumberCase{" 12 ", "13"}, NumberCase{"", "1"}}) {
        TGeodesyBook book;
        TFieldTraverse* t = book.AddFieldTraverse();
        t->BeginPoint->SetNumber(c.Begin);
        ASSERT_EQ(t->GetStationCount(), 1);
        TTraversePoint* p = AppendTraverseStation(*t);
        EXPECT_EQ(t->GetStationCount(), 2);
        EXPECT_EQ(t->GetStation(1), p);
        EXPECT_EQ(t->GetStation(0)->Number, c.Expected) << "begin '" << c.Begin << "'";
        EXPECT_EQ(t->EndPoint->GetSourceStation(), p);
    }
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    t->BeginPoint->SetNumber("5");
    AppendTraverseStation(*t);
    // The second append numbers station 1 from station 0's "6", giving "7", so numbering follows
    // the previous station.
    AppendTraverseStation(*t);
    EXPECT_EQ(t->GetStation(1)->Number, "7");
}

// The new station takes over the end row's angle and instrument height in
// every type; a known end point keeps its name and kind, while the last
// point reached by a hanging traverse hands its kind on to the station it
// becomes and leaves the new end unnamed.
TEST(StationEditing, TheNewStationTakesOverTheEndRow)
{
    for (const FieldTraverseConstants type : {FieldTraverseOpened, FieldTraverseLocked, FieldTraverseClosed,
                                              FieldTraverseWithoutAdjoining, FieldTraverseHanging}) {
        SCOPED_TRACE(type);
        TGeodesyBook book;
        TFieldTraverse* t = book.AddFieldTraverse();
        t->SetFieldTraverseType(type);
        TTraversePoint* s = t->GetStation(0);
        TTraversePoint* end = t->EndPoint.get();
        TTraversePoint* aimingEnd = t->AimingEndPoint.get();
        aimingEnd->HorzAngle = Deg(123);
        // Only the station standing on the end point keeps its instrument height; the new element
        // and the end point both lose theirs.
        s->InstrumentHeight = 1.55;  // the instrument set up on the end point
        end->InstrumentHeight = 1.55;
        end->KindCode = 7;
        end->KindDescription = "Репер";
        end->SetNumber("E");

        // The angle at the end moves from the aiming end point onto the new element and is left
        // undefined on the aiming end.
        TTraversePoint* p = AppendTraverseStation(*t);
        EXPECT_NEAR(p->GetHorzAngle(), Deg(123), 1e-12);
        EXPECT_TRUE(IsUndefined(aimingEnd->HorzAngle));
        EXPECT_EQ(s->InstrumentHeight, 1.55);
        EXPECT_TRUE(std::isnan(p->InstrumentHeight));
        EXPECT_TRUE(std::isnan(end->InstrumentHeight));
        EXPECT_TRUE(std::isnan(end->GetInstrumentHeight()));
        const bool known = type != FieldTraverseHanging;
        EXPECT_EQ(s->KindCode, known ? -1 : 7);
        EXPECT_EQ(s->KindDescription, known ? "" : "Репер");
        EXPECT_EQ(end->KindCode, known ? 7 : -1);
        EXPECT_EQ(end->KindDescription, known ? "Репер" : "");
        EXPECT_EQ(end->Number, known ? "E" : "");
    }
}

// A traverse of four elements (stations "1", "2", "3" and the leg into the
// end point) after a first traverse whose points refer to it.
struct DeletionBook {
    TGeodesyBook Book;
    TFieldTraverse* Other = Book.AddFieldTraverse();
    TFieldTraverse* T = Book.AddFieldTraverse();
    // Set in the constructor to stand on station "1", so tests can follow where a deletion moves
    // it.
    TSurvey* OwnSurvey = nullptr;

    DeletionBook()
    {
        T->Name = "Ход";
        for (int i = 0; i < 3; ++i)
            T->AddStation();
        for (int i = 0; i < 3; ++i)
            T->GetStation(i)->SetNumber(std::to_string(i + 1));
        OwnSurvey = T->AddSurvey();
        OwnSurvey->SetFromStation(T->GetStation(0));
    }
    // The elements in order as raw pointers, so a test can compare identities before and after a
    // deletion.
    std::vector<TTraversePoint*> Elements() const
    {
        std::vector<TTraversePoint*> list;
        for (const auto& s : T->Stations)
            list.push_back(s.get());
        return list;
    }
};

// After the begin point's pair each element takes two rows: element = row / 2 - 1 in integer
// division, so row 8 gives 3 and rows 0 and 1 give -1.
TEST(StationEditing, RowsMapToElements)
{
    const int rows[] = {0, 1, 2, 3, 4, 5, 8};
    const int expected[] = {-1, -1, 0, 0, 1, 1, 3};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(StationOfRow(rows[i]), expected[i]) << rows[i];
}

TEST(StationEditing, DeletingTheBeginRowsLetsTheBeginPointTakeStationZerosPlace)
{
    DeletionBook b;
    const auto before = b.Elements();
    // Step -1 stands for the begin rows: element 0 goes, and both its successor and the survey on
    // it are handed to the begin point.
    DeleteTraverseStationStep(*b.T, -1);
    EXPECT_EQ(b.Elements(), (std::vector<TTraversePoint*>{before[1], before[2], before[3]}));
    EXPECT_EQ(before[1]->GetSourceStation(), b.T->BeginPoint.get());
    EXPECT_EQ(b.OwnSurvey->GetFromStation(), b.T->BeginPoint.get());
}

TEST(StationEditing, DeletingAnInnerStationAsksAboutItsReferences)
{
    DeletionBook b;
    TSurvey* foreign = b.Book.AddFieldTraverse()->AddSurvey();
    const auto before = b.Elements();
    // A survey of a third traverse stands on station "2", so its deletion raises one reference
    // question.
    foreign->SetFromStation(before[1]);
    TScriptedResponder responder;
    // The queued Yes lets the deletion go on; the foreign survey loses its station, while station
    // "3" is re-sourced from station "1".
    responder.Answers.push_back({.Result = mrYes, .Fields = {}});
    DeleteTraverseStationStep(*b.T, 1);
    EXPECT_EQ(responder.Requests.size(), 1u);
    EXPECT_EQ(b.Elements(), (std::vector<TTraversePoint*>{before[0], before[2], before[3]}));
    EXPECT_EQ(before[2]->GetSourceStation(), before[0]);
    EXPECT_EQ(foreign->GetFromStation(), nullptr);
}

TEST(StationEditing, DeletingTheLastStationMakesThePreviousOneTheEnd)
{
    struct EndCase {
        FieldTraverseConstants Type;
        bool KeepsLink;
    };
    for (const EndCase c : {EndCase{FieldTraverseOpened, false}, EndCase{FieldTraverseWithoutAdjoining, false},
                            EndCase{FieldTraverseHanging, false}, EndCase{FieldTraverseClosed, true}}) {
        DeletionBook b;
        b.T->SetFieldTraverseType(c.Type);
        TTraversePoint* end = b.T->EndPoint.get();
        end->SetLinkedPoint(b.Other->GetStation(0));
        const auto before = b.Elements();
        // The end's orientation as a direction angle: 30 degrees; the new
        // last leg runs at 250 degrees. The angle at the new end is
        // 180 - 30 + 250 = 400, that is 40 degrees.
        b.T->IsAimingDirAngle = true;
        b.T->AimingEndPoint->DirAngle = Deg(30);
        before[2]->DirAngle = Deg(250);
        // Step 3 is the leg into the end point; the end point then takes station "3" as its source
        // and its number.
        DeleteTraverseStationStep(*b.T, 3);
        EXPECT_EQ(b.Elements(), (std::vector<TTraversePoint*>{before[0], before[1], before[2]}));
        EXPECT_EQ(end->GetSourceStation(), before[2]);
        EXPECT_EQ(end->Number, "3");
        EXPECT_NEAR(b.T->AimingEndPoint->GetHorzAngle(), Deg(40), 1e-12) << c.Type;
        // Only the closed type keeps the end point's link to the other traverse.
        EXPECT_EQ(end->GetLinkedPoint() != nullptr, c.KeepsLink) << c.Type;
    }
}

TEST(StationEditing, WithoutAnEndOrientationTheDeletedStationsAngleMovesToTheEnd)
{
    DeletionBook b;
    // With no end orientation given, the deleted element's 95° angle is carried to the aiming end
    // point.
    b.T->GetStation(3)->HorzAngle = Deg(95);
    DeleteTraverseStationStep(*b.T, 3);
    EXPECT_NEAR(b.T->AimingEndPoint->GetHorzAngle(), Deg(95), 1e-12);
}

TEST(StationEditing, SelectedRowPairsOutsideTheListAreSkippedAndOneStationStays)
{
    // The begin point's pair 0 deletes nothing: station "1" of pair 1 and
    // its survey stay.
    DeletionBook b;
    auto before = b.Elements();
    // These are row pairs: pair p names element p - 1, so 3 deletes station "3" while 9 and -3 are
    // skipped; true reports a deletion.
    EXPECT_TRUE(DeleteSelectedTraverseStations(*b.T, {9, 3, 0, -3}));
    EXPECT_EQ(b.Elements(), (std::vector<TTraversePoint*>{before[0], before[1], before[3]}));
    EXPECT_EQ(b.OwnSurvey->GetFromStation(), before[0]);
    // Pair 0 alone, the begin point's, deletes nothing and returns false.
    EXPECT_FALSE(DeleteSelectedTraverseStations(*b.T, {0}));
    EXPECT_EQ(b.T->GetStationCount(), 3);

    DeletionBook all;
    before = all.Elements();
    // Pairs 1 to 4 name every element and 5 is outside, yet before[0] still stays.
    EXPECT_TRUE(DeleteSelectedTraverseStations(*all.T, {1, 2, 3, 4, 5}));
    EXPECT_EQ(all.Elements(), (std::vector<TTraversePoint*>{before[0]}));

    DeletionBook stale;
    // With every pair outside the list nothing changes and false is returned.
    EXPECT_FALSE(DeleteSelectedTraverseStations(*stale.T, {7, 12}));
    EXPECT_EQ(stale.T->GetStationCount(), 4);
}

TEST(StationEditing, CancelInAReferenceQuestionChangesNothing)
{
    DeletionBook b;
    const auto before = b.Elements();
    b.Other->BeginPoint->SetLinkedPoint(before[1]);
    TScriptedResponder responder;
    // Cancel makes the step throw EAbort before any change, so the elements, the other traverse's
    // link and station "3"'s source all stay.
    responder.Answers.push_back({.Result = mrCancel, .Fields = {}});
    EXPECT_THROW(DeleteTraverseStationStep(*b.T, 1), EAbort);
    EXPECT_EQ(b.Elements(), before);
    EXPECT_EQ(b.Other->BeginPoint->GetLinkedPoint(), before[1]);
    EXPECT_EQ(before[2]->GetSourceStation(), before[1]);
}

} // namespace
