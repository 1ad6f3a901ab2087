/*
 * Implements the flicker-free panels and TColorPanel, the base of the pickers. A picker draws its
 * colour image into the 24-bit off-screen Image only while RedrawFlag is set. Each Paint then
 * fills the background, copies the image, lets the subclass draw its marker and adds a focus
 * rectangle. Resizing reallocates the buffer and flags a redraw. Mouse-wheel turns arrive as arrow
 * keys with Ctrl through KeyDown, so subclasses only handle keys.
 */
#include "controls/colours/color_panels.h"

#include "platform/forms/control_canvas.h"
#include "platform/system/cursor_table.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/system_colors.h"
#include "platform/drawing/themes.h"
#include "platform/forms/messages.h"
#include "platform/system/virtual_keys.h"

#include <QPainter>

#include <cstdlib>

void InstallColorSelectCursor()
{
    // Later calls return here, so each picker's constructor may call it.
    if (IsCursorImageSet(crColorSelect))
        return;
    // A ring with a cross hair; the hot spot is the ring's centre.
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    // A 3-pixel white outline under 1-pixel black lines keeps the cursor visible on light and dark
    // colours.
    p.setPen(QPen(Qt::white, 3));
    p.drawEllipse(QPoint(15, 15), 6, 6);
    p.drawLine(15, 2, 15, 7);
    p.drawLine(15, 23, 15, 28);
    p.drawLine(2, 15, 7, 15);
    p.drawLine(23, 15, 28, 15);
    p.setPen(QPen(Qt::black, 1));
    p.drawEllipse(QPoint(15, 15), 6, 6);
    p.drawLine(15, 2, 15, 7);
    p.drawLine(15, 23, 15, 28);
    p.drawLine(2, 15, 7, 15);
    p.drawLine(23, 15, 28, 15);
    p.end();
    SetCursorImage(crColorSelect, picture, {15, 15});
}

uint16_t WheelKey(int delta, TShiftState shift)
{
    bool up = delta > 0;
    // Alt is tested before Ctrl: with Alt a turn up is Right, with Ctrl it is Left, else Up or
    // Down.
    if (shift & ssAlt)
        return up ? VK_RIGHT : VK_LEFT;
    if (shift & ssCtrl)
        return up ? VK_LEFT : VK_RIGHT;
    return up ? VK_UP : VK_DOWN;
}

// ----------------------------------------------------------------- buffered panel

TCustomBufferedPanel::TCustomBufferedPanel(TComponent* owner) : TCustomControl(owner)
{
    SetParentColor(true);
}

void TCustomBufferedPanel::Paint()
{
    TCanvas& canvas = *Canvas();
    canvas.Brush.Style = bsSolid;
    // With themes the panel takes its parent's colour and blends into it.
    canvas.Brush.Color = ThemesEnabled() && Parent() ? Parent()->Color() : Color();
    canvas.FillRect(ClientRect());
}

TNoEraseBKPaintBox::TNoEraseBKPaintBox(TComponent* owner) : TGraphicControl(owner)
{
    // Qt does not clear the control before painting, so OnPaint must cover all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TNoEraseBKPaintBox::Paint()
{
    if (OnPaint)
        OnPaint(this);
}

// ----------------------------------------------------------------- colour panel

TColorPanel::TColorPanel(TComponent* owner) : TCustomBufferedPanel(owner)
{
    InstallColorSelectCursor();
    // SetBufferPixel and BufferPixel read the scan lines as 3 bytes a pixel, so the format must
    // stay 24-bit.
    Image.SetPixelFormat(pf24bit);
    SetBounds(0, 0, 16, 256);
    SetTabStop(true);
}

std::optional<TColor> TColorPanel::ColorAtPoint(int x, int y)
{
    return GetColorAt(x, y);
}

void TColorPanel::Redraw()
{
    // The flag is consumed by the next Paint, so several Redraw calls before a paint rebuild the
    // image once.
    RedrawFlag = true;
    Invalidate();
}

void TColorPanel::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TColorPanel::ResizeBuffer()
{
    Image.SetSize(ClientWidth(), ClientHeight());
}

void TColorPanel::RedrawBuffer()
{
    RedrawFlag = false;
    // An image not yet sized is sized to the client first.
    if (Image.GetWidth() == 0)
        ResizeBuffer();
    TCanvas& canvas = Image.Canvas();
    canvas.Brush.Style = bsSolid;
    // This background shows wherever the subclass draws no colour.
    canvas.Brush.Color = ThemesEnabled() ? clWindow : Color();
    canvas.FillRect({0, 0, Image.GetWidth(), Image.GetHeight()});
}

void TColorPanel::SetBufferPixel(int x, int y, TColor color)
{
    // Writes outside the image are dropped, so subclasses may draw past its edges.
    if (x < 0 || y < 0 || x >= Image.GetWidth() || y >= Image.GetHeight())
        return;
    // Pixels are stored blue, green, red.
    uint8_t* p = Image.ScanLine(y) + x * 3;
    p[0] = GetBValue(color);
    p[1] = GetGValue(color);
    p[2] = GetRValue(color);
}

TColor TColorPanel::BufferPixel(int x, int y)
{
    const uint8_t* p = Image.ScanLine(y) + x * 3;
    return RGB(p[2], p[1], p[0]);
}

void TColorPanel::MarkerRect(TCanvas& canvas, int x1, int y1, int x2, int y2)
{
    canvas.Pen.Color = clBlack;
    canvas.Pen.Style = psSolid;
    // The NotXor pen inverts what it covers, so the marker shows on any colour.
    canvas.Pen.Mode = pmNotXor;
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(x1, y1, x2, y2);
    // Restores the pen mode and brush for later drawing.
    canvas.Pen.Mode = pmCopy;
    canvas.Brush.Style = bsSolid;
}

void TColorPanel::Paint()
{
    // Order matters: background, then the buffered image, then the marker, then the focus
    // rectangle on top.
    TCustomBufferedPanel::Paint();
    if (RedrawFlag)
        RedrawBuffer();
    TCanvas& canvas = *Canvas();
    canvas.Draw(0, 0, Image);
    PaintMarker(canvas);
    if (Focused()) {
        TRect r = ClientRect();
        if (ThemesEnabled())
            r = {r.Left + 2, r.Top + 2, r.Right - 2, r.Bottom - 2};
        canvas.Pen.Color = clWindowFrame;
        canvas.Brush.Color = clBtnFace;
        DrawFocusRect(canvas.GetHandle(), r);
    }
}

void TColorPanel::Resize()
{
    // Sizes below 12 x 12 are enlarged, and the buffer is not rebuilt on this pass.
    if (Width() < 12 || Height() < 12) {
        SetBounds(Left(), Top(), std::max(Width(), 12), std::max(Height(), 12));
        return;
    }
    TCustomBufferedPanel::Resize();
    // Without a parent the buffer is not resized.
    if (Parent()) {
        ResizeBuffer();
        Redraw();
    }
}

void TColorPanel::DoEnter()
{
    TCustomBufferedPanel::DoEnter();
    // Repaints so the focus rectangle appears or goes.
    Invalidate();
}

void TColorPanel::DoExit()
{
    TCustomBufferedPanel::DoExit();
    Invalidate();
}

uint32_t TColorPanel::GetDialogCode() const
{
    // Asks the dialog to leave the arrow keys to the picker instead of moving focus with them.
    return TCustomBufferedPanel::GetDialogCode() | DLGC_WANTARROWS;
}

void TColorPanel::StartDragging()
{
    IsDragging = true;
    SetCursor(crColorSelect);
}

void TColorPanel::ShowPickCursor(bool nearMarker)
{
    SetCursor(nearMarker ? crColorSelect : crDefault);
}

void TColorPanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    IsDragging = false;
    SetCursor(crDefault);
    TCustomBufferedPanel::MouseUp(button, shift, x, y);
}

bool TColorPanel::DoMouseWheel(TShiftState shift, int delta, TPoint mousePos)
{
    TCustomBufferedPanel::DoMouseWheel(shift, delta, mousePos);
    uint16_t key = WheelKey(delta, shift);
    // One key per full notch: a delta of 240 sends two, and less than a notch sends none. Ctrl is
    // added so the pickers take their fine step, and k is a copy because KeyDown may zero it.
    for (int i = std::abs(delta) / WHEEL_DELTA; i > 0; --i) {
        uint16_t k = key;
        KeyDown(k, shift | ssCtrl);
    }
    return true;
}
