#pragma once
// A coordinate convertor that projects each point Forward, so that a shape
// converts itself through a projection.

#include "foundation/geometry/coordinate_convertors.h"

class TProjection;

class TCProjectionProjectConvertor : public TInterfacedObject<ICoordinateConvertor> {
public:
    // The projection is not owned and must outlive the convertor; null
    // leaves the points as they are.
    explicit TCProjectionProjectConvertor(const TProjection* Projection) : FProjection(Projection) {}
    void Convert(const TModelPoint& Source, TModelPoint& Dest) override;

private:
    const TProjection* FProjection;
};
