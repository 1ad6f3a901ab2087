#pragma once
// TCustomDateTimeEdit: a date, a time of day or both as a fixed-layout text
// in a masked edit ("dd-mm-yyyy hh:mm:ss.t"). The text is the value: every
// read parses it again. Digits are typed into the layout, the arrows, the
// stepping keys and the wheel step the section under the caret, and the
// button drops down a calendar or a clock. TTimeEdit, the form's edit,
// adds the parts of the value as properties.

#include "controls/edits/date_time_text.h"
#include "controls/edits/text_edits.h"

#include <string>

class TDatePanel;
class TTimePanel;

// What the edit shows: date and time, time only, date only.
enum TDateTimeStyle : uint8_t { dtDateTime, dtTime, dtDate };

// The edit mask and the text of a new edit of Style.
std::string DateTimeEditMask(TDateTimeStyle Style);
std::string InitialDateTimeText(TDateTimeStyle Style);

class TCustomDateTimeEdit : public TCustomUpDownEdit {
public:
    explicit TCustomDateTimeEdit(TComponent* AOwner);

    // The value of the text: the date of its first ten characters and the
    // time from the twelfth on, by the style.
    TDateTime GetDateTime();
    // Shows Value in the style's layout; a negative value wraps over
    // midnight in a time edit and shows as 30-12-1899 in the date styles.
    // A changed text is an ordinary change (OnChange, modification timer).
    void SetDateTime(TDateTime Value);
    // The same without a change report; the committed text stays.
    void SetDateTimeSilently(TDateTime Value);
    // Writes the initial text of the style.
    void InitText();

    TDateTimeStyle Style() const { return EditStyle; }
    // Keeps the value (a bare time goes onto 01-01-2000) in the new layout.
    void SetStyle(TDateTimeStyle Value);
    TTimeViewStyle TimeView() const { return View; }
    void SetTimeView(TTimeViewStyle Value);

    // Replaces dropping down when set.
    TNotifyEvent OnButtonClick;

    void GoToLimit(uint8_t Kind) override;

    // The popups, made new at every drop-down: the clock for a time edit,
    // the calendar otherwise.
    TDatePanel* CreateDatePanel();
    TTimePanel* CreateTimePanel();
    // The calendar's arrows step the month or the year; the popup stays.
    void DateButtonClick(TObject* Sender);
    // One step of a calendar arrow of Kind: 0 the previous month, 1 the
    // next month, 2 the previous year, 3 the next year; the day is kept
    // within the new month.
    void StepCalendar(int Kind);
    // The clock's now label and hour buttons set the time and close.
    void NowClick(TObject* Sender);
    void HourButtonClick(TObject* Sender);

protected:
    friend class TDatePanel;

    TControl* CreatePopup() override;
    void Loaded() override;
    void CheckValue() override;
    void UpDown(TUpDownDirection Direction) override;
    bool IsValidChar(char32_t Key) override;
    void ButtonClick() override;
    void KeyDown(uint16_t& Key, TShiftState Shift) override;
    void Change() override;
    bool FilterNativeEvent(QEvent* Event) override;
    void DoContextPopup(TPoint MousePos, bool& Handled) override;

    // The parts of the value, as TTimeEdit publishes them; a date part reads
    // 2000-01-01 in a time edit. Writers keep the other parts, wrap the new
    // part into its range once (-1 minute is 59) and raise EConvertError,
    // text unchanged, where it still lies outside; a time writer does
    // nothing in a date edit and a date writer nothing in a time edit.
    int GetTimePart(int Index);
    void SetTimePart(int Index, int Value);
    int GetDatePart(int Index);
    void SetDatePart(int Index, int Value);

private:
    // Selects Length characters from Start, moving the caret only when it
    // is elsewhere.
    void SelectSection(int Start, int Length);
    // One step of the section the caret stands in.
    void StepSection(int Section, bool Up, bool Large);

    TDateTimeStyle EditStyle = dtDate;
    TTimeViewStyle View = dtHourMinSec;
};

class TTimeEdit : public TCustomDateTimeEdit {
public:
    using TCustomDateTimeEdit::TCustomDateTimeEdit;

    int TimeHour() { return GetTimePart(0); }
    void SetTimeHour(int Value) { SetTimePart(0, Value); }
    int TimeMinute() { return GetTimePart(1); }
    void SetTimeMinute(int Value) { SetTimePart(1, Value); }
    int TimeSecond() { return GetTimePart(2); }
    void SetTimeSecond(int Value) { SetTimePart(2, Value); }
    int TimeMSecond() { return GetTimePart(3); }
    void SetTimeMSecond(int Value) { SetTimePart(3, Value); }
    int DateYear() { return GetDatePart(0); }
    void SetDateYear(int Value) { SetDatePart(0, Value); }
    int DateMonth() { return GetDatePart(1); }
    void SetDateMonth(int Value) { SetDatePart(1, Value); }
    int DateDay() { return GetDatePart(2); }
    void SetDateDay(int Value) { SetDatePart(2, Value); }

    // Whether a form stores the parts: a date part unless there is no value,
    // the edit shows a time only or the part is that of 01-01-2000; a time
    // part unless there is no value or the part is 0.
    bool DateYearStored() { return DatePartStored(0, 2000); }
    bool DateMonthStored() { return DatePartStored(1, 1); }
    bool DateDayStored() { return DatePartStored(2, 1); }
    bool TimeHourStored() { return TimePartStored(0); }
    bool TimeMinuteStored() { return TimePartStored(1); }
    bool TimeSecondStored() { return TimePartStored(2); }
    bool TimeMSecondStored() { return TimePartStored(3); }

private:
    bool DatePartStored(int Index, int Default)
    {
        return !GetNone() && Style() != dtTime && GetDatePart(Index) != Default;
    }
    bool TimePartStored(int Index) { return !GetNone() && GetTimePart(Index) != 0; }
};
