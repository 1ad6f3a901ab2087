/*
 * Keeps an int value in the edit text itself. Value parses the text with ParseText and clamps it.
 * SetValue writes FormatValue's clamped, Precision-rounded, zero-padded text, so no number is held
 * apart from the text. Limit and Precision setters go through Reapply to rewrite the text,
 * CheckValue rewrites a text not in normal form, and UpDown steps through the shared StepSizesFrom
 * and SteppedValue helpers.
 */
#include "controls/edits/integer_edit.h"

#include "controls/calculator/visual_calc_form.h"

#include "foundation/numbers/number_format.h"
#include "platform/forms/published_properties.h"
#include "platform/text/rounding.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace {

// The whole number S stands for: an optional sign and digits, within the
// 32-bit range.
std::optional<int> ToInteger(std::string_view s)
{
    // A leading "+" is dropped because std::from_chars accepts only a "-" sign.
    if (!s.empty() && s[0] == '+')
        s.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Empty text, a number outside int, or trailing characters give no value: "12a" and
    // "99999999999" read nothing.
    if (s.empty() || error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

} // namespace

void TCustomIntegerEdit::Reapply()
{
    if (!GetNone() && !(ComponentState() & csLoading))
        SetValue(Value());
}

void TCustomIntegerEdit::SetMinValue(int value)
{
    if (value == Min)
        return;
    Min = value;
    Reapply();
}

void TCustomIntegerEdit::SetMaxValue(int value)
{
    if (value == Max)
        return;
    Max = value;
    Reapply();
}

void TCustomIntegerEdit::SetStep(int value)
{
    // The step is at least 1. Large and small are set again, so one now equal to its derived value
    // goes back to following Step.
    StepSize = std::max(value, 1);
    SetLargeStep(LargeStep());
    SetSmallStep(SmallStep());
}

void TCustomIntegerEdit::SetLargeStep(int value)
{
    value = std::max(value, 1);
    // A stored 0 means "derived": with Step 3, setting 30 stores 0.
    Large = value == StepSize * 10 ? 0 : value;
}

void TCustomIntegerEdit::SetSmallStep(int value)
{
    value = std::max(value, 1);
    // Derived small step: Step 25 gives (25 + 5) / 10 = 3; Step 1 gives 0, raised to 1.
    Small = value == AutoSmallStep() ? 0 : value;
}

void TCustomIntegerEdit::SetPrecision(int value)
{
    Grid = std::max(value, 0);
    Reapply();
}

int TCustomIntegerEdit::ParseText()
{
    std::string text = EditText();
    size_t separator = text.find_first_of(".,");
    // A separator in first place does not cut the text, so ToInteger fails on it and ".5" reads
    // MinValue.
    if (separator != std::string::npos && separator > 0) {
        // "12.7" reads 12 and "-3.7" reads -3: the whole part, sign kept.
        text.resize(separator);
        // A lone sign before the separator reads 0 rather than MinValue.
        if (text == "-" || text == "+")
            return 0;
    }
    return ToInteger(text).value_or(Min);
}

int TCustomIntegerEdit::ClampValue(int v) const
{
    if (!RangeCheck() || Max < Min || (Min == 0 && Max == 0))
        return v;
    return std::clamp(v, Min, Max);
}

std::string TCustomIntegerEdit::FormatValue(int v) const
{
    // A long long, so negating the int minimum for its digits cannot overflow.
    long long w = ClampValue(v);
    if (Grid > 0)
        w = RoundToInt32(RoundToStep(w, Grid));
    std::string digits = std::to_string(w < 0 ? -w : w);
    if (int(digits.size()) < LeadingDigits())
        digits.insert(0, size_t(LeadingDigits()) - digits.size(), '0');
    return (w < 0 ? "-" : "") + digits;
}

void TCustomIntegerEdit::SetValue(int v)
{
    // The text is the value: nothing else is stored.
    SetEditText(FormatValue(v));
}

void TCustomIntegerEdit::InitValue(int v)
{
    // The text is set without a change being reported, and recording it as committed makes it
    // count as unmodified.
    SetEditTextQuietly(FormatValue(v));
    SetCommittedText(GetCommitText());
}

void TCustomIntegerEdit::GoToLimit(uint8_t kind)
{
    SetValue(kind == 0 ? Max : kind == 1 ? Min : 0);
}

void TCustomIntegerEdit::Loaded()
{
    TNumericEdit::Loaded();
    if (!GetNone())
        InitValue(Value());
}

void TCustomIntegerEdit::CheckValue()
{
    if (GetNone())
        return;
    int value = Value();
    // The text is rewritten when it does not read the clamped value or is not its normal form,
    // such as "007" without LeadingDigits or "12.7".
    if (ParseText() == value && EditText() == FormatValue(value))
        return;
    SetValue(value);
}

void TCustomIntegerEdit::UpDown(TUpDownDirection direction)
{
    if (!CanEdit())
        return;
    try {
        long double v = Value();
        TStepSizes steps{static_cast<long double>(StepSize), static_cast<long double>(LargeStep()),
                         static_cast<long double>(SmallStep())};
        TStepSizes sizes = StepSizesFrom(StepStyle, direction, v, steps);
        // The step is rounded to a whole number and kept at least 1 and at least Precision. A 10
        // percent step up from 7 is 0.7, which becomes at least 1.
        long double d = std::max<long double>(RoundToInt32(sizes.Of(direction)), std::max(1, Grid));
        bool up = direction == uddUp || direction == uddLargeUp || direction == uddSmallUp;
        SetValue(int(RoundToInt32(SteppedValue(v, d, up, RoundUpDown))));
    } catch (...) {
        // A failed step leaves the value as it was.
    }
}

bool TCustomIntegerEdit::IsValidChar(char32_t key)
{
    // While the calculator is open these keys are let through for its point and subtraction keys.
    if (DroppedDown() && (key == U',' || key == U'-' || key == U'.'))
        return true;
    if (key == U'-') {
        // A minus is refused when the range check is on and MinValue is 0 or more.
        if (RangeCheck() && Min >= 0)
            return false;
        std::string text = EditText();
        // The selection is removed first because typing replaces it, so a "-" may replace a
        // selected "-".
        text.erase(size_t(SelStart()), size_t(SelLength()));
        return text.find('-') == std::string::npos;
    }
    return key >= U'0' && key <= U'9';
}

bool TCustomIntegerEdit::NormalizeComboItem(std::string& item)
{
    std::optional<int> value = ToInteger(item);
    if (!value)
        return false;
    // The item is rewritten in plain form: "+007" becomes "7".
    item = std::to_string(*value);
    return true;
}

void TCustomIntegerEdit::OpenCalculatorDialog()
{
    if (DroppedDown())
        CloseUp(false);
    const int result = CalculatorDialogInteger(Value());
    if (result != Value())
        SetValue(result);
}

const TPropertyTable& TIntegerEdit::PublishedProperties() const
{
    static const TPropertyTable table(
        {IntegerProperty<TIntegerEdit>("Value", &TIntegerEdit::Value, &TIntegerEdit::SetValue)},
        &TCustomIntegerEdit::PublishedProperties());
    return table;
}
