#pragma once
// Device contexts: the drawing state of one device and the one QPainter
// that draws on it.
//
// A device is a QImage: a bitmap's pixels or a window's screen image. The
// context keeps what the other system kept in its device context: the
// selected pen, brush and font, the mix mode, background, text alignment,
// coordinate mapping, clip region and a stack of saved states. The canvas
// (TCanvas) and the antialiased graphics object (TGpGraphics) on one device
// share its painter; each sets up pen, brush, font, clip and transform
// before a call, so neither sees the other's settings.
//
// Contexts are named by ids (HDC) from a table of live contexts; an unknown
// or released id is refused with EInvalidGraphicOperation.
//
// Coordinates: logical points go through the world transform, then the
// window origin is subtracted and the viewport origin added, giving device
// pixels. Clip regions are kept in device pixels.

#include "platform/drawing/canvas_tools.h"
#include "platform/system/exceptions.h"
#include "platform/drawing/point_rect.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRegion>
#include <QTransform>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class TCanvas;

using HDC = std::uint32_t;

// A drawing call that cannot be done: an unknown context, a canvas
// without a device.
class EInvalidGraphicOperation : public Exception {
public:
    using Exception::Exception;
};

// Mix modes of the pen and of filled interiors (SetROP2).
inline constexpr int R2_BLACK = 1;
inline constexpr int R2_NOTMERGEPEN = 2;
inline constexpr int R2_MASKNOTPEN = 3;
inline constexpr int R2_NOTCOPYPEN = 4;
inline constexpr int R2_MASKPENNOT = 5;
inline constexpr int R2_NOT = 6;
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTMASKPEN = 8;
inline constexpr int R2_MASKPEN = 9;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_NOP = 11;
inline constexpr int R2_MERGENOTPEN = 12;
inline constexpr int R2_COPYPEN = 13;
inline constexpr int R2_MERGEPENNOT = 14;
inline constexpr int R2_MERGEPEN = 15;
inline constexpr int R2_WHITE = 16;

// Background modes: behind text, hatches and pen gaps.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Text alignment: the reference point of TextOut.
inline constexpr unsigned TA_NOUPDATECP = 0;
inline constexpr unsigned TA_UPDATECP = 1;
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_RIGHT = 2;
inline constexpr unsigned TA_CENTER = 6;
inline constexpr unsigned TA_TOP = 0;
inline constexpr unsigned TA_BOTTOM = 8;
inline constexpr unsigned TA_BASELINE = 24;

// Polygon filling: alternate (even-odd) or winding.
inline constexpr int ALTERNATE = 1;
inline constexpr int WINDING = 2;

// Stretching of copied pixels: HALFTONE smooths, the others pick pixels.
inline constexpr int BLACKONWHITE = 1;
inline constexpr int WHITEONBLACK = 2;
inline constexpr int COLORONCOLOR = 3;
inline constexpr int HALFTONE = 4;

// World transforms are allowed only in the advanced graphics mode.
inline constexpr int GM_COMPATIBLE = 1;
inline constexpr int GM_ADVANCED = 2;

inline constexpr int MWT_IDENTITY = 1;
inline constexpr int MWT_LEFTMULTIPLY = 2;
inline constexpr int MWT_RIGHTMULTIPLY = 3;

// The direction of arcs, pies and chords.
inline constexpr int AD_COUNTERCLOCKWISE = 1;
inline constexpr int AD_CLOCKWISE = 2;

// A colour read from outside the device or the clip region.
inline constexpr std::uint32_t CLR_INVALID = 0xFFFFFFFF;

// A world transform: x' = x * eM11 + y * eM21 + eDx, y' = x * eM12 + y * eM22 + eDy.
struct XFORM {
    float eM11 = 1, eM12 = 0, eM21 = 0, eM22 = 1, eDx = 0, eDy = 0;
};

struct TSize {
    int32_t cx = 0;
    int32_t cy = 0;
    bool operator==(const TSize&) const = default;
};

// What SaveDC saves.
struct TDcState {
    TPen Pen;
    TBrush Brush;
    TFont Font;
    int Rop2 = R2_COPYPEN;
    int BkMode = OPAQUE;
    TColor BkColor = clWhite;
    TColor TextColor = clBlack;
    unsigned TextAlign = TA_LEFT | TA_TOP;
    int PolyFillMode = ALTERNATE;
    int StretchMode = BLACKONWHITE;
    int ArcDirection = AD_COUNTERCLOCKWISE;
    int GraphicsMode = GM_COMPATIBLE;
    TPoint BrushOrigin;
    TPoint CurrentPosition;
    TPoint WindowOrigin;
    TPoint ViewportOrigin;
    QTransform World;
    std::optional<QRegion> Clip;  // device pixels; none: the whole device
};

// A font as the painter takes it, with what text output asks of it again
// and again: its metrics (the ascent and descent asked once: each ask takes
// the font cache's lock), and the advance and the glyph of each single
// character drawn with it (no glyph when the font lacks the character and
// the text layout finds a fallback). Formatted text is measured and drawn a
// character at a time, on a new context for each row of a view: one face
// serves every context that selects the font.
struct TFontFace {
    explicit TFontFace(const QFont& Font);
    QFont Font;
    QFontMetrics Metrics;
    int Ascent = 0;
    int Descent = 0;
    QHash<char32_t, int> Advances;
    std::optional<QRawFont> Raw;
    QHash<char32_t, QGlyphRun> Glyphs;
};

class TDeviceContext {
public:
    explicit TDeviceContext(QImage& Device);
    ~TDeviceContext();
    TDeviceContext(const TDeviceContext&) = delete;
    TDeviceContext& operator=(const TDeviceContext&) = delete;

    // The device's pixels, made current first by PrepareDevice.
    QImage& Device()
    {
        if (PrepareDevice)
            PrepareDevice();
        return device_;
    }
    // Called before the device's pixels are read or drawn on, for devices
    // whose pixels are kept elsewhere between drawings.
    std::function<void()> PrepareDevice;
    // The pixels with their alpha, for devices that draw on an opaque copy.
    std::function<const QImage&()> StoredPixels;
    const QImage& PixelsWithAlpha() { return StoredPixels ? StoredPixels() : Device(); }
    bool IsDrawingOn(const QImage& Image) const { return &device_ == &Image; }
    const TDcState& State() const { return state_; }

    // --- State (the setters tell the painter what changed) ---
    void SelectPen(const TPen& Pen);
    void SelectBrush(const TBrush& Brush);
    void SelectFont(const TFont& Font);
    void SetRop2(int Rop2) { state_.Rop2 = Rop2; }
    void SetBkMode(int Mode) { state_.BkMode = Mode; }
    void SetBkColor(TColor Color) { state_.BkColor = Color; }
    void SetTextColor(TColor Color) { state_.TextColor = Color; }
    void SetTextAlign(unsigned Align) { state_.TextAlign = Align; }
    void SetPolyFillMode(int Mode) { state_.PolyFillMode = Mode; }
    void SetStretchMode(int Mode) { state_.StretchMode = Mode; }
    void SetArcDirection(int Direction) { state_.ArcDirection = Direction; }
    void SetBrushOrigin(TPoint Origin)
    {
        state_.BrushOrigin = Origin;
        GeometryChanged();
    }
    void SetCurrentPosition(TPoint Position) { state_.CurrentPosition = Position; }
    // False (nothing changes) when leaving the advanced mode with a world
    // transform that is not the identity.
    bool SetGraphicsMode(int Mode);
    // False (nothing changes) outside the advanced graphics mode.
    bool SetWorldTransform(const QTransform& World);
    void SetWindowOrigin(TPoint Origin);
    void SetViewportOrigin(TPoint Origin);
    void SetClip(std::optional<QRegion> DeviceRegion);

    // Pushes the state; returns the new depth of the stack (1 for the first).
    int Save();
    // Pops back to saved level Level (negative: that many levels back from
    // the last); false when there is no such level. The bound canvas takes
    // the restored pen, brush and font.
    bool Restore(int Level);

    // Logical to device pixels, and the device's whole pixel rectangle.
    QTransform DeviceTransform() const;
    QRect DeviceBounds() { return Device().rect(); }
    // The device pixels that drawing may change: the clip region, or the
    // whole device.
    QRegion DrawableRegion();

    // --- Drawing with the selected tools, in logical coordinates ---
    void MoveTo(int X, int Y) { state_.CurrentPosition = {X, Y}; }
    // A line from the current position up to, not including, (X, Y), which
    // becomes the current position.
    void LineTo(int X, int Y);
    void Polyline(const TPoint* Points, int Count);
    void PolyPolyline(const TPoint* Points, const int* Counts, int Parts);
    void Polygon(const TPoint* Points, int Count);
    void PolyPolygon(const TPoint* Points, const int* Counts, int Parts);
    // Cubic Bézier pieces: draws only for 3n + 1 points; false otherwise.
    bool PolyBezier(const TPoint* Points, int Count);
    // Outlined with the pen and filled with the brush; right and bottom
    // edges excluded. Without a pen a rectangle's fill ends one pixel
    // earlier, as the other system's does.
    void Rectangle(const TRect& R);
    void RoundRect(const TRect& R, int CornerWidth, int CornerHeight);
    void Ellipse(const TRect& R);
    // From the radial through Start to the radial through End in the arc
    // direction; a full ellipse when the radials coincide.
    void Arc(const TRect& R, TPoint Start, TPoint End);
    void Pie(const TRect& R, TPoint Start, TPoint End);
    void Chord(const TRect& R, TPoint Start, TPoint End);
    // With Brush, whatever the mix mode: the rectangle, and its one-pixel frame.
    void FillRect(const TRect& R, const TBrush& Brush);
    void FrameRect(const TRect& R, const TBrush& Brush);
    void FillRegion(const QRegion& LogicalRegion, const TBrush& Brush);
    // The pixel's colour; CLR_INVALID outside the device or the clip.
    TColor GetPixel(int X, int Y);
    void SetPixel(int X, int Y, TColor Color);

    // --- Text with the selected font (UTF-8) ---
    // Anchored by the text alignment; the background is filled with the
    // background colour in the opaque mode.
    void TextOut(int X, int Y, const std::string& Text);
    // TextOut clipped to Clip, which is first filled with the background
    // colour when Opaque.
    void ExtTextOut(int X, int Y, const TRect* Clip, bool Opaque, const std::string& Text);
    // The characters of Text one at a time, each as ExtTextOut draws it
    // alone, the i-th at (X[i], Y).
    void ExtCharactersOut(std::span<const int> X, int Y, const TRect& Clip, bool Opaque, const std::u32string& Text);
    TSize TextExtent(const std::string& Text);
    // The height of the selected font's character cells.
    int LineHeight();
    QFont CurrentFont();
    const QFontMetrics& CurrentMetrics();
    // The advance of Text in the selected font.
    int Advance(const QString& Text);
    // The advance of one character drawn alone in the selected font.
    int CharacterAdvance(char32_t Character);
    // Text with its cell's top-left corner at (Left, Top), whatever the text
    // alignment, clipped to Clip (logical) when given, turned by the font's
    // orientation about Pivot; the cell is first filled with the background
    // colour when Opaque.
    void TextAt(int Left, int Top, const QString& Text, const QRect* Clip, bool Opaque, QPoint Pivot);

    // --- The painter ---
    // The painter set up for a GDI call: the context's transform and clip,
    // no antialiasing and the mix mode Rop2; false when the mix mode leaves
    // the device unchanged or the device has no pixels.
    bool BeginGdi(int Rop2);
    // The painter set up for a GDI call that copies pixels with Mode; null
    // when the device has no pixels.
    QPainter* BeginGdiBlit(QPainter::CompositionMode Mode);
    QPainter& Painter();
    // Whether the painter must be set up again by User: true when another
    // user or a state change touched it since User last claimed it.
    bool Claim(const void* User);
    // Someone changed the painter's setup behind the context's back.
    void ForgetPainterSetup() { setUpFor_ = nullptr; }
    // Ends the painter, so that the device may be read, copied or resized.
    void EndPainting();

    // The device pixels touched since the last reset; kept for screen
    // images, which show them when released.
    void SetTrackTouched(bool Track) { trackTouched_ = Track; }
    void MarkTouched(const QRectF& Logical);
    void MarkTouchedDevice(const QRect& Device);
    QRect TakeTouched();

    // The canvas drawing on this context, told when RestoreDC changes its
    // tools; set and cleared by the canvas.
    TCanvas* BoundCanvas = nullptr;

private:
    QImage& device_;
    TDcState state_;
    std::vector<TDcState> saved_;
    QPainter painter_;
    const void* setUpFor_ = nullptr;
    // What the painter holds now, so that unchanged tools are not set again.
    std::optional<TPen> appliedPen_;
    bool appliedSquareCap_ = false;
    std::optional<TBrush> appliedBrush_;
    int appliedRop2_ = 0;
    int appliedBkMode_ = 0;
    TColor appliedBkColor_ = 0;
    // The selected font as the painter takes it; kept while the font
    // changes in nothing but its colour.
    std::optional<TFont> fontOf_;
    std::shared_ptr<TFontFace> face_;
    // The last plain colour of a solid fill as the painter takes it, so that
    // a run of fills in one colour converts it once. System colours are
    // looked up every time: the palette may change.
    std::optional<TColor> fillColorOf_;
    QColor fillColor_;
    QRgb fillPixel_ = 0;
    // Where a solid fill writes its pixels itself instead of asking the
    // painter, set up with the painter: a 32-bit opaque device (the
    // painter's own pixels, Bits, rows Stride bytes apart), logical pixels a
    // whole-pixel Shift away from the device's, and a clip of at most one
    // rectangle (Bounds, within the device). None: fills go through the
    // painter.
    struct TPlainFill {
        uchar* Bits;
        qsizetype Stride;
        QPoint Shift;
        QRect Bounds;
    };
    std::optional<TPlainFill> plainFill_;
    bool trackTouched_ = false;
    QRect touched_;
    bool gapPass_ = false;

    void GeometryChanged() { ForgetPainterSetup(); }
    // BeginGdi without the background: transform, clip and mix mode.
    bool SetUpPainter(int Rop2);
    // The painter's background mode (OPAQUE or TRANSPARENT) with the
    // context's background colour.
    void UseBackground(int Mode);
    // Decides plainFill_ for the painter set up with Transform.
    void SetUpPlainFill(const QTransform& Transform);
    // Logical filled with Pixel straight in the device, as plainFill_ says.
    void FillPlain(const QRect& Logical, QRgb Pixel);
    const QColor& FillColor(TColor Color);
    void UsePen(bool SquareCap = false);
    void UseBrush();
    void UseNoPen();
    void UseNoBrush();
    // The brush, or none when it is clear.
    void UseFill();
    bool PenIsThin() const;
    double PenMargin() const;
    void ThinSegment(QPoint From, QPoint To);
    // Runs Draw, first once more with the gaps of a dashed pen drawn solid
    // in the background colour when the background is opaque.
    void Stroke(const std::function<void()>& Draw);
    void FigureInRect(const TRect& R, const std::function<void(QPainter&, const QRectF&)>& Draw);
    void ArcFigure(const TRect& R, TPoint Start, TPoint End, int Kind);
    // The glyph run of Character alone in the selected font; empty when
    // the font lacks it.
    const QGlyphRun& CharacterGlyph(char32_t Character);
    // Whether the characters the text layout draws are the selected font's
    // glyphs as they stand: an unturned font without lines.
    bool DrawsPlainGlyphs() const;
    void DrawCharacters(QPoint Baseline, const QString& Text);
    // The top-left corner of the cell of a text of width Width whose
    // reference point is (X, Y) by the text alignment.
    QPoint CellOrigin(int X, int Y, int Width) const;
    void DrawTextRun(int X, int Y, const QString& Text, const QRect* Clip, bool Opaque);
    // ExtCharactersOut as one glyph run; false (nothing drawn) when a
    // character needs the text layout.
    bool DrawGlyphRow(std::span<const int> X, int Y, const QRect& Clip, const std::u32string& Text);
    void UpdateFont();
};

// --- The table of live contexts ---

// A new context drawing on Image, which must outlive it.
HDC CreateImageDC(QImage& Image);
// Frees a context made by CreateImageDC; false for an unknown id.
bool DeleteDC(HDC DC);
// The context DC names; EInvalidGraphicOperation for 0 and unknown ids.
TDeviceContext& DeviceContext(HDC DC);
// The same, or null for 0 and unknown ids.
TDeviceContext* FindDeviceContext(HDC DC);
// Ends the painters of every context drawing on Image, before the image
// is replaced or resized.
void EndPaintingOn(const QImage& Image);
// Frees every context drawing on Image, before the image goes away.
void DeleteContextsOn(const QImage& Image);

// The painter's pen, brush and mix mode for the GDI's values.
QPainter::CompositionMode CompositionForRop2(int Rop2);
QBrush ToQBrush(const TBrush& Brush);
QPen ToQPen(const TPen& Pen, bool SquareCap);
