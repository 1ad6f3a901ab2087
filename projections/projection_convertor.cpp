/*
 * Converts each shape point through ForwardPoint with the unowned projection.
 */
#include "projections/projection_convertor.h"

#include "projections/projection.h"

void TCProjectionProjectConvertor::Convert(const TModelPoint& Source, TModelPoint& Dest)
{
    Dest = ForwardPoint(FProjection, Source);
}
