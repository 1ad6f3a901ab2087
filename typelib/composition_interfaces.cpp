#include "typelib/composition_interfaces.h"

// None of the interfaces is described to dispatch clients.
const TDispatchTable& IContainerBookmark::DispatchTable()
{
    static const TDispatchTable table{Iid, {}};
    return table;
}

const TDispatchTable& IStandardScale::DispatchTable()
{
    static const TDispatchTable table{Iid, {}};
    return table;
}

const TDispatchTable& IComposition::DispatchTable()
{
    static const TDispatchTable table{Iid, {}};
    return table;
}
