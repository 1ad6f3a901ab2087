#pragma once
// TCustomFloatEdit / TFloatEdit: real numbers held within
// MinValue..MaxValue, shown with at most MaxSigns characters, a fixed
// number of Digits, LeadingDigits or as currency, stepped by Step
// (LargeStep, SmallStep), rounded to multiples of Precision. While Value is
// being set (and in its OnChange) Value reads the exact number set; after
// that, as long as the text shown is the one the value was set with, Value
// still reads that number, not its rounding to Digits: a value set or
// typed with more decimals than shown is kept, and only a change of the
// text (typing, a new text) lets the text speak for the value again.

#include "controls/edits/numeric_edit.h"

class TCustomFloatEdit : public TNumericEdit {
public:
    using TNumericEdit::TNumericEdit;

    bool AllowMinus = true;
    // A typed text that holds no number stays as typed when the edit is
    // left, rather than becoming MinValue's, so that the form can refuse it
    // in its own words (Value still reads MinValue for it).
    bool KeepUnreadableText = false;
    long double MinValue() const { return Min; }
    void SetMinValue(long double Value);
    long double MaxValue() const { return Max; }
    void SetMaxValue(long double Value);
    long double Step() const { return StepSize; }
    void SetStep(long double Value);
    // Step x 10 unless set apart.
    long double LargeStep() const;
    void SetLargeStep(long double Value);
    // Step / 10 unless set apart.
    long double SmallStep() const;
    void SetSmallStep(long double Value);
    // Most characters of the text (at least 1).
    int MaxSigns() const { return Signs; }
    void SetMaxSigns(int Value);
    bool Currency() const { return IsCurrency; }
    void SetCurrency(bool Value);
    // Values are rounded to multiples of it when above 0.
    long double Precision() const { return Grid; }
    void SetPrecision(long double Value) { Grid = std::max<long double>(Value, 0); }
    // Decimals shown, -1 for as many as MaxSigns allows; kept in -1..18.
    int Digits() const { return DigitCount; }
    void SetDigits(int Value);

    virtual std::string FormatValue(long double X);
    // The number in the text, MinValue when it holds none.
    virtual long double ParseText();
    // Sets the value (held in the range, rounded to Precision); NaN sets no
    // value. Every assignment tells OnChange.
    virtual void SetValue(long double X);
    long double Value();
    long double ClampValue(long double V) const;
    // Sets the value without it counting as a modification.
    void InitValue(long double X);
    // The edit text set by code (as the base's SetText); the text then
    // speaks for the value again, even when it is the text shown already.
    void SetText(const std::string& Value);
    void GoToLimit(uint8_t Kind) override;
    // NaN while the edit shows no value.
    double GetValueOrNaN();

    std::string GetDisplayText() override;

protected:
    void Loaded() override;
    void Change() override;
    // The text, and the exact value behind it when the text shows a value
    // set with more decimals: a typed value that rounds to the text shown
    // before is still a modification.
    std::string GetCommitText() override;
    void CheckValue() override;
    void UpDown(TUpDownDirection Direction) override;
    bool IsValidChar(char32_t Key) override;
    bool NormalizeComboItem(std::string& Item) override;
    // The calculator dialog on Value; a different result becomes the value.
    void OpenCalculatorDialog() override;

private:
    void Reapply();
    // Whether the text shown is the one the held value was set with.
    bool ShowsHeldValue();
    // Whether the text holds no number and is kept as typed.
    bool KeepsUnreadableText();

    long double Min = 0;
    long double Max = 100;
    long double StepSize = 1;
    long double Large = 0;
    long double Small = 0;
    int Signs = 15;
    bool IsCurrency = false;
    long double Grid = 0;
    int DigitCount = -1;
    long double BeingSet = 0;
    bool SettingValue = false;
    // The value last set and the text it was shown with; Holding is
    // cleared by any other change of the text.
    long double Held = 0;
    std::string HeldText;
    bool Holding = false;
};

class TFloatEdit : public TCustomFloatEdit {
public:
    using TCustomFloatEdit::TCustomFloatEdit;

    // Publishes Value.
    const TPropertyTable& PublishedProperties() const override;
};
