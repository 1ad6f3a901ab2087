#pragma once
// The automation objects of the book's points form one chain of classes,
// each a template over the interface its most derived class declares, so
// that every level implements its own interface's members once and the
// classes below reuse them:
//
//   TCCustomGeoPointOf<I>            IGeoPoint           every point
//     TCLinkedTraversePointOf<I>     ILinkedGeoPoint     traverse points
//       TCCustomSurveyPointOf<I>     ICustomSurveyPoint  measured points
//         TCSurveyPoint              ISurveyPoint
//         TCTraversePoint            IFieldTraversePoint
//       TCLinkedTraversePoint        ILinkedGeoPoint     the aiming points
//     (the additional points' classes, over IAdditionalPoint and below)
//   TCCustomGeoPoint                 IGeoPoint           points of no other class
//
// Each model point makes its own object (TCustomGeoPoint::GetComObject, with
// the class its GetComClass chooses) and the object keeps a plain link to
// it; once the point is freed the object is detached (model_auto_object.h).

#include "survey/automation/model_auto_object.h"
#include "survey/geo_point.h"
#include "typelib/additional_point_interfaces.h"
#include "typelib/point_interfaces.h"

#include <cstdint>

class IModelPoint;

// IGeoPoint for a point of any class. I is IGeoPoint or an interface that
// extends it.
template <class I>
class TCCustomGeoPointOf : public TModelAutoObject<I, TCustomGeoPoint> {
public:
    using TModelAutoObject<I, TCustomGeoPoint>::TModelAutoObject;

    // A fresh position object holding the point's position (an additional
    // point recomputes itself first), writing its changes back through
    // PointChanged (tag ptPosition). A put reads the object ("COM object is
    // empty" for nil) and sets the position, from which survey and traverse
    // points re-derive their measurements.
    HRESULT Get_Position(IModelPoint** Value) override;
    HRESULT Set_Position(IModelPoint* Value) override;
    // The display name: the number, or for an unnamed special point of a
    // traverse its role; a put stores the number as given.
    HRESULT Get_Number(WideString* Value) override;
    HRESULT Set_Number(const WideString& Value) override;
    // The stored height; a put sets it (survey and traverse points
    // re-derive their vertical angles).
    HRESULT Get_Height(double* Value) override;
    HRESULT Set_Height(double Value) override;
    // Stored values.
    HRESULT Get_KindCode(int32_t* Value) override;
    HRESULT Set_KindCode(int32_t Value) override;
    HRESULT Get_KindDescription(WideString* Value) override;
    HRESULT Set_KindDescription(const WideString& Value) override;
    HRESULT Get_Handle(OLE_HANDLE* Value) override;

    // The write-back of the position objects handed out: tag ptPosition sets
    // the point's position, tags ptFirstRangePoint to ptLastRangePoint the
    // range point tag - 1 of a range additional point; any other tag, or a
    // detached object, does nothing.
    void PointChanged(const TModelPoint& Point, int32_t Tag);
};

extern template class TCCustomGeoPointOf<IGeoPoint>;
extern template class TCCustomGeoPointOf<ILinkedGeoPoint>;
extern template class TCCustomGeoPointOf<ICustomSurveyPoint>;
extern template class TCCustomGeoPointOf<ISurveyPoint>;
extern template class TCCustomGeoPointOf<IFieldTraversePoint>;
extern template class TCCustomGeoPointOf<IAdditionalPoint>;
extern template class TCCustomGeoPointOf<IKnownAdditionalPoint>;
extern template class TCCustomGeoPointOf<IRangeAdditionalPoint>;
extern template class TCCustomGeoPointOf<IMeasureAdditionalPoint>;
extern template class TCCustomGeoPointOf<IBy3PointAdditionalPoint>;
extern template class TCCustomGeoPointOf<IIntersectionAdditionalPoint>;

// The object of a point whose class has no automation class of its own.
class TCCustomGeoPoint final : public TCCustomGeoPointOf<IGeoPoint> {
public:
    using TCCustomGeoPointOf::TCCustomGeoPointOf;
};
