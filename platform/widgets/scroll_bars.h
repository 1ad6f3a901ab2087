#pragma once
// The scroll bars of a windowed control, with the window system's
// semantics: a range, a page and a position that the program sets
// (SetScrollInfo clamps them) and a bar that reports the user's actions as
// WM_HSCROLL / WM_VSCROLL messages with SB_ codes to the control's message
// handler, leaving the position to the program. Visible bars take their
// room from the client area.

#include "platform/drawing/point_rect.h"

#include <QSize>

#include <cstdint>

class TWinControl;

inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;
inline constexpr int SB_BOTH = 3;

// The low word of the WParam of WM_HSCROLL / WM_VSCROLL; the high word
// holds the position for SB_THUMBPOSITION and SB_THUMBTRACK.
inline constexpr int SB_LINEUP = 0;
inline constexpr int SB_LINELEFT = 0;
inline constexpr int SB_LINEDOWN = 1;
inline constexpr int SB_LINERIGHT = 1;
inline constexpr int SB_PAGEUP = 2;
inline constexpr int SB_PAGELEFT = 2;
inline constexpr int SB_PAGEDOWN = 3;
inline constexpr int SB_PAGERIGHT = 3;
inline constexpr int SB_THUMBPOSITION = 4;
inline constexpr int SB_THUMBTRACK = 5;
inline constexpr int SB_TOP = 6;
inline constexpr int SB_BOTTOM = 7;
inline constexpr int SB_ENDSCROLL = 8;

inline constexpr uint32_t SIF_RANGE = 0x01;
inline constexpr uint32_t SIF_PAGE = 0x02;
inline constexpr uint32_t SIF_POS = 0x04;
inline constexpr uint32_t SIF_DISABLENOSCROLL = 0x08;
inline constexpr uint32_t SIF_TRACKPOS = 0x10;
inline constexpr uint32_t SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct TScrollInfo {
    uint32_t fMask = 0;
    int nMin = 0;
    int nMax = 0;
    uint32_t nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

// Hit-test answers.
inline constexpr int HTNOWHERE = 0;
inline constexpr int HTCLIENT = 1;
inline constexpr int HTGROWBOX = 4;
inline constexpr int HTSIZE = HTGROWBOX;
inline constexpr int HTHSCROLL = 6;
inline constexpr int HTVSCROLL = 7;

// Sets the parts of Info that its mask names; the page is kept within the
// range size and the position within Min..Max - max(Page - 1, 0). A bar
// whose page covers its range disappears, or stays disabled with
// SIF_DISABLENOSCROLL. Returns the new position.
int SetScrollInfo(TWinControl* Control, int Bar, const TScrollInfo& Info, bool Redraw = true);

// Fills the parts of Info that its mask names; false for a control without
// that bar's information.
bool GetScrollInfo(TWinControl* Control, int Bar, TScrollInfo& Info);

int GetScrollPos(TWinControl* Control, int Bar);
int SetScrollPos(TWinControl* Control, int Bar, int Pos, bool Redraw = true);

// Whether the bar is shown now.
bool ScrollBarVisible(TWinControl* Control, int Bar);

// What lies at Point (window coordinates): the client area, a bar or the
// size box between two bars.
int ScrollBarHitTest(TWinControl* Control, TPoint Point);

// The width of the vertical bar and the height of the horizontal one, 0
// for a hidden bar.
QSize ScrollBarsExtent(const TWinControl* Control);

// A bar's rectangle and its thumb's, in window coordinates; empty when the
// bar is hidden.
TRect ScrollBarRect(TWinControl* Control, int Bar);
TRect ScrollBarThumbRect(TWinControl* Control, int Bar);
