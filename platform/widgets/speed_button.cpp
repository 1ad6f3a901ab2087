/*
 * Paints a tool button whose look follows four flags: Pressed and Hot come from mouse events,
 * HeldDown from SetDown, and Flat hides the edge. A change to any of these, or to the glyph,
 * caption or enabled state, only invalidates. Paint draws the face, themed or classic, then
 * PaintGlyph, shifted one pixel when Down.
 */
#include "platform/widgets/speed_button.h"

#include "platform/forms/control_canvas.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/draw_text.h"
#include "platform/drawing/themes.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

TSpeedButton::TSpeedButton(TComponent* owner) : TCustomControl(owner)
{
    setFocusPolicy(Qt::NoFocus);
    // Tracking delivers moves without a held button, which keeps Hot current for flat buttons.
    setMouseTracking(true);
    resize(23, 22);
}

TSpeedButton::~TSpeedButton() = default;

TBitmap& TSpeedButton::Glyph()
{
    if (!ButtonGlyph)
        ButtonGlyph = std::make_unique<TBitmap>();
    return *ButtonGlyph;
}

void TSpeedButton::SetGlyph(const TBitmap* value)
{
    // Null or empty input drops the bitmap, so HasGlyph turns false instead of an empty picture
    // being drawn.
    if (!value || value->Empty())
        ButtonGlyph.reset();
    else
        Glyph().Assign(*value);
    Invalidate();
}

void TSpeedButton::SetDown(bool value)
{
    if (value == HeldDown)
        return;
    HeldDown = value;
    Invalidate();
}

void TSpeedButton::TextChanged(const std::string&)
{
    Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft && Enabled()) {
        Pressed = true;
        Invalidate();
    }
    TCustomControl::MouseDown(button, shift, x, y);
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y)
{
    bool inside = rect().contains(x, y);
    if (inside != Hot) {
        Hot = inside;
        Invalidate();
    }
    TCustomControl::MouseMove(shift, x, y);
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft && Pressed) {
        Pressed = false;
        Invalidate();
    }
    TCustomControl::MouseUp(button, shift, x, y);
}

void TSpeedButton::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        Hot = message.Msg == CM_MOUSEENTER;
        Invalidate();
        break;
    case CM_ENABLEDCHANGED: Invalidate(); break;
    default: break;
    }
    TCustomControl::WndProc(message);
}

void TSpeedButton::Paint()
{
    TRect r = ClientRect();
    HDC dc = Canvas()->GetHandle();
    if (ThemesEnabled()) {
        // The themed face is drawn only when the device context can start painting; otherwise only
        // the glyph and caption follow.
        if (TDeviceContext* context = FindDeviceContext(dc); context && context->BeginGdi(R2_COPYPEN)) {
            QStyleOptionButton option;
            option.initFrom(this);
            option.rect = QRect(r.Left, r.Top, r.Width(), r.Height());
            option.state |= Down() ? QStyle::State_Sunken : QStyle::State_Raised;
            if (Flat && !Hot && !Down())
                option.features |= QStyleOptionButton::Flat;
            style()->drawControl(QStyle::CE_PushButtonBevel, &option, &context->Painter(), this);
            // Drawing through the style changes the painter, so the context is told to forget its
            // cached setup and which area was painted.
            context->ForgetPainterSetup();
            context->MarkTouched(QRectF(option.rect));
        }
    } else {
        Canvas()->Brush.Color = clBtnFace;
        Canvas()->FillRect(r);
        if (!Flat || Hot || Down()) {
            TRect face = r;
            // face is a copy because DFCS_ADJUSTRECT shrinks the rectangle it is given, and r must
            // stay whole for the glyph.
            DrawFrameControl(dc, face, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (Down() ? DFCS_PUSHED : 0));
        }
    }
    // The pressed look moves the glyph and caption one pixel right and down.
    if (Down())
        r = {r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
    PaintGlyph(r);
}

void TSpeedButton::PaintGlyph(const TRect& r)
{
    TRect text = r;
    if (HasGlyph()) {
        int w = ButtonGlyph->GetWidth(), h = ButtonGlyph->GetHeight();
        // With Margin -1, a 16-pixel glyph in a 23-pixel face starts at Left + 3. With Margin 4 it
        // starts at Left + 4, and the caption takes the area from Left + 20.
        int x = Margin >= 0 ? r.Left + Margin : r.Left + (r.Width() - w) / 2;
        int y = r.Top + (r.Height() - h) / 2;
        Canvas()->Draw(x, y, *ButtonGlyph);
        if (Margin >= 0)
            text.Left = x + w;
    }
    std::string caption = Caption();
    if (caption.empty())
        return;
    TControlCanvas& canvas = *Canvas();
    canvas.Font = Font();
    if (!Enabled())
        canvas.Font.Color = clGrayText;
    // A clear brush keeps the face visible behind the text; solid is restored for later fills.
    canvas.Brush.Style = bsClear;
    DrawText(canvas.GetHandle(), caption, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    canvas.Brush.Style = bsSolid;
}
