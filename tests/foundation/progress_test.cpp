/*
 * Drives the progress facility through its hooks and checks what it reports: the positions shown,
 * begin and end events, idle calls, Escape queries, abort exceptions, the screen cursor and the
 * texts of the abort form. The Progress fixture swaps the tick count, the current time, the async
 * key state and the front-window test for its own fields. Time therefore passes, and Escape is
 * down, only when a test changes Tick, Clock, EscapeDown or InFront. The hooks record into Events,
 * Shown and Idles, and TearDown puts back the hooks and overrides that tests set, so one test's
 * state does not reach the next.
 */
#include "foundation/progress.h"
#include "foundation/progress_abort_form.h"

#include "gui_application_environment.h"

#include "platform/system/application.h"
#include "platform/system/key_state.h"
#include "platform/text/locale_format.h"
#include "platform/forms/modal_responder.h"
#include "platform/system/screen_cursor.h"
#include "platform/system/system_info.h"
#include "platform/system/virtual_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// TDateTime counts in days, so SecondsPerDay turns seconds into the day fractions that are added
// to Clock and Start.
constexpr TDateTime Start = 45000.5;  // any moment
constexpr double SecondsPerDay = 86400;

// Collects what the facility tells the window, on a clock and a key state
// that change only when the test changes them.
class Progress : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The lambdas capture this, so the facility sees a change to Tick or Clock at its next
        // call.
        SetTickCountOverride([this] { return Tick; });
        SetNowOverride([this] { return Clock; });
        ProgressHooks().OnBegin = [this](int32_t max, const std::string& caption, bool) {
            Events.push_back("begin " + std::to_string(max) + " " + caption);
        };
        ProgressHooks().OnEnd = [this] { Events.push_back("end"); };
        ProgressHooks().OnPosition = [this](int32_t position) { Shown.push_back(position); };
        ProgressHooks().OnIdle = [this] { ++Idles; };
        SetAsyncKeyStateOverride([this](uint16_t key) { return key == VK_ESCAPE && EscapeDown; });
        SetApplicationInFrontOverride([this] { return InFront; });
    }
    void TearDown() override
    {
        // TProgressHooks{} leaves OnAbortQuery empty, so the default query is installed again
        // after the reset.
        SetProgressAbortEnabled(false);
        ProgressHooks() = TProgressHooks{};
        ProgressHooks().OnAbortQuery = DefaultProgressAbortQuery;
        SetAsyncKeyStateOverride({});
        SetApplicationInFrontOverride({});
        SetModalResponder({});
        SetTickCountOverride({});
        SetNowOverride({});
    }

    // Only differences between ticks matter; the starting value is arbitrary.
    uint32_t Tick = 5000;
    TDateTime Clock = Start;
    bool EscapeDown = false;
    bool InFront = true;
    std::vector<std::string> Events;
    std::vector<int32_t> Shown;
    int Idles = 0;
};

struct TShownCase {
    const char* Name;
    std::function<void()> Run;
    std::vector<int32_t> Shown;
};

// All cases run on one fixture in order; Shown is cleared for each case while Events keeps
// growing.
TEST_F(Progress, ShowsPositionsAsTheEdgeCasesSay)
{
    const std::vector<TShownCase> cases = {
        {"granule of Max div Steps; 0 counts as shown",
         [] {
             // The granule is 100 / 10 = 10 and Tick never moves, so only a full granule shows: 1
             // to 9 stay hidden, and 10 is the first shown because 0 counts as already shown.
             BeginProgress(100, "", 10);
             for (int i = 0; i <= 100; ++i)
                 SetProgress(i);
             EndProgress();
         },
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {"Steps 0 shows every call, clamped",
         [] {
             // Steps 0 shows every call; 150 is clamped to Max 100 and -5 to 0.
             BeginProgress(100, "", 0);
             for (const int32_t position : {0, 1, 150, -5})
                 SetProgress(position);
             EndProgress();
         },
         {0, 1, 100, 0}},
        {"a nested operation of Max 9 in the sub-range 50 .. 70",
         [] {
             BeginProgress(100, "", 0);
             // The list maps the nested positions as if the range were 21 wide and the operation
             // 10 positions long: 5 gives 5 × 21 / 10 = 10.5, taken to even as 10, so 60; 9 gives
             // 18.9, so 19 and thus 69. BeginProgressRange shows 50, and the nested EndProgress
             // and EndProgressRange each show 70.
             BeginProgressRange(50, 70);
             BeginProgress(9, "", 0);
             for (const int32_t position : {0, 5, 9})
                 SetProgress(position);
             EndProgress();
             EndProgressRange();
             EndProgress();
         },
         {50, 50, 60, 69, 70, 70}},
        {"a reversed sub-range is one position",
         [] {
             BeginProgress(100, "", 0);
             // Range 80 .. 60 counts as one position wide, so every nested position lands on 80.
             BeginProgressRange(80, 60);
             BeginProgress(10, "", 0);
             SetProgress(5);  // 5 / 11 of one position
             EndProgress();
             EndProgressRange();
             EndProgress();
         },
         {80, 80, 80, 80}},
        {"ties map to even: 1 of 0 .. 1 onto 0 .. 4 is 2.5",
         [] {
             // 1 of 2 positions onto a width of 5 is 2.5, taken to even as 2; the step of -1 goes
             // back to 0, and the two ends each show 4.
             BeginProgress(10, "", 0);
             BeginProgressRange(0, 4);
             BeginProgress(1, "", 0);
             SetProgress(1);
             StepProgress(-1);
             EndProgress();
             EndProgressRange();
             EndProgress();
         },
         {0, 2, 0, 4, 4}},
        {"nested levels outside a sub-range are ignored",
         [] {
             // Without a sub-range, the inner level's Set and Step show nothing. After it ends, 20
             // is clamped to 10, and the step of -3 starts from that 10, giving 7.
             BeginProgress(10, "", 0);
             BeginProgress(1000, "", 0);
             SetProgress(5);
             StepProgress(1);
             EndProgress();
             SetProgress(20);
             StepProgress(-3);
             EndProgress();
             EndProgress();
         },
         {10, 7}},
    };
    for (const TShownCase& c : cases) {
        Shown.clear();
        c.Run();
        EXPECT_EQ(Shown, c.Shown) << c.Name;
    }
    // The first case's caption is empty, so the event ends with the space.
    EXPECT_EQ(Events.front(), "begin 100 ");
}

TEST_F(Progress, IdlesAfterMoreThan100Milliseconds)
{
    // With Tick fixed, position 1 of a 100 granule is too small to show.
    BeginProgress(1000, "", 10);  // granule 100
    SetProgress(1);               // less than a granule, no time passed: hidden
    Tick += 100;
    SetProgress(2);  // 100 ms since the start: shown, but no idle call yet
    EXPECT_EQ(Idles, 0);
    EXPECT_EQ(Shown, (std::vector<int32_t>{2}));
    // Now 101 ms have passed since the start, which is more than 100, so the idle call comes.
    Tick += 1;
    SetProgress(3);  // the idle call restarts the clock, so a short advance stays hidden
    EXPECT_EQ(Idles, 1);
    // Tick is 5202, 101 ms after the idle at 5101, so a second idle comes and position 4 still
    // stays hidden.
    Tick += 101;
    SetProgress(4);
    EXPECT_EQ(Idles, 2);
    EndProgress();
    // EndProgress adds no position.
    EXPECT_EQ(Shown, (std::vector<int32_t>{2}));
}

TEST_F(Progress, EscapeCountsOnlyInFrontAndWhileInterruptingIsEnabled)
{
    int queries = 0;
    ProgressHooks().OnAbortQuery = [&] { ++queries; };
    BeginProgress(10, "", 0);
    EscapeDown = true;
    SetProgress(1);  // interrupting is not enabled
    InFront = false;
    SetProgressAbortEnabled(true);
    SetProgress(2);  // another program's window is in front
    InFront = true;
    EXPECT_EQ(queries, 0);
    // Only with interrupting enabled, Escape down and this program in front is OnAbortQuery
    // called; it returns normally here, so the operation goes on.
    SetProgress(3);
    EXPECT_EQ(queries, 1);
    EndProgress();
}

// The key table as real key events feed it: an Escape that closed an edit
// before the operation began asks nothing; one pressed while it runs, seen
// when the operation next lets events through, asks.
TEST_F(Progress, OnlyAnEscapePressedDuringTheOperationAsks)
{
    // Clearing the override makes the facility read the key table that Qt key events fill.
    SetAsyncKeyStateOverride({});
    QWidget edit;
    const auto escape = [](QEvent::Type type) { return new QKeyEvent(type, Qt::Key_Escape, Qt::NoModifier); };
    int queries = 0;
    ProgressHooks().OnAbortQuery = [&] { ++queries; };
    SetProgressAbortEnabled(true);
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        const std::unique_ptr<QKeyEvent> event(escape(type));
        // sendEvent delivers at once, before the operation begins, so this Escape must not count.
        QApplication::sendEvent(&edit, event.get());
    }
    BeginProgress(10, "Экспорт", 0);
    SetProgress(1);
    EXPECT_EQ(queries, 0);
    // Posted events wait in the queue until the operation lets events through.
    QCoreApplication::postEvent(&edit, escape(QEvent::KeyPress));
    QCoreApplication::postEvent(&edit, escape(QEvent::KeyRelease));
    // Passing the 100 ms mark lets SetProgress(2) take in the queued press, which then asks once.
    Tick += 101;
    SetProgress(2);
    EndProgress();
    EXPECT_EQ(queries, 1);
    // The recorded Escape would otherwise stay in the key table for later tests.
    ClearKeyState();
}

TEST_F(Progress, TheAnswerDecidesWhetherTheOperationGoesOn)
{
    struct TAnswerCase {
        TModalResult Answer;
        const char* Outcome;
    };
    for (const TAnswerCase& c : {TAnswerCase{mrNo, "goes on"}, TAnswerCase{mrYes, "current"},
                                 TAnswerCase{mrAll, "all"}}) {
        std::string question;
        // The responder keeps the question text and gives this case's answer without showing a
        // window.
        SetModalResponder([&](const TModalRequest& request) {
            question = request.Text;
            return TModalAnswer{c.Answer, {}};
        });
        std::string outcome = "goes on";
        SetProgressAbortEnabled(true);
        EscapeDown = true;
        BeginProgress(10, "Сохранение", 0);
        // The exception type tells the outcome: mrNo raises nothing, mrYes raises
        // EProgressAbortCur, and mrAll raises EProgressAbortAll.
        try {
            SetProgress(4);
        } catch (const EProgressAbortAll& e) {
            outcome = "all";
            EXPECT_STREQ(e.what(), "Операция прервана");
        } catch (const EProgressAbortCur& e) {
            outcome = "current";
            EXPECT_STREQ(e.what(), "Операция прервана");
        }
        // EndProgress runs whatever the answer, so each pass leaves no open level behind.
        EndProgress();
        EXPECT_EQ(question, "Прервать выполнение операции?");
        EXPECT_EQ(outcome, c.Outcome);
    }
}

TEST_F(Progress, TheCursorComesBackWhenTheOperationEndsInCleanup)
{
    // The test starts from the default cursor; BeginProgress must change it to the hourglass.
    ASSERT_EQ(GetScreenCursor(), crDefault);
    ProgressHooks().OnAbortQuery = [] { throw EProgressAbortCur(); };
    SetProgressAbortEnabled(true);
    try {
        BeginProgress(10, "", 0);
        EXPECT_EQ(GetScreenCursor(), crHourGlass);
        // The abort is requested while EscapeDown stays false, and the query hook throws on the
        // next SetProgress.
        RequestProgressAbort();
        SetProgress(1);
        ADD_FAILURE() << "the operation was not interrupted";
    } catch (const EProgressAbort&) {
        // Ending the operation in the handler is what brings the default cursor back.
        EndProgress();
    }
    EXPECT_EQ(GetScreenCursor(), crDefault);
}

TEST_F(Progress, AbortFormTextsTellDoneTakenAndStillToGo)
{
    // The separator is fixed so that "40,0%" does not depend on the machine's locale.
    SetDecimalSeparatorOverride(",");
    Clock = Start + 83.456 / SecondsPerDay;
    const TProgressAbortFormTexts texts = ProgressAbortFormTexts("Расчёт", false, Start, 40);
    EXPECT_EQ(texts.Caption, "Расчёт");
    EXPECT_EQ(texts.Complete, "40,0%");
    // Tenths are cut, not rounded: 23.456 s shows as 23.4.
    EXPECT_EQ(texts.Time, "0:01:23.4 с");
    // (100 / 40 - 1) x 83.456 s = 125.184 s
    EXPECT_EQ(texts.TimeRest, "0:02:05.1 с");
    // At 0 percent, or at one too small to divide by, the remaining time is left empty.
    EXPECT_EQ(ProgressAbortFormTexts("", false, Start, 0).TimeRest, "");
    EXPECT_EQ(ProgressAbortFormTexts("", false, Start, 1e-300).TimeRest, "");
    // The hour is the hour within the day.
    Clock = Start + 1 + 3723.25 / SecondsPerDay;
    // One day plus 3723.25 s shows as 1:02:03.2, so the whole day is dropped.
    EXPECT_EQ(ProgressAbortFormTexts("", false, Start, 100).Time, "1:02:03.2 с");
    // The override is cleared here because TearDown does not reset it.
    SetDecimalSeparatorOverride(std::nullopt);
}

TEST_F(Progress, AnInstalledDialogGetsTheTexts)
{
    TProgressAbortFormTexts seen;
    // The previous hook is kept so that it can be put back after the test.
    const TProgressAbortFormHook previous = SetProgressAbortFormHook([&](const TProgressAbortFormTexts& texts) {
        seen = texts;
        return mrNo;
    });
    // Clock is set before BeginProgress, so the operation begins at that moment and Time is zero.
    Clock = Start + 1.0 / SecondsPerDay;
    BeginProgress(8, "Импорт", 0);
    SetProgressAbortEnabled(true);
    EscapeDown = true;
    SetProgress(2);
    EndProgress();
    SetProgressAbortFormHook(previous);
    EXPECT_EQ(seen.Caption, "Импорт");
    EXPECT_FALSE(seen.ShowAbortAll);
    EXPECT_EQ(seen.Time, "0:00:00.0 с");  // begun at the same moment
    // 2 of 8 is 25 percent; only the digits are compared, so the decimal separator does not
    // matter.
    EXPECT_EQ(seen.Complete.substr(0, 2), "25");
}

} // namespace
