/*
 * Supplies the base of the numeric edits, the step arithmetic both edits use, and a drop-down
 * calculator. While TCalculatorPanel is open, KeyPress maps keys to Calc methods that edit the
 * text directly. Pending holds the operation code and Operand the left operand. CalcOperation
 * first completes any pending operation through CalcEquals, and NewNumber makes the next digit,
 * point or negation start a fresh number from "0".
 */
#include "controls/edits/numeric_edit.h"

#include "controls/calculator/calculator_panel.h"
#include "foundation/numbers/number_format.h"
#include "platform/text/locale_format.h"
#include "platform/text/utf32_text.h"

#include <cmath>

int EnsureRangeInt(int value, int min, int max)
{
    // When min exceeds max, values above max give max and all others give min.
    if (value > max)
        return max;
    if (value < min)
        return min;
    return value;
}

long double TStepSizes::Of(TUpDownDirection direction) const
{
    switch (direction) {
    case uddLargeUp:
    case uddLargeDown: return Large;
    case uddSmallUp:
    case uddSmallDown: return Small;
    default: return Normal;
    }
}

TStepSizes StepSizesFrom(TStepStyle style, TUpDownDirection direction, long double v, TStepSizes sizes)
{
    // With ssByValue the sizes are used as they are; otherwise they are percentages of the value.
    if (style == ssByValue)
        return sizes;
    bool up = direction == uddUp || direction == uddLargeUp || direction == uddSmallUp;
    // A step down divides by step + 100 so that it undoes a step up: 100 up 10% gives 110, and 110
    // down gives 110 * 10 / 110 = 10, back to 100.
    auto percent = [&](long double step) { return up ? v * step / 100 : v * step / (step + 100); };
    return {percent(sizes.Normal), percent(sizes.Large), percent(sizes.Small)};
}

long double SteppedValue(long double v, long double d, bool up, bool round)
{
    // Rounding lands on the next multiple of d. With v 7 and d 5, up gives 5 + 5 * 1 = 10 and down
    // gives 5 * 2 - 5 = 5; without rounding they give 12 and 2.
    if (up)
        return round ? d + d * SafeFloor(v / d) : v + d;
    return round ? d * SafeCeil(v / d) - d : v - d;
}

TNumericEdit::TNumericEdit(TComponent* owner) : TCustomUpDownEdit(owner)
{
    // A new edit shows "0" with "0" committed, so it starts unmodified.
    SetEditTextQuietly("0");
    SetCommittedText("0");
    SetButtonShow(false);
    SetButtonHint(CalculatorHint);
}

void TNumericEdit::SetRangeCheck(bool value)
{
    if (value == CheckRange)
        return;
    CheckRange = value;
    // While loading, the value is checked later by Loaded.
    if (!(ComponentState() & csLoading))
        CheckValue();
}

void TNumericEdit::SetLeadingDigits(int value)
{
    value = std::max(value, 0);
    if (value == Leading)
        return;
    Leading = value;
    CheckValue();
    UpdateFace();
}

TControl* TNumericEdit::CreatePopup()
{
    return new TCalculatorPanel(this);
}

void TNumericEdit::DropDown()
{
    // Each opening of the calculator starts with no pending operation.
    Pending = 0;
    TCustomUpDownEdit::DropDown();
}

TCalculatorPanel* TNumericEdit::Calculator() const
{
    // nullptr while closed, so KeyPress handles calculator keys only while the panel is open.
    return DroppedDown() ? dynamic_cast<TCalculatorPanel*>(PopupControl()) : nullptr;
}

void TNumericEdit::WndProc(TMessage& message)
{
    if (message.Msg == WM_OPENCALCULATOR) {
        // CalcMore posts this message, so the dialog opens only after the current key or click has
        // been handled.
        OpenCalculatorDialog();
        return;
    }
    TCustomUpDownEdit::WndProc(message);
}

// Does nothing here; the float and integer edits open their own dialogs.
void TNumericEdit::OpenCalculatorDialog() {}

// ------------------------------------------------------------ calculator

long double TNumericEdit::CalcCurrentValue()
{
    return ParseFloat(EditText(), 0);
}

void TNumericEdit::SetCalcText(const std::string& text)
{
    SetEditText(text);
    // The caret goes to the end, counted in UTF-32 characters because a separator may take several
    // bytes.
    SetSelStart(int(ToUtf32(text).size()));
}

void TNumericEdit::CalcStartNumber()
{
    if (!NewNumber)
        return;
    SetCalcText("0");
    NewNumber = false;
}

void TNumericEdit::CalcAppendChar(char32_t digit)
{
    CalcStartNumber();
    std::string text = EditText();
    std::string c = ToUtf8(std::u32string(1, digit));
    // A lone "0" is replaced rather than extended, so typing 5 shows "5", not "05".
    SetCalcText(text == "0" ? c : text + c);
}

void TNumericEdit::CalcDecimalPoint()
{
    CalcStartNumber();
    std::string text = EditText();
    std::string separator = DecimalSeparator();
    // A second separator is ignored.
    if (text.find(separator) == std::string::npos)
        SetCalcText(text + separator);
}

void TNumericEdit::CalcNegate()
{
    CalcStartNumber();
    std::string text = EditText();
    // Toggles a leading minus: "-12" becomes "12", "12" becomes "-12".
    SetCalcText(!text.empty() && text[0] == '-' ? text.substr(1) : "-" + text);
}

void TNumericEdit::CalcBackspace()
{
    std::u32string text = ToUtf32(EditText());
    // Removes the last character; with one or none left, the text becomes "0".
    SetCalcText(text.size() > 1 ? ToUtf8(text.substr(0, text.size() - 1)) : "0");
}

void TNumericEdit::CalcClear()
{
    Operand = 0;
    Pending = 0;
    SetCalcText("0");
}

namespace {

// The calculator's results keep the float edit's full precision; a result
// that is no finite number shows "0".
std::string CalcResultText(long double result)
{
    // Infinity and NaN show "0", so a division by zero, which gives NaN below, shows "0".
    return std::isfinite(result) ? FormatFloatLimited(15, result) : "0";
}

} // namespace

void TNumericEdit::CalcSqrt()
{
    // The root is taken of the magnitude: -9 gives 3.
    SetCalcText(CalcResultText(std::sqrt(std::fabs(CalcCurrentValue()))));
}

void TNumericEdit::CalcReciprocal()
{
    long double d = CalcCurrentValue();
    SetCalcText(d == 0 ? "0" : CalcResultText(1 / d));
}

void TNumericEdit::CalcEquals()
{
    // Without a pending operation, Equals leaves the text and NewNumber as they are.
    if (Pending == 0)
        return;
    long double d = CalcCurrentValue();
    long double result = 0;
    switch (Pending) {
    case 1: result = Operand + d; break;
    case 2: result = Operand - d; break;
    case 3: result = d * Operand; break;
    case 4: result = d == 0 ? NAN : Operand / d; break;
    case 5: result = std::pow(Operand, d); break;
    default: break;
    }
    SetCalcText(CalcResultText(result));
    Pending = 0;
    // The next digit starts a new number instead of extending the result.
    NewNumber = true;
}

void TNumericEdit::CalcOperation(uint8_t operation)
{
    // Operations chain: with 2 shown, operation 1, then 3 typed, then operation 3 shows 5, and 5
    // becomes the operand of the multiplication.
    CalcEquals();
    Operand = CalcCurrentValue();
    Pending = operation;
    NewNumber = true;
}

void TNumericEdit::CalcMore()
{
    PostMessage(this, WM_OPENCALCULATOR, 0, 0);
}

void TNumericEdit::FlashCalcButton(const std::string& caption)
{
    if (TCalculatorPanel* panel = Calculator())
        panel->Flash(caption);
}

void TNumericEdit::KeyPress(char32_t& key)
{
    // With no calculator open, or a key already consumed, the base handles the key.
    if (!Calculator() || key == 0) {
        TCustomUpDownEdit::KeyPress(key);
        return;
    }
    std::string typed = ToUtf8(std::u32string(1, key));
    std::string flash = typed;
    switch (key) {
    case U'0': case U'1': case U'2': case U'3': case U'4':
    case U'5': case U'6': case U'7': case U'8': case U'9': CalcAppendChar(key); break;
    case U'N': case U'n': CalcNegate(); flash = "±"; break;
    case U',': case U'.': CalcDecimalPoint(); flash = "."; break;
    case U'*': CalcMultiply(); break;
    // "=" adds like "+"; only Enter completes the pending operation.
    case U'+': case U'=': CalcAdd(); break;
    case U'-': case U'_': CalcSubtract(); break;
    case U'/': case U'?': CalcDivide(); break;
    case U'P': case U'^': case U'p': CalcPower(); break;
    case U'@': case U'Q': case U'S': case U'q': case U's': CalcSqrt(); flash = "sqrt"; break;
    case U'\r': CalcEquals(); flash = "="; break;
    case U'R': case U'X': case U'r': case U'x': CalcReciprocal(); flash = "1/x"; break;
    // Other keys go to the base with no flash.
    default: TCustomUpDownEdit::KeyPress(key); return;
    }
    // The key is consumed so the base does not insert it, and the matching panel button flashes
    // its caption.
    key = 0;
    FlashCalcButton(flash);
}
