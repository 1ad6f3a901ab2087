/*
 * Converts a scale to and from its "1:N" or "N:1" text and runs a combo box around it. The scale
 * lives in Value and the text is a view of it. ApplyText reads the text back on Enter, on leaving
 * the edit and in the Scale getter. RestoreText rewrites it on Escape and on every store. Choosing
 * from the list or closing it posts a message whose handler stores the text with force.
 */
#include "controls/edits/scale_selector.h"

#include "foundation/numbers/number_format.h"
#include "platform/forms/messages.h"
#include "platform/system/virtual_keys.h"

#include <QComboBox>

#include <cmath>

namespace {

// Posted to the selector itself when an entry was chosen or the list
// closed: takes the text as a scale even when it equals the current one.
constexpr uint32_t WM_FORCEAPPLY = WM_USER + 0x106;

constexpr int ScaleDigits = 6;

bool ReadNumber(const std::string& Text, double& Value)
{
    // An empty run, such as text that starts with a character outside the allowed set, is refused
    // before parsing.
    if (Text.empty())
        return false;
    bool error = false;
    Value = double(ParseFloat(Text, error));
    return !error;
}

// The first scale of each row; the rows list it times 1, 2, 5 ... 1000.
long long RowBase(TScaleRow Row)
{
    static const long long Bases[] = {1, 10, 100, 1000, 10000, 100000};
    // The Ctrl rows follow the simple rows in the same order, so both index one table: srCtrl100
    // and srSimple100 each give 100. srCustom never gets here, because FillRow returns first.
    return Row >= srCtrl1 ? Bases[Row - srCtrl1] : Bases[Row - srSimple1];
}

} // namespace

std::string ScaleToText(double scale)
{
    // The negated test also turns away NaN.
    if (!(scale > 0))
        return "";
    try {
        // Example: 0.002 is below 1, so its reciprocal 500 is formatted after "1:"; 2 gives "2"
        // before ":1".
        if (scale >= 1)
            return FormatFloatLimited(ScaleDigits, scale) + ":1";
        return "1:" + FormatFloatLimited(ScaleDigits, 1 / static_cast<long double>(scale));
    } catch (const std::exception&) {
        return "";
    }
}

bool TextToScale(const std::string& text, double& scale)
{
    std::string run;
    // Whitespace is dropped anywhere, and the run stops at the first other character, so "1 : 500
    // (Ctrl+3)" reads as "1:500". Commas become points.
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
            continue;
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == ',' || c == '-' || c == '.' || c == ':'
              || c == 'E' || c == 'e'))
            break;
        run += c == ',' ? '.' : c;
    }
    const size_t colon = run.find(':');
    if (colon == std::string::npos)
        return ReadNumber(run, scale);
    double a = 0;
    double b = 0;
    // Example: "1:500" gives a = 1, b = 500 and the scale 0.002. Both sides must read, and a right
    // side within 1e-12 of zero is refused instead of divided by.
    if (!ReadNumber(run.substr(0, colon), a) || !ReadNumber(run.substr(colon + 1), b) || std::fabs(b) <= 1e-12)
        return false;
    scale = a / b;
    return true;
}

TScaleSelector::TScaleSelector(TComponent* owner) : TCustomComboEdit(owner)
{
    SetStyle(csDropDown);
    SetDropDownCount(10);
    FillRow();
    RestoreText();
}

double TScaleSelector::Scale()
{
    // Typed text not yet taken is applied first, so reading the scale can fire the change events.
    ApplyText();
    return Value;
}

double TScaleSelector::Clamp(double value) const
{
    if (value <= MinimumScale)
        return MinimumScale;
    if (value >= MaximumScale)
        return MaximumScale;
    return value;
}

void TScaleSelector::SetScale(double value) { Store(value, false); }

void TScaleSelector::Store(double value, bool force)
{
    // The comparison follows clamping, so a value that clamps to the current scale counts as no
    // change.
    value = Clamp(value);
    if (value != Value || force) {
        Value = value;
        RestoreText();
        // Events fire only while enabled, OnChange before OnEnter. The value and text change
        // either way.
        if (Enabled()) {
            if (OnChange)
                OnChange(this);
            if (OnEnter)
                OnEnter(this);
        }
        return;
    }
    // A typed value clamped back to the scale shows the scale again.
    RestoreText();
    if (Enabled() && OnEnterNoChange)
        OnEnterNoChange(this);
}

void TScaleSelector::UpdateScale(double value)
{
    Value = Clamp(value);
    RestoreText();
}

void TScaleSelector::SetMinScale(double value)
{
    // Non-positive limits are ignored. A new limit re-stores the current scale through SetScale.
    // If clamping moves the scale, OnChange and OnEnter fire, otherwise OnEnterNoChange does.
    if (value > 0 && value != MinimumScale) {
        MinimumScale = value;
        SetScale(Value);
    }
}

void TScaleSelector::SetMaxScale(double value)
{
    if (value > 0 && value != MaximumScale) {
        MaximumScale = value;
        SetScale(Value);
    }
}

void TScaleSelector::SetScaleRow(TScaleRow value)
{
    Row = value;
    FillRow();
}

void TScaleSelector::FillRow()
{
    if (Row == srCustom)
        return;
    // Each row lists its base times these factors: srSimple100 gives 1:100, 1:200, 1:500 up to
    // 1:100000.
    static const int Factors[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000};
    std::vector<std::string> items;
    for (int i = 0; i < 10; ++i) {
        std::string item = "1:" + std::to_string(RowBase(Row) * Factors[i]);
        // Entry i takes ScaleShortCuts[i + 1], so the first scale shows Ctrl+1 and the tenth
        // Ctrl+0.
        if (Row >= srCtrl1)
            item += " (" + ShortCutToText(ScaleShortCuts[i + 1]) + ")";
        items.push_back(item);
    }
    // Filling tells the SetItems override not to switch Row to srCustom while the row fills
    // itself.
    Filling = true;
    TCustomComboEdit::SetItems(items);
    Filling = false;
}

void TScaleSelector::SetItems(const std::vector<std::string>& value)
{
    TCustomComboEdit::SetItems(value);
    if (!Filling)
        Row = srCustom;
}

void TScaleSelector::SetBorderStyle(TBorderStyle value)
{
    Border = value;
    Box()->setFrame(value != bsNone);
}

bool TScaleSelector::ApplyText()
{
    double value = 0;
    // The test is against the unclamped value. A typed value that clamps to the scale still
    // reaches Store, which restores the text.
    if (!TextToScale(Text(), value) || value == Value)
        return false;
    SetScale(value);
    return true;
}

bool TScaleSelector::RestoreText()
{
    const std::string text = ScaleToText(Value);
    // False when the text already shows the scale; DialogKey relies on this to leave Escape to the
    // form.
    if (Text() == text)
        return false;
    SetText(text);
    return true;
}

void TScaleSelector::Change()
{
    TCustomComboEdit::Change();
    if (OnChange)
        OnChange(this);
}

void TScaleSelector::Select()
{
    TCustomComboEdit::Select();
    PostApply();
}

void TScaleSelector::CloseUp()
{
    TCustomComboEdit::CloseUp();
    PostApply();
}

// Choosing an entry closes the list too: one apply serves both.
void TScaleSelector::PostApply()
{
    // The post's result is kept, so a failed post leaves the flag clear and a later select or
    // close-up can try again.
    if (!ApplyPosted)
        ApplyPosted = PostMessage(this, WM_FORCEAPPLY, 0, 0);
}

void TScaleSelector::WndProc(TMessage& message)
{
    if (message.Msg != WM_FORCEAPPLY) {
        TCustomComboEdit::WndProc(message);
        return;
    }
    // Cleared before storing, so events raised by the store can post a new apply.
    ApplyPosted = false;
    double value = 0;
    // Force fires OnChange and OnEnter even for the current scale. Unreadable text is ignored and
    // left as typed.
    if (TextToScale(Text(), value))
        Store(value, true);
}

void TScaleSelector::KeyDown(uint16_t& key, TShiftState shift)
{
    // Only unmodified Enter and Escape are handled here; zeroing key keeps the base class from
    // acting on them too.
    if (shift == TShiftState() && (key == VK_RETURN || key == VK_ESCAPE)) {
        if (key == VK_RETURN)
            ApplyText();
        else
            RestoreText();
        key = 0;
        return;
    }
    TCustomComboEdit::KeyDown(key, shift);
}

// As a dialog key Enter and Escape are taken only when they change the
// text, so the form's default and cancel buttons act otherwise.
bool TScaleSelector::DialogKey(uint16_t key, TShiftState shift)
{
    if (shift == TShiftState() && key == VK_RETURN)
        return ApplyText();
    if (shift == TShiftState() && key == VK_ESCAPE)
        return RestoreText();
    return TCustomComboEdit::DialogKey(key, shift);
}

void TScaleSelector::DoExit()
{
    ApplyText();
    TCustomComboEdit::DoExit();
}
