/*
 * Implements IDispatch from dispatch tables. GetIDsOfNames searches the tables in order for a
 * member name. Invoke finds the entry whose id and kind the flags select, checks DISPPARAMS, puts
 * the arguments into declaration order, fills omitted optional ones from the entry's defaults, and
 * calls the entry's thunk. A failure not marked MemberFailed is reported through argErr as an
 * rgvarg index. A failure marked MemberFailed, or any caught exception, becomes DISP_E_EXCEPTION,
 * with EXCEPINFO taken from the thread's error information.
 */
#include "platform/com/dispatch_table.h"

#include "platform/com/error_info.h"
#include "platform/com/ole_errors.h"
#include "platform/com/safe_call.h"

#include <algorithm>
#include <exception>

namespace {

// Member names are ASCII; case does not matter.
bool SameName(std::string_view name, const char16_t* text)
{
    size_t i = 0;
    for (; i < name.size(); ++i) {
        const char16_t c = text[i];
        // A terminator or a non-ASCII character in text before name ends is a mismatch.
        if (c == 0 || c > 0x7F)
            return false;
        const auto lower = [](char16_t ch) { return ch >= 'A' && ch <= 'Z' ? char16_t(ch - 'A' + 'a') : ch; };
        if (lower(c) != lower(static_cast<char16_t>(static_cast<unsigned char>(name[i]))))
            return false;
    }
    // Text must end where name ends, so "X" does not match "XY".
    return text[i] == 0;
}

const TDispatchMember* FindMember(std::span<const TDispatchTable* const> tables, DISPID dispId, TDispatchKind kind)
{
    // Tables are searched most derived first, so the first match wins over an entry with the same
    // id and kind further up the chain.
    for (const TDispatchTable* table : tables)
        for (const TDispatchMember& m : table->Members)
            if (m.DispId == dispId && m.Kind == kind)
                return &m;
    return nullptr;
}

// The member that Flags ask for: a put or putref exactly; a get or a method
// when the caller allows either (as script clients do).
const TDispatchMember* FindMemberForFlags(std::span<const TDispatchTable* const> tables, DISPID dispId,
                                          uint16_t flags)
{
    if (flags & DISPATCH_PROPERTYPUTREF)
        return FindMember(tables, dispId, TDispatchKind::PropertyPutRef);
    if (flags & DISPATCH_PROPERTYPUT)
        return FindMember(tables, dispId, TDispatchKind::PropertyPut);
    // When both GET and METHOD are set, a get is tried first; an id with only a Method entry still
    // finds the method.
    const TDispatchMember* m = nullptr;
    if (flags & DISPATCH_PROPERTYGET)
        m = FindMember(tables, dispId, TDispatchKind::PropertyGet);
    if (m == nullptr && (flags & DISPATCH_METHOD))
        m = FindMember(tables, dispId, TDispatchKind::Method);
    return m;
}

// Moves the thread's error information (left by the failing member) into
// ExcepInfo.
void FillExcepInfo(EXCEPINFO& excepInfo, HRESULT memberResult)
{
    // Reset first so that fields from an earlier call do not carry into this report.
    excepInfo = EXCEPINFO();
    excepInfo.scode = memberResult;
    ComPtr<IErrorInfo> info;
    // Unless this yields S_OK and an object, ExcepInfo holds only scode.
    if (GetErrorInfo(0, info.ReleaseAndGetAddressOf()) == S_OK && info) {
        info->GetSource(&excepInfo.bstrSource);
        info->GetDescription(&excepInfo.bstrDescription);
        info->GetHelpFile(&excepInfo.bstrHelpFile);
        info->GetHelpContext(&excepInfo.dwHelpContext);
    }
}

} // namespace

namespace dispatch_detail {

HRESULT InterfaceFromVariant(const OleVariant& arg, const IID& iid, void** out)
{
    *out = nullptr;
    OleVariant unknown;
    const HRESULT hr = VariantChangeType(unknown, arg, VT_UNKNOWN);
    if (FAILED(hr))
        return hr;
    const ComPtr<IUnknown> object = unknown.AsUnknown();
    // An empty object gives a null out pointer with S_OK; an object lacking iid is a type
    // mismatch.
    if (!object)
        return S_OK;
    return FAILED(object->QueryInterface(iid, out)) ? DISP_E_TYPEMISMATCH : S_OK;
}

} // namespace dispatch_detail

TDispatchMember WithFlags(TDispatchMember member, uint16_t flags)
{
    member.Flags = flags;
    return member;
}

HRESULT DispatchTableGetIDsOfNames(std::span<const TDispatchTable* const> tables, const IID& iid,
                                   const char16_t* const* names, uint32_t count, DISPID* dispIds)
{
    if (!(iid == IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    if (names == nullptr || dispIds == nullptr)
        return E_POINTER;
    // With a count of 0 nothing is written to dispIds.
    if (count == 0)
        return S_OK;
    // Every id starts as DISPID_UNKNOWN, so names after the first (parameter names) report as
    // unknown.
    for (uint32_t i = 0; i < count; ++i)
        dispIds[i] = DISPID_UNKNOWN;
    for (const TDispatchTable* table : tables)
        for (const TDispatchMember& m : table->Members)
            if (names[0] != nullptr && SameName(m.Name, names[0])) {
                dispIds[0] = m.DispId;
                // Named arguments are not supported, so no parameter name is known.
                return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
            }
    return DISP_E_UNKNOWNNAME;
}

HRESULT DispatchTableInvoke(std::span<const TDispatchTable* const> tables, IDispatch* object, DISPID dispId,
                            const IID& iid, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                            EXCEPINFO* excepInfo, uint32_t* argErr)
{
    if (!(iid == IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    // Structural checks on DISPPARAMS come before any member is looked up.
    if (params == nullptr || (params->cArgs > 0 && params->rgvarg == nullptr)
        || params->cNamedArgs > params->cArgs || (params->cNamedArgs > 0 && params->rgdispidNamedArgs == nullptr))
        return E_INVALIDARG;
    const TDispatchMember* member = FindMemberForFlags(tables, dispId, flags);
    if (member == nullptr)
        return DISP_E_MEMBERNOTFOUND;

    const bool isPut = member->Kind == TDispatchKind::PropertyPut || member->Kind == TDispatchKind::PropertyPutRef;
    if (isPut) {
        // The value of a put travels as the one named argument DISPID_PROPERTYPUT.
        if (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
            return DISP_E_PARAMNOTFOUND;
    } else if (params->cNamedArgs != 0) {
        return DISP_E_NONAMEDARGS;
    }

    // Declaration order: the positional arguments stand last first in
    // rgvarg, after the named put value. The defaults belong to the last
    // parameters before a put's value.
    const uint32_t total = member->ParamCount;
    // For example, a put with ParamCount 3 (two indices and the value) has 2 slots; with one
    // default, optional is 1 and required is 1, so 1 or 2 positional arguments are accepted.
    const uint32_t slots = isPut ? total - 1 : total;
    // Capping at slots keeps required from wrapping below zero when more defaults are listed than
    // there are parameters.
    const uint32_t optional = std::min<uint32_t>(static_cast<uint32_t>(member->Defaults.size()), slots);
    const uint32_t required = slots - optional;
    const uint32_t positional = params->cArgs - params->cNamedArgs;
    if (positional > slots || positional < required)
        return DISP_E_BADPARAMCOUNT;

    TDispatchCall call;
    call.Args.resize(total);
    std::vector<uint32_t> rgIndex(total, 0);
    for (uint32_t k = 0; k < slots; ++k) {
        const OleVariant* arg = nullptr;
        if (k < positional) {
            // Positional k counts from the end of rgvarg: with cArgs 3 and no put, k = 0, 1, 2
            // read rgvarg[2], [1], [0].
            rgIndex[k] = params->cArgs - 1 - k;
            arg = &params->rgvarg[rgIndex[k]];
        }
        // A passed Missing is treated like an omitted argument and is allowed only in the optional
        // tail.
        if (arg == nullptr || arg->IsMissing()) {
            if (k < required) {
                // Because positional is at least required, a required k always has an rgvarg slot,
                // so argErr names the Missing argument itself.
                if (argErr)
                    *argErr = rgIndex[k];
                return DISP_E_PARAMNOTOPTIONAL;
            }
            // With 3 defaults and optional 2, k = required picks Defaults[1] and the next picks
            // Defaults[2].
            arg = &member->Defaults[member->Defaults.size() - optional + (k - required)];
        }
        call.Args[k] = arg;
    }
    if (isPut) {
        rgIndex[total - 1] = 0;
        call.Args[total - 1] = &params->rgvarg[0];
    }

    // The result starts empty whatever the caller passed in.
    if (result)
        result->Clear();
    call.Result = result;
    HRESULT hr = S_OK;
    try {
        hr = member->Call(object, call);
    } catch (...) {
        // Out of memory while converting, or a member that does not guard
        // its work: reported as the member's failure all the same.
        hr = HandleSafeCallException(std::current_exception(), IID_NULL, {}, {});
        // An exception always counts as the member's failure, so it goes out as DISP_E_EXCEPTION.
        call.MemberFailed = true;
    }
    if (SUCCEEDED(hr))
        return hr;
    // A failure from argument conversion carries a declaration index in ArgError, which rgIndex
    // translates to the caller's rgvarg index.
    if (!call.MemberFailed) {
        if (argErr)
            *argErr = rgIndex[call.ArgError];
        return hr;
    }
    // Without ExcepInfo the caller still gets DISP_E_EXCEPTION, but the member's own result is not
    // reported.
    if (excepInfo)
        FillExcepInfo(*excepInfo, hr);
    return DISP_E_EXCEPTION;
}
