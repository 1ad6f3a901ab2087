/*
 * Defines the members of the device and real rectangle objects. Each get reads the stored record
 * inside ReadRecord, and each put changes one side inside ChangeRecord, so the owner's write-back
 * sees the whole rectangle after every side change. Sides are stored as given and never reordered,
 * so Width and Height can come out negative.
 */
#include "foundation/automation/rect_objects.h"

#include "foundation/geometry/rect_operations.h"
#include "platform/text/rounding.h"

HRESULT TCRect::Get_Left(int32_t* Value)
{
    return ReadRecord([&](const TRect& r) { *Value = r.Left; });
}

HRESULT TCRect::Set_Left(int32_t Value)
{
    return ChangeRecord([&](TRect& r) { r.Left = Value; });
}

HRESULT TCRect::Get_Top(int32_t* Value)
{
    return ReadRecord([&](const TRect& r) { *Value = r.Top; });
}

HRESULT TCRect::Set_Top(int32_t Value)
{
    return ChangeRecord([&](TRect& r) { r.Top = Value; });
}

HRESULT TCRect::Get_Right(int32_t* Value)
{
    return ReadRecord([&](const TRect& r) { *Value = r.Right; });
}

HRESULT TCRect::Set_Right(int32_t Value)
{
    return ChangeRecord([&](TRect& r) { r.Right = Value; });
}

HRESULT TCRect::Get_Bottom(int32_t* Value)
{
    return ReadRecord([&](const TRect& r) { *Value = r.Bottom; });
}

HRESULT TCRect::Set_Bottom(int32_t Value)
{
    return ChangeRecord([&](TRect& r) { r.Bottom = Value; });
}

// The second names call the side members, so they store and write back exactly as those members
// do.
HRESULT TCRect::Get_Xmin(int32_t* Value) { return Get_Left(Value); }
HRESULT TCRect::Set_Xmin(int32_t Value) { return Set_Left(Value); }
HRESULT TCRect::Get_Xmax(int32_t* Value) { return Get_Right(Value); }
HRESULT TCRect::Set_Xmax(int32_t Value) { return Set_Right(Value); }
HRESULT TCRect::Get_Ymin(int32_t* Value) { return Get_Bottom(Value); }
HRESULT TCRect::Set_Ymin(int32_t Value) { return Set_Bottom(Value); }
HRESULT TCRect::Get_Ymax(int32_t* Value) { return Get_Top(Value); }
HRESULT TCRect::Set_Ymax(int32_t Value) { return Set_Top(Value); }

HRESULT TCRect::Get_Width(int32_t* Value)
{
    // The difference is taken in double so it cannot overflow int32 first: Left -2147483648 and
    // Right 2147483647 give 4294967295, which RoundToInt32 then brings back into range.
    return ReadRecord([&](const TRect& r) { *Value = RoundToInt32(double(r.Right) - r.Left); });
}

HRESULT TCRect::Get_Height(int32_t* Value)
{
    // Bottom - Top, so a rectangle with Top 10 and Bottom 30 has Height 20.
    return ReadRecord([&](const TRect& r) { *Value = RoundToInt32(double(r.Bottom) - r.Top); });
}

HRESULT TCRect::DistanceTo(double X, double Y, double InsideDistance, double* Value)
{
    // The point stays in reals; it is not rounded to the integer grid.
    return ReadRecord([&](const TRect& r) { *Value = DistanceToRect({X, Y}, r, InsideDistance); });
}

HRESULT TCRect::IsInside(double X, double Y, WordBool* Value)
{
    return ReadRecord([&](const TRect& r) { *Value = PointInRect({X, Y}, r); });
}

// The real rectangles store Xmin in Left, Xmax in Right, Ymin in Bottom and Ymax in Top of one
// TDoubleRect.
template <class I>
HRESULT TRealRectObject<I>::Get_Xmin(double* Value)
{
    return this->ReadRecord([&](const TDoubleRect& r) { *Value = r.Left; });
}

template <class I>
HRESULT TRealRectObject<I>::Set_Xmin(double Value)
{
    return this->ChangeRecord([&](TDoubleRect& r) { r.Left = Value; });
}

template <class I>
HRESULT TRealRectObject<I>::Get_Xmax(double* Value)
{
    return this->ReadRecord([&](const TDoubleRect& r) { *Value = r.Right; });
}

template <class I>
HRESULT TRealRectObject<I>::Set_Xmax(double Value)
{
    return this->ChangeRecord([&](TDoubleRect& r) { r.Right = Value; });
}

template <class I>
HRESULT TRealRectObject<I>::Get_Ymin(double* Value)
{
    return this->ReadRecord([&](const TDoubleRect& r) { *Value = r.Bottom; });
}

template <class I>
HRESULT TRealRectObject<I>::Set_Ymin(double Value)
{
    return this->ChangeRecord([&](TDoubleRect& r) { r.Bottom = Value; });
}

template <class I>
HRESULT TRealRectObject<I>::Get_Ymax(double* Value)
{
    return this->ReadRecord([&](const TDoubleRect& r) { *Value = r.Top; });
}

template <class I>
HRESULT TRealRectObject<I>::Set_Ymax(double Value)
{
    return this->ChangeRecord([&](TDoubleRect& r) { r.Top = Value; });
}

template <class I>
HRESULT TRealRectObject<I>::Get_Width(double* Value)
{
    // Right - Left with no ordering check: Xmin 5 and Xmax 2 give -3.
    return this->ReadRecord([&](const TDoubleRect& r) { *Value = r.Right - r.Left; });
}

template <class I>
HRESULT TRealRectObject<I>::Get_Height(double* Value)
{
    // Top - Bottom, the reverse of the device rectangle, since Top holds Ymax: Ymin 1 and Ymax 4
    // give 3.
    return this->ReadRecord([&](const TDoubleRect& r) { *Value = r.Top - r.Bottom; });
}

// Explicit instantiations matching the header's extern declarations; TCFlatRect and TCModelRect
// derive from these.
template class TRealRectObject<IFlatRect>;
template class TRealRectObject<IModelRect>;

// Each real rectangle kind uses its own geometry functions, though both hold a TDoubleRect.
HRESULT TCFlatRect::DistanceTo(double X, double Y, double InsideDistance, double* Value)
{
    return ReadRecord([&](const TFlatRect& r) { *Value = DistanceToFlatRect({X, Y}, r, InsideDistance); });
}

HRESULT TCFlatRect::IsInside(double X, double Y, WordBool* Value)
{
    return ReadRecord([&](const TFlatRect& r) { *Value = PointInFlatRect({X, Y}, r); });
}

HRESULT TCModelRect::DistanceTo(double X, double Y, double InsideDistance, double* Value)
{
    return ReadRecord([&](const TModelRect& r) { *Value = DistanceToModelRect({X, Y}, r, InsideDistance); });
}

HRESULT TCModelRect::IsInside(double X, double Y, WordBool* Value)
{
    return ReadRecord([&](const TModelRect& r) { *Value = PointInModelRect({X, Y}, r); });
}
