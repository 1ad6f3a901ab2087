#pragma once
// The state of a device context by handle, under the names the program's
// drawing code calls: saving and restoring, mix and background modes, text
// alignment, stretching, the brush origin and the coordinate mapping.
// Each raises EInvalidGraphicOperation for an unknown context; setters
// return the previous value.

#include "platform/drawing/device_context.h"

// Pushes the state; the result is the new depth of the stack (1 first).
int SaveDC(HDC DC);
// Level > 0: back to that saved level; Level < 0: that many levels back.
bool RestoreDC(HDC DC, int Level);

int SetROP2(HDC DC, int Rop2);
int GetROP2(HDC DC);
int SetBkMode(HDC DC, int Mode);
int GetBkMode(HDC DC);
TColor SetBkColor(HDC DC, TColor Color);
TColor SetTextColor(HDC DC, TColor Color);
unsigned SetTextAlign(HDC DC, unsigned Align);
int SetPolyFillMode(HDC DC, int Mode);
int SetStretchBltMode(HDC DC, int Mode);
int GetStretchBltMode(HDC DC);
int SetArcDirection(HDC DC, int Direction);
// The brush origin, in device pixels.
bool SetBrushOrgEx(HDC DC, int X, int Y, TPoint* Previous = nullptr);

bool MoveToEx(HDC DC, int X, int Y, TPoint* Previous = nullptr);
bool LineTo(HDC DC, int X, int Y);

// The logical point shown at the device's top-left corner.
bool SetWindowOrgEx(HDC DC, int X, int Y, TPoint* Previous = nullptr);
bool GetWindowOrgEx(HDC DC, TPoint& Origin);
// The device pixel at which the window origin is shown.
bool SetViewportOrgEx(HDC DC, int X, int Y, TPoint* Previous = nullptr);

// GM_COMPATIBLE or GM_ADVANCED; 0 when refused.
int SetGraphicsMode(HDC DC, int Mode);
int GetGraphicsMode(HDC DC);
// The world transform; refused (false) outside the advanced mode.
bool SetWorldTransform(HDC DC, const XFORM& Transform);
bool GetWorldTransform(HDC DC, XFORM& Transform);
// MWT_IDENTITY resets; MWT_LEFTMULTIPLY applies Transform before the
// current one, MWT_RIGHTMULTIPLY after it.
bool ModifyWorldTransform(HDC DC, const XFORM* Transform, int Mode);

// Logical points to device pixels and back, in place.
bool LPtoDP(HDC DC, TPoint* Points, int Count);
bool DPtoLP(HDC DC, TPoint* Points, int Count);

// The colour the device shows for Color: every plain colour as it is.
TColor GetNearestColor(HDC DC, TColor Color);

QTransform ToQTransform(const XFORM& Transform);
XFORM ToXFORM(const QTransform& Transform);
