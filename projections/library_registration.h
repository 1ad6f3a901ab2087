#pragma once
// The library's own classes, family by family, in the order the list of
// projection classes shows them.

// Runs each family's registration function in turn; ProjectionClasses()
// calls it once, on first use.
void RegisterLibraryProjections();
