#pragma once
// Program-wide settings of the geometry vocabulary and its clipboard format.

#include <array>
#include <cstdint>

#include "platform/system/clipboard.h"
#include "platform/drawing/colors.h"

// Marker colours of adjust points by TAdjustPoint kind 0..4 (kind 3 is never
// drawn).
inline constexpr std::array<TColor, 5> AdjustPointColors = {clGray, clWhite, clRed, clWhite,
                                                             clWhite};

// How adjust points are marked: 0, 1, 2 squares and 3, 4, 5 circles of 7, 9
// and 11 pixels.
inline std::uint8_t AdjustPointStyle = 0;

// The vertex count of an ellipse outline when the caller gives none.
inline int EllipseVertexCount = 90;

// The clipboard format of shape figures, "KelvoSoft Shape Figures",
// registered on first use; the same id for the whole run.
TClipboardFormat ShapeFiguresClipboardFormat();
