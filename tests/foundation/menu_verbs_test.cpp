/*
 * Checks helpers for menus and input. MenuVerbToMenuItem copies each verb field onto a new item
 * owned by the given component. EnableChildren walks controls depth first, and AutomaticHotkeys
 * picks accelerators that may be Cyrillic letters or digits. SetStandardMenuHotkeys restores the
 * valid hotkey set, and GetCurrentShiftState builds its flags from per-key state read through an
 * override.
 */
#include "gui_application_environment.h"

#include "foundation/cursors/input_state.h"
#include "foundation/menu_verbs.h"

#include "platform/forms/controls.h"
#include "platform/system/key_state.h"
#include "platform/forms/menus.h"
#include "platform/system/virtual_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

TEST(MenuVerbs, AVerbBecomesAnItem)
{
    TComponent owner(nullptr);
    TMenuVerb verb;
    verb.Caption = "Удалить точку";
    verb.Checked = true;
    verb.Default = true;
    verb.Disabled = true;
    verb.RadioItem = true;
    verb.ShortCut = TShortCut(VK_DELETE);
    verb.Visible = true;
    verb.ImageIndex = 5;
    // Disabled is inverted into Enabled; every other field is copied as is. EmptyMenuVerb produces
    // an invisible item.
    TMenuItem* item = MenuVerbToMenuItem(verb, &owner);
    EXPECT_EQ(item->Owner(), &owner);
    EXPECT_EQ(item->Caption(), "Удалить точку");
    EXPECT_TRUE(item->Checked());
    EXPECT_TRUE(item->Default());
    EXPECT_FALSE(item->Enabled());
    EXPECT_TRUE(item->RadioItem);
    EXPECT_EQ(item->ShortCut(), TShortCut(VK_DELETE));
    EXPECT_TRUE(item->Visible());
    EXPECT_EQ(item->ImageIndex, 5);
    EXPECT_FALSE(MenuVerbToMenuItem(EmptyMenuVerb, &owner)->Visible());
}

// A control that notes when it is enabled or disabled.
class TNotingControl : public TWinControl {
public:
    // Log is held by reference, so it must outlive the control; it records every SetEnabled call
    // in order.
    TNotingControl(TWinControl* Parent, std::string Label, std::vector<std::string>& Log)
        : TWinControl(Parent), Label(std::move(Label)), Log(Log)
    {
        if (Parent)
            SetParent(Parent);
    }
    void SetEnabled(bool Value) override
    {
        // The label is recorded before the base call, so the log shows the order of the calls.
        Log.push_back(Label);
        TWinControl::SetEnabled(Value);
    }

private:
    std::string Label;
    std::vector<std::string>& Log;
};

TEST(EnableChildren, DepthFirstInChildOrder)
{
    std::vector<std::string> log;
    TNotingControl root(nullptr, "root", log);
    auto* a = new TNotingControl(&root, "a", log);
    new TNotingControl(a, "a1", log);
    new TNotingControl(a, "a2", log);
    new TNotingControl(&root, "b", log);
    // The log is cleared so that only EnableChildren's calls are compared.
    log.clear();
    // A true third argument includes the root itself; the walk then goes depth first, with a's
    // children before b.
    EnableChildren(&root, false, true);
    EXPECT_EQ(log, (std::vector<std::string>{"root", "a", "a1", "a2", "b"}));
    EXPECT_FALSE(a->Enabled());
    log.clear();
    // With false the root is left out, but the children are still visited in the same order.
    EnableChildren(&root, true, false);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a1", "a2", "b"}));
    // A null root must be accepted without effect.
    EnableChildren(nullptr, true, true);
}

TEST(MenuHotkeys, RussianLettersServeAsAcceleratorsFromTheStart)
{
    // Each item takes the first letter not already used: the second item starts with the same
    // letter as the first, so it takes its second letter. A leading digit can also serve as the
    // hotkey.
    EXPECT_EQ(AutomaticHotkeys({"Открыть", "Отмена", "7 дней"}),
              (std::vector<std::string>{"&Открыть", "О&тмена", "&7 дней"}));
    // The valid set is narrowed to digits, then SetStandardMenuHotkeys must bring back exactly the
    // saved set.
    const std::u32string saved = ValidMenuHotkeys();
    SetValidMenuHotkeys(U"0123456789");
    SetStandardMenuHotkeys();
    EXPECT_EQ(ValidMenuHotkeys(), saved);
}

TEST(CurrentShiftState, ReadsTheKeyTable)
{
    const std::set<uint16_t> down = {VK_SHIFT, VK_CONTROL, VK_RBUTTON};
    // The override answers each key query from the set, so Shift, Ctrl and the right button
    // combine into one value. The override is removed afterwards.
    SetAsyncKeyStateOverride([&](uint16_t key) { return down.count(key) > 0; });
    EXPECT_EQ(GetCurrentShiftState(), ssShift | ssCtrl | ssRight);
    SetAsyncKeyStateOverride({});
}

} // namespace
