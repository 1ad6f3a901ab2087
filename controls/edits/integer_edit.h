#pragma once
// TCustomIntegerEdit / TIntegerEdit: whole numbers held within
// MinValue..MaxValue, stepped by Step (LargeStep, SmallStep), rounded to
// multiples of Precision, padded to LeadingDigits.

#include "controls/edits/numeric_edit.h"

class TCustomIntegerEdit : public TNumericEdit {
public:
    using TNumericEdit::TNumericEdit;

    int MinValue() const { return Min; }
    void SetMinValue(int Value);
    int MaxValue() const { return Max; }
    void SetMaxValue(int Value);
    int Step() const { return StepSize; }
    void SetStep(int Value);
    // Step x 10 unless set apart.
    int LargeStep() const { return Large ? Large : StepSize * 10; }
    void SetLargeStep(int Value);
    // (Step + 5) div 10, at least 1, unless set apart.
    int SmallStep() const { return Small ? Small : AutoSmallStep(); }
    void SetSmallStep(int Value);
    // Values are rounded to multiples of it when above 0.
    int Precision() const { return Grid; }
    void SetPrecision(int Value);

    // The number in the text: the part before a "." or "," (sign kept), the
    // range's minimum when the text holds no number.
    int ParseText();
    // V held in the range, unless the range is off (RangeCheck off, both
    // limits 0, or MaxValue < MinValue).
    int ClampValue(int V) const;
    std::string FormatValue(int V) const;
    int Value() { return ClampValue(ParseText()); }
    void SetValue(int V);
    // Sets the value without it counting as a modification.
    void InitValue(int V);
    void GoToLimit(uint8_t Kind) override;

protected:
    void Loaded() override;
    void CheckValue() override;
    void UpDown(TUpDownDirection Direction) override;
    bool IsValidChar(char32_t Key) override;
    bool NormalizeComboItem(std::string& Item) override;
    // The calculator dialog on Value; a different result becomes the value.
    void OpenCalculatorDialog() override;

private:
    int AutoSmallStep() const { return std::max((StepSize + 5) / 10, 1); }
    // Clamps and reformats the value after a limit changed.
    void Reapply();

    int Min = 0;
    int Max = 100;
    int StepSize = 1;
    int Large = 0;
    int Small = 0;
    int Grid = 0;
};

class TIntegerEdit : public TCustomIntegerEdit {
public:
    using TCustomIntegerEdit::TCustomIntegerEdit;

    // Publishes Value.
    const TPropertyTable& PublishedProperties() const override;
};
