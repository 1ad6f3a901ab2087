#include "typelib/surface_interfaces.h"

// Neither interface is described to dispatch clients.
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
