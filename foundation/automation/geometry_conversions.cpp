/*
 * Converts between the geometry records and their automation objects in both directions. Each
 * To-interface function makes a new object holding the record's values, with Tag and OnChange
 * handed on for write-back. Each reading function takes any implementation of the interface
 * through its getters. A nil argument raises through RequireObject, and a failing getter raises
 * through OleCheck.
 */
#include "foundation/automation/geometry_conversions.h"

#include "foundation/automation/automation_arguments.h"
#include "foundation/automation/point_objects.h"
#include "foundation/automation/rect_objects.h"
#include "platform/com/ole_errors.h"

namespace {

template <class I, class TRecord>
void ReadPoint(I* P, TRecord& Rec)
{
    I& point = RequireObject(P);
    // Reading into a local and assigning only at the end leaves Rec untouched when a getter fails
    // part way.
    TRecord read;
    OleCheck(point.Get_X(&read.X));
    OleCheck(point.Get_Y(&read.Y));
    Rec = read;
}

template <class I>
void ReadRealRect(I* P, TDoubleRect& Rec)
{
    I& rect = RequireObject(P);
    // As with points, Rec changes only after all four bounds have been read.
    TDoubleRect read;
    // The real rectangles name their bounds by axis: Xmin and Xmax fill Left and Right, Ymin fills
    // Bottom and Ymax fills Top.
    OleCheck(rect.Get_Xmin(&read.Left));
    OleCheck(rect.Get_Xmax(&read.Right));
    OleCheck(rect.Get_Ymin(&read.Bottom));
    OleCheck(rect.Get_Ymax(&read.Top));
    Rec = read;
}

} // namespace

ComPtr<IPoint> PointToIPoint(const TPoint& Rec, int32_t Tag, TGeometryChangeEvent<TPoint> OnChange)
{
    return MakeComObject<TCPoint>(Rec, Tag, std::move(OnChange));
}

// One reader serves all three point kinds; each record needs only X and Y fields of the types the
// getters write.
void IPointToPoint(IPoint* P, TPoint& Rec) { ReadPoint(P, Rec); }

ComPtr<IFlatPoint> FlatPointToIFlatPoint(const TFlatPoint& Rec, int32_t Tag,
                                         TGeometryChangeEvent<TFlatPoint> OnChange)
{
    return MakeComObject<TCFlatPoint>(Rec, Tag, std::move(OnChange));
}

void IFlatPointToFlatPoint(IFlatPoint* P, TFlatPoint& Rec) { ReadPoint(P, Rec); }

ComPtr<IModelPoint> ModelPointToIModelPoint(const TModelPoint& Rec, int32_t Tag,
                                            TGeometryChangeEvent<TModelPoint> OnChange)
{
    return MakeComObject<TCModelPoint>(Rec, Tag, std::move(OnChange));
}

void IModelPointToModelPoint(IModelPoint* P, TModelPoint& Rec) { ReadPoint(P, Rec); }

ComPtr<IRect> RectToIRect(const TRect& Rec, int32_t Tag, TGeometryChangeEvent<TRect> OnChange)
{
    return MakeComObject<TCRect>(Rec, Tag, std::move(OnChange));
}

void IRectToRect(IRect* P, TRect& Rec)
{
    IRect& rect = RequireObject(P);
    TRect read;
    // The integer rectangle is read through its own side names, in the order left, top, right,
    // bottom.
    OleCheck(rect.Get_Left(&read.Left));
    OleCheck(rect.Get_Top(&read.Top));
    OleCheck(rect.Get_Right(&read.Right));
    OleCheck(rect.Get_Bottom(&read.Bottom));
    // Assigned only after all four reads succeed, so a failure leaves Rec as it was.
    Rec = read;
}

ComPtr<IFlatRect> FlatRectToIFlatRect(const TFlatRect& Rec, int32_t Tag, TGeometryChangeEvent<TFlatRect> OnChange)
{
    return MakeComObject<TCFlatRect>(Rec, Tag, std::move(OnChange));
}

void IFlatRectToFlatRect(IFlatRect* P, TFlatRect& Rec) { ReadRealRect(P, Rec); }

ComPtr<IModelRect> ModelRectToIModelRect(const TModelRect& Rec, int32_t Tag,
                                         TGeometryChangeEvent<TModelRect> OnChange)
{
    return MakeComObject<TCModelRect>(Rec, Tag, std::move(OnChange));
}

void IModelRectToModelRect(IModelRect* P, TModelRect& Rec) { ReadRealRect(P, Rec); }
