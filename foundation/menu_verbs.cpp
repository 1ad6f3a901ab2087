/*
 * Builds menu items from TMenuVerb records and enables or disables whole control trees. A
 * namespace-scope initializer registers the accelerator characters when the library loads.
 */
#include "foundation/menu_verbs.h"

#include "platform/forms/controls.h"
#include "platform/forms/menus.h"

TMenuItem* MenuVerbToMenuItem(const TMenuVerb& Verb, TComponent* Owner)
{
    auto* item = new TMenuItem(Owner);
    item->SetCaption(Verb.Caption);
    item->SetChecked(Verb.Checked);
    item->SetDefault(Verb.Default);
    item->SetEnabled(!Verb.Disabled);
    item->RadioItem = Verb.RadioItem;
    item->SetShortCut(Verb.ShortCut);
    item->SetVisible(Verb.Visible);
    item->ImageIndex = Verb.ImageIndex;
    return item;
}

void EnableChildren(TWinControl* Control, bool Enabled, bool IncludeSelf)
{
    if (!Control)
        return;
    if (IncludeSelf)
        Control->SetEnabled(Enabled);
    // dynamic_cast gives null for a child that holds no controls, and the recursive call returns
    // at once on null. IncludeSelf is false there because this loop has already set each child.
    for (int i = 0; i < Control->ControlCount(); ++i) {
        TControl* child = Control->Controls(i);
        child->SetEnabled(Enabled);
        EnableChildren(dynamic_cast<TWinControl*>(child), Enabled, false);
    }
}

void SetStandardMenuHotkeys()
{
    SetValidMenuHotkeys(U"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                        U"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя");
}

namespace {

// Every program that links the foundation gets the standard accelerator
// characters as soon as the library is loaded.
const bool StandardMenuHotkeysSet = (SetStandardMenuHotkeys(), true);

} // namespace
