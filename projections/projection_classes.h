#pragma once
// The list of projection classes a host chooses from.
//
// Each family of projections declares a registration function that adds its
// classes, in its order, with RegisterProjections; RegisterLibraryProjections
// calls those functions in the order the list shows the families. The list
// fills itself on first use, so a host needs no start-up call.

#include "projections/projection.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

// A class of the list: its name and its constructor.
struct TProjectionClass {
    std::string Name;
    std::unique_ptr<TProjection> (*Create)();
};

// The entry of a class C, named Name.
template <class C>
TProjectionClass ProjectionClassOf(std::string Name)
{
    return {std::move(Name), [] { return std::unique_ptr<TProjection>(std::make_unique<C>()); }};
}

// The registered classes in registration order.
const std::vector<TProjectionClass>& ProjectionClasses();

// Adds a class unless one of that name is in the list already.
void RegisterProjection(const TProjectionClass& Class);
void RegisterProjections(std::span<const TProjectionClass> Classes);

// The class of that name; null when none is registered.
const TProjectionClass* FindProjectionClass(const std::string& Name);
