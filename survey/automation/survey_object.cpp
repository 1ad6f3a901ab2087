/*
 * Implements the survey's automation members over TSurvey: its standing and aiming stations, its
 * survey-point list, its limb and its instrument height. A station put of nil clears the station.
 * Any other point is resolved to a traverse point through StationArgument and then checked. The
 * standing station must belong to the survey's own traverse, while the aiming station need only
 * lie in the same book. Deleting a survey point first removes the book's references to it and then
 * erases it from the list.
 */
#include "survey/automation/survey_object.h"

#include "foundation/automation/automation_arguments.h"
#include "survey/automation/point_book.h"
#include "survey/field_traverse.h"
#include "survey/point_references.h"
#include "survey/survey.h"
#include "typelib/point_interfaces.h"

#include <algorithm>

namespace {

// The traverse point behind Value, a standing or aiming station; raises
// Message for any other point.
TTraversePoint& StationArgument(IGeoPoint* Value, const char* Message)
{
    // ArgumentModel resolves the argument to a geo point; the dynamic_cast then rejects any geo
    // point that is not a traverse point.
    auto* station = dynamic_cast<TTraversePoint*>(&ArgumentModel<TCustomGeoPoint>(Value));
    if (station == nullptr)
        throw Exception(Message);
    return *station;
}

// Whether Point is a station of Traverse's list or one of its special points.
bool IsPointOfTraverse(const TFieldTraverse* Traverse, const TTraversePoint* Point)
{
    // A survey without a traverse accepts no standing station, so every non-nil put then fails.
    if (Traverse == nullptr)
        return false;
    const auto& stations = Traverse->Stations;
    // The four special points are compared first; otherwise the station list is searched by
    // pointer identity.
    return Point == Traverse->BeginPoint.get() || Point == Traverse->AimingBeginPoint.get() ||
           Point == Traverse->EndPoint.get() || Point == Traverse->AimingEndPoint.get() ||
           std::any_of(stations.begin(), stations.end(), [Point](const auto& s) { return s.get() == Point; });
}

} // namespace

HRESULT TCSurvey::Get_FromStation(IGeoPoint** Value)
{
    return ReadModel<TSurvey>(Value, [](TSurvey& s) { return ComObjectAs<IGeoPoint>(s.GetFromStation()); });
}

HRESULT TCSurvey::Set_FromStation(IGeoPoint* Value)
{
    return ChangeModel<TSurvey>([&](TSurvey& s) {
        // A nil put clears the standing station with no check.
        if (Value == nullptr) {
            s.SetFromStation(nullptr);
            return;
        }
        TTraversePoint& station = StationArgument(Value, "Точкой стояния может быть только станция хода");
        // Membership, not the book, decides here: a station of another traverse in the same book
        // is still refused.
        if (!IsPointOfTraverse(s.Traverse, &station))
            throw Exception("Точкой стояния может быть только станция хода, которому принадлежит съемка");
        s.SetFromStation(&station);
    });
}

HRESULT TCSurvey::_Set_FromStation(IGeoPoint** Value)
{
    return Set_FromStation(Value != nullptr ? *Value : nullptr);
}

HRESULT TCSurvey::Get_AimingStation(IGeoPoint** Value)
{
    return ReadModel<TSurvey>(Value, [](TSurvey& s) { return ComObjectAs<IGeoPoint>(s.AimingStation); });
}

HRESULT TCSurvey::Set_AimingStation(IGeoPoint* Value)
{
    return ChangeModel<TSurvey>([&](TSurvey& s) {
        if (Value == nullptr) {
            s.AimingStation = nullptr;
            return;
        }
        TTraversePoint& station = StationArgument(Value, "Точкой наведения может быть только станция хода");
        // Only the book is checked, so any traverse station of the same book may be the aiming
        // station.
        CheckSameBook(s.Book, PointBook(station));
        s.AimingStation = &station;
    });
}

HRESULT TCSurvey::_Set_AimingStation(IGeoPoint** Value)
{
    return Set_AimingStation(Value != nullptr ? *Value : nullptr);
}

HRESULT TCSurvey::Get_SurveyPointCount(int32_t* Value)
{
    return ReadModel<TSurvey>(Value, [](TSurvey& s) { return s.GetSurveyPointCount(); });
}

HRESULT TCSurvey::Get_SurveyPoints(int32_t Index, ISurveyPoint** Value)
{
    // Index is passed to GetSurveyPoint as given; ComObjectAs answers nil for a null point.
    return ReadModel<TSurvey>(Value,
                              [Index](TSurvey& s) { return ComObjectAs<ISurveyPoint>(s.GetSurveyPoint(Index)); });
}

HRESULT TCSurvey::Get_Limb(double* Value)
{
    return ReadModel<TSurvey>(Value, [](TSurvey& s) { return s.Limb; });
}

HRESULT TCSurvey::Set_Limb(double Value)
{
    return ChangeModel<TSurvey>([&](TSurvey& s) { s.Limb = Value; });
}

HRESULT TCSurvey::Get_InstrumentHeight(double* Value)
{
    return ReadModel<TSurvey>(Value, [](TSurvey& s) { return s.InstrumentHeight; });
}

HRESULT TCSurvey::Set_InstrumentHeight(double Value)
{
    return ChangeModel<TSurvey>([&](TSurvey& s) { s.InstrumentHeight = Value; });
}

HRESULT TCSurvey::AddSurveyPoint(ISurveyPoint** Value)
{
    // This method returns a value, so it goes through ReadModel: a detached survey answers nil and
    // adds nothing.
    return ReadModel<TSurvey>(Value, [](TSurvey& s) { return ComObjectAs<ISurveyPoint>(s.AddSurveyPoint()); });
}

HRESULT TCSurvey::DeleteSurveyPoint(int32_t Index)
{
    return ChangeModel<TSurvey>([&](TSurvey& s) {
        // References are removed while the point still exists, before its list element is erased.
        RemovePointReferences(s.GetSurveyPoint(Index), s.Book);
        s.SurveyPoints.erase(s.SurveyPoints.begin() + Index);
    });
}
