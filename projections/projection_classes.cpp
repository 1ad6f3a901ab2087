/*
 * Holds one process-wide list of projection classes and fills it lazily: every entry point goes
 * through FilledClassList, which runs RegisterLibraryProjections on its first call. Classes keep
 * their registration order, a repeated name is dropped, and lookup is a linear search by exact
 * name.
 */
#include "projections/projection_classes.h"

#include "projections/library_registration.h"

#include <algorithm>

namespace {

std::vector<TProjectionClass>& ClassList()
{
    // A function-local static is built on first call, so registration from any file never meets an
    // unconstructed list.
    static std::vector<TProjectionClass> classes;
    return classes;
}

// Registers the library's own classes before the list is first used. The
// flag is set first: the registration itself comes back through here.
std::vector<TProjectionClass>& FilledClassList()
{
    static bool filled = false;
    if (!filled) {
        filled = true;
        RegisterLibraryProjections();
    }
    return ClassList();
}

} // namespace

const std::vector<TProjectionClass>& ProjectionClasses() { return FilledClassList(); }

// The first class registered under a name wins, and later ones with that name are ignored.
void RegisterProjection(const TProjectionClass& Class)
{
    auto& classes = FilledClassList();
    if (std::none_of(classes.begin(), classes.end(),
                     [&](const TProjectionClass& c) { return c.Name == Class.Name; }))
        classes.push_back(Class);
}

void RegisterProjections(std::span<const TProjectionClass> Classes)
{
    for (const TProjectionClass& c : Classes)
        RegisterProjection(c);
}

const TProjectionClass* FindProjectionClass(const std::string& Name)
{
    const auto& classes = ProjectionClasses();
    const auto found =
        std::find_if(classes.begin(), classes.end(), [&](const TProjectionClass& c) { return c.Name == Name; });
    // The pointer is into the vector, so a later RegisterProjection that reallocates it can
    // invalidate the pointer.
    return found == classes.end() ? nullptr : &*found;
}
