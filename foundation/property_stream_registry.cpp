/*
 * Keeps a process-wide list of property stream classes in registration order; registering a
 * pointer already listed adds nothing, and PropertyStreamClasses returns the list itself.
 */
#include "foundation/property_stream_registry.h"

#include <algorithm>

namespace {

std::vector<const TPropertyStreamClass*>& Registry()
{
    static std::vector<const TPropertyStreamClass*> classes;
    return classes;
}

} // namespace

void RegisterPropertyStreamClass(const TPropertyStreamClass* Class)
{
    auto& classes = Registry();
    if (std::find(classes.begin(), classes.end(), Class) == classes.end())
        classes.push_back(Class);
}

const std::vector<const TPropertyStreamClass*>& PropertyStreamClasses()
{
    return Registry();
}
