#pragma once
// TInterfacedObject<Interfaces...>: the reference-counted base of objects
// that implement interfaces. It answers QueryInterface for every listed
// interface and the interfaces they extend (the first one gives the object's
// IUnknown identity), counts references and deletes the object with the last
// Release. A derived class implements the interfaces' own functions.
//
// An object starts with no references; the first ComPtr that takes it adds
// one (MakeComObject does both).

#include "platform/com/com_ptr.h"
#include "platform/com/unknown.h"

#include <atomic>
#include <cstdint>
#include <tuple>
#include <utility>

template <class... Interfaces>
class TInterfacedObject : public Interfaces... {
    static_assert(sizeof...(Interfaces) > 0, "list at least one interface (IUnknown for a plain object)");

public:
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        // The first listed interface that answers wins, so IUnknown always
        // comes from the first one.
        ((*object == nullptr ? (*object = FindInterfaceInChain<Interfaces>(static_cast<Interfaces*>(this), iid))
                             : nullptr),
         ...);
        if (*object == nullptr)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    uint32_t AddRef() override { return ++FRefCount; }

    uint32_t Release() override
    {
        const uint32_t count = --FRefCount;
        if (count == 0)
            delete this;
        return count;
    }

    // The object's identity: its IUnknown as QueryInterface gives it.
    IUnknown* GetUnknown() { return static_cast<FirstInterface*>(this); }

    uint32_t RefCount() const { return FRefCount; }

protected:
    TInterfacedObject() = default;
    TInterfacedObject(const TInterfacedObject&) = delete;
    TInterfacedObject& operator=(const TInterfacedObject&) = delete;
    virtual ~TInterfacedObject() = default;

private:
    using FirstInterface = std::tuple_element_t<0, std::tuple<Interfaces...>>;

    std::atomic<uint32_t> FRefCount{0};
};

// Creates a T and returns the first reference to it.
template <class T, class... Args>
ComPtr<T> MakeComObject(Args&&... args)
{
    return ComPtr<T>(new T(std::forward<Args>(args)...));
}
