/*
 * Keeps one error description per thread. CreateErrorInfo makes a TErrorInfo, which the failing
 * member fills through ICreateErrorInfo and hands to SetErrorInfo. GetErrorInfo later gives it to
 * the caller as IErrorInfo and empties the slot, so each description is read out once.
 */
#include "platform/com/error_info.h"

#include "platform/com/com_ptr.h"
#include "platform/com/interfaced_object.h"

#include <utility>

namespace {

// One object serves both sides: the setters write the same fields the getters read.
class TErrorInfo final : public TInterfacedObject<IErrorInfo, ICreateErrorInfo> {
public:
    HRESULT GetGUID(GUID* guid) override { return Copy(FGuid, guid); }
    HRESULT GetSource(std::u16string* source) override { return Copy(FSource, source); }
    HRESULT GetDescription(std::u16string* description) override { return Copy(FDescription, description); }
    HRESULT GetHelpFile(std::u16string* helpFile) override { return Copy(FHelpFile, helpFile); }
    HRESULT GetHelpContext(uint32_t* helpContext) override { return Copy(FHelpContext, helpContext); }

    HRESULT SetGUID(const GUID& guid) override { return Store(FGuid, guid); }
    HRESULT SetSource(const std::u16string& source) override { return Store(FSource, source); }
    HRESULT SetDescription(const std::u16string& description) override { return Store(FDescription, description); }
    HRESULT SetHelpFile(const std::u16string& helpFile) override { return Store(FHelpFile, helpFile); }
    HRESULT SetHelpContext(uint32_t helpContext) override { return Store(FHelpContext, helpContext); }

private:
    template <class T>
    static HRESULT Copy(const T& from, T* to)
    {
        // A null destination gives E_POINTER and leaves the field untouched, while Store never
        // fails.
        if (to == nullptr)
            return E_POINTER;
        *to = from;
        return S_OK;
    }

    template <class T>
    static HRESULT Store(T& to, const T& from)
    {
        to = from;
        return S_OK;
    }

    // Starts as all zero bytes through GUID's own initializers, so a description whose GUID was
    // never set reports GUID_NULL.
    GUID FGuid;
    std::u16string FSource;
    std::u16string FDescription;
    std::u16string FHelpFile;
    uint32_t FHelpContext = 0;
};

ComPtr<IErrorInfo>& ThreadErrorInfo()
{
    // Each thread has its own slot, so one thread's failure does not replace another thread's
    // description.
    thread_local ComPtr<IErrorInfo> slot;
    return slot;
}

} // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** info)
{
    if (info == nullptr)
        return E_POINTER;
    *info = ComPtr<ICreateErrorInfo>(new TErrorInfo).Detach();
    return S_OK;
}

HRESULT SetErrorInfo(uint32_t reserved, IErrorInfo* info)
{
    if (reserved != 0)
        return E_INVALIDARG;
    ThreadErrorInfo() = info;
    return S_OK;
}

HRESULT GetErrorInfo(uint32_t reserved, IErrorInfo** info)
{
    if (info == nullptr)
        return E_POINTER;
    *info = nullptr;
    if (reserved != 0)
        return E_INVALIDARG;
    *info = std::exchange(ThreadErrorInfo(), nullptr).Detach();
    return *info != nullptr ? S_OK : S_FALSE;
}
