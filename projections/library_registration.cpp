#include "projections/library_registration.h"

#include "projections/affine_projections.h"

void RegisterLibraryProjections()
{
    RegisterAffineProjections();
}
