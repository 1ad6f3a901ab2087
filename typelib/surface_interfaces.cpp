#include "typelib/surface_interfaces.h"

// None of the interfaces is described to dispatch clients.
const TDispatchTable& ICustomSurface::DispatchTable()
{
    static const TDispatchTable table{Iid, {}};
    return table;
}

const TDispatchTable& IModelSurface::DispatchTable()
{
    static const TDispatchTable table{Iid, {}};
    return table;
}

const TDispatchTable& IContainerSurface::DispatchTable()
{
    static const TDispatchTable table{Iid, {}};
    return table;
}
