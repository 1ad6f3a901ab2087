// The questions asked before points are deleted, answered by a scripted
// responder.

#include "platform/system/exceptions.h"
#include "platform/forms/modal_responder.h"
#include "survey/editor_hooks.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/point_references.h"
#include "survey/range_add_point.h"

#include "fake_book_window.h"
#include "scripted_answers_fixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

class ReferenceQuestions : public ScriptedAnswersTest {
protected:
    // The hooks go in before the scripted answers are set up and come out only after they are torn
    // down, so every question in a test sees Window.
    void SetUp() override
    {
        InstallSurveyEditorHooks(&Window);
        ScriptedAnswersTest::SetUp();
    }
    void TearDown() override
    {
        ScriptedAnswersTest::TearDown();
        InstallSurveyEditorHooks(nullptr);
    }
    // Every question is a warning box with Yes, Cancel and Yes to all.
    void CheckRequest(const TModalRequest& Request) override
    {
        EXPECT_EQ(Request.Kind, TModalKind::MessageBox);
        EXPECT_EQ(Request.DialogType, mtWarning);
        EXPECT_EQ(Request.Buttons, mbYes | mbCancel | mbYesToAll);
    }

    // Window holds the YesToAll flag that the questions read and set, and the tests reset it by
    // hand between runs.
    FakeBookWindow Window;
};

// A station of the first traverse, referred to by the begin point of the
// second and by a survey of the third.
struct StationReferences {
    // Members are initialised in declaration order, so Book exists before the traverses are added
    // to it, and First exists before its station is taken.
    TGeodesyBook Book;
    TFieldTraverse* First = Book.AddFieldTraverse();
    TFieldTraverse* Second = Book.AddFieldTraverse();
    TFieldTraverse* Third = Book.AddFieldTraverse();
    TTraversePoint* Station = First->Stations[0].get();
    TSurvey* Survey = Third->AddSurvey();

    StationReferences()
    {
        // The station's number and the survey's name both appear in the two question texts below.
        Station->SetNumber("12");
        Second->BeginPoint->SetLinkedPoint(Station);
        Survey->Name = "Съемка 1";
        Survey->SetFromStation(Station);
    }
};

// Each question names the referred station and its traverse, then the referring point or survey
// and its traverse.
const std::string LinkQuestion = "На станцию \"12\" хода \"Ход № 1\" ссылается точка "
                                 "\"Начальная точка стояния\" хода \"Ход № 2\". Удалить ссылку?";
const std::string SurveyQuestion = "На станцию \"12\" хода \"Ход № 1\" ссылается пикетажная съемка "
                                   "\"Съемка 1\" хода \"Ход № 3\". Удалить ссылку?";

} // namespace

TEST_F(ReferenceQuestions, AskedInBookOrderAndAnsweredByTheScript)
{
    struct Case {
        std::deque<TModalResult> answers;
        size_t questions;
        bool aborted;
        bool yesToAll;
    };
    // Yes goes on to the next reference. Yes to all ends the questions and sets the window's flag.
    // Cancel, or a script with no answer left, aborts with EAbort after that question.
    const Case cases[] = {
        {{mrYes, mrYes}, 2, false, false},
        {{mrYesToAll}, 1, false, true},  // nothing more is asked
        {{mrYes, mrCancel}, 2, true, false},
        {{mrCancel}, 1, true, false},
        {{}, 1, true, false},  // the box closed without a button
    };
    for (const Case& c : cases) {
        StationReferences refs;
        Window.YesToAll = false;
        Answers = c.answers;
        Asked.clear();
        bool aborted = false;
        try {
            // The link is asked about before the survey, following the order of the traverses in
            // the book. In the aborted cases the throw skips this check.
            EXPECT_TRUE(ConfirmPointReferencesRemoval(refs.Station, &refs.Book, refs.First->Name));
        } catch (const EAbort&) {
            aborted = true;
        }
        const std::vector<std::string> all = {LinkQuestion, SurveyQuestion};
        EXPECT_EQ(Asked, std::vector<std::string>(all.begin(), all.begin() + c.questions));
        EXPECT_EQ(aborted, c.aborted);
        EXPECT_EQ(Window.YesToAll, c.yesToAll);
        // The questions themselves change nothing.
        EXPECT_EQ(refs.Second->BeginPoint->GetLinkedPoint(), refs.Station);
        EXPECT_EQ(refs.Survey->GetFromStation(), refs.Station);
    }
}

TEST_F(ReferenceQuestions, YesToAllHoldsUntilTheWindowClearsIt)
{
    StationReferences refs;
    Answers = {mrYesToAll};
    EXPECT_TRUE(ConfirmPointReferencesRemoval(refs.Station, &refs.Book, refs.First->Name));
    Asked.clear();
    // With the window's flag still set, the next run asks nothing and returns false.
    EXPECT_FALSE(ConfirmPointReferencesRemoval(refs.Station, &refs.Book, refs.First->Name));
    EXPECT_TRUE(Asked.empty());

    // Clearing the flag on the window brings the questions back, one for each reference.
    Window.YesToAll = false;
    Answers = {mrYes, mrYes};
    EXPECT_TRUE(ConfirmPointReferencesRemoval(refs.Station, &refs.Book, refs.First->Name));
    EXPECT_EQ(Asked.size(), 2u);
}

TEST_F(ReferenceQuestions, WithoutAWindowYesToAllEndsOnlyThisRun)
{
    // Without a window there is nowhere to keep Yes to all. Each run therefore asks again and
    // stops after its first answer, giving the link question twice and never the survey question.
    InstallSurveyEditorHooks(nullptr);
    StationReferences refs;
    Answers = {mrYesToAll, mrYesToAll};
    EXPECT_TRUE(ConfirmPointReferencesRemoval(refs.Station, &refs.Book, refs.First->Name));
    EXPECT_TRUE(ConfirmPointReferencesRemoval(refs.Station, &refs.Book, refs.First->Name));
    EXPECT_EQ(Asked, (std::vector<std::string>{LinkQuestion, LinkQuestion}));
}

TEST_F(ReferenceQuestions, EndPointsLinkedByTheTypeAreNotAskedAbout)
{
    // The end point of a closed traverse is linked to its begin point by the
    // type; an open traverse's end point linked to it by the user is asked.
    for (const int type : {FieldTraverseClosed, FieldTraverseOpened}) {
        TGeodesyBook book;
        TFieldTraverse* traverse = book.AddFieldTraverse();
        traverse->BeginPoint->SetNumber("1");
        traverse->SetFieldTraverseType(type);
        if (type == FieldTraverseOpened)
            traverse->EndPoint->SetLinkedPoint(traverse->BeginPoint.get());
        Asked.clear();
        Answers = {mrYes};
        // The return value is not checked here, only which questions were asked.
        ConfirmPointReferencesRemoval(traverse->BeginPoint.get(), &book, traverse->Name);
        const std::vector<std::string> expected = {
            "На станцию \"1\" хода \"Ход № 1\" ссылается точка \"Конечная точка стояния\" хода "
            "\"Ход № 1\". Удалить ссылку?"};
        EXPECT_EQ(Asked, type == FieldTraverseClosed ? std::vector<std::string>{} : expected);
    }
}

TEST_F(ReferenceQuestions, LinkChainsAreWalkedToTheirEnd)
{
    // The third traverse's begin point takes its position through the
    // second's, which is linked to the station: each traverse asks about the
    // second's link, even when the second is skipped.
    StationReferences refs;
    // Dropping the third traverse's survey leaves the links as the only references to the station.
    refs.Third->Surveys.clear();
    refs.Third->BeginPoint->SetLinkedPoint(refs.Second->BeginPoint.get());
    Answers = {mrYes, mrYes};
    ConfirmPointReferencesRemoval(refs.Station, &refs.Book, refs.First->Name);
    // The second traverse's link is asked about once for itself, and once more when the chain from
    // the third traverse's begin point is followed to the station.
    EXPECT_EQ(Asked, (std::vector<std::string>{LinkQuestion, LinkQuestion}));

    Asked.clear();
    Answers = {mrYes};
    // The extra argument skips the second traverse, yet its link is still asked about once,
    // reached through the third traverse's chain.
    ConfirmPointReferencesRemoval(refs.Station, &refs.Book, refs.First->Name, refs.Second);
    EXPECT_EQ(Asked, (std::vector<std::string>{LinkQuestion}));
}

TEST_F(ReferenceQuestions, SurveyPointsAndRangeLinks)
{
    TGeodesyBook book;
    TFieldTraverse* first = book.AddFieldTraverse();
    TFieldTraverse* second = book.AddFieldTraverse();
    TSurvey* own = first->AddSurvey();
    own->Name = "Съемка A";
    TSurveyPoint* picket = own->AddSurveyPoint();
    picket->SetNumber("7");
    TSurvey* aiming = second->AddSurvey();
    aiming->Name = "Съемка B";
    // The second survey refers to the picket only through AimingStation, and that alone counts as
    // a reference.
    aiming->AimingStation = picket;
    auto* range = static_cast<TRangeAddPoint*>(
        AppendAdditionalPoint(std::make_unique<TRangeAddPoint>(second, 2, &book)));
    range->SetNumber("A1");
    range->SetRangeLinkToPoint(0, picket);
    range->SetRangeLinkToPoint(1, picket);  // asked about twice

    Answers = {mrYes, mrYes, mrYes};
    // The three references give three questions: the aiming survey first, then one for each of the
    // range point's links to the picket.
    EXPECT_TRUE(ConfirmPointReferencesRemoval(picket, &book, first->Name));
    const std::string rangeQuestion =
        "На пикет \"7\" хода \"Ход № 1\" ссылается засечка \"A1\" хода \"Ход № 2\". Удалить ссылку?";
    EXPECT_EQ(Asked, (std::vector<std::string>{
                         "На съемочную точку \"7\" пикета \"Съемка A\" хода \"Ход № 1\" ссылается "
                         "пикетажная съемка \"Съемка B\" хода \"Ход № 2\". Удалить ссылку?",
                         rangeQuestion, rangeQuestion}));
}

TEST_F(ReferenceQuestions, RangeLinkQuestionsNameTheKindOfPoint)
{
    TGeodesyBook book;
    TFieldTraverse* first = book.AddFieldTraverse();
    TFieldTraverse* second = book.AddFieldTraverse();
    TSurveyPoint* picket = first->AddSurvey()->AddSurveyPoint();
    TAdditionalPoint* known = AppendAdditionalPoint(std::make_unique<TAdditionalPoint>(first, &book));
    struct Case {
        TCustomGeoPoint* point;
        std::string prefix;
    };
    const Case cases[] = {
        {first->Stations[0].get(), "На станцию"},
        {picket, "На пикет"},
        {known, "На засечку"},
    };
    // Each case renumbers a point of the first traverse and links a fresh range point to it.
    // Clearing the second traverse's additional points afterwards keeps earlier range points from
    // adding questions.
    for (const Case& c : cases) {
        c.point->SetNumber("5");
        auto* range = static_cast<TRangeAddPoint*>(
            AppendAdditionalPoint(std::make_unique<TRangeAddPoint>(second, 1, &book)));
        range->SetNumber("R");
        range->SetRangeLinkToPoint(0, c.point);
        Asked.clear();
        Answers = {mrYes};
        ConfirmPointReferencesRemoval(c.point, &book, first->Name);
        EXPECT_EQ(Asked, (std::vector<std::string>{
                             c.prefix + " \"5\" хода \"Ход № 1\" ссылается засечка \"R\" хода \"Ход № 2\". "
                                        "Удалить ссылку?"}));
        second->AdditionalPoints.clear();
    }
}

TEST_F(ReferenceQuestions, TraverseAsksForEachOfItsPointsInTurn)
{
    // The end point comes before the stations; the traverse's own survey is
    // not asked about, since it goes with the traverse.
    TGeodesyBook book;
    TFieldTraverse* first = book.AddFieldTraverse();
    TFieldTraverse* second = book.AddFieldTraverse();
    first->EndPoint->SetNumber("E");
    first->Stations[0]->SetNumber("S");
    // This survey of the first traverse refers to its own station, but goes with the traverse and
    // so is not asked about.
    first->AddSurvey()->SetFromStation(first->Stations[0].get());
    TSurvey* survey = second->AddSurvey();
    survey->Name = "С";
    survey->SetFromStation(first->Stations[0].get());
    // The second traverse's survey refers to both the station and the end point, so each of them
    // draws one question.
    survey->AimingStation = first->EndPoint.get();
    auto question = [](const std::string& Name) {
        return "На станцию \"" + Name + "\" хода \"Ход № 1\" ссылается пикетажная съемка \"С\" хода "
                                        "\"Ход № 2\". Удалить ссылку?";
    };

    Answers = {mrYes, mrYes};
    EXPECT_TRUE(first->ConfirmReferencesRemoval(&book));
    EXPECT_EQ(Asked, (std::vector<std::string>{question("E"), question("S")}));

    // Yes to all on the first point: the next one answers False at once.
    Asked.clear();
    Answers = {mrYesToAll};
    EXPECT_FALSE(first->ConfirmReferencesRemoval(&book));
    EXPECT_EQ(Asked, (std::vector<std::string>{question("E")}));
}
