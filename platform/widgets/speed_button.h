#pragma once
// TSpeedButton: a tool button that paints itself, with an optional glyph
// and its caption in its font. It never takes the focus; a left press shows
// it down while the mouse stays inside, and the release inside clicks it
// (OnClick).

#include "platform/forms/controls.h"
#include "platform/drawing/bitmap.h"

#include <memory>

class TSpeedButton : public TCustomControl {
public:
    explicit TSpeedButton(TComponent* AOwner);
    ~TSpeedButton() override;

    // The picture on the face; made empty on first request.
    TBitmap& Glyph();
    // Copies Value (nullptr or an empty bitmap removes the glyph).
    void SetGlyph(const TBitmap* Value);
    bool HasGlyph() const { return ButtonGlyph && !ButtonGlyph->Empty(); }

    // Flat buttons show no edge until the mouse is over them.
    bool Flat = false;
    // Pixels between the left edge and the glyph; -1 centres it.
    int Margin = -1;

    // Shown pressed: set down, or the left button went down on it and the
    // mouse is inside.
    bool Down() const { return HeldDown || (Pressed && MouseInControl()); }
    void SetDown(bool Value);
    bool MouseInControl() const { return Hot; }

protected:
    // The classic push-button face (or the themed one) with the glyph.
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void WndProc(TMessage& Message) override;

    // Draws the glyph centred (or at Margin) in Rect, and the caption
    // centred in what is left.
    void PaintGlyph(const TRect& Rect);
    void TextChanged(const std::string& Value) override;

private:
    std::unique_ptr<TBitmap> ButtonGlyph;
    bool Pressed = false;
    bool Hot = false;
    bool HeldDown = false;
};
