#pragma once
// Actions: TAction, a command with a caption, state and shortcut that menu
// items (and other clients) show, and TActionList, which updates its
// actions in every idle pass (OnUpdate) and executes them on their
// shortcuts. A global shortcut hook (ShortCutHook) is asked before any list
// searches its shortcuts.

#include "platform/forms/components.h"
#include "platform/forms/forms.h"
#include "platform/system/shortcuts.h"

#include <functional>
#include <string>
#include <vector>

class TActionList;

// What shows an action (a menu item, a tool button): told when the action's
// caption or state changed, and when the action goes, after which it must
// no longer use it.
class TActionClient {
public:
    virtual void ActionChanged() = 0;
    virtual void ActionFreed() = 0;

protected:
    ~TActionClient() = default;
};

class TAction : public TComponent {
public:
    explicit TAction(TComponent* AOwner);
    ~TAction() override;

    const std::string& Caption() const { return ActionCaption; }
    void SetCaption(const std::string& Value);
    bool Checked() const { return ActionChecked; }
    void SetChecked(bool Value);
    bool Enabled() const { return ActionEnabled; }
    void SetEnabled(bool Value);
    bool Visible() const { return ActionVisible; }
    void SetVisible(bool Value);
    TShortCut ShortCut() const { return ActionShortCut; }
    void SetShortCut(TShortCut Value);
    // A key that a control's own key handler answers with this action
    // (Insert in a list, say): menu items show it as they show ShortCut,
    // but no form runs it, since other controls give the key other uses.
    TShortCut ControlKey = 0;
    int ImageIndex = -1;
    std::string Hint;
    // Executing toggles Checked.
    bool AutoCheck = false;
    // Checking an action unchecks the other actions of its list with the
    // same non-zero group.
    int GroupIndex = 0;

    TActionList* ActionList() const { return List; }
    void SetActionList(TActionList* Value);

    // The clients that show the action; a client removes itself before it
    // goes.
    void AddClient(TActionClient* Client);
    void RemoveClient(TActionClient* Client);

    // Runs OnExecute (after AutoCheck); false when there is no handler.
    virtual bool Execute();
    // Runs the list's OnUpdate, then OnUpdate; false when neither handled.
    virtual bool Update();

    // Publishes Checked.
    const TPropertyTable& PublishedProperties() const override;

    TNotifyEvent OnExecute;
    TNotifyEvent OnUpdate;

private:
    friend class TActionList;
    void Changed();
    void UncheckGroup();
    TActionList* List = nullptr;
    std::vector<TActionClient*> Clients;
    std::string ActionCaption;
    bool ActionChecked = false;
    bool ActionEnabled = true;
    bool ActionVisible = true;
    TShortCut ActionShortCut = 0;
};

using TActionEvent = std::function<void(TAction* Action, bool& Handled)>;

class TActionList : public TComponent, public TShortCutHandler {
public:
    explicit TActionList(TComponent* AOwner);
    ~TActionList() override;

    int ActionCount() const { return int(Actions.size()); }
    TAction* Action(int Index) const;

    // Runs Update of every action (done in each idle pass of the
    // application).
    void UpdateActions();

    // The global hook, then the first action with this shortcut: updated,
    // and executed when enabled; true when the shortcut was used.
    bool IsShortCut(TShortCut ShortCut) override;

    TActionEvent OnUpdate;
    TActionEvent OnExecute;

private:
    friend class TAction;
    std::vector<TAction*> Actions;
    int IdleId = 0;
};

// Asked by every action list, when set, before it searches its own
// shortcuts: Result 1 means the hook used the key (the list reports it
// used), 2 that the key is no shortcut (the list reports it unused), 0 lets
// the list search as usual. Empty unless a program assigns it.
using TShortCutHookProc = std::function<void(TActionList& ActionList, TShortCut ShortCut, int& Result)>;
extern TShortCutHookProc ShortCutHook;
