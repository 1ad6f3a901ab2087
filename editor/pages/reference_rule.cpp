/*
 * Checks the reference rule in two passes. First every point a traverse owns is mapped to that
 * traverse's index. Then each traverse's references are looked up in that table, and any reference
 * into a later traverse breaks the rule.
 */
#include "editor/pages/reference_rule.h"

#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/range_add_point.h"
#include "survey/survey.h"
#include "survey/survey_point.h"

#include <unordered_map>

namespace {

// The points of one traverse that references may name, and the
// references it makes, each through Visit.
template <class F>
void ForEachOwnPoint(const TFieldTraverse& T, F&& Visit)
{
    for (const auto* p : {T.AimingBeginPoint.get(), T.BeginPoint.get(), T.EndPoint.get(), T.AimingEndPoint.get()})
        Visit(p);
    // i + 1 < size leaves out the last element, the leg into the end point; an empty list visits
    // nothing.
    for (size_t i = 0; i + 1 < T.Stations.size(); ++i)
        Visit(T.Stations[i].get());
    for (const auto& survey : T.Surveys)
        for (int i = 0; i < survey->GetSurveyPointCount(); ++i)
            Visit(survey->GetSurveyPoint(i));
    for (const auto& point : T.AdditionalPoints)
        Visit(point.get());
}

template <class F>
void ForEachReference(const TFieldTraverse& T, F&& Visit)
{
    for (const auto* p : {T.AimingBeginPoint.get(), T.BeginPoint.get(), T.EndPoint.get(), T.AimingEndPoint.get()})
        Visit(p->GetLinkedPoint());
    for (size_t i = 0; i + 1 < T.Stations.size(); ++i)
        Visit(T.Stations[i]->GetLinkedPoint());
    for (const auto& survey : T.Surveys)
        if (survey->GetSurveyPointCount() > 0) {
            Visit(survey->GetFromStation());
            Visit(survey->AimingStation);
        }
    for (const auto& point : T.AdditionalPoints)
        if (const auto* range = dynamic_cast<const TRangeAddPoint*>(point.get()))
            for (int i = 0; i < range->RangePointCount(); ++i)
                Visit(range->GetRangeLinkToPoint(i));
}

} // namespace

bool KeepsReferenceRule(const TGeodesyBook& Book)
{
    std::unordered_map<const TCustomGeoPoint*, int> owner;
    const int count = Book.GetFieldTraverseCount();
    for (int i = 0; i < count; ++i)
        ForEachOwnPoint(*Book.GetFieldTraverse(i), [&](const TCustomGeoPoint* p) { owner.emplace(p, i); });
    for (int i = 0; i < count; ++i) {
        bool kept = true;
        ForEachReference(*Book.GetFieldTraverse(i), [&](const TCustomGeoPoint* p) {
            // A null link is no reference. A point missing from the table belongs to no traverse
            // of the book and passes as well.
            if (!p)
                return;
            const auto found = owner.find(p);
            // An index at or below i keeps the rule; for example, traverse 2 referring to a point
            // of traverse 3 breaks it.
            if (found != owner.end() && found->second > i)
                kept = false;
        });
        if (!kept)
            return false;
    }
    return true;
}
