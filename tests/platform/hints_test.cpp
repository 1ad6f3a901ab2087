/*
 * Tests tooltip hints on a form with two hinted controls, A and B, and a child Inner of A whose
 * ShowHint is off. The fixture's TManualTimerService drives the hint timers, so Clock.Advance
 * steps time exactly to each deadline. Enter and Leave send the mouse events that start and stop a
 * hint, and Shown reads the text the application has shown. TearDown clears OnShowHint and cancels
 * any hint, because the application is shared between tests.
 */
#include "gui_application_environment.h"

#include "platform/system/application.h"
#include "platform/forms/forms.h"
#include "platform/system/timers.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

class Hints : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form.SetClientSize(300, 200);
        A = new TWinControl(&Form);
        A->SetParent(&Form);
        A->SetBounds(10, 10, 100, 100);
        // The part before "|" is the short hint shown in the tooltip; the part after it is the
        // long hint for the status line.
        A->SetHint("Пункт|Подсказка в строке состояния");
        A->SetShowHint(true);
        Inner = new TWinControl(&Form);
        Inner->SetParent(A);
        Inner->SetBounds(10, 10, 50, 50);
        // Inner shows no hint of its own, so hovering it must fall back to A's hint.
        Inner->SetShowHint(false);
        B = new TWinControl(&Form);
        B->SetParent(&Form);
        B->SetBounds(150, 10, 100, 100);
        B->SetHint("Станция");
        B->SetShowHint(true);
        Form.Show();
    }

    void TearDown() override
    {
        Application()->OnShowHint = {};
        Application()->CancelHint();
    }

    static void Enter(QWidget* widget)
    {
        // Local, window and global positions; the tests only need the enter itself.
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(100, 100));
        QApplication::sendEvent(widget, &event);
    }

    static void Leave(QWidget* widget)
    {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(widget, &event);
    }

    static std::string Shown() { return Application()->ShownHint(); }

    // Declared first, so the clock is built before the form and outlives it.
    TManualTimerService Clock;
    TForm Form{nullptr};
    TWinControl* A = nullptr;
    TWinControl* Inner = nullptr;
    TWinControl* B = nullptr;
};

TEST_F(Hints, PausesComeFromTheSystemMetrics)
{
    EXPECT_EQ(Application()->HintPause, HintPause());
    EXPECT_EQ(Application()->HintShortPause, HintShortPause());
    EXPECT_EQ(Application()->HintHidePause, HintHidePause());
}

TEST_F(Hints, ShowAfterThePauseAndHideAfterTheHidePause)
{
    // The pauses come from system metrics, so the test steps to one tick before each deadline and
    // then across it.
    const uint32_t pause = uint32_t(Application()->HintPause);
    const uint32_t hide = uint32_t(Application()->HintHidePause);
    Enter(A);
    Clock.Advance(pause - 1);
    EXPECT_EQ(Shown(), "");
    Clock.Advance(1);
    EXPECT_EQ(Shown(), "Пункт");
    Clock.Advance(hide - 1);
    EXPECT_EQ(Shown(), "Пункт");
    Clock.Advance(1);
    EXPECT_EQ(Shown(), "");
    // Resting on the same control does not bring it back.
    Clock.Advance(pause * 3);
    EXPECT_EQ(Shown(), "");
}

TEST_F(Hints, TheNextControlWaitsOnlyTheShortPause)
{
    Enter(A);
    Clock.Advance(uint32_t(Application()->HintPause));
    ASSERT_EQ(Shown(), "Пункт");
    // Leaving hides the hint at once, and the next control then waits only the short pause.
    Leave(A);
    EXPECT_EQ(Shown(), "");
    Enter(B);
    Clock.Advance(uint32_t(Application()->HintShortPause) - 1);
    EXPECT_EQ(Shown(), "");
    Clock.Advance(1);
    EXPECT_EQ(Shown(), "Станция");
}

TEST_F(Hints, AChildWithoutHintsShowsItsParentsHint)
{
    Enter(Inner);
    Clock.Advance(uint32_t(Application()->HintPause));
    EXPECT_EQ(Shown(), "Пункт");
}

TEST_F(Hints, OnShowHintMayChangeOrRefuse)
{
    THintInfo seen;
    bool refuse = false;
    // The handler records the info as it arrives, then appends "!", recolours the hint and decides
    // whether to refuse.
    Application()->OnShowHint = [&](std::string& text, bool& canShow, THintInfo& info) {
        seen = info;
        text += "!";
        info.HintColor = clYellow;
        canShow = !refuse;
    };
    Enter(A);
    Clock.Advance(uint32_t(Application()->HintPause));
    EXPECT_EQ(Shown(), "Пункт!");
    // HintColor becomes the tooltip palette's base colour.
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(255, 255, 0));
    EXPECT_EQ(seen.HintControl, A);
    EXPECT_EQ(seen.HintStr, "Пункт");
    EXPECT_EQ(seen.HideTimeout, Application()->HintHidePause);
    // CursorRect is in A's client coordinates.
    EXPECT_EQ(seen.CursorRect, A->ClientRect());
    EXPECT_EQ(seen.HintPos.Y, 120);
    Leave(A);
    // A refusal still calls the handler, as HintControl becomes B, but nothing is shown.
    refuse = true;
    Enter(B);
    Clock.Advance(uint32_t(Application()->HintPause));
    EXPECT_EQ(seen.HintControl, B);
    EXPECT_EQ(Shown(), "");
}

TEST_F(Hints, AHintWiderThanItsMaximumWidthWrapsAtSpaces)
{
    const QFontMetrics metrics(QToolTip::font());
    int maxWidth = 0;
    // A maximum width of 0 means no wrapping.
    Application()->OnShowHint = [&](std::string& text, bool&, THintInfo& info) {
        text = "Пункт один два три";
        info.HintMaxWidth = maxWidth;
    };
    Enter(A);
    Clock.Advance(uint32_t(Application()->HintPause));
    EXPECT_EQ(QToolTip::text(), "Пункт один два три");
    Leave(A);
    // The width fits "Пункт один" exactly, so the break falls after it; the assert makes sure the
    // rest fits on one line.
    maxWidth = metrics.horizontalAdvance("Пункт один");
    ASSERT_LT(metrics.horizontalAdvance("два три"), maxWidth);
    Enter(A);
    Clock.Advance(uint32_t(Application()->HintPause));
    EXPECT_EQ(Shown(), "Пункт один два три");
    // Shown keeps the unwrapped text; only the tooltip's text gets the line breaks.
    EXPECT_EQ(QToolTip::text(), "Пункт один\nдва три");
    Leave(A);
    // A width of 1 is narrower than any word, so each word takes a line of its own and no word is
    // split.
    maxWidth = 1;
    Enter(A);
    Clock.Advance(uint32_t(Application()->HintPause));
    EXPECT_EQ(QToolTip::text(), "Пункт\nодин\nдва\nтри");
}

TEST_F(Hints, AHintWithAReshowTimeoutIsAskedForAgainWhileUp)
{
    int asked = 0;
    Application()->OnShowHint = [&](std::string& text, bool& canShow, THintInfo& info) {
        text = std::to_string(++asked);
        // With a reshow timeout of 300 the handler is asked again 300 ticks after each show.
        info.ReshowTimeout = 300;
        // The third call refuses.
        canShow = asked < 3;
    };
    Enter(A);
    Clock.Advance(uint32_t(Application()->HintPause));
    EXPECT_EQ(Shown(), "1");
    Clock.Advance(299);
    EXPECT_EQ(Shown(), "1");
    Clock.Advance(1);
    EXPECT_EQ(Shown(), "2");
    // Refused when asked again: the hint goes and is not asked for any more.
    Clock.Advance(300);
    EXPECT_EQ(Shown(), "");
    Clock.Advance(3000);
    EXPECT_EQ(asked, 3);
}

TEST_F(Hints, APressOrHintsOffShowNothing)
{
    Enter(A);
    // A press before the pause ends cancels the pending hint.
    Clock.Advance(100);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(100, 100), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(A, &press);
    Clock.Advance(uint32_t(Application()->HintPause) * 2);
    EXPECT_EQ(Shown(), "");

    // Turning hints off is application-wide, so they are turned back on at the end.
    Application()->SetShowHint(false);
    Enter(B);
    Clock.Advance(uint32_t(Application()->HintPause) * 2);
    EXPECT_EQ(Shown(), "");
    Application()->SetShowHint(true);
}

TEST_F(Hints, TheStatusLineHintFollowsTheMouse)
{
    // Start from an empty status hint so every change is counted.
    Application()->SetHint("");
    int changes = 0;
    Application()->OnHint = [&](TObject*) { ++changes; };
    Inner->SetShowHint(false);
    // The status line hint takes the long part of the parent's hint at once, without any pause.
    Enter(Inner);
    EXPECT_EQ(Application()->Hint(), "Подсказка в строке состояния");
    Enter(B);
    EXPECT_EQ(Application()->Hint(), "Станция");
    Enter(&Form);
    EXPECT_EQ(Application()->Hint(), "");
    // Three changes: entering Inner, B and the form.
    EXPECT_EQ(changes, 3);
    Application()->OnHint = {};
}

TEST(HintAtPoint, ShowsItsTextAtTheScreenPoint)
{
    // The point is in screen coordinates.
    ShowHintAt({120, 80}, "Текст подсказки");
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text().toStdString(), "Текст подсказки");
    QToolTip::hideText();
}

TEST(HintTexts, ShortAndLongParts)
{
    EXPECT_EQ(GetShortHint("Открыть|Открыть файл книги"), "Открыть");
    EXPECT_EQ(GetLongHint("Открыть|Открыть файл книги"), "Открыть файл книги");
    // Without a separator both parts are the whole string.
    EXPECT_EQ(GetShortHint("Открыть"), "Открыть");
    EXPECT_EQ(GetLongHint("Открыть"), "Открыть");
}

} // namespace
