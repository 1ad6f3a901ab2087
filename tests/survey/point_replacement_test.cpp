// Replacing the references to one point by references to another.

#include "platform/forms/modal_responder.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/point_replacement.h"
#include "survey/range_add_point.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

TRangeAddPoint* AddRangePoint(TFieldTraverse* Traverse, int Count, const std::string& Number)
{
    // AppendAdditionalPoint takes ownership and returns the base pointer. The static_cast holds
    // because the object was just built as a TRangeAddPoint. Count is the number of range points,
    // and the book is taken from the traverse.
    auto* point = static_cast<TRangeAddPoint*>(
        AppendAdditionalPoint(std::make_unique<TRangeAddPoint>(Traverse, Count, Traverse->Book)));
    point->SetNumber(Number);
    return point;
}

// Two stations A and B of the first traverse and every kind of reference to
// them from the second.
struct TwoStations {
    // Members are initialised in declaration order, so Book must come first. First and Second must
    // exist before A, B, the surveys and Range are built from them.
    TGeodesyBook Book;
    TFieldTraverse* First = Book.AddFieldTraverse();
    TFieldTraverse* Second = Book.AddFieldTraverse();
    TTraversePoint* A = First->Stations[0].get();
    TTraversePoint* B = First->AddStation();
    TSurvey* OnA = Second->AddSurvey();
    TSurvey* OnB = Second->AddSurvey();
    TRangeAddPoint* Range = AddRangePoint(Second, 2, "R");

    // Sets up one reference of each kind to A and to B: a standing station, an aiming station, the
    // begin and aiming-begin links of the second traverse, and both range links.
    TwoStations()
    {
        OnA->SetFromStation(A);
        OnA->AimingStation = B;
        OnB->SetFromStation(B);
        Second->BeginPoint->SetLinkedPoint(A);
        Second->AimingBeginPoint->SetLinkedPoint(B);
        Range->SetRangeLinkToPoint(0, A);
        Range->SetRangeLinkToPoint(1, B);
    }
};

// Records the error boxes shown.
class ErrorBoxes {
public:
    ErrorBoxes()
    {
        // SetModalResponder returns the responder in force, which the destructor puts back. Every
        // box must be an error with only an OK button, and each is answered with mrOk so the code
        // under test goes on.
        previous_ = SetModalResponder([this](const TModalRequest& Request) {
            EXPECT_EQ(Request.DialogType, mtError);
            EXPECT_EQ(Request.Buttons, mbOK);
            Texts.push_back(Request.Text);
            return TModalAnswer{mrOk, {}};
        });
    }
    ~ErrorBoxes() { SetModalResponder(previous_); }

    std::vector<std::string> Texts;

private:
    TModalResponder previous_;
};

} // namespace

TEST(PointReplacement, TwoOppositePassesExchangeTheReferences)
{
    TwoStations s;
    // Inside one pass, a reference already replaced is not replaced again. A→B followed by B→A
    // therefore swaps the references: OnA, which started on A, ends on B, not back on A.
    StartReplacePass();
    s.Book.ReplacePointReferences(s.A, s.B);
    s.Book.ReplacePointReferences(s.B, s.A);

    EXPECT_EQ(s.OnA->GetFromStation(), s.B);
    EXPECT_EQ(s.OnA->AimingStation, s.A);
    EXPECT_EQ(s.OnB->GetFromStation(), s.A);
    EXPECT_EQ(s.Second->BeginPoint->GetLinkedPoint(), s.B);
    EXPECT_EQ(s.Second->AimingBeginPoint->GetLinkedPoint(), s.A);
    EXPECT_EQ(s.Range->GetRangeLinkToPoint(0), s.B);
    EXPECT_EQ(s.Range->GetRangeLinkToPoint(1), s.A);
}

TEST(PointReplacement, TheTraverseFormStartsAPassOfItsOwn)
{
    // Each call starts afresh, so the second one takes back everything.
    TwoStations s;
    // The traverse method starts its own pass each time. The second call therefore turns every
    // reference to B back to A, including the ones that were on B from the start, such as OnA's
    // aiming station and range link 1.
    s.Second->ReplacePointReferences(s.A, s.B);
    EXPECT_EQ(s.OnA->GetFromStation(), s.B);
    s.Second->ReplacePointReferences(s.B, s.A);

    EXPECT_EQ(s.OnA->GetFromStation(), s.A);
    EXPECT_EQ(s.OnA->AimingStation, s.A);
    EXPECT_EQ(s.OnB->GetFromStation(), s.A);
    EXPECT_EQ(s.Second->BeginPoint->GetLinkedPoint(), s.A);
    EXPECT_EQ(s.Second->AimingBeginPoint->GetLinkedPoint(), s.A);
    EXPECT_EQ(s.Range->GetRangeLinkToPoint(0), s.A);
    EXPECT_EQ(s.Range->GetRangeLinkToPoint(1), s.A);
    // Only the given traverse is searched.
    s.First->AddSurvey()->SetFromStation(s.B);
    // A survey of the first traverse stands on B. The second traverse's calls never touch it, so
    // it stays on B after both calls.
    s.Second->ReplacePointReferences(s.A, s.B);
    EXPECT_EQ(s.First->GetSurvey(0)->GetFromStation(), s.B);
    s.Second->ReplacePointReferences(s.B, s.A);
    EXPECT_EQ(s.First->GetSurvey(0)->GetFromStation(), s.B);
}

TEST(PointReplacement, ChangingSourcesRemovesAStationFromTheChain)
{
    // The first station is replaced by a special point, as when it is
    // deleted: the next station is measured from that point, and a survey
    // moved there is aimed the way the point allows.
    struct Case {
        TPointRole role;
        bool aimedAtAimingBegin;
    };
    // In both cases the next station is measured from the replacing point. Only a survey moved to
    // BeginPoint gets an aiming station (AimingBeginPoint); one moved to AimingBeginPoint is left
    // without one.
    for (const Case c : {Case{prBeginPoint, true}, Case{prAimingBeginPoint, false}}) {
        TGeodesyBook book;
        TFieldTraverse* traverse = book.AddFieldTraverse();
        TTraversePoint* old = traverse->Stations[0].get();
        TTraversePoint* next = traverse->AddStation();
        TTraversePoint* replacement =
            c.role == prBeginPoint ? traverse->BeginPoint.get() : traverse->AimingBeginPoint.get();
        TSurvey* survey = traverse->AddSurvey();
        survey->SetFromStation(old);
        survey->AimingStation = next;

        StartReplacePass();
        // The final true asks for the source-station changes too; the later calls pass false.
        ReplacePointReferences(traverse, old, replacement, true);
        EXPECT_EQ(next->GetSourceStation(), replacement);
        EXPECT_EQ(survey->GetFromStation(), replacement);
        EXPECT_EQ(survey->AimingStation, c.aimedAtAimingBegin ? traverse->AimingBeginPoint.get() : nullptr);
    }
}

TEST(PointReplacement, RefusedLinksAreShownAndThePassGoesOn)
{
    // Replacing X by the range point R would link R to itself, and the
    // second traverse's end point to a chain leading back to it; both are
    // refused, everything else follows.
    TGeodesyBook book;
    TFieldTraverse* first = book.AddFieldTraverse();
    TFieldTraverse* second = book.AddFieldTraverse();
    TTraversePoint* x = first->Stations[0].get();
    TRangeAddPoint* r = AddRangePoint(second, 1, "R");
    TRangeAddPoint* other = AddRangePoint(second, 1, "Q");
    r->SetRangeLinkToPoint(0, x);
    other->SetRangeLinkToPoint(0, x);
    TSurvey* survey = second->AddSurvey();
    survey->SetFromStation(x);

    ErrorBoxes boxes;
    StartReplacePass();
    // R's own range link would point at R itself, so it stays on x and one error box is shown. Q
    // and the survey still move to R, because the pass goes on after a refusal.
    ReplacePointReferences(second, x, r, false);
    EXPECT_EQ(r->GetRangeLinkToPoint(0), x);
    EXPECT_EQ(other->GetRangeLinkToPoint(0), r);
    EXPECT_EQ(survey->GetFromStation(), r);

    TTraversePoint* end = second->EndPoint.get();
    TTraversePoint* begin = first->BeginPoint.get();
    begin->SetLinkedPoint(end);
    // begin links to end and end links to x, so relinking end to begin would close the loop end →
    // begin → end. The first station of the second traverse closes no loop and takes begin.
    end->SetLinkedPoint(x);
    second->Stations[0]->SetLinkedPoint(x);
    StartReplacePass();
    ReplacePointReferences(second, x, begin, false);
    EXPECT_EQ(end->GetLinkedPoint(), x);
    EXPECT_EQ(second->Stations[0]->GetLinkedPoint(), begin);

    // One box for each refusal, in the order they happened. The second box names the point by its
    // display name.
    EXPECT_EQ(boxes.Texts, (std::vector<std::string>{
                               "Невозможно установить ссылку на точку R,\rтак как обнаружена циклическая ссылка",
                               "Невозможно установить ссылку на точку Начальная точка стояния,\rтак как "
                               "обнаружена циклическая ссылка"}));
}

TEST(PointReplacement, TraverseLinksFollowOnlyToTraversePoints)
{
    TGeodesyBook book;
    TFieldTraverse* traverse = book.AddFieldTraverse();
    TTraversePoint* x = traverse->Stations[0].get();
    TSurveyPoint* picket = traverse->AddSurvey()->AddSurveyPoint();
    TSurvey* survey = traverse->AddSurvey();
    survey->AimingStation = x;
    traverse->EndPoint->SetLinkedPoint(x);

    // The survey's aiming station may be moved to a picket, but the end point's link is not,
    // because traverse links only follow to traverse points.
    traverse->ReplacePointReferences(x, picket);
    EXPECT_EQ(survey->AimingStation, picket);
    EXPECT_EQ(traverse->EndPoint->GetLinkedPoint(), x);
}
