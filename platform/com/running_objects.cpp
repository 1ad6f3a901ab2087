/*
 * Keeps a process-wide list of running objects in a function-local static table, each entry
 * holding a registration id, a class id and a raw object pointer. RegisterActiveObject appends
 * entries, RevokeActiveObject removes one by id, and GetActiveObject searches from the newest end,
 * so the latest live registration of a class wins. GetActiveOleObject maps a ProgID to a class id,
 * looks the object up and returns its IDispatch, throwing on any failure.
 */
#include "platform/com/running_objects.h"

#include "platform/com/class_factory.h"
#include "platform/com/dispatch.h"
#include "platform/com/ole_errors.h"

#include <algorithm>
#include <vector>

namespace {

struct TRunningObject {
    uint32_t Registration;
    CLSID ClassId;
    IUnknown* Object;
};

struct TRunningObjectTable {
    std::vector<TRunningObject> Entries;
    uint32_t LastRegistration = 0;
};

TRunningObjectTable& Table()
{
    static TRunningObjectTable table;
    return table;
}

} // namespace

HRESULT RegisterActiveObject(IUnknown* object, const CLSID& classId, uint32_t* registration)
{
    if (object == nullptr || registration == nullptr)
        return E_POINTER;
    TRunningObjectTable& table = Table();
    *registration = ++table.LastRegistration;
    table.Entries.push_back({*registration, classId, object});
    return S_OK;
}

HRESULT RevokeActiveObject(uint32_t registration)
{
    std::vector<TRunningObject>& entries = Table().Entries;
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const TRunningObject& e) { return e.Registration == registration; });
    if (it == entries.end())
        return E_INVALIDARG;
    entries.erase(it);
    return S_OK;
}

HRESULT GetActiveObject(const CLSID& classId, IUnknown** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    const std::vector<TRunningObject>& entries = Table().Entries;
    // With registrations 1 and 2 of the same class, 2 is found; once 2 is revoked, 1 is found
    // again.
    const auto it = std::find_if(entries.rbegin(), entries.rend(),
                                 [&](const TRunningObject& e) { return e.ClassId == classId; });
    if (it == entries.rend())
        return MK_E_UNAVAILABLE;
    *object = it->Object;
    (*object)->AddRef();
    return S_OK;
}

ComPtr<IDispatch> GetActiveOleObject(std::string_view progId)
{
    CLSID classId;
    HRESULT hr = CLSIDFromProgID(progId, &classId);
    ComPtr<IUnknown> object;
    if (SUCCEEDED(hr))
        hr = GetActiveObject(classId, object.ReleaseAndGetAddressOf());
    if (FAILED(hr))
        throw EOleSysError(hr);
    ComPtr<IDispatch> dispatch = object.As<IDispatch>();
    if (!dispatch)
        throw EOleSysError(E_NOINTERFACE);
    return dispatch;
}
