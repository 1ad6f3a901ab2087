/*
 * Implements class names and the component tree. Each component keeps the components it owns and a
 * two-way list of components to tell when it is freed. A component joins its owner when
 * constructed. Its destructor tells its free-notification partners first, then deletes its owned
 * components, then leaves its owner. Notification passes insert and remove news down through every
 * owned component, and Removed drops a freed partner so no stale pointer stays behind.
 * FinishLoading goes depth first, so owned components are loaded before their owner.
 */
#include "platform/forms/components.h"

#include "platform/system/exceptions.h"
#include "platform/forms/published_properties.h"

#include <QString>

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

std::string TObject::ClassName() const
{
    // typeid of *this gives the dynamic type's mangled name; __cxa_demangle returns a malloc'd
    // plain name, which is why std::free is the deleter.
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    // If demangling fails, the mangled name is kept; the namespace part is then cut, so
    // "ns::TForm" gives "TForm".
    std::string name = status == 0 && plain ? plain.get() : mangled;
    auto scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

TComponent::TComponent(TComponent* owner)
{
    if (owner)
        owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Set first, so code reached from the notifications below can see that this component is
    // going.
    State |= csDestroying;
    // Tell everyone who asked; each of them may ask to be removed meanwhile.
    while (!FreeNotifies.empty()) {
        // The partner's link back to this component is removed before the partner is told, so its
        // own later removal or destruction does not reach this component again.
        TComponent* other = FreeNotifies.back();
        FreeNotifies.pop_back();
        auto& back = other->FreeNotifies;
        back.erase(std::remove(back.begin(), back.end(), this), back.end());
        other->Notification(this, opRemove);
    }
    // Freeing one component may free others (windows free their children),
    // so the list is read afresh each time.
    while (!Owned.empty())
        delete Owned.back();
    if (OwnerComponent)
        OwnerComponent->RemoveComponent(this);
}

void TComponent::SetName(const std::string& value)
{
    if (value == ComponentName)
        return;
    // Names must be unique among the owner's components, ignoring case. An empty name may repeat,
    // and a component without an owner may take any name.
    if (OwnerComponent && !value.empty()) {
        TComponent* other = OwnerComponent->FindComponent(value);
        if (other && other != this)
            throw Exception("Компонент с именем " + value + " уже существует");
    }
    ComponentName = value;
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= int(Owned.size()))
        RaiseListIndexError(index);
    return Owned[size_t(index)];
}

TComponent* TComponent::FindComponent(const std::string& name) const
{
    if (name.empty())
        return nullptr;
    // QString compares without regard to case beyond ASCII too; the first match in insertion order
    // wins.
    QString wanted = QString::fromStdString(name);
    for (TComponent* component : Owned)
        if (wanted.compare(QString::fromStdString(component->ComponentName), Qt::CaseInsensitive) == 0)
            return component;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component)
{
    // A component has one owner at a time: it leaves its old owner, which is told, before joining
    // this one.
    if (component->OwnerComponent)
        component->OwnerComponent->RemoveComponent(component);
    Owned.push_back(component);
    component->OwnerComponent = this;
    // A component added while its owner is loading is marked loading too, and it is loaded by the
    // owner's FinishLoading.
    if (State & csLoading)
        component->State |= csLoading;
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component)
{
    auto found = std::find(Owned.begin(), Owned.end(), component);
    // A component that is not owned here is ignored, and no notification is sent.
    if (found == Owned.end())
        return;
    Owned.erase(found);
    component->OwnerComponent = nullptr;
    Notification(component, opRemove);
}

void TComponent::FreeNotification(TComponent* component)
{
    // Null and self are ignored. Both lists stay free of duplicates, so one freeing sends one
    // notification each way.
    if (!component || component == this)
        return;
    if (std::find(FreeNotifies.begin(), FreeNotifies.end(), component) == FreeNotifies.end())
        FreeNotifies.push_back(component);
    auto& back = component->FreeNotifies;
    if (std::find(back.begin(), back.end(), this) == back.end())
        back.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component)
{
    if (!component)
        return;
    FreeNotifies.erase(std::remove(FreeNotifies.begin(), FreeNotifies.end(), component), FreeNotifies.end());
    auto& back = component->FreeNotifies;
    back.erase(std::remove(back.begin(), back.end(), this), back.end());
}

void TComponent::FinishLoading()
{
    if (LoadedDone)
        return;
    LoadedDone = true;
    // Loaded may make further components; they are loaded in turn.
    for (size_t i = 0; i < Owned.size(); ++i)
        Owned[i]->FinishLoading();
    Loaded();
}

const TPropertyTable& TComponent::PublishedProperties() const
{
    static const TPropertyTable none({});
    return none;
}

void TComponent::Notification(TComponent* component, TOperation operation)
{
    if (operation == opRemove)
        Removed(component);
    // Walks from the back and checks the index on each step, because a notified component may free
    // or remove others. The component the news is about is skipped.
    for (size_t i = Owned.size(); i-- > 0;)
        if (i < Owned.size() && Owned[i] != component)
            Owned[i]->Notification(component, operation);
}

void TComponent::Removed(TComponent* component)
{
    // A freed partner must leave the list, or this component's destructor would notify a dead
    // object.
    FreeNotifies.erase(std::remove(FreeNotifies.begin(), FreeNotifies.end(), component), FreeNotifies.end());
}

void TComponent::Loaded()
{
    State &= ~csLoading;
}

void TComponent::SetComponentState(TComponentState flags, bool on)
{
    if (on)
        State |= flags;
    else
        State &= ~flags;
}
