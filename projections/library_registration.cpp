/*
 * Includes the header of every projection family and runs each family's registration function
 * once, one after another, starting with the affine projections and ending with the anamorphous
 * one. The calls run in the order the header gives for the list of projection classes, so
 * reordering them reorders that list.
 */
#include "projections/library_registration.h"

#include "projections/affine_projections.h"
#include "projections/anamorphous_projection.h"
#include "projections/azimuthal_projections.h"
#include "projections/conformal_conic_projections.h"
#include "projections/conic_projections.h"
#include "projections/polyconic_projections.h"
#include "projections/pseudoazimuthal_projections.h"
#include "projections/cylindrical_projections.h"
#include "projections/pseudocylindrical_projections.h"

void RegisterLibraryProjections()
{
    RegisterAffineProjections();
    RegisterCylindricalProjections();
    RegisterPseudocylindricalProjections();
    RegisterConformalConicProjections();
    RegisterConicProjections();
    RegisterPolyconicProjections();
    RegisterAzimuthalProjections();
    RegisterPseudoazimuthalProjections();
    RegisterAnamorphousProjection();
}
