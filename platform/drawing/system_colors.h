#pragma once
// The window system's colours: what a colour code stands for when drawn.
//
// A system colour code ($80000000 + index) is resolved through the running
// application's palette where the palette has a matching role, else to the
// classic value of that index. Tests install a fixed table so that pixels
// come out the same on every desktop.

#include "platform/drawing/colors.h"

#include <QColor>

#include <array>
#include <optional>

using TSystemColorTable = std::array<TColor, SystemColorCount>;

// The colour drawn for Color: system codes resolved, every other value
// returned unchanged.
TColor ColorToRGB(TColor Color);

// The plain colour of system colour Index; black for an unknown index.
TColor GetSysColor(int Index);

// The classic values of the system colours, used where the palette has no
// matching role and when no GUI application runs.
const TSystemColorTable& ClassicSystemColors();

// Replaces the resolution of every system colour by Table; nullopt goes
// back to the palette.
void SetSystemColorTable(std::optional<TSystemColorTable> Table);

// Color resolved and made an opaque Qt colour (the top byte of a plain
// value is ignored), and back.
QColor ToQColor(TColor Color);
TColor FromQColor(const QColor& Color);
