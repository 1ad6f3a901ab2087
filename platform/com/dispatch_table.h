#pragma once
// Dispatch tables: what IDispatch knows of an interface. Each automation
// interface lists its members in function-table order, one entry per
// function (a property's get, put and putref are three entries under one
// name and dispatch identifier), and names the function each entry calls.
// The arguments of Invoke are converted to the function's parameter types
// (and results back to a variant) by the function's own signature:
//
//   Get:      HRESULT Get_X(Index..., T* Result)
//   Put:      HRESULT Set_X(Index..., T Value)        putref: _Set_X
//   Method:   HRESULT M(Params...)                    DispMethod
//   Function: HRESULT F(Params..., T* Result)         DispFunction
//
// Parameter types: int16_t, int32_t (and 32-bit enumerations), uint8_t,
// float, double, WordBool, DATE, std::u16string (by value or const
// reference), OleVariant, interface pointers, TSafeArray* (the array a
// variant holds, null for an empty one); a pointer to one of the others is a
// by-reference argument whose new value is written back to the caller's
// by-reference variant. The last parameters may be optional: the entry then
// lists their defaults.
//
// An interface declares its table as
//   static const TDispatchTable& DispatchTable();
// (also when it has no members of its own), for example
//   const TDispatchTable& IPoint::DispatchTable()
//   {
//       static const TDispatchTable table{Iid, {
//           DispGet<&IPoint::Get_X>("X", 0x1),
//           DispPut<&IPoint::Set_X>("X", 0x1),
//           DispFunction<&IPoint::DistanceTo>("DistanceTo", 0x4),
//       }};
//       return table;
//   }

#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

enum class TDispatchKind { Method, PropertyGet, PropertyPut, PropertyPutRef };

// One call of a member through Invoke.
struct TDispatchCall {
    // The arguments in declaration order, omitted optional ones replaced by
    // their defaults; a put's value is the last.
    std::vector<const OleVariant*> Args;
    OleVariant* Result = nullptr;  // null when the caller wants no result
    uint32_t ArgError = 0;         // declaration index of an argument that did not convert
    bool MemberFailed = false;     // the failure came from the member, not from the arguments
};

using TDispatchThunk = HRESULT (*)(IDispatch* object, TDispatchCall& call);

// How the type library marks a member (FUNCFLAGS). Restricted members are
// hidden from script languages, hidden ones from object browsers; Invoke
// calls them like any other.
inline constexpr uint16_t FUNCFLAG_FRESTRICTED = 0x1;
inline constexpr uint16_t FUNCFLAG_FHIDDEN = 0x40;

struct TDispatchMember {
    std::string_view Name;
    DISPID DispId = DISPID_UNKNOWN;
    TDispatchKind Kind = TDispatchKind::Method;
    uint32_t ParamCount = 0;          // arguments a caller passes, a put's value included
    std::vector<OleVariant> Defaults; // of the last Defaults.size() parameters
    TDispatchThunk Call = nullptr;
    std::string_view HelpString;
    uint16_t Flags = 0;               // FUNCFLAG_...
};

struct TDispatchTable {
    IID Iid;
    std::vector<TDispatchMember> Members;  // in function-table order
};

// IDispatch over the tables of an interface chain (most derived first); the
// automation objects' GetIDsOfNames and Invoke are these.
HRESULT DispatchTableGetIDsOfNames(std::span<const TDispatchTable* const> tables, const IID& iid,
                                   const char16_t* const* names, uint32_t count, DISPID* dispIds);
HRESULT DispatchTableInvoke(std::span<const TDispatchTable* const> tables, IDispatch* object, DISPID dispId,
                            const IID& iid, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                            EXCEPINFO* excepInfo, uint32_t* argErr);

// The tables of interface I and of the interfaces it extends, most derived
// first.
template <class I>
const std::vector<const TDispatchTable*>& DispatchTablesOf();

// Table entries; Fn is the interface's member function.
template <auto Getter>
TDispatchMember DispGet(std::string_view name, DISPID dispId, std::string_view help = {});
template <auto Setter>
TDispatchMember DispPut(std::string_view name, DISPID dispId, std::string_view help = {});
template <auto Setter>
TDispatchMember DispPutRef(std::string_view name, DISPID dispId, std::string_view help = {});
template <auto Fn>
TDispatchMember DispMethod(std::string_view name, DISPID dispId, std::string_view help = {},
                           std::vector<OleVariant> defaults = {});
template <auto Fn>
TDispatchMember DispFunction(std::string_view name, DISPID dispId, std::string_view help = {},
                             std::vector<OleVariant> defaults = {});

// Member with the library flags Flags (FUNCFLAG_...).
TDispatchMember WithFlags(TDispatchMember member, uint16_t flags);

#include "platform/com/dispatch_thunk.h"

template <class I>
const std::vector<const TDispatchTable*>& DispatchTablesOf()
{
    static const std::vector<const TDispatchTable*> tables = [] {
        std::vector<const TDispatchTable*> t;
        dispatch_detail::CollectTables<I>(t);
        return t;
    }();
    return tables;
}

template <auto Getter>
TDispatchMember DispGet(std::string_view name, DISPID dispId, std::string_view help)
{
    static_assert(dispatch_detail::TMemberTraits<decltype(Getter)>::Arity >= 1,
                  "a getter ends with its result pointer");
    return dispatch_detail::MemberEntry<Getter, true>(name, dispId, TDispatchKind::PropertyGet, help);
}

template <auto Setter>
TDispatchMember DispPut(std::string_view name, DISPID dispId, std::string_view help)
{
    static_assert(dispatch_detail::TMemberTraits<decltype(Setter)>::Arity >= 1, "a put takes its value");
    return dispatch_detail::MemberEntry<Setter, false>(name, dispId, TDispatchKind::PropertyPut, help);
}

template <auto Setter>
TDispatchMember DispPutRef(std::string_view name, DISPID dispId, std::string_view help)
{
    static_assert(dispatch_detail::TMemberTraits<decltype(Setter)>::Arity >= 1, "a putref takes its value");
    return dispatch_detail::MemberEntry<Setter, false>(name, dispId, TDispatchKind::PropertyPutRef, help);
}

template <auto Fn>
TDispatchMember DispMethod(std::string_view name, DISPID dispId, std::string_view help,
                           std::vector<OleVariant> defaults)
{
    return dispatch_detail::MemberEntry<Fn, false>(name, dispId, TDispatchKind::Method, help,
                                                   std::move(defaults));
}

template <auto Fn>
TDispatchMember DispFunction(std::string_view name, DISPID dispId, std::string_view help,
                             std::vector<OleVariant> defaults)
{
    static_assert(dispatch_detail::TMemberTraits<decltype(Fn)>::Arity >= 1,
                  "a function ends with its result pointer");
    return dispatch_detail::MemberEntry<Fn, true>(name, dispId, TDispatchKind::Method, help,
                                                  std::move(defaults));
}
