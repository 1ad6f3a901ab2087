/*
 * Implements an angle edit whose own text holds the signed whole degrees, while a minutes field
 * and a seconds field sit with their marks in its postfix area. The fields hand their popup,
 * limit, button, key and modify actions to the owning TAngleEdit. SetAngle is where an angle is
 * rounded, wrapped into the range and split into the three parts, and GetAngle adds the parts back
 * together. Up/down steps go to the focused part, and Space, Right and Left move the focus between
 * parts. PartWidths divides the width, ArrangeParts places the parts, and CommitParts keeps each
 * part's committed text in step with what is reported.
 */
#include "controls/edits/angle_edit.h"

#include "controls/edits/angle_panel.h"
#include "controls/edits/complex_edit_parts.h"
#include "controls/calculator/visual_calc_form.h"
#include "foundation/numbers/number_format.h"
#include "foundation/numbers/values.h"
#include "platform/widgets/label.h"
#include "platform/text/locale_format.h"
#include "platform/forms/published_properties.h"
#include "platform/text/rounding.h"
#include "platform/text/utf32_text.h"
#include "platform/system/virtual_keys.h"

#include <QScopedValueRollback>

#include <cmath>
#include <numbers>

// arUnlimited and ar0_360 both fall to the default and read 0..360.
std::pair<long double, long double> GetRangeBounds(TAngleRange range)
{
    switch (range) {
    case ar0_90: return {0, 90};
    case ar0_180: return {0, 180};
    case ar90_90: return {-90, 90};
    case ar180_180: return {-180, 180};
    default: return {0, 360};
    }
}

namespace {

bool IsUpward(TUpDownDirection direction)
{
    return direction == uddUp || direction == uddLargeUp || direction == uddSmallUp;
}

// The caret stands after the last character, nothing selected.
bool CaretAtEnd(TCustomMaskEdit& edit)
{
    // The text length is counted in UTF-32 characters, not in bytes of the std::string, so the end
    // test holds for text such as "°".
    return edit.SelLength() == 0 && edit.CaretPosition() == int(ToUtf32(edit.EditText()).size());
}

// The caret, or the selection, begins the text.
bool CaretAtStart(TCustomMaskEdit& edit)
{
    return edit.SelStart() == 0;
}

// Gives Edit the focus with the caret at the end of its text.
void FocusAtEnd(TCustomMaskEdit& edit)
{
    edit.SetFocus();
    // Places the caret after the last character with nothing selected.
    edit.SetSelStart(int(ToUtf32(edit.EditText()).size()));
    edit.SetSelLength(0);
}

// The next part of the angle takes the focus with its whole text selected,
// as entering an edit selects it, after Space and after Right alike: the
// digits typed next replace the part's old value instead of running into
// it ("00" and 54 typed at its start would read 5400 minutes).
void FocusNextPart(TCustomMaskEdit& edit)
{
    edit.SetFocus();
    edit.SelectAll();
}

} // namespace

// ------------------------------------------------------------ the fields

TMinSecEdit::TMinSecEdit(TComponent* owner, TAngleEdit* edit) : TFloatEdit(owner), Angle(edit)
{
    // No minus sign in a field: the sign of the whole angle lives only in the degree text, where
    // GetAngle reads it.
    AllowMinus = false;
    SetAutoSize(false);
    SetAlignment(taRightJustify);
    SetBorderStyle(bsNone);
    SetArrowsShow(false);
    RoundUpDown = true;
}

// Each popup, limit and button action is the angle edit's, so a field never opens a popup of its
// own.
void TMinSecEdit::DropDown()
{
    Angle->DropDown();
}

void TMinSecEdit::CloseUp(bool valueSelected)
{
    Angle->CloseUp(valueSelected);
}

void TMinSecEdit::GoToLimit(uint8_t kind)
{
    Angle->GoToLimit(kind);
}

void TMinSecEdit::ButtonClick()
{
    Angle->ButtonClick();
}

uint32_t TMinSecEdit::GetDialogCode() const
{
    // Only the want-all-keys and want-arrows bits are taken from the angle edit; the field's other
    // dialog codes are its own.
    return TFloatEdit::GetDialogCode() | (Angle->GetDialogCode() & (DLGC_WANTALLKEYS | DLGC_WANTARROWS));
}

// Leaving a field inside the edit reports nothing: leaving the whole edit
// is reported by the angle edit itself.
void TMinSecEdit::DoModify(TModifyReason reason)
{
    // While the angle edit is still loading, a field reports nothing at all.
    if (!(Angle->ComponentState() & csLoading) && reason != mrExit)
        Angle->DoModify(reason);
}

void TMinSecEdit::Change()
{
    TFloatEdit::Change();
    // A field's change also runs the angle edit's Change, which repaints a shown dial.
    Angle->Change();
}

void TMinSecEdit::KeyDown(uint16_t& key, TShiftState shift)
{
    // Only unmodified keys are redirected: Return goes to the angle edit's own handling, and
    // Escape closes its popup without taking a value.
    if (Enabled() && (shift & (ssShift | ssCtrl | ssAlt)) == 0) {
        if (key == VK_RETURN) {
            Angle->KeyDown(key, shift);
            return;
        }
        if (key == VK_ESCAPE && Angle->DroppedDown()) {
            Angle->CloseUp(false);
            key = 0;
            return;
        }
    }
    TFloatEdit::KeyDown(key, shift);
}

// The angle edit handles cancel mode for its fields.
void TMinSecEdit::WndProc(TMessage& message)
{
    // Both cancel-mode messages stop here, so the field's base never sees them.
    if (message.Msg == WM_CANCELMODE || message.Msg == CM_CANCELMODE)
        return;
    TFloatEdit::WndProc(message);
}

void TMinSecEdit::StepAngle(TUpDownDirection direction, long double small, long double large)
{
    long double angle = Angle->GetAngle();
    // Stepping goes through the whole angle, so a minute step past 59 carries into the degrees via
    // SetAngle. Rounding follows the angle edit's RoundUpDown, not the field's own.
    if (angle < 0) {
        small = -small;
        large = -large;
    }
    bool isLarge = direction == uddLargeUp || direction == uddLargeDown;
    Angle->SetAngle(SteppedValue(angle, isLarge ? large : small, IsUpward(direction), Angle->RoundUpDown));
}

void TMinutesEdit::KeyDown(uint16_t& key, TShiftState shift)
{
    if (Enabled() && (shift & (ssShift | ssCtrl | ssAlt)) == 0) {
        TAngleEdit* angle = AngleEdit();
        // Space, or Right with the caret at the end, moves on to the seconds only when they are
        // shown. Otherwise the key falls through to the base handling.
        if (angle->Precision() == apDegreesMinutesSeconds &&
            (key == VK_SPACE || (key == VK_RIGHT && CaretAtEnd(*this)))) {
            FocusNextPart(*angle->SecondsEdit());
            key = 0;
            return;
        }
        // Left at the start of the minutes goes back to the end of the degree text.
        if (key == VK_LEFT && CaretAtStart(*this)) {
            FocusAtEnd(*angle);
            key = 0;
            return;
        }
    }
    TMinSecEdit::KeyDown(key, shift);
}

void TMinutesEdit::UpDown(TUpDownDirection direction)
{
    // One step is a minute (1/60°); a large step is ten minutes (1/6°).
    StepAngle(direction, 1.0L / 60, 1.0L / 6);
}

void TSecondsEdit::KeyDown(uint16_t& key, TShiftState shift)
{
    // The seconds are the last part, so only Left at the start has a place to go: the end of the
    // minutes.
    if (Enabled() && (shift & (ssShift | ssCtrl | ssAlt)) == 0 && key == VK_LEFT && CaretAtStart(*this)) {
        FocusAtEnd(*AngleEdit()->MinutesEdit());
        key = 0;
        return;
    }
    TMinSecEdit::KeyDown(key, shift);
}

void TSecondsEdit::UpDown(TUpDownDirection direction)
{
    // One step is an arc second (1/3600°); a large step is ten seconds (1/360°).
    StepAngle(direction, 1.0L / 3600, 1.0L / 360);
}

// ------------------------------------------------------------ the edit

TAngleEdit::TAngleEdit(TComponent* owner) : TCustomFloatEdit(owner)
{
    // The degree text stays as typed. Range checking stays off until SetRange picks a bounded
    // range.
    KeepTypedText = true;
    SetPostfixWidth(50);
    SetAlignment(taRightJustify);
    SetButtonHint("");
    SetButtonShow(false);
    RoundUpDown = false;
    SetRangeCheck(false);
    CreateAngleParts();
}

void TAngleEdit::CreateAngleParts()
{
    Postfix()->SetColor(Color());
    // Each field lives in the postfix area and takes the edit's tab stop.
    auto makeField = [this](TMinSecEdit* field, long double max) {
        field->SetParent(Postfix());
        field->SetMaxValue(max);
        field->SetTabStop(TabStop());
        return field;
    };
    MinutesField = static_cast<TMinutesEdit*>(makeField(new TMinutesEdit(Postfix(), this), 59));
    // Seconds keep their thousandths: up to 59.999".
    SecondsField = static_cast<TSecondsEdit*>(makeField(new TSecondsEdit(Postfix(), this), 59.999L));
    // Leading zeros can only be applied once both fields exist, since ForFields skips until then.
    SetLeadingZeros(Zeros);
    auto makeLabel = [this](const char* caption) {
        auto* label = new TLabel(Postfix());
        label->SetParent(Postfix());
        label->SetCaption(caption);
        return label;
    };
    DegreeLabel = makeLabel("°");
    MinuteLabel = makeLabel("'");
    SecondLabel = makeLabel("\"");
}

long double TAngleEdit::Degrees()
{
    return Value();
}

long double TAngleEdit::Minutes()
{
    // Minutes and seconds read 0 before the fields exist.
    return MinutesField ? MinutesField->Value() : 0;
}

long double TAngleEdit::Seconds()
{
    return SecondsField ? SecondsField->Value() : 0;
}

long double TAngleEdit::GetAngle()
{
    if (!MinutesField || !SecondsField)
        return 0;
    // The degree value is taken unsigned and the sign comes from the text, because "-0" has the
    // value 0. For example, "-0", 30 and 0 give -0.5. Minutes of 60 or more carry here, e.g. 1°90'
    // reads 2.5.
    long double angle = std::fabs(Degrees()) + Minutes() / 60 + Seconds() / 3600;
    std::string text = EditText();
    size_t first = text.find_first_not_of(' ');
    return first != std::string::npos && text[first] == '-' ? -angle : angle;
}

void TAngleEdit::SetAngle(long double x)
{
    if (!MinutesField || !SecondsField)
        return;
    if (IsUndefined(x)) {
        SetNone(true);
        return;
    }
    // Thousandths of an arc second.
    long double e = RoundToInt64(x * 3600000) / 3600000.0L;
    if (AngleRange != arUnlimited) {
        auto [lo, hi] = GetRangeBounds(AngleRange);
        // The range is wrapped by its span, and a value equal to either bound stays. For example,
        // with ar90_90 (span 180), 100 becomes -80 and -190 becomes -10.
        while (e < lo)
            e += hi - lo;
        while (e > hi)
            e -= hi - lo;
    }
    long double f = std::fabs(e);
    // A value less than a tenth of an arc second below a whole degree
    // counts as that degree.
    long double g = std::floor(f + 1.0L / 36000);
    // The "-" is written even when the whole degrees are 0, so an angle under a degree keeps its
    // sign for GetAngle.
    SetEditText((e < 0 ? "-" : "") + FormatValue(g));
    long double h = (f - g) * 60;
    // The 1e-7 keeps floating error from truncating a whole minute to the one below. For example,
    // -12.5125 gives the text "-12", h = 30.75, 30 minutes and round(0.75 × 60000) / 1000 = 45
    // seconds.
    MinutesField->SetValue(std::trunc(h + 1e-7L));
    SecondsField->SetValue(RoundToInt64((h - MinutesField->Value()) * 60000) / 1000.0L);
}

void TAngleEdit::SetDegrees(long double value)
{
    SetValue(value);
    // Going through GetAngle and SetAngle re-rounds the new part, wraps it into the range and
    // carries minutes or seconds of 60 and more.
    SetAngle(GetAngle());
}

void TAngleEdit::SetMinutes(long double value)
{
    MinutesField->SetValue(value);
    SetAngle(GetAngle());
}

void TAngleEdit::SetSeconds(long double value)
{
    SecondsField->SetValue(value);
    SetAngle(GetAngle());
}

long double TAngleEdit::GetRadians()
{
    // Converts degrees to radians.
    return GetAngle() / 180 * std::numbers::pi_v<long double>;
}

void TAngleEdit::SetRadians(long double x)
{
    if (IsUndefined(x))
        SetNone(true);
    else
        SetAngle(x / std::numbers::pi_v<long double> * 180);
}

double TAngleEdit::GetRadiansOrUndefined()
{
    // The none state is checked first, so an empty edit gives UndefinedValue rather than 0
    // radians.
    return GetNone() ? UndefinedValue : double(GetRadians());
}

std::string TAngleEdit::TypedAngleText()
{
    if (!MinutesField || !SecondsField || GetNone())
        return {};
    // Empty parts at the end are left out with their marks.
    const std::string minutes = AnglePrecision != apDegrees ? MinutesField->EditText() : "";
    const std::string seconds = AnglePrecision == apDegreesMinutesSeconds ? SecondsField->EditText() : "";
    std::string text = EditText() + "°";
    if (!minutes.empty() || !seconds.empty())
        text += minutes + "'";
    if (!seconds.empty())
        text += seconds + "\"";
    return text;
}

void TAngleEdit::SetKeepTypedParts(bool value)
{
    // The degree text is kept as typed already (KeepTypedText).
    ForFields([&](TMinSecEdit& field) {
        // With range checks off, typed minutes or seconds of 60 and more survive the focus change.
        // A text that is no number also stays.
        field.SetRangeCheck(!value);
        field.KeepUnreadableText = value;
    });
}

void TAngleEdit::InitAngle(long double x)
{
    RunQuietly([&] { SetAngle(x); });
    // Committing after the quiet set makes the shown texts the baseline, so later edits are
    // counted against them.
    CommitParts();
}

void TAngleEdit::InitRadians(long double x)
{
    RunQuietly([&] { SetRadians(x); });
    CommitParts();
}

void TAngleEdit::CommitParts()
{
    // The edit's commit text holds all three parts, so a change in any field makes the angle
    // differ from its committed state.
    SetCommittedText(GetCommitText());
    ForFields([](TMinSecEdit& field) { field.SetCommittedText(field.GetCommitText()); });
}

void TAngleEdit::DoModify(TModifyReason reason)
{
    // Commits come before the report so that the handlers and later steps compare against the
    // texts just reported.
    CommitParts();
    TCustomFloatEdit::DoModify(reason);
}

void TAngleEdit::SetOrigin(TAngleOrigin value)
{
    AngleOrigin = value;
    // Only the dial depends on the origin, so only the dial is repainted.
    InvalidateDial();
}

void TAngleEdit::SetRange(TAngleRange value)
{
    if (value == AngleRange)
        return;
    // The angle is read under the old range and then set again under the new one. For example, 270
    // becomes -90 when switching to ar180_180.
    long double angle = GetAngle();
    AngleRange = value;
    auto [lo, hi] = GetRangeBounds(value);
    // arUnlimited still sets bounds of 0..360, but with range checking off they limit nothing.
    SetRangeCheck(value != arUnlimited);
    SetMinValue(lo);
    SetMaxValue(hi);
    if (!GetNone())
        SetAngle(angle);
}

void TAngleEdit::SetPrecision(TAnglePrecision value)
{
    if (value == AnglePrecision)
        return;
    AnglePrecision = value;
    // ArrangeParts also enables or disables the fields for the new precision.
    ArrangeParts();
}

void TAngleEdit::ForFields(const std::function<void(TMinSecEdit&)>& call)
{
    if (MinutesField && SecondsField) {
        call(*MinutesField);
        call(*SecondsField);
    }
}

void TAngleEdit::SetLeadingZeros(bool value)
{
    Zeros = value;
    // Two leading digits shows 5 minutes as "05".
    ForFields([&](TMinSecEdit& field) { field.SetLeadingDigits(value ? 2 : 0); });
}

void TAngleEdit::SetButtonKey(TShortCut value)
{
    TCustomFloatEdit::SetButtonKey(value);
    ForFields([&](TMinSecEdit& field) { field.SetButtonKey(value); });
}

void TAngleEdit::SetModifyByUpDown(bool value)
{
    TCustomFloatEdit::SetModifyByUpDown(value);
    ForFields([&](TMinSecEdit& field) { field.SetModifyByUpDown(value); });
}

void TAngleEdit::SetAllowNone(bool value)
{
    TCustomFloatEdit::SetAllowNone(value);
    ForFields([&](TMinSecEdit& field) { field.SetAllowNone(value); });
}

void TAngleEdit::SetReadOnly(bool value)
{
    // Making the edit read-only can change the arrows and button shown, so the parts are laid out
    // again.
    TCustomFloatEdit::SetReadOnly(value);
    ForFields([&](TMinSecEdit& field) { field.SetReadOnly(value); });
    ArrangeParts();
}

void TAngleEdit::SetEnabled(bool value)
{
    TCustomFloatEdit::SetEnabled(value);
    ApplyFieldStates();
}

void TAngleEdit::ApplyFieldStates()
{
    if (!MinutesField || !SecondsField)
        return;
    // Minutes can be edited unless only degrees are shown. Seconds can be edited only at
    // degrees-minutes-seconds.
    MinutesField->SetEnabled(Enabled() && AnglePrecision != apDegrees);
    SecondsField->SetEnabled(Enabled() && AnglePrecision == apDegreesMinutesSeconds);
}

bool TAngleEdit::GetNone()
{
    // The edit shows no value only when the degree text and both field texts are empty. A lone
    // typed minute already counts as a value.
    return TCustomFloatEdit::GetNone() && (!MinutesField || MinutesField->EditText().empty()) &&
           (!SecondsField || SecondsField->EditText().empty());
}

void TAngleEdit::SetNone(bool value)
{
    // Without AllowNone, any request, to clear or to restore, sets the angle to 0.
    if (!AllowNone()) {
        SetAngle(0);
        return;
    }
    if (value) {
        SetEditText("");
        MinutesField->SetEditText("");
        SecondsField->SetEditText("");
    } else {
        CheckValue();
    }
}

void TAngleEdit::GoToLimit(uint8_t kind)
{
    // Kind 0 goes to 180; any other kind goes to 0.
    SetAngle(kind == 0 ? 180 : 0);
}

void TAngleEdit::CheckValue()
{
    TCustomFloatEdit::CheckValue();
    ForFields([](TMinSecEdit& field) { field.CheckValue(); });
}

std::string TAngleEdit::GetCommitText()
{
    std::string text = EditText();
    for (TMinSecEdit* field : {static_cast<TMinSecEdit*>(MinutesField), static_cast<TMinSecEdit*>(SecondsField)}) {
        // The '\0' between parts keeps "1" + "23" distinct from "12" + "3". A missing field still
        // adds its separator.
        text += '\0';
        if (field)
            text += field->EditText();
    }
    return text;
}

void TAngleEdit::Change()
{
    TCustomFloatEdit::Change();
    InvalidateDial();
    UpdateFace();
}

void TAngleEdit::InvalidateDial()
{
    // The dial is repainted only while the popup is shown and is a TAnglePanel.
    if (auto* panel = DroppedDown() ? dynamic_cast<TAnglePanel*>(PopupControl()) : nullptr)
        panel->InvalidateDial();
}

TControl* TAngleEdit::CreatePopup()
{
    return new TAnglePanel(this);
}

void TAngleEdit::Loaded()
{
    TCustomFloatEdit::Loaded();
    // After the properties are loaded, the angle is normalized and committed, and the edit's
    // loaded settings are sent on to the fields.
    if (!GetNone())
        InitAngle(GetAngle());
    SetModifyByUpDown(ModifyByUpDown());
    SetLeadingZeros(Zeros);
}

void TAngleEdit::KeyDown(uint16_t& key, TShiftState shift)
{
    // Space, or Right at the end of the degree text, moves on to the minutes unless only degrees
    // are shown.
    if (Enabled() && (shift & (ssShift | ssCtrl | ssAlt)) == 0 && AnglePrecision != apDegrees &&
        (key == VK_SPACE || (key == VK_RIGHT && CaretAtEnd(*this)))) {
        FocusNextPart(*MinutesField);
        key = 0;
        return;
    }
    TCustomFloatEdit::KeyDown(key, shift);
}

void TAngleEdit::UpDown(TUpDownDirection direction)
{
    // The focused field steps the angle by its own unit.
    if (MinutesField->Focused()) {
        MinutesField->UpDown(direction);
        return;
    }
    if (SecondsField->Focused()) {
        SecondsField->UpDown(direction);
        return;
    }
    // The degree step is 1, or 10 when large. Unlike the fields' steps, it is not negated for a
    // negative angle.
    long double d = direction == uddLargeUp || direction == uddLargeDown ? 10 : 1;
    SetAngle(SteppedValue(GetAngle(), d, IsUpward(direction), RoundUpDown));
}

int TAngleEdit::GetAvailableWidth() const
{
    return ClientWidth() - (ArrowsShow() ? ArrowsWidth() : 0) - (ButtonShow() ? ButtonWidth() : 0);
}

TAngleEdit::TPartWidths TAngleEdit::PartWidths(int available) const
{
    TPartWidths parts;
    if (!DegreeLabel || !MinuteLabel || !SecondLabel)
        return parts;
    const int degree = DegreeLabel->Width(), minute = MinuteLabel->Width(), second = SecondLabel->Width();
    switch (AnglePrecision) {
    case apDegreesMinutesSeconds: {
        if (SecondDigits > 0)
            parts.Extra = DegreeLabel->TextWidth("," + std::string(size_t(SecondDigits), '0'));
        const int k = degree + minute + second + parts.Extra + 3;
        // The labels, the decimals and 3 pixels of gaps are set aside, and each field gets 2/7 of
        // the rest, leaving about 3/7 for the degrees. For example, with 200 available and k = 16,
        // each field gets int(184 / 7 × 2) = 52, the postfix 120, and the degrees 80.
        parts.Field = int((available - k) / 7.0 * 2);
        parts.Postfix = 2 * parts.Field + k;
        break;
    }
    case apDegreesMinutes: {
        const int k = degree + minute + 2;
        // With minutes only, the one field gets 2/5 of what remains after its label and gaps.
        parts.Field = int((available - k) / 5.0 * 2);
        parts.Postfix = k + parts.Field;
        break;
    }
    case apDegrees: parts.Postfix = degree + 1; break;
    }
    return parts;
}

int TAngleEdit::WidthForWholeParts()
{
    if (!MinutesField || !SecondsField || !DegreeLabel)
        return Width();
    // The widest texts: the degrees up to 359 with a sign, two digits of
    // minutes and of seconds, the seconds with their decimals.
    const int degrees = TextRoomFor("-359");
    const int minutes = MinutesField->TextRoomFor("00");
    std::string secondsText = "00";
    if (SecondDigits > 0)
        secondsText += DecimalSeparator() + std::string(size_t(SecondDigits), '0');
    const int seconds = SecondsField->TextRoomFor(secondsText);
    const int available = GetAvailableWidth();
    // The layout gives the degrees about three sevenths of the room and
    // each field two: the least room in which every part shows its text.
    for (int grow = 0;; ++grow) {
        // The width grows one pixel at a time. Because grow starts at 0, the result is never below
        // Width.
        const TPartWidths parts = PartWidths(available + grow);
        const bool whole = available + grow - parts.Postfix >= degrees &&
                           (AnglePrecision == apDegrees || parts.Field >= minutes) &&
                           (AnglePrecision != apDegreesMinutesSeconds || parts.Field + parts.Extra >= seconds);
        if (whole)
            return Width() + grow;
    }
}

QSize TAngleEdit::minimumSizeHint() const
{
    // WidthForWholeParts is not const, which is why this const method casts the const away.
    return {const_cast<TAngleEdit*>(this)->WidthForWholeParts(), Height()};
}

void TAngleEdit::ArrangeParts()
{
    // The flag is static, so a nested call from any angle edit returns at once while one is being
    // arranged.
    static bool arranging = false;
    if (arranging)
        return;
    QScopedValueRollback<bool> guard(arranging, true);
    const TPartWidths parts = PartWidths(GetAvailableWidth());
    // The postfix width is set only once the labels exist to be measured.
    if (DegreeLabel && MinuteLabel && SecondLabel)
        SetPostfixWidth(parts.Postfix);
    TCustomFloatEdit::ArrangeParts();
    if (!DegreeLabel || !MinutesField || !SecondsField)
        return;
    const int w = parts.Field;
    const int extra = parts.Extra;
    // The top offset is 2 pixels, one less without a border, and one less again for an edit under
    // 19 pixels high.
    int t = 2 - (BorderStyle() == bsNone ? 1 : 0) - (Height() < 19 ? 1 : 0);
    int h = Height();
    DegreeLabel->SetBounds(0, t, DegreeLabel->Width(), DegreeLabel->Height());
    switch (AnglePrecision) {
    case apDegreesMinutesSeconds:
        MinutesField->SetBounds(DegreeLabel->Width() + 1, t, w, h);
        MinuteLabel->SetBounds(MinutesField->Left() + w, t, MinuteLabel->Width(), MinuteLabel->Height());
        SecondsField->SetBounds(MinuteLabel->Left() + MinuteLabel->Width() + 1, t, w + extra, h);
        SecondLabel->SetBounds(SecondsField->Left() + w + extra, t, SecondLabel->Width(), SecondLabel->Height());
        break;
    case apDegreesMinutes:
        MinutesField->SetBounds(DegreeLabel->Width() + 1, t, w, h);
        MinuteLabel->SetBounds(MinutesField->Left() + w, t, MinuteLabel->Width(), MinuteLabel->Height());
        // Hidden parts are moved far off to the left, at zero size where they are fields.
        SecondsField->SetBounds(-1000, t, 0, 0);
        SecondLabel->SetBounds(-1000, t, SecondLabel->Width(), SecondLabel->Height());
        break;
    case apDegrees:
        MinutesField->SetBounds(-1000, -1000, 0, 0);
        SecondsField->SetBounds(-1000, -1000, 0, 0);
        MinuteLabel->SetBounds(-1000, t, MinuteLabel->Width(), MinuteLabel->Height());
        SecondLabel->SetBounds(-1000, t, SecondLabel->Width(), SecondLabel->Height());
        break;
    }
    // Field states and digits are applied again after each layout.
    ApplyFieldStates();
    SetLeadingZeros(Zeros);
}

void TAngleEdit::OpenCalculatorDialog()
{
    // The popup is closed first.
    if (DroppedDown())
        CloseUp(false);
    const long double angle = GetAngle();
    const long double result = CalculatorDialogFloat(angle);
    // An unchanged result leaves the parts as they were typed, since SetAngle would round and
    // rewrite them.
    if (result != angle)
        SetAngle(result);
}

const TPropertyTable& TAngleEdit::PublishedProperties() const
{
    // The table is built once and extends the base edit's published properties.
    static const TPropertyTable table(
        {FloatProperty<TAngleEdit>("Degrees", &TAngleEdit::Degrees, &TAngleEdit::SetDegrees),
         FloatProperty<TAngleEdit>("Minutes", &TAngleEdit::Minutes, &TAngleEdit::SetMinutes),
         FloatProperty<TAngleEdit>("Seconds", &TAngleEdit::Seconds, &TAngleEdit::SetSeconds)},
        &TCustomFloatEdit::PublishedProperties());
    return table;
}
