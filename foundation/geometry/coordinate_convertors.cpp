#include "foundation/geometry/coordinate_convertors.h"

#include "foundation/geometry/coordinate_transformator.h"

TAffineConvertor::TAffineConvertor(double A, double B, double C, double D, double E, double F)
    : FA(A), FB(B), FC(C), FD(D), FE(E), FF(F)
{
}

void TAffineConvertor::Convert(const TModelPoint& Source, TModelPoint& Dest)
{
    // Both results come from the source before Dest is written, so Source
    // and Dest may be the same point.
    const double x = FA * Source.X + FB * Source.Y + FC;
    const double y = FD * Source.X + FE * Source.Y + FF;
    Dest = {x, y};
}

TTransformatorConvertor::TTransformatorConvertor(TCoordinateTransformator& Transformator)
    : FTransformator(Transformator)
{
}

void TModelToFlatConvertor::Convert(const TModelPoint& Source, TModelPoint& Dest)
{
    FTransformator.ModelToFlat(1, &Source, &Dest);
}

void TFlatToModelConvertor::Convert(const TModelPoint& Source, TModelPoint& Dest)
{
    FTransformator.FlatToModel(1, &Source, &Dest);
}
