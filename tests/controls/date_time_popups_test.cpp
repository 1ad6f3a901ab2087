/*
 * Tests the calendar and clock popups of TTimeEdit, first through their free layout functions and
 * then through mouse and key events on the open panels. The grid, menu and clock mappings are
 * checked with numbers, and the fixture pins the locale to ru_RU, the short date format to DMY
 * with ".", and "now" to 20-05-2005 09:30, so captions and "today" are fixed. Open sets the style
 * and the text and presses F4, and the panel kind follows the style: dates give a TDatePanel,
 * times a TTimePanel. Menus are answered by a scripted responder, timers by a manual service, and
 * painted panels are grabbed, saved under PicturePath and probed pixel by pixel.
 */
#include "gui_application_environment.h"

#include "edit_input.h"
#include "scripted_responder.h"
#include "test_folders.h"

#include "controls/edits/complex_edit_parts.h"
#include "controls/edits/date_panel.h"
#include "controls/edits/time_panel.h"
#include "platform/drawing/system_colors.h"
#include "platform/drawing/themes.h"
#include "platform/text/locale_format.h"
#include "platform/forms/menus.h"
#include "platform/system/system_info.h"
#include "platform/system/timers.h"

#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Serial day numbers worked out with Python's datetime:
// (date(y, m, d) - date(1899, 12, 30)).days.
constexpr double May15th2005 = 38487; // a Sunday; 01-05-2005 is a Sunday too
constexpr double Apr25th2005 = 38467; // the Monday before 01-05-2005
constexpr double Jun5th2005 = 38508;
constexpr double May20th2005 = 38492;

// Gives a fraction of a day; Hours(9, 30) is 570 / 1440.
double Hours(double hours, double minutes = 0)
{
    return (hours * 60 + minutes) / 1440;
}

// Sends a press and a release directly to the widget at a point in its own coordinates, without
// going through the event queue.
void Click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(widget->mapToGlobal(at)), button, button,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(widget->mapToGlobal(at)), button,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

TEST(Calendar, GridOfFifteenthOfMay2005)
{
    // The grid starts on the Monday before the first of the month, and its 42 cells end at first +
    // 41; the 0.75 time of day is ignored.
    const TDateTime first = CalendarFirstDate(May15th2005 + 0.75);
    EXPECT_EQ(first, Apr25th2005);
    EXPECT_EQ(first + 41, Jun5th2005);
    // The hot date: (x - 4) div 27 columns and (y - 16) div 15 rows on,
    // dividing toward zero, not limited to the grid.
    EXPECT_EQ(CalendarDateAt(first, 4, 16), first);
    // (63 - 4) / 27 = 2 columns and (68 - 16) / 15 = 3 rows give first + 2 + 21.
    EXPECT_EQ(CalendarDateAt(first, 4 + 27 * 2 + 5, 16 + 15 * 3 + 7), first + 2 + 21);
    // (0 - 4) / 27 and (10 - 16) / 15 both truncate to 0, so a point above and left of the grid
    // gives the first date.
    EXPECT_EQ(CalendarDateAt(first, 0, 10), first);
    // (200 - 4) / 27 = 7 and (110 - 16) / 15 = 6 give first + 7 + 42, past the last cell.
    EXPECT_EQ(CalendarDateAt(first, 200, 110), first + 7 + 42);
}

TEST(Calendar, MenuPlacesAndCaptions)
{
    // 12 plus 22 a month and 5 a separator above the checked month.
    EXPECT_EQ(MonthMenuOffset(1), 12);
    // Separators follow February, May, August and November (items 2, 6, 10 and 14 of the month
    // menu), so March has one above it and December four.
    EXPECT_EQ(MonthMenuOffset(3), 12 + 2 * 22 + 5);
    EXPECT_EQ(MonthMenuOffset(12), 12 + 11 * 22 + 4 * 5);
    // The "&" before the last digit gives each year item its accelerator.
    EXPECT_EQ(YearMenuCaption(2005), "200&5");
    EXPECT_EQ(YearMenuCaption(1999), "199&9");
}

TEST(Clock, CircularDayDistanceTable)
{
    // The distance goes the shorter way around the day: 0.1 to 0.9 is 0.2, not 0.8.
    const std::tuple<double, double, double> cases[] = {
        {0.1, 0.9, 0.2}, {0.9, 0.1, 0.2}, {0.2, 0.5, 0.3}, {0, 0.5, 0.5}, {0.25, 0.25, 0}, {0.95, 0, 0.05}};
    for (const auto& [a, b, distance] : cases)
        EXPECT_NEAR(CircularDayDistance(a, b), distance, 1e-12) << a << " " << b;
}

TEST(Clock, MouseMapping)
{
    // Straight right is 3 o'clock, straight up 12, straight down 6; the
    // half of the day nearer the value wins, the afternoon on a tie.
    struct TCase {
        double Value;
        int X, Y;
        double Expected;
    } cases[] = {
        {May15th2005 + Hours(14), 80, 50, May15th2005 + Hours(15)},
        {Hours(2), 80, 50, Hours(3)},
        {Hours(11), 50, 10, Hours(12)},
        {May15th2005 + Hours(23), 50, 10, May15th2005 + 1},
        {Hours(9), 50, 90, Hours(6)},
        {Hours(12), 50, 90, Hours(18)}, // 06:00 and 18:00 are as far: the afternoon
        {Hours(1), 20, 50, Hours(21)},
    };
    // The date part is kept and the nearer hour on the circular day wins: at 01:00, pointing at 9
    // o'clock gives 21:00, four hours back over midnight, rather than 09:00, eight ahead; at
    // 23:00, pointing at 12 gives the next midnight.
    for (const TCase& c : cases)
        EXPECT_NEAR(ClockTimeAt(c.Value, c.X, c.Y, 50, 50), c.Expected, 1e-9) << c.Value << " " << c.X << "," << c.Y;
}

class DateTimePopupsFixture : public ::testing::Test {
protected:
    // The fixed locale, date format and now make the month names, the "today" caption and the
    // highlighted day predictable; the button is shown so that F4 drops the popup down.
    void SetUp() override
    {
        SetDateLocaleOverride("ru_RU");
        SetShortDateFormatOverride(TShortDateFormat{"DMY", '.'});
        SetNowOverride([] { return May20th2005 + Hours(9, 30); });
        Form = new TForm(nullptr);
        Form->SetBounds(100, 100, 300, 200);
        Edit = new TTimeEdit(Form);
        Edit->SetParent(Form);
        Edit->SetBounds(10, 10, 160, 21);
        Edit->SetButtonShow(true);
        ShowWithFocus(*Form, *Edit);
    }
    // The overrides are cleared after the form is gone and its pending events are flushed.
    void TearDown() override
    {
        delete Form;
        QCoreApplication::processEvents();
        SetNowOverride(nullptr);
        SetShortDateFormatOverride(std::nullopt);
        SetDateLocaleOverride(std::nullopt);
    }
    void Open(TDateTimeStyle style, const std::string& text)
    {
        Edit->SetStyle(style);
        Edit->SetText(text);
        PressKey(Edit->NativeWidget(), Qt::Key_F4);
        ASSERT_TRUE(Edit->DroppedDown());
    }
    // dynamic_cast yields null when the open popup is of the other kind.
    TDatePanel* DatePanel() const { return dynamic_cast<TDatePanel*>(Edit->PopupControl()); }
    TTimePanel* TimePanel() const { return dynamic_cast<TTimePanel*>(Edit->PopupControl()); }

    TForm* Form = nullptr;
    TTimeEdit* Edit = nullptr;
};

using DateTimePopups = DateTimePopupsFixture;

// Splits the RGB value with red in the low byte and blue in bits 16 to 23.
QColor ColorOf(TColor color)
{
    const TColor rgb = ColorToRGB(color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TEST_F(DateTimePopups, TheCalendarShowsTheMonthOfTheValue)
{
    Open(dtDate, "15-05-2005");
    TDatePanel* panel = DatePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Width(), 206);
    EXPECT_EQ(panel->Height(), 153);
    EXPECT_EQ(panel->MonthLabel()->Caption(), "Май");
    EXPECT_EQ(panel->YearLabel()->Caption(), "2005 г.");
    EXPECT_EQ(panel->TodayLabel()->Caption(), "Сегодня: 20.05.2005");
    // The forms are repainted before grabbing so that the image shows the current state.
    Application()->RepaintAllForms();
    QImage calendar = panel->Calendar()->grab().toImage();
    calendar.save(PicturePath("date_calendar.png"));
    panel->grab().save(PicturePath("date_panel.png"));
    // 15-05-2005 is cell 20 of the grid (row 3, column 6); today, 20-05, is
    // cell 25 (row 4, column 4).
    EXPECT_EQ(calendar.pixelColor(27 * 6 + 5, 15 * 3 + 2), ColorOf(clActiveCaption));
    EXPECT_EQ(calendar.pixelColor(27 * 4 + 4, 15 * 4 + 7), QColor(Qt::red));
    EXPECT_EQ(calendar.pixelColor(27 * 4 + 6, 15 * 4 + 2), ColorOf(clWindow));
}

TEST_F(DateTimePopups, ReleasingOnANextMonthDayKeepsTheTimeAndCloses)
{
    Open(dtDateTime, "15-05-2005 10:20:30");
    TDateSelector* calendar = DatePanel()->Calendar();
    // (172 - 4) / 27 = 6 and (95 - 16) / 15 = 5 give cell 41, the last of the grid, 05-06-2005.
    const QPoint lastCell(27 * 6 + 10, 15 * 6 + 5);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(lastCell), QPointF(calendar->mapToGlobal(lastCell)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(calendar, &press);
    // The press only marks the hot date; the release takes it, keeps the time of day, and closes
    // once events are processed.
    EXPECT_EQ(calendar->HotDate(), Jun5th2005);
    calendar->grab().save(PicturePath("date_calendar_hot.png"));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(lastCell), QPointF(calendar->mapToGlobal(lastCell)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(calendar, &release);
    EXPECT_EQ(Edit->EditText(), "05-06-2005 10:20:30");
    QCoreApplication::processEvents();
    EXPECT_FALSE(Edit->DroppedDown());
}

TEST_F(DateTimePopups, ArrowsStepTheMonthAndTheYear)
{
    struct TCase {
        const char* Text;
        int Kind;
        const char* Expected;
        const char* Month;
        const char* Year;
    } cases[] = {
        {"31-01-2005", 1, "28-02-2005", "Февраль", "2005 г."}, {"15-12-2005", 1, "15-01-2006", "Январь", "2006 г."},
        {"15-01-2005", 0, "15-12-2004", "Декабрь", "2004 г."}, {"29-02-2008", 2, "28-02-2007", "Февраль", "2007 г."},
        {"15-05-2005", 3, "15-05-2006", "Май", "2006 г."},
    };
    // Kind 0 steps back a month, 1 forward a month, 2 back a year and 3 forward a year; the day is
    // held within the new month, and the panel stays open with its labels updated.
    for (const TCase& c : cases) {
        Open(dtDate, c.Text);
        TDatePanel* panel = DatePanel();
        Click(panel->StepButton(c.Kind), {5, 5});
        EXPECT_EQ(Edit->EditText(), c.Expected) << c.Text;
        EXPECT_TRUE(Edit->DroppedDown());
        EXPECT_EQ(panel->MonthLabel()->Caption(), c.Month);
        EXPECT_EQ(panel->YearLabel()->Caption(), c.Year);
        Edit->CloseUp(false);
    }
}

// The open calendar takes the keys, whichever way it was opened: the
// arrows move the day by one or by a week, Page Up and Page Down the month
// (the day kept within it), Return takes the day and Escape closes. Each
// key is clicked on the widget that has the focus, as the keyboard clicks
// it. The days are counted on a calendar by hand: 15-05-2005 + 2 + 7 is
// 24-05-2005; 03-03-2005 - 7 is 24-02-2005 (February 2005 has 28 days);
// 28-12-2005 + 7 is 04-01-2006.
TEST_F(DateTimePopups, TheOpenCalendarTakesTheKeys)
{
    enum TOpening { ByMouse, ByF4, ByAltDown };
    struct TCase {
        TDateTimeStyle Style;
        const char* Text;
        std::vector<Qt::Key> Keys;
        const char* Expected;
    };
    const TCase cases[] = {
        {dtDate, "15-05-2005", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return}, "24-05-2005"},
        {dtDate, "15-05-2005", {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_Return},
         "12-04-2005"},
        {dtDate, "31-01-2005", {Qt::Key_PageDown, Qt::Key_Return}, "28-02-2005"},
        {dtDate, "03-03-2005", {Qt::Key_Up, Qt::Key_Return}, "24-02-2005"},
        {dtDate, "28-12-2005", {Qt::Key_Down, Qt::Key_Escape}, "04-01-2006"},
        {dtDateTime, "15-05-2005 10:20:30", {Qt::Key_Right, Qt::Key_Return}, "16-05-2005 10:20:30"},
        {dtDate, "15-05-2005", {Qt::Key_Escape}, "15-05-2005"},
    };
    for (const TOpening opening : {ByMouse, ByF4, ByAltDown})
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(c.Text) + " opened " +
                         (opening == ByMouse ? "by the mouse" : opening == ByF4 ? "by F4" : "by Alt+Down"));
            Edit->SetStyle(c.Style);
            Edit->SetText(c.Text);
            // The popup is opened by clicking the edit's button or by F4 or Alt+Down sent to the
            // widget with the focus, as the keyboard would send them.
            if (opening == ByMouse)
                QTest::mouseClick(Edit->Button(), Qt::LeftButton);
            else
                QTest::keyClick(QApplication::focusWidget(), opening == ByF4 ? Qt::Key_F4 : Qt::Key_Down,
                                opening == ByF4 ? Qt::NoModifier : Qt::AltModifier);
            QCoreApplication::processEvents();
            ASSERT_TRUE(Edit->DroppedDown());
            for (const Qt::Key key : c.Keys) {
                ASSERT_TRUE(Edit->DroppedDown());
                // After opening, the focus may sit on the popup rather than the edit, so each key
                // goes to whichever widget holds the focus at that moment.
                QWidget* focused = QApplication::focusWidget();
                ASSERT_NE(focused, nullptr);
                QTest::keyClick(focused, key);
                QCoreApplication::processEvents();
            }
            // Arrow moves write the edit at once, so Escape after Down still leaves 04-01-2006.
            EXPECT_EQ(Edit->EditText(), c.Expected);
            EXPECT_FALSE(Edit->DroppedDown());
            EXPECT_TRUE(Form->isVisible());
            // Closing must give the focus back to the edit and leave the form visible.
            EXPECT_TRUE(Edit->NativeWidget()->hasFocus());
            Edit->CloseUp(false);
        }
}

TEST_F(DateTimePopups, TheYearMenuListsNineYears)
{
    // The responder takes the popup menu request and answers by choosing the item with the given
    // caption.
    TScriptedResponder responder;
    Open(dtDate, "29-02-2008");
    TDatePanel* panel = DatePanel();
    responder.Answers.push_back({mrOk, {{"Caption", "200&4"}}});
    panel->YearLabelClick(panel->YearLabel());
    ASSERT_EQ(responder.Requests.size(), 1u);
    EXPECT_EQ(responder.Requests[0].Kind, TModalKind::PopupMenu);
    // Nine years centred on the value: 2004 to 2012 around 2008, with 2008 as item 4, the checked
    // one.
    EXPECT_EQ(responder.Requests[0].Text, "2004\n2005\n2006\n2007\n2008\n2009\n2010\n2011\n2012\n");
    EXPECT_EQ(panel->YearMenu()->Items()->Items(0)->Caption(), "200&4");
    EXPECT_TRUE(panel->YearMenu()->Items()->Items(4)->Checked());
    EXPECT_FALSE(panel->YearMenu()->Items()->Items(3)->Checked());
    EXPECT_EQ(Edit->EditText(), "29-02-2004");
    Edit->SetText("29-02-2008");
    responder.Answers.push_back({mrOk, {{"Caption", "200&9"}}});
    panel->YearLabelClick(panel->YearLabel());
    // Choosing 2009 holds 29-02 at 28-02 and leaves the popup open with the new year caption.
    EXPECT_EQ(Edit->EditText(), "28-02-2009");
    EXPECT_EQ(panel->YearLabel()->Caption(), "2009 г.");
    EXPECT_TRUE(Edit->DroppedDown());
    Edit->SetText("15-05-2005");
    // An empty answer dismisses the menu; the list is centred on 2005 this time.
    responder.Answers.push_back({});
    panel->YearLabelClick(panel->YearLabel());
    EXPECT_EQ(responder.Requests.back().Text, "2001\n2002\n2003\n2004\n2005\n2006\n2007\n2008\n2009\n");
}

TEST_F(DateTimePopups, TheMonthMenuChecksTheMonth)
{
    TScriptedResponder responder;
    Open(dtDate, "31-05-2005");
    TDatePanel* panel = DatePanel();
    responder.Answers.push_back({mrOk, {{"Caption", "Апрель"}}});
    panel->MonthLabelClick(panel->MonthLabel());
    TMenuItem* items = panel->MonthMenu()->Items();
    // Twelve months plus four separators make 16 items.
    ASSERT_EQ(items->Count(), 16);
    for (int i : {2, 6, 10, 14})
        EXPECT_TRUE(items->Items(i)->IsLine()) << i;
    EXPECT_EQ(items->Items(0)->Caption(), "Январь");
    EXPECT_TRUE(items->Items(5)->Checked()); // 1, 2, -, 3, 4, 5
    EXPECT_EQ(items->Items(5)->Caption(), "Май");
    // Choosing April holds day 31 at 30.
    EXPECT_EQ(Edit->EditText(), "30-04-2005");
    EXPECT_EQ(panel->MonthLabel()->Caption(), "Апрель");
}

TEST_F(DateTimePopups, TodaySetsTodayAtMidnightAndCloses)
{
    Open(dtDateTime, "15-05-2005 10:20:30");
    Click(DatePanel()->TodayLabel(), {5, 5});
    // Today takes the date of the overridden now and sets the time to midnight.
    EXPECT_EQ(Edit->EditText(), "20-05-2005 00:00:00");
    QCoreApplication::processEvents();
    EXPECT_FALSE(Edit->DroppedDown());
}

TEST_F(DateTimePopups, TheClockFollowsTheMouse)
{
    Open(dtTime, "14:00:00");
    TTimePanel* panel = TimePanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Width(), 150);
    EXPECT_EQ(panel->Height(), 170);
    Application()->RepaintAllForms();
    TTimeSelector* clock = panel->Clock();
    QImage image = clock->grab().toImage();
    image.save(PicturePath("time_clock.png"));
    panel->grab().save(PicturePath("time_panel.png"));
    // Clock positions are measured from the centre of the clock widget.
    const int cx = clock->Width() / 2, cy = clock->Height() / 2;
    // At 14:00 the hour hand points to 2 o'clock (60 degrees from 12), the
    // minute hand to 12.
    EXPECT_EQ(image.pixelColor(cx + int(std::lround(20 * std::sin(M_PI / 3))),
                               cy - int(std::lround(20 * std::cos(M_PI / 3)))),
              QColor(51, 51, 51)); // 0.8 black over white
    const QPoint right(cx + 30, cy);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(right), QPointF(clock->mapToGlobal(right)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(clock, &press);
    // A press right of the centre points at 3 o'clock, and from 14:00 the afternoon half is
    // nearer, so 15:00.
    EXPECT_EQ(Edit->EditText(), "15:00:00");
    const QPoint up(cx, cy - 30);
    QMouseEvent move(QEvent::MouseMove, QPointF(up), QPointF(clock->mapToGlobal(up)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(clock, &move);
    // Dragging up points at 12, and from 15:00 noon is nearer than midnight; the release then
    // closes the popup.
    EXPECT_EQ(Edit->EditText(), "12:00:00");
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(up), QPointF(clock->mapToGlobal(up)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(clock, &release);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Edit->DroppedDown());
}

TEST_F(DateTimePopups, TheFirstHourButtonSetsEightAndCloses)
{
    Open(dtTime, "14:25:00");
    TTimePanel* panel = TimePanel();
    // Buttons 0 and 3 carry 8:00 and 20:00; clicking one sets that hour and closes.
    EXPECT_EQ(panel->HourButton(0)->Caption(), "8:00");
    EXPECT_EQ(panel->HourButton(3)->Caption(), "20:00");
    Click(panel->HourButton(0), {5, 5});
    EXPECT_EQ(Edit->EditText(), "08:00:00");
    EXPECT_FALSE(Edit->DroppedDown());
}

TEST_F(DateTimePopups, TheNowLabelTicksAndSetsNow)
{
    // Ticks come only from Advance, each advancing the clock shown by the elapsed milliseconds.
    TManualTimerService clock(1000, May20th2005 + Hours(9, 30));
    Open(dtTime, "14:25:00");
    TTimePanel* panel = TimePanel();
    EXPECT_EQ(panel->NowLabel()->Caption(), "Сейчас: 09:30:00");
    clock.Advance(1000);
    EXPECT_EQ(panel->NowLabel()->Caption(), "Сейчас: 09:30:01");
    clock.Advance(2000);
    EXPECT_EQ(panel->NowLabel()->Caption(), "Сейчас: 09:30:03");
    Click(panel->NowLabel(), {70, 5});
    // The click takes the time the label shows, 09:30:03, not the fixed now of 09:30.
    EXPECT_EQ(Edit->EditText(), "09:30:03");
    EXPECT_FALSE(Edit->DroppedDown());
}

} // namespace

namespace {

TEST_F(DateTimePopups, TheThemedLookShiftsTheLayout)
{
    // With themes on, the panel is narrower (198 against 206) and its children move; themes are
    // turned off again at the end.
    SetThemesEnabled(true);
    Open(dtDate, "15-05-2005");
    TDatePanel* calendar = DatePanel();
    EXPECT_EQ(calendar->Width(), 198);
    EXPECT_EQ(calendar->Calendar()->Left(), 4);
    EXPECT_EQ(calendar->YearLabel()->Left(), 124);
    EXPECT_EQ(calendar->StepButton(3)->Left(), 176);
    EXPECT_EQ(calendar->StepButton(3)->Width(), 15);
    Application()->RepaintAllForms();
    QImage image = calendar->grab().toImage();
    image.save(PicturePath("date_panel_themed.png"));
    // The labels are transparent: the header shows through around the text.
    const TPopupLabel* year = calendar->YearLabel();
    EXPECT_EQ(image.pixelColor(year->Left() + 1, year->Top() + 1), ColorOf(clActiveCaption));
    Edit->CloseUp(false);
    // The date popup is closed before the time one is opened, so that the clock layout can be
    // checked under the same theme.
    Open(dtTime, "10:10:00");
    TTimePanel* clock = TimePanel();
    EXPECT_EQ(clock->Clock()->Left(), 4);
    EXPECT_EQ(clock->Clock()->Width(), 142);
    EXPECT_EQ(clock->HourButton(1)->Left(), 40);
    Application()->RepaintAllForms();
    clock->grab().save(PicturePath("time_panel_themed.png"));
    SetThemesEnabled(false);
}

} // namespace
