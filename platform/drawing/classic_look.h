#pragma once
// The classic look: three-dimensional edges, the dotted focus rectangle and
// the standard frame controls (check boxes, radio buttons, push buttons,
// scroll arrows, the combo button, menu marks and the size grip), drawn in
// code in the system colours.

#include "platform/drawing/device_context.h"

// Edges: an outer and an inner border, each raised or sunken.
inline constexpr unsigned BDR_RAISEDOUTER = 0x1;
inline constexpr unsigned BDR_SUNKENOUTER = 0x2;
inline constexpr unsigned BDR_RAISEDINNER = 0x4;
inline constexpr unsigned BDR_SUNKENINNER = 0x8;
inline constexpr unsigned BDR_OUTER = BDR_RAISEDOUTER | BDR_SUNKENOUTER;
inline constexpr unsigned BDR_INNER = BDR_RAISEDINNER | BDR_SUNKENINNER;
inline constexpr unsigned BDR_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr unsigned BDR_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr unsigned EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr unsigned EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr unsigned EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr unsigned EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;

// Which sides to draw, and how.
inline constexpr unsigned BF_LEFT = 0x1;
inline constexpr unsigned BF_TOP = 0x2;
inline constexpr unsigned BF_RIGHT = 0x4;
inline constexpr unsigned BF_BOTTOM = 0x8;
inline constexpr unsigned BF_TOPLEFT = BF_TOP | BF_LEFT;
inline constexpr unsigned BF_TOPRIGHT = BF_TOP | BF_RIGHT;
inline constexpr unsigned BF_BOTTOMLEFT = BF_BOTTOM | BF_LEFT;
inline constexpr unsigned BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
inline constexpr unsigned BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
inline constexpr unsigned BF_MIDDLE = 0x800;   // fill the inside with the button face
inline constexpr unsigned BF_SOFT = 0x1000;    // the lighter highlight on raised borders
inline constexpr unsigned BF_ADJUST = 0x2000;  // shrink the rectangle by what was drawn
inline constexpr unsigned BF_FLAT = 0x4000;    // shadow outline instead of the 3-D look
inline constexpr unsigned BF_MONO = 0x8000;    // window-frame outline instead of the 3-D look

// Draws the borders of Edge on the sides Flags names, each border one pixel:
// light colours above and left of raised borders, dark ones below and
// right (the other way round for sunken ones). The outer border uses the
// 3-D light and dark shadow (button shadow and highlight when sunken), the
// inner the button highlight and shadow (dark shadow and 3-D light when
// sunken). False for the diagonal borders, which are not drawn.
bool DrawEdge(HDC DC, TRect& Rect, unsigned Edge, unsigned Flags);

// Inverts pixel (x, y) of the one-pixel frame of Rect exactly when x + y is
// even in device pixels, so a second call restores the frame.
bool DrawFocusRect(HDC DC, const TRect& Rect);

inline constexpr unsigned DFC_CAPTION = 1;
inline constexpr unsigned DFC_MENU = 2;
inline constexpr unsigned DFC_SCROLL = 3;
inline constexpr unsigned DFC_BUTTON = 4;

inline constexpr unsigned DFCS_BUTTONCHECK = 0x0;
inline constexpr unsigned DFCS_BUTTONRADIO = 0x4;
inline constexpr unsigned DFCS_BUTTON3STATE = 0x8;
inline constexpr unsigned DFCS_BUTTONPUSH = 0x10;
inline constexpr unsigned DFCS_SCROLLUP = 0x0;
inline constexpr unsigned DFCS_SCROLLDOWN = 0x1;
inline constexpr unsigned DFCS_SCROLLLEFT = 0x2;
inline constexpr unsigned DFCS_SCROLLRIGHT = 0x3;
inline constexpr unsigned DFCS_SCROLLCOMBOBOX = 0x5;
inline constexpr unsigned DFCS_SCROLLSIZEGRIP = 0x8;
inline constexpr unsigned DFCS_MENUARROW = 0x0;
inline constexpr unsigned DFCS_MENUCHECK = 0x1;
inline constexpr unsigned DFCS_MENUBULLET = 0x2;
inline constexpr unsigned DFCS_INACTIVE = 0x100;
inline constexpr unsigned DFCS_PUSHED = 0x200;
inline constexpr unsigned DFCS_CHECKED = 0x400;
inline constexpr unsigned DFCS_TRANSPARENT = 0x800;
inline constexpr unsigned DFCS_HOT = 0x1000;
inline constexpr unsigned DFCS_ADJUSTRECT = 0x2000;
inline constexpr unsigned DFCS_FLAT = 0x4000;
inline constexpr unsigned DFCS_MONO = 0x8000;

// Draws a frame control of Type (DFC_BUTTON, DFC_SCROLL, DFC_MENU) in the
// state State (its kind in the low bits, DFCS_ flags above). Buttons and
// scroll arrows are raised (sunken when pushed, a shadow outline when
// flat); DFCS_ADJUSTRECT shrinks Rect to the inside of their edge. Menu
// marks are black on white; DFCS_TRANSPARENT leaves the background. False
// for captions and unknown kinds, which are not drawn.
bool DrawFrameControl(HDC DC, TRect& Rect, unsigned Type, unsigned State);
