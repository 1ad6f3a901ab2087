/*
 * Gathers the fifteen cylindrical projection classes, each paired by ProjectionClassOf with its
 * class name as a string, and hands them to RegisterProjections in one call. The five transverse
 * ones come first (Cassini, the spherical transverse Mercator, both Gauss-Krüger forms and UTM),
 * then the ten normal ones.
 */
#include "projections/cylindrical_projections.h"

#include "projections/projection_classes.h"

// Takes no input and keeps no state of its own; the array is local and is built afresh on each
// call.
void RegisterCylindricalProjections()
{
    // TWideGaussKrugerProjection and TUTMProjection derive from TGaussKrugerProjection, yet each
    // gets its own entry under its own name. Renaming a class means renaming its string here.
    const TProjectionClass classes[] = {
        ProjectionClassOf<TCassiniCylinderProjection>("TCassiniCylinderProjection"),
        ProjectionClassOf<TTransverseCylinderProjection>("TTransverseCylinderProjection"),
        ProjectionClassOf<TGaussKrugerProjection>("TGaussKrugerProjection"),
        ProjectionClassOf<TWideGaussKrugerProjection>("TWideGaussKrugerProjection"),
        ProjectionClassOf<TUTMProjection>("TUTMProjection"),
        ProjectionClassOf<TConformalCylinderProjection>("TConformalCylinderProjection"),
        ProjectionClassOf<TAuthalicCylinderProjection>("TAuthalicCylinderProjection"),
        ProjectionClassOf<TIsoCylinderProjection>("TIsoCylinderProjection"),
        ProjectionClassOf<TEquidistantCylinderProjection>("TEquidistantCylinderProjection"),
        ProjectionClassOf<TSquareEquidistantCylinderProjection>("TSquareEquidistantCylinderProjection"),
        ProjectionClassOf<TUrmaevCylinderProjection>("TUrmaevCylinderProjection"),
        ProjectionClassOf<TWetchCylinderProjection>("TWetchCylinderProjection"),
        ProjectionClassOf<TBrownCylinderProjection>("TBrownCylinderProjection"),
        ProjectionClassOf<THollCylinderProjection>("THollCylinderProjection"),
        ProjectionClassOf<TComboPerspectiveCylinderProjection>("TComboPerspectiveCylinderProjection"),
    };
    RegisterProjections(classes);
}
