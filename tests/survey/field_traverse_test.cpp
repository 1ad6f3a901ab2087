// Field traverses: construction, the five types and how they wire the end
// points, the lists of points.

#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include "platform/system/exceptions.h"

#include "angle_units.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A point is unset when both coordinates are NaN.
bool IsNanPoint(const TModelPoint& p) { return std::isnan(p.X) && std::isnan(p.Y); }

} // namespace

// The book numbers traverse names by their count and hands out ids from LastId in the order the
// points are created. The second traverse therefore takes ids 6 to 10.
TEST(FieldTraverse, NewTraverse)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    EXPECT_EQ(t->Name, "Ход № 1");
    EXPECT_EQ(t->GetStationCount(), 1);  // the leg into the end point only
    EXPECT_EQ(t->BeginPoint->GetNextPoint(), t->EndPoint.get());
    // Identifiers in the order of creation.
    EXPECT_EQ(t->AimingBeginPoint->Id, 1);
    EXPECT_EQ(t->BeginPoint->Id, 2);
    EXPECT_EQ(t->Stations[0]->Id, 3);
    EXPECT_EQ(t->EndPoint->Id, 4);
    EXPECT_EQ(t->AimingEndPoint->Id, 5);
    EXPECT_EQ(book.LastId, 5);
    // Roles and sources.
    EXPECT_EQ(t->AimingBeginPoint->Role, prAimingBeginPoint);
    EXPECT_EQ(t->BeginPoint->Role, prBeginPoint);
    EXPECT_EQ(t->Stations[0]->Role, prStation);
    EXPECT_EQ(t->EndPoint->Role, prEndPoint);
    EXPECT_EQ(t->AimingEndPoint->Role, prAimingEndPoint);
    EXPECT_EQ(t->BeginPoint->GetSourceStation(), t->AimingBeginPoint.get());
    EXPECT_EQ(t->Stations[0]->GetSourceStation(), t->BeginPoint.get());
    EXPECT_EQ(t->EndPoint->GetSourceStation(), t->Stations[0].get());
    EXPECT_EQ(t->AimingEndPoint->GetSourceStation(), t->EndPoint.get());
    EXPECT_EQ(t->BeginPoint->GetDisplayName(), "Начальная точка стояния");
    EXPECT_EQ(t->AimingBeginPoint->GetDisplayName(), "Начальная точка наведения");
    EXPECT_EQ(t->EndPoint->GetDisplayName(), "Конечная точка стояния");
    EXPECT_EQ(t->AimingEndPoint->GetDisplayName(), "Конечная точка наведения");
    // A number that is blank or only spaces falls back to the role's text. Any other number is
    // shown exactly as set, spaces included.
    t->BeginPoint->SetNumber("   ");
    EXPECT_EQ(t->BeginPoint->GetDisplayName(), "Начальная точка стояния");
    t->BeginPoint->SetNumber(" Rp 7 ");
    EXPECT_EQ(t->BeginPoint->GetDisplayName(), " Rp 7 ");
    // Defaults.
    EXPECT_EQ(t->GetFieldTraverseType(), FieldTraverseOpened);
    EXPECT_FALSE(t->IsAimingDirAngle);
    EXPECT_FALSE(t->AnglesAreLeft);
    EXPECT_TRUE(t->Visible);
    EXPECT_FALSE(t->FixedXYZ);
    EXPECT_TRUE(std::isnan(t->AbsLengthDiscrepancy));
    // The angle discrepancy starts as UndefinedValue, while the other discrepancies start as NaN.
    EXPECT_EQ(t->AngleDiscrepancy, UndefinedValue);
    EXPECT_TRUE(std::isnan(t->HeightDiscrepancy));
    EXPECT_TRUE(std::isnan(t->RelativeLengthDiscrepancy));
    EXPECT_EQ(t->AngleDiscrepancyLimit, 1.0);
    EXPECT_EQ(t->LengthDiscrepancyLimit, 2000);
    EXPECT_EQ(t->HeightDiscrepancyLimit, 50.0);
    EXPECT_EQ(t->FullLength, 0);
    EXPECT_EQ(t->Color, 0xFF0000u);
    EXPECT_EQ(t->LineWidth, 1);
    EXPECT_EQ(t->Date, 0);

    EXPECT_EQ(book.AddFieldTraverse()->Name, "Ход № 2");
    EXPECT_EQ(book.LastId, 10);
}

TEST(FieldTraverse, WithoutBook)
{
    // Without a book, the name is not numbered and every point keeps the id -1.
    TFieldTraverse t(nullptr);
    EXPECT_EQ(t.Name, "Ход");
    EXPECT_EQ(t.BeginPoint->Id, -1);
    EXPECT_EQ(t.AimingEndPoint->Id, -1);
}

TEST(FieldTraverse, ListIndicesAreChecked)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    // Indices are checked on both sides. GetStation(1) fails because a new traverse has only one
    // station.
    EXPECT_THROW(t->GetStation(1), Exception);
    EXPECT_THROW(t->GetStation(-1), Exception);
    EXPECT_THROW(t->GetSurvey(0), Exception);
    EXPECT_THROW(t->GetAdditionalPoint(0), Exception);
    try {
        book.GetFieldTraverse(5);
        FAIL();
    } catch (const Exception& e) {
        // The message ends with the offending index in parentheses.
        EXPECT_EQ(e.Message, "Индекс списка слишком велик (5)");
    }
}

TEST(FieldTraverse, TypesWireTheEndPoints)
{
    struct Case {
        int Kind;
        bool EndToAimingBegin, EndToBegin, AimingEndToBegin, AimingEndToAimingBegin, AimingDir;
    };
    // A locked traverse links end to aiming begin and aiming end to begin. A closed one links end
    // to begin and aiming end to aiming begin. Without adjoining links nothing but sets
    // IsAimingDirAngle. Hanging changes none of these.
    const Case cases[] = {
        {FieldTraverseLocked, true, false, true, false, false},
        {FieldTraverseClosed, false, true, false, true, false},
        {FieldTraverseWithoutAdjoining, false, false, false, false, true},
        {FieldTraverseHanging, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // A fresh book for each case, so no link survives from the case before.
        TGeodesyBook book;
        TFieldTraverse* t = book.AddFieldTraverse();
        t->SetFieldTraverseType(c.Kind);
        EXPECT_EQ(t->GetFieldTraverseType(), c.Kind);
        EXPECT_EQ(t->EndPoint->GetLinkedPoint() == t->AimingBeginPoint.get(), c.EndToAimingBegin);
        EXPECT_EQ(t->EndPoint->GetLinkedPoint() == t->BeginPoint.get(), c.EndToBegin);
        EXPECT_EQ(t->AimingEndPoint->GetLinkedPoint() == t->BeginPoint.get(), c.AimingEndToBegin);
        EXPECT_EQ(t->AimingEndPoint->GetLinkedPoint() == t->AimingBeginPoint.get(),
                  c.AimingEndToAimingBegin);
        EXPECT_EQ(t->IsAimingDirAngle, c.AimingDir);
        // Back to an open traverse clears both links.
        t->SetFieldTraverseType(FieldTraverseOpened);
        EXPECT_EQ(t->EndPoint->GetLinkedPoint(), nullptr);
        EXPECT_EQ(t->AimingEndPoint->GetLinkedPoint(), nullptr);
        EXPECT_FALSE(t->IsAimingDirAngle);
    }
}

TEST(FieldTraverse, SameTypeChangesNothing)
{
    TGeodesyBook book;
    TFieldTraverse* other = book.AddFieldTraverse();
    TFieldTraverse* t = book.AddFieldTraverse();
    t->EndPoint->SetLinkedPoint(other->Stations[0].get());
    t->IsAimingDirAngle = true;
    // Setting the type it already has is a no-op. The link and flag set by hand stay; only a
    // change of type rewires the end points.
    t->SetFieldTraverseType(FieldTraverseOpened);
    EXPECT_EQ(t->EndPoint->GetLinkedPoint(), other->Stations[0].get());
    EXPECT_TRUE(t->IsAimingDirAngle);
}

TEST(FieldTraverse, WithoutAdjoiningKeepsTheBeginPoint)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    t->AimingBeginPoint->Position = {100, 0};
    t->BeginPoint->Position = {0, 0};
    t->AimingEndPoint->Position = {5, 5};
    t->AimingEndPoint->DirAngle = Deg(10);
    // The aiming begin point loses its position and takes a direction angle of π, while the begin
    // point keeps (0, 0). The aiming end point is cleared to NaN and an undefined angle.
    t->SetFieldTraverseType(FieldTraverseWithoutAdjoining);
    EXPECT_TRUE(IsNanPoint(t->AimingBeginPoint->Position));
    EXPECT_NEAR(t->AimingBeginPoint->DirAngle, M_PI, 1e-15);
    EXPECT_EQ(t->BeginPoint->Position.X, 0);
    EXPECT_EQ(t->BeginPoint->Position.Y, 0);
    EXPECT_EQ(t->BeginPoint->DirAngle, 0);
    EXPECT_TRUE(IsNanPoint(t->AimingEndPoint->Position));
    EXPECT_EQ(t->AimingEndPoint->DirAngle, UndefinedValue);
}

TEST(FieldTraverse, HangingForgetsTheEnd)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    t->EndPoint->Position = {1, 2};
    t->EndPoint->Height = 3;
    t->AimingEndPoint->Position = {5, 5};
    t->AimingEndPoint->DirAngle = Deg(10);
    // The end point loses its position and height, and the aiming end point loses its position and
    // angle.
    t->SetFieldTraverseType(FieldTraverseHanging);
    EXPECT_TRUE(IsNanPoint(t->EndPoint->Position));
    EXPECT_TRUE(std::isnan(t->EndPoint->Height));
    EXPECT_TRUE(IsNanPoint(t->AimingEndPoint->Position));
    EXPECT_EQ(t->AimingEndPoint->DirAngle, UndefinedValue);
}

TEST(FieldTraverse, TypesOutsideTheFiveAreRefused)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    t->SetFieldTraverseType(FieldTraverseClosed);
    // Values 5, −1 and 255 all lie outside the five types. Each refusal leaves the closed type and
    // its end-to-begin link in place.
    EXPECT_THROW(t->SetFieldTraverseType(5), Exception);
    EXPECT_THROW(t->SetFieldTraverseType(-1), Exception);
    EXPECT_THROW(t->SetFieldTraverseType(255), Exception);
    EXPECT_EQ(t->GetFieldTraverseType(), FieldTraverseClosed);
    EXPECT_EQ(t->EndPoint->GetLinkedPoint(), t->BeginPoint.get());
}

TEST(FieldTraverse, TypeThatWouldCloseALinkCycleIsRefused)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    TFieldTraverse* other = book.AddFieldTraverse();
    // The end point of t is reached from its aiming begin point already.
    other->BeginPoint->SetLinkedPoint(t->EndPoint.get());
    t->AimingBeginPoint->SetLinkedPoint(other->BeginPoint.get());
    EXPECT_THROW(t->SetFieldTraverseType(FieldTraverseLocked), Exception);
    EXPECT_EQ(t->GetFieldTraverseType(), FieldTraverseOpened);
    EXPECT_EQ(t->EndPoint->GetLinkedPoint(), nullptr);

    // The second link refused: the first one is taken back.
    TFieldTraverse* u = book.AddFieldTraverse();
    // Begin → AimingEnd already exists. The end-to-aiming-begin link is accepted, but AimingEnd →
    // Begin would close a loop. After the refusal, neither link remains.
    u->BeginPoint->SetLinkedPoint(u->AimingEndPoint.get());
    EXPECT_THROW(u->SetFieldTraverseType(FieldTraverseLocked), Exception);
    EXPECT_EQ(u->GetFieldTraverseType(), FieldTraverseOpened);
    EXPECT_EQ(u->EndPoint->GetLinkedPoint(), nullptr);
    EXPECT_EQ(u->AimingEndPoint->GetLinkedPoint(), nullptr);
}

TEST(FieldTraverse, StationListByType)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    t->AddStation();
    t->Stations[0]->SetNumber("1");
    // Stations[1] was added last, so it is the leg into the end point.
    t->Stations[1]->SetNumber("2");  // the leg into the end point, never listed
    auto names = [t](bool withName) {
        std::vector<TStationListItem> list;
        t->FillStationList(list, withName);
        std::vector<std::string> texts;
        for (const auto& item : list)
            texts.push_back(item.Text);
        return texts;
    };
    using Names = std::vector<std::string>;
    // The open type lists all five end and standing points. Setting IsAimingDirAngle drops the
    // aiming end point, and the closed type also drops the end point.
    EXPECT_EQ(names(false), (Names{"Начальная точка наведения", "Начальная точка стояния", "1",
                                   "Конечная точка стояния", "Конечная точка наведения"}));
    t->IsAimingDirAngle = true;
    EXPECT_EQ(names(false), (Names{"Начальная точка наведения", "Начальная точка стояния", "1",
                                   "Конечная точка стояния"}));
    t->SetFieldTraverseType(FieldTraverseClosed);
    EXPECT_EQ(names(false), (Names{"Начальная точка наведения", "Начальная точка стояния", "1"}));
    t->SetFieldTraverseType(FieldTraverseWithoutAdjoining);
    // withName appends the traverse name in parentheses. Without adjoining, the list also leaves
    // out the aiming begin point.
    EXPECT_EQ(names(true), (Names{"Начальная точка стояния (Ход № 1)", "1 (Ход № 1)",
                                  "Конечная точка стояния (Ход № 1)"}));

    std::vector<TStationListItem> list;
    t->FillStationList(list, false);
    // In that list the aiming begin point is absent, so index 1 is the first station.
    EXPECT_EQ(list[1].Point, t->Stations[0].get());
    // A locked polygon and a hanging traverse end on no standing point.
    for (int kind : {FieldTraverseLocked, FieldTraverseHanging}) {
        t->SetFieldTraverseType(kind);
        EXPECT_EQ(names(false), (Names{"Начальная точка наведения", "Начальная точка стояния", "1"}));
    }
}

TEST(FieldTraverse, PointsInTheirOrder)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    TTraversePoint* s1 = t->AddStation();
    TSurvey* first = t->AddSurvey();
    TSurvey* second = t->AddSurvey();
    TSurveyPoint* p1 = first->AddSurveyPoint();
    TSurveyPoint* p2 = second->AddSurveyPoint();
    TSurveyPoint* p3 = second->AddSurveyPoint();
    t->AdditionalPoints.push_back(std::make_unique<TAdditionalPoint>(t, &book));
    TAdditionalPoint* a = t->AdditionalPoints[0].get();
    TTraversePoint* s0 = t->Stations[0].get();

    std::vector<TCustomGeoPoint*> visited;
    t->ForEachPoint([&](TCustomGeoPoint* p) { visited.push_back(p); });
    // ForEachPoint visits the end points in the order aiming begin, begin, end, aiming end, then
    // stations, then survey points survey by survey, then additional points. GetReferencedPoints
    // swaps end and aiming end.
    EXPECT_EQ(visited, (std::vector<TCustomGeoPoint*>{t->AimingBeginPoint.get(), t->BeginPoint.get(),
                                                      t->EndPoint.get(), t->AimingEndPoint.get(), s0,
                                                      s1, p1, p2, p3, a}));
    EXPECT_EQ(t->GetReferencedPoints(),
              (std::vector<TCustomGeoPoint*>{t->AimingBeginPoint.get(), t->BeginPoint.get(),
                                             t->AimingEndPoint.get(), t->EndPoint.get(), s0, s1, p1,
                                             p2, p3, a}));
    EXPECT_EQ(t->GetSurveyCount(), 2);
    EXPECT_EQ(t->GetSurvey(1), second);
    EXPECT_EQ(second->Traverse, t);
    EXPECT_EQ(second->GetSurveyPoint(1), p3);
    EXPECT_EQ(t->GetAdditionalPoint(0), a);
}

TEST(FieldTraverse, SourcesRelinkedAfterReordering)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    t->AddStation();
    t->AddStation();
    std::swap(t->Stations[0], t->Stations[1]);
    // RelinkSources rebuilds the chain of sources from the current vector order. Each station
    // takes the point before it, and the aiming begin point, which starts the chain, has none.
    t->RelinkSources();
    EXPECT_EQ(t->Stations[0]->GetSourceStation(), t->BeginPoint.get());
    EXPECT_EQ(t->Stations[1]->GetSourceStation(), t->Stations[0].get());
    EXPECT_EQ(t->Stations[2]->GetSourceStation(), t->Stations[1].get());
    EXPECT_EQ(t->EndPoint->GetSourceStation(), t->Stations[2].get());
    EXPECT_EQ(t->AimingEndPoint->GetSourceStation(), t->EndPoint.get());
    EXPECT_EQ(t->BeginPoint->GetSourceStation(), t->AimingBeginPoint.get());
    EXPECT_EQ(t->AimingBeginPoint->GetSourceStation(), nullptr);
}

TEST(FieldTraverse, ZenithFlagIsTheTraverses)
{
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    TSurvey* s = t->AddSurvey();
    t->SetVertAnglesAreFromZenith(true);
    EXPECT_TRUE(t->VertAnglesAreFromZenith);
    EXPECT_TRUE(s->GetVertAnglesAreFromZenith());
    // The survey reads the flag from its traverse, and its own setter leaves the flag unchanged.
    s->SetVertAnglesAreFromZenith(false);  // a survey cannot change it
    EXPECT_TRUE(s->GetVertAnglesAreFromZenith());
}
