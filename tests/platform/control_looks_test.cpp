/*
 * Checks how controls take their looks and keyboard focus from their parents. Fonts and colours
 * set on a form flow down to children that have not set their own, and reach both the control's
 * palette and its native inner widget. The ArrowKeys fixture lays out three buttons, the middle
 * one no tab stop, and a panel holding a list view, then sends arrow key presses to whichever
 * widget has focus, so each press starts where the previous one left focus. FindNextControl is
 * checked directly on the same layout.
 */
#include "gui_application_environment.h"

#include "platform/widgets/buttons.h"
#include "platform/drawing/system_colors.h"
#include "platform/widgets/edit.h"
#include "platform/forms/forms.h"
#include "platform/widgets/list_view.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

// Fonts follow the parent unless set; colours reach the window and its
// inner widget.
TEST(ControlLooks, FontsFollowTheParentUntilSet)
{
    TForm form(nullptr);
    auto* panel = new TWinControl(&form);
    panel->SetParent(&form);
    auto* edit = new TEdit(&form);
    edit->SetParent(panel);
    auto* own = new TEdit(&form);
    own->SetParent(panel);
    TFont bold;
    bold.Style = fsBold;
    bold.Color = clNavy;
    own->SetFont(bold);
    // Setting a font of its own turns ParentFont off, so the form's font set below passes this
    // edit by.
    EXPECT_FALSE(own->ParentFont());

    TFont big;
    big.Height = -20;
    big.Color = clMaroon;
    form.SetFont(big);
    EXPECT_EQ(panel->Font(), big);
    EXPECT_EQ(edit->Font(), big);
    // A negative Height is a pixel size, so -20 gives 20 pixels; the font colour goes to the
    // palette's Text role, maroon as 0x80, 0, 0.
    EXPECT_EQ(edit->font().pixelSize(), 20);
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(0x80, 0, 0));
    EXPECT_EQ(own->Font(), bold);
    EXPECT_TRUE(own->font().bold());
    EXPECT_EQ(own->palette().color(QPalette::Text), QColor(0, 0, 0x80));

    // Turning ParentFont back on drops the bold font and takes the inherited one at once.
    own->SetParentFont(true);
    EXPECT_EQ(own->Font(), big);
    EXPECT_FALSE(own->font().bold());
}

TEST(ControlLooks, ColourFillsTheWindowAndTheInnerWidget)
{
    TForm form(nullptr);
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    edit->SetColor(clYellow);
    EXPECT_EQ(edit->palette().color(QPalette::Window), QColor(255, 255, 0));
    // The colour goes to both the control's Window role and the native widget's Base role, where
    // the edit's text area is drawn.
    EXPECT_EQ(edit->NativeWidget()->palette().color(QPalette::Base), QColor(255, 255, 0));
    auto* child = new TEdit(&form);
    child->SetParent(&form);
    child->SetParentColor(true);
    // Only the child with ParentColor follows the form; the edit that set yellow keeps it.
    form.SetColor(clGreen);
    EXPECT_EQ(child->Color(), clGreen);
    EXPECT_EQ(child->NativeWidget()->palette().color(QPalette::Base), QColor(0, 0x80, 0));
    EXPECT_EQ(edit->Color(), clYellow);
}

// Arrow keys move the focus among the focused control's siblings, tab stops
// or not; controls that keep arrows (lists, edits) keep them.
class ArrowKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form.SetClientSize(300, 200);
        for (int i = 0; i < 3; ++i) {
            Buttons[i] = new TButton(&Form);
            Buttons[i]->SetParent(&Form);
            Buttons[i]->SetBounds(10 + 90 * i, 10, 80, 25);
        }
        Buttons[1]->SetTabStop(false);
        Inner = new TWinControl(&Form);
        Inner->SetParent(&Form);
        Inner->SetBounds(10, 50, 280, 140);
        List = new TCustomListView(&Form);
        List->SetParent(Inner);
        List->SetBounds(0, 0, 200, 100);
        for (int i = 0; i < 3; ++i)
            List->Items().Add()->SetCaption(std::to_string(i));
        Form.Show();
        QApplication::setActiveWindow(&Form);
    }

    void Press(Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // Sent to the current focus widget, so a press lands where the previous one moved focus.
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }

    TForm Form{nullptr};
    TButton* Buttons[3] = {};
    TWinControl* Inner = nullptr;
    TCustomListView* List = nullptr;
};

TEST_F(ArrowKeys, MoveAmongSiblingsAndWrap)
{
    Buttons[0]->SetFocus();
    ASSERT_TRUE(Buttons[0]->Focused());
    Press(Qt::Key_Right);
    EXPECT_TRUE(Buttons[1]->Focused());  // not a tab stop, still reached
    Press(Qt::Key_Down);
    EXPECT_TRUE(Buttons[2]->Focused());
    Press(Qt::Key_Right);
    EXPECT_TRUE(Inner->Focused());  // the next sibling, not the list inside it
    Press(Qt::Key_Right);
    // From the last sibling Right wraps to the first; Up and Left then move backward the same way,
    // wrapping to Inner.
    EXPECT_TRUE(Buttons[0]->Focused());
    Press(Qt::Key_Up);
    EXPECT_TRUE(Inner->Focused());
    Press(Qt::Key_Left);
    EXPECT_TRUE(Buttons[2]->Focused());
}

TEST_F(ArrowKeys, AListKeepsItsArrows)
{
    List->SetFocus();
    List->SetItemFocused(List->Items().Item(0));
    Press(Qt::Key_Down);
    EXPECT_TRUE(List->Focused());
    EXPECT_EQ(List->ItemFocused(), List->Items().Item(1));
}

TEST_F(ArrowKeys, FindNextControlHonoursTabStopsAndParents)
{
    // With the third argument set, Buttons[1], which is no tab stop, is skipped. With the fourth
    // set, the search stays among the form's direct children, so from Inner it wraps to Buttons[0]
    // instead of entering List.
    EXPECT_EQ(Form.FindNextControl(Buttons[0], true, true, false), Buttons[2]);
    EXPECT_EQ(Form.FindNextControl(Buttons[2], true, false, false), Inner);
    EXPECT_EQ(Form.FindNextControl(Inner, true, false, false), List);
    EXPECT_EQ(Form.FindNextControl(Inner, true, false, true), Buttons[0]);
    // With no start control, a forward search gives the first control and a backward one the last
    // in order, List.
    EXPECT_EQ(Form.FindNextControl(nullptr, true, false, false), Buttons[0]);
    EXPECT_EQ(Form.FindNextControl(nullptr, false, false, false), List);
    // A disabled control is skipped even when tab stops are ignored, so from Buttons[1] the search
    // goes on to Inner.
    Buttons[2]->SetEnabled(false);
    EXPECT_EQ(Form.FindNextControl(Buttons[1], true, false, true), Inner);
}

} // namespace
