#pragma once
// The inner parts of a complex edit: the drop button, the postfix area and
// the face on which the edit paints its text while it does not edit.

#include "controls/edits/complex_edit.h"
#include "platform/widgets/speed_button.h"

#include <memory>

class TControlCanvas;

// The drop button. With a glyph it is a speed button; without one it shows
// the combo box's drop-down arrow: the themed one (disabled, pressed, hot
// or normal) or the classic scroll-bar frame control.
class TComboSpeedButton : public TSpeedButton {
public:
    TComboSpeedButton(TComponent* AOwner, TCustomComplexEdit* Edit);
    TCustomComplexEdit* Edit() const { return OwnerEdit; }

protected:
    void Paint() override;

private:
    TCustomComplexEdit* OwnerEdit;
};

// The postfix area: its painting is the edit's PaintPostfix.
class TPostfixControl : public TCustomControl {
public:
    TPostfixControl(TComponent* AOwner, TCustomComplexEdit* Edit);
    TCustomComplexEdit* Edit() const { return OwnerEdit; }

protected:
    void Paint() override;

private:
    TCustomComplexEdit* OwnerEdit;
};

// A layer over the native edit line, shown while the edit paints itself:
// when it does not edit or shows no value. Mouse input passes through it
// to the line below.
class TEditFace : public QWidget {
public:
    explicit TEditFace(TCustomComplexEdit* Edit);
    ~TEditFace() override;

private:
    TCustomComplexEdit* OwnerEdit;
    std::unique_ptr<TControlCanvas> Canvas;
};
