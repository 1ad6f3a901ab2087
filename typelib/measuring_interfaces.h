/*
 * Declares the abstract COM interfaces through which automation code reads and edits a book's
 * surveys and traverses. Every function returns an HRESULT, and each getter hands its value back
 * through its last, pointer parameter. Each class names its interface id in Iid and the interface
 * it extends in BaseInterface, so following BaseInterface from any class leads down to IDispatch.
 * DispatchTable() returns the table that dispatch calls on that interface use.
 */
#pragma once
// The measurings of a book: what surveys and traverses share (IMeasuring), a
// tachymetric survey taken from a station (ISurvey) and a field traverse
// with its stations, special points, surveys and additional points
// (IFieldTraverse). ISurvey and IFieldTraverse extend IMeasuring.

#include "platform/com/dispatch.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/variant.h"
#include "platform/com/word_bool.h"
#include "platform/text/wide_string.h"
#include "typelib/enums.h"
#include "typelib/library_ids.h"
#include "typelib/ole_handle.h"

#include <cstdint>

// Forward declarations are enough here because every use is a pointer; code that calls through
// these pointers must include the headers that define them.
class IAdditionalPoint;
class IFieldTraversePoint;
class IGeodesyAngle;
class IGeoPoint;
class ILinkedGeoPoint;
class ISurveyPoint;

class IMeasuring : public IDispatch {
public:
    static constexpr GUID Iid = IID_IMeasuring;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    // Identifies the model object while it lives; 0 for a detached object.
    virtual HRESULT Get_Handle(OLE_HANDLE* Value) = 0;
    virtual HRESULT Get_Name(WideString* Value) = 0;
    virtual HRESULT Set_Name(const WideString& Value) = 0;
    // Object-valued properties come as three functions: Get_ returns the object, Set_ takes it,
    // and _Set_ takes the address of an interface pointer. Plain values such as LengthCorrection
    // have only Get_ and Set_.
    virtual HRESULT Get_HorzAngleCorrection(IGeodesyAngle** Value) = 0;
    virtual HRESULT Set_HorzAngleCorrection(IGeodesyAngle* Value) = 0;
    virtual HRESULT _Set_HorzAngleCorrection(IGeodesyAngle** Value) = 0;
    virtual HRESULT Get_VertAngleCorrection(IGeodesyAngle** Value) = 0;
    virtual HRESULT Set_VertAngleCorrection(IGeodesyAngle* Value) = 0;
    virtual HRESULT _Set_VertAngleCorrection(IGeodesyAngle** Value) = 0;
    virtual HRESULT Get_LengthCorrection(double* Value) = 0;
    virtual HRESULT Set_LengthCorrection(double Value) = 0;
    virtual HRESULT Get_AnglesAreLeft(WordBool* Value) = 0;
    virtual HRESULT Set_AnglesAreLeft(WordBool Value) = 0;
    virtual HRESULT Get_VertAnglesAreFromZenith(WordBool* Value) = 0;
    virtual HRESULT Set_VertAnglesAreFromZenith(WordBool Value) = 0;
    virtual HRESULT Get_Visible(WordBool* Value) = 0;
    virtual HRESULT Set_Visible(WordBool Value) = 0;

protected:
    // The protected, non-virtual destructor forbids delete through an interface pointer, so the
    // object's lifetime rests on the reference counting that IDispatch inherits from IUnknown.
    ~IMeasuring() = default;
};

class ISurvey : public IMeasuring {
public:
    static constexpr GUID Iid = IID_ISurvey;
    using BaseInterface = IMeasuring;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_FromStation(IGeoPoint** Value) = 0;
    virtual HRESULT Set_FromStation(IGeoPoint* Value) = 0;
    virtual HRESULT _Set_FromStation(IGeoPoint** Value) = 0;
    virtual HRESULT Get_AimingStation(IGeoPoint** Value) = 0;
    virtual HRESULT Set_AimingStation(IGeoPoint* Value) = 0;
    virtual HRESULT _Set_AimingStation(IGeoPoint** Value) = 0;
    virtual HRESULT Get_SurveyPointCount(int32_t* Value) = 0;
    virtual HRESULT Get_SurveyPoints(int32_t Index, ISurveyPoint** Value) = 0;
    virtual HRESULT Get_Limb(double* Value) = 0;
    virtual HRESULT Set_Limb(double Value) = 0;
    virtual HRESULT Get_InstrumentHeight(double* Value) = 0;
    virtual HRESULT Set_InstrumentHeight(double Value) = 0;
    // AddSurveyPoint takes no input and returns the added point through Value, so the point's
    // measurements are set afterwards through ISurveyPoint.
    virtual HRESULT AddSurveyPoint(ISurveyPoint** Value) = 0;
    virtual HRESULT DeleteSurveyPoint(int32_t Index) = 0;

protected:
    ~ISurvey() = default;
};

// Stations are counted one less than the station list holds: Stations
// (0 to StationCount) reaches every element, LastStation is the last one.
class IFieldTraverse : public IMeasuring {
public:
    static constexpr GUID Iid = IID_IFieldTraverse;
    using BaseInterface = IMeasuring;
    static const TDispatchTable& DispatchTable();

    // Under the rule above, a StationCount of 3 means Get_Stations accepts indexes 0 through 3.
    // That is four stations in all, and Get_LastStation returns the one at index 3.
    virtual HRESULT Get_StationCount(int32_t* Value) = 0;
    virtual HRESULT Get_Stations(int32_t Index, IFieldTraversePoint** Value) = 0;
    virtual HRESULT AddStation(IFieldTraversePoint** Value) = 0;
    virtual HRESULT DeleteStation(int32_t Index) = 0;
    // The begin and end points have no setter. The aiming points come back as ILinkedGeoPoint, so
    // each can refer to another point.
    virtual HRESULT Get_BeginPoint(IFieldTraversePoint** Value) = 0;
    virtual HRESULT Get_EndPoint(IFieldTraversePoint** Value) = 0;
    virtual HRESULT Get_AimingBeginPoint(ILinkedGeoPoint** Value) = 0;
    virtual HRESULT Get_AimingEndPoint(ILinkedGeoPoint** Value) = 0;
    virtual HRESULT Get_BeginDirAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Set_BeginDirAngle(IGeodesyAngle* Value) = 0;
    virtual HRESULT _Set_BeginDirAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Get_EndDirAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Set_EndDirAngle(IGeodesyAngle* Value) = 0;
    virtual HRESULT _Set_EndDirAngle(IGeodesyAngle** Value) = 0;
    // A survey can be reached by index or by name. It can be removed either by index through
    // DeleteSurvey or by the survey object itself through RemoveSurvey.
    virtual HRESULT Get_SurveyCount(int32_t* Value) = 0;
    virtual HRESULT Get_Surveys(int32_t Index, ISurvey** Value) = 0;
    // Nil when no survey has the name.
    virtual HRESULT SurveyByName(const WideString& Name, ISurvey** Value) = 0;
    virtual HRESULT AddSurvey(ISurvey** Value) = 0;
    virtual HRESULT DeleteSurvey(int32_t Index) = 0;
    virtual HRESULT RemoveSurvey(ISurvey* Survey) = 0;
    // DATE is the OLE automation date type, a double counting days.
    virtual HRESULT Get_Date(DATE* Value) = 0;
    virtual HRESULT Set_Date(DATE Value) = 0;
    virtual HRESULT Get_IsAimingDirAngle(WordBool* Value) = 0;
    virtual HRESULT Set_IsAimingDirAngle(WordBool Value) = 0;
    // The discrepancies have no Set_; only their limits below can be set. AngleDiscrepancy comes
    // back as an angle object, while its limit is a plain double.
    virtual HRESULT Get_AbsLengthDiscrepancy(double* Value) = 0;
    virtual HRESULT Get_AngleDiscrepancy(IGeodesyAngle** Value) = 0;
    virtual HRESULT Get_HeightDiscrepancy(double* Value) = 0;
    virtual HRESULT Get_RelativeLengthDiscrepancy(double* Value) = 0;
    virtual HRESULT Get_AngleDiscrepancyLimit(double* Value) = 0;
    virtual HRESULT Set_AngleDiscrepancyLimit(double Value) = 0;
    virtual HRESULT Get_LengthDiscrepancyLimit(double* Value) = 0;
    virtual HRESULT Set_LengthDiscrepancyLimit(double Value) = 0;
    virtual HRESULT Get_HeightDiscrepancyLimit(double* Value) = 0;
    virtual HRESULT Set_HeightDiscrepancyLimit(double Value) = 0;
    virtual HRESULT Get_FullLength(double* Value) = 0;
    virtual HRESULT Get_FieldTraverseType(FieldTraverseConstants* Value) = 0;
    virtual HRESULT Set_FieldTraverseType(FieldTraverseConstants Value) = 0;
    virtual HRESULT Get_AdditionalPointCount(int32_t* Value) = 0;
    virtual HRESULT Get_AdditionalPoints(int32_t Index, IAdditionalPoint** Value) = 0;
    // The intersection kind must be given when the point is added, and the new point comes back
    // through Value.
    virtual HRESULT AddAdditionalPoint(IntersectionConstants IntersectionType, IAdditionalPoint** Value) = 0;
    virtual HRESULT DeleteAdditionalPoint(int32_t Index) = 0;
    virtual HRESULT Get_LastStation(IFieldTraversePoint** Value) = 0;
    virtual HRESULT Get_FirstStationHorzAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Set_FirstStationHorzAngle(IGeodesyAngle* Value) = 0;
    virtual HRESULT _Set_FirstStationHorzAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Get_LastStationHorzAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Set_LastStationHorzAngle(IGeodesyAngle* Value) = 0;
    virtual HRESULT _Set_LastStationHorzAngle(IGeodesyAngle** Value) = 0;

protected:
    ~IFieldTraverse() = default;
};
