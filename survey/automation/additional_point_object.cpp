/*
 * Gives every additional point object its AdditionalPointType by viewing the model as a
 * TAdditionalPoint and asking AdditionalPointKind, instantiated for the four concrete additional
 * point interfaces.
 */
#include "survey/automation/additional_point_object.h"

#include "survey/additional_point_kinds.h"

template <class I>
HRESULT TCAdditionalPointOf<I>::Get_AdditionalPointType(IntersectionConstants* Value)
{
    return this->template ReadModel<TAdditionalPoint>(Value,
                                                      [](TAdditionalPoint& p) { return AdditionalPointKind(p); });
}

template class TCAdditionalPointOf<IKnownAdditionalPoint>;
template class TCAdditionalPointOf<IBy3PointAdditionalPoint>;
template class TCAdditionalPointOf<IMeasureAdditionalPoint>;
template class TCAdditionalPointOf<IIntersectionAdditionalPoint>;
