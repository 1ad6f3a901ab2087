/*
 * Implements actions that hold caption, check, enabled, visible and shortcut state, together with
 * lists that group them. An action registers itself in its list's Actions and tells its clients
 * through Changed whenever a setter alters state, and destroying either side unlinks the other.
 * Execute and Update let the list's handler claim the call first, then fall back to the action's
 * own handler. A list also refreshes every action from the application's idle processing.
 */
#include "platform/forms/actions.h"

#include "platform/system/application.h"
#include "platform/system/exceptions.h"
#include "platform/forms/published_properties.h"

#include <algorithm>

TShortCutHookProc ShortCutHook;

// ------------------------------------------------------------------ TAction

TAction::TAction(TComponent* owner) : TComponent(owner)
{
    if (auto* list = dynamic_cast<TActionList*>(owner))
        SetActionList(list);
}

TAction::~TAction()
{
    SetActionList(nullptr);
    // The loop runs over a copy, so a client that calls RemoveClient from ActionFreed does not
    // invalidate the iteration.
    for (TActionClient* client : std::vector<TActionClient*>(Clients))
        client->ActionFreed();
}

void TAction::AddClient(TActionClient* client)
{
    if (std::find(Clients.begin(), Clients.end(), client) == Clients.end())
        Clients.push_back(client);
}

void TAction::RemoveClient(TActionClient* client)
{
    Clients.erase(std::remove(Clients.begin(), Clients.end(), client), Clients.end());
}

void TAction::SetActionList(TActionList* value)
{
    if (List)
        List->Actions.erase(std::remove(List->Actions.begin(), List->Actions.end(), this), List->Actions.end());
    List = value;
    if (List)
        List->Actions.push_back(this);
}

void TAction::Changed()
{
    for (TActionClient* client : std::vector<TActionClient*>(Clients))
        client->ActionChanged();
}

void TAction::SetCaption(const std::string& value)
{
    ActionCaption = value;
    Changed();
}

void TAction::SetChecked(bool value)
{
    if (value == ActionChecked)
        return;
    ActionChecked = value;
    // Checking an action clears the others in the same list that share its nonzero GroupIndex,
    // which gives radio-button behaviour. Unchecking an action leaves the others as they are.
    if (value)
        UncheckGroup();
    Changed();
}

void TAction::UncheckGroup()
{
    if (GroupIndex == 0 || !List)
        return;
    for (TAction* other : List->Actions)
        if (other != this && other->GroupIndex == GroupIndex && other->ActionChecked) {
            other->ActionChecked = false;
            other->Changed();
        }
}

void TAction::SetEnabled(bool value)
{
    if (value == ActionEnabled)
        return;
    ActionEnabled = value;
    Changed();
}

void TAction::SetVisible(bool value)
{
    if (value == ActionVisible)
        return;
    ActionVisible = value;
    Changed();
}

void TAction::SetShortCut(TShortCut value)
{
    ActionShortCut = value;
    Changed();
}

bool TAction::Execute()
{
    if (!ActionEnabled)
        return false;
    // AutoCheck flips the check before any handler runs, so handlers see the new state; the flip
    // happens even when no handler takes the call.
    if (AutoCheck)
        SetChecked(!ActionChecked);
    bool handled = false;
    if (List && List->OnExecute)
        List->OnExecute(this, handled);
    if (handled)
        return true;
    if (!OnExecute)
        return false;
    OnExecute(this);
    return true;
}

bool TAction::Update()
{
    bool handled = false;
    if (List && List->OnUpdate)
        List->OnUpdate(this, handled);
    if (handled)
        return true;
    if (!OnUpdate)
        return false;
    OnUpdate(this);
    return true;
}

// -------------------------------------------------------------- TActionList

TActionList::TActionList(TComponent* owner) : TComponent(owner)
{
    // The registration id is kept so the destructor can remove the handler, which captures this.
    if (auto* application = Application())
        IdleId = application->AddIdleHandler([this] { UpdateActions(); });
}

TActionList::~TActionList()
{
    if (auto* application = Application(); application && IdleId)
        application->RemoveIdleHandler(IdleId);
    // Each remaining action forgets the list, so a later SetActionList or destructor on that
    // action does not reach the destroyed list.
    for (TAction* action : std::vector<TAction*>(Actions))
        action->List = nullptr;
}

TAction* TActionList::Action(int index) const
{
    if (index < 0 || index >= int(Actions.size()))
        RaiseListIndexError(index);
    return Actions[size_t(index)];
}

void TActionList::UpdateActions()
{
    for (TAction* action : std::vector<TAction*>(Actions))
        action->Update();
}

bool TActionList::IsShortCut(TShortCut shortCut)
{
    if (shortCut == 0)
        return false;
    if (ShortCutHook) {
        int result = 0;
        ShortCutHook(*this, shortCut, result);
        // A hook result of 1 reports the key as handled and 2 as not handled; any other value lets
        // the actions be searched.
        if (result == 1)
            return true;
        if (result == 2)
            return false;
    }
    // Only the first action with this shortcut is tried. It is updated first so its Enabled state
    // is current, and if it is disabled the search ends with false.
    for (TAction* action : std::vector<TAction*>(Actions))
        if (action->ShortCut() == shortCut) {
            action->Update();
            if (!action->Enabled())
                return false;
            action->Execute();
            return true;
        }
    return false;
}

const TPropertyTable& TAction::PublishedProperties() const
{
    static const TPropertyTable table({BooleanProperty<TAction>("Checked", &TAction::Checked, &TAction::SetChecked)},
                                      &TComponent::PublishedProperties());
    return table;
}
