/*
 * Exposes a field traverse to automation: its stations, the begin, end and aiming points with the
 * angles kept on them, the surveys attached to it, its closure parameters and misclosures, and its
 * additional points. Reads go through ReadTraverse and edits through ChangeTraverse on the
 * attached TFieldTraverse. Members that add an item run in ReadTraverse, since they return the new
 * item's object. Angles leave as fresh objects from TraverseAngle, bound to AngleChanged, so an
 * edit comes back with its tac code. Deleting a survey or an additional point first strips
 * references to its points from the book, then erases it.
 */
#include "survey/automation/field_traverse_object.h"

#include "foundation/automation/automation_arguments.h"
#include "foundation/automation/geodesy_angle.h"
#include "foundation/automation/owner_callback.h"
#include "foundation/automation/write_back_codes.h"
#include "platform/text/text_case.h"
#include "platform/text/wide_string.h"
#include "survey/additional_point_kinds.h"
#include "survey/automation/angle_radians.h"
#include "survey/automation/left_angles.h"
#include "survey/automation/station_deletion.h"
#include "survey/point_references.h"
#include "typelib/additional_point_interfaces.h"
#include "typelib/point_interfaces.h"

#include <algorithm>
#include <string>

namespace {

// Survey Index goes, after every reference to its points is removed.
void DeleteSurveyAt(TFieldTraverse& Traverse, int Index)
{
    // References are removed while the survey's points are still reachable through it; only then
    // is the survey erased, and later surveys shift down one index.
    for (const auto& point : Traverse.GetSurvey(Index)->SurveyPoints)
        RemovePointReferences(point.get(), Traverse.Book);
    Traverse.Surveys.erase(Traverse.Surveys.begin() + Index);
}

} // namespace

ComPtr<IGeodesyAngle> TCFieldTraverse::TraverseAngle(int32_t Code, double Value)
{
    // Same binding as the point objects: the callback holds a ComPtr to this object, and
    // AngleChanged looks the traverse up again when it fires.
    return NewGeodesyAngle(Code, Value, BindToOwner(ComPtr<TCFieldTraverse>(this), &TCFieldTraverse::AngleChanged));
}

// Stations ------------------------------------------------------------------

HRESULT TCFieldTraverse::Get_StationCount(int32_t* Value)
{
    // The reported count is one less than the model's: with 5 model stations, StationCount is 4,
    // Stations reaches indices 0 to 3, and LastStation gives index 4.
    return ReadTraverse(Value, [](TFieldTraverse& t) { return t.GetStationCount() - 1; });
}

HRESULT TCFieldTraverse::Get_Stations(int32_t Index, IFieldTraversePoint** Value)
{
    return ReadTraverse(
        Value, [Index](TFieldTraverse& t) { return ComObjectAs<IFieldTraversePoint>(t.GetStation(Index)); });
}

HRESULT TCFieldTraverse::AddStation(IFieldTraversePoint** Value)
{
    return ReadTraverse(Value, [](TFieldTraverse& t) {
        t.AddStation();
        // After the add, count - 2 is the highest index StationCount now covers: 5 stations become
        // 6, and the returned station is index 4.
        return ComObjectAs<IFieldTraversePoint>(t.GetStation(t.GetStationCount() - 2));
    });
}

HRESULT TCFieldTraverse::DeleteStation(int32_t Index)
{
    return ChangeTraverse([&](TFieldTraverse& t) { DeleteTraverseStation(t, Index); });
}

HRESULT TCFieldTraverse::Get_LastStation(IFieldTraversePoint** Value)
{
    return ReadTraverse(Value, [](TFieldTraverse& t) {
        return ComObjectAs<IFieldTraversePoint>(t.GetStation(t.GetStationCount() - 1));
    });
}

// Special points and their angles ---------------------------------------------

HRESULT TCFieldTraverse::Get_BeginPoint(IFieldTraversePoint** Value)
{
    // BeginPoint and EndPoint go out as traverse points, while the two aiming points below go out
    // only as linked points, matching the classes GetComClass picks by role.
    return ReadTraverse(Value,
                        [](TFieldTraverse& t) { return ComObjectAs<IFieldTraversePoint>(t.BeginPoint.get()); });
}

HRESULT TCFieldTraverse::Get_EndPoint(IFieldTraversePoint** Value)
{
    return ReadTraverse(Value,
                        [](TFieldTraverse& t) { return ComObjectAs<IFieldTraversePoint>(t.EndPoint.get()); });
}

HRESULT TCFieldTraverse::Get_AimingBeginPoint(ILinkedGeoPoint** Value)
{
    return ReadTraverse(Value,
                        [](TFieldTraverse& t) { return ComObjectAs<ILinkedGeoPoint>(t.AimingBeginPoint.get()); });
}

HRESULT TCFieldTraverse::Get_AimingEndPoint(ILinkedGeoPoint** Value)
{
    return ReadTraverse(Value,
                        [](TFieldTraverse& t) { return ComObjectAs<ILinkedGeoPoint>(t.AimingEndPoint.get()); });
}

HRESULT TCFieldTraverse::Get_BeginDirAngle(IGeodesyAngle** Value)
{
    return ReadTraverse(Value, [this](TFieldTraverse& t) {
        // The begin direction angle is stored on the aiming begin point, not on the traverse; its
        // write-back code tacBeginDirAngle routes edits back there.
        return TraverseAngle(tacBeginDirAngle, t.AimingBeginPoint->GetDirAngle());
    });
}

HRESULT TCFieldTraverse::Set_BeginDirAngle(IGeodesyAngle* Value)
{
    // Takes the angle object's Radians through AngleRadians, as do the other three traverse angle
    // puts.
    return ChangeTraverse([&](TFieldTraverse& t) { t.AimingBeginPoint->SetDirAngle(AngleRadians(Value)); });
}

HRESULT TCFieldTraverse::_Set_BeginDirAngle(IGeodesyAngle** Value)
{
    return Set_BeginDirAngle(Value != nullptr ? *Value : nullptr);
}

HRESULT TCFieldTraverse::Get_EndDirAngle(IGeodesyAngle** Value)
{
    return ReadTraverse(
        Value, [this](TFieldTraverse& t) { return TraverseAngle(tacEndDirAngle, t.AimingEndPoint->GetDirAngle()); });
}

HRESULT TCFieldTraverse::Set_EndDirAngle(IGeodesyAngle* Value)
{
    return ChangeTraverse([&](TFieldTraverse& t) { t.AimingEndPoint->SetDirAngle(AngleRadians(Value)); });
}

HRESULT TCFieldTraverse::_Set_EndDirAngle(IGeodesyAngle** Value)
{
    return Set_EndDirAngle(Value != nullptr ? *Value : nullptr);
}

HRESULT TCFieldTraverse::Get_FirstStationHorzAngle(IGeodesyAngle** Value)
{
    return ReadTraverse(Value, [this](TFieldTraverse& t) {
        // The first station's horizontal angle is station 0's; the last one below is read from the
        // aiming end point, not from the last station.
        return TraverseAngle(tacFirstStationHorzAngle, t.GetStation(0)->GetHorzAngle());
    });
}

HRESULT TCFieldTraverse::Set_FirstStationHorzAngle(IGeodesyAngle* Value)
{
    return ChangeTraverse([&](TFieldTraverse& t) { t.GetStation(0)->SetHorzAngle(AngleRadians(Value)); });
}

HRESULT TCFieldTraverse::_Set_FirstStationHorzAngle(IGeodesyAngle** Value)
{
    return Set_FirstStationHorzAngle(Value != nullptr ? *Value : nullptr);
}

HRESULT TCFieldTraverse::Get_LastStationHorzAngle(IGeodesyAngle** Value)
{
    return ReadTraverse(Value, [this](TFieldTraverse& t) {
        return TraverseAngle(tacLastStationHorzAngle, t.AimingEndPoint->GetHorzAngle());
    });
}

HRESULT TCFieldTraverse::Set_LastStationHorzAngle(IGeodesyAngle* Value)
{
    return ChangeTraverse([&](TFieldTraverse& t) { t.AimingEndPoint->SetHorzAngle(AngleRadians(Value)); });
}

HRESULT TCFieldTraverse::_Set_LastStationHorzAngle(IGeodesyAngle** Value)
{
    return Set_LastStationHorzAngle(Value != nullptr ? *Value : nullptr);
}

void TCFieldTraverse::AngleChanged(int32_t Code, double Value)
{
    // Null when the object is detached or its model is not a field traverse; the edit is then
    // dropped.
    auto* t = dynamic_cast<TFieldTraverse*>(Model());
    if (t == nullptr)
        return;
    switch (Code) {
    case tacBeginDirAngle:
        t->AimingBeginPoint->SetDirAngle(Value);
        break;
    case tacEndDirAngle:
        t->AimingEndPoint->SetDirAngle(Value);
        break;
    case tacFirstStationHorzAngle:
        // Horizontal write-backs are mirrored with the traverse's own AnglesAreLeft; the direction
        // write-backs above are stored as given.
        t->GetStation(0)->SetHorzAngle(MirrorForLeftAngles(t->AnglesAreLeft, Value));
        break;
    case tacLastStationHorzAngle:
        t->AimingEndPoint->SetHorzAngle(MirrorForLeftAngles(t->AnglesAreLeft, Value));
        break;
    default:
        break;
    }
}

// Surveys -------------------------------------------------------------------

HRESULT TCFieldTraverse::Get_SurveyCount(int32_t* Value)
{
    return ReadTraverse(Value, [](TFieldTraverse& t) { return t.GetSurveyCount(); });
}

HRESULT TCFieldTraverse::Get_Surveys(int32_t Index, ISurvey** Value)
{
    return ReadTraverse(Value, [Index](TFieldTraverse& t) { return ComObjectAs<ISurvey>(t.GetSurvey(Index)); });
}

HRESULT TCFieldTraverse::SurveyByName(const WideString& Name, ISurvey** Value)
{
    return ReadTraverse(Value, [&](TFieldTraverse& t) {
        // Both sides are upper-cased, so the match ignores letter case: a request for north finds
        // a survey named North. When names repeat the first match wins, and no match gives a nil
        // survey.
        const std::string name = AnsiUpperCase(WideToUtf8(Name));
        const auto it = std::find_if(t.Surveys.begin(), t.Surveys.end(),
                                     [&](const auto& s) { return AnsiUpperCase(s->Name) == name; });
        return ComObjectAs<ISurvey>(it == t.Surveys.end() ? nullptr : it->get());
    });
}

HRESULT TCFieldTraverse::AddSurvey(ISurvey** Value)
{
    return ReadTraverse(Value, [](TFieldTraverse& t) { return ComObjectAs<ISurvey>(t.AddSurvey()); });
}

HRESULT TCFieldTraverse::DeleteSurvey(int32_t Index)
{
    return ChangeTraverse([&](TFieldTraverse& t) { DeleteSurveyAt(t, Index); });
}

HRESULT TCFieldTraverse::RemoveSurvey(ISurvey* Survey)
{
    return ChangeTraverse([&](TFieldTraverse& t) {
        // Surveys are matched by model identity, not by name; a survey of another traverse matches
        // nothing and the call changes nothing.
        const TMeasuring* survey = &ArgumentModel<TMeasuring>(Survey);
        const auto it = std::find_if(t.Surveys.begin(), t.Surveys.end(),
                                     [survey](const auto& s) { return s.get() == survey; });
        if (it != t.Surveys.end())
            DeleteSurveyAt(t, static_cast<int>(it - t.Surveys.begin()));
    });
}

// Parameters and misclosures ----------------------------------------------------

HRESULT TCFieldTraverse::Get_Date(DATE* Value)
{
    // The model keeps the date as a plain value; DATE wraps it on the way out and Value unwraps it
    // on the way in.
    return ReadTraverse(Value, [](TFieldTraverse& t) { return DATE{t.Date}; });
}

HRESULT TCFieldTraverse::Set_Date(DATE Value)
{
    return ChangeTraverse([&](TFieldTraverse& t) { t.Date = Value.Value; });
}

HRESULT TCFieldTraverse::Get_IsAimingDirAngle(WordBool* Value)
{
    return ReadTraverse(Value, [](TFieldTraverse& t) { return t.IsAimingDirAngle; });
}

HRESULT TCFieldTraverse::Set_IsAimingDirAngle(WordBool Value)
{
    return ChangeTraverse([&](TFieldTraverse& t) { t.IsAimingDirAngle = bool(Value); });
}

HRESULT TCFieldTraverse::Get_AbsLengthDiscrepancy(double* Value)
{
    return ReadTraverse(Value, [](TFieldTraverse& t) { return t.AbsLengthDiscrepancy; });
}

HRESULT TCFieldTraverse::Get_AngleDiscrepancy(IGeodesyAngle** Value)
{
    // Code 0 and no callback: the misclosure goes out as a snapshot, and edits to the returned
    // object are not written back.
    return ReadTraverse(Value, [](TFieldTraverse& t) { return NewGeodesyAngle(0, t.AngleDiscrepancy, nullptr); });
}

HRESULT TCFieldTraverse::Get_HeightDiscrepancy(double* Value)
{
    return ReadTraverse(Value, [](TFieldTraverse& t) { return t.HeightDiscrepancy; });
}

HRESULT TCFieldTraverse::Get_RelativeLengthDiscrepancy(double* Value)
{
    return ReadTraverse(Value, [](TFieldTraverse& t) { return t.RelativeLengthDiscrepancy; });
}

HRESULT TCFieldTraverse::Get_AngleDiscrepancyLimit(double* Value)
{
    return ReadTraverse(Value, [](TFieldTraverse& t) { return t.AngleDiscrepancyLimit; });
}

HRESULT TCFieldTraverse::Set_AngleDiscrepancyLimit(double Value)
{
    // Limits are plain fields assigned as given; nothing is recomputed here.
    return ChangeTraverse([&](TFieldTraverse& t) { t.AngleDiscrepancyLimit = Value; });
}

HRESULT TCFieldTraverse::Get_LengthDiscrepancyLimit(double* Value)
{
    return ReadTraverse(Value, [](TFieldTraverse& t) { return t.LengthDiscrepancyLimit; });
}

HRESULT TCFieldTraverse::Set_LengthDiscrepancyLimit(double Value)
{
    return ChangeTraverse([&](TFieldTraverse& t) { t.LengthDiscrepancyLimit = Value; });
}

HRESULT TCFieldTraverse::Get_HeightDiscrepancyLimit(double* Value)
{
    return ReadTraverse(Value, [](TFieldTraverse& t) { return t.HeightDiscrepancyLimit; });
}

HRESULT TCFieldTraverse::Set_HeightDiscrepancyLimit(double Value)
{
    return ChangeTraverse([&](TFieldTraverse& t) { t.HeightDiscrepancyLimit = Value; });
}

HRESULT TCFieldTraverse::Get_FullLength(double* Value)
{
    return ReadTraverse(Value, [](TFieldTraverse& t) { return t.FullLength; });
}

HRESULT TCFieldTraverse::Get_FieldTraverseType(FieldTraverseConstants* Value)
{
    return ReadTraverse(Value, [](TFieldTraverse& t) { return t.GetFieldTraverseType(); });
}

HRESULT TCFieldTraverse::Set_FieldTraverseType(FieldTraverseConstants Value)
{
    // The type goes through the traverse's setter, unlike the limits.
    return ChangeTraverse([&](TFieldTraverse& t) { t.SetFieldTraverseType(Value); });
}

// Additional points ------------------------------------------------------------

HRESULT TCFieldTraverse::Get_AdditionalPointCount(int32_t* Value)
{
    return ReadTraverse(Value, [](TFieldTraverse& t) { return t.GetAdditionalPointCount(); });
}

HRESULT TCFieldTraverse::Get_AdditionalPoints(int32_t Index, IAdditionalPoint** Value)
{
    return ReadTraverse(
        Value, [Index](TFieldTraverse& t) { return ComObjectAs<IAdditionalPoint>(t.GetAdditionalPoint(Index)); });
}

HRESULT TCFieldTraverse::AddAdditionalPoint(IntersectionConstants IntersectionType, IAdditionalPoint** Value)
{
    return ReadTraverse(Value, [&](TFieldTraverse& t) {
        // The number is set after the append, so the count already includes the new point: with
        // two points present, the new one is named with the fixed prefix followed by 3.
        TAdditionalPoint* point = AppendAdditionalPoint(CreateAdditionalPoint(IntersectionType, &t, t.Book));
        point->SetNumber("Засечка № " + std::to_string(t.GetAdditionalPointCount()));
        return ComObjectAs<IAdditionalPoint>(point);
    });
}

HRESULT TCFieldTraverse::DeleteAdditionalPoint(int32_t Index)
{
    return ChangeTraverse([&](TFieldTraverse& t) {
        // As with surveys, references go before the erase while the point is still reachable;
        // later points shift down one index.
        RemovePointReferences(t.GetAdditionalPoint(Index), t.Book);
        t.AdditionalPoints.erase(t.AdditionalPoints.begin() + Index);
    });
}
