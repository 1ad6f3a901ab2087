#pragma once
// The antialiased graphics object (GDI+) on a device context: real-valued
// device coordinates, pens with real widths, caps and dashes, solid and
// hatch brushes with colours that carry alpha, fonts sized in points or
// pixels, lines, polygons, Béziers, ellipses, arcs, rectangles, strings
// and pictures.
//
// It shares the context's painter with the canvas; it keeps its own
// transform and clip (inside the context's clip region) and sets them up
// before each call. Failures are kept as the last status, as the other
// system's objects kept them; nothing is raised.
//
// The start-up of the library is a plain process-wide use count.

#include "platform/drawing/device_context.h"

#include <QPainterPath>

#include <cstdint>
#include <optional>
#include <string>

class TBitmap;

using ARGB = std::uint32_t;

constexpr ARGB MakeARGB(std::uint8_t A, std::uint8_t R, std::uint8_t G, std::uint8_t B)
{
    return ARGB(A) << 24 | ARGB(R) << 16 | ARGB(G) << 8 | ARGB(B);
}

enum GpStatus : int {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    NotImplemented = 6,
    FontFamilyNotFound = 14,
};

enum GpLineCap : int { LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2, LineCapTriangle = 3 };
enum GpDashStyle : int {
    DashStyleSolid = 0,
    DashStyleDash = 1,
    DashStyleDot = 2,
    DashStyleDashDot = 3,
    DashStyleDashDotDot = 4
};
enum GpPenAlignment : int { PenAlignmentCenter = 0, PenAlignmentInset = 1 };
enum GpHatchStyle : int {
    HatchStyleHorizontal = 0,
    HatchStyleVertical = 1,
    HatchStyleForwardDiagonal = 2,
    HatchStyleBackwardDiagonal = 3,
    HatchStyleCross = 4,
    HatchStyleDiagonalCross = 5,
};
enum GpFillMode : int { FillModeAlternate = 0, FillModeWinding = 1 };
// Default, high speed and none draw without antialiasing.
enum GpSmoothingMode : int {
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
};
enum GpUnit : int { UnitPixel = 2, UnitPoint = 3 };
enum GpFontStyle : int {
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8
};

// Takes one use of the library; the first use starts it.
void GdiplusStartup();
// Gives one use back; at zero the library is shut down. Releases at zero
// are ignored.
void GdiplusShutdown();
int GdiplusUseCount();

struct TGpPointF {
    float X = 0;
    float Y = 0;
};

struct TGpRectF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
};

struct TGpPen {
    ARGB Color = MakeARGB(255, 0, 0, 0);
    float Width = 1;
    GpLineCap StartCap = LineCapFlat;
    GpLineCap EndCap = LineCapFlat;
    GpDashStyle DashStyle = DashStyleSolid;
    GpPenAlignment Alignment = PenAlignmentCenter;
};

// Solid, or a hatch in Fore on Back (a Back of alpha 0 leaves the
// background alone).
struct TGpBrush {
    ARGB Fore = MakeARGB(255, 0, 0, 0);
    std::optional<GpHatchStyle> Hatch;
    ARGB Back = 0;
};

struct TGpFont {
    std::string Family;
    float EmSize = 10;
    int Style = FontStyleRegular;
    GpUnit Unit = UnitPoint;
};

// A font of an installed family; FontFamilyNotFound otherwise.
GpStatus CreateFont(const std::string& Family, float EmSize, int Style, GpUnit Unit, TGpFont& Font);
// The generic sans-serif family's font.
TGpFont GenericSansSerifFont(float EmSize, int Style, GpUnit Unit);

// x' = x * M11 + y * M21 + DX, y' = x * M12 + y * M22 + DY.
struct TGpMatrix {
    float M11 = 1, M12 = 0, M21 = 0, M22 = 1, DX = 0, DY = 0;
};

class TGpGraphics {
public:
    // A graphics object on the context DC, which must outlive it.
    explicit TGpGraphics(HDC DC);
    ~TGpGraphics();
    TGpGraphics(const TGpGraphics&) = delete;
    TGpGraphics& operator=(const TGpGraphics&) = delete;

    GpStatus GetLastStatus() const { return status_; }

    GpStatus SetSmoothingMode(GpSmoothingMode Mode);
    GpSmoothingMode GetSmoothingMode() const { return smoothing_; }

    GpStatus SetTransform(const TGpMatrix& Matrix);
    GpStatus ResetTransform();
    GpStatus TranslateTransform(float DX, float DY);
    GpStatus ScaleTransform(float SX, float SY);
    GpStatus RotateTransform(float Degrees);
    TGpMatrix GetTransform() const;
    // Drawing inside Rect (device units through the transform) only.
    GpStatus SetClipRect(const TGpRectF& Rect);
    GpStatus ResetClip();

    GpStatus DrawLine(const TGpPen& Pen, float X1, float Y1, float X2, float Y2);
    GpStatus DrawLines(const TGpPen& Pen, const TGpPointF* Points, int Count);
    GpStatus DrawPolygon(const TGpPen& Pen, const TGpPointF* Points, int Count);
    GpStatus FillPolygon(const TGpBrush& Brush, const TGpPointF* Points, int Count,
                         GpFillMode Mode = FillModeAlternate);
    // Cubic pieces: 3n + 1 points.
    GpStatus DrawBeziers(const TGpPen& Pen, const TGpPointF* Points, int Count);
    GpStatus DrawRectangle(const TGpPen& Pen, float X, float Y, float Width, float Height);
    GpStatus FillRectangle(const TGpBrush& Brush, float X, float Y, float Width, float Height);
    GpStatus DrawEllipse(const TGpPen& Pen, float X, float Y, float Width, float Height);
    GpStatus FillEllipse(const TGpBrush& Brush, float X, float Y, float Width, float Height);
    // Angles in degrees clockwise (Y points down) from the X axis to the
    // radials through the arc's ends; a sweep of 360 or more is the whole
    // ellipse.
    GpStatus DrawArc(const TGpPen& Pen, float X, float Y, float Width, float Height, float StartAngle,
                     float SweepAngle);
    // Text (UTF-8) from the layout rectangle's top-left corner; a layout
    // of some width wraps between words within it.
    GpStatus DrawString(const std::string& Text, const TGpFont& Font, const TGpRectF& Layout, const TGpBrush& Brush);
    GpStatus MeasureString(const std::string& Text, const TGpFont& Font, TGpRectF& Bounds);
    // Source (pixels of Picture) drawn onto the parallelogram of its
    // upper-left, upper-right and lower-left corners.
    GpStatus DrawImage(const TBitmap& Picture, const TGpPointF Corners[3], const TGpRectF& Source, bool Smooth);

private:
    HDC dc_;
    GpStatus status_ = Ok;
    GpSmoothingMode smoothing_ = SmoothingModeDefault;
    QTransform transform_;
    std::optional<QRectF> clip_;  // in the graphics' own coordinates at the time it was set
    QTransform clipTransform_;

    QPainter* Begin();
    GpStatus Done(GpStatus Status) { return status_ = Status; }
    GpStatus Prepend(const QTransform& Step);
    GpStatus StrokePath(const QPainterPath& Path, const TGpPen& Pen);
    GpStatus FillPath(const QPainterPath& Path, const TGpBrush& Brush);
    // Marks what a figure of bounds Own (the graphics' coordinates) touched.
    void Touch(const QRectF& Own, double Margin);
    QFont ToQFont(const TGpFont& Font, const QPaintDevice& Device) const;
};
