#pragma once
// Auto buttons: check boxes and radio buttons whose captions are formatted
// text. Each holds one glyph-sized platform button (the internal button)
// and draws the caption beside it itself; it sizes itself to the caption.

#include "controls/text/styled_text.h"
#include "platform/widgets/check_box.h"

class TAction;
class TAutoRadioButton;

// The check box inside a TAutoCheckBox.
class TInternalCheckBox : public TCheckBox {
public:
    using TCheckBox::TCheckBox;

    // The parent repaints its focus rectangle.
    void DoEnter() override;
    void DoExit() override;
};

// The radio button inside a TAutoRadioButton: it tells its auto button when
// it is checked, and every check, also by program, fires its click.
class TInternalRadioButton : public TRadioButton {
public:
    using TRadioButton::TRadioButton;

    void SetChecked(bool Value) override;
    uint32_t GetDialogCode() const override;
    // Keys go on to the auto button.
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void DoEnter() override;
    void DoExit() override;

protected:
    // A click of the user counts only when the auto button allows it.
    void Clicked() override;
};

class TCustomAutoButtonControl : public TCustomControl {
public:
    ~TCustomAutoButtonControl() override;

    TWinControl* InternalButton() const { return Button; }

    TTextLabelStyle Style() const { return ButtonStyle; }
    void SetStyle(TTextLabelStyle Value);
    int TopIndexOffset() const { return ButtonTopIndexOffset; }
    void SetTopIndexOffset(int Value);
    int BottomIndexOffset() const { return ButtonBottomIndexOffset; }
    void SetBottomIndexOffset(int Value);
    // With themes on, the caption takes the look of a group box caption.
    bool HeaderMode() const { return ButtonHeaderMode; }
    void SetHeaderMode(bool Value);
    bool AutoSize() const { return ButtonAutoSize; }
    void SetAutoSize(bool Value);
    // Added to the automatic width.
    int DeltaWidth() const { return ButtonDeltaWidth; }
    void SetDeltaWidth(int Value);

    virtual bool Checked() const;
    virtual void SetChecked(bool Value);
    // Checked or unchecked from Checked; the check box tells its own state.
    virtual TCheckBoxState GetState() const;

    // The action whose Checked a radio button clears when a sibling is
    // checked (AutoCheck actions only).
    TAction* Action = nullptr;

    // The caption's size by its style, accelerators underlined.
    TSize MeasureCaption(TCanvas& Canvas);
    // Where the caption begins: a third of the font's point size, the
    // check mark and 2 pixels (2 more in the classic look).
    int GetCaptionIndent() const;
    // Paints the caption beside the internal button (GlyphOnly: only the
    // internal button is repainted).
    void PaintButton(TCanvas& Canvas, bool GlyphOnly);
    // With themes on, the internal button shows its hot and pressed looks.
    void RepaintGlyph();
    // Sizes the control to the check mark and the caption and places the
    // internal button; one sizing at a time for all auto buttons.
    void AdjustSize();

    // The message that runs AdjustSize when it comes.
    static constexpr uint32_t CM_ADJUSTSIZE = WM_USER + 1;

    // Whether the control or its internal button has the focus.
    bool Focused() const;
    void SetEnabled(bool Value) override;
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    bool DialogChar(char32_t Key) override;

protected:
    // Makes the internal button through CreateButton.
    TCustomAutoButtonControl(TComponent* AOwner, TWinControl* (*CreateButton)(TCustomAutoButtonControl* Owner));
    void Loaded() override;
    void Paint() override;
    void WndProc(TMessage& Message) override;
    void ColorChanged() override;
    std::string GetText() const override;
    void TextChanged(const std::string& Value) override;
    // What a mouse press on the caption does to the internal button.
    virtual void Press() = 0;
    // Whether the user may change the button now.
    virtual bool CanClick() const { return true; }
    friend class TInternalRadioButton;

private:
    TWinControl* Button;
    TTextLabelStyle ButtonStyle = tlsFormattedEndEllipsis;
    int ButtonTopIndexOffset = 2;
    int ButtonBottomIndexOffset = 2;
    bool ButtonHeaderMode = false;
    bool ButtonAutoSize = true;
    int ButtonDeltaWidth = 0;
    // The look the control was last sized for: the caption indent differs
    // between the two, so a change of look sizes it again.
    bool SizedThemed = false;
};

class TAutoCheckBox : public TCustomAutoButtonControl {
public:
    explicit TAutoCheckBox(TComponent* AOwner);

    TInternalCheckBox& CheckBox() const { return static_cast<TInternalCheckBox&>(*InternalButton()); }
    bool Checked() const override { return CheckBox().Checked(); }
    void SetChecked(bool Value) override { CheckBox().SetChecked(Value); }
    TCheckBoxState GetState() const override { return CheckBox().State(); }
    TCheckBoxState State() const { return GetState(); }
    void SetState(TCheckBoxState Value) { CheckBox().SetState(Value); }
    bool AllowGrayed() const { return CheckBox().AllowGrayed; }
    void SetAllowGrayed(bool Value) { CheckBox().AllowGrayed = Value; }

protected:
    void Press() override { CheckBox().Toggle(); }
};

class TAutoRadioButton : public TCustomAutoButtonControl {
public:
    explicit TAutoRadioButton(TComponent* AOwner);

    TInternalRadioButton& RadioButton() const { return static_cast<TInternalRadioButton&>(*InternalButton()); }
    bool Checked() const override { return RadioButton().Checked(); }
    void SetChecked(bool Value) override { RadioButton().SetChecked(Value); }

    // The internal button was checked or unchecked: the auto button is a
    // tab stop only while checked, and a check turns its siblings off.
    void AutoRadioButtonChecked();

protected:
    void Press() override { RadioButton().SetChecked(true); }

private:
    void TurnSiblingsOff();
};
