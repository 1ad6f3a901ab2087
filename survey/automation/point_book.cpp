/*
 * Finds a point's book by its concrete class: traverse and survey points through their owner,
 * additional points directly.
 */
#include "survey/automation/point_book.h"

#include "survey/additional_point.h"
#include "survey/field_traverse.h"
#include "survey/survey.h"

TGeodesyBook* PointBook(const TCustomGeoPoint& Point)
{
    // A point of none of these classes, or one without an owner, gives null.
    if (const auto* station = dynamic_cast<const TTraversePoint*>(&Point))
        return station->Traverse ? station->Traverse->Book : nullptr;
    if (const auto* picket = dynamic_cast<const TSurveyPoint*>(&Point))
        return picket->Survey ? picket->Survey->Book : nullptr;
    if (const auto* added = dynamic_cast<const TAdditionalPoint*>(&Point))
        return added->Book;
    return nullptr;
}
