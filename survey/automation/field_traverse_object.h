#pragma once
// TCFieldTraverse: the automation object of a field traverse
// (IFieldTraverse). Clients build traverses through it: set the parameters,
// add stations and fill them, add surveys with their points. No member
// recalculates the traverse or touches the book's modified flag; only the
// model operations named recompute what they always do.
//
// Automation counts the stations one less than the station list holds:
// Stations (0 to StationCount) reaches every element, LastStation is the
// last one, the leg into the end point.
//
// The first and last station's horizontal angles are asymmetric on purpose:
// a get and a put take the effective angle (correction included, mirrored
// for left angles), while a change written back through the handed-out
// angle object is a measured angle and is mirrored for a traverse with left
// angles first. Clients set the last station's angle through that
// write-back.

#include "survey/automation/measuring_object.h"
#include "survey/field_traverse.h"

#include <cstdint>

class TCFieldTraverse final : public TCMeasuringOf<IFieldTraverse> {
public:
    using TCMeasuringOf::TCMeasuringOf;

    // The count of the station list less one.
    HRESULT Get_StationCount(int32_t* Value) override;
    // Element Index's object; the list-index error outside the list.
    HRESULT Get_Stations(int32_t Index, IFieldTraversePoint** Value) override;
    // Appends a station after the last element, the end point is measured
    // from it, and returns the element that was last before the call.
    HRESULT AddStation(IFieldTraversePoint** Value) override;
    // DeleteTraverseStation (station_deletion.h).
    HRESULT DeleteStation(int32_t Index) override;
    // The special points' objects.
    HRESULT Get_BeginPoint(IFieldTraversePoint** Value) override;
    HRESULT Get_EndPoint(IFieldTraversePoint** Value) override;
    HRESULT Get_AimingBeginPoint(ILinkedGeoPoint** Value) override;
    HRESULT Get_AimingEndPoint(ILinkedGeoPoint** Value) override;
    // The aiming begin, respectively aiming end, point's direction angle
    // (codes tacBeginDirAngle, tacEndDirAngle); a put sets it from the angle
    // object's Radians.
    HRESULT Get_BeginDirAngle(IGeodesyAngle** Value) override;
    HRESULT Set_BeginDirAngle(IGeodesyAngle* Value) override;
    HRESULT _Set_BeginDirAngle(IGeodesyAngle** Value) override;
    HRESULT Get_EndDirAngle(IGeodesyAngle** Value) override;
    HRESULT Set_EndDirAngle(IGeodesyAngle* Value) override;
    HRESULT _Set_EndDirAngle(IGeodesyAngle** Value) override;
    HRESULT Get_SurveyCount(int32_t* Value) override;
    HRESULT Get_Surveys(int32_t Index, ISurvey** Value) override;
    // The first survey whose name equals Name, both upper-cased (not
    // trimmed); nil when none.
    HRESULT SurveyByName(const WideString& Name, ISurvey** Value) override;
    // Appends a new survey and returns its object.
    HRESULT AddSurvey(ISurvey** Value) override;
    // Removes every reference to the survey's points, then frees it.
    HRESULT DeleteSurvey(int32_t Index) override;
    // As DeleteSurvey for the survey Survey names when it is one of this
    // traverse's; nothing for another.
    HRESULT RemoveSurvey(ISurvey* Survey) override;
    // Stored values.
    HRESULT Get_Date(DATE* Value) override;
    HRESULT Set_Date(DATE Value) override;
    HRESULT Get_IsAimingDirAngle(WordBool* Value) override;
    HRESULT Set_IsAimingDirAngle(WordBool Value) override;
    // The misclosures of the last recalculation; the angular one as an
    // angle object whose changes go nowhere.
    HRESULT Get_AbsLengthDiscrepancy(double* Value) override;
    HRESULT Get_AngleDiscrepancy(IGeodesyAngle** Value) override;
    HRESULT Get_HeightDiscrepancy(double* Value) override;
    HRESULT Get_RelativeLengthDiscrepancy(double* Value) override;
    HRESULT Get_AngleDiscrepancyLimit(double* Value) override;
    HRESULT Set_AngleDiscrepancyLimit(double Value) override;
    HRESULT Get_LengthDiscrepancyLimit(double* Value) override;
    HRESULT Set_LengthDiscrepancyLimit(double Value) override;
    HRESULT Get_HeightDiscrepancyLimit(double* Value) override;
    HRESULT Set_HeightDiscrepancyLimit(double Value) override;
    HRESULT Get_FullLength(double* Value) override;
    // A put sets the type, rewiring the end points (a type outside the five
    // is refused).
    HRESULT Get_FieldTraverseType(FieldTraverseConstants* Value) override;
    HRESULT Set_FieldTraverseType(FieldTraverseConstants Value) override;
    HRESULT Get_AdditionalPointCount(int32_t* Value) override;
    HRESULT Get_AdditionalPoints(int32_t Index, IAdditionalPoint** Value) override;
    // A new additional point of the kind (0 to 11, else an error and
    // nothing made), appended and numbered "Засечка № " and the count of
    // additional points after the append.
    HRESULT AddAdditionalPoint(IntersectionConstants IntersectionType, IAdditionalPoint** Value) override;
    // Removes every reference to point Index, then frees it.
    HRESULT DeleteAdditionalPoint(int32_t Index) override;
    HRESULT Get_LastStation(IFieldTraversePoint** Value) override;
    // The effective horizontal angle of element 0 (code
    // tacFirstStationHorzAngle), respectively of the aiming end point (code
    // tacLastStationHorzAngle); a put sets it from the angle object's
    // Radians.
    HRESULT Get_FirstStationHorzAngle(IGeodesyAngle** Value) override;
    HRESULT Set_FirstStationHorzAngle(IGeodesyAngle* Value) override;
    HRESULT _Set_FirstStationHorzAngle(IGeodesyAngle** Value) override;
    HRESULT Get_LastStationHorzAngle(IGeodesyAngle** Value) override;
    HRESULT Set_LastStationHorzAngle(IGeodesyAngle* Value) override;
    HRESULT _Set_LastStationHorzAngle(IGeodesyAngle** Value) override;

    // The write-back of the traverse's own angle objects: the direction of
    // the aiming begin or end point, or the horizontal angle of element 0 or
    // of the aiming end point (mirrored for left angles); any other code, or
    // a detached object, does nothing. The corrections write back through
    // TCMeasuringOf::AngleChanged.
    void AngleChanged(int32_t Code, double Value);

private:
    // A fresh angle object of this traverse holding Value, writing back Code.
    ComPtr<IGeodesyAngle> TraverseAngle(int32_t Code, double Value);

    // A get, respectively a put or method, on the traverse.
    template <class T, class F>
    HRESULT ReadTraverse(T* Value, F&& Read)
    {
        return ReadModel<TFieldTraverse>(Value, Read);
    }
    template <class F>
    HRESULT ChangeTraverse(F&& Change)
    {
        return ChangeModel<TFieldTraverse>(Change);
    }
};
