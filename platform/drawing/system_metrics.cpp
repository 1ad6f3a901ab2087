/*
 * Answers the window system's size and setting queries from Qt where it can. Screen rectangles
 * come from the primary QScreen, some sizes from the running QStyle's pixel metrics, and wheel and
 * double-click settings from QStyleHints. Fixed classic numbers cover the rest, and also any query
 * made when no application of the needed kind runs. Two function-local statics hold the screen and
 * work-area overrides set by SetScreenRectOverride. GetSystemMetrics derives its screen sizes from
 * ScreenRect and WorkAreaRect, so the overrides reach it as well.
 */
#include "platform/drawing/system_metrics.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>

namespace {

// Empty means the real screen is used; the work area falls back on this override too.
std::optional<TRect>& ScreenOverride()
{
    static std::optional<TRect> rect;
    return rect;
}

std::optional<TRect>& WorkAreaOverride()
{
    static std::optional<TRect> rect;
    return rect;
}

// A style exists only under a widgets QApplication, so a plain QGuiApplication gets null here and
// the classic metrics are used.
QStyle* RunningStyle()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
}

QScreen* PrimaryScreen()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

// QRect's right and bottom are inclusive, while TRect's are exclusive. For example, QRect(0, 0,
// 1920, 1080) has right 1919 and becomes {0, 0, 1920, 1080}.
TRect FromQRect(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }

// The style's value of Metric, else the classic one.
int StyleMetric(QStyle::PixelMetric Metric, int Classic)
{
    const QStyle* style = RunningStyle();
    return style ? style->pixelMetric(Metric) : Classic;
}

}  // namespace

TRect ScreenRect()
{
    if (ScreenOverride())
        return *ScreenOverride();
    const QScreen* screen = PrimaryScreen();
    // Without a screen the size is the classic 1024 by 768.
    return screen ? FromQRect(screen->geometry()) : TRect{0, 0, 1024, 768};
}

TRect WorkAreaRect()
{
    if (WorkAreaOverride())
        return *WorkAreaOverride();
    // With only the screen overridden, the work area is the whole overridden screen, so one
    // override moves both.
    if (ScreenOverride())
        return *ScreenOverride();
    const QScreen* screen = PrimaryScreen();
    // Without a screen, and with no override at this point, ScreenRect returns the classic 1024 by
    // 768.
    return screen ? FromQRect(screen->availableGeometry()) : ScreenRect();
}

void SetScreenRectOverride(std::optional<TRect> Screen, std::optional<TRect> WorkArea)
{
    ScreenOverride() = Screen;
    WorkAreaOverride() = WorkArea;
}

int GetSystemMetrics(int Index)
{
    switch (Index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN: return ScreenRect().Width();
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN: return ScreenRect().Height();
    case SM_XVIRTUALSCREEN: return ScreenRect().Left;
    case SM_YVIRTUALSCREEN: return ScreenRect().Top;
    case SM_CXFULLSCREEN: return WorkAreaRect().Width();
    // The caption height is taken off through a recursive call. Classically the work area is 768
    // and the caption 18 + 1, giving 749.
    case SM_CYFULLSCREEN: return WorkAreaRect().Height() - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return StyleMetric(QStyle::PM_ScrollBarExtent, 16);
    // The caption is one pixel taller than the style's title bar, so the classic caption is 19.
    case SM_CYCAPTION: return StyleMetric(QStyle::PM_TitleBarHeight, 18) + 1;
    case SM_CYSMCAPTION: return 16;
    case SM_CXSIZE:
    case SM_CYSIZE: return StyleMetric(QStyle::PM_TitleBarHeight, 18);
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXFIXEDFRAME:
    case SM_CYFIXEDFRAME: return 3;
    case SM_CXSIZEFRAME:
    case SM_CYSIZEFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return StyleMetric(QStyle::PM_SmallIconSize, 16);
    case SM_CYMENU: return 19;
    case SM_CXMENUCHECK:
    case SM_CYMENUCHECK: return 13;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK:
    case SM_CXDRAG:
    case SM_CYDRAG: return 4;
    case SM_SWAPBUTTON: return 0;
    case SM_MOUSEWHEELPRESENT:
    case SM_CMONITORS: return 1;
    // Unlisted indices give 0, so a caller cannot tell an unknown index from a real zero.
    default: return 0;
    }
}

int WheelScrollLines()
{
    // Style hints need a QGuiApplication; without one, a wheel notch scrolls 3 lines.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::styleHints()->wheelScrollLines()
               : 3;
}

int HintPause() { return 500; }
int HintShortPause() { return 50; }
int HintHidePause() { return 2500; }

int DoubleClickTime()
{
    // Without a QGuiApplication, the double-click interval is the classic 500 ms.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::styleHints()->mouseDoubleClickInterval()
               : 500;
}

bool MenuAnimation() { return false; }
