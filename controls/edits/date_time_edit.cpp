/*
 * Implements the date and time edit over a masked text whose layout is fixed for each style, so a
 * position in the text identifies the day, month, year or time section. Every read parses the
 * text, and every write formats a new text, which replaces the old one only when it differs. The
 * part accessors decode the value, wrap one part and encode it again. Stepping finds the section
 * under the caret, changes the value through the part writers or by adding fractions of a day,
 * then selects that section again. While a popup is open, Change refreshes the calendar or clock.
 */
#include "controls/edits/date_time_edit.h"

#include "controls/edits/date_panel.h"
#include "controls/edits/time_panel.h"
#include "platform/system/exceptions.h"
#include "platform/system/system_info.h"
#include "platform/system/virtual_keys.h"

#include <QEvent>

#include <cmath>

namespace {

// The sections of the layouts, in the order they stand in a date and time.
enum TSection { sDay, sMonth, sYear, sHour, sMinute, sSecond, sTenth };

// The section the caret at Position stands in.
TSection SectionAt(TDateTimeStyle style, int position)
{
    // Caret positions 0 to 2 lie at or inside "dd", 3 to 5 in "mm" and the rest in the year. In
    // the date-time layout the time starts at 11, so position 14 becomes 3, the minutes, while
    // position 10, the space, still counts as year.
    if (style == dtDate)
        return position <= 2 ? sDay : position <= 5 ? sMonth : sYear;
    if (style == dtDateTime && position <= 10)
        return position <= 2 ? sDay : position <= 5 ? sMonth : sYear;
    if (style == dtDateTime)
        position -= 11;
    return position <= 2 ? sHour : position <= 5 ? sMinute : position <= 8 ? sSecond : sTenth;
}

// TDateTime counts days, so an hour is 1/24 and a second 1/86400.
constexpr double HoursPerDay = 24;
constexpr double SecondsPerDay = 86400;

} // namespace

std::string DateTimeEditMask(TDateTimeStyle style)
{
    switch (style) {
    case dtDateTime: return "99\\-99\\-9999\\ 99\\:99\\:99\\.9;0;0";
    case dtTime: return "99\\:99\\:99\\.9;0;0";
    default: return "99\\-99\\-9999;0;0";
    }
}

std::string InitialDateTimeText(TDateTimeStyle style)
{
    switch (style) {
    case dtDateTime: return "01-01-2000 00:00:00.0";
    case dtTime: return "00:00:00.0";
    default: return "01-01-2000";
    }
}

TCustomDateTimeEdit::TCustomDateTimeEdit(TComponent* owner) : TCustomUpDownEdit(owner)
{
    SetButtonShow(false);
    SetEditMask(DateTimeEditMask(EditStyle));
    RunQuietly([this] { InitText(); });
    SetCommittedText(GetCommitText());
}

void TCustomDateTimeEdit::InitText()
{
    SetEditText(InitialDateTimeText(EditStyle));
}

TDateTime TCustomDateTimeEdit::GetDateTime()
{
    const std::string text = EditText();
    switch (EditStyle) {
    case dtTime: return ParseTimeText(text);
    case dtDate: return ParseDateText(text);
    // The time is read from index 11 for at most ten characters; a text of 11 characters or fewer
    // hands the time parser an empty string.
    default: return ParseDateText(text.substr(0, 10)) + ParseTimeText(text.size() > 11 ? text.substr(11, 10) : "");
    }
}

void TCustomDateTimeEdit::SetDateTime(TDateTime value)
{
    // In a time edit a negative value gains a day, so -1/24 shows 23:00:00.0; in the date styles
    // it is clamped to 0.
    if (value < 0)
        value = EditStyle == dtTime ? value + 1 : 0;
    std::string text;
    switch (EditStyle) {
    case dtTime: text = FormatTimeText(View, value); break;
    case dtDate: text = FormatDateText(value); break;
    default: text = FormatDateText(value) + " " + FormatTimeText(View, value); break;
    }
    if (text != EditText())
        SetEditText(text);
}

void TCustomDateTimeEdit::SetDateTimeSilently(TDateTime value)
{
    RunQuietly([&] { SetDateTime(value); });
}

void TCustomDateTimeEdit::SetStyle(TDateTimeStyle value)
{
    if (value == EditStyle)
        return;
    // None and the value are read before the mask changes, because the new mask alters the text
    // they come from. A time edit's value is a fraction of a day, so 2000-01-01 is added to give
    // the date styles a real date instead of day 0.
    const bool none = GetNone();
    TDateTime kept = GetDateTime();
    if (EditStyle == dtTime)
        kept += EncodeDate(2000, 1, 1);
    EditStyle = value;
    SetEditMask(DateTimeEditMask(value));
    if (none)
        SetEditTextQuietly("");
    else
        SetDateTime(kept);
}

void TCustomDateTimeEdit::SetTimeView(TTimeViewStyle value)
{
    if (value == View)
        return;
    View = value;
    SetDateTime(GetDateTime());
    Invalidate();
}

// ------------------------------------------------------------- the parts

int TCustomDateTimeEdit::GetTimePart(int index)
{
    const TDateTimeParts parts = DecodeDateTime(GetDateTime());
    // Index must be 0 to 3: hour, minute, second, millisecond.
    const int values[] = {parts.Hour, parts.Minute, parts.Second, parts.Millisecond};
    return values[index];
}

void TCustomDateTimeEdit::SetTimePart(int index, int value)
{
    if (EditStyle == dtDate)
        return;
    const TDateTime old = GetDateTime();
    const TDateTimeParts parts = DecodeDateTime(old);
    int values[] = {parts.Hour, parts.Minute, parts.Second, parts.Millisecond};
    static constexpr int Lengths[] = {24, 60, 60, 1000};
    // The part wraps once and does not carry: -1 minute gives 59 and 60 gives 0 with the hour
    // unchanged, while -61 gives -1, still out of range for EncodeTime. The 64-bit sum keeps value
    // + length from overflowing.
    values[index] = static_cast<int>((int64_t{value} + Lengths[index]) % Lengths[index]);
    SetDateTime(std::floor(old) + EncodeTime(values[0], values[1], values[2], values[3]));
}

int TCustomDateTimeEdit::GetDatePart(int index)
{
    // A time edit reports year 2000, month 1, day 1, the date that SetStyle puts under a bare
    // time.
    if (EditStyle == dtTime)
        return index == 0 ? 2000 : 1;
    const TDateTimeParts parts = DecodeDateTime(GetDateTime());
    const int values[] = {parts.Year, parts.Month, parts.Day};
    return values[index];
}

void TCustomDateTimeEdit::SetDatePart(int index, int value)
{
    if (EditStyle == dtTime)
        return;
    const TDateTime old = GetDateTime();
    const TDateTimeParts parts = DecodeDateTime(old);
    int year = parts.Year, month = parts.Month, day = parts.Day;
    const int64_t v = value;
    switch (index) {
    case 0:
        // Years wrap modulo 10000, so -1 becomes 9999. The day is then clamped to the month in the
        // new year, which matters for 29 February.
        year = static_cast<int>((v + 10000) % 10000);
        day = ClampDay(day, month, year);
        break;
    case 1:
        // 13 wraps to 1 and 0 to 12, but -12 gives (-1) % 12 + 1 = 0.
        month = static_cast<int>((v + 11) % 12 + 1);
        // A month outside 1..12 has no length; EncodeDate refuses it below.
        if (month >= 1 && month <= 12)
            day = ClampDay(day, month, year);
        break;
    default: {
        // ClampDay of 31 yields the month's length, and the day wraps over it: for a 28-day month,
        // 0 gives 28 and 29 gives 1.
        const int length = ClampDay(31, month, year);
        day = static_cast<int>((v + length - 1) % length + 1);
        break;
    }
    }
    // FracFloor(old) puts the old time of day back on the new date.
    SetDateTime(EncodeDate(year, month, day) + static_cast<double>(FracFloor(old)));
}

// -------------------------------------------------------------- stepping

void TCustomDateTimeEdit::UpDown(TUpDownDirection direction)
{
    if (!CanEdit())
        return;
    // The section comes from the caret before stepping. Afterwards it is selected again, the date
    // sections at 0, 3 and 6 and the time sections from offset o, so that repeated steps keep
    // acting on it.
    const TSection section = SectionAt(EditStyle, SelStart());
    const bool up = direction == uddUp || direction == uddSmallUp || direction == uddLargeUp;
    const bool large = direction == uddLargeUp || direction == uddLargeDown;
    StepSection(section, up, large);
    const int o = EditStyle == dtDateTime ? 11 : 0;
    switch (section) {
    case sYear: SelectSection(6, 4); break;
    case sMonth: SelectSection(3, 2); break;
    case sDay: SelectSection(0, 2); break;
    case sHour: SelectSection(o, 2); break;
    case sMinute: SelectSection(o + 3, 2); break;
    case sSecond: SelectSection(o + 6, 2); break;
    case sTenth: SelectSection(o + 9, 1); break;
    }
}

void TCustomDateTimeEdit::StepSection(int section, bool up, bool large)
{
    const int sign = up ? 1 : -1;
    switch (section) {
    case sYear: SetDatePart(0, GetDatePart(0) + sign * (large ? 10 : 1)); return;
    case sMonth: {
        // Month steps carry into the year here, because SetDatePart's wrap does not. From 2, down
        // 3 gives -1, so the year drops and the month becomes (-1 + 11) % 12 + 1 = 11. From 11, up
        // 3 gives 14, so the year rises and the month becomes 2.
        int month = GetDatePart(1) + sign * (large ? 3 : 1);
        if (month < 1) {
            SetDatePart(0, GetDatePart(0) - 1);
            month = (month + 11) % 12 + 1;
        } else if (month > 12) {
            SetDatePart(0, GetDatePart(0) + 1);
            month = (month - 1) % 12 + 1;
        }
        SetDatePart(1, month);
        return;
    }
    // Day and time steps add fractions of a day, so they roll over months, years and midnight.
    // Minutes move by 60 or 600 seconds and tenths by 0.1 or 0.5 seconds.
    case sDay: SetDateTime(GetDateTime() + sign * (large ? 10 : 1)); return;
    case sHour: SetDateTime(GetDateTime() + sign * (large ? 6 : 1) / HoursPerDay); return;
    case sMinute: SetDateTime(GetDateTime() + sign * (large ? 600 : 60) / SecondsPerDay); return;
    case sSecond: SetDateTime(GetDateTime() + sign * (large ? 10 : 1) / SecondsPerDay); return;
    default: SetDateTime(GetDateTime() + sign * (large ? 0.5 : 0.1) / SecondsPerDay); return;
    }
}

void TCustomDateTimeEdit::SelectSection(int start, int length)
{
    if (start != SelStart())
        SetSelStart(start);
    if (length != SelLength())
        SetSelLength(length);
}

// ------------------------------------------------- complex edit steps

void TCustomDateTimeEdit::GoToLimit(uint8_t kind)
{
    if (kind <= 2)
        SetDateTime(Now());
}

void TCustomDateTimeEdit::Loaded()
{
    TCustomUpDownEdit::Loaded();
    // A streamed text is rewritten in normal form without a change report.
    if (!GetNone())
        SetDateTimeSilently(GetDateTime());
}

void TCustomDateTimeEdit::CheckValue()
{
    // CloseUp calls this after the popup goes; formatting the parsed value again puts the text
    // into normal form.
    if (!GetNone())
        SetDateTime(GetDateTime());
}

bool TCustomDateTimeEdit::IsValidChar(char32_t key)
{
    return key >= U'0' && key <= U'9';
}

void TCustomDateTimeEdit::ButtonClick()
{
    if (OnButtonClick)
        OnButtonClick(this);
    else
        TCustomUpDownEdit::ButtonClick();
}

void TCustomDateTimeEdit::KeyDown(uint16_t& key, TShiftState shift)
{
    // Delete with the whole text selected empties the edit, but only where no value is allowed.
    if (AllowNone() && key == VK_DELETE && shift == 0 && SelStart() == 0 &&
        SelLength() == static_cast<int>(EditText().size())) {
        SetNone(true);
        key = 0;
        return;
    }
    // Return takes the value the open calendar or clock shows.
    if (key == VK_RETURN && shift == 0 && DroppedDown() && PopupControl()) {
        CloseUp(true);
        key = 0;
        return;
    }
    TCustomUpDownEdit::KeyDown(key, shift);
}

void TCustomDateTimeEdit::Change()
{
    TCustomUpDownEdit::Change();
    // While a popup is open, every text change refreshes its labels or clock, whether it was
    // typed, stepped or made by the popup itself.
    if (DroppedDown()) {
        if (auto* calendar = dynamic_cast<TDatePanel*>(PopupControl()))
            calendar->UpdateLabels();
        else if (auto* clock = dynamic_cast<TTimePanel*>(PopupControl()))
            clock->UpdateSelector();
    }
    Repaint();
}

// ---------------------------------------------------------------- popups

TControl* TCustomDateTimeEdit::CreatePopup()
{
    if (EditStyle == dtTime)
        return CreateTimePanel();
    return CreateDatePanel();
}

TDatePanel* TCustomDateTimeEdit::CreateDatePanel()
{
    return new TDatePanel(this);
}

TTimePanel* TCustomDateTimeEdit::CreateTimePanel()
{
    return new TTimePanel(this);
}

void TCustomDateTimeEdit::DateButtonClick(TObject* sender)
{
    if (auto* button = dynamic_cast<TDateSpeedButton*>(sender))
        StepCalendar(button->Kind());
}

void TCustomDateTimeEdit::StepCalendar(int kind)
{
    // Year and month are read once, before any write. Going back from January writes the year
    // first and then month 12, and each write clamps the day.
    const int year = GetDatePart(0), month = GetDatePart(1);
    switch (kind) {
    case 0:
        if (month == 1) {
            SetDatePart(0, year - 1);
            SetDatePart(1, 12);
        } else {
            SetDatePart(1, month - 1);
        }
        break;
    case 1:
        if (month == 12) {
            SetDatePart(0, year + 1);
            SetDatePart(1, 1);
        } else {
            SetDatePart(1, month + 1);
        }
        break;
    case 2: SetDatePart(0, year - 1); break;
    default: SetDatePart(0, year + 1); break;
    }
}

void TCustomDateTimeEdit::NowClick(TObject*)
{
    SetDateTime(Now());
    CloseUp(false);
}

void TCustomDateTimeEdit::HourButtonClick(TObject* sender)
{
    if (auto* button = dynamic_cast<TComponent*>(sender))
        SetDateTime(static_cast<double>(button->Tag) / 24);
    CloseUp(false);
}

// The native line's own context menu never opens: a right click is the
// edit's and does nothing.
bool TCustomDateTimeEdit::FilterNativeEvent(QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        event->accept();
        return true;
    }
    return TCustomUpDownEdit::FilterNativeEvent(event);
}

void TCustomDateTimeEdit::DoContextPopup(TPoint, bool& handled)
{
    handled = true;
}
