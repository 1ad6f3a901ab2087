#pragma once
// ILinkedGeoPoint: the link of a traverse point to another traverse point,
// whose adjusted position and height it then takes over. The members need a
// traverse point behind the object; for any other point they fail with the
// class-cast error.

#include "survey/automation/custom_geo_point_object.h"

template <class I>
class TCLinkedTraversePointOf : public TCCustomGeoPointOf<I> {
public:
    using TCCustomGeoPointOf<I>::TCCustomGeoPointOf;

    // The linked point's object; nil when the point has no link.
    HRESULT Get_LinkedPoint(IGeoPoint** Value) override;
    // Links the point to Value, a traverse point of the same book ("Ссылкой
    // может быть только точка хода" for any other point); a link that would
    // close a cycle is refused with the model's message. Nothing is
    // recomputed: the point follows the link at the next recalculation. A
    // nil Value fails without change.
    HRESULT Set_LinkedPoint(IGeoPoint* Value) override;
    HRESULT _Set_LinkedPoint(IGeoPoint** Value) override;
};

extern template class TCLinkedTraversePointOf<ILinkedGeoPoint>;
extern template class TCLinkedTraversePointOf<ICustomSurveyPoint>;
extern template class TCLinkedTraversePointOf<ISurveyPoint>;
extern template class TCLinkedTraversePointOf<IFieldTraversePoint>;

// The object of the two aiming points of a traverse.
class TCLinkedTraversePoint final : public TCLinkedTraversePointOf<ILinkedGeoPoint> {
public:
    using TCLinkedTraversePointOf::TCLinkedTraversePointOf;
};
