#pragma once
// ComPtr<I>: an owning reference to interface I (or to an implementing
// class): it adds a reference when it takes a pointer and releases it when it
// lets go, the way an interface variable behaves in the automation code.

#include "platform/com/unknown.h"

#include <cstddef>
#include <utility>

template <class I>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Shares Pointer: adds a reference.
    ComPtr(I* pointer) : FPointer(pointer) { AddRefIfAny(); }
    ComPtr(const ComPtr& other) : FPointer(other.FPointer) { AddRefIfAny(); }
    ComPtr(ComPtr&& other) noexcept : FPointer(std::exchange(other.FPointer, nullptr)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, I*>>>
    ComPtr(const ComPtr<U>& other) : FPointer(other.Get()) { AddRefIfAny(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, I*>>>
    ComPtr(ComPtr<U>&& other) noexcept : FPointer(other.Detach()) {}
    ~ComPtr() { Reset(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(FPointer, other.FPointer);
        return *this;
    }

    // Takes over a reference the caller already owns (no AddRef).
    static ComPtr Attach(I* pointer)
    {
        ComPtr p;
        p.FPointer = pointer;
        return p;
    }
    // Hands the reference over to the caller (no Release).
    I* Detach() { return std::exchange(FPointer, nullptr); }
    // Releases the reference and becomes null.
    void Reset()
    {
        if (I* p = std::exchange(FPointer, nullptr))
            p->Release();
    }

    I* Get() const { return FPointer; }
    I* operator->() const { return FPointer; }
    I& operator*() const { return *FPointer; }
    explicit operator bool() const { return FPointer != nullptr; }

    // For in-out parameters (I**): the callee may replace the reference,
    // releasing the one it finds.
    I** GetAddressOf() { return &FPointer; }
    // For out parameters (I**): releases the current reference first; the
    // callee stores a reference this pointer then owns.
    I** ReleaseAndGetAddressOf()
    {
        Reset();
        return &FPointer;
    }

    // Asks the object for interface U; null when it does not implement it.
    template <class U>
    ComPtr<U> As() const
    {
        void* result = nullptr;
        if (FPointer == nullptr || FAILED(FPointer->QueryInterface(IIDOf<U>(), &result)))
            return nullptr;
        return ComPtr<U>::Attach(static_cast<U*>(result));
    }

    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.FPointer == b.FPointer; }
    friend bool operator==(const ComPtr& a, std::nullptr_t) { return a.FPointer == nullptr; }

private:
    void AddRefIfAny()
    {
        if (FPointer)
            FPointer->AddRef();
    }

    I* FPointer = nullptr;
};

// Asks Object for interface U; null when Object is null or lacks it.
template <class U, class I>
ComPtr<U> QueryAs(I* object)
{
    return ComPtr<I>(object).template As<U>();
}
