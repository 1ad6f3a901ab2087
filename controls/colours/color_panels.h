#pragma once
// Flicker-free panels and the base of the colour pickers: a picker keeps
// its colour image in an off-screen 24-bit bitmap, redrawn only when
// flagged, and paints the bitmap and its marker over it on every paint.

#include "platform/forms/controls.h"
#include "platform/drawing/bitmap.h"
#include "platform/forms/graphic_control.h"
#include "platform/system/standard_cursors.h"

#include <optional>

// The screen cursor of the pickers while they pick a colour.
inline constexpr TCursor crColorSelect = 139;
// Installs the picking cursor's picture under crColorSelect (once).
void InstallColorSelectCursor();

// A panel that fills its client area with its colour (the parent's
// background with themes) and draws no bevel or caption.
class TCustomBufferedPanel : public TCustomControl {
public:
    explicit TCustomBufferedPanel(TComponent* AOwner);

protected:
    void Paint() override;
};

class TBufferedPanel : public TCustomBufferedPanel {
public:
    using TCustomBufferedPanel::TCustomBufferedPanel;
};

// A paint box that never erases its background: OnPaint draws all of it.
class TNoEraseBKPaintBox : public TGraphicControl {
public:
    explicit TNoEraseBKPaintBox(TComponent* AOwner);

    TNotifyEvent OnPaint;

protected:
    void Paint() override;
};

class TColorPanel : public TCustomBufferedPanel {
public:
    explicit TColorPanel(TComponent* AOwner);

    // The colour under (X, Y); none where the picker shows no colour.
    std::optional<TColor> ColorAtPoint(int X, int Y);
    // Flags the image for redrawing and repaints.
    void Redraw();
    // The off-screen image as last drawn.
    TBitmap& Buffer() { return Image; }
    bool Dragging() const { return IsDragging; }

    TNotifyEvent OnChange;

protected:
    virtual void ResizeBuffer();
    virtual void RedrawBuffer();
    virtual std::optional<TColor> GetColorAt(int X, int Y) = 0;
    // Draws the marker over the copied image.
    virtual void PaintMarker(TCanvas& Canvas) = 0;
    void Changed();
    // Writes a pixel of the image.
    void SetBufferPixel(int X, int Y, TColor Color);
    TColor BufferPixel(int X, int Y);
    // A marker rectangle drawn with an inverting pen, so that it never
    // hides the colour under it.
    static void MarkerRect(TCanvas& Canvas, int X1, int Y1, int X2, int Y2);
    void StartDragging();
    // The picking cursor when Near, else the arrow.
    void ShowPickCursor(bool Near);

    void Paint() override;
    void Resize() override;
    void DoEnter() override;
    void DoExit() override;
    uint32_t GetDialogCode() const override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) override;

private:
    TBitmap Image;
    bool RedrawFlag = true;
    bool IsDragging = false;
};

// The arrow key a turn of the mouse wheel stands for (sent with Ctrl, one
// per full notch).
uint16_t WheelKey(int WheelDelta, TShiftState Shift);
