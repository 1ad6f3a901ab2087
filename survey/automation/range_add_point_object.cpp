/*
 * Implements the range-point members shared by the three additional-point kinds, each cast to
 * TRangeAddPoint through ReadModel or ChangeModel. Range points go out as fresh position objects
 * that write back to PointChanged, and come in by copying an IModelPoint's coordinates. Links go
 * out as the linked point's automation object and come in only after a same-book check. The
 * template is instantiated here for the three interfaces.
 */
#include "survey/automation/range_add_point_object.h"

#include "foundation/automation/automation_arguments.h"
#include "foundation/automation/geometry_conversions.h"
#include "foundation/automation/owner_callback.h"
#include "foundation/automation/write_back_codes.h"
#include "survey/automation/point_book.h"
#include "survey/range_add_point.h"

template <class I>
HRESULT TCRangeAddPointOf<I>::Get_RangePointCount(int32_t* Value)
{
    // The template keyword is needed because ReadModel is a member template of a dependent base.
    return this->template ReadModel<TRangeAddPoint>(Value, [](TRangeAddPoint& p) { return p.RangePointCount(); });
}

template <class I>
HRESULT TCRangeAddPointOf<I>::Get_RangePoints(int32_t Index, IModelPoint** Value)
{
    return this->template ReadModel<TRangeAddPoint>(Value, [&](TRangeAddPoint& p) {
        // The tag is ptFirstRangePoint + Index, so PointChanged can tell which range point a
        // change belongs to.
        return ModelPointToIModelPoint(
            p.GetRangePoint(Index), ptFirstRangePoint + Index,
            BindToOwner(ComPtr<TCRangeAddPointOf>(this), &TCRangeAddPointOf::PointChanged));
    });
}

template <class I>
HRESULT TCRangeAddPointOf<I>::Set_RangePoints(int32_t Index, IModelPoint* Value)
{
    return this->template ChangeModel<TRangeAddPoint>([&](TRangeAddPoint& p) {
        TModelPoint point;
        // The object is converted before SetRangePoint, so a nil or unreadable object fails before
        // the point changes.
        IModelPointToModelPoint(Value, point);
        p.SetRangePoint(Index, point);
    });
}

template <class I>
HRESULT TCRangeAddPointOf<I>::_Set_RangePoints(int32_t Index, IModelPoint** Value)
{
    return Set_RangePoints(Index, Value != nullptr ? *Value : nullptr);
}

template <class I>
HRESULT TCRangeAddPointOf<I>::Get_RangeLinkToPoints(int32_t Index, IGeoPoint** Value)
{
    return this->template ReadModel<TRangeAddPoint>(
        Value, [Index](TRangeAddPoint& p) { return ComObjectAs<IGeoPoint>(p.GetRangeLinkToPoint(Index)); });
}

template <class I>
HRESULT TCRangeAddPointOf<I>::Set_RangeLinkToPoints(int32_t Index, IGeoPoint* Value)
{
    return this->template ChangeModel<TRangeAddPoint>([&](TRangeAddPoint& p) {
        // ArgumentModel resolves the client's object to its model point, and the book check runs
        // before the link is set, so a point of another book changes nothing.
        TCustomGeoPoint& target = ArgumentModel<TCustomGeoPoint>(Value);
        CheckSameBook(PointBook(p), PointBook(target));
        p.SetRangeLinkToPoint(Index, &target);
    });
}

template <class I>
HRESULT TCRangeAddPointOf<I>::_Set_RangeLinkToPoints(int32_t Index, IGeoPoint** Value)
{
    return Set_RangeLinkToPoints(Index, Value != nullptr ? *Value : nullptr);
}

template class TCRangeAddPointOf<IBy3PointAdditionalPoint>;
template class TCRangeAddPointOf<IMeasureAdditionalPoint>;
template class TCRangeAddPointOf<IIntersectionAdditionalPoint>;
