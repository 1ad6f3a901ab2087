#pragma once
// Reading the spreadsheet stand-in's objects through their dispatch
// interfaces, as a client script does.

#include "platform/com/dispatch_client.h"

#include <string_view>
#include <vector>

using Args = std::vector<OleVariant>;

// The object property Name (with Indices) of Object.
inline ComPtr<IDispatch> Get(IDispatch* Object, std::string_view Name, const Args& Indices = {})
{
    return DispatchGet(Object, Name, Indices).AsDispatch();
}
