// The questions asked before a point is deleted: one per reference to it
// from another traverse, in book order.

#include "survey/point_references.h"

#include "platform/system/exceptions.h"
#include "platform/text/format.h"
#include "platform/forms/message_dialogs.h"
#include "survey/editor_hooks.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/range_add_point.h"

#include <algorithm>
#include <vector>

namespace {

const char* const LinkQuestion =
    "На станцию \"%s\" хода \"%s\" ссылается точка \"%s\" хода \"%s\". Удалить ссылку?";
const char* const StationSurveyQuestion =
    "На станцию \"%s\" хода \"%s\" ссылается пикетажная съемка \"%s\" хода \"%s\". Удалить ссылку?";
const char* const PicketSurveyQuestion =
    "На съемочную точку \"%s\" пикета \"%s\" хода \"%s\" ссылается пикетажная съемка \"%s\" хода "
    "\"%s\". Удалить ссылку?";
const char* const RangeLinkQuestion = " \"%s\" хода \"%s\" ссылается засечка \"%s\" хода \"%s\". Удалить ссылку?";

std::string NameOf(const TFieldTraverse* Traverse) { return Traverse ? Traverse->Name : std::string(); }

// One run of questions about the references to a point.
class TReferenceQuestions {
public:
    TReferenceQuestions(TCustomGeoPoint* Point, const std::string& TraverseName)
        : Point(Point)
        , PointName(Point->GetDisplayName())
        , TraverseName(TraverseName)
    {
    }

    // The questions about the references from the traverse T.
    void AskAbout(TFieldTraverse* T)
    {
        if (auto* station = dynamic_cast<TTraversePoint*>(Point)) {
            CheckLinks(T->AimingBeginPoint.get(), station);
            CheckLinks(T->BeginPoint.get(), station);
            // A polygon's or a closed traverse's own end points are linked by
            // the type itself, not by the user.
            const FieldTraverseConstants type = T->GetFieldTraverseType();
            if (type != FieldTraverseLocked && type != FieldTraverseClosed) {
                CheckLinks(T->AimingEndPoint.get(), station);
                CheckLinks(T->EndPoint.get(), station);
            }
            for (const auto& element : T->Stations)
                CheckLinks(element.get(), station);
        }
        for (const auto& survey : T->Surveys)
            AskAboutSurvey(*survey, NameOf(survey->Traverse));
        const char* prefix = dynamic_cast<TAdditionalPoint*>(Point) ? "На засечку"
                             : dynamic_cast<TSurveyPoint*>(Point)   ? "На пикет"
                                                                    : "На станцию";
        for (const auto& added : T->AdditionalPoints) {
            auto* ranged = dynamic_cast<TRangeAddPoint*>(added.get());
            if (!ranged)
                continue;
            for (int i = 0; i < ranged->RangePointCount(); ++i)
                if (ranged->GetRangeLinkToPoint(i) == Point)
                    Ask(prefix + Format(RangeLinkQuestion, {PointName, TraverseName,
                                                            ranged->GetDisplayName(), T->Name}));
        }
    }

    // The questions about Survey's standing and aiming stations, Survey
    // being named as a survey of the traverse SurveyTraverseName. Only
    // stations and survey points are asked about.
    void AskAboutSurvey(const TSurvey& Survey, const std::string& SurveyTraverseName)
    {
        const bool station = dynamic_cast<TTraversePoint*>(Point) != nullptr;
        auto* picket = dynamic_cast<TSurveyPoint*>(Point);
        for (const TCustomGeoPoint* held : {Survey.GetFromStation(), Survey.AimingStation}) {
            if (held != Point)
                continue;
            if (station)
                Ask(Format(StationSurveyQuestion, {PointName, TraverseName, Survey.Name, SurveyTraverseName}));
            else if (picket)
                Ask(Format(PicketSurveyQuestion, {PointName, picket->Survey ? picket->Survey->Name : std::string(),
                                                  TraverseName, Survey.Name, SurveyTraverseName}));
        }
    }

private:
    TCustomGeoPoint* Point;
    std::string PointName;
    std::string TraverseName;
    bool YesToAll = false;  // answered during this run, kept even without a window

    // Asks about X's link and every link further along X's chain, since
    // each point of the chain takes its position from the point it is
    // linked to.
    void CheckLinks(TTraversePoint* X, const TTraversePoint* Station)
    {
        // Chains end (links that close a cycle are refused); the walk still
        // stops at a point it has seen.
        std::vector<const TTraversePoint*> seen;
        for (TTraversePoint* p = X; p && std::find(seen.begin(), seen.end(), p) == seen.end();
             p = p->GetLinkedPoint()) {
            seen.push_back(p);
            if (p->GetLinkedPoint() == Station)
                Ask(Format(LinkQuestion, {PointName, TraverseName, p->GetDisplayName(), NameOf(p->Traverse)}));
        }
    }

    void Ask(const std::string& Text)
    {
        if (YesToAll)
            return;
        switch (MessageDlg(Text, mtWarning, mbYes | mbCancel | mbYesToAll)) {
        case mrYes:
            return;
        case mrYesToAll:
            YesToAll = true;
            SurveyEditorHooks().SetReferencesYesToAll(true);
            return;
        default:
            // Cancel, or the box closed: the deletion is abandoned.
            throw EAbort();
        }
    }
};

} // namespace

bool ConfirmPointReferencesRemoval(TCustomGeoPoint* Point, TGeodesyBook* Book,
                                   const std::string& TraverseName, const TFieldTraverse* SkipTraverse)
{
    if (SurveyEditorHooks().GetReferencesYesToAll())
        return false;
    if (!Point || !Book)
        return true;
    TReferenceQuestions questions(Point, TraverseName);
    for (const auto& traverse : Book->FieldTraverses)
        if (traverse.get() != SkipTraverse)
            questions.AskAbout(traverse.get());
    return true;
}

bool ConfirmSurveyReferenceRemoval(TCustomGeoPoint* Point, const std::string& TraverseName,
                                   const TSurvey& Survey, const std::string& SurveyTraverseName)
{
    if (SurveyEditorHooks().GetReferencesYesToAll())
        return false;
    if (Point)
        TReferenceQuestions(Point, TraverseName).AskAboutSurvey(Survey, SurveyTraverseName);
    return true;
}

bool TFieldTraverse::ConfirmReferencesRemoval(TGeodesyBook* Book)
{
    bool answer = true;
    for (TCustomGeoPoint* point : GetReferencedPoints()) {
        answer = ConfirmPointReferencesRemoval(point, Book, Name, this);
        if (!answer)
            break;
    }
    return answer;
}
