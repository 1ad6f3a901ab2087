#pragma once
// IRangeAdditionalPoint: the range (reference) points of an additional
// point, each given as coordinates or as a link to another point of the
// book, and the object of a point from three points, which has nothing
// more. Range point Index runs from 0 to RangePointCount - 1; any other
// index fails with the list-index error and changes nothing.

#include "survey/automation/additional_point_object.h"

#include <cstdint>

class IModelPoint;

template <class I>
class TCRangeAddPointOf : public TCAdditionalPointOf<I> {
public:
    using TCAdditionalPointOf<I>::TCAdditionalPointOf;

    HRESULT Get_RangePointCount(int32_t* Value) override;
    // A fresh position object holding range point Index as computations see
    // it (the linked point's adjusted position when linked), which writes
    // its changes back to range point Index at once (tag Index + 1). A put
    // reads the object ("COM object is empty" for nil) and stores the
    // coordinates; a linked range point keeps its link.
    HRESULT Get_RangePoints(int32_t Index, IModelPoint** Value) override;
    HRESULT Set_RangePoints(int32_t Index, IModelPoint* Value) override;
    HRESULT _Set_RangePoints(int32_t Index, IModelPoint** Value) override;
    // The object of the point range point Index is linked to; nil when
    // none. A put links it to any point of the same book and takes over
    // that point's adjusted position; a nil point, a point of another book,
    // and a link that would close a cycle (the model's message) fail
    // without change. A link cannot be removed here.
    HRESULT Get_RangeLinkToPoints(int32_t Index, IGeoPoint** Value) override;
    HRESULT Set_RangeLinkToPoints(int32_t Index, IGeoPoint* Value) override;
    HRESULT _Set_RangeLinkToPoints(int32_t Index, IGeoPoint** Value) override;
};

extern template class TCRangeAddPointOf<IBy3PointAdditionalPoint>;
extern template class TCRangeAddPointOf<IMeasureAdditionalPoint>;
extern template class TCRangeAddPointOf<IIntersectionAdditionalPoint>;

// The object of a point from three points.
class TCFrom3AddPoint final : public TCRangeAddPointOf<IBy3PointAdditionalPoint> {
public:
    using TCRangeAddPointOf::TCRangeAddPointOf;
};
