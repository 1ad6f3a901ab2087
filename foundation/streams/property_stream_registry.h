#pragma once
// The registry of property-stream classes: every document format enters its
// class reference here when the program starts, so that a document can be
// matched with the class that reads it.

#include "foundation/streams/property_stream.h"

#include <vector>

// Adds Class to the registry unless it is there already.
void RegisterPropertyStreamClass(const TPropertyStreamClass* Class);

// The registered classes in the order of registration.
const std::vector<const TPropertyStreamClass*>& PropertyStreamClasses();
