#include "survey/automation/station_deletion.h"

#include "foundation/geometry/angles.h"
#include "platform/system/exceptions.h"
#include "survey/field_traverse.h"
#include "survey/point_references.h"

namespace {

// Element Index goes; the next one is measured from Index's source.
void DeleteInnerStation(TFieldTraverse& Traverse, int Index)
{
    TTraversePoint* station = Traverse.GetStation(Index);
    Traverse.GetStation(Index + 1)->SetSourceStation(station->GetSourceStation());
    RemovePointReferences(station, Traverse.Book);
    Traverse.Stations.erase(Traverse.Stations.begin() + Index);
}

// The last element Index goes; element Index - 1 becomes the leg into the
// end point.
void DeleteLastStation(TFieldTraverse& Traverse, int Index)
{
    TTraversePoint* last = Traverse.GetStation(Index);
    TTraversePoint* previous = Traverse.GetStation(Index - 1);
    TTraversePoint* end = Traverse.EndPoint.get();
    TTraversePoint* aimingEnd = Traverse.AimingEndPoint.get();

    ConfirmPointReferencesRemoval(end, Traverse.Book, Traverse.Name);
    RemovePointReferences(end, Traverse.Book);
    Traverse.ReplacePointReferences(previous, end);
    end->SetSourceStation(last->GetSourceStation());
    // A locked or closed traverse ends on its own begin points by its type.
    const FieldTraverseConstants type = Traverse.GetFieldTraverseType();
    if (type != FieldTraverseLocked && type != FieldTraverseClosed)
        end->SetLinkedPoint(nullptr);
    end->SetNumber(previous->GetDisplayName());
    // The angle at the new end: the old last angle when the end orientation
    // is unknown, else the one the orientation and the new last leg give.
    const double endDirection = aimingEnd->GetDirAngle();
    if (IsUndefined(endDirection))
        aimingEnd->SetHorzAngle(last->GetHorzAngle());
    else
        aimingEnd->SetHorzAngle(static_cast<double>(Pi - endDirection + previous->GetDirAngle()));
    Traverse.Stations.erase(Traverse.Stations.begin() + Index);
}

} // namespace

void DeleteTraverseStation(TFieldTraverse& Traverse, int Index)
{
    const int count = Traverse.GetStationCount();
    if (Index < 0 || Index >= count)
        RaiseListIndexError(Index);
    if (Index < count - 1)
        DeleteInnerStation(Traverse, Index);
    else if (Index == 0)
        RaiseListIndexError(Index - 1);  // nothing before the only element to merge into
    else
        DeleteLastStation(Traverse, Index);
}
