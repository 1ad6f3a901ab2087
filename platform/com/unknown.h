#pragma once
// IUnknown: the root of every interface. Interfaces are abstract classes
// whose virtual functions stand in the documented order (that order is the
// function table a plug-in calls through); they have no virtual destructor
// and cannot be deleted through: an object goes away when its last reference
// is released.
//
// Every interface declares, besides its functions:
//   static constexpr GUID Iid = GuidLiteral("{...}");   its identifier
//   using BaseInterface = <the interface it extends>;   IUnknown's is void
// QueryInterface implementations walk that chain, so an object that
// implements an interface answers for all the interfaces it extends.

#include "platform/com/guid.h"
#include "platform/com/hresult.h"

#include <cstdint>
#include <type_traits>

class IUnknown {
public:
    static constexpr GUID Iid = GuidLiteral("{00000000-0000-0000-C000-000000000046}");
    using BaseInterface = void;

    // Sets *Object to this object's Iid interface with a new reference
    // (S_OK), or to null (E_NOINTERFACE; E_POINTER for a null Object).
    virtual HRESULT QueryInterface(const IID& iid, void** object) = 0;
    // Adds a reference; returns the new count (for diagnostics only).
    virtual uint32_t AddRef() = 0;
    // Drops a reference, freeing the object with the last one.
    virtual uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

// The identifier of interface I.
template <class I>
constexpr const GUID& IIDOf()
{
    return I::Iid;
}

namespace unknown_detail {

// Checks, at compile time, that I declares its own identifier and names an
// interface it really extends.
template <class I>
constexpr bool CheckInterfaceChain()
{
    static_assert(std::is_base_of_v<IUnknown, I>, "an interface derives from IUnknown");
    if constexpr (!std::is_void_v<typename I::BaseInterface>) {
        using B = typename I::BaseInterface;
        static_assert(std::is_base_of_v<B, I> && !std::is_same_v<B, I>,
                      "BaseInterface must be the interface I extends");
        static_assert(!(I::Iid == B::Iid), "an interface must declare its own Iid");
        return CheckInterfaceChain<B>();
    }
    return true;
}

} // namespace unknown_detail

// The interface of the chain of I (I, its base, ... IUnknown) whose identifier
// is Iid, as a pointer into Object; null when the chain lacks it.
template <class I>
void* FindInterfaceInChain(I* object, const IID& iid)
{
    static_assert(unknown_detail::CheckInterfaceChain<I>());
    if (iid == I::Iid)
        return object;
    if constexpr (!std::is_void_v<typename I::BaseInterface>)
        return FindInterfaceInChain<typename I::BaseInterface>(object, iid);
    return nullptr;
}
