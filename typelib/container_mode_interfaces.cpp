#include "typelib/container_mode_interfaces.h"

// Not described to dispatch clients.
const TDispatchTable& IContainerModeHandler::DispatchTable()
{
    static const TDispatchTable table{Iid, {}};
    return table;
}
