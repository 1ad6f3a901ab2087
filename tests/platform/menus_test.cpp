/*
 * Tests popup and main menus, actions and shortcuts. A popup opens no real menu here: Popup makes
 * a request that TScriptedResponder records in Requests and answers with the next entry of
 * Answers, which names an item by its caption without "&" or names none. TGuardedCommand builds a
 * form whose popup item is bound to an action. Tests flip Allowed and watch the item's enabling
 * and the count of runs through the idle pass, popups and form shortcuts.
 */
#include "gui_application_environment.h"
#include "scripted_responder.h"

#include "platform/forms/actions.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/system/virtual_keys.h"

#include <QAction>
#include <QKeySequence>

#include <gtest/gtest.h>

namespace {

TMenuItem* AddItem(TMenuItem* parent, const std::string& caption, std::vector<std::string>* log = nullptr)
{
    // Creates an item under parent and adds it; when log is given, OnClick appends the caption as
    // written, "&" included.
    auto* item = new TMenuItem(parent);
    item->SetCaption(caption);
    if (log)
        item->OnClick = [log, caption](TObject*) { log->push_back(caption); };
    parent->Add(item);
    return item;
}

TEST(Menus, TheResponderChoosesAnItemByCaption)
{
    TForm form(nullptr);
    auto* menu = new TPopupMenu(&form);
    std::vector<std::string> clicked;
    AddItem(menu->Items(), "&Копировать", &clicked);
    AddItem(menu->Items(), "-");
    TMenuItem* more = AddItem(menu->Items(), "Ещё");
    AddItem(more, "Вставить строку", &clicked);
    TScriptedResponder responder;
    responder.Answers.push_back({mrOk, {{"Caption", "Вставить строку"}}});
    responder.Answers.push_back({mrOk, {{"Caption", "Копировать"}}});
    // The third answer names no caption, so nothing is clicked.
    responder.Answers.push_back({mrOk, {}});
    menu->Popup(10, 10);
    menu->Popup(10, 10);
    menu->Popup(10, 10);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Вставить строку", "&Копировать"}));
    ASSERT_EQ(responder.Requests.size(), 3u);
    EXPECT_EQ(responder.Requests[0].Kind, TModalKind::PopupMenu);
    // The request lists each caption on its own line without "&", with separators as "-" and
    // submenu items indented by two spaces.
    EXPECT_EQ(responder.Requests[0].Text, "Копировать\n-\nЕщё\n  Вставить строку\n");
}

// A form with one popup item bound to an action whose enabling follows
// Allowed and whose runs are counted.
struct TGuardedCommand {
    TForm Form{nullptr};
    TAction* Action = nullptr;
    TPopupMenu* Menu = nullptr;
    TMenuItem* Item = nullptr;
    bool Allowed = false;
    int Executed = 0;

    explicit TGuardedCommand(const std::string& Caption, TShortCut ControlKey = 0)
    {
        Action = new TAction(new TActionList(&Form));
        Action->SetCaption(Caption);
        Action->ControlKey = ControlKey;
        // OnUpdate copies Allowed into the action's enabling, so the item changes only when an
        // update runs.
        Action->OnUpdate = [this](TObject*) { Action->SetEnabled(Allowed); };
        Action->OnExecute = [this](TObject*) { ++Executed; };
        Menu = new TPopupMenu(&Form);
        Item = new TMenuItem(&Form);
        Menu->Items()->Add(Item);
        Item->SetAction(Action);
    }
};

TEST(Menus, APopupUpdatesTheActionsOfItsItemsFirst)
{
    TGuardedCommand command("Ниже");
    // One update first, so the item starts disabled while Allowed is false.
    command.Action->Update();
    TScriptedResponder responder;
    // The press before the menu made the command possible, and then
    // impossible again: the item follows without an idle pass between.
    for (const bool now : {true, false}) {
        command.Allowed = now;
        responder.Answers.push_back({mrOk, {{"Caption", "Ниже"}}});
        command.Menu->Popup(10, 10);
        // The popup updates the action before showing, so the item follows Allowed at once.
        EXPECT_EQ(command.Item->Enabled(), now);
    }
    // Only the pass with Allowed true runs the command; choosing the disabled item on the second
    // pass does nothing.
    EXPECT_EQ(command.Executed, 1);
}

TEST(Menus, AutomaticAccelerators)
{
    // The first free valid character of each caption; "&" kept where given.
    EXPECT_EQ(AutomaticHotkeys({"Open", "Options", "-", "&Print", "Paste", "1 file"}),
              (std::vector<std::string>{"&Open", "Op&tions", "-", "&Print", "P&aste", "&1 file"}));
    // The valid hotkeys are saved and restored so that later tests get the default set.
    auto saved = ValidMenuHotkeys();
    // With Cyrillic letters valid, "П" goes to Правка, so Параметры takes its next free letter,
    // "а".
    SetValidMenuHotkeys(U"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
    EXPECT_EQ(AutomaticHotkeys({"Правка", "Параметры", "Вид"}),
              (std::vector<std::string>{"&Правка", "П&араметры", "&Вид"}));
    SetValidMenuHotkeys(saved);
}

TEST(Menus, RadioItemsAndAutoCheck)
{
    TPopupMenu menu(nullptr);
    TMenuItem* first = AddItem(menu.Items(), "Первый");
    TMenuItem* second = AddItem(menu.Items(), "Второй");
    first->RadioItem = second->RadioItem = true;
    first->AutoCheck = second->AutoCheck = true;
    // AutoCheck on radio items checks the clicked item and unchecks the other one.
    first->Click();
    EXPECT_TRUE(first->Checked());
    second->Click();
    EXPECT_TRUE(second->Checked());
    EXPECT_FALSE(first->Checked());
}

TEST(Menus, PopupsAvoidTheExclusionRectangle)
{
    TRect screen{0, 0, 1000, 800};
    TRect cell{100, 100, 300, 120};
    // Asked over the cell: below it; with no room below, above it.
    EXPECT_EQ(PlacePopup({150, 110}, 120, 200, screen, &cell), (TPoint{150, 120}));
    TRect low{100, 700, 300, 720};
    EXPECT_EQ(PlacePopup({150, 710}, 120, 200, screen, &low), (TPoint{150, 500}));
    // Without a rectangle the popup only stays on the screen.
    EXPECT_EQ(PlacePopup({950, 790}, 120, 200, screen, nullptr), (TPoint{880, 600}));
    SetPopupExclusionRect(&cell);
    ASSERT_NE(PopupExclusionRect(), nullptr);
    EXPECT_EQ(*PopupExclusionRect(), cell);
    SetPopupExclusionRect(nullptr);
    EXPECT_EQ(PopupExclusionRect(), nullptr);
}

TEST(Actions, UpdatedInTheIdlePassAndRunByShortcut)
{
    TGuardedCommand command("Удалить");
    command.Action->SetShortCut(ShortCut(VK_DELETE, ssCtrl));
    EXPECT_EQ(command.Item->Caption(), "Удалить");

    // ScheduleIdle followed by processEvents runs one idle pass, which updates the action and
    // disables the item.
    Application()->ScheduleIdle();
    QCoreApplication::processEvents();
    EXPECT_FALSE(command.Item->Enabled());
    EXPECT_FALSE(command.Form.IsShortCut(VK_DELETE, ssCtrl));
    command.Allowed = true;
    // With no idle pass in between, the shortcut works as soon as Allowed is true, so the shortcut
    // check itself updates the action before running it.
    EXPECT_TRUE(command.Form.IsShortCut(VK_DELETE, ssCtrl));
    EXPECT_EQ(command.Executed, 1);
    command.Item->Click();
    EXPECT_EQ(command.Executed, 2);

    // The global hook is asked first: 1 used, 2 no shortcut, 0 search on.
    int answer = 1;
    // Answer 1 claims the key without running the action.
    ShortCutHook = [&answer](TActionList&, TShortCut, int& result) { result = answer; };
    EXPECT_TRUE(command.Form.IsShortCut(VK_DELETE, ssCtrl));
    EXPECT_EQ(command.Executed, 2);
    answer = 2;
    EXPECT_FALSE(command.Form.IsShortCut(VK_DELETE, ssCtrl));
    EXPECT_EQ(command.Executed, 2);
    answer = 0;
    EXPECT_TRUE(command.Form.IsShortCut(VK_DELETE, ssCtrl));
    EXPECT_EQ(command.Executed, 3);
    ShortCutHook = nullptr;
}

TEST(Actions, AControlKeyIsShownButNotRunByTheForm)
{
    TGuardedCommand command("Добавить", ShortCut(VK_INSERT, 0));
    command.Allowed = true;
    TForm& form = command.Form;
    TAction* action = command.Action;
    TMenuItem* item = command.Item;
    const int& executed = command.Executed;
    // A control key is not the item's shortcut, yet the item shows it and sets it on its QAction.
    EXPECT_EQ(item->ShortCut(), 0);
    EXPECT_EQ(item->ShownShortCut(), ShortCut(VK_INSERT, 0));
    EXPECT_EQ(item->QtAction()->shortcut(), QKeySequence(Qt::Key_Insert));
    // The form does not run a control key.
    EXPECT_FALSE(form.IsShortCut(VK_INSERT, 0));
    EXPECT_EQ(executed, 0);
    // A shortcut of the action's own goes first.
    action->SetShortCut(ShortCut(VK_INSERT, ssCtrl));
    EXPECT_EQ(item->ShownShortCut(), ShortCut(VK_INSERT, ssCtrl));
}

TEST(Actions, AutoCheckAndGroups)
{
    TActionList list(nullptr);
    auto* plan = new TAction(&list);
    auto* profile = new TAction(&list);
    plan->GroupIndex = profile->GroupIndex = 1;
    plan->AutoCheck = profile->AutoCheck = true;
    plan->OnExecute = profile->OnExecute = [](TObject*) {};
    plan->Execute();
    profile->Execute();
    // Actions with the same GroupIndex and AutoCheck are checked one at a time: running profile
    // unchecks plan.
    EXPECT_FALSE(plan->Checked());
    EXPECT_TRUE(profile->Checked());
}

TEST(Menus, MainMenuShortcutsReachTheForm)
{
    TForm form(nullptr);
    auto* menu = new TMainMenu(&form);
    std::vector<std::string> clicked;
    TMenuItem* file = AddItem(menu->Items(), "Файл");
    TMenuItem* save = AddItem(file, "Сохранить", &clicked);
    save->SetShortCut(ShortCut('S', ssCtrl));
    form.SetMenu(menu);
    ASSERT_NE(menu->MenuBar(), nullptr);
    // Setting the menu puts a bar above the client area and pushes the client offset down.
    EXPECT_GT(form.ClientOffset().Y, 0);
    EXPECT_TRUE(form.IsShortCut('S', ssCtrl));
    EXPECT_EQ(clicked, std::vector<std::string>{"Сохранить"});
    save->SetEnabled(false);
    // The shortcut of a disabled item is not taken.
    EXPECT_FALSE(form.IsShortCut('S', ssCtrl));
}

} // namespace
