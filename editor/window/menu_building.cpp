/*
 * Helpers that create menu items and tool buttons owned by Owner, name them, and place them in one
 * call. The list helpers call the single-item helpers once per entry, in order, and turn each
 * nullptr entry into a separator named from its place. AddModeButton and AddToolBarControl both
 * start from a plain separator made by AddToolButton: AddModeButton turns it into a grouped check
 * button, and AddToolBarControl uses it as a slot for a control.
 */
#include "editor/window/menu_building.h"

#include <algorithm>
#include <utility>

#include "platform/forms/actions.h"
#include "platform/forms/controls.h"
#include "platform/forms/menus.h"
#include "platform/widgets/tool_bar.h"
#include "platform/widgets/tool_button.h"

namespace {

// The name of the item or button at Place of a row showing Action
// (nullptr: a separator).
std::string PlaceName(const std::string& Prefix, const TAction* Action, int Place)
{
    // Prefix "Edit" with an action named "CopyAction" gives "EditCopyAction"; nullptr at place 2
    // gives "EditSeparator2". Place counts every entry, actions included, so separator names stay
    // distinct within one call.
    return Action ? Prefix + Action->Name() : Prefix + "Separator" + std::to_string(Place);
}

} // namespace

TMenuItem* AddMenuItem(TComponent* Owner, TMenuItem* Parent, const std::string& Name, const std::string& Caption,
                       int Index)
{
    auto* item = new TMenuItem(Owner);
    item->SetName(Name);
    item->SetCaption(Caption);
    if (Index < 0)
        Parent->Add(item);
    else
        Parent->Insert(Index, item);
    return item;
}

TMenuItem* AddActionItem(TComponent* Owner, TMenuItem* Parent, const std::string& Name, TAction* Action, int Index)
{
    TMenuItem* item = AddMenuItem(Owner, Parent, Name, Action->Caption(), Index);
    item->SetAction(Action);
    return item;
}

void AddActionItems(TComponent* Owner, TMenuItem* Parent, const std::string& Prefix,
                    std::initializer_list<TAction*> Actions, int Index)
{
    int place = 0;
    for (TAction* action : Actions) {
        // With Index 3, the entries go to positions 3, 4, 5 and on, each after the one before, so
        // they keep the list's order; a negative Index appends each of them.
        const int at = Index < 0 ? -1 : Index + place;
        if (action)
            AddActionItem(Owner, Parent, PlaceName(Prefix, action, place), action, at);
        else
            AddMenuItem(Owner, Parent, PlaceName(Prefix, action, place), "-", at);
        ++place;
    }
}

TToolButton* AddToolButton(TComponent* Owner, TToolBar* Bar, const std::string& Name, TAction* Action)
{
    auto* button = new TToolButton(Owner);
    button->SetName(Name);
    button->SetParent(Bar);
    if (Action != nullptr)
        button->SetAction(Action);
    else
        button->SetStyle(tbsSeparator);
    return button;
}

void AddToolButtons(TComponent* Owner, TToolBar* Bar, const std::string& Prefix,
                    std::initializer_list<TAction*> Actions)
{
    int place = 0;
    for (TAction* action : Actions) {
        AddToolButton(Owner, Bar, PlaceName(Prefix, action, place), action);
        ++place;
    }
}

TToolButton* AddModeButton(TComponent* Owner, TToolBar* Bar, const std::string& Name, const std::string& Hint,
                           int Image, TNotifyEvent Click)
{
    // The button starts as a separator with no action and is then switched to the check style.
    TToolButton* button = AddToolButton(Owner, Bar, Name, nullptr);
    button->SetStyle(tbsCheck);
    button->SetImageIndex(Image);
    button->Grouped = true;
    button->SetCaption(Hint);
    button->SetHint(Hint);
    button->OnClick = std::move(Click);
    return button;
}

void AddToolBarControl(TComponent* Owner, TToolBar* Bar, TWinControl* Control, int Width)
{
    // The separator takes up Width on the bar, so buttons added later start after the control; the
    // control takes the slot's Left as its own.
    TToolButton* slot = AddToolButton(Owner, Bar, Control->Name() + "Slot", nullptr);
    slot->SetWidth(Width);
    Control->SetParent(Bar);
    // The control is centred vertically among the buttons. With ButtonHeight 22 and a control 21
    // high, (22 - 21) / 2 is 0 in integer division. A control taller than the buttons would give a
    // negative top, which is clamped to 0.
    Control->SetBounds(slot->Left(), std::max(0, (Bar->ButtonHeight() - Control->Height()) / 2), Width,
                       Control->Height());
    Control->Show();
}

const std::vector<std::string> ViewScales = {"1:10",  "1:20",   "1:50",   "1:100",  "1:200",
                                             "1:500", "1:1000", "1:2000", "1:5000", "1:10000"};
