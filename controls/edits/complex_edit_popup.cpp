// The popup of a complex edit: dropping it down under (or above) the edit
// and closing it again.

#include "controls/edits/complex_edit.h"

#include "controls/edits/complex_edit_parts.h"
#include "controls/edits/popup_list_box.h"
#include "platform/system/application.h"
#include "platform/drawing/system_metrics.h"
#include "platform/forms/popup_window.h"

TPoint PopupPosition(TPoint origin, int editHeight, bool singleBorder, TSize popup, TSize screen, bool& above)
{
    int border = singleBorder ? 2 : 0;
    int x = origin.X - border;
    int y = origin.Y + editHeight - border;
    above = false;
    if (y + popup.cy > screen.cy) {
        above = true;
        y = origin.Y - popup.cy - border;
        if (y < 0)
            y = origin.Y < screen.cy - origin.Y - editHeight ? screen.cy - popup.cy : 0;
    }
    if (x < 0)
        x = 0;
    else if (x + popup.cx > screen.cx)
        x = screen.cx - popup.cx;
    return {x, y};
}

bool TCustomComplexEdit::DroppedDown() const
{
    return PopupHost && PopupHost->isVisible();
}

void TCustomComplexEdit::SetPopupControl(TControl* value)
{
    if (value == Popup)
        return;
    CloseUp(false);
    if (Popup && !OwnPopup)
        RemoveFreeNotification(Popup);
    Popup = value;
    OwnPopup = false;
    if (value)
        FreeNotification(value);
}

void TCustomComplexEdit::DropDown()
{
    TApplication* application = Application();
    if (application)
        application->CancelHint();
    if (!Popup) {
        TControl* control = ComboMode && !Items.empty() ? CreateComboList() : CreatePopup();
        if (control) {
            Popup = control;
            OwnPopup = true;
            FreeNotification(control);
        }
    }
    if (!Popup || !Enabled() || ReadOnly()) {
        CloseUp(false);
        return;
    }
    if (!PopupHost) {
        PopupHost = new TPopupWindow(this);
        PopupHost->SetOwnerControl(FocusGroup());
        PopupHost->SetTabStop(false);
        PopupHost->OnCancelMode = [this](TObject*) { CloseUp(false); };
    } else if (PopupHost->isVisible()) {
        CloseUp(false);
        return;
    }
    bool handled = false;
    if (OnDropDown)
        OnDropDown(this, handled);
    if (handled)
        return;
    if (application) {
        SavedShowHint = application->ShowHint();
        application->SetShowHint(false);
    }
    if (DropButton)
        DropButton->Invalidate();
    TSize size{Popup->Width(), Popup->Height()};
    Popup->SetParent(PopupHost);
    Popup->SetBounds(0, 0, size.cx, size.cy);
    if (auto* windowed = dynamic_cast<TWinControl*>(Popup))
        windowed->SetTabStop(false);
    Popup->Show();
    PlacePopup(size);
    if (OwnPopup)
        PreparePopup(Popup);
    Popup->Invalidate();
}

void TCustomComplexEdit::PlacePopup(TSize size)
{
    TPoint offset = ClientOffset();
    TPoint origin = ClientToScreen(offset);
    TRect screen = ScreenRect();
    bool above = false;
    TPoint place = PopupPosition(origin, Height(), Border == bsSingle, size, {screen.Width(), screen.Height()}, above);
    PopupHost->setMinimumWidth(Popup->minimumWidth());
    PopupHost->resize(size.cx, size.cy);
    PopupHost->ShowAt(place.X, place.Y, above);
}

void TCustomComplexEdit::CloseUp(bool valueSelected)
{
    TApplication* application = Application();
    if (application)
        application->CancelHint();
    if (!DroppedDown())
        return;
    if (application && !(application->ComponentState() & csDestroying))
        application->SetShowHint(SavedShowHint);
    if (TControl* control = Popup) {
        control->Hide();
        control->SetParent(nullptr);
        if (OwnPopup) {
            OwnPopup = false;
            Popup = nullptr;
            if (ComboMode && !Items.empty())
                DestroyComboList(control);
            else
                DestroyPopup(control);
        }
    }
    PopupHost->Hide();
    CheckValue();
    if (OnCloseUp)
        OnCloseUp(this, valueSelected);
}
