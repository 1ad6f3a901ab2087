#pragma once
// Sizes and settings of the window system that drawing code asks for:
// GetSystemMetrics with the window system's index values, the screen and
// its work area, and a few user settings. Sizes come from the running
// style and screen where they have a counterpart, else the classic values.

#include "platform/drawing/point_rect.h"

#include <optional>

// Logical pixels per inch of the screen: fonts, lengths and sizes assume it.
inline constexpr int ScreenPixelsPerInch = 96;

inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXFIXEDFRAME = 7;
inline constexpr int SM_CYFIXEDFRAME = 8;
inline constexpr int SM_CYVTHUMB = 9;
inline constexpr int SM_CXHTHUMB = 10;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXFULLSCREEN = 16;
inline constexpr int SM_CYFULLSCREEN = 17;
inline constexpr int SM_CYVSCROLL = 20;
inline constexpr int SM_CXHSCROLL = 21;
inline constexpr int SM_SWAPBUTTON = 23;
inline constexpr int SM_CXSIZE = 30;
inline constexpr int SM_CYSIZE = 31;
inline constexpr int SM_CXSIZEFRAME = 32;
inline constexpr int SM_CYSIZEFRAME = 33;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;
inline constexpr int SM_CYSMCAPTION = 51;
inline constexpr int SM_CXDRAG = 68;
inline constexpr int SM_CYDRAG = 69;
inline constexpr int SM_CXMENUCHECK = 71;
inline constexpr int SM_CYMENUCHECK = 72;
inline constexpr int SM_MOUSEWHEELPRESENT = 75;
inline constexpr int SM_XVIRTUALSCREEN = 76;
inline constexpr int SM_YVIRTUALSCREEN = 77;
inline constexpr int SM_CXVIRTUALSCREEN = 78;
inline constexpr int SM_CYVIRTUALSCREEN = 79;
inline constexpr int SM_CMONITORS = 80;

// The size or setting Index stands for; 0 for an index not listed above.
int GetSystemMetrics(int Index);

// The primary screen and the part of it that windows may cover (without
// panels and task bars), in pixels.
TRect ScreenRect();
TRect WorkAreaRect();

// Replaces the screen and the work area; nullopt goes back to the real ones.
void SetScreenRectOverride(std::optional<TRect> Screen, std::optional<TRect> WorkArea);

// Lines scrolled by one notch of the mouse wheel.
int WheelScrollLines();
// Milliseconds before a hint shows, before the next hint shows while one is
// up, and before a shown hint hides.
int HintPause();
int HintShortPause();
int HintHidePause();
// Milliseconds between the clicks of a double click.
int DoubleClickTime();
// Whether menus open with an animation: never.
bool MenuAnimation();
