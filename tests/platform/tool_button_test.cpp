/*
 * Exercises TToolButton on a TToolBar through a fixture form that owns each button and a bar that
 * lays the buttons out in a row. The tests cover how a bound TAction copies its caption, hint and
 * picture and drives the enabled, checked and visible state on idle. They also check that freed
 * actions and menus are forgotten, that grouped check buttons keep one down, the row and wrap
 * geometry, the drop-down arrow against the face, and the pictures taken from the bar's image
 * list.
 */
#include "gui_application_environment.h"
#include "scripted_responder.h"

#include "platform/forms/actions.h"
#include "platform/system/application.h"
#include "platform/drawing/image_list.h"
#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/widgets/tool_button.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

class ToolButtonTest : public ::testing::Test {
protected:
    // Each button is owned by the form but parented to the bar, and shown so that the bar counts
    // it in its row layout.
    TToolButton* AddButton(TToolButtonStyle style)
    {
        auto* button = new TToolButton(&Form);
        button->SetStyle(style);
        button->SetParent(Bar);
        button->Show();
        return button;
    }

    // Sends a left press and then a release at a point local to the control, synchronously, so the
    // button has reacted before the call returns.
    static void Press(TControl* control, int x, int y)
    {
        QPoint at(x, y);
        QMouseEvent press(QEvent::MouseButtonPress, at, control->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, control->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(control, &press);
        QApplication::sendEvent(control, &release);
    }

    // Scheduling idle and then processing events lets each action's OnUpdate run before the test
    // reads the buttons.
    static void Idle()
    {
        Application()->ScheduleIdle();
        QCoreApplication::processEvents();
    }

    TForm Form{nullptr};
    TToolBar* Bar = PlaceControl<TToolBar>(&Form, &Form, "ToolBar", 0, 0, 300, 29);
};

TEST_F(ToolButtonTest, ButtonsFollowTheirActionsIdleUpdate)
{
    auto* list = new TActionList(&Form);
    auto* action = new TAction(list);
    action->SetCaption("Рисовать ходы");
    action->Hint = "Рисовать ходы|Показывать ходы на плане";
    action->ImageIndex = 4;
    bool enabled = true, checked = true, visible = true;
    action->OnUpdate = [&](TObject*) {
        action->SetEnabled(enabled);
        action->SetChecked(checked);
        action->SetVisible(visible);
    };
    int executed = 0;
    action->OnExecute = [&](TObject*) { ++executed; };
    auto* bound = AddButton(tbsCheck);
    auto* next = AddButton(tbsButton);
    // Binding copies the action's caption, hint and image index onto the button at once.
    bound->SetAction(action);
    EXPECT_EQ(bound->Caption(), "Рисовать ходы");
    EXPECT_EQ(bound->Hint(), "Рисовать ходы|Показывать ходы на плане");
    EXPECT_EQ(bound->ImageIndex(), 4);

    Idle();
    EXPECT_TRUE(bound->Enabled());
    EXPECT_TRUE(bound->Down());
    // The bound button, 23 pixels wide by default, stands before next, so next starts at x 23.
    EXPECT_EQ(next->Left(), 23);
    enabled = false;
    checked = false;
    visible = false;
    Idle();
    EXPECT_FALSE(bound->Enabled());
    EXPECT_FALSE(bound->Down());
    EXPECT_FALSE(bound->Visible());
    EXPECT_EQ(next->Left(), 0);  // out of the row
    enabled = visible = true;
    Idle();
    EXPECT_EQ(next->Left(), 23);

    // A click executes the action; the button's own OnClick would win.
    bound->Click();
    EXPECT_EQ(executed, 1);
    bound->OnClick = [](TObject*) {};
    bound->Click();
    // Once the button has an OnClick of its own, a click no longer executes the action.
    EXPECT_EQ(executed, 1);
}

TEST_F(ToolButtonTest, AFreedActionLeavesTheButtonInert)
{
    auto* action = new TAction(&Form);
    action->SetCaption("Удалить");
    auto* button = AddButton(tbsButton);
    button->SetAction(action);
    auto* other = AddButton(tbsButton);
    other->SetAction(action);
    delete other;  // the action forgets it: the change below reaches no freed button
    action->SetEnabled(false);
    delete action;
    // Deleting the action unbinds the button but keeps the caption it copied.
    EXPECT_EQ(button->Action(), nullptr);
    EXPECT_EQ(button->Caption(), "Удалить");
    button->SetEnabled(true);
    button->Click();
    // Only the first button is left on the bar, because other was deleted.
    EXPECT_EQ(Bar->ButtonCount(), 1);
}

TEST_F(ToolButtonTest, GroupedCheckButtonsKeepOneDown)
{
    TToolButton* b[5];
    for (int i = 0; i < 5; ++i) {
        b[i] = AddButton(i == 3 ? tbsSeparator : tbsCheck);
        b[i]->Grouped = true;
    }
    // The separator ends the first group: 0..2, then 4 alone.
    EXPECT_EQ(b[1]->Group(), (std::vector<TToolButton*>{b[0], b[1], b[2]}));
    b[0]->SetDown(true);
    // b[4] forms its own group after the separator, so pressing it leaves b[0] down.
    b[4]->Click();
    EXPECT_TRUE(b[0]->Down());
    EXPECT_TRUE(b[4]->Down());
    // b[2] shares b[0]'s group, so pressing it releases b[0].
    b[2]->Click();
    EXPECT_FALSE(b[0]->Down());
    EXPECT_TRUE(b[2]->Down());
    b[2]->Click();  // pressing the one down keeps it down
    EXPECT_TRUE(b[2]->Down());
    EXPECT_EQ(Bar->FirstDown(), 2);

    // An ungrouped check button toggles on each click.
    auto* single = AddButton(tbsCheck);
    single->Click();
    EXPECT_TRUE(single->Down());
    single->Click();
    EXPECT_FALSE(single->Down());
}

TEST_F(ToolButtonTest, RowLayoutBySizeStyleAndWrap)
{
    auto* plain = AddButton(tbsButton);
    auto* separator = AddButton(tbsSeparator);
    auto* drop = AddButton(tbsDropDown);
    auto* divider = AddButton(tbsDivider);
    divider->SetWidth(6);
    divider->SetWrap(true);
    auto* second = AddButton(tbsCheck);
    // Default buttons are 23 by 22, a separator is 8 wide, a drop-down button is 14 wider than a
    // button (37), and the divider takes the width it was given. Its wrap sends the next button to
    // a second row at y 22.
    EXPECT_EQ(plain->BoundsRect(), (TRect{0, 0, 23, 22}));
    EXPECT_EQ(separator->BoundsRect(), (TRect{23, 0, 31, 22}));
    EXPECT_EQ(drop->BoundsRect(), (TRect{31, 0, 68, 22}));
    EXPECT_EQ(divider->BoundsRect(), (TRect{68, 0, 74, 22}));
    EXPECT_EQ(second->BoundsRect(), (TRect{0, 22, 23, 44}));
    // At 30 by 26 the separator keeps its 8 pixels and the drop-down grows to 30 + 14 = 44,
    // starting at 30 + 8 = 38. The second row moves to y 26.
    Bar->SetButtonSize(30, 26);
    EXPECT_EQ(drop->BoundsRect(), (TRect{38, 0, 82, 26}));
    EXPECT_EQ(second->BoundsRect(), (TRect{0, 26, 30, 52}));
    // Removing the separator closes the gap, so the drop-down now follows the 30-pixel plain
    // button directly.
    delete separator;
    EXPECT_EQ(drop->Left(), 30);
}

TEST_F(ToolButtonTest, TheArrowOpensTheDropDownMenuAndTheFaceClicks)
{
    TScriptedResponder responder;
    auto* menu = new TPopupMenu(&Form);
    auto* item = new TMenuItem(&Form);
    item->SetCaption("Импорт");
    int chosen = 0;
    item->OnClick = [&](TObject*) { ++chosen; };
    menu->Items()->Add(item);
    auto* drop = AddButton(tbsDropDown);
    drop->SetDropdownMenu(menu);
    int clicks = 0;
    drop->OnClick = [&](TObject*) { ++clicks; };

    TModalAnswer answer;
    answer.Fields["Caption"] = "Импорт";
    responder.Answers.push_back(answer);
    // A press 3 pixels from the right edge lands on the arrow. The popup goes to the responder,
    // which picks the item with the answered caption, and OnClick does not run.
    Press(drop, drop->Width() - 3, 10);
    ASSERT_EQ(responder.Requests.size(), 1u);
    EXPECT_EQ(responder.Requests[0].Kind, TModalKind::PopupMenu);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(clicks, 0);
    // A press near the left edge hits the face: OnClick runs and no menu is requested.
    Press(drop, 5, 10);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(responder.Requests.size(), 1u);
    // A key's command drops the menu down as the arrow does.
    responder.Answers.push_back(answer);
    EXPECT_TRUE(drop->CheckMenuDropdown());
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(clicks, 1);

    // Deleting the menu clears the button's reference, so the arrow then neither clicks nor drops
    // anything down.
    delete menu;
    EXPECT_EQ(drop->DropdownMenu(), nullptr);
    Press(drop, drop->Width() - 3, 10);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(drop->CheckMenuDropdown());
}

TEST_F(ToolButtonTest, PicturesComeFromTheBarsImages)
{
    // A 32 by 16 strip with a red left half and a blue right half, added to a 16 by 16 list, gives
    // picture 0 red and picture 1 blue.
    TCustomImageList images(16, 16);
    TBitmap strip;
    strip.SetSize(32, 16);
    strip.Canvas().Brush.Color = clRed;
    strip.Canvas().FillRect({0, 0, 16, 16});
    strip.Canvas().Brush.Color = clBlue;
    strip.Canvas().FillRect({16, 0, 32, 16});
    images.Add(strip, nullptr);
    Bar->SetImages(&images);
    auto* button = AddButton(tbsButton);
    button->SetImageIndex(1);
    Form.SetClientSize(300, 100);
    Form.Show();
    QImage shot = button->grab().toImage();
    // The picture is centred: (23 - 16) / 2 = 3, (22 - 16) / 2 = 3.
    EXPECT_EQ(shot.pixelColor(3, 3), QColor(Qt::blue));
    // The 16-pixel picture spans pixels 3 to 18, so pixel 19 lies outside it.
    EXPECT_EQ(shot.pixelColor(18, 18), QColor(Qt::blue));
    EXPECT_NE(shot.pixelColor(19, 19), QColor(Qt::blue));
    // Detaches the list, which is a local of this test and is destroyed before the fixture's bar.
    Bar->SetImages(nullptr);
}

} // namespace
