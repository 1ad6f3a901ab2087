/*
 * Steps Position with the two arrow buttons. A left press marks the button held, clicks it once
 * and starts a timer whose first firing comes after RepeatPause; through Repeat, each later firing
 * clicks again every RepeatInterval. Releasing the left button, a capture change or an enabled
 * change stops the timer and clears the held state. Paint draws the pushed look from Held and
 * HeldButton.
 */
#include "platform/widgets/up_down.h"

#include "platform/forms/control_canvas.h"
#include "platform/drawing/classic_look.h"
#include "platform/system/timers.h"

#include <QPointer>

TUpDown::TUpDown(TComponent* owner) : TCustomControl(owner)
{
    setFocusPolicy(Qt::NoFocus);
    resize(16, 24);
}

TUpDown::~TUpDown() = default;

void TUpDown::ClickButton(TUDBtnType button)
{
    // Clamped at the ends: with Position 100 and Max 100, btNext leaves 100.
    Position = button == btNext ? std::min(Position + 1, Max) : std::max(Position - 1, Min);
    if (OnClick)
        OnClick(this, button);
}

void TUpDown::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != mbLeft || !Enabled())
        return;
    Held = true;
    HeldButton = ButtonAt(y);
    Invalidate();
    if (!RepeatTimer) {
        RepeatTimer = std::make_unique<TTimer>(nullptr);
        RepeatTimer->OnTimer = [this](TObject*) { Repeat(); };
    }
    // Reset to the longer pause on each press, because Repeat left the interval at RepeatInterval.
    RepeatTimer->SetInterval(RepeatPause);
    RepeatTimer->SetEnabled(true);
    // OnClick may destroy the control, so its members are read afterwards only if it still exists.
    QPointer<TUpDown> alive(this);
    ClickButton(HeldButton);
    if (alive && !Held)
        StopRepeat();
}

void TUpDown::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft)
        StopRepeat();
    TCustomControl::MouseUp(button, shift, x, y);
}

void TUpDown::WndProc(TMessage& message)
{
    if (message.Msg == WM_CAPTURECHANGED || message.Msg == CM_ENABLEDCHANGED)
        StopRepeat();
    TCustomControl::WndProc(message);
}

void TUpDown::Repeat()
{
    // From the second firing on, the timer runs at the steady rate.
    RepeatTimer->SetInterval(RepeatInterval);
    ClickButton(HeldButton);
}

void TUpDown::StopRepeat()
{
    if (RepeatTimer)
        RepeatTimer->SetEnabled(false);
    if (Held) {
        Held = false;
        Invalidate();
    }
}

void TUpDown::Paint()
{
    HDC dc = Canvas()->GetHandle();
    // Splits at the same row as ButtonAt: with height 24, rows 0 to 11 step up and 12 to 23 step
    // down.
    int half = Height() / 2;
    unsigned inactive = Enabled() ? 0 : DFCS_INACTIVE;
    TRect up{0, 0, Width(), half};
    TRect down{0, half, Width(), Height()};
    DrawFrameControl(dc, up, DFC_SCROLL,
                     DFCS_SCROLLUP | inactive | (Held && HeldButton == btNext ? DFCS_PUSHED : 0));
    DrawFrameControl(dc, down, DFC_SCROLL,
                     DFCS_SCROLLDOWN | inactive | (Held && HeldButton == btPrev ? DFCS_PUSHED : 0));
}
