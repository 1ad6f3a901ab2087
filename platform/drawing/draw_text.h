#pragma once
// DrawText: formatted text in a rectangle with the context's font, text
// colour and background, by the other system's format flags.
//
// "&x" underlines x and "&&" is "&", unless DT_NOPREFIX. Lines break at
// line breaks, and with DT_WORDBREAK also between words; a word wider than
// the rectangle is broken between characters only with DT_EDITCONTROL,
// which also drops a last line that would show only in part. Vertical
// centring and bottom alignment apply to single lines. Tabs expand to
// every eighth average character width with DT_EXPANDTABS. DT_CALCRECT
// draws nothing and sets the rectangle's right and bottom to fit the text.

#include "platform/drawing/device_context.h"

#include <string>

inline constexpr unsigned DT_TOP = 0x0;
inline constexpr unsigned DT_LEFT = 0x0;
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;
inline constexpr unsigned DT_VCENTER = 0x4;
inline constexpr unsigned DT_BOTTOM = 0x8;
inline constexpr unsigned DT_WORDBREAK = 0x10;
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_EXPANDTABS = 0x40;
inline constexpr unsigned DT_NOCLIP = 0x100;
inline constexpr unsigned DT_EXTERNALLEADING = 0x200;
inline constexpr unsigned DT_CALCRECT = 0x400;
inline constexpr unsigned DT_NOPREFIX = 0x800;
inline constexpr unsigned DT_EDITCONTROL = 0x2000;
inline constexpr unsigned DT_PATH_ELLIPSIS = 0x4000;
inline constexpr unsigned DT_END_ELLIPSIS = 0x8000;
inline constexpr unsigned DT_HIDEPREFIX = 0x100000;

// Draws (or measures) Text (UTF-8) in Rect; returns the height of the
// text, or with DT_VCENTER or DT_BOTTOM the distance from Rect's top to
// the text's bottom.
int DrawText(HDC DC, const std::string& Text, TRect& Rect, unsigned Format);
