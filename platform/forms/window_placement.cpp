#include "platform/forms/window_placement.h"

#include "platform/drawing/system_metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

// Width and height the frame adds to the client area (none before the
// window has been shown with a frame).
QSize FrameExtra(const QWidget& Window)
{
    return Window.frameGeometry().size() - Window.geometry().size();
}

// The frame around the client area: the top-left offset of the client area
// within the frame and the size the frame adds.
struct TFrame {
    QPoint Offset;
    QSize Extra;
};

TFrame CurrentFrame(const QWidget& Window)
{
    return {Window.geometry().topLeft() - Window.frameGeometry().topLeft(), FrameExtra(Window)};
}

constexpr const char* NormalFrameProperty = "kelvoNormalFrame";

bool InNormalState(const QWidget& Window)
{
    return !(Window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// The smallest distance between R and the screen area A (0 when they meet).
long long Distance(const QRect& R, const QRect& A)
{
    const long long dx = std::max({0, A.left() - R.right(), R.left() - A.right()});
    const long long dy = std::max({0, A.top() - R.bottom(), R.top() - A.bottom()});
    return dx * dx + dy * dy;
}

// R itself when it meets a screen, else R moved into the work area of the
// nearest screen (as far as it fits).
QRect OnScreen(QRect R)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return R;
    long long best = std::numeric_limits<long long>::max();
    QRect area;
    for (const QScreen* screen : screens) {
        if (screen->geometry().intersects(R))
            return R;
        if (const long long d = Distance(R, screen->geometry()); d < best) {
            best = d;
            area = screen->availableGeometry();
        }
    }
    R.moveLeft(std::max(area.left(), std::min(R.left(), area.right() + 1 - R.width())));
    R.moveTop(std::max(area.top(), std::min(R.top(), area.bottom() + 1 - R.height())));
    return R;
}

} // namespace

TWindowPlacement GetWindowPlacement(const QWidget& Window)
{
    TWindowPlacement placement;
    if (Window.isMinimized())
        placement.ShowCmd = SW_SHOWMINIMIZED;
    else if (Window.isMaximized())
        placement.ShowCmd = SW_SHOWMAXIMIZED;
    const QRect normal = Window.normalGeometry().isValid() ? Window.normalGeometry() : Window.geometry();
    TFrame frame = CurrentFrame(Window);
    if (const QVariant noted = Window.property(NormalFrameProperty); !InNormalState(Window) && noted.isValid()) {
        const QRect r = noted.toRect();
        frame = {r.topLeft(), r.size()};
    }
    placement.NormalPosition = Bounds(normal.x() - frame.Offset.x(), normal.y() - frame.Offset.y(),
                                      normal.width() + frame.Extra.width(), normal.height() + frame.Extra.height());
    return placement;
}

void NoteNormalFrame(QWidget& Window)
{
    const TFrame frame = CurrentFrame(Window);
    if (InNormalState(Window) && !frame.Extra.isEmpty())
        Window.setProperty(NormalFrameProperty, QRect(frame.Offset, frame.Extra));
}

int FrameWidth(const QWidget& Window)
{
    const int framed = FrameExtra(Window).width();
    return framed > 0 ? framed : 2 * GetSystemMetrics(SM_CXSIZEFRAME);
}

void SetWindowPlacement(QWidget& Window, const TWindowPlacement& Placement)
{
    const TRect& r = Placement.NormalPosition;
    const QRect frame = OnScreen(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
    if (Window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        Window.setWindowState(Qt::WindowNoState);
    const QSize extra = FrameExtra(Window);
    Window.move(frame.topLeft());  // a window's position includes its frame
    Window.resize(frame.size() - extra);
    switch (Placement.ShowCmd) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        Window.setWindowState(Qt::WindowMinimized);
        break;
    case SW_SHOWMAXIMIZED:
        Window.setWindowState(Qt::WindowMaximized);
        break;
    default:
        break;
    }
}
