#pragma once
// Device points and rectangles: integer pixels, Y growing downward. A
// rectangle's right and bottom edges lie just outside it, so (0, 0, 10, 5)
// covers ten columns and five rows.

#include <cstdint>

struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const TPoint&) const = default;
};

// Normal when Left <= Right and Top <= Bottom.
struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const TRect&) const = default;

    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
};

constexpr TPoint Point(int32_t X, int32_t Y) { return {X, Y}; }
constexpr TRect Rect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom)
{
    return {Left, Top, Right, Bottom};
}
// The rectangle of the given size with its top-left corner at (Left, Top).
constexpr TRect Bounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height)
{
    return {Left, Top, Left + Width, Top + Height};
}
