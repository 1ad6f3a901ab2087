/*
 * Implements the link members once for four interfaces. The template is instantiated explicitly at
 * the end, matching the extern declarations in the header.
 */
#include "survey/automation/linked_traverse_point_object.h"

#include "foundation/automation/automation_arguments.h"
#include "survey/automation/point_book.h"
#include "survey/traverse_point.h"

template <class I>
HRESULT TCLinkedTraversePointOf<I>::Get_LinkedPoint(IGeoPoint** Value)
{
    return this->template ReadModel<TTraversePoint>(
        Value, [](TTraversePoint& p) { return ComObjectAs<IGeoPoint>(p.GetLinkedPoint()); });
}

template <class I>
HRESULT TCLinkedTraversePointOf<I>::Set_LinkedPoint(IGeoPoint* Value)
{
    return this->template ChangeModel<TTraversePoint>([&](TTraversePoint& p) {
        // ArgumentModel accepts any geo point's model; only a traverse point passes this cast.
        auto* target = dynamic_cast<TTraversePoint*>(&ArgumentModel<TCustomGeoPoint>(Value));
        if (target == nullptr)
            throw Exception("Ссылкой может быть только точка хода");
        // The same-book check runs before SetLinkedPoint, so a point of another book changes
        // nothing.
        CheckSameBook(PointBook(p), PointBook(*target));
        p.SetLinkedPoint(target);
    });
}

template <class I>
HRESULT TCLinkedTraversePointOf<I>::_Set_LinkedPoint(IGeoPoint** Value)
{
    // A nil pointer-to-pointer is passed on as a nil Value, which Set_LinkedPoint refuses.
    return Set_LinkedPoint(Value != nullptr ? *Value : nullptr);
}

template class TCLinkedTraversePointOf<ILinkedGeoPoint>;
template class TCLinkedTraversePointOf<ICustomSurveyPoint>;
template class TCLinkedTraversePointOf<ISurveyPoint>;
template class TCLinkedTraversePointOf<IFieldTraversePoint>;
