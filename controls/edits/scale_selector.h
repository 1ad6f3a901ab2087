#pragma once
// TScaleSelector: a combo box for a map scale written 1:N (1:500 is the
// scale 0.002), with a list of standard scales, limits, and its own change
// events: OnChange at every change of the text, OnEnter when a new scale is
// taken, OnEnterNoChange when the same scale is entered again.

#include "controls/edits/combo_edit.h"
#include "platform/forms/forms.h"
#include "platform/widgets/scroll_style.h"
#include "platform/system/shortcuts.h"

#include <array>

#include <string>

enum TScaleRow {
    srCustom,
    srSimple1,
    srSimple10,
    srSimple100,
    srSimple1000,
    srSimple10000,
    srSimple100000,
    srCtrl1,
    srCtrl10,
    srCtrl100,
    srCtrl1000,
    srCtrl10000,
    srCtrl100000
};

// bsNone leaves out the frame.

// The shortcuts of the standard scales: entry 0 is none, 1 to 9 are Ctrl+1
// to Ctrl+9, 10 is Ctrl+0.
inline constexpr std::array<TShortCut, 11> ScaleShortCuts = {
    0, scCtrl | '1', scCtrl | '2', scCtrl | '3', scCtrl | '4', scCtrl | '5',
    scCtrl | '6', scCtrl | '7', scCtrl | '8', scCtrl | '9', scCtrl | '0'};

// The scale as text: "N:1" from 1 up, "1:N" below; empty for scales not
// above 0.
std::string ScaleToText(double Scale);
// The scale in Text ("1:500", "1 : 500 (Ctrl+3)", "250"); false when it
// does not read.
bool TextToScale(const std::string& Text, double& Scale);

class TScaleSelector : public TCustomComboEdit {
public:
    explicit TScaleSelector(TComponent* AOwner);

    // Reading first takes the typed text.
    double Scale();
    void SetScale(double Value);
    // Shows Value (clamped) without any event.
    void UpdateScale(double Value);

    double MinScale() const { return MinimumScale; }
    void SetMinScale(double Value);
    double MaxScale() const { return MaximumScale; }
    void SetMaxScale(double Value);

    TScaleRow ScaleRow() const { return Row; }
    void SetScaleRow(TScaleRow Value);
    // Own items turn the row to srCustom.
    void SetItems(const std::vector<std::string>& Value) override;

    TBorderStyle BorderStyle() const { return Border; }
    void SetBorderStyle(TBorderStyle Value);
    bool IntegralHeight() const { return Integral; }
    void SetIntegralHeight(bool Value) { Integral = Value; }

    // Takes the typed text as the scale when it reads and differs.
    bool ApplyText();
    // Shows the scale again; whether the text changed.
    bool RestoreText();

    bool DialogKey(uint16_t Key, TShiftState Shift) override;

    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnEnterNoChange;

protected:
    void Change() override;
    void Select() override;
    void CloseUp() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void DoExit() override;
    void WndProc(TMessage& Message) override;

private:
    double Clamp(double Value) const;
    void Store(double Value, bool Force);
    void FillRow();
    double Value = 1;
    double MinimumScale = 1e-33;
    double MaximumScale = 1e33;
    TScaleRow Row = srSimple100;
    TBorderStyle Border = bsSingle;
    bool Integral = true;
    bool Filling = false;
    bool ApplyPosted = false; // a forced apply waits in the queue
    void PostApply();
};
