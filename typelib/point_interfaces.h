#pragma once
// The points of a survey book: every point (IGeoPoint), the traverse points
// that may link to another point (ILinkedGeoPoint), points measured from a
// station (ICustomSurveyPoint), survey points (ISurveyPoint) and traverse
// stations (IFieldTraversePoint). Each interface extends the one before it
// (IFieldTraversePoint and ISurveyPoint both extend ICustomSurveyPoint), and
// its functions follow its base's in the order below.
//
// Angles travel as IGeodesyAngle objects, positions as IModelPoint objects;
// a missing length, height or coordinate is NaN, a missing angle
// UndefinedValue.

#include "platform/com/dispatch.h"
#include "platform/com/dispatch_table.h"
#include "platform/text/wide_string.h"
#include "typelib/library_ids.h"
#include "typelib/ole_handle.h"

#include <cstdint>

class IGeodesyAngle;
class IModelPoint;
class ISurvey;

// Any point of the book.
class IGeoPoint : public IDispatch {
public:
    static constexpr GUID Iid = IID_IGeoPoint;
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Position(IModelPoint** Value) = 0;
    virtual HRESULT Set_Position(IModelPoint* Value) = 0;
    virtual HRESULT Get_Number(WideString* Value) = 0;
    virtual HRESULT Set_Number(const WideString& Value) = 0;
    virtual HRESULT Get_Height(double* Value) = 0;
    virtual HRESULT Set_Height(double Value) = 0;
    virtual HRESULT Get_KindCode(int32_t* Value) = 0;
    virtual HRESULT Set_KindCode(int32_t Value) = 0;
    virtual HRESULT Get_KindDescription(WideString* Value) = 0;
    virtual HRESULT Set_KindDescription(const WideString& Value) = 0;
    // Identifies the model point while it lives; 0 for a detached object.
    virtual HRESULT Get_Handle(OLE_HANDLE* Value) = 0;

protected:
    ~IGeoPoint() = default;
};

// A traverse point that may refer to another traverse point.
class ILinkedGeoPoint : public IGeoPoint {
public:
    static constexpr GUID Iid = IID_ILinkedGeoPoint;
    using BaseInterface = IGeoPoint;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_LinkedPoint(IGeoPoint** Value) = 0;
    virtual HRESULT Set_LinkedPoint(IGeoPoint* Value) = 0;
    virtual HRESULT _Set_LinkedPoint(IGeoPoint** Value) = 0;

protected:
    ~ILinkedGeoPoint() = default;
};

// A point measured from a station.
class ICustomSurveyPoint : public ILinkedGeoPoint {
public:
    static constexpr GUID Iid = IID_ICustomSurveyPoint;
    using BaseInterface = ILinkedGeoPoint;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_DirAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Set_DirAngle(IGeodesyAngle* Value) = 0;
    virtual HRESULT _Set_DirAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Get_Length(double* Value) = 0;
    virtual HRESULT Set_Length(double Value) = 0;
    virtual HRESULT Get_VertAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Set_VertAngle(IGeodesyAngle* Value) = 0;
    virtual HRESULT _Set_VertAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Get_HorzAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Set_HorzAngle(IGeodesyAngle* Value) = 0;
    virtual HRESULT _Set_HorzAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Get_HorzLength(double* Value) = 0;
    virtual HRESULT Set_HorzLength(double Value) = 0;
    virtual HRESULT Get_VaneHeight(double* Value) = 0;
    virtual HRESULT Set_VaneHeight(double Value) = 0;
    virtual HRESULT Get_SourceStation(IGeoPoint** Value) = 0;
    virtual HRESULT Get_DH(double* Value) = 0;
    virtual HRESULT Set_DH(double Value) = 0;

protected:
    ~ICustomSurveyPoint() = default;
};

// A survey (picket) point.
class ISurveyPoint : public ICustomSurveyPoint {
public:
    static constexpr GUID Iid = IID_ISurveyPoint;
    using BaseInterface = ICustomSurveyPoint;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Survey(ISurvey** Value) = 0;

protected:
    ~ISurveyPoint() = default;
};

// A station of a traverse, or its begin or end point.
class IFieldTraversePoint : public ICustomSurveyPoint {
public:
    static constexpr GUID Iid = IID_IFieldTraversePoint;
    using BaseInterface = ICustomSurveyPoint;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_BackLength(double* Value) = 0;
    virtual HRESULT Set_BackLength(double Value) = 0;
    virtual HRESULT Get_BackVertAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Set_BackVertAngle(IGeodesyAngle* Value) = 0;
    virtual HRESULT _Set_BackVertAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Get_InstrumentHeight(double* Value) = 0;
    virtual HRESULT Set_InstrumentHeight(double Value) = 0;
    virtual HRESULT Get_BackVaneHeight(double* Value) = 0;
    virtual HRESULT Set_BackVaneHeight(double Value) = 0;
    virtual HRESULT Get_DX(double* Value) = 0;
    virtual HRESULT Get_DY(double* Value) = 0;
    virtual HRESULT Get_Fa(double* Value) = 0;
    virtual HRESULT Get_Fx(double* Value) = 0;
    virtual HRESULT Get_Fy(double* Value) = 0;
    virtual HRESULT Get_Fh(double* Value) = 0;
    virtual HRESULT Get_CorrectedX(double* Value) = 0;
    virtual HRESULT Get_CorrectedY(double* Value) = 0;
    virtual HRESULT Get_CorrectedH(double* Value) = 0;
    virtual HRESULT Get_CorrectedDirAngle(IGeodesyAngle** Value) = 0;
    virtual HRESULT Get_CorrectedDX(double* Value) = 0;
    virtual HRESULT Get_CorrectedDY(double* Value) = 0;
    virtual HRESULT Get_CorrectedDH(double* Value) = 0;

protected:
    ~IFieldTraversePoint() = default;
};
