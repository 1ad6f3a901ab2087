#pragma once
// Colour arithmetic of the colour controls, selectors and edits: weighted
// mixing, gradients along the named palettes, the 216-colour web palette
// and conversion between RGB and HSV.
//
// Colours are TColor ($00BBGGRR); system colour codes are resolved to
// their plain colour before mixing. Mind the byte orders of the HSV pair:
// RGBToHSV reads a pixel $00RRGGBB, HSVToRGB writes a blue-green-red triple.

#include "platform/drawing/colors.h"

#include <cstdint>

struct THSVColor {
    int32_t Hue = 0;         // degrees, 0..359
    int32_t Saturation = 0;  // 0..255
    int32_t Value = 0;       // 0..255
};

// Each channel (W1·c1 + W2·c2) div (W1 + W2), truncating; a zero weight sum
// gives the first colour.
TColor MixColors(TColor Color1, TColor Color2, int W1, int W2);

// The same with real weights, each channel truncated toward zero.
TColor BlendColors(TColor Color1, TColor Color2, double W1, double W2);

// The colour at X (0 the first colour, 1 the last) of palette row Row of
// RGBColorRows: the system palettes (rows 0 to 3) pick a colour, the other
// rows blend the two neighbours. Black for a row past the last.
TColor PaletteColorAt(uint8_t Row, double X);

// PaletteColorAt(Row, A / (A + B)); black when A + B is 0.
TColor PaletteColorAtRatio(int A, int B, int Row);

// Colour Index (0..215) of the web palette, white first, black last; clNone
// outside.
TColor WebColor(int Index);

// Hue, saturation and value of Pixel, whose bits 16-23 are red, 8-15 green
// and 0-7 blue (integer arithmetic, divisions truncating).
void RGBToHSV(THSVColor& HSV, int32_t Pixel);

// The colour of HSV as a blue-green-red triple. A hue outside 0..359 is
// taken modulo 360.
void HSVToRGB(const THSVColor& HSV, TRGBTriple& Triple);
