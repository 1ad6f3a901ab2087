// Group panels and auto buttons: the radio panel's item index, keys, click
// counts and layout; the check panel's header; sizes of empty captions.

#include "gui_application_environment.h"
#include "test_folders.h"
#include "platform/pixel_art.h"

#include "controls/text/ex_status_bar.h"
#include "controls/text/group_panels.h"
#include "platform/forms/actions.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/system_metrics.h"
#include "platform/drawing/themes.h"
#include "platform/forms/forms.h"
#include "platform/system/virtual_keys.h"

#include <QWindow>

#include <gtest/gtest.h>

namespace {

// Fixture that shows a 400 by 300 host under the classic system colour table and counts, in
// Clicks, the OnClick calls of the radio panels it makes.
class GroupPanels : public testing::Test {
protected:
    GroupPanels()
    {
        // The colour table is fixed so pixel checks such as clGray and clWhite compare against
        // known colours; the destructor hands back the default by passing std::nullopt.
        SetSystemColorTable(ClassicSystemColors());
        Host.resize(400, 300);
        Host.show();
        // Pumps events at most 100 times until the native window is exposed, so later paints and
        // grabs have a surface; if it never is, the loop just ends.
        for (int i = 0; i < 100 && !Host.windowHandle()->isExposed(); ++i)
            QCoreApplication::processEvents();
    }
    ~GroupPanels() override { SetSystemColorTable(std::nullopt); }

    // Makes a radio panel owned and parented by the host, 210 wide and 100 high at (10, 10), and
    // shows it before its items are set.
    TRadioPanel* NewRadioPanel(std::vector<std::string> Items)
    {
        auto* panel = new TRadioPanel(&Host);
        panel->SetParent(&Host);
        panel->SetBounds(10, 10, 210, 100);
        panel->Show();
        panel->SetItems(Items);
        // The handler is attached only after SetItems, so building the buttons cannot add to
        // Clicks.
        panel->OnClick = [this](TObject*) { ++Clicks; };
        return panel;
    }
    // Sends one key and expects the panel to consume it by zeroing the code in place; the code is
    // copied into a local because KeyDown writes back through it.
    void Key(TRadioPanel& Panel, uint16_t Code)
    {
        uint16_t key = Code;
        Panel.KeyDown(key, 0);
        EXPECT_EQ(key, 0);
    }

    TWinControl Host{nullptr};
    int Clicks = 0;
};

// ItemIndex is kept while it still fits the items, moves to the last item when the list shrinks
// under it, and is -1 with no items.
TEST_F(GroupPanels, RadioPanelItemIndexFollowsItems)
{
    TRadioPanel* panel = NewRadioPanel({"a", "b", "c"});
    panel->SetItemIndex(1);
    panel->SetItems({"a", "b"});
    EXPECT_EQ(panel->ItemIndex(), 1);
    // With one item the index 1 no longer fits and drops to 0, the last index, and that button is
    // checked.
    panel->SetItems({"a"});
    EXPECT_EQ(panel->ItemIndex(), 0);
    EXPECT_TRUE(panel->Buttons(0)->Checked());
    panel->SetItems({});
    EXPECT_EQ(panel->ItemIndex(), -1);
    EXPECT_EQ(panel->ButtonCount(), 0);
    panel->SetItems({"a", "b", "c"});
    // An index past the end is clamped to the last item: 7 with three items reads back as 2.
    panel->SetItemIndex(7);
    EXPECT_EQ(panel->ItemIndex(), 2);
    // Any negative index means no choice: -5 reads back as -1.
    panel->SetItemIndex(-5);
    EXPECT_EQ(panel->ItemIndex(), -1);
    // Columns are held in 1 to 16: 0 becomes 1 and 40 becomes 16.
    panel->SetColumns(0);
    EXPECT_EQ(panel->Columns(), 1);
    panel->SetColumns(40);
    EXPECT_EQ(panel->Columns(), 16);
}

TEST_F(GroupPanels, UpAndDownWrap)
{
    struct TCase {
        int From;
        uint16_t Key;
        int To;
    };
    // The moves wrap modulo the item count: from -1, Up gives -2, which wraps to 1 with three
    // items, and Down gives 0; Up from 0 gives 2 and Down from 2 gives 0.
    const TCase cases[] = {{-1, VK_UP, 1}, {-1, VK_DOWN, 0}, {0, VK_UP, 2}, {2, VK_DOWN, 0}, {1, VK_DOWN, 2}};
    TRadioPanel* panel = NewRadioPanel({"a", "b", "c"});
    for (const TCase& c : cases) {
        panel->SetItemIndex(c.From);
        Key(*panel, c.Key);
        EXPECT_EQ(panel->ItemIndex(), c.To) << c.From << " " << c.Key;
    }
    TRadioPanel* empty = NewRadioPanel({});
    Key(*empty, VK_UP);  // consumed even without items
    EXPECT_EQ(empty->ItemIndex(), -1);
}

// Setting ItemIndex by code fires OnClick once, replacing captions fires nothing, and a mouse
// click fires even on the item already chosen.
TEST_F(GroupPanels, OnClickByProgramNotByItemsAndAgainOnTheSelectedItem)
{
    TRadioPanel* panel = NewRadioPanel({"a", "b", "c"});
    panel->SetItemIndex(1);
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(panel->Buttons(1)->Checked());
    // Three new captions for three old ones keep button 1 checked and leave Clicks at 1.
    panel->SetItems({"x", "y", "z"});
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(panel->Buttons(1)->Checked());
    // The user clicks the item that is already chosen.
    panel->Buttons(1)->MouseDown(mbLeft, 0, 30, 5);
    EXPECT_EQ(Clicks, 2);
    EXPECT_EQ(panel->ItemIndex(), 1);
    // Clicking another button moves ItemIndex to 2, unchecks button 1 and fires one more click.
    panel->Buttons(2)->MouseDown(mbLeft, 0, 30, 5);
    EXPECT_EQ(Clicks, 3);
    EXPECT_EQ(panel->ItemIndex(), 2);
    EXPECT_FALSE(panel->Buttons(1)->Checked());
}

TEST_F(GroupPanels, FiveItemsInTwoColumns)
{
    TRadioPanel* panel = NewRadioPanel({"1", "2", "3", "4", "5"});
    panel->SetColumns(2);
    panel->Canvas()->Font = panel->Font();
    // The canvas takes the panel's font first, so the height of "Gg" matches the caption line the
    // layout keeps above the buttons.
    const int th = panel->Canvas()->TextHeight("Gg");
    // With a text height of 13: width is (210 - 10) / 2 = 100, avail is 100 - 13 - 5 = 82 and
    // height is 82 / 3 = 27.
    const int width = (210 - 10) / 2, avail = 100 - th - 5, height = avail / 3;
    // Half of what is left over by the rows goes above them, below the caption: 82 % 3 is 1, half
    // of it 0, so margin is 0 + 13 + 1 = 14.
    const int margin = (avail % 3) / 2 + th + 1;
    for (int i = 0; i < 5; ++i) {
        const TRect r = panel->Buttons(i)->BoundsRect();
        // Items fill column by column, three rows each: item 4 is in column 1 and row 1, at (100 +
        // 8, 27 + 14) with the numbers above.
        EXPECT_EQ(r, Bounds((i / 3) * width + 8, (i % 3) * height + margin, width, height)) << i;
        EXPECT_TRUE(panel->Buttons(i)->Visible());
    }
}

TEST_F(GroupPanels, ReadingStoresTheIndexAndBuildsAfterwards)
{
    auto* panel = new TRadioPanel(&Host);
    panel->SetParent(&Host);
    panel->OnClick = [this](TObject*) { ++Clicks; };
    // Inside ReadState the index 2 is stored before any item exists and no buttons are made; once
    // reading ends the buttons are built, button 2 is checked and no OnClick has fired.
    panel->ReadState([&] {
        panel->SetItemIndex(2);
        panel->SetItems({"a", "b", "c"});
        EXPECT_EQ(panel->ButtonCount(), 0);
    });
    EXPECT_EQ(panel->ItemIndex(), 2);
    EXPECT_TRUE(panel->Buttons(2)->Checked());
    EXPECT_EQ(Clicks, 0);
}

TEST_F(GroupPanels, EmptyCaptions)
{
    auto* button = new TAutoCheckBox(&Host);
    button->SetParent(&Host);
    button->SetCaption("");
    // With no caption the check box is exactly the size of the system check mark.
    EXPECT_EQ(button->Width(), GetSystemMetrics(SM_CXMENUCHECK));
    EXPECT_EQ(button->Height(), GetSystemMetrics(SM_CYMENUCHECK));
    auto* group = new TGroupPanel(&Host);
    group->SetParent(&Host);
    group->Canvas()->Font = group->Font();
    EXPECT_EQ(group->FrameRect().Top, group->Canvas()->TextHeight("Gg") / 2);
    button->SetCaption("$i1Caption");
    // With text, the width is MeasureCaption's width on the box's own canvas plus
    // GetCaptionIndent.
    EXPECT_EQ(button->Width(), button->MeasureCaption(*button->Canvas()).cx + button->GetCaptionIndent());
    // A long caption is cut 8 pixels short of the right edge.
    group->SetBounds(0, 0, 60, 50);
    group->SetCaption("A group caption much longer than the group");
    // The group is 60 wide, so the caption ends at 60 - 8 = 52.
    EXPECT_EQ(group->CaptionRect().Right, 52);
}

TEST_F(GroupPanels, AutoButtonsClickAndTurnTheirSiblingsOff)
{
    auto* box = new TAutoCheckBox(&Host);
    box->SetParent(&Host);
    box->SetCaption("$+bBold$*b box");
    TObject* sender = nullptr;
    box->OnClick = [&](TObject* s) {
        sender = s;
        ++Clicks;
    };
    box->SetAllowGrayed(true);
    // With AllowGrayed, the first click from the starting state gives cbGrayed and the second
    // cbChecked; each click calls OnClick with the box as sender.
    box->MouseDown(mbLeft, 0, 40, 5);
    EXPECT_EQ(box->State(), cbGrayed);
    box->MouseDown(mbLeft, 0, 40, 5);
    EXPECT_EQ(box->State(), cbChecked);
    EXPECT_EQ(Clicks, 2);
    EXPECT_EQ(sender, box);

    auto* first = new TAutoRadioButton(&Host);
    first->SetParent(&Host);
    auto* second = new TAutoRadioButton(&Host);
    second->SetParent(&Host);
    // The first button's action is AutoCheck and checked; checking the sibling unchecks the first
    // button and its action together.
    TAction action(nullptr);
    action.AutoCheck = true;
    action.SetChecked(true);
    first->Action = &action;
    first->SetChecked(true);
    // Only the checked radio button of the siblings has TabStop, so the Tab stop moves with the
    // check.
    EXPECT_TRUE(first->RadioButton().TabStop());
    second->SetChecked(true);
    EXPECT_FALSE(first->Checked());
    EXPECT_FALSE(action.Checked());
    EXPECT_FALSE(first->RadioButton().TabStop());
    EXPECT_TRUE(second->RadioButton().TabStop());
}

TEST_F(GroupPanels, CheckPanelIsSilentWhileLoading)
{
    auto* form = new TForm(nullptr);
    auto* panel = new TCheckPanel(form);
    panel->SetParent(form);
    panel->OnClick = [this](TObject*) { ++Clicks; };
    // The caption starts as "CheckPanel", and SetCaption passes its text unchanged to the header
    // check box.
    EXPECT_EQ(panel->Caption(), "CheckPanel");
    panel->SetCaption("$i1Options");
    EXPECT_EQ(panel->CheckBox()->Caption(), "$i1Options");
    // Before the form finishes loading, SetChecked fires no OnClick; after FinishLoading it does.
    panel->SetChecked(true);
    EXPECT_EQ(Clicks, 0);
    form->FinishLoading();
    panel->SetChecked(false);
    EXPECT_EQ(Clicks, 1);
    // The header sits 8 pixels from the left, the frame top at half its height and the client area
    // starts below it.
    EXPECT_EQ(panel->FrameTop, panel->CheckBox()->Height() / 2);
    EXPECT_EQ(panel->ClientRect().Top, panel->CheckBox()->BoundsRect().Bottom);
    EXPECT_EQ(panel->CheckBox()->Left(), 8);
    delete form;
}

TEST_F(GroupPanels, LookOfThePanels)
{
    auto* group = new TGroupPanel(&Host);
    group->SetParent(&Host);
    group->SetBounds(5, 5, 180, 60);
    group->SetCaption("Group $i1navy$iw caption");
    group->Show();
    auto* check = new TCheckPanel(&Host);
    check->SetParent(&Host);
    check->SetBounds(200, 5, 180, 60);
    check->SetCaption("Check $+bpanel");
    check->Show();
    TRadioPanel* radio = NewRadioPanel({"First $dH", "Second", "Third"});
    radio->SetBounds(5, 80, 200, 90);
    radio->SetCaption("Radio");
    radio->SetColumns(2);
    radio->SetItemIndex(1);
    // Pending paints run before the grab, so the picture shows all three panels.
    QCoreApplication::processEvents();
    const QImage shown = Host.grab().toImage();
    // The 400 by 300 host is saved at twice its size for viewing.
    shown.scaled(800, 600).save(PicturePath("group_panels.png"));
    // The classic frame: shadow outside, highlight inside, at the frame top.
    const int top = group->FrameRect().Top + 5;
    EXPECT_EQ(PixelColor(shown, 5 + 2, top - 1), clGray);
    EXPECT_EQ(PixelColor(shown, 5 + 2, top), clWhite);
}

TEST_F(GroupPanels, ThemedLook)
{
    SetThemesEnabled(true);
    auto* group = new TGroupPanel(&Host);
    group->SetParent(&Host);
    group->SetBounds(5, 5, 180, 60);
    group->SetCaption("Themed $i1group");
    group->Show();
    auto* check = new TCheckPanel(&Host);
    check->SetParent(&Host);
    check->SetBounds(200, 5, 180, 60);
    check->SetCaption("Themed check");
    check->Show();
    auto* bar = new TExStatusBar(&Host);
    bar->SetParent(&Host);
    bar->SetBounds(0, 270, 400, 22);
    // The status bar carries a panel with formatted text and a float-size panel, so they are
    // painted under the theme too.
    bar->Panels().Add()->SetText("$i1Themed$iw panel");
    bar->Panels().Add()->SetFloatSize(true);
    bar->Show();
    QCoreApplication::processEvents();
    const QImage shown = Host.grab().toImage();
    shown.save(PicturePath("group_panels_themed.png"));
    SetThemesEnabled(false);
    // The header is sized again for the new look at its next paint.
    check->CheckBox()->repaint();
    QCoreApplication::processEvents();
    // ThemesWereEnabled still reads true after the classic repaint, while the header is sized by
    // the classic rules: frame top at half its height, width its measured caption plus the indent.
    EXPECT_TRUE(check->ThemesWereEnabled);
    EXPECT_EQ(check->FrameTop, check->CheckBox()->Height() / 2);
    EXPECT_EQ(check->CheckBox()->Width(),
              check->CheckBox()->MeasureCaption(*check->CheckBox()->Canvas()).cx + check->CheckBox()->GetCaptionIndent());
}

}  // namespace
