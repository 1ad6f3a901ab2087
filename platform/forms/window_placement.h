#pragma once
// The placement of a top-level window as the program stores it: its show
// state and the rectangle it has when neither minimised nor maximised
// (its normal rectangle, frame included, right and bottom exclusive).
// Minimised and maximised positions are not kept by this window system:
// they read as -1 and are ignored when set.

#include "platform/drawing/point_rect.h"

#include <cstdint>

class QWidget;

// Show commands.
inline constexpr uint32_t SW_HIDE = 0;
inline constexpr uint32_t SW_SHOWNORMAL = 1;
inline constexpr uint32_t SW_SHOWMINIMIZED = 2;
inline constexpr uint32_t SW_SHOWMAXIMIZED = 3;
inline constexpr uint32_t SW_MINIMIZE = 6;
inline constexpr uint32_t SW_RESTORE = 9;

struct TWindowPlacement {
    uint32_t Flags = 0;
    uint32_t ShowCmd = SW_SHOWNORMAL;
    TPoint MinPosition{-1, -1};
    TPoint MaxPosition{-1, -1};
    TRect NormalPosition;
};

// The placement of Window: SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED or
// SW_SHOWNORMAL, and its normal rectangle.
TWindowPlacement GetWindowPlacement(const QWidget& Window);

// Notes the frame around Window's client area while the window is framed
// and neither minimised nor maximised: a window manager may frame a
// maximised window without side borders, and the normal rectangle is told
// with the frame the window has when it returns. Forms call it whenever
// they move or resize.
void NoteNormalFrame(QWidget& Window);

// The width Window's frame adds to its client area: the window manager's
// once it has framed the window, before that the side borders of a
// sizeable frame.
int FrameWidth(const QWidget& Window);

// Gives Window the normal rectangle of Placement (moved into the nearest
// screen's work area when it lies on no screen) and, unless the show
// command is SW_HIDE, the state it names.
void SetWindowPlacement(QWidget& Window, const TWindowPlacement& Placement);
