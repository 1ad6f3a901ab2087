#include "foundation/streams/property_stream_registry.h"

#include "foundation/streams/property_stream_old.h"

#include <algorithm>

namespace {

std::vector<const TPropertyStreamClass*>& Registry()
{
    // The program's own document format is always there, whether or not
    // anything has named its class yet.
    static std::vector<const TPropertyStreamClass*> classes{&TPropertyStreamOld::Class};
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
