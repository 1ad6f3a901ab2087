/*
 * Makes late-bound calls. Each public function goes through Call, which resolves the name with
 * IdOfName and passes the id to CallId; TDispatchMemberRef caches the id after its first
 * successful lookup. CallId builds DISPPARAMS in Invoke's reversed order and turns failures into
 * exceptions: DISP_E_EXCEPTION becomes EOleException with the member's error details, and any
 * other failure becomes EOleSysError. The put forms differ from a get only in passing a value as
 * the named DISPID_PROPERTYPUT argument.
 */
#include "platform/com/dispatch_client.h"

#include "platform/com/ole_errors.h"
#include "platform/text/wide_string.h"

namespace {

DISPID IdOfName(IDispatch* object, std::string_view name)
{
    if (object == nullptr)
        throw EOleSysError(E_POINTER);
    const WideString wideName = Utf8ToWide(name);
    // GetIDsOfNames takes an array of names; only the member name is passed, so the count is 1.
    const char16_t* names[] = {wideName.c_str()};
    DISPID dispId = DISPID_UNKNOWN;
    const HRESULT found = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &dispId);
    // An unknown name raises EOleSysError carrying the server's result and a message naming the
    // member.
    if (FAILED(found))
        throw EOleSysError(found, "Method '" + std::string(name) + "' not supported by automation object");
    return dispId;
}

OleVariant CallId(IDispatch* object, DISPID dispId, uint16_t flags, const std::vector<OleVariant>& args,
                  const OleVariant* putValue)
{
    if (object == nullptr)
        throw EOleSysError(E_POINTER);
    // Invoke takes the arguments last first, a put's value in front.
    std::vector<OleVariant> rgvarg;
    rgvarg.reserve(args.size() + 1);
    // For args (a, b) and put value v, rgvarg becomes [v, b, a], with the value at index 0 where
    // the server expects it.
    if (putValue)
        rgvarg.push_back(*putValue);
    rgvarg.insert(rgvarg.end(), args.rbegin(), args.rend());
    DISPID namedPut = DISPID_PROPERTYPUT;
    DISPPARAMS params;
    params.rgvarg = rgvarg.data();
    params.cArgs = static_cast<uint32_t>(rgvarg.size());
    if (putValue) {
        // The single named argument marks rgvarg[0] as the put value; without it a table-driven
        // server answers DISP_E_PARAMNOTFOUND.
        params.rgdispidNamedArgs = &namedPut;
        params.cNamedArgs = 1;
    }
    OleVariant result;
    EXCEPINFO excepInfo;
    uint32_t argErr = 0;
    const HRESULT hr = object->Invoke(dispId, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &result, &excepInfo,
                                      &argErr);
    // This is tested before FAILED because DISP_E_EXCEPTION is itself a failure; the member's own
    // scode, not DISP_E_EXCEPTION, goes into EOleException.
    if (hr == DISP_E_EXCEPTION)
        throw EOleException(WideToUtf8(excepInfo.bstrDescription), excepInfo.scode,
                            WideToUtf8(excepInfo.bstrSource), WideToUtf8(excepInfo.bstrHelpFile),
                            excepInfo.dwHelpContext);
    if (FAILED(hr))
        throw EOleSysError(hr);
    return result;
}

OleVariant Call(IDispatch* object, std::string_view name, uint16_t flags, const std::vector<OleVariant>& args,
                const OleVariant* putValue)
{
    return CallId(object, IdOfName(object, name), flags, args, putValue);
}

} // namespace

OleVariant DispatchInvoke(IDispatch* object, std::string_view name, uint16_t flags,
                          const std::vector<OleVariant>& args)
{
    // In the general form a put takes its value as the last of args, and the rest are indices:
    // args (i, j, v) become indices (i, j) and value v.
    if (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
        if (args.empty())
            throw EOleSysError(DISP_E_BADPARAMCOUNT);
        const std::vector<OleVariant> indices(args.begin(), args.end() - 1);
        return Call(object, name, flags, indices, &args.back());
    }
    return Call(object, name, flags, args, nullptr);
}

OleVariant DispatchGet(IDispatch* object, std::string_view name, const std::vector<OleVariant>& indices)
{
    return Call(object, name, DISPATCH_PROPERTYGET, indices, nullptr);
}

void DispatchPut(IDispatch* object, std::string_view name, const OleVariant& value,
                 const std::vector<OleVariant>& indices)
{
    Call(object, name, DISPATCH_PROPERTYPUT, indices, &value);
}

void DispatchPutRef(IDispatch* object, std::string_view name, const OleVariant& value,
                    const std::vector<OleVariant>& indices)
{
    Call(object, name, DISPATCH_PROPERTYPUTREF, indices, &value);
}

OleVariant DispatchCall(IDispatch* object, std::string_view name, const std::vector<OleVariant>& args)
{
    return Call(object, name, DISPATCH_METHOD, args, nullptr);
}

DISPID TDispatchMemberRef::Id(IDispatch* Object)
{
    // DISPID_UNKNOWN means the name has not been looked up yet. A failed lookup throws and leaves
    // it unchanged, so the next call tries again; once found, the id is reused for later objects
    // without asking them.
    if (FId == DISPID_UNKNOWN)
        FId = IdOfName(Object, FName);
    return FId;
}

OleVariant TDispatchMemberRef::Get(IDispatch* Object, const std::vector<OleVariant>& Indices)
{
    return CallId(Object, Id(Object), DISPATCH_PROPERTYGET, Indices, nullptr);
}

void TDispatchMemberRef::Put(IDispatch* Object, const OleVariant& Value, const std::vector<OleVariant>& Indices)
{
    CallId(Object, Id(Object), DISPATCH_PROPERTYPUT, Indices, &Value);
}

OleVariant TDispatchMemberRef::Call(IDispatch* Object, const std::vector<OleVariant>& Args)
{
    return CallId(Object, Id(Object), DISPATCH_METHOD, Args, nullptr);
}
