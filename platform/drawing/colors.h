/*
 * Builds, splits and names the program's 32-bit colours. RGB and the Get*Value functions pack and
 * unpack the three channels of a plain colour. The named constants are of three kinds: plain
 * colours built with RGB, the two marker values, and system colour codes formed by OR-ing
 * clSystemColor with a COLOR_ index. TRGBTriple holds one bitmap pixel whose bytes run in the
 * reverse of a TColor's channel order, so converting between the two swaps red and blue.
 */
#pragma once
// Colours as the program stores and passes them: 0x00BBGGRR, red in the
// lowest byte. Values with the high byte set are the window system's
// colour codes and are kept as they are, so stored files keep them;
// ColorToRGB (platform/drawing/system_colors.h) resolves them when drawing.

#include <cstdint>

using TColor = std::uint32_t;

// The colour of the three channel intensities 0..255.
constexpr TColor RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    // Each channel is widened to TColor before the shift, so green and blue keep their bits; for
    // example RGB(166, 202, 240), the sky blue below, gives 0x00F0CAA6.
    return TColor(r) | TColor(g) << 8 | TColor(b) << 16;
}

// The channels of a plain colour.
constexpr std::uint8_t GetRValue(TColor c) { return std::uint8_t(c); }
// The shift and the narrowing cast keep one byte each, so the high byte never reaches a channel; a
// system colour code is not split by these, e.g. clBtnFace (0x8000000F) reads as red 15, green 0,
// blue 0.
constexpr std::uint8_t GetGValue(TColor c) { return std::uint8_t(c >> 8); }
constexpr std::uint8_t GetBValue(TColor c) { return std::uint8_t(c >> 16); }

// The standard named colours.
inline constexpr TColor clBlack = RGB(0, 0, 0);
inline constexpr TColor clMaroon = RGB(128, 0, 0);
inline constexpr TColor clGreen = RGB(0, 128, 0);
inline constexpr TColor clOlive = RGB(128, 128, 0);
inline constexpr TColor clNavy = RGB(0, 0, 128);
inline constexpr TColor clPurple = RGB(128, 0, 128);
inline constexpr TColor clTeal = RGB(0, 128, 128);
inline constexpr TColor clGray = RGB(128, 128, 128);
inline constexpr TColor clSilver = RGB(192, 192, 192);
inline constexpr TColor clRed = RGB(255, 0, 0);
inline constexpr TColor clLime = RGB(0, 255, 0);
inline constexpr TColor clYellow = RGB(255, 255, 0);
inline constexpr TColor clBlue = RGB(0, 0, 255);
inline constexpr TColor clFuchsia = RGB(255, 0, 255);
inline constexpr TColor clAqua = RGB(0, 255, 255);
inline constexpr TColor clWhite = RGB(255, 255, 255);
// These two are aliases holding the same values as clSilver and clGray, so an equality test cannot
// tell them apart and one switch cannot have a case for both.
inline constexpr TColor clLtGray = clSilver;
inline constexpr TColor clDkGray = clGray;
inline constexpr TColor clMoneyGreen = RGB(192, 220, 192);
inline constexpr TColor clSkyBlue = RGB(166, 202, 240);
inline constexpr TColor clCream = RGB(255, 251, 240);
inline constexpr TColor clMedGray = RGB(160, 160, 164);

// No colour at all, and "the control's own default colour".
inline constexpr TColor clNone = 0x1FFFFFFF;
// Neither marker sets the clSystemColor bit, so a test of that bit alone does not take them for
// system colour codes, though their high bytes are nonzero.
inline constexpr TColor clDefault = 0x20000000;

// The window system's colour codes: the flag plus the index of the system
// colour (COLOR_ values below).
inline constexpr TColor clSystemColor = 0x80000000;

// The indices are not contiguous: 25 is unused, so a table of SystemColorCount entries indexed by
// them has one slot that no constant names, and 30 named colours fill the 31 slots.
inline constexpr int COLOR_SCROLLBAR = 0;
inline constexpr int COLOR_BACKGROUND = 1;
inline constexpr int COLOR_ACTIVECAPTION = 2;
inline constexpr int COLOR_INACTIVECAPTION = 3;
inline constexpr int COLOR_MENU = 4;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_WINDOWFRAME = 6;
inline constexpr int COLOR_MENUTEXT = 7;
inline constexpr int COLOR_WINDOWTEXT = 8;
inline constexpr int COLOR_CAPTIONTEXT = 9;
inline constexpr int COLOR_ACTIVEBORDER = 10;
inline constexpr int COLOR_INACTIVEBORDER = 11;
inline constexpr int COLOR_APPWORKSPACE = 12;
inline constexpr int COLOR_HIGHLIGHT = 13;
inline constexpr int COLOR_HIGHLIGHTTEXT = 14;
inline constexpr int COLOR_BTNFACE = 15;
inline constexpr int COLOR_BTNSHADOW = 16;
inline constexpr int COLOR_GRAYTEXT = 17;
inline constexpr int COLOR_BTNTEXT = 18;
inline constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
inline constexpr int COLOR_BTNHIGHLIGHT = 20;
inline constexpr int COLOR_3DDKSHADOW = 21;
inline constexpr int COLOR_3DLIGHT = 22;
inline constexpr int COLOR_INFOTEXT = 23;
inline constexpr int COLOR_INFOBK = 24;
inline constexpr int COLOR_HOTLIGHT = 26;
inline constexpr int COLOR_GRADIENTACTIVECAPTION = 27;
inline constexpr int COLOR_GRADIENTINACTIVECAPTION = 28;
inline constexpr int COLOR_MENUHILIGHT = 29;
inline constexpr int COLOR_MENUBAR = 30;
// The number of system colours (indices 0 .. SystemColorCount - 1).
inline constexpr int SystemColorCount = 31;

// The index sits in the low bits under the flag, so clearing clSystemColor gives it back, e.g. 15
// from clBtnFace (0x8000000F); clScrollBar, index 0, equals clSystemColor itself.
inline constexpr TColor clScrollBar = clSystemColor | COLOR_SCROLLBAR;
inline constexpr TColor clBackground = clSystemColor | COLOR_BACKGROUND;
inline constexpr TColor clActiveCaption = clSystemColor | COLOR_ACTIVECAPTION;
inline constexpr TColor clInactiveCaption = clSystemColor | COLOR_INACTIVECAPTION;
inline constexpr TColor clMenu = clSystemColor | COLOR_MENU;
inline constexpr TColor clWindow = clSystemColor | COLOR_WINDOW;
inline constexpr TColor clWindowFrame = clSystemColor | COLOR_WINDOWFRAME;
inline constexpr TColor clMenuText = clSystemColor | COLOR_MENUTEXT;
inline constexpr TColor clWindowText = clSystemColor | COLOR_WINDOWTEXT;
inline constexpr TColor clCaptionText = clSystemColor | COLOR_CAPTIONTEXT;
inline constexpr TColor clActiveBorder = clSystemColor | COLOR_ACTIVEBORDER;
inline constexpr TColor clInactiveBorder = clSystemColor | COLOR_INACTIVEBORDER;
inline constexpr TColor clAppWorkSpace = clSystemColor | COLOR_APPWORKSPACE;
inline constexpr TColor clHighlight = clSystemColor | COLOR_HIGHLIGHT;
inline constexpr TColor clHighlightText = clSystemColor | COLOR_HIGHLIGHTTEXT;
inline constexpr TColor clBtnFace = clSystemColor | COLOR_BTNFACE;
inline constexpr TColor clBtnShadow = clSystemColor | COLOR_BTNSHADOW;
inline constexpr TColor clGrayText = clSystemColor | COLOR_GRAYTEXT;
inline constexpr TColor clBtnText = clSystemColor | COLOR_BTNTEXT;
inline constexpr TColor clInactiveCaptionText = clSystemColor | COLOR_INACTIVECAPTIONTEXT;
inline constexpr TColor clBtnHighlight = clSystemColor | COLOR_BTNHIGHLIGHT;
inline constexpr TColor cl3DDkShadow = clSystemColor | COLOR_3DDKSHADOW;
inline constexpr TColor cl3DLight = clSystemColor | COLOR_3DLIGHT;
inline constexpr TColor clInfoText = clSystemColor | COLOR_INFOTEXT;
inline constexpr TColor clInfoBk = clSystemColor | COLOR_INFOBK;
inline constexpr TColor clHotLight = clSystemColor | COLOR_HOTLIGHT;
inline constexpr TColor clGradientActiveCaption = clSystemColor | COLOR_GRADIENTACTIVECAPTION;
inline constexpr TColor clGradientInactiveCaption = clSystemColor | COLOR_GRADIENTINACTIVECAPTION;
inline constexpr TColor clMenuHighlight = clSystemColor | COLOR_MENUHILIGHT;
inline constexpr TColor clMenuBar = clSystemColor | COLOR_MENUBAR;

// One pixel of a 24-bit bitmap, in memory order: blue, green, red.
struct TRGBTriple {
    // All three start at zero, so a default triple is black; building a TColor from one takes
    // RGB(rgbtRed, rgbtGreen, rgbtBlue), not the fields in memory order.
    std::uint8_t rgbtBlue = 0;
    std::uint8_t rgbtGreen = 0;
    std::uint8_t rgbtRed = 0;
};
