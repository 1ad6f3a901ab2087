#include "projections/library_registration.h"

void RegisterLibraryProjections() {}
