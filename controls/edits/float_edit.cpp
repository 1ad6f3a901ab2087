/*
 * Keeps a long double behind the edit text. SetValue clamps the number, rounds it to Precision and
 * formats it, then stores it in Held with its text HeldText. While that text is shown, Value reads
 * the exact number. Change clears Holding on any text change SetValue did not cause, after which
 * Value parses the text again with ParseText and ClampValue. Range, digits, signs and currency
 * setters go through Reapply, which sets the current value again so the text takes the new format.
 */
#include "controls/edits/float_edit.h"

#include "controls/calculator/visual_calc_form.h"

#include "foundation/numbers/number_format.h"
#include "foundation/numbers/values.h"
#include "platform/text/float_text.h"
#include "platform/text/locale_format.h"
#include "platform/text/trim.h"
#include "platform/forms/published_properties.h"

#include <cmath>

namespace {

bool Same(long double a, long double b)
{
    // Compared at double precision through SameValue, so long doubles that differ only beyond
    // double precision count as equal.
    return SameValue(double(a), double(b));
}

} // namespace

void TCustomFloatEdit::Reapply()
{
    // While loading, the setters only store; Loaded sets the value once all properties are read.
    // While no value is shown, nothing is set.
    if (!GetNone() && !(ComponentState() & csLoading))
        SetValue(Value());
}

void TCustomFloatEdit::SetMinValue(long double value)
{
    if (value == Min)
        return;
    Min = value;
    Reapply();
}

void TCustomFloatEdit::SetMaxValue(long double value)
{
    if (value == Max)
        return;
    Max = value;
    Reapply();
}

void TCustomFloatEdit::SetStep(long double value)
{
    // A step of 0 or below becomes 1. Large and small are set again from their current readings,
    // so one that now equals the new Step x 10 or Step / 10 is stored as 0 and follows Step from
    // then on.
    StepSize = value > 0 ? value : 1;
    SetLargeStep(LargeStep());
    SetSmallStep(SmallStep());
}

long double TCustomFloatEdit::LargeStep() const
{
    return IsZeroValue(double(Large)) ? StepSize * 10 : Large;
}

void TCustomFloatEdit::SetLargeStep(long double value)
{
    value = std::max<long double>(value, 0);
    // A stored 0 means "derived from Step": with Step 2, setting 20 stores 0 and LargeStep keeps
    // following Step.
    Large = Same(value, StepSize * 10) ? 0 : value;
}

long double TCustomFloatEdit::SmallStep() const
{
    return IsZeroValue(double(Small)) ? StepSize / 10 : Small;
}

void TCustomFloatEdit::SetSmallStep(long double value)
{
    value = std::max<long double>(value, 0);
    Small = Same(value, StepSize / 10) ? 0 : value;
}

void TCustomFloatEdit::SetMaxSigns(int value)
{
    value = std::max(value, 1);
    if (value == Signs)
        return;
    Signs = value;
    Reapply();
}

void TCustomFloatEdit::SetCurrency(bool value)
{
    IsCurrency = value;
    Reapply();
}

void TCustomFloatEdit::SetDigits(int value)
{
    value = std::clamp(value, -1, 18);
    if (value == DigitCount)
        return;
    DigitCount = value;
    Reapply();
}

std::string TCustomFloatEdit::FormatValue(long double x)
{
    // Currency ignores Digits, LeadingDigits and MaxSigns and always shows two decimals.
    if (IsCurrency)
        return FloatToStrF(x, ffCurrency, 18, 2);
    // With neither fixed decimals nor leading zeros, the whole text, sign included, is limited to
    // MaxSigns characters.
    if (DigitCount < 0 && LeadingDigits() == 0)
        return FormatFloatLimited(Signs, x);
    bool negative = x < 0;
    long double a = std::fabs(x);
    // Otherwise the magnitude is formatted, with a limit of 15 rather than MaxSigns, and the sign
    // is put back after padding. The zeros therefore go between sign and digits: -3.5 with
    // LeadingDigits 3 gives "-003.5".
    std::string text = DigitCount < 0 ? FormatFloatLimited(15, a) : FormatNumber(DigitCount, a);
    size_t point = text.find(DecimalSeparator());
    size_t whole = point == std::string::npos ? text.size() : point;
    if (int(whole) < LeadingDigits())
        text.insert(0, size_t(LeadingDigits()) - whole, '0');
    return negative ? "-" + text : text;
}

long double TCustomFloatEdit::ParseText()
{
    // Inside SetValue the number being set is returned instead of the text's reading; a text
    // holding no number reads MinValue.
    return SettingValue ? BeingSet : ParseFloat(EditText(), Min);
}

long double TCustomFloatEdit::ClampValue(long double v) const
{
    // The range is off when RangeCheck is off, when MaxValue < MinValue, or when both limits are
    // 0.
    if (!RangeCheck() || Max < Min || (Min == 0 && Max == 0))
        return v;
    return std::clamp(v, Min, Max);
}

bool TCustomFloatEdit::ShowsHeldValue()
{
    return Holding && EditText() == HeldText;
}

long double TCustomFloatEdit::Value()
{
    if (SettingValue)
        return BeingSet;
    return ShowsHeldValue() ? Held : ClampValue(ParseText());
}

void TCustomFloatEdit::SetValue(long double x)
{
    if (std::isnan(x)) {
        SetNone(true);
        return;
    }
    long double b = ClampValue(x);
    std::string text = EditText();
    // Value() returns BeingSet here, so setting the same value again from OnChange during the same
    // SetValue does nothing, unless the text is empty or "0".
    if (Same(b, Value()) && text != "0" && !text.empty() && SettingValue)
        return;
    // Rounding to Precision comes after the clamp.
    if (Grid > 0)
        b = RoundToStep(b, Grid);
    BeingSet = b;
    SettingValue = true;
    // Held before the text changes, so that a value set again from OnChange
    // is the one held. The angle edit's own text is its whole degrees,
    // never a rounding.
    Held = b;
    HeldText = FormatValue(b);
    // With KeepTypedText the value is not held, so the text speaks for the value at once.
    Holding = !KeepTypedText;
    SetEditText(HeldText);
    // When the formatted text equals the text already shown, Change is called directly so that
    // OnChange still runs and SettingValue is cleared.
    if (EditText() == text)
        Change();
}

void TCustomFloatEdit::Change()
{
    TNumericEdit::Change();
    // A change caused by SetValue keeps Holding; any other change, such as typing, ends it.
    if (!SettingValue)
        Holding = false;
    SettingValue = false;
}

std::string TCustomFloatEdit::GetCommitText()
{
    std::string text = TNumericEdit::GetCommitText();
    if (ShowsHeldValue())
        text += '\0' + FloatToStrF(Held, ffGeneral, 18, 0);
    return text;
}

void TCustomFloatEdit::SetText(const std::string& value)
{
    Holding = false;
    TCustomUpDownEdit::SetText(value);
}

void TCustomFloatEdit::InitValue(long double x)
{
    RunQuietly([&] { SetValue(x); });
    // Recording the commit text just produced makes the value set count as unmodified.
    SetCommittedText(GetCommitText());
}

void TCustomFloatEdit::GoToLimit(uint8_t kind)
{
    // Kind 0 goes to MaxValue, 1 to MinValue, any other kind to 0.
    SetValue(kind == 0 ? Max : kind == 1 ? Min : 0);
}

double TCustomFloatEdit::GetValueOrNaN()
{
    return GetNone() ? NAN : double(Value());
}

bool TCustomFloatEdit::KeepsUnreadableText()
{
    if (!KeepUnreadableText || Trim(EditText()).empty())
        return false;
    bool unreadable = false;
    // The bool overload of ParseFloat sets the flag when the text holds no number.
    ParseFloat(EditText(), unreadable);
    return unreadable;
}

std::string TCustomFloatEdit::GetDisplayText()
{
    if (KeepTypedText || KeepsUnreadableText())
        return EditText();
    if (GetNone())
        return {};
    return FormatValue(Value());
}

void TCustomFloatEdit::Loaded()
{
    TNumericEdit::Loaded();
    if (!GetNone())
        InitValue(Value());
}

void TCustomFloatEdit::CheckValue()
{
    // A held value is shown in its normal form already.
    if (GetNone() || ShowsHeldValue())
        return;
    long double value = Value();
    std::string text = EditText();
    // Nothing is rewritten when the text reads the value and is either its normal form or a
    // non-empty text kept as typed.
    if (Same(ParseText(), value) && ((!text.empty() && KeepTypedText) || text == FormatValue(value)))
        return;
    if (KeepsUnreadableText())
        return;
    SetValue(value);
}

void TCustomFloatEdit::UpDown(TUpDownDirection direction)
{
    if (!CanEdit())
        return;
    try {
        long double v = Value();
        TStepSizes sizes = StepSizesFrom(StepStyle, direction, v, {StepSize, LargeStep(), SmallStep()});
        // Precision is the least step, so a step never moves less than the rounding. The fallbacks
        // below cover zero sizes, such as a percentage step from the value 0.
        sizes = {std::max(sizes.Normal, Grid), std::max(sizes.Large, Grid), std::max(sizes.Small, Grid)};
        if (sizes.Small <= 0)
            sizes.Small = 0.001L;
        if (sizes.Normal <= 0)
            sizes.Normal = 0.01L;
        if (sizes.Large <= 0)
            sizes.Large = 0.1L;
        bool up = direction == uddUp || direction == uddLargeUp || direction == uddSmallUp;
        // SetValue then clamps the stepped value and rounds it to Precision.
        SetValue(SteppedValue(v, sizes.Of(direction), up, RoundUpDown));
    } catch (...) {
        // A failed step leaves the value as it was.
    }
}

bool TCustomFloatEdit::IsValidChar(char32_t key)
{
    if (key == U'-')
        return AllowMinus;
    // Both "," and "." are let through as the decimal point, and E or e for an exponent; a minus
    // sign, also one inside an exponent, only with AllowMinus.
    return key == U'+' || key == U',' || key == U'.' || key == U'E' || key == U'e' || (key >= U'0' && key <= U'9');
}

bool TCustomFloatEdit::NormalizeComboItem(std::string& item)
{
    bool error = false;
    // Items with no readable number are refused; the others have each "." or "," replaced by the
    // locale's DecimalSeparator.
    ParseFloat(item, error);
    if (error)
        return false;
    std::string result;
    for (char c : item)
        if (c == '.' || c == ',')
            result += DecimalSeparator();
        else
            result += c;
    item = result;
    return true;
}

void TCustomFloatEdit::OpenCalculatorDialog()
{
    // The drop-down calculator is closed before the dialog opens.
    if (DroppedDown())
        CloseUp(false);
    const long double result = CalculatorDialogFloat(Value());
    if (result != Value())
        SetValue(result);
}

const TPropertyTable& TFloatEdit::PublishedProperties() const
{
    // The table is built once and chains to the base class's table for the other properties.
    static const TPropertyTable table({FloatProperty<TFloatEdit>("Value", &TFloatEdit::Value, &TFloatEdit::SetValue)},
                                      &TCustomFloatEdit::PublishedProperties());
    return table;
}
