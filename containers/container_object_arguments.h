#pragma once
// The checks of the container automation object's arguments that name
// other objects or enumeration values. Each refusal fails the member with
// E_INVALIDARG.

#include "typelib/container_interfaces.h"
#include "typelib/container_mode_interfaces.h"

class TContainerModeHandler;
class TCustomContainer;

// Value, when it lies within First..Last.
int32_t CheckedRange(int32_t Value, int32_t First, int32_t Last);

// The live container behind a container interface; null for a nil
// interface or a nil handle.
TCustomContainer* ArgumentContainer(ICustomContainer* Argument);

// Container's registered handler behind a handler interface; null for a nil
// interface or a nil handle.
TContainerModeHandler* ArgumentHandler(TCustomContainer& Container, IContainerModeHandler* Argument);
