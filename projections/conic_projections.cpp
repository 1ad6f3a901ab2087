/*
 * Lists the eleven conic projection classes that are not conformal, each paired by
 * ProjectionClassOf with its own class name as a string, and hands the list to RegisterProjections
 * in one call. The entries run in this order: equal-area, then equidistant, then perspective.
 */
#include "projections/conic_projections.h"

#include "projections/projection_classes.h"

void RegisterConicProjections()
{
    // Each string is exactly its template argument's class name. A new class needs an entry here
    // under its own name, or this function never passes it on.
    const TProjectionClass classes[] = {
        ProjectionClassOf<TAuthalicConicProjection>("TAuthalicConicProjection"),
        ProjectionClassOf<TAuthalic1ConicProjection>("TAuthalic1ConicProjection"),
        ProjectionClassOf<TAuthalic2ConicProjection>("TAuthalic2ConicProjection"),
        ProjectionClassOf<TAuthalic3ConicProjection>("TAuthalic3ConicProjection"),
        ProjectionClassOf<TEquidistantConicProjection>("TEquidistantConicProjection"),
        ProjectionClassOf<TEquidistant1ConicProjection>("TEquidistant1ConicProjection"),
        ProjectionClassOf<TEquidistant2ConicProjection>("TEquidistant2ConicProjection"),
        ProjectionClassOf<TEquidistant3ConicProjection>("TEquidistant3ConicProjection"),
        ProjectionClassOf<TEquidistant4ConicProjection>("TEquidistant4ConicProjection"),
        ProjectionClassOf<TEquidistant5ConicProjection>("TEquidistant5ConicProjection"),
        ProjectionClassOf<TPerspectiveConicProjection>("TPerspectiveConicProjection"),
    };
    RegisterProjections(classes);
}
