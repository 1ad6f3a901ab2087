#include "survey/point_replacement.h"

#include "platform/system/exceptions.h"
#include "platform/forms/message_dialogs.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/range_add_point.h"

#include <set>
#include <utility>

namespace {

// A reference field: the object that holds it and which of its fields.
enum TReferenceField : int {
    rfFromStation,
    rfAimingStation,
    rfLinkedPoint,
    rfRangeLink,  // + the range point's index
};
using TReferenceKey = std::pair<const void*, int>;

// The fields changed since the last StartReplacePass; one set for the
// whole program.
std::set<TReferenceKey>& ReplacedReferences()
{
    static std::set<TReferenceKey> replaced;
    return replaced;
}

bool Replaced(const void* Holder, int Field) { return ReplacedReferences().count({Holder, Field}) != 0; }

void MarkReplaced(const void* Holder, int Field) { ReplacedReferences().insert({Holder, Field}); }

// Runs a link change that may be refused (a link closing a cycle); the
// refusal is shown to the user and the pass goes on with the link as it
// was. Returns whether the change was made.
template <class Change>
bool TryLink(Change change)
{
    try {
        change();
        return true;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& error) {
        MessageDlg(error.Message, mtError, mbOK);
        return false;
    }
}

} // namespace

void StartReplacePass() { ReplacedReferences().clear(); }

void ReplacePointReferences(TFieldTraverse* Traverse, TCustomGeoPoint* OldPoint,
                            TCustomGeoPoint* NewPoint, bool ChangeSources)
{
    if (!Traverse || OldPoint == NewPoint)
        return;
    auto* newStation = dynamic_cast<TTraversePoint*>(NewPoint);
    // Sources are traverse points: refused before anything changes.
    if (ChangeSources && !newStation)
        RaiseInvalidCast();

    for (const auto& survey : Traverse->Surveys) {
        if (survey->GetFromStation() == OldPoint && !Replaced(survey.get(), rfFromStation)) {
            survey->SetFromStation(NewPoint);
            MarkReplaced(survey.get(), rfFromStation);
            if (ChangeSources && newStation->Role == prBeginPoint)
                survey->AimingStation = Traverse->AimingBeginPoint.get();
            else if (ChangeSources && newStation->Role == prAimingBeginPoint)
                survey->AimingStation = nullptr;
        }
        if (survey->AimingStation == OldPoint && !Replaced(survey.get(), rfAimingStation)) {
            survey->AimingStation = NewPoint;
            MarkReplaced(survey.get(), rfAimingStation);
        }
    }

    // A traverse point can only be linked to a traverse point.
    auto relink = [&](TTraversePoint* holder) {
        if (newStation && holder->GetLinkedPoint() == OldPoint && !Replaced(holder, rfLinkedPoint) &&
            TryLink([&] { holder->SetLinkedPoint(newStation); }))
            MarkReplaced(holder, rfLinkedPoint);
    };
    for (TTraversePoint* special : {Traverse->AimingBeginPoint.get(), Traverse->BeginPoint.get(),
                                    Traverse->AimingEndPoint.get(), Traverse->EndPoint.get()})
        relink(special);
    for (const auto& station : Traverse->Stations) {
        relink(station.get());
        if (ChangeSources && station->GetSourceStation() == OldPoint)
            station->SetSourceStation(newStation);
    }

    for (const auto& added : Traverse->AdditionalPoints) {
        auto* ranged = dynamic_cast<TRangeAddPoint*>(added.get());
        if (!ranged)
            continue;
        for (int i = 0; i < ranged->RangePointCount(); ++i)
            if (ranged->GetRangeLinkToPoint(i) == OldPoint && !Replaced(ranged, rfRangeLink + i) &&
                TryLink([&] { ranged->SetRangeLinkToPoint(i, NewPoint); }))
                MarkReplaced(ranged, rfRangeLink + i);
    }
}

void TGeodesyBook::ReplacePointReferences(TCustomGeoPoint* OldPoint, TCustomGeoPoint* NewPoint)
{
    for (const auto& traverse : FieldTraverses)
        ::ReplacePointReferences(traverse.get(), OldPoint, NewPoint, false);
}

void TFieldTraverse::ReplacePointReferences(TCustomGeoPoint* OldPoint, TCustomGeoPoint* NewPoint)
{
    StartReplacePass();
    ::ReplacePointReferences(this, OldPoint, NewPoint, false);
}
