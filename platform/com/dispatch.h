#pragma once
// IDispatch: late-bound access to an object's members by name and dispatch
// identifier, with the arguments as variants. Every automation interface of
// the program extends it (a dual interface), so its members are reachable
// both through the function table and through Invoke.
//
// The conventions are those of OLE automation: the arguments of DISPPARAMS
// stand in reverse order (rgvarg[0] is the last one); a property put passes
// its value as the one named argument DISPID_PROPERTYPUT; an omitted optional
// argument may be passed as OleVariant::Missing().

#include "platform/com/unknown.h"

#include <cstdint>
#include <string>

class OleVariant;
using VARIANT = OleVariant;
using VARIANTARG = OleVariant;

using DISPID = int32_t;
using LCID = uint32_t;

inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_VALUE = 0;
inline constexpr DISPID DISPID_PROPERTYPUT = -3;

inline constexpr uint16_t DISPATCH_METHOD = 0x1;
inline constexpr uint16_t DISPATCH_PROPERTYGET = 0x2;
inline constexpr uint16_t DISPATCH_PROPERTYPUT = 0x4;
inline constexpr uint16_t DISPATCH_PROPERTYPUTREF = 0x8;

inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

struct DISPPARAMS {
    VARIANTARG* rgvarg = nullptr;           // the arguments, last one first
    DISPID* rgdispidNamedArgs = nullptr;     // identifiers of the first cNamedArgs of them
    uint32_t cArgs = 0;
    uint32_t cNamedArgs = 0;
};

// What Invoke reports when the member itself failed (DISP_E_EXCEPTION).
struct EXCEPINFO {
    uint16_t wCode = 0;
    std::u16string bstrSource;       // programmatic identifier of the failing class
    std::u16string bstrDescription;  // the error message
    std::u16string bstrHelpFile;
    uint32_t dwHelpContext = 0;
    HRESULT scode = 0;               // the member's failure result
};

// Type information is not provided: the dispatch tables stand in for it.
class ITypeInfo;

class IDispatch : public IUnknown {
public:
    static constexpr GUID Iid = GuidLiteral("{00020400-0000-0000-C000-000000000046}");
    using BaseInterface = IUnknown;

    // The number of type descriptions the object offers (0 here).
    virtual HRESULT GetTypeInfoCount(uint32_t* count) = 0;
    virtual HRESULT GetTypeInfo(uint32_t index, LCID lcid, ITypeInfo** info) = 0;
    // Maps Names[0], a member name matched without regard to case, to its
    // dispatch identifier. Iid must be IID_NULL.
    virtual HRESULT GetIDsOfNames(const IID& iid, const char16_t* const* names, uint32_t count, LCID lcid,
                                  DISPID* dispIds) = 0;
    // Runs member DispId as Flags say (DISPATCH_METHOD, _PROPERTYGET,
    // _PROPERTYPUT, _PROPERTYPUTREF). Result (may be null) receives the value;
    // a failure of the member itself gives DISP_E_EXCEPTION with ExcepInfo
    // filled; ArgErr receives the index into rgvarg of an argument that could
    // not be converted.
    virtual HRESULT Invoke(DISPID dispId, const IID& iid, LCID lcid, uint16_t flags, DISPPARAMS* params,
                           VARIANT* result, EXCEPINFO* excepInfo, uint32_t* argErr) = 0;

protected:
    ~IDispatch() = default;
};
