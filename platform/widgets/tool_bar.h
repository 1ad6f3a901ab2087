#pragma once
// TToolBar: a row of tool buttons (TToolButton, platform/widgets/tool_button.h),
// each placed on it by making the bar its parent. The bar lays the visible
// buttons out left to right in the order they were placed, starting a new
// row after a button with Wrap; the buttons show their pictures from the
// bar's Images. A click on the bar leaves the focus where it was.

#include "platform/forms/controls.h"

class TCustomImageList;
class TToolButton;

class TToolBar : public TWinControl {
public:
    explicit TToolBar(TComponent* AOwner);

    int ButtonCount() const;
    TToolButton* Buttons(int Index) const;
    // The index of the first button down, -1 when none is.
    int FirstDown() const;

    // The pictures of the buttons, by their ImageIndex; the list must
    // outlive the bar or be replaced first.
    TCustomImageList* Images() const { return ButtonImages; }
    void SetImages(TCustomImageList* Value);

    // The size of every button but separators and dividers (whose width is
    // their own); drop-down buttons add their arrow.
    int ButtonWidth() const { return ButtonW; }
    int ButtonHeight() const { return ButtonH; }
    void SetButtonSize(int Width, int Height);

    // Flat buttons show an edge only under the mouse or when down.
    bool Flat() const { return FlatButtons; }
    void SetFlat(bool Value);

    // Places the buttons again (done whenever one is added, removed, shown,
    // hidden or resized).
    void ArrangeButtons();

private:
    TCustomImageList* ButtonImages = nullptr;
    int ButtonW = 23;
    int ButtonH = 22;
    bool FlatButtons = false;
    bool Arranging = false;
    friend class TToolButton;
};
