#pragma once
// The write-back callback of an angle or geometry object that an automation
// object hands out: it calls a member of that owner and holds a reference to
// it, so the owner lives at least as long as the object it handed out and a
// later write-back always reaches a live owner (which does nothing once it
// is detached).

#include "platform/com/com_ptr.h"

#include <functional>
#include <type_traits>
#include <utility>

template <class TObject, class TOwner, class... Args>
std::function<void(Args...)> BindToOwner(ComPtr<TObject> Owner, void (TOwner::*Method)(Args...))
{
    static_assert(std::is_base_of_v<TOwner, TObject>, "Method must be a member of Owner's class");
    return [Owner = std::move(Owner), Method](Args... args) { ((*Owner).*Method)(std::forward<Args>(args)...); };
}
