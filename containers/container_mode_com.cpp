// The outside mode's forwarding operations.

#include "containers/container_mode_com.h"

#include "platform/drawing/canvas.h"
#include "platform/text/wide_string.h"

namespace {

// A handler's Boolean parameter handed out by reference and read back.
class TWordBoolArg {
public:
    // The outside object sees the caller's current value through Arg, and the destructor writes
    // Arg back only when the wrapper leaves scope, which is after the forwarded call has returned.
    explicit TWordBoolArg(bool& Value) : Target(Value), Arg(Value) {}
    ~TWordBoolArg() { Target = bool(Arg); }
    TWordBoolArg(const TWordBoolArg&) = delete;
    TWordBoolArg& operator=(const TWordBoolArg&) = delete;
    WordBool* Out() { return &Arg; }

private:
    bool& Target;
    WordBool Arg;
};

// A handler's text parameter: emptied, handed out as an empty wide string
// and set to what the object leaves.
class TTextArg {
public:
    // Target is cleared at once and replaced on destruction. The caller's earlier text therefore
    // never reaches the outside object, and an Arg the object leaves untouched yields an empty
    // string.
    explicit TTextArg(std::string& Value) : Target(Value) { Target.clear(); }
    ~TTextArg() { Target = WideToUtf8(Arg); }
    TTextArg(const TTextArg&) = delete;
    TTextArg& operator=(const TTextArg&) = delete;
    std::u16string* Out() { return &Arg; }

private:
    std::string& Target;
    std::u16string Arg;
};

// A handler's 16-bit value (shortcut, key) widened and taken back as its
// low 16 bits.
template <class T>
class TWordArg {
public:
    // Only the low 16 bits survive the trip back. For example, 65537 (0x10001) comes back as 1,
    // and -1 comes back as 65535.
    explicit TWordArg(T& Value) : Target(Value), Arg(int32_t(Value)) {}
    ~TWordArg() { Target = T(uint16_t(Arg)); }
    TWordArg(const TWordArg&) = delete;
    TWordArg& operator=(const TWordArg&) = delete;
    int32_t* Out() { return &Arg; }

private:
    T& Target;
    int32_t Arg;
};

// Every mouse and key forward sends the shift state as this one plain integer value.
int32_t ShiftArg(TShiftState Shift) { return int32_t(Shift); }

} // namespace

void TContainerModeCOM::Activate()
{
    if (Events)
        Events->Activate();
}

// NewHandler and NewGroupIndex are dropped, so the outside object is not told which mode follows.
void TContainerModeCOM::Deactivate(TContainerModeHandler*, int)
{
    if (Events)
        Events->Deactivate();
}

void TContainerModeCOM::ContextPopup(int X, int Y, TPopupMenu* PopupMenu, bool& Handled)
{
    if (!Events)
        return;
    TWordBoolArg handled(Handled);
    // The popup menu crosses as its address held in an integer.
    Events->ContextPopup(X, Y, reinterpret_cast<intptr_t>(PopupMenu), handled.Out());
}

void TContainerModeCOM::ContextPopupClosed()
{
    if (Events)
        Events->ContextPopupClosed();
}

void TContainerModeCOM::GetDescription(std::string& Caption, std::string& Hint, std::string& LongCaption,
                                       int& ImageIndex, bool& Enabled, TShortCut& ShortCut, int& Group, int& Order)
{
    if (!Events)
        return;
    // Only the texts, Enabled and ShortCut are wrapped. ImageIndex, Group and Order go by address
    // unchanged, so unlike the base class no defaults are set, and they keep the caller's values
    // unless the object writes them.
    TTextArg caption(Caption), hint(Hint), longCaption(LongCaption);
    TWordBoolArg enabled(Enabled);
    TWordArg<TShortCut> shortCut(ShortCut);
    Events->GetDescription(caption.Out(), hint.Out(), longCaption.Out(), &ImageIndex, enabled.Out(), shortCut.Out(), &Group, &Order);
}

int TContainerModeCOM::GetItemGroupCount()
{
    // Starting at 0 makes a missing object, or one that writes nothing, report no groups, so
    // HasItems is false.
    int32_t count = 0;
    if (Events)
        Events->GetItemGroupCount(&count);
    return count;
}

void TContainerModeCOM::GetItemGroup(int Group, std::string& Caption, int& ImageIndex, int&)
{
    if (!Events)
        return;
    TTextArg caption(Caption);
    // The item count is not forwarded and keeps whatever the caller put in it.
    Events->GetItemGroup(Group, caption.Out(), &ImageIndex);
}

void TContainerModeCOM::GetItem(int Group, int Index, std::string& Caption, int& ImageIndex, bool& Enabled,
                                TShortCut& ShortCut)
{
    if (!Events)
        return;
    TTextArg caption(Caption);
    TWordBoolArg enabled(Enabled);
    TWordArg<TShortCut> shortCut(ShortCut);
    Events->GetItem(Group, Index, caption.Out(), &ImageIndex, enabled.Out(), shortCut.Out());
}

bool TContainerModeCOM::IsItemChecked()
{
    // Starts false, so a missing or silent object reports the item as unchecked.
    bool checked = false;
    if (Events) {
        TWordBoolArg arg(checked);
        Events->IsItemChecked(arg.Out());
    }
    return checked;
}

void TContainerModeCOM::DrawItemImage(int Group, int Index, TCanvas& Canvas, const TRect& Rect)
{
    if (Events)
        Events->DrawItemImage(Group, Index, Canvas.GetHandle(), Rect.Left, Rect.Top, Rect.Right, Rect.Bottom);
}

void TContainerModeCOM::InitiateAction()
{
    if (Events)
        Events->InitiateAction();
}

void TContainerModeCOM::WndProc(TMessage& Message, bool& Handled)
{
    if (!Events)
        return;
    TWordBoolArg handled(Handled);
    // Message.Result goes by address, so the object sets the message result directly. Handled is
    // written back when the wrapper is destroyed, at the end of this method.
    Events->WndProc(int32_t(Message.Msg), Message.WParam, Message.LParam, &Message.Result, handled.Out());
}

void TContainerModeCOM::WindowCreated()
{
    if (Events)
        Events->WindowCreated();
}

TCursor TContainerModeCOM::GetCursor(TShiftState, int X, int Y)
{
    // With no object, or one that leaves it alone, the cursor stays 0, the default cursor.
    int32_t cursor = 0;
    if (Events)
        Events->GetCursor(X, Y, &cursor);
    return TCursor(uint16_t(cursor));
}

void TContainerModeCOM::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled)
{
    if (!Events)
        return;
    TWordBoolArg handled(Handled);
    Events->MouseDown(int32_t(Button), ShiftArg(Shift), X, Y, handled.Out());
}

void TContainerModeCOM::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y, bool& Handled)
{
    if (!Events)
        return;
    TWordBoolArg handled(Handled);
    Events->MouseUp(int32_t(Button), ShiftArg(Shift), X, Y, handled.Out());
}

void TContainerModeCOM::MouseMove(TShiftState Shift, int X, int Y)
{
    if (Events)
        Events->MouseMove(ShiftArg(Shift), X, Y);
}

void TContainerModeCOM::MouseWheel(TShiftState Shift, TPoint MousePos, bool Down, bool& Handled)
{
    if (!Events)
        return;
    TWordBoolArg handled(Handled);
    Events->MouseWheel(ShiftArg(Shift), MousePos.X, MousePos.Y, Down, handled.Out());
}

void TContainerModeCOM::MouseEnter()
{
    if (Events)
        Events->MouseEnter();
}

void TContainerModeCOM::MouseLeave()
{
    if (Events)
        Events->MouseLeave();
}

void TContainerModeCOM::KeyDown(uint16_t& Key, TShiftState Shift)
{
    if (!Events)
        return;
    // The object may rewrite the key; its low 16 bits are written back to Key.
    TWordArg<uint16_t> key(Key);
    Events->KeyDown(key.Out(), ShiftArg(Shift));
}

void TContainerModeCOM::KeyUp(uint16_t& Key, TShiftState Shift)
{
    if (!Events)
        return;
    TWordArg<uint16_t> key(Key);
    Events->KeyUp(key.Out(), ShiftArg(Shift));
}

// The character comes back whole: the program's characters are Unicode
// code points, which a byte cannot hold.
void TContainerModeCOM::KeyPress(char32_t& Key)
{
    if (!Events)
        return;
    // The round trip through uint32_t keeps all 32 bits, so a value of -1 left by the object
    // becomes 0xFFFFFFFF rather than being cut to 16 bits.
    int32_t key = int32_t(Key);
    Events->KeyPress(&key);
    Key = char32_t(uint32_t(key));
}

void TContainerModeCOM::Tracking(const TFlatPoint& PreviousPos, TFlatPoint& CurrentPos)
{
    // CurrentPos is handed out by address, so the object moves the tracked point in place.
    // PreviousPos goes by value.
    if (Events)
        Events->Tracking(PreviousPos.X, PreviousPos.Y, &CurrentPos.X, &CurrentPos.Y);
}

void TContainerModeCOM::Tracked(TFlatPoint& FlatPos, bool& Continue)
{
    if (!Events)
        return;
    // Continue is read back as a Boolean once the call returns, so any non-zero value the object
    // leaves continues the track.
    TWordBoolArg arg(Continue);
    Events->Tracked(&FlatPos.X, &FlatPos.Y, arg.Out());
}

void TContainerModeCOM::ViewChanged()
{
    if (Events)
        Events->ViewChanged();
}

// These notifications carry no arguments. The layer draws, which take a canvas and a bitmap, are
// not overridden and keep the base class's empty versions.
void TContainerModeCOM::BeforeContentDraw()
{
    if (Events)
        Events->BeforeContentDraw();
}

void TContainerModeCOM::AfterContentDraw()
{
    if (Events)
        Events->AfterContentDraw();
}

void TContainerModeCOM::AfterPaint()
{
    if (Events)
        Events->AfterPaint();
}

void TContainerModeCOM::BeforePaint()
{
    if (Events)
        Events->BeforePaint();
}
