#pragma once
// TTextLabel: a label that shows its Caption as formatted text in one of the
// caption styles. It sizes itself to the caption (AutoSize), or, when it
// does not, shows the plain caption as its hint whenever the caption does
// not fit (AutoHint). Its accelerator and a click focus FocusControl.

#include "controls/text/styled_text.h"
#include "platform/forms/graphic_control.h"

class TTextLabel : public TGraphicControl {
public:
    explicit TTextLabel(TComponent* AOwner);

    TAlignment Alignment() const { return LabelAlignment; }
    void SetAlignment(TAlignment Value);
    bool AutoSize() const { return LabelAutoSize; }
    void SetAutoSize(bool Value);
    bool AutoHint() const { return LabelAutoHint; }
    void SetAutoHint(bool Value);
    TTextLabelStyle Style() const { return LabelStyle; }
    void SetStyle(TTextLabelStyle Value);
    bool ShowAccelChar() const { return LabelShowAccelChar; }
    void SetShowAccelChar(bool Value);
    TWinControl* FocusControl() const { return LabelFocusControl; }
    void SetFocusControl(TWinControl* Value);
    int TopIndexOffset() const { return LabelTopIndexOffset; }
    void SetTopIndexOffset(int Value);
    int BottomIndexOffset() const { return LabelBottomIndexOffset; }
    void SetBottomIndexOffset(int Value);
    // Whether the parent shows behind the caption; else the label's Color.
    bool Transparent() const { return LabelTransparent; }
    void SetTransparent(bool Value);

    // Whether a layout waits for the label to have a parent.
    bool LayoutPending() const { return PendingLayout; }

    void Click() override;
    bool DialogChar(char32_t Key) override;
    void Resize() override;

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Paint() override;
    void WndProc(TMessage& Message) override;
    void TextChanged(const std::string& Value) override;

private:
    // Measures the caption and applies AutoSize and AutoHint; held back
    // while the label cannot measure.
    void AdjustBounds();

    TAlignment LabelAlignment = taLeftJustify;
    bool LabelAutoSize = true;
    bool LabelAutoHint = true;
    TTextLabelStyle LabelStyle = tlsFormattedEndEllipsis;
    bool LabelShowAccelChar = true;
    TWinControl* LabelFocusControl = nullptr;
    int LabelTopIndexOffset = 2;
    int LabelBottomIndexOffset = 2;
    bool LabelTransparent = true;
    bool PendingLayout = false;
};
