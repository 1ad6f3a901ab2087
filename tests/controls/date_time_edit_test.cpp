/*
 * Tests the date and time text helpers and the TTimeEdit control, with values as serial days
 * counted from 30-12-1899 and the time as the fraction of a day. The free functions are checked
 * for parsing, clamping, formatting and calendar arithmetic. The fixture builds a form holding the
 * edit and a second edit that takes the focus away, counts OnChange calls, and clears the "now"
 * override on teardown. The edit tests go through styles and time views, normalising on leave and
 * on load, stepping the section under the caret, the part writers and their ranges, key handling,
 * clearing with AllowNone, and the button and context-menu behaviour.
 */
#include "gui_application_environment.h"

#include "edit_input.h"

#include "controls/edits/date_time_edit.h"
#include "platform/widgets/edit.h"
#include "platform/system/exceptions.h"
#include "platform/system/system_info.h"

#include <QContextMenuEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// Serial day numbers (days since 30-12-1899) worked out with Python's
// datetime: (date(y, m, d) - date(1899, 12, 30)).days.
constexpr double Jan1st2000 = 36526;
constexpr double Feb28th2001 = 36950;
constexpr double Feb29th2000 = 36585;
// Negative serials count back from the origin: 15-12-1899 lies 15 days before 30-12-1899.
constexpr double Dec15th1899 = -15;

// Converts a clock time to a fraction of a day, e.g. 12:00:00 is 43200 / 86400 = 0.5.
double Seconds(double hours, double minutes, double seconds)
{
    return (hours * 3600 + minutes * 60 + seconds) / 86400;
}

TEST(DateTimeText, ReadingDates)
{
    // Out-of-range parts are clamped rather than rejected: "45-13-2000" takes month 12 and day 31,
    // and text with no "-" at all gives 0.
    const std::pair<const char*, double> cases[] = {
        {"31-02-2001", Feb28th2001}, // held at the month's last day
        {"29-02-2000", Feb29th2000},
        {"15-07-0000", 0},           // year 0 has no date
        {"15-07-20x5", 0},           // no year: 0
        {"15-", Dec15th1899},        // one "-": that day of December 1899
        {"1507", 0},
        {"", 0},
        {"45-13-2000", Jan1st2000 + 365}, // 31-12-2000
        {"xx-yy-2000", Jan1st2000},       // day and month default to 1
    };
    // Whole days are exact in a double, so equality is used here rather than a tolerance.
    for (const auto& [text, value] : cases)
        EXPECT_EQ(ParseDateText(text), value) << text;
    // Formatting a date drops the time of day: the 0.75 does not show.
    EXPECT_EQ(FormatDateText(Feb28th2001 + 0.75), "28-02-2001");
    // Serial 2 is two days after 30-12-1899.
    EXPECT_EQ(FormatDateText(2), "01-01-1900");
}

TEST(DateTimeText, ReadingAndWritingTimes)
{
    // Hours clamp to 23, and minutes and seconds to 59; the fractional seconds keep only tenths,
    // so .789 reads as .7; text without ":" gives 0.
    const std::pair<const char*, double> cases[] = {
        {"25:75", Seconds(23, 59, 0)}, {"1230", 0}, {"10:20", Seconds(10, 20, 0)},
        {"10:20:30.789", Seconds(10, 20, 30.7)}, {"xx:05:07", Seconds(0, 5, 7)}, {"07:05:99", Seconds(7, 5, 59)},
    };
    for (const auto& [text, value] : cases)
        EXPECT_NEAR(ParseTimeText(text), value, 1e-12) << text;
    const double t = Jan1st2000 + Seconds(10, 20, 30.789);
    EXPECT_EQ(FormatTimeText(dtHourMin, t), "10:20");
    EXPECT_EQ(FormatTimeText(dtHourMinSec, t), "10:20:30");
    // Tenths are cut, not rounded: 30.789 seconds shows as 30.7, and the coarser views drop the
    // rest.
    EXPECT_EQ(FormatTimeText(dtHourMinSecMil, t), "10:20:30.7");
}

TEST(DateTimeText, CalendarArithmetic)
{
    // Year 0 counts as a leap year under the divisible-by-400 rule, unlike 1900 and 2100.
    for (int year : {2000, 2004, 2008, 0})
        EXPECT_TRUE(IsLeapYearInt(year)) << year;
    for (int year : {1900, 2005, 2100})
        EXPECT_FALSE(IsLeapYearInt(year)) << year;
    // ClampDay lowers a day past the month's end to that month's last day and raises 0 to 1.
    struct TCase {
        int Day, Month, Year, Expected;
    } cases[] = {{31, 4, 2005, 30}, {29, 2, 2005, 28}, {29, 2, 2008, 29}, {30, 2, 2008, 29}, {0, 5, 2005, 1},
                 {31, 12, 2005, 31}};
    for (const TCase& c : cases)
        EXPECT_EQ(ClampDay(c.Day, c.Month, c.Year), c.Expected) << c.Day << "-" << c.Month << "-" << c.Year;
    // The fraction is taken against the floor, so -1.25 gives -1.25 - (-2) = 0.75 rather than a
    // negative fraction.
    EXPECT_EQ(FracFloor(-1.25L), 0.75L);
    EXPECT_EQ(FracFloor(2.5L), 0.5L);
}

class DateTimeEditFixture : public ::testing::Test {
protected:
    // Other exists only to take the focus away from the edit; OnChange counts every change the
    // edit reports.
    void SetUp() override
    {
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 300, 200);
        Edit = new TTimeEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 160, 21);
        Other = new TEdit(Form);
        Other->SetParent(Form);
        Other->SetBounds(10, 100, 120, 21);
        Edit->OnChange = [this](TObject*) { ++Changes; };
        ShowWithFocus(*Form, *Edit);
    }
    void TearDown() override
    {
        // Deleting the form destroys the edits it owns; processing events afterwards flushes
        // deferred work before the now override is cleared.
        delete Form;
        QCoreApplication::processEvents();
        SetNowOverride(nullptr);
    }
    // The style and view are set before the text, so the text is read under the final mask.
    void Show(TDateTimeStyle style, TTimeViewStyle view, const std::string& text)
    {
        Edit->SetStyle(style);
        Edit->SetTimeView(view);
        Edit->SetText(text);
    }

    TForm* Form = nullptr;
    TTimeEdit* Edit = nullptr;
    TEdit* Other = nullptr;
    int Changes = 0;
};

using DateTimeEdit = DateTimeEditFixture;

// A fresh edit holds 01-01-2000 in date style and has counted no change.
TEST_F(DateTimeEdit, ANewEditShowsTheFirstOfJanuary2000)
{
    EXPECT_EQ(Edit->EditText(), "01-01-2000");
    EXPECT_EQ(Edit->EditMask(), "99\\-99\\-9999;0;0");
    EXPECT_EQ(Edit->GetDateTime(), Jan1st2000);
    EXPECT_EQ(Edit->Style(), dtDate);
    EXPECT_EQ(Edit->TimeView(), dtHourMinSec);
    EXPECT_FALSE(Edit->ButtonShow());
    EXPECT_EQ(Edit->CommittedText(), "01-01-2000");
    EXPECT_EQ(Changes, 0);
}

TEST_F(DateTimeEdit, StylesAndViews)
{
    Edit->SetStyle(dtTime);
    EXPECT_EQ(Edit->EditMask(), "99\\:99\\:99\\.9;0;0");
    EXPECT_EQ(Edit->EditText(), "00:00:00");
    // In time style only the time of 0.5, noon, is taken, and the date already held stays, so
    // date-time style shows 01-01-2000 12:00:00.
    Edit->SetDateTime(0.5);
    Edit->SetStyle(dtDateTime);
    EXPECT_EQ(Edit->EditText(), "01-01-2000 12:00:00");
    // The text is the value: a finer view shows what the text held.
    Edit->SetDateTime(Feb28th2001 + Seconds(10, 20, 30.789));
    Edit->SetTimeView(dtHourMinSecMil);
    EXPECT_EQ(Edit->EditText(), "28-02-2001 10:20:30.0");
    // Set again under the tenths view, the value now keeps its .7.
    Edit->SetDateTime(Feb28th2001 + Seconds(10, 20, 30.789));
    EXPECT_EQ(Edit->EditText(), "28-02-2001 10:20:30.7");
    Edit->SetTimeView(dtHourMin);
    EXPECT_EQ(Edit->EditText(), "28-02-2001 10:20");
    // The coarser view also truncates the value itself, not just the text.
    EXPECT_NEAR(Edit->GetDateTime(), Feb28th2001 + Seconds(10, 20, 0), 1e-9);
    Edit->SetStyle(dtTime);
    EXPECT_EQ(Edit->EditText(), "10:20");
    Edit->SetStyle(dtDate);
    // The time-only text carried no date, so the date falls back to 01-01-2000.
    EXPECT_EQ(Edit->EditText(), "01-01-2000");
    // Before the first day of the count a date shows as that day; a time
    // wraps back over midnight.
    Edit->SetDateTime(-3.5);
    EXPECT_EQ(Edit->EditText(), "30-12-1899");
    Edit->SetStyle(dtTime);
    // A time wraps by the floor fraction: -0.25 becomes 0.75, 18:00, and 1.25 keeps only 0.25,
    // 06:00.
    Edit->SetDateTime(-0.25);
    EXPECT_EQ(Edit->EditText(), "18:00");
    Edit->SetDateTime(1.25);
    EXPECT_EQ(Edit->EditText(), "06:00");
}

TEST_F(DateTimeEdit, ReadingNormalisesTheTextWhenLeaving)
{
    // The value is read clamped at once; the text itself is rewritten only when the focus leaves.
    Edit->SetText("31-02-2001");
    EXPECT_EQ(Edit->GetDateTime(), Feb28th2001);
    Other->SetFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(Edit->EditText(), "28-02-2001");
    Show(dtTime, dtHourMinSec, "25:75:00");
    EXPECT_NEAR(Edit->GetDateTime(), Seconds(23, 59, 0), 1e-12);
}

TEST_F(DateTimeEdit, LoadingNormalisesSilently)
{
    auto* loaded = new TTimeEdit(Form);
    loaded->SetParent(Form);
    loaded->OnChange = [this](TObject*) { ++Changes; };
    loaded->SetStyle(dtDateTime);
    // Day 31 is held at April's 30, and hour 24 is clamped to 23.
    loaded->SetText("31-04-2005 24:00:00");
    // The count is reset so that only changes made by FinishLoading would show, and it must make
    // none.
    Changes = 0;
    loaded->FinishLoading();
    EXPECT_EQ(loaded->EditText(), "30-04-2005 23:00:00");
    EXPECT_EQ(Changes, 0);
}

TEST_F(DateTimeEdit, SteppingTheSectionUnderTheCaret)
{
    struct TCase {
        TDateTimeStyle Style;
        TTimeViewStyle View;
        const char* Text;
        int Caret;
        TUpDownDirection Direction;
        const char* Expected;
        int SelStart, SelLength;
    } cases[] = {
        {dtDate, dtHourMinSec, "15-01-2005", 4, uddDown, "15-12-2004", 3, 2},
        {dtDate, dtHourMinSec, "25-12-2005", 1, uddLargeUp, "04-01-2006", 0, 2},
        {dtDate, dtHourMinSec, "31-03-2005", 3, uddSmallDown, "28-02-2005", 3, 2},
        {dtDate, dtHourMinSec, "15-11-2005", 5, uddLargeUp, "15-02-2006", 3, 2},
        {dtDate, dtHourMinSec, "29-02-2008", 7, uddUp, "28-02-2009", 6, 4},
        {dtDate, dtHourMinSec, "15-05-2005", 10, uddLargeDown, "15-05-1995", 6, 4},
        {dtTime, dtHourMinSec, "00:30:00", 0, uddDown, "23:30:00", 0, 2},
        {dtTime, dtHourMinSec, "22:30:00", 2, uddLargeUp, "04:30:00", 0, 2},
        {dtTime, dtHourMinSecMil, "10:00:00.0", 9, uddDown, "09:59:59.9", 9, 1},
        {dtDateTime, dtHourMinSec, "31-12-2005 23:30:00", 12, uddUp, "01-01-2006 00:30:00", 11, 2},
        {dtDateTime, dtHourMinSec, "31-12-2005 23:30:00", 15, uddLargeUp, "31-12-2005 23:40:00", 14, 2},
        {dtDateTime, dtHourMinSec, "31-12-2005 23:30:00", 18, uddSmallDown, "31-12-2005 23:29:59", 17, 2},
        {dtDateTime, dtHourMinSec, "31-12-2005 23:30:00", 17, uddLargeUp, "31-12-2005 23:30:10", 17, 2},
        {dtDateTime, dtHourMinSecMil, "31-12-2005 23:59:59.7", 21, uddLargeUp, "01-01-2006 00:00:00.2", 20, 1},
        {dtDateTime, dtHourMinSec, "01-01-2006 00:30:00", 8, uddDown, "01-01-2005 00:30:00", 6, 4},
    };
    // A caret on a separator or at the end steps the section to its left, which is then selected.
    // Plain steps move one unit, large ones move the day or minute or second by 10, the month by
    // 3, the year by 10, the hour by 6 and tenths by 5, carrying into the date in date-time style
    // (23:59:59.7 + 0.5 s is 00:00:00.2 the next day). The day is held within the new month: 31-03
    // minus a month is 28-02.
    for (const TCase& c : cases) {
        Show(c.Style, c.View, c.Text);
        Edit->SetSelStart(c.Caret);
        Edit->PerformUpDown(c.Direction);
        EXPECT_EQ(Edit->EditText(), c.Expected) << c.Text << " at " << c.Caret;
        EXPECT_EQ(Edit->SelStart(), c.SelStart) << c.Text << " at " << c.Caret;
        EXPECT_EQ(Edit->SelLength(), c.SelLength) << c.Text << " at " << c.Caret;
    }
}

TEST_F(DateTimeEdit, TheArrowKeyStepsOnceWithOneChange)
{
    Edit->SetText("15-05-2005");
    Edit->SetSelStart(8);
    Changes = 0;
    // One key press steps once, reports one change and leaves the year section selected.
    PressKey(Edit->NativeWidget(), Qt::Key_Up);
    EXPECT_EQ(Edit->EditText(), "15-05-2006");
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Edit->SelText(), "2006");
    // A read-only edit ignores the key.
    Edit->SetReadOnly(true);
    PressKey(Edit->NativeWidget(), Qt::Key_Up);
    EXPECT_EQ(Edit->EditText(), "15-05-2006");
}

TEST_F(DateTimeEdit, PartWritersWrapOnce)
{
    struct TCase {
        std::function<void(TTimeEdit&, int)> Writer;
        int Value;
        const char* Expected;
    } cases[] = {
        {std::mem_fn(&TTimeEdit::SetTimeMinute), -1, "15-05-2005 10:59:30"},
        {std::mem_fn(&TTimeEdit::SetTimeHour), 25, "15-05-2005 01:20:30"},
        {std::mem_fn(&TTimeEdit::SetTimeSecond), 61, "15-05-2005 10:20:01"},
        {std::mem_fn(&TTimeEdit::SetDateMonth), 13, "15-01-2005 10:20:30"},
        {std::mem_fn(&TTimeEdit::SetDateDay), 0, "31-05-2005 10:20:30"},
        {std::mem_fn(&TTimeEdit::SetDateDay), 40, "09-05-2005 10:20:30"},
        {std::mem_fn(&TTimeEdit::SetDateYear), -1, "15-05-9999 10:20:30"},
        {std::mem_fn(&TTimeEdit::SetDateYear), 2008, "15-05-2008 10:20:30"},
    };
    // Each writer wraps once: minute -1 is 59, hour 25 is 1, second 61 is 1, month 13 is 1, day 0
    // is the month's last (31), day 40 is 40 - 31 = 9, and year -1 is 9999.
    for (const TCase& c : cases) {
        Show(dtDateTime, dtHourMinSec, "15-05-2005 10:20:30");
        c.Writer(*Edit, c.Value);
        EXPECT_EQ(Edit->EditText(), c.Expected) << c.Value;
    }
    Show(dtDateTime, dtHourMinSecMil, "31-01-2005 10:20:30.0");
    // 789 ms is kept as 700 under the tenths view, and the move to February clamps day 31 to 28.
    Edit->SetTimeMSecond(789);
    Edit->SetDateMonth(2);
    EXPECT_EQ(Edit->EditText(), "28-02-2005 10:20:30.7");
    EXPECT_EQ(Edit->TimeMSecond(), 700);
    EXPECT_EQ(Edit->DateDay(), 28);
}

TEST_F(DateTimeEdit, PartWritersOutsideTheirRangeRaise)
{
    struct TCase {
        std::function<void(TTimeEdit&, int)> Writer;
        int Value;
    } cases[] = {
        {std::mem_fn(&TTimeEdit::SetTimeHour), -25},    {std::mem_fn(&TTimeEdit::SetTimeMinute), -61}, {std::mem_fn(&TTimeEdit::SetTimeSecond), -61},
        {std::mem_fn(&TTimeEdit::SetTimeMSecond), -1001}, {std::mem_fn(&TTimeEdit::SetDateYear), 0},   {std::mem_fn(&TTimeEdit::SetDateYear), 10000},
        {std::mem_fn(&TTimeEdit::SetDateMonth), -12},   {std::mem_fn(&TTimeEdit::SetDateDay), -31},
    };
    // Values beyond a single wrap raise EConvertError, as do years 0 and 10000, and the text stays
    // unchanged.
    Show(dtDateTime, dtHourMinSec, "15-05-2005 10:20:30");
    for (const TCase& c : cases) {
        EXPECT_THROW(c.Writer(*Edit, c.Value), EConvertError) << c.Value;
        EXPECT_EQ(Edit->EditText(), "15-05-2005 10:20:30");
    }
}

TEST_F(DateTimeEdit, PartsOfTheOtherKindAreLeftAlone)
{
    // In time style the date parts read as 01-01-2000, writing them leaves the text alone, and
    // only the time parts count as stored; date style is the reverse.
    Show(dtTime, dtHourMinSec, "10:20:30");
    EXPECT_EQ(Edit->DateYear(), 2000);
    EXPECT_EQ(Edit->DateMonth(), 1);
    EXPECT_EQ(Edit->DateDay(), 1);
    Edit->SetDateYear(2005);
    EXPECT_EQ(Edit->EditText(), "10:20:30");
    EXPECT_FALSE(Edit->DateYearStored());
    EXPECT_TRUE(Edit->TimeHourStored());
    Show(dtDate, dtHourMinSec, "15-05-2005");
    Edit->SetTimeHour(5);
    EXPECT_EQ(Edit->EditText(), "15-05-2005");
    EXPECT_TRUE(Edit->DateYearStored());
    EXPECT_FALSE(Edit->TimeHourStored());
}

TEST_F(DateTimeEdit, OnlyDigitsAreTyped)
{
    Edit->SetSelStart(0);
    // Letters, signs and the dot are dropped; the 3 overwrites the first digit of 01, giving 31.
    TypeInto(Edit->NativeWidget(), "a+-.3");
    EXPECT_EQ(Edit->EditText(), "31-01-2000");
}

TEST_F(DateTimeEdit, DeleteOnTheWholeTextClearsWithAllowNone)
{
    // Delete clears the edit to none only when the whole text is selected; deleting part of it
    // leaves a value.
    Edit->SetAllowNone(true);
    Edit->SetSelStart(0);
    Edit->SetSelLength(3);
    PressKey(Edit->NativeWidget(), Qt::Key_Delete);
    EXPECT_FALSE(Edit->GetNone());
    Edit->SelectAll();
    PressKey(Edit->NativeWidget(), Qt::Key_Delete);
    EXPECT_TRUE(Edit->GetNone());
    EXPECT_EQ(Edit->EditText(), "");
    EXPECT_FALSE(Edit->DateYearStored());
    // Leaving keeps the empty edit empty.
    Other->SetFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Edit->GetNone());
}

TEST_F(DateTimeEdit, CtrlHomeShowsNow)
{
    // With "now" overridden, Ctrl+Home in date style shows its date, and Ctrl+PageDown in time
    // style shows its time.
    SetNowOverride([] { return 38487 + Seconds(14, 5, 0); }); // 15-05-2005 14:05
    PressKey(Edit->NativeWidget(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Edit->EditText(), "15-05-2005");
    Edit->SetStyle(dtTime);
    PressKey(Edit->NativeWidget(), Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(Edit->EditText(), "14:05:00");
}

TEST_F(DateTimeEdit, TheButtonEventReplacesTheDropDown)
{
    int clicks = 0;
    // With a handler set, F4 calls it instead of dropping down the popup.
    Edit->SetButtonShow(true);
    Edit->OnButtonClick = [&](TObject*) { ++clicks; };
    PressKey(Edit->NativeWidget(), Qt::Key_F4);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(Edit->DroppedDown());
}

TEST_F(DateTimeEdit, TheRightButtonOpensNoMenu)
{
    bool menuShown = false;
    // A menu that opened would run its own loop: note it and close it.
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menuShown = true;
            popup->close();
        }
    });
    // The event goes straight to the native widget, and processing events lets the timer above run
    // before the check.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), Edit->NativeWidget()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(Edit->NativeWidget(), &event);
    QCoreApplication::processEvents();
    EXPECT_FALSE(menuShown);
}

} // namespace
