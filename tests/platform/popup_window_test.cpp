/*
 * Tests a popup window owned by an edit. It opens without taking the focus and stays open for
 * presses on itself or its owner. It closes through OnCancelMode when the user presses elsewhere,
 * moves the focus outside its group, or the application is deactivated. The fixture shows an
 * active form with two edits and focuses the first before creating the popup.
 */
#include "gui_application_environment.h"

#include "platform/widgets/edit.h"
#include "platform/forms/forms.h"
#include "platform/forms/popup_window.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

// Sends only a left-button press, with no release, at (2, 2) of the widget, in both widget and
// global coordinates.
void Press(QWidget* widget)
{
    QPoint p(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(widget->mapToGlobal(p)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

class PopupWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 300, 200);
        Edit = new TEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 120, 21);
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(10, 50, 120, 21);
        Form->Show();
        Form->activateWindow();
        QApplication::setActiveWindow(Form);
        Edit->SetFocus();
        QCoreApplication::processEvents();
        Popup = new TPopupWindow(Edit);
        Popup->resize(120, 80);
        // The handler hides the popup itself, so a hidden popup shows the cancel path ran, and
        // Cancelled counts how many times it did.
        Popup->OnCancelMode = [this](TObject*) {
            ++Cancelled;
            Popup->Hide();
        };
    }
    void TearDown() override { delete Form; }

    TForm* Form = nullptr;
    TEdit* Edit = nullptr;
    TEdit* Other = nullptr;
    TPopupWindow* Popup = nullptr;
    int Cancelled = 0;
};

TEST_F(PopupWindow, TakesNoFocusAndStaysOnAnInsidePress)
{
    ASSERT_TRUE(Edit->Focused());
    TPoint below = Edit->ClientToScreen({0, Edit->Height()});
    Popup->ShowAt(below.X, below.Y);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Popup->isVisible());
    EXPECT_TRUE(Edit->Focused());
    EXPECT_TRUE(Popup->windowFlags() & Qt::WindowStaysOnTopHint);
    Press(Popup);
    Press(Edit->NativeWidget());
    EXPECT_TRUE(Popup->isVisible());
    EXPECT_EQ(Cancelled, 0);
    EXPECT_TRUE(Edit->Focused());
}

TEST_F(PopupWindow, ClosesOnAPressOutside)
{
    Popup->ShowAt(0, 0);
    Press(Other->NativeWidget());
    EXPECT_FALSE(Popup->isVisible());
    EXPECT_EQ(Cancelled, 1);
}

TEST_F(PopupWindow, ClosesWhenTheOwnerLosesTheFocusOutsideItsGroup)
{
    auto* member = new TEdit(Form);
    member->SetParent(Form);
    member->SetBounds(10, 90, 120, 21);
    // The focus may move to a group member without closing the popup. Moving it back to the owner
    // and then to an edit outside the group closes it exactly once.
    Popup->AddToPopupGroup(member);
    Popup->ShowAt(0, 0);
    member->SetFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Popup->isVisible());
    Edit->SetFocus();
    QCoreApplication::processEvents();
    Other->SetFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Popup->isVisible());
    EXPECT_EQ(Cancelled, 1);
}

TEST_F(PopupWindow, ClosesWhenTheApplicationLosesTheFront)
{
    Popup->ShowAt(0, 0);
    // Deactivating the application alone closes the popup; the cancel count is not checked here.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    EXPECT_FALSE(Popup->isVisible());
}

} // namespace
