#pragma once
// TPanel: a plain container with an outer and an inner bevel, a border of
// its own colour between them and a caption centred vertically. Children
// aligned in it stay inside the bevels and the border.

#include "platform/forms/controls.h"

enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TCustomControl {
public:
    explicit TPanel(TComponent* AOwner);

    // How the caption lies across the panel (taCenter by default).
    TAlignment Alignment() const { return CaptionAlignment; }
    void SetAlignment(TAlignment Value);

    // The outer bevel (bvRaised by default) and the inner one (bvNone), each
    // BevelWidth pixels; BorderWidth pixels of the panel's colour lie
    // between them.
    TBevelCut BevelOuter() const { return Outer; }
    void SetBevelOuter(TBevelCut Value);
    TBevelCut BevelInner() const { return Inner; }
    void SetBevelInner(TBevelCut Value);
    int BevelWidth() const { return BevelPixels; }
    void SetBevelWidth(int Value);
    int BorderWidth() const { return BorderPixels; }
    void SetBorderWidth(int Value);

protected:
    void Paint() override;
    void AdjustClientRect(TRect& Rect) const override;
    void TextChanged(const std::string& Value) override;

private:
    void FrameChanged();
    TAlignment CaptionAlignment = taCenter;
    TBevelCut Outer = bvRaised;
    TBevelCut Inner = bvNone;
    int BevelPixels = 1;
    int BorderPixels = 0;
};
