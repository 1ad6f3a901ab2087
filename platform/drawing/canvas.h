#pragma once
// TCanvas: drawing with a pen, a brush and a font on a device context, with
// the semantics the program's drawing code was written for.
//
// The canvas keeps its tools and hands them to its context before each call
// that needs them. Coordinates are whole logical pixels; right and bottom
// edges of rectangles, ellipses and arcs are left out, and a line leaves
// its end point unpainted. Figures are filled with the brush and outlined
// with the pen; Pen.Mode mixes both with what is drawn already.

#include "platform/drawing/canvas_tools.h"
#include "platform/drawing/device_context.h"
#include "platform/drawing/point_rect.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class TGraphic;

// How CopyRect combines the copied pixels with the destination: one of the
// raster operation codes (platform/drawing/raster_operations.h).
using TCopyMode = std::uint32_t;

class TCanvas {
public:
    // A canvas without a device; drawing raises EInvalidGraphicOperation
    // until a handle is set.
    TCanvas() = default;
    // A canvas on the context DC, which stays its creator's.
    explicit TCanvas(HDC DC);
    virtual ~TCanvas();
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    TCopyMode CopyMode = 0x00CC0020;  // SRCCOPY

    // The context, with the canvas's pen, brush and font selected; a derived
    // canvas makes its own on first request.
    HDC GetHandle();
    void SetHandle(HDC DC);
    bool HandleAllocated() const { return handle_ != 0; }
    // The context as it is, without selecting the tools; 0 when none.
    HDC AllocatedHandle() const { return handle_; }

    TPoint GetPenPos();
    void SetPenPos(TPoint Position);
    // The logical rectangle that drawing may reach.
    TRect GetClipRect();
    // A pixel's colour (CLR_INVALID outside the clip), and setting one.
    TColor GetPixels(int X, int Y);
    void SetPixels(int X, int Y, TColor Color);

    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    void Polyline(std::span<const TPoint> Points);
    void Polygon(std::span<const TPoint> Points);
    void PolyPolyline(std::span<const TPoint> Points, std::span<const int> Counts);
    void PolyPolygon(std::span<const TPoint> Points, std::span<const int> Counts);
    // Draws only for 3n + 1 points.
    void PolyBezier(std::span<const TPoint> Points);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& R);
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void Ellipse(const TRect& R);
    // Counter-clockwise from the radial through (X3, Y3) to the radial
    // through (X4, Y4); a full ellipse when the two coincide.
    void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    // With the brush, whatever the pen mode.
    void FillRect(const TRect& R);
    void FrameRect(const TRect& R);

    // Text (UTF-8) with its cell's top-left corner at (X, Y); the cell is
    // filled with the brush colour unless the brush is clear. The pen
    // position moves to the end of the text.
    void TextOut(int X, int Y, const std::string& Text);
    // TextOut clipped to R, which is first filled unless the brush is clear.
    void TextRect(const TRect& R, int X, int Y, const std::string& Text);
    // The characters of Text one at a time, each as TextRect draws it
    // alone, the i-th at (X[i], Y).
    void CharactersRect(const TRect& R, std::span<const int> X, int Y, const std::u32string& Text);
    int TextWidth(const std::string& Text);
    // The width of each character of Text drawn alone.
    std::vector<int> CharacterWidths(const std::u32string& Text);
    int TextHeight(const std::string& Text);
    TSize TextExtent(const std::string& Text);

    // Pictures at their own size and stretched to a rectangle.
    void Draw(int X, int Y, const TGraphic& Graphic);
    void StretchDraw(const TRect& R, const TGraphic& Graphic);
    // Copies (stretching) Source's SourceRect to Dest with CopyMode.
    void CopyRect(const TRect& Dest, TCanvas& Source, const TRect& SourceRect);

    // Nothing runs drawing on other threads; kept for code that brackets
    // its drawing.
    void Lock() { ++lockCount_; }
    void Unlock() { --lockCount_; }

    // The context, with the canvas's pen, brush or font handed to it. The
    // brush is also the background of dashed lines.
    TDeviceContext& RequirePen();
    TDeviceContext& RequireBrush();
    TDeviceContext& RequirePenAndBrush();
    TDeviceContext& RequireFont();

    // Called by the context: it is gone, or RestoreDC brought back State.
    void ContextDeleted();
    void ToolsRestored(const TDcState& State);

protected:
    // Makes and sets a handle when none is set; the base has none to make.
    virtual void CreateHandle() {}
    TDeviceContext& Context();

private:
    HDC handle_ = 0;
    TDeviceContext* context_ = nullptr;
    int lockCount_ = 0;
};

// The mix mode of a pen mode, and back.
int PenModeRop2(TPenMode Mode);
TPenMode Rop2PenMode(int Rop2);
