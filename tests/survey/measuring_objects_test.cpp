// The automation objects of surveys and traverses: what each member stores,
// which model operation it runs, the station list as automation counts it,
// the deletions and the references they remove, and the failures with
// their error information.

#include "foundation/automation/automation_factories.h"
#include "platform/com/dispatch_client.h"
#include "platform/com/ole_errors.h"
#include "platform/forms/modal_responder.h"
#include "survey/automation/field_traverse_object.h"
#include "survey/automation/survey_object.h"
#include "survey/automation/survey_point_object.h"
#include "survey/automation/traverse_point_object.h"
#include "survey/additional_point_kinds.h"
#include "survey/geodesy_book.h"
#include "survey/known_add_point.h"
#include "survey/measure_add_point.h"
#include "typelib/additional_point_interfaces.h"
#include "typelib/library_ids.h"
#include "typelib/type_library.h"

#include "angle_units.h"
#include "automation_test_support.h"
#include "scripted_answers_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Each test gets a fresh book holding the one traverse t, plus the automation object for t. The
// base fixture supplies Answers and Asked, which the deletion tests use to script the modal
// answers and to see which questions were asked.
class MeasuringObjects : public ScriptedAnswersTest {
protected:
    // The classes register as the program registers them (once, whichever
    // test comes first), so that failures name their coclass.
    static void SetUpTestSuite()
    {
        // The four coclasses the tests reach are traverse, survey, traverse point and survey
        // point. Each failure report takes its Source from the registration of the object that
        // failed.
        RegisterCoClassFactory<TCFieldTraverse>(CLSID_FieldTraverse);
        RegisterCoClassFactory<TCSurvey>(CLSID_Survey);
        RegisterCoClassFactory<TCTraversePoint>(CLSID_FieldTraversePoint);
        RegisterCoClassFactory<TCSurveyPoint>(CLSID_SurveyPoint);
    }

    // The declaration order is needed. Members are built top to bottom, so book exists before t is
    // added to it, and t exists before its object is made. They are destroyed in reverse, so the
    // COM pointer is released before the book goes.
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    ComPtr<IFieldTraverse> traverse = ObjectOf<IFieldTraverse>(t);
};

} // namespace

// ---- IMeasuring -------------------------------------------------------------------------

TEST_F(MeasuringObjects, MeasuringValuesAreStoredAndRecomputeNothing)
{
    // A position is set before any member is put, so that the checks after the loop can show the
    // puts moved nothing.
    t->Stations[0]->Position = {1, 2};
    TSurvey* survey = t->AddSurvey();
    // The same IMeasuring members are driven through a traverse and through a survey, so both
    // kinds of measuring store them alike.
    for (TMeasuring* m : std::vector<TMeasuring*>{t, survey}) {
        const ComPtr<IMeasuring> o = m->GetComObject();
        ASSERT_EQ(o->Set_Name(u"Съемка 2"), S_OK);
        ASSERT_EQ(o->Set_LengthCorrection(0.012), S_OK);
        ASSERT_EQ(o->Set_AnglesAreLeft(WordBool::FromRaw(1)), S_OK);  // any non-zero value is true
        ASSERT_EQ(o->Set_Visible(false), S_OK);
        // ClientAngle makes an angle object on the client side. The put takes its radians, here
        // one minute of arc.
        ASSERT_EQ(o->Set_HorzAngleCorrection(ClientAngle(Deg(0, 1)).Get()), S_OK);
        // The angle object handed out by the get stays bound to the model. Writing -20" into it
        // stores that value as the vertical correction, with no put called.
        WriteBack(Get(o, &IMeasuring::Get_VertAngleCorrection), -Sec(20));
        EXPECT_EQ(m->Name, "Съемка 2");
        EXPECT_EQ(m->LengthCorrection, 0.012);
        EXPECT_TRUE(m->AnglesAreLeft);
        EXPECT_FALSE(m->Visible);
        EXPECT_NEAR(m->HorzAngleCorrection, Deg(0, 1), 1e-15);
        EXPECT_NEAR(m->VertAngleCorrection, -Sec(20), 1e-15);
        EXPECT_EQ(Get(o, &IMeasuring::Get_Name), u"Съемка 2");
        // The flag was put as a raw 1 but reads back as -1, the canonical true of the word type.
        // So the value is stored as a bool, not as the word it came in.
        EXPECT_EQ(Get(o, &IMeasuring::Get_AnglesAreLeft).Value, -1);
        EXPECT_NEAR(RadiansOf(Get(o, &IMeasuring::Get_HorzAngleCorrection)), Deg(0, 1), 1e-15);
        // After a put, a newly handed-out angle still writes back, moving the correction from one
        // minute to two.
        WriteBack(Get(o, &IMeasuring::Get_HorzAngleCorrection), Deg(0, 2));
        EXPECT_NEAR(m->HorzAngleCorrection, Deg(0, 2), 1e-15);
        // The handle reported by automation is the handle of the model's own COM object.
        EXPECT_EQ(Get(o, &IMeasuring::Get_Handle), m->ComObject.Handle());
    }
    // The station put at (1, 2) before the loop is still there, so none of the puts recomputed
    // positions.
    EXPECT_EQ(t->Stations[0]->Position.X, 1);
    EXPECT_EQ(t->Stations[0]->Position.Y, 2);
    // The traverse's begin direction is no correction of it.
    EXPECT_TRUE(IsUndefined(t->AimingBeginPoint->DirAngle));
}

// A survey has no zenith flag of its own. It reports its traverse's flag, and a put through the
// survey returns S_OK but changes nothing.
TEST_F(MeasuringObjects, ASurveyAnswersItsTraversesZenithFlagAndIgnoresAPut)
{
    const ComPtr<IMeasuring> survey = ObjectOf<IMeasuring>(t->AddSurvey());
    // The flag is set through the traverse object, and only this put reaches the model.
    ASSERT_EQ(traverse->Set_VertAnglesAreFromZenith(true), S_OK);
    EXPECT_TRUE(t->VertAnglesAreFromZenith);
    ASSERT_EQ(survey->Set_VertAnglesAreFromZenith(false), S_OK);
    EXPECT_TRUE(bool(Get(survey, &IMeasuring::Get_VertAnglesAreFromZenith)));
    EXPECT_TRUE(t->VertAnglesAreFromZenith);
}

// ---- ISurvey ------------------------------------------------------------------------------

TEST_F(MeasuringObjects, AStandingStationMustBeAPointOfTheSurveysOwnTraverse)
{
    // A second traverse in the same book supplies a station that belongs to a different traverse.
    TFieldTraverse* other = book.AddFieldTraverse();
    TSurvey* model = t->AddSurvey();
    const ComPtr<ISurvey> survey = ObjectOf<ISurvey>(model);
    // All five kinds of traverse point are accepted as the standing station: aiming begin, begin,
    // a station, end and aiming end. The last one accepted is AimingEndPoint.
    for (TTraversePoint* ok : {t->AimingBeginPoint.get(), t->BeginPoint.get(), t->Stations[0].get(),
                               t->EndPoint.get(), t->AimingEndPoint.get()}) {
        ASSERT_EQ(survey->Set_FromStation(ok->GetComObject().Get()), S_OK);
        EXPECT_EQ(model->GetFromStation(), ok);
        EXPECT_EQ(Get(survey, &ISurvey::Get_FromStation), ok->GetComObject());
    }
    struct Case {
        ComPtr<IGeoPoint> Point;
        std::string Message;
    };
    // A survey point and a station of the other traverse are refused, each with its own message.
    const Case refused[] = {
        {model->AddSurveyPoint()->GetComObject(), "Точкой стояния может быть только станция хода"},
        {other->Stations[0]->GetComObject(),
         "Точкой стояния может быть только станция хода, которому принадлежит съемка"},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(FailureMessage(survey->Set_FromStation(c.Point.Get())), c.Message);
        // After each refusal the standing station is still AimingEndPoint, the last one accepted.
        // A failed put leaves the model as it was.
        EXPECT_EQ(model->GetFromStation(), t->AimingEndPoint.get());
    }
    // The put by reference takes a pointer to the interface pointer. Passing a null there clears
    // the standing station.
    IGeoPoint* none = nullptr;
    ASSERT_EQ(survey->_Set_FromStation(&none), S_OK);
    EXPECT_EQ(model->GetFromStation(), nullptr);
    EXPECT_EQ(Get(survey, &ISurvey::Get_FromStation), nullptr);
}

TEST_F(MeasuringObjects, ASurveyTakesOverTheStationsInstrumentHeightWhileItHasNone)
{
    // The station's instrument height is set before the survey exists, so the survey can only take
    // it through its standing station.
    t->BeginPoint->InstrumentHeight = 1.55;
    const ComPtr<ISurvey> survey = ObjectOf<ISurvey>(t->AddSurvey());
    // With no standing station and no height of its own, the survey reports NaN.
    EXPECT_TRUE(std::isnan(Get(survey, &ISurvey::Get_InstrumentHeight)));
    ASSERT_EQ(survey->Set_FromStation(t->BeginPoint->GetComObject().Get()), S_OK);
    // Once the survey stands on BeginPoint it reports that station's 1.55. The put of 1.3 after
    // this gives the survey its own height, and the read then returns 1.3.
    EXPECT_EQ(Get(survey, &ISurvey::Get_InstrumentHeight), 1.55);
    ASSERT_EQ(survey->Set_InstrumentHeight(1.3), S_OK);
    ASSERT_EQ(survey->Set_Limb(Deg(15)), S_OK);
    EXPECT_EQ(Get(survey, &ISurvey::Get_InstrumentHeight), 1.3);
    EXPECT_EQ(Get(survey, &ISurvey::Get_Limb), Deg(15));
}

// The aiming station may be a traverse point of any traverse of the book;
// it is only stored.
TEST_F(MeasuringObjects, AnAimingStationIsAnyTraversePointOfTheBook)
{
    // The other traverse is in the same book and is allowed. The traverse in otherBook is foreign
    // and is refused with the other-book message.
    TFieldTraverse* other = book.AddFieldTraverse();
    TGeodesyBook otherBook;
    TFieldTraverse* foreign = otherBook.AddFieldTraverse();
    TSurvey* model = t->AddSurvey();
    TSurveyPoint* picket = model->AddSurveyPoint();
    picket->Position = {5, 6};
    const ComPtr<ISurvey> survey = ObjectOf<ISurvey>(model);

    ASSERT_EQ(survey->Set_AimingStation(other->EndPoint->GetComObject().Get()), S_OK);
    EXPECT_EQ(model->AimingStation, other->EndPoint.get());
    EXPECT_EQ(Get(survey, &ISurvey::Get_AimingStation), other->EndPoint->GetComObject());
    EXPECT_EQ(picket->Position.X, 5) << "nothing is recomputed";

    struct Case {
        ComPtr<IGeoPoint> Point;
        std::string Message;
    };
    const Case refused[] = {
        {picket->GetComObject(), "Точкой наведения может быть только станция хода"},
        {foreign->BeginPoint->GetComObject(), "Объект принадлежит другому журналу"},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(FailureMessage(survey->Set_AimingStation(c.Point.Get())), c.Message);
        // Neither refusal changes the aiming station set first.
        EXPECT_EQ(model->AimingStation, other->EndPoint.get());
    }
    // A null put clears the aiming station.
    ASSERT_EQ(survey->Set_AimingStation(nullptr), S_OK);
    EXPECT_EQ(model->AimingStation, nullptr);
}

TEST_F(MeasuringObjects, SurveyPointsAreAddedAndReachedByIndex)
{
    TSurvey* model = t->AddSurvey();
    const ComPtr<ISurvey> survey = ObjectOf<ISurvey>(model);
    EXPECT_EQ(Get(survey, &ISurvey::Get_SurveyPointCount), 0);
    const ComPtr<ISurveyPoint> first = Get(survey, &ISurvey::AddSurveyPoint);
    const ComPtr<ISurveyPoint> second = Get(survey, &ISurvey::AddSurveyPoint);
    EXPECT_EQ(Get(survey, &ISurvey::Get_SurveyPointCount), 2);
    EXPECT_EQ(Get(survey, &ISurvey::Get_SurveyPoints, 0), first);
    EXPECT_EQ(Get(survey, &ISurvey::Get_SurveyPoints, 1), second);
    // The model's second survey point and the object returned by the second add are one COM
    // object, compared through IGeoPoint.
    EXPECT_EQ(model->SurveyPoints[1]->GetComObject(), second.As<IGeoPoint>());

    // Both -1 and 2 are out of range, since 2 equals the count. The get and the delete check the
    // same range, and each message quotes the index as given, negative or not.
    for (int32_t index : {-1, 2}) {
        ComPtr<ISurveyPoint> none;
        EXPECT_EQ(FailureMessage(survey->Get_SurveyPoints(index, none.ReleaseAndGetAddressOf())),
                  "Индекс списка слишком велик (" + std::to_string(index) + ")");
        EXPECT_EQ(FailureMessage(survey->DeleteSurveyPoint(index)),
                  "Индекс списка слишком велик (" + std::to_string(index) + ")");
    }
    // Neither failed delete removed a point.
    EXPECT_EQ(model->GetSurveyPointCount(), 2);
}

// A range point linked to a deleted survey point loses its link first and
// keeps the point's last position.
TEST_F(MeasuringObjects, DeletingASurveyPointRemovesTheReferencesToIt)
{
    TSurvey* model = t->AddSurvey();
    TSurveyPoint* picket = model->AddSurveyPoint();
    picket->Position = {10, 20};
    auto* ranged = static_cast<TMeasureAddPoint*>(
        AppendAdditionalPoint(std::make_unique<TMeasureAddPoint>(t, &book)));
    // Range point 0 of a measured point is linked to the picket at (10, 20).
    ranged->SetRangeLinkToPoint(0, picket);
    const ComPtr<ISurvey> survey = ObjectOf<ISurvey>(model);
    // The object is fetched before the deletion so that its detachment can be checked afterwards.
    const ComPtr<ISurveyPoint> deleted = Get(survey, &ISurvey::Get_SurveyPoints, 0);

    ASSERT_EQ(survey->DeleteSurveyPoint(0), S_OK);
    EXPECT_EQ(model->GetSurveyPointCount(), 0);
    // The link is cleared, while the range point keeps the picket's last coordinates, (10, 20).
    EXPECT_EQ(ranged->GetRangeLinkToPoint(0), nullptr);
    EXPECT_EQ(ranged->GetRangePoint(0).X, 10);
    EXPECT_EQ(ranged->GetRangePoint(0).Y, 20);
    EXPECT_EQ(Get(deleted, &IGeoPoint::Get_Handle), 0) << "the deleted point's object is detached";
}

// ---- IFieldTraverse: the station list ------------------------------------------------------

TEST_F(MeasuringObjects, ANewTraverseCountsNoStationsButHasOneElement)
{
    // The automation count is the model count less one. A new traverse has one model element, the
    // leg into the end point, so it counts 0 stations while index 0 still reaches that element.
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_StationCount), 0);
    const ComPtr<IFieldTraversePoint> element = Get(traverse, &IFieldTraverse::Get_Stations, 0);
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_LastStation), element);

    // AddStation returns the element that was last before it.
    EXPECT_EQ(Get(traverse, &IFieldTraverse::AddStation), element);
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_StationCount), 1);
    const ComPtr<IFieldTraversePoint> added = Get(traverse, &IFieldTraverse::Get_Stations, 1);
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_LastStation), added);
    EXPECT_EQ(Get(traverse, &IFieldTraverse::AddStation), added);
    // Two adds leave three model elements and an automation count of 2. Each new element takes the
    // one before it as its source, and the end point takes the newest.
    EXPECT_EQ(t->GetStationCount(), 3);
    EXPECT_EQ(t->Stations[2]->GetSourceStation(), t->Stations[1].get());
    EXPECT_EQ(t->EndPoint->GetSourceStation(), t->Stations[2].get());
    ComPtr<IFieldTraversePoint> none;
    // Index 3 equals the model count of three, so it is out of range.
    EXPECT_EQ(FailureMessage(traverse->Get_Stations(3, none.ReleaseAndGetAddressOf())),
              "Индекс списка слишком велик (3)");
}

// With a station list that is empty the new station is the first element,
// measured from the begin point, and stays added; the member then fails
// reaching for the element before it.
TEST_F(MeasuringObjects, AddingToAnEmptyStationListKeepsTheStationAndFails)
{
    // Clearing the model list reaches the state that a traverse built by hand cannot otherwise
    // have.
    t->Stations.clear();
    ComPtr<IFieldTraversePoint> none;
    // The new station is element 0. The element before it would be at 0 - 1 = -1, which is the
    // index the message quotes.
    EXPECT_EQ(FailureMessage(traverse->AddStation(none.ReleaseAndGetAddressOf())), "Индекс списка слишком велик (-1)");
    // On this failure the out pointer is left null.
    EXPECT_EQ(none, nullptr);
    ASSERT_EQ(t->GetStationCount(), 1);
    EXPECT_EQ(t->Stations[0]->GetSourceStation(), t->BeginPoint.get());
    EXPECT_EQ(t->EndPoint->GetSourceStation(), t->Stations[0].get());
}

TEST_F(MeasuringObjects, TheSpecialPointsAreTheTraversesOwn)
{
    // The objects returned are the ones belonging to the traverse's own points. Begin and end are
    // exposed as IFieldTraversePoint; the two aiming points are exposed as ILinkedGeoPoint.
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_BeginPoint), ObjectOf<IFieldTraversePoint>(t->BeginPoint.get()));
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_EndPoint), ObjectOf<IFieldTraversePoint>(t->EndPoint.get()));
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_AimingBeginPoint),
              ObjectOf<ILinkedGeoPoint>(t->AimingBeginPoint.get()));
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_AimingEndPoint), ObjectOf<ILinkedGeoPoint>(t->AimingEndPoint.get()));
}

TEST_F(MeasuringObjects, DeletingAnInnerStationJoinsItsNeighbours)
{
    t->AddStation();
    t->AddStation();
    TFieldTraverse* other = book.AddFieldTraverse();
    TSurvey* standing = other->AddSurvey();
    // A survey of another traverse aims at the inner station, so the deletion has to clear a
    // reference from outside this traverse.
    standing->AimingStation = t->Stations[1].get();
    const ComPtr<IFieldTraversePoint> deleted = Get(traverse, &IFieldTraverse::Get_Stations, 1);

    // There are three elements, and index 1 goes. The old element 2 moves to index 1 and takes
    // element 0 as its source.
    ASSERT_EQ(traverse->DeleteStation(1), S_OK);
    ASSERT_EQ(t->GetStationCount(), 2);
    EXPECT_EQ(t->Stations[1]->GetSourceStation(), t->Stations[0].get());
    EXPECT_EQ(standing->AimingStation, nullptr);
    EXPECT_EQ(Get(deleted, &IGeoPoint::Get_Handle), 0);
    EXPECT_TRUE(Asked.empty()) << "an inner station is deleted without questions";
}

// A failing deletion changes nothing: the index, and a last element with no
// leg before it to merge into, are checked before any step.
TEST_F(MeasuringObjects, ADeletionThatCannotBeDoneChangesNothing)
{
    TFieldTraverse* other = book.AddFieldTraverse();
    // A link from another traverse and the end point's name are set up; every failed deletion must
    // leave both of them untouched.
    other->BeginPoint->SetLinkedPoint(t->EndPoint.get());
    t->EndPoint->Number = "E";
    struct Case {
        int32_t Index;
        int Reported;
    };
    // With one model element, index 0 is the last element and has no leg before it, so the message
    // quotes 0 - 1 = -1. Index -1 is reported as -1, and index 1 is past the end and reported as
    // 1.
    for (const Case c : {Case{0, -1}, Case{-1, -1}, Case{1, 1}}) {
        EXPECT_EQ(FailureMessage(traverse->DeleteStation(c.Index)),
                  "Индекс списка слишком велик (" + std::to_string(c.Reported) + ")")
            << c.Index;
        EXPECT_EQ(t->GetStationCount(), 1);
        EXPECT_EQ(t->EndPoint->Number, "E");
        EXPECT_EQ(other->BeginPoint->GetLinkedPoint(), t->EndPoint.get()) << "references are kept";
        EXPECT_TRUE(Asked.empty());
    }
}

// The last element goes and the one before it becomes the leg into the end
// point, which takes its name; a closed traverse keeps the end point's link.
TEST_F(MeasuringObjects, DeletingTheLastStationMergesItIntoTheEndPoint)
{
    // The opened and the closed type are run in turn, each on a new traverse whose two elements
    // are S1 and the leg into the end point.
    for (const FieldTraverseConstants type : {FieldTraverseOpened, FieldTraverseClosed}) {
        SCOPED_TRACE(type);
        TFieldTraverse* u = book.AddFieldTraverse();
        u->SetFieldTraverseType(type);
        u->AddStation();
        u->Stations[0]->Number = "S1";
        // The link target is a station of traverse 0, which is t.
        TTraversePoint* link = book.GetFieldTraverse(0)->Stations[0].get();
        // Only the opened traverse gets its end point linked here. For the closed one, kept
        // records whatever link the type itself set.
        if (type == FieldTraverseOpened)
            u->EndPoint->SetLinkedPoint(link);
        TTraversePoint* kept = u->EndPoint->GetLinkedPoint();
        TSurvey* survey = u->AddSurvey();
        // The survey stands on S1. When S1 merges into the end point, this reference has to follow
        // it.
        survey->SetFromStation(u->Stations[0].get());
        // An end orientation is unknown: the end takes the old last angle.
        u->Stations[1]->HorzAngle = Deg(123);

        // Index 1 is the last element, so it is merged into the end point instead of simply being
        // removed.
        ASSERT_EQ(ObjectOf<IFieldTraverse>(u)->DeleteStation(1), S_OK);
        ASSERT_EQ(u->GetStationCount(), 1);
        EXPECT_EQ(u->EndPoint->GetSourceStation(), u->Stations[0].get());
        EXPECT_EQ(u->EndPoint->Number, "S1");
        EXPECT_EQ(survey->GetFromStation(), u->EndPoint.get()) << "references to S1 now name the end point";
        // With no end orientation, the aiming end point takes 123°, the angle of the element that
        // was deleted.
        EXPECT_NEAR(u->AimingEndPoint->GetHorzAngle(), Deg(123), 1e-12);
        // The opened traverse's link to another traverse is dropped. The closed one keeps the link
        // the type gave it.
        if (type == FieldTraverseOpened)
            EXPECT_EQ(u->EndPoint->GetLinkedPoint(), nullptr);
        else
            EXPECT_EQ(u->EndPoint->GetLinkedPoint(), kept);
    }
}

// With a known end orientation the angle at the new end closes the
// directions: pi - (end direction) + (direction of the new last leg).
TEST_F(MeasuringObjects, TheNewEndAngleFollowsTheEndOrientation)
{
    // Setting IsAimingDirAngle makes the end orientation known, so the new end angle is computed
    // from the directions and not copied.
    t->IsAimingDirAngle = true;
    t->AddStation();
    t->Stations[0]->DirAngle = Deg(80);
    t->AimingEndPoint->DirAngle = Deg(170);
    ASSERT_EQ(traverse->DeleteStation(1), S_OK);
    // 180° - 170° + 80° = 90°.
    EXPECT_NEAR(t->AimingEndPoint->GetHorzAngle(), Deg(90), 1e-12);
}

// The references to the end point from the book are asked about first:
// Cancel fails the member before anything changes, Yes and Yes to all go on.
TEST_F(MeasuringObjects, TheReferenceQuestionDecidesBeforeTheLastStationGoes)
{
    struct Case {
        TModalResult Answer;
        bool Deleted;
    };
    // For each answer a new pair of traverses is made. Asked is cleared first, so its size counts
    // only this case's question.
    for (const Case c : {Case{mrCancel, false}, Case{mrYes, true}, Case{mrYesToAll, true}}) {
        SCOPED_TRACE(c.Answer);
        TFieldTraverse* u = book.AddFieldTraverse();
        u->AddStation();
        TFieldTraverse* other = book.AddFieldTraverse();
        // A reference to u's end point from another traverse is what makes the deletion ask its
        // question.
        other->BeginPoint->SetLinkedPoint(u->EndPoint.get());
        Asked.clear();
        Answers = {c.Answer};

        const HRESULT result = ObjectOf<IFieldTraverse>(u)->DeleteStation(1);
        // Exactly one question is asked, whatever the answer.
        EXPECT_EQ(Asked.size(), 1u);
        if (c.Deleted) {
            EXPECT_EQ(result, S_OK);
            EXPECT_EQ(u->GetStationCount(), 1);
            // After Yes or Yes to all, the station goes and the reference to the end point is
            // removed.
            EXPECT_EQ(other->BeginPoint->GetLinkedPoint(), nullptr);
        } else {
            // Cancel fails the member with "Operation aborted", and it leaves both the station
            // count and the reference untouched.
            EXPECT_EQ(FailureMessage(result), "Operation aborted");
            EXPECT_EQ(u->GetStationCount(), 2);
            EXPECT_EQ(other->BeginPoint->GetLinkedPoint(), u->EndPoint.get());
        }
    }
}

// ---- IFieldTraverse: angles -------------------------------------------------------------------

// The orientation given as direction angles: both the begin and the end
// direction read back what was put.
TEST_F(MeasuringObjects, BeginAndEndDirectionsAreTheAimingPoints)
{
    t->IsAimingDirAngle = true;
    // The end direction is put as 45°, which is stored on the aiming end point.
    ASSERT_EQ(traverse->Set_EndDirAngle(ClientAngle(Deg(45)).Get()), S_OK);
    EXPECT_NEAR(RadiansOf(Get(traverse, &IFieldTraverse::Get_EndDirAngle)), Deg(45), 1e-12);
    EXPECT_NEAR(t->AimingEndPoint->DirAngle, Deg(45), 1e-12);
    // Writing 260° into the handed-out begin angle stores it on the aiming begin point.
    WriteBack(Get(traverse, &IFieldTraverse::Get_BeginDirAngle), Deg(260));
    EXPECT_NEAR(t->AimingBeginPoint->DirAngle, Deg(260), 1e-12);
    // Detach gives the raw pointer the client's only reference. The put by reference uses it, and
    // the Release two lines on balances the Detach.
    IGeodesyAngle* angle = ClientAngle(Deg(261)).Detach();
    ASSERT_EQ(traverse->_Set_BeginDirAngle(&angle), S_OK);
    angle->Release();
    EXPECT_NEAR(RadiansOf(Get(traverse, &IFieldTraverse::Get_BeginDirAngle)), Deg(261), 1e-12);
    WriteBack(Get(traverse, &IFieldTraverse::Get_EndDirAngle), Deg(46));
    EXPECT_NEAR(t->AimingEndPoint->DirAngle, Deg(46), 1e-12);
    // A put with a null angle object fails with the empty-object message.
    EXPECT_EQ(FailureMessage(traverse->Set_BeginDirAngle(nullptr)), "COM object is empty");
}

// The first and last station's angles are effective angles on get and put,
// while a change written back is a measured angle, mirrored for a traverse
// with left angles. With left angles and a correction of 10": a put of 30°
// stores 330° - 10" and reads back 30°; a write-back of 50° stores
// 50° - 10" and reads back 310°.
TEST_F(MeasuringObjects, FirstAndLastStationAnglesArePutAsEffectiveAndWrittenBackAsMeasured)
{
    // A horizontal correction of 10" applies to both angles in every case below.
    t->HorzAngleCorrection = Sec(10);
    using Getter = HRESULT (IFieldTraverse::*)(IGeodesyAngle**);
    using Setter = HRESULT (IFieldTraverse::*)(IGeodesyAngle*);
    struct Angle {
        const char* Name;
        TTraversePoint* Point;
        Getter Read;
        Setter Write;
    };
    // The first station's angle is held on Stations[0], and the last station's on AimingEndPoint.
    const Angle angles[] = {
        {"first", t->Stations[0].get(), &IFieldTraverse::Get_FirstStationHorzAngle,
         &IFieldTraverse::Set_FirstStationHorzAngle},
        {"last", t->AimingEndPoint.get(), &IFieldTraverse::Get_LastStationHorzAngle,
         &IFieldTraverse::Set_LastStationHorzAngle},
    };
    struct Case {
        bool Left;
        double PutStored, PutRead, WriteBackStored, WriteBackRead;
    };
    // Left: the put of 30° is mirrored to 360° - 30° = 330°, less the 10" correction gives
    // 329°59'50", and it reads back as 30°. Right: 30° - 10" = 29°59'50". A write-back of 50° is
    // stored as 49°59'50" in both senses. It reads back as 360° - 50° = 310° when left, and as 50°
    // when right.
    const Case cases[] = {
        {true, Deg(329, 59, 50), Deg(30), Deg(49, 59, 50), Deg(310)},
        {false, Deg(29, 59, 50), Deg(30), Deg(49, 59, 50), Deg(50)},
    };
    // Each angle is run with each sense. The sense is switched on the model between cases, so each
    // put overwrites the previous case's value.
    for (const Angle& a : angles)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << a.Name << (c.Left ? ", left" : ", right"));
            t->AnglesAreLeft = c.Left;
            ASSERT_EQ((traverse.Get()->*a.Write)(ClientAngle(Deg(30)).Get()), S_OK);
            EXPECT_NEAR(a.Point->HorzAngle, c.PutStored, 1e-12);
            EXPECT_NEAR(RadiansOf(Get(traverse, a.Read)), c.PutRead, 1e-12);
            WriteBack(Get(traverse, a.Read), Deg(50));
            EXPECT_NEAR(a.Point->HorzAngle, c.WriteBackStored, 1e-12);
            EXPECT_NEAR(RadiansOf(Get(traverse, a.Read)), c.WriteBackRead, 1e-12);
        }
}

TEST_F(MeasuringObjects, TheAngularDiscrepancyWritesNothingBack)
{
    t->AngleDiscrepancy = Sec(11);
    const ComPtr<IGeodesyAngle> angle = Get(traverse, &IFieldTraverse::Get_AngleDiscrepancy);
    EXPECT_NEAR(RadiansOf(angle), Sec(11), 1e-15);
    // Writing 1 into the handed-out discrepancy angle changes nothing. The discrepancy stays 11"
    // and no point's angle is set by the write.
    WriteBack(angle, 1);
    EXPECT_NEAR(t->AngleDiscrepancy, Sec(11), 1e-15);
    for (TTraversePoint* p : {t->AimingBeginPoint.get(), t->Stations[0].get(), t->AimingEndPoint.get()}) {
        EXPECT_TRUE(IsUndefined(p->DirAngle));
        EXPECT_TRUE(IsUndefined(p->HorzAngle));
    }
}

// ---- IFieldTraverse: surveys -------------------------------------------------------------------

TEST_F(MeasuringObjects, SurveysAreFoundByNameWithoutRegardToCaseButNotTrimmed)
{
    const ComPtr<ISurvey> first = Get(traverse, &IFieldTraverse::AddSurvey);
    const ComPtr<ISurvey> second = Get(traverse, &IFieldTraverse::AddSurvey);
    ASSERT_EQ(first->Set_Name(u"Съемка"), S_OK);
    ASSERT_EQ(second->Set_Name(u"Пикеты Ёлки"), S_OK);
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_SurveyCount), 2);
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_Surveys, 1), second);
    struct Case {
        std::u16string Name;
        ComPtr<ISurvey> Found;
    };
    // Matching ignores case, Cyrillic letters and Ё/ё included. A leading or trailing space makes
    // the name miss, and an empty name finds nothing.
    const Case cases[] = {
        {u"съемка", first},   {u"СЪЕМКА", first}, {u"пикеты ёлки", second},
        {u" Съемка", nullptr}, {u"Съемка ", nullptr}, {u"", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Get(traverse, &IFieldTraverse::SurveyByName, c.Name), c.Found) << WideToUtf8(c.Name);
}

TEST_F(MeasuringObjects, DeletingASurveyRemovesTheReferencesToItsPoints)
{
    TSurvey* doomed = t->AddSurvey();
    TSurveyPoint* picket = doomed->AddSurveyPoint();
    picket->Position = {3, 4};
    TSurvey* kept = t->AddSurvey();
    // The kept survey aims at a point of the survey about to be deleted.
    kept->AimingStation = picket;
    const ComPtr<ISurvey> object = ObjectOf<ISurvey>(doomed);

    // With two surveys, index 2 is out of range, and nothing is deleted.
    EXPECT_EQ(FailureMessage(traverse->DeleteSurvey(2)), "Индекс списка слишком велик (2)");
    ASSERT_EQ(traverse->DeleteSurvey(0), S_OK);
    EXPECT_EQ(t->GetSurveyCount(), 1);
    EXPECT_EQ(t->Surveys[0].get(), kept);
    // Deleting the first survey clears the kept survey's reference to the picket, which now
    // belongs to nothing.
    EXPECT_EQ(kept->AimingStation, nullptr);
    EXPECT_EQ(Get(object, &IMeasuring::Get_Handle), 0);
}

TEST_F(MeasuringObjects, RemoveSurveyDeletesOnlyASurveyOfThisTraverse)
{
    TFieldTraverse* other = book.AddFieldTraverse();
    const ComPtr<ISurvey> foreign = ObjectOf<ISurvey>(other->AddSurvey());
    const ComPtr<ISurvey> own = ObjectOf<ISurvey>(t->AddSurvey());

    // A survey of another traverse is not removed, yet the call still returns S_OK.
    ASSERT_EQ(traverse->RemoveSurvey(foreign.Get()), S_OK);
    EXPECT_EQ(other->GetSurveyCount(), 1);
    EXPECT_EQ(t->GetSurveyCount(), 1);
    ASSERT_EQ(traverse->RemoveSurvey(own.Get()), S_OK);
    EXPECT_EQ(t->GetSurveyCount(), 0);
    // A null object fails as empty. The survey just removed fails as detached, because its data is
    // gone.
    EXPECT_EQ(FailureMessage(traverse->RemoveSurvey(nullptr)), "COM object is empty");
    EXPECT_EQ(FailureMessage(traverse->RemoveSurvey(own.Get())), "Объект автоматизации отсоединён: его данные удалены");
}

// ---- IFieldTraverse: parameters ------------------------------------------------------------------

TEST_F(MeasuringObjects, TraverseParametersAreStored)
{
    // These are the limits a new traverse starts with, before any put.
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_AngleDiscrepancyLimit), 1);
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_LengthDiscrepancyLimit), 2000);
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_HeightDiscrepancyLimit), 50);
    ASSERT_EQ(traverse->Set_AngleDiscrepancyLimit(1.5), S_OK);
    ASSERT_EQ(traverse->Set_LengthDiscrepancyLimit(3000), S_OK);
    ASSERT_EQ(traverse->Set_HeightDiscrepancyLimit(30), S_OK);
    // The DATE carries the raw value 45000.0, which the traverse stores unchanged.
    ASSERT_EQ(traverse->Set_Date(DATE{45000.0}), S_OK);  // 15 March 2023
    ASSERT_EQ(traverse->Set_IsAimingDirAngle(true), S_OK);
    EXPECT_EQ(t->AngleDiscrepancyLimit, 1.5);
    EXPECT_EQ(t->LengthDiscrepancyLimit, 3000);
    EXPECT_EQ(t->HeightDiscrepancyLimit, 30);
    EXPECT_EQ(t->Date, 45000.0);
    EXPECT_TRUE(t->IsAimingDirAngle);
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_Date).Value, 45000.0);
    EXPECT_TRUE(bool(Get(traverse, &IFieldTraverse::Get_IsAimingDirAngle)));

    // These are the results of a recalculation, set straight on the model. The object only reports
    // them, with no recomputation.
    t->AbsLengthDiscrepancy = 0.05;
    t->HeightDiscrepancy = -0.02;
    t->RelativeLengthDiscrepancy = 11013;
    t->FullLength = 550.65;
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_AbsLengthDiscrepancy), 0.05);
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_HeightDiscrepancy), -0.02);
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_RelativeLengthDiscrepancy), 11013);
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_FullLength), 550.65);
}

TEST_F(MeasuringObjects, TheTypePutRewiresTheEndPointsAndRefusesUnknownTypes)
{
    // The Locked type links the end point to the aiming begin point and the aiming end point to
    // the begin point.
    ASSERT_EQ(traverse->Set_FieldTraverseType(FieldTraverseLocked), S_OK);
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_FieldTraverseType), FieldTraverseLocked);
    EXPECT_EQ(t->EndPoint->GetLinkedPoint(), t->AimingBeginPoint.get());
    EXPECT_EQ(t->AimingEndPoint->GetLinkedPoint(), t->BeginPoint.get());
    // An unknown type value is refused with a message quoting it, and the type stays Locked.
    EXPECT_EQ(FailureMessage(traverse->Set_FieldTraverseType(static_cast<FieldTraverseConstants>(5))),
              "Неверный тип теодолитного хода: 5");
    EXPECT_EQ(t->GetFieldTraverseType(), FieldTraverseLocked);
}

// ---- IFieldTraverse: additional points -------------------------------------------------------------

TEST_F(MeasuringObjects, AnAdditionalPointOfEachKindIsAppendedAndNumbered)
{
    // Kinds 0 to 11 each make one point. Its number is taken from the count after the append, so
    // the kind-th point gets kind + 1.
    for (int32_t kind = 0; kind <= 11; ++kind) {
        const ComPtr<IAdditionalPoint> point =
            Get(traverse, &IFieldTraverse::AddAdditionalPoint, static_cast<IntersectionConstants>(kind));
        ASSERT_TRUE(point) << kind;
        const int count = t->GetAdditionalPointCount();
        ASSERT_EQ(count, kind + 1);
        TAdditionalPoint* model = t->AdditionalPoints.back().get();
        EXPECT_EQ(AdditionalPointKind(*model), kind);
        EXPECT_EQ(model->Number, "Засечка № " + std::to_string(count));
        EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_AdditionalPoints, kind), point);
    }
    // Kind 0 makes a known point and kind 1 a measured one.
    EXPECT_NE(dynamic_cast<TKnownAddPoint*>(t->AdditionalPoints[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<TMeasureAddPoint*>(t->AdditionalPoints[1].get()), nullptr);
}

// The number counts the points after the append, so after a deletion it
// may repeat one in use.
TEST_F(MeasuringObjects, ANewAdditionalPointIsNumberedByTheCount)
{
    // Three points are numbered 1, 2 and 3. Deleting the first leaves the points numbered 2 and 3.
    // The new point sees a count of 3 and is also numbered 3.
    for (int i = 0; i < 3; ++i)
        Get(traverse, &IFieldTraverse::AddAdditionalPoint, IntersectionPolar);
    ASSERT_EQ(traverse->DeleteAdditionalPoint(0), S_OK);
    Get(traverse, &IFieldTraverse::AddAdditionalPoint, IntersectionCrossing);
    ASSERT_EQ(t->GetAdditionalPointCount(), 3);
    EXPECT_EQ(t->AdditionalPoints[1]->Number, "Засечка № 3");
    EXPECT_EQ(t->AdditionalPoints[2]->Number, "Засечка № 3");
}

TEST_F(MeasuringObjects, AdditionalPointsOfUnknownKindAreNotMade)
{
    // One existing point lets the failed adds show that the count stays at 1.
    AppendAdditionalPoint(std::make_unique<TKnownAddPoint>(t, &book));
    for (int32_t kind : {-1, 12}) {
        ComPtr<IAdditionalPoint> none;
        // Kinds outside 0 to 11 return E_UNEXPECTED with an error description, leave the out
        // pointer null and add no point.
        EXPECT_EQ(traverse->AddAdditionalPoint(static_cast<IntersectionConstants>(kind), none.ReleaseAndGetAddressOf()),
                  E_UNEXPECTED);
        EXPECT_FALSE(TakeErrorInfo().Description.empty());
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_AdditionalPointCount), 1);
    }
    ComPtr<IAdditionalPoint> none;
    // With one point, index 1 is out of range.
    EXPECT_EQ(FailureMessage(traverse->Get_AdditionalPoints(1, none.ReleaseAndGetAddressOf())),
              "Индекс списка слишком велик (1)");
}

TEST_F(MeasuringObjects, DeletingAnAdditionalPointRemovesTheLinksToIt)
{
    TAdditionalPoint* known = AppendAdditionalPoint(std::make_unique<TKnownAddPoint>(t, &book));
    known->SetPosition({7, 8});
    auto* ranged = static_cast<TMeasureAddPoint*>(
        AppendAdditionalPoint(std::make_unique<TMeasureAddPoint>(t, &book)));
    // The measured point's range point 1 is linked to the known point at (7, 8).
    ranged->SetRangeLinkToPoint(1, known);

    // With two points, index 2 is out of range.
    EXPECT_EQ(FailureMessage(traverse->DeleteAdditionalPoint(2)), "Индекс списка слишком велик (2)");
    ASSERT_EQ(traverse->DeleteAdditionalPoint(0), S_OK);
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_AdditionalPointCount), 1);
    EXPECT_EQ(t->AdditionalPoints[0].get(), ranged);
    // After the known point is deleted, the link is cleared and the range point keeps its X of 7.
    EXPECT_EQ(ranged->GetRangeLinkToPoint(1), nullptr);
    EXPECT_EQ(ranged->GetRangePoint(1).X, 7);
}

// ---- Late binding ---------------------------------------------------------------------------------

// The members of the measuring and traverse interfaces by name, as a script
// calls them: what a put by name stores reads back through the function
// table, and a get by name agrees with the table.
TEST_F(MeasuringObjects, MembersAnswerByNameAsThroughTheFunctionTable)
{
    TSurvey* model = t->AddSurvey();
    const ComPtr<ISurvey> survey = ObjectOf<ISurvey>(model);
    // The interface pointers are also used as IDispatch for the calls by name. They stay owned by
    // the ComPtrs above and are not released here.
    IDispatch* d = traverse.Get();
    IDispatch* s = survey.Get();

    // Each case pairs a put by name with a getter read through the function table.
    struct Case {
        IDispatch* Object;
        const char* Name;
        OleVariant ByName;
        std::function<double()> ByTable;
    };
    const std::vector<Case> scalars = {
        {d, "LengthCorrection", 0.015, [&] { return Get(traverse, &IMeasuring::Get_LengthCorrection); }},
        {s, "LengthCorrection", -0.01, [&] { return Get(survey, &IMeasuring::Get_LengthCorrection); }},
        {d, "AngleDiscrepancyLimit", 1.5, [&] { return Get(traverse, &IFieldTraverse::Get_AngleDiscrepancyLimit); }},
        {d, "LengthDiscrepancyLimit", 3000.0,
         [&] { return Get(traverse, &IFieldTraverse::Get_LengthDiscrepancyLimit); }},
        {d, "HeightDiscrepancyLimit", 30.0,
         [&] { return Get(traverse, &IFieldTraverse::Get_HeightDiscrepancyLimit); }},
        {s, "Limb", 0.25, [&] { return Get(survey, &ISurvey::Get_Limb); }},
        {s, "InstrumentHeight", 1.4, [&] { return Get(survey, &ISurvey::Get_InstrumentHeight); }},
    };
    // Each value is put by name, then read both through the table and by name, and all three must
    // agree exactly.
    for (const Case& c : scalars) {
        DispatchPut(c.Object, c.Name, c.ByName);
        EXPECT_EQ(c.ByTable(), c.ByName.AsDouble()) << c.Name;
        EXPECT_EQ(DispatchGet(c.Object, c.Name).AsDouble(), c.ByName.AsDouble()) << c.Name;
    }
    // Stored refers to the model's bool, so each check reads the model after the put.
    const struct {
        const char* Name;
        bool Value;
        const bool& Stored;
    } flags[] = {
        {"Visible", false, t->Visible},
        {"AnglesAreLeft", true, t->AnglesAreLeft},
        {"VertAnglesAreFromZenith", true, t->VertAnglesAreFromZenith},
        {"IsAimingDirAngle", true, t->IsAimingDirAngle},
    };
    for (const auto& f : flags) {
        DispatchPut(d, f.Name, f.Value);
        EXPECT_EQ(f.Stored, f.Value) << f.Name;
        EXPECT_EQ(DispatchGet(d, f.Name).AsBool(), f.Value) << f.Name;
    }
    DispatchPut(d, "Date", DATE{45000.5});
    EXPECT_EQ(Get(traverse, &IFieldTraverse::Get_Date).Value, 45000.5);
    EXPECT_EQ(DispatchGet(d, "Date").AsDate().Value, 45000.5);
    // The handle read by name matches the handle read through the table.
    EXPECT_EQ(DispatchGet(s, "Handle").AsInt32(), Get(survey, &IMeasuring::Get_Handle));
    EXPECT_EQ(DispatchGet(d, "FieldTraverseType").AsInt32(), t->GetFieldTraverseType());

    // Angles: a handed-out object set by name writes back, and the puts and
    // puts by reference take a client's object.
    DispatchPut(DispatchGet(s, "HorzAngleCorrection").AsDispatch().Get(), "Radians", Deg(0, 1));
    // The handed-out correction object, given one minute by name, has written it into the survey.
    EXPECT_NEAR(model->HorzAngleCorrection, Deg(0, 1), 1e-15);
    // The put by reference takes the client's angle object and stores 15" as the vertical
    // correction.
    DispatchPutRef(s, "VertAngleCorrection", OleVariant(ClientAngle(Sec(15))));
    EXPECT_NEAR(model->VertAngleCorrection, Sec(15), 1e-15);
    DispatchPut(d, "BeginDirAngle", OleVariant(ClientAngle(Deg(100))));
    DispatchPutRef(d, "EndDirAngle", OleVariant(ClientAngle(Deg(200))));
    EXPECT_NEAR(t->AimingBeginPoint->DirAngle, Deg(100), 1e-12);
    EXPECT_NEAR(t->AimingEndPoint->DirAngle, Deg(200), 1e-12);
    // A put of the first station's angle by name reads back as 90° through the table.
    DispatchPut(d, "FirstStationHorzAngle", OleVariant(ClientAngle(Deg(90))));
    EXPECT_NEAR(RadiansOf(Get(traverse, &IFieldTraverse::Get_FirstStationHorzAngle)), Deg(90), 1e-12);

    // The read-only values of the last recalculation.
    t->AbsLengthDiscrepancy = 0.04;
    t->HeightDiscrepancy = 0.01;
    t->RelativeLengthDiscrepancy = 9000;
    t->FullLength = 360.5;
    // These values are only set on the model, so each read by name must return exactly the stored
    // number.
    for (auto [name, value] : std::vector<std::pair<const char*, double>>{
             {"AbsLengthDiscrepancy", 0.04}, {"HeightDiscrepancy", 0.01}, {"RelativeLengthDiscrepancy", 9000},
             {"FullLength", 360.5}})
        EXPECT_EQ(DispatchGet(d, name).AsDouble(), value) << name;

    // The lists and their deletions.
    DispatchCall(d, "AddStation");
    // AddStation by name raises the automation count to 1, so the model has two elements.
    EXPECT_EQ(DispatchGet(d, "StationCount").AsInt32(), 1);
    // Deleting index 0 by name leaves the model with one element.
    DispatchCall(d, "DeleteStation", {int32_t{0}});
    EXPECT_EQ(t->GetStationCount(), 1);
    DispatchCall(s, "AddSurveyPoint");
    EXPECT_EQ(DispatchGet(s, "SurveyPointCount").AsInt32(), 1);
    DispatchCall(s, "DeleteSurveyPoint", {int32_t{0}});
    EXPECT_EQ(model->GetSurveyPointCount(), 0);
    // The kind is passed as an int32 holding IntersectionMeasure. The returned dispatch must be
    // the object that AdditionalPoints reaches at index 0.
    const ComPtr<IDispatch> point = DispatchCall(d, "AddAdditionalPoint", {int32_t{IntersectionMeasure}}).AsDispatch();
    EXPECT_EQ(DispatchGet(d, "AdditionalPointCount").AsInt32(), 1);
    EXPECT_TRUE(DispatchGet(d, "AdditionalPoints", {0}).AsDispatch() == point);
    DispatchCall(d, "DeleteAdditionalPoint", {int32_t{0}});
    EXPECT_EQ(t->GetAdditionalPointCount(), 0);
    // This makes a second survey beside model. Deleting index 1 removes the new one, and
    // RemoveSurvey removes model, so none is left.
    DispatchCall(d, "AddSurvey");
    EXPECT_EQ(DispatchGet(d, "SurveyCount").AsInt32(), 2);
    DispatchCall(d, "DeleteSurvey", {int32_t{1}});
    DispatchCall(d, "RemoveSurvey", {OleVariant(survey.As<IDispatch>())});
    EXPECT_EQ(t->GetSurveyCount(), 0);
}

// ---- Failures and detached objects ----------------------------------------------------------------

TEST_F(MeasuringObjects, AFailureNamesTheCoclassAndItsInterface)
{
    // Index 7 fails with E_UNEXPECTED. TakeErrorInfo returns the error information, whose Source
    // names the registered coclass and whose Interface is the IID of the interface called.
    ASSERT_EQ(traverse->DeleteStation(7), E_UNEXPECTED);
    const TErrorReport report = TakeErrorInfo();
    EXPECT_EQ(report.Description, "Индекс списка слишком велик (7)");
    EXPECT_EQ(report.Source, "KelvoSurvey.FieldTraverse");
    EXPECT_TRUE(report.Interface == IID_IFieldTraverse);

    // A late-bound client meets the same failure as an exception.
    const ComPtr<IFieldTraversePoint> station = Get(traverse, &IFieldTraverse::Get_Stations, 0);
    // A call by name turns the same kind of failure into an EOleException, which carries the
    // message, the source and the error code.
    try {
        // A survey point offered as a station's linked point is refused, because only a traverse
        // point may be a link.
        DispatchPut(station.Get(), "LinkedPoint", OleVariant(ObjectOf<IDispatch>(t->AddSurvey()->AddSurveyPoint())));
        FAIL() << "a survey point was taken for a link";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message, "Ссылкой может быть только точка хода");
        EXPECT_EQ(e.Source, "KelvoSurvey.FieldTraversePoint");
        EXPECT_EQ(e.ErrorCode, E_UNEXPECTED);
    }
}

TEST_F(MeasuringObjects, ATraverseObjectOutlivingItsTraverseAnswersEmpty)
{
    TFieldTraverse* doomed = book.AddFieldTraverse();
    const ComPtr<IFieldTraverse> object = ObjectOf<IFieldTraverse>(doomed);
    // The angle object is taken while the traverse still exists, so its later put meets a detached
    // owner.
    const ComPtr<IGeodesyAngle> angle = Get(object, &IFieldTraverse::Get_LastStationHorzAngle);
    // Removing the traverse from the book's list leaves both objects without a model.
    book.FieldTraverses.pop_back();

    // The detached object answers gets with zero, null or empty, and answers puts and deletions
    // with S_OK while changing nothing.
    EXPECT_EQ(Get(object, &IFieldTraverse::Get_StationCount), 0);
    EXPECT_EQ(Get(object, &IFieldTraverse::Get_BeginPoint), nullptr);
    EXPECT_EQ(Get(object, &IFieldTraverse::AddStation), nullptr);
    EXPECT_EQ(Get(object, &IMeasuring::Get_Name), u"");
    EXPECT_EQ(Get(object, &IMeasuring::Get_Handle), 0);
    EXPECT_EQ(object->DeleteStation(0), S_OK);
    EXPECT_EQ(object->Set_FieldTraverseType(static_cast<FieldTraverseConstants>(9)), S_OK);
    EXPECT_EQ(angle->Set_Radians(1), S_OK);
    // Only t remains in the book; the calls on the detached object added no traverse.
    EXPECT_EQ(book.GetFieldTraverseCount(), 1);
}
