#pragma once
// An additional point that reports a range link to one point identifier, as
// the constructed points do, for the tests of what follows a moved point.

#include "survey/additional_point.h"
#include "survey/field_traverse.h"

#include <cstdint>
#include <memory>

class LinkedAddPoint : public TAdditionalPoint {
public:
    LinkedAddPoint(TFieldTraverse* Traverse, TGeodesyBook* Book, int32_t LinkId)
        : TAdditionalPoint(Traverse, Book)
        , LinkId(LinkId)
    {
    }
    bool HasRangeLinkToId(int32_t Id) const override { return Id == LinkId; }
    int32_t LinkId;
};

// Appends to Traverse a point linked to the identifier Id.
inline LinkedAddPoint* AddLinked(TFieldTraverse* Traverse, TGeodesyBook* Book, int32_t Id)
{
    Traverse->AdditionalPoints.push_back(std::make_unique<LinkedAddPoint>(Traverse, Book, Id));
    return static_cast<LinkedAddPoint*>(Traverse->AdditionalPoints.back().get());
}
