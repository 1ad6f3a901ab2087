#pragma once
// The geometry vocabulary of the whole system: points and rectangles of the
// three coordinate spaces, parallelograms, spatial points, dynamic arrays of
// them and their zero, undefined and empty constants.
//
// Device coordinates are integer pixels with Y growing downward. Flat (a
// view's plane) and model (the survey's metres) coordinates are reals with Y
// up: a real rectangle's Top is its largest Y. The three real point types
// share one 16-byte layout and the real rectangles one 32-byte layout; each
// name tells the space its values belong to.

#include "foundation/numbers/values.h"
#include "platform/drawing/point_rect.h"

#include <cstdint>
#include <vector>

// Real point; TFlatPoint and TModelPoint are the same record in a view's
// flat plane and in model space.
struct TDoublePoint {
    double X = 0;
    double Y = 0;
};
using TFlatPoint = TDoublePoint;
using TModelPoint = TDoublePoint;

// Real rectangle with Y up: Left = Xmin, Top = Ymax, Right = Xmax,
// Bottom = Ymin. Empty when Left > Right or Bottom > Top.
struct TDoubleRect {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;
};
using TFlatRect = TDoubleRect;
using TModelRect = TDoubleRect;

struct TPoint3D {
    double X = 0;
    double Y = 0;
    double Z = 0;
};

// P1 is the main corner; the fourth corner is P2 - P1 + P0.
struct TParallelogram {
    TPoint P0, P1, P2;
};
struct TModelParallelogram {
    TModelPoint P0, P1, P2;
};
struct TDoubleParallelogram {
    TDoublePoint P0, P1, P2;
};

// A point of an adjustment display; Kind 0..4 indexes AdjustPointColors,
// kind 3 is not drawn. Packed to 17 bytes as stored.
#pragma pack(push, 1)
struct TAdjustPoint {
    double X = 0;
    double Y = 0;
    uint8_t Kind = 0;
};
#pragma pack(pop)

static_assert(sizeof(TPoint) == 8 && sizeof(TRect) == 16);
static_assert(sizeof(TDoublePoint) == 16 && sizeof(TDoubleRect) == 32);
static_assert(sizeof(TAdjustPoint) == 17);

using TPointDynArray = std::vector<TPoint>;
using TDoublePointDynArray = std::vector<TDoublePoint>;
using TFlatPointDynArray = std::vector<TFlatPoint>;
using TModelPointDynArray = std::vector<TModelPoint>;   // one polyline or outline
using TModelPointDynMatrix = std::vector<TModelPointDynArray>; // parts of a multipart figure
using TDoubleDynMatrix = std::vector<std::vector<double>>;
using TCharDynArray = std::vector<char>;
using TAdjustPointDynArray = std::vector<TAdjustPoint>;

inline constexpr TPoint ZeroPoint{0, 0};
inline constexpr TDoublePoint ZeroDoublePoint{0, 0};
inline constexpr TFlatPoint ZeroFlatPoint{0, 0};
inline constexpr TModelPoint ZeroModelPoint{0, 0};

inline constexpr TPoint UndefinedPoint{2147483647, 2147483647};
inline constexpr TDoublePoint UndefinedDoublePoint{UndefinedValue, UndefinedValue};
inline constexpr TFlatPoint UndefinedFlatPoint{UndefinedValue, UndefinedValue};
inline constexpr TModelPoint UndefinedModelPoint{UndefinedValue, UndefinedValue};

// Minus the largest integer, not the smallest, on the right and bottom.
inline constexpr TRect EmptyRect{2147483647, 2147483647, -2147483647, -2147483647};
inline constexpr TFlatRect EmptyFlatRect{1.7e308, -1.7e308, -1.7e308, 1.7e308};
inline constexpr TModelRect EmptyModelRect{1.7e308, -1.7e308, -1.7e308, 1.7e308};
