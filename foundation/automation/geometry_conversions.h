#pragma once
// Records to geometry automation objects and back. A creating function makes
// a new object holding a copy of Rec, the owner's Tag and OnChange (empty:
// the object is a detached copy); such objects do not count for the server's
// lifetime. A reading function reads the object's members in the order
// given (a failing read raises with its error information) and raises "COM
// object is empty" for a nil object; Rec is only written when every read
// succeeded.

#include "foundation/automation/geometry_value_object.h"
#include "foundation/geometry/geometry_records.h"
#include "platform/com/com_ptr.h"
#include "typelib/geometry_interfaces.h"

#include <cstdint>

ComPtr<IPoint> PointToIPoint(const TPoint& Rec, int32_t Tag, TGeometryChangeEvent<TPoint> OnChange);
// Reads X, Y.
void IPointToPoint(IPoint* P, TPoint& Rec);

ComPtr<IFlatPoint> FlatPointToIFlatPoint(const TFlatPoint& Rec, int32_t Tag,
                                         TGeometryChangeEvent<TFlatPoint> OnChange);
// Reads X, Y.
void IFlatPointToFlatPoint(IFlatPoint* P, TFlatPoint& Rec);

ComPtr<IModelPoint> ModelPointToIModelPoint(const TModelPoint& Rec, int32_t Tag,
                                            TGeometryChangeEvent<TModelPoint> OnChange);
// Reads X, Y.
void IModelPointToModelPoint(IModelPoint* P, TModelPoint& Rec);

ComPtr<IRect> RectToIRect(const TRect& Rec, int32_t Tag, TGeometryChangeEvent<TRect> OnChange);
// Reads Left, Top, Right, Bottom.
void IRectToRect(IRect* P, TRect& Rec);

ComPtr<IFlatRect> FlatRectToIFlatRect(const TFlatRect& Rec, int32_t Tag, TGeometryChangeEvent<TFlatRect> OnChange);
// Reads Xmin into Left, Xmax into Right, Ymin into Bottom, Ymax into Top.
void IFlatRectToFlatRect(IFlatRect* P, TFlatRect& Rec);

ComPtr<IModelRect> ModelRectToIModelRect(const TModelRect& Rec, int32_t Tag,
                                         TGeometryChangeEvent<TModelRect> OnChange);
// Reads as IFlatRectToFlatRect.
void IModelRectToModelRect(IModelRect* P, TModelRect& Rec);
