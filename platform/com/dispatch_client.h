#pragma once
// Late-bound calls through IDispatch, as a script client makes them: the
// member is found by name (GetIDsOfNames) and called with Invoke, the
// arguments given in their natural order (pass OleVariant::ByRef(&x) for a
// by-reference argument, OleVariant::Missing() for an omitted optional one).
// A member that fails raises EOleException with its error information; any
// other failure (unknown name, wrong argument count, type mismatch) raises
// EOleSysError with the result.

#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

#include <string_view>
#include <vector>

// The general form; Flags as Invoke takes them.
OleVariant DispatchInvoke(IDispatch* object, std::string_view name, uint16_t flags,
                          const std::vector<OleVariant>& args);

// Property get, with index arguments if the property has any.
OleVariant DispatchGet(IDispatch* object, std::string_view name, const std::vector<OleVariant>& indices = {});
// Property put and putref.
void DispatchPut(IDispatch* object, std::string_view name, const OleVariant& value,
                 const std::vector<OleVariant>& indices = {});
void DispatchPutRef(IDispatch* object, std::string_view name, const OleVariant& value,
                    const std::vector<OleVariant>& indices = {});
// Method call; the result is empty for a method without one.
OleVariant DispatchCall(IDispatch* object, std::string_view name, const std::vector<OleVariant>& args = {});
