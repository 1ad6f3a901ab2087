/*
 * Gives every mode handler its do-nothing behaviour, so a subclass overrides only the hooks it
 * needs. Notifications are empty. WndProc and the mouse-button and wheel hooks report Handled as
 * false, and the description queries fill in neutral values. GetGroupAndOrder and HasItems are
 * built on the virtual GetDescription and GetItemGroupCount, so they follow whatever a subclass
 * answers. IsClass compares exact dynamic types, and IsCurrent compares with the container's
 * current handler.
 */
#include "containers/container_mode_handler.h"

#include "containers/custom_container.h"

TContainerModeHandler::TContainerModeHandler(TCustomContainer* AContainer, int AParam)
    : Container(AContainer), Param(AParam)
{
}

bool TContainerModeHandler::IsClass(const TContainerModeHandlerClass& HandlerClass) const
{
    // The dynamic type must match exactly. A handler of a class derived from TBase does not match
    // ModeHandlerClass<TBase>(), so FindModeHandler would not return it for that descriptor.
    return typeid(*this) == *HandlerClass.Type;
}

void TContainerModeHandler::InitiateAction() {}

TCursor TContainerModeHandler::GetCursor(TShiftState, int, int) { return crDefault; }

void TContainerModeHandler::MouseMove(TShiftState, int, int) {}

void TContainerModeHandler::Activate() {}

void TContainerModeHandler::Deactivate(TContainerModeHandler*, int) {}

void TContainerModeHandler::GetDescription(std::string& Caption, std::string& Hint, std::string& LongCaption,
                                           int& ImageIndex, bool& Enabled, TShortCut& ShortCut, int& Group,
                                           int& Order)
{
    Caption.clear();
    Hint.clear();
    LongCaption.clear();
    ImageIndex = DefaultModeImageIndex;
    Enabled = true;
    ShortCut = 0;
    Group = 255;
    Order = 255;
}

int TContainerModeHandler::GetItemGroupCount() { return 0; }

void TContainerModeHandler::GetItemGroup(int, std::string& Caption, int& ImageIndex, int& ItemCount)
{
    Caption.clear();
    // A group without its own image reports -1, unlike modes and items, which fall back to
    // DefaultModeImageIndex.
    ImageIndex = -1;
    ItemCount = 0;
}

void TContainerModeHandler::GetItem(int, int, std::string& Caption, int& ImageIndex, bool& Enabled,
                                    TShortCut& ShortCut)
{
    Caption.clear();
    ImageIndex = DefaultModeImageIndex;
    Enabled = true;
    ShortCut = 0;
}

bool TContainerModeHandler::IsItemChecked() { return false; }

void TContainerModeHandler::DrawItemImage(int, int, TCanvas&, const TRect&) {}

// Drops the first character of the class name; for example, "TContainerModeCOM" becomes
// "ContainerModeCOM".
std::string TContainerModeHandler::GetName() { return ClassName().substr(1); }

// False lets the container go on to handle every message itself.
void TContainerModeHandler::WndProc(TMessage&, bool& Handled) { Handled = false; }

void TContainerModeHandler::WindowCreated() {}

bool TContainerModeHandler::IsMouseListener() { return false; }

void TContainerModeHandler::MouseDown(TMouseButton, TShiftState, int, int, bool& Handled) { Handled = false; }

void TContainerModeHandler::MouseUp(TMouseButton, TShiftState, int, int, bool& Handled) { Handled = false; }

void TContainerModeHandler::MouseWheel(TShiftState, TPoint, bool, bool& Handled) { Handled = false; }

void TContainerModeHandler::MouseEnter() {}

void TContainerModeHandler::MouseLeave() {}

bool TContainerModeHandler::IsKeyListener() { return false; }

void TContainerModeHandler::KeyDown(uint16_t&, TShiftState) {}

void TContainerModeHandler::KeyUp(uint16_t&, TShiftState) {}

void TContainerModeHandler::KeyPress(char32_t&) {}

// Unlike the mouse hooks, Handled is left as it came in.
void TContainerModeHandler::ContextPopup(int, int, TPopupMenu*, bool&) {}

void TContainerModeHandler::ContextPopupClosed() {}

void TContainerModeHandler::Tracking(const TFlatPoint&, TFlatPoint&) {}

// Continue is left as it came in, so the base class never ends a track.
void TContainerModeHandler::Tracked(TFlatPoint&, bool&) {}

void TContainerModeHandler::ViewChanged() {}

void TContainerModeHandler::BeforeContentDraw() {}

void TContainerModeHandler::AfterContentDraw() {}

void TContainerModeHandler::BeforeLayerDraw(TContainerLayer*, TCanvas&, TBitmap&) {}

void TContainerModeHandler::AfterLayerDraw(TContainerLayer*, TCanvas&, TBitmap&) {}

void TContainerModeHandler::BeforePaint() {}

void TContainerModeHandler::AfterPaint() {}

void TContainerModeHandler::Describe(const TModeDescription& Description, std::string& Caption, std::string& Hint,
                                     std::string& LongCaption, int& ImageIndex, TShortCut& ShortCut, int& Group,
                                     int& Order)
{
    Caption = Description.Caption;
    Hint = Description.Hint;
    LongCaption = Description.LongCaption;
    ImageIndex = Description.ImageIndex;
    ShortCut = Description.ShortCut;
    Group = Description.Group;
    Order = Description.Order;
}

void TContainerModeHandler::GetGroupAndOrder(int& Group, int& Order)
{
    std::string caption, hint, longCaption;
    // The unused outputs start with the same defaults the base GetDescription sets, so an override
    // that writes only some of them still passes defined values. Group and Order are the caller's
    // own variables, so an override that leaves them alone, such as an outside mode with no
    // object, leaves the caller's values in place.
    int image = DefaultModeImageIndex;
    bool enabled = true;
    TShortCut shortCut = 0;
    GetDescription(caption, hint, longCaption, image, enabled, shortCut, Group, Order);
}

// A handler with no container is never current.
bool TContainerModeHandler::IsCurrent() const { return Container && Container->ModeHandler() == this; }

// Goes through the virtual count, so an outside mode asks its object each time.
bool TContainerModeHandler::HasItems() { return GetItemGroupCount() > 0; }
