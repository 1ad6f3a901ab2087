/*
 * Implements the IGeoPoint members shared by every point object. Each get runs a lambda through
 * ReadModel on the attached TCustomGeoPoint, and each put runs one through ChangeModel. Along the
 * way, strings are converted between wide and UTF-8, and positions between model points and
 * position objects. Position objects carry a callback bound to this object, so later edits on them
 * arrive in PointChanged with a tag naming the point they hold. The template is instantiated here
 * for the same interfaces the header declares extern.
 */
#include "survey/automation/custom_geo_point_object.h"

#include "foundation/automation/geometry_conversions.h"
#include "foundation/automation/owner_callback.h"
#include "foundation/automation/write_back_codes.h"
#include "platform/text/wide_string.h"
#include "survey/range_add_point.h"

template <class I>
HRESULT TCCustomGeoPointOf<I>::Get_Position(IModelPoint** Value)
{
    return this->ReadModel(Value, [this](TCustomGeoPoint& p) {
        // The callback holds a ComPtr to this object, not to the point; when it fires,
        // PointChanged looks the model up again through Model().
        return ModelPointToIModelPoint(p.GetPosition(), ptPosition,
                                       BindToOwner(ComPtr<TCCustomGeoPointOf>(this), &TCCustomGeoPointOf::PointChanged));
    });
}

template <class I>
HRESULT TCCustomGeoPointOf<I>::Set_Position(IModelPoint* Value)
{
    return this->ChangeModel([&](TCustomGeoPoint& p) {
        TModelPoint position;
        // The conversion runs inside the ChangeModel lambda before the setter, so if it raises,
        // SetPosition is not reached and the point keeps its old position.
        IModelPointToModelPoint(Value, position);
        p.SetPosition(position);
    });
}

template <class I>
HRESULT TCCustomGeoPointOf<I>::Get_Number(WideString* Value)
{
    return this->ReadModel(Value, [](TCustomGeoPoint& p) { return Utf8ToWide(p.GetDisplayName()); });
}

template <class I>
HRESULT TCCustomGeoPointOf<I>::Set_Number(const WideString& Value)
{
    return this->ChangeModel([&](TCustomGeoPoint& p) { p.SetNumber(WideToUtf8(Value)); });
}

template <class I>
HRESULT TCCustomGeoPointOf<I>::Get_Height(double* Value)
{
    return this->ReadModel(Value, [](TCustomGeoPoint& p) { return p.Height; });
}

template <class I>
HRESULT TCCustomGeoPointOf<I>::Set_Height(double Value)
{
    return this->ChangeModel([&](TCustomGeoPoint& p) { p.SetHeight(Value); });
}

template <class I>
HRESULT TCCustomGeoPointOf<I>::Get_KindCode(int32_t* Value)
{
    return this->ReadModel(Value, [](TCustomGeoPoint& p) { return p.KindCode; });
}

template <class I>
HRESULT TCCustomGeoPointOf<I>::Set_KindCode(int32_t Value)
{
    // Stored directly, with no setter, so nothing is recomputed, unlike Height and Position.
    return this->ChangeModel([&](TCustomGeoPoint& p) { p.KindCode = Value; });
}

template <class I>
HRESULT TCCustomGeoPointOf<I>::Get_KindDescription(WideString* Value)
{
    return this->ReadModel(Value, [](TCustomGeoPoint& p) { return Utf8ToWide(p.KindDescription); });
}

template <class I>
HRESULT TCCustomGeoPointOf<I>::Set_KindDescription(const WideString& Value)
{
    return this->ChangeModel([&](TCustomGeoPoint& p) { p.KindDescription = WideToUtf8(Value); });
}

template <class I>
HRESULT TCCustomGeoPointOf<I>::Get_Handle(OLE_HANDLE* Value)
{
    return this->ReadHandle(Value);
}

template <class I>
void TCCustomGeoPointOf<I>::PointChanged(const TModelPoint& Point, int32_t Tag)
{
    TCustomGeoPoint* p = this->Model();
    if (p == nullptr)
        return;
    // Example: Tag ptFirstRangePoint + 2 on a range additional point sets range point 2; the same
    // tag on any other point class fails the dynamic_cast and is ignored.
    if (Tag == ptPosition)
        p->SetPosition(Point);
    else if (Tag >= ptFirstRangePoint && Tag <= ptLastRangePoint)
        if (auto* ranged = dynamic_cast<TRangeAddPoint*>(p))
            ranged->SetRangePoint(Tag - ptFirstRangePoint, Point);
}

template class TCCustomGeoPointOf<IGeoPoint>;
template class TCCustomGeoPointOf<ILinkedGeoPoint>;
template class TCCustomGeoPointOf<ICustomSurveyPoint>;
template class TCCustomGeoPointOf<ISurveyPoint>;
template class TCCustomGeoPointOf<IFieldTraversePoint>;
template class TCCustomGeoPointOf<IAdditionalPoint>;
template class TCCustomGeoPointOf<IKnownAdditionalPoint>;
template class TCCustomGeoPointOf<IRangeAdditionalPoint>;
template class TCCustomGeoPointOf<IMeasureAdditionalPoint>;
template class TCCustomGeoPointOf<IBy3PointAdditionalPoint>;
template class TCCustomGeoPointOf<IIntersectionAdditionalPoint>;
