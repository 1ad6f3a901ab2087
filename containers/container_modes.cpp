// The registry of a container's mode handlers and the switching between
// them.

#include "containers/custom_container.h"

#include "platform/system/exceptions.h"
#include "platform/text/text_case.h"

TContainerModeHandler* TCustomContainer::AddModeHandler(const TContainerModeHandlerClass& HandlerClass, int Param)
{
    // Nothing checks for duplicates. Adding the same class and Param twice registers two handlers,
    // and FindModeHandler then returns the one registered first.
    std::unique_ptr<TContainerModeHandler> handler = HandlerClass.Create(this, Param);
    TContainerModeHandler* added = handler.get();
    RegisterModeHandler(std::move(handler));
    return added;
}

void TCustomContainer::RegisterModeHandler(std::unique_ptr<TContainerModeHandler> Handler)
{
    // The registry owns each handler, and registration order is the order in which FindModeHandler
    // and SetModeByName search.
    ModeHandlers.push_back(std::move(Handler));
}

TContainerModeHandler* TCustomContainer::FindModeHandler(const TContainerModeHandlerClass& HandlerClass,
                                                         int Param) const
{
    for (const auto& handler : ModeHandlers)
        if (handler->IsClass(HandlerClass) && handler->Param == Param)
            return handler.get();
    return nullptr;
}

TContainerModeHandler* TCustomContainer::GetModeHandler(int Index) const
{
    // Any index outside 0 to size-1 is passed to RaiseListIndexError.
    if (Index < 0 || Index >= int(ModeHandlers.size()))
        RaiseListIndexError(Index);
    return ModeHandlers[size_t(Index)].get();
}

bool TCustomContainer::SetModeHandler(TContainerModeHandler* Handler, int GroupIndex, int ItemIndex)
{
    // While the container is being destroyed, only a call carrying DestructionGroupIndex may still
    // switch modes.
    if (Destroying() && GroupIndex != DestructionGroupIndex)
        return false;
    // Switching from no mode to no mode does nothing and returns false.
    if (!FModeHandler && !Handler)
        return false;
    if (Handler == FModeHandler) {
        // A negative index means keep the current one. With group 2 and item 0 current, (Handler,
        // -1, 3) re-activates at group 2, item 3, while (Handler, 2, -1) returns false without
        // calling anything.
        if ((GroupIndex < 0 || GroupIndex == Handler->GroupIndex) &&
            (ItemIndex < 0 || ItemIndex == Handler->ItemIndex))
            return false;
        // Another item of the current mode: its failures reach the caller.
        Handler->Deactivate(Handler, GroupIndex);
        if (GroupIndex >= 0)
            Handler->GroupIndex = GroupIndex;
        if (ItemIndex >= 0)
            Handler->ItemIndex = ItemIndex;
        Handler->Activate();
    } else {
        // A failing mode must not keep the user from switching to another.
        if (FModeHandler) {
            try {
                // Only std::exception failures are swallowed here; anything else still propagates.
                FModeHandler->Deactivate(Handler, GroupIndex);
            } catch (const std::exception&) {
            }
        }
        // Set before Activate, so IsCurrent is already true inside the new handler's Activate.
        FModeHandler = Handler;
        if (Handler) {
            if (GroupIndex >= 0)
                Handler->GroupIndex = GroupIndex;
            if (ItemIndex >= 0)
                Handler->ItemIndex = ItemIndex;
            try {
                Handler->Activate();
            } catch (const std::exception&) {
            }
        }
    }
    // Cursor and change notifications are skipped while loading or being destroyed, but the switch
    // still counts and true is returned.
    if (!Loading() && !Destroying()) {
        UpdateCursor();
        DoModeChange();
    }
    return true;
}

bool TCustomContainer::SetModeByClass(const TContainerModeHandlerClass* HandlerClass, int Param, int GroupIndex,
                                      int ItemIndex)
{
    // No class means switching to no mode at all.
    if (!HandlerClass)
        return SetModeHandler(nullptr, -1, -1);
    TContainerModeHandler* handler = FindModeHandler(*HandlerClass, Param);
    if (!handler)
        handler = AddModeHandler(*HandlerClass, Param);
    return SetModeHandler(handler, GroupIndex, ItemIndex);
}

bool TCustomContainer::SetModeByName(const std::string& Name, int GroupIndex, int ItemIndex)
{
    // Names compare case-insensitively through the virtual GetName. The first match in
    // registration order wins, and an unknown name returns false with the mode unchanged.
    const std::string wanted = AnsiLowerCase(Name);
    for (const auto& handler : ModeHandlers)
        if (AnsiLowerCase(handler->GetName()) == wanted)
            return SetModeHandler(handler.get(), GroupIndex, ItemIndex);
    return false;
}
