#include "typelib/container_interfaces.h"

// Not described to dispatch clients.
const TDispatchTable& ICustomContainer::DispatchTable()
{
    static const TDispatchTable table{Iid, {}};
    return table;
}
