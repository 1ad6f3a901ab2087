#pragma once
// Copying pixels between device contexts: plain and stretched copies
// combined with the destination by a raster operation, pattern fills,
// inverting, alpha blending and copies with a transparent key colour.
//
// Positions are logical in each context; the destination's clip region
// applies. A copy between parts of one context reads the source before it
// writes. The alpha of 32-bit sources is ignored except by AlphaBlend.

#include "platform/drawing/device_context.h"

#include <cstdint>

// Raster operations: S the source, D the destination, P the brush.
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;      // S
inline constexpr std::uint32_t SRCPAINT = 0x00EE0086;     // S | D
inline constexpr std::uint32_t SRCAND = 0x008800C6;       // S & D
inline constexpr std::uint32_t SRCINVERT = 0x00660046;    // S ^ D
inline constexpr std::uint32_t SRCERASE = 0x00440328;     // S & ~D
inline constexpr std::uint32_t NOTSRCCOPY = 0x00330008;   // ~S
inline constexpr std::uint32_t NOTSRCERASE = 0x001100A6;  // ~(S | D)
inline constexpr std::uint32_t MERGEPAINT = 0x00BB0226;   // ~S | D
inline constexpr std::uint32_t PATCOPY = 0x00F00021;      // P
inline constexpr std::uint32_t PATINVERT = 0x005A0049;    // P ^ D
inline constexpr std::uint32_t DSTINVERT = 0x00550009;    // ~D
inline constexpr std::uint32_t BLACKNESS = 0x00000042;    // 0
inline constexpr std::uint32_t WHITENESS = 0x00FF0062;    // 1

inline constexpr std::uint8_t AC_SRC_OVER = 0;
inline constexpr std::uint8_t AC_SRC_ALPHA = 1;

struct BLENDFUNCTION {
    std::uint8_t BlendOp = AC_SRC_OVER;
    std::uint8_t BlendFlags = 0;
    std::uint8_t SourceConstantAlpha = 255;
    std::uint8_t AlphaFormat = 0;  // AC_SRC_ALPHA: the source has premultiplied alpha
};

// The raster operation of each pixel of the destination rectangle with the
// source pixel at the same offset; false for an operation not listed above.
// A one-bit source gives the destination's text colour for its 0 bits and
// its background colour for its 1 bits.
bool BitBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int XSrc, int YSrc, std::uint32_t Rop);

// BitBlt from a source rectangle of another size, stretched in the
// destination's stretch mode (HALFTONE smooths); opposite signs of the two
// widths (heights) mirror the picture.
bool StretchBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int XSrc, int YSrc, int WidthSrc,
                int HeightSrc, std::uint32_t Rop);

// The operations without a source: PATCOPY, PATINVERT, DSTINVERT,
// BLACKNESS, WHITENESS, with the context's brush.
bool PatBlt(HDC DC, int X, int Y, int Width, int Height, std::uint32_t Rop);

// Inverts every pixel of R.
bool InvertRect(HDC DC, const TRect& R);

// Blends the (stretched) source over the destination, per channel:
//   Dst = Src * SCA / 255 + Dst * (1 - SrcA * SCA / 255^2)
// with SCA the constant alpha and SrcA the source pixel's alpha (255
// without AC_SRC_ALPHA), rounded to the nearest value.
bool AlphaBlend(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int XSrc, int YSrc, int WidthSrc,
                int HeightSrc, BLENDFUNCTION Blend);

// Copies (stretching) every source pixel except those of colour Transparent.
bool TransparentBlt(HDC Dest, int X, int Y, int Width, int Height, HDC Source, int XSrc, int YSrc, int WidthSrc,
                    int HeightSrc, TColor Transparent);
