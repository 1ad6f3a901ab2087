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

#include <string>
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

// One member of objects of one interface, found by name at the first call
// and called by its dispatch identifier after that: for a client that calls
// the same member of many such objects.
class TDispatchMemberRef {
public:
    explicit TDispatchMemberRef(std::string_view Name) : FName(Name) {}

    OleVariant Get(IDispatch* Object, const std::vector<OleVariant>& Indices = {});
    void Put(IDispatch* Object, const OleVariant& Value, const std::vector<OleVariant>& Indices = {});
    OleVariant Call(IDispatch* Object, const std::vector<OleVariant>& Args = {});

private:
    DISPID Id(IDispatch* Object);

    std::string FName;
    DISPID FId = DISPID_UNKNOWN;
};
