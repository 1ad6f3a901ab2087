/*
 * Checks the round trip between a QWidget and a TWindowPlacement. Reading keeps the normal
 * rectangle while the window is maximised, writing applies the rectangle and then the show state,
 * and a rectangle that lies on no screen is moved into the primary screen's work area.
 */
#include "gui_application_environment.h"

#include "platform/forms/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A frame rectangle as a placement holds it: right and bottom exclusive.
TRect Exclusive(const QRect& R)
{
    // QRect's right and bottom are the last pixels inside, so adding one gives the exclusive edge:
    // 300 wide from x 100 has right 399, which becomes 400.
    return Rect(R.left(), R.top(), R.right() + 1, R.bottom() + 1);
}

TEST(WindowPlacement, TheNormalRectangleSurvivesMaximising)
{
    QWidget window;
    window.setGeometry(100, 50, 300, 200);
    window.show();
    // The frame is taken while the window is normal, so it can be compared after maximising.
    const TRect frame = Exclusive(window.frameGeometry());
    TWindowPlacement p = GetWindowPlacement(window);
    EXPECT_EQ(p.ShowCmd, SW_SHOWNORMAL);
    EXPECT_EQ(p.NormalPosition, frame);
    EXPECT_EQ(p.MinPosition, Point(-1, -1));
    EXPECT_EQ(p.MaxPosition, Point(-1, -1));

    window.setWindowState(Qt::WindowMaximized);
    p = GetWindowPlacement(window);
    EXPECT_EQ(p.ShowCmd, SW_SHOWMAXIMIZED);
    EXPECT_EQ(p.NormalPosition, frame);
}

TEST(WindowPlacement, SettingGivesTheRectangleAndTheState)
{
    QWidget window;
    window.show();
    TWindowPlacement p;
    p.ShowCmd = SW_HIDE;  // the rectangle only
    p.NormalPosition = Rect(20, 30, 220, 130);
    SetWindowPlacement(window, p);
    // Rect(20, 30, 220, 130) is exclusive, so the frame comes out 200 by 100.
    EXPECT_EQ(window.frameGeometry(), QRect(20, 30, 200, 100));
    EXPECT_FALSE(window.isMaximized());
    p.ShowCmd = SW_SHOWMAXIMIZED;
    SetWindowPlacement(window, p);
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(GetWindowPlacement(window).NormalPosition, Rect(20, 30, 220, 130));
}

TEST(WindowPlacement, ARectangleOnNoScreenMovesIntoTheNearestWorkArea)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    TWindowPlacement p;
    p.ShowCmd = SW_HIDE;
    p.NormalPosition = Bounds(area.right() + 5000, area.top() + 10, 100, 80);
    SetWindowPlacement(window, p);
    // The window is pulled back so its right edge meets the work area's right edge, and its top
    // stays 10 below the area's top.
    EXPECT_EQ(window.geometry(), QRect(area.right() + 1 - 100, area.top() + 10, 100, 80));
}

} // namespace
