#pragma once
// TNumericEdit: the base of the integer and float edits. A complex edit
// that steps its value by amounts or by percentages, optionally onto the
// step grid, holds it within a range, and drops down a pocket calculator
// (TCalculatorPanel) whose display is the edit's own text.

#include "controls/edits/text_edits.h"

#include <cstdint>
#include <string>

class TCalculatorPanel;

// Steps are amounts, or percentages of the value.
enum TStepStyle : uint8_t { ssByValue, ssByPercent };

// The private message that opens the calculator dialog after the click on
// "Еще..." has finished.
inline constexpr uint32_t WM_OPENCALCULATOR = WM_USER + 1;

// The drop button's hint of numeric edits unless the form gives another.
inline constexpr const char* CalculatorHint = "Калькулятор";

// Max when Value > Max, else Min when Value < Min, else Value.
int EnsureRangeInt(int Value, int Min, int Max);

// The three step sizes of one step: normal, large and small.
struct TStepSizes {
    long double Normal;
    long double Large;
    long double Small;
    long double Of(TUpDownDirection Direction) const;
};

// The step sizes of a step from V: the sizes themselves by value, or those
// percentages of V (up), or of the value a step up would have come from
// (down, so that a step down undoes a step up).
TStepSizes StepSizesFrom(TStepStyle Style, TUpDownDirection Direction, long double V, TStepSizes Sizes);

// V moved by D: onto the next or previous multiple of D with Round, else by
// D itself.
long double SteppedValue(long double V, long double D, bool Up, bool Round);

class TNumericEdit : public TCustomUpDownEdit {
public:
    explicit TNumericEdit(TComponent* AOwner);

    bool RangeCheck() const { return CheckRange; }
    void SetRangeCheck(bool Value);
    TStepStyle StepStyle = ssByValue;
    bool RoundUpDown = true;
    // Pad the integer part with zeros to this many digits.
    int LeadingDigits() const { return Leading; }
    void SetLeadingDigits(int Value);
    // Whether a form stores ButtonHint: when it differs from the default.
    bool ButtonHintStored() const { return ButtonHint() != CalculatorHint; }

    // Clears the pending calculator operation, then drops the calculator.
    void DropDown() override;
    // The calculator shown now, or nullptr.
    TCalculatorPanel* Calculator() const;

    // --- The calculator; the edit text is its display ---
    void CalcAppendChar(char32_t Digit);
    void CalcDecimalPoint();
    void CalcNegate();
    void CalcBackspace();
    void CalcClear();
    void CalcSqrt();
    void CalcReciprocal();
    void CalcAdd() { CalcOperation(1); }
    void CalcSubtract() { CalcOperation(2); }
    void CalcMultiply() { CalcOperation(3); }
    void CalcDivide() { CalcOperation(4); }
    void CalcPower() { CalcOperation(5); }
    void CalcEquals();
    // Posts the message that opens the calculator dialog.
    void CalcMore();
    // The displayed number, 0 when the text holds none.
    long double CalcCurrentValue();

protected:
    TControl* CreatePopup() override;
    void KeyPress(char32_t& Key) override;
    void WndProc(TMessage& Message) override;
    // Opens the calculator dialog of the edit's kind of number.
    virtual void OpenCalculatorDialog();

    // Set by the angle edit: a valid typed text is not reformatted.
    bool KeepTypedText = false;

private:
    void CalcOperation(uint8_t Operation);
    // Starts a new number when the flag asks for it.
    void CalcStartNumber();
    void SetCalcText(const std::string& Text);
    // Presses the calculator's buttons of that caption for a moment.
    void FlashCalcButton(const std::string& Caption);

    bool CheckRange = true;
    int Leading = 0;
    long double Operand = 0;
    // 0 none, 1 add, 2 subtract, 3 multiply, 4 divide, 5 power.
    uint8_t Pending = 0;
    bool NewNumber = false;
};
