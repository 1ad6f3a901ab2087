/*
 * Implements TCanvas by passing each drawing call to the TDeviceContext bound to its handle, after
 * the Require methods hand over the tools that call needs. SetHandle binds canvas and context to
 * each other, so the context can report its deletion through ContextDeleted or restored tools
 * through ToolsRestored. Context makes a handle on demand through CreateHandle and throws when
 * there is still none. Pen modes and mix modes convert through one table indexed by TPenMode.
 */
#include "platform/drawing/canvas.h"

#include "platform/drawing/gdi_state.h"
#include "platform/drawing/regions.h"
#include "platform/drawing/raster_operations.h"
#include "platform/drawing/graphic.h"

#include <array>

namespace {

// The entries follow the order of TPenMode, so each index is its pen mode; Rop2PenMode searches
// this same table in reverse.
constexpr std::array<int, 16> PenModeRop2s = {R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,
                                              R2_COPYPEN,     R2_NOTCOPYPEN, R2_MERGEPENNOT, R2_MASKPENNOT,
                                              R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN,    R2_NOTMERGEPEN,
                                              R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN};

}  // namespace

// A mode beyond the table's 16 entries maps to the copy mode instead of reading past the end.
int PenModeRop2(TPenMode Mode) { return Mode < PenModeRop2s.size() ? PenModeRop2s[Mode] : R2_COPYPEN; }

TPenMode Rop2PenMode(int Rop2)
{
    for (size_t i = 0; i < PenModeRop2s.size(); ++i)
        if (PenModeRop2s[i] == Rop2)
            return TPenMode(i);
    // A mix mode with no entry in the table reads as pmCopy.
    return pmCopy;
}

TCanvas::TCanvas(HDC DC) { SetHandle(DC); }

TCanvas::~TCanvas() { SetHandle(0); }

HDC TCanvas::GetHandle()
{
    // Code that draws through the handle finds the canvas's tools selected.
    if (!handle_)
        CreateHandle();
    // With no context, as for a base canvas that made no handle, nothing is selected and 0 is
    // returned.
    if (context_) {
        RequirePenAndBrush();
        RequireFont();
    }
    return handle_;
}

void TCanvas::SetHandle(HDC DC)
{
    // Unbinds the old context only while it still points at this canvas, so a context that another
    // canvas has taken over keeps its binding.
    if (context_ && context_->BoundCanvas == this)
        context_->BoundCanvas = nullptr;
    handle_ = DC;
    // Passing 0 clears the binding; the destructor does this so a context never calls back into a
    // destroyed canvas.
    context_ = DC ? &DeviceContext(DC) : nullptr;
    if (context_)
        context_->BoundCanvas = this;
}

void TCanvas::ContextDeleted()
{
    // Clears the fields without touching the context, which is already gone; the next drawing call
    // then makes a new handle through CreateHandle or throws.
    handle_ = 0;
    context_ = nullptr;
}

void TCanvas::ToolsRestored(const TDcState& State)
{
    Pen = State.Pen;
    // The context holds the pen's mode as a separate mix mode, so it is rebuilt from State.Rop2;
    // likewise the text colour becomes Font.Color.
    Pen.Mode = Rop2PenMode(State.Rop2);
    Brush = State.Brush;
    Font = State.Font;
    Font.Color = State.TextColor;
}

TDeviceContext& TCanvas::Context()
{
    if (!handle_)
        CreateHandle();
    // Reached when CreateHandle made no handle, as for a canvas without a device.
    if (!context_)
        throw EInvalidGraphicOperation("Холст не допускает рисования");
    return *context_;
}

TDeviceContext& TCanvas::RequirePen()
{
    TDeviceContext& dc = Context();
    dc.SelectPen(Pen);
    // Pen.Mode reaches the context only here, as its mix mode.
    dc.SetRop2(PenModeRop2(Pen.Mode));
    return dc;
}

TDeviceContext& TCanvas::RequireBrush()
{
    TDeviceContext& dc = Context();
    dc.SelectBrush(Brush);
    // A solid brush is also the background of text and pen gaps; hatches
    // and clear brushes leave the background alone.
    if (Brush.Style == bsSolid) {
        dc.SetBkColor(Brush.Color);
        dc.SetBkMode(OPAQUE);
    } else {
        dc.SetBkMode(TRANSPARENT);
    }
    return dc;
}

TDeviceContext& TCanvas::RequireFont()
{
    TDeviceContext& dc = Context();
    dc.SelectFont(Font);
    dc.SetTextColor(Font.Color);
    return dc;
}

TDeviceContext& TCanvas::RequirePenAndBrush()
{
    RequirePen();
    return RequireBrush();
}

TPoint TCanvas::GetPenPos() { return Context().State().CurrentPosition; }

void TCanvas::SetPenPos(TPoint Position) { Context().SetCurrentPosition(Position); }

TRect TCanvas::GetClipRect()
{
    TRect r;
    // Goes through GetHandle, so a derived canvas makes its handle first and the tools are
    // selected before the box is read.
    GetClipBox(GetHandle(), r);
    return r;
}

TColor TCanvas::GetPixels(int X, int Y) { return Context().GetPixel(X, Y); }

void TCanvas::SetPixels(int X, int Y, TColor Color) { Context().SetPixel(X, Y, Color); }

void TCanvas::MoveTo(int X, int Y) { Context().MoveTo(X, Y); }

// A line needs the brush too, as the background in the gaps of dashed lines.
void TCanvas::LineTo(int X, int Y) { RequirePenAndBrush().LineTo(X, Y); }

void TCanvas::Polyline(std::span<const TPoint> Points)
{
    RequirePenAndBrush().Polyline(Points.data(), int(Points.size()));
}

void TCanvas::Polygon(std::span<const TPoint> Points)
{
    RequirePenAndBrush().Polygon(Points.data(), int(Points.size()));
}

void TCanvas::PolyPolyline(std::span<const TPoint> Points, std::span<const int> Counts)
{
    RequirePenAndBrush().PolyPolyline(Points.data(), Counts.data(), int(Counts.size()));
}

void TCanvas::PolyPolygon(std::span<const TPoint> Points, std::span<const int> Counts)
{
    RequirePenAndBrush().PolyPolygon(Points.data(), Counts.data(), int(Counts.size()));
}

void TCanvas::PolyBezier(std::span<const TPoint> Points)
{
    RequirePenAndBrush().PolyBezier(Points.data(), int(Points.size()));
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) { Rectangle(TRect{X1, Y1, X2, Y2}); }

void TCanvas::Rectangle(const TRect& R) { RequirePenAndBrush().Rectangle(R); }

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3)
{
    RequirePenAndBrush().RoundRect({X1, Y1, X2, Y2}, X3, Y3);
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) { Ellipse(TRect{X1, Y1, X2, Y2}); }

void TCanvas::Ellipse(const TRect& R) { RequirePenAndBrush().Ellipse(R); }

void TCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    RequirePenAndBrush().Arc({X1, Y1, X2, Y2}, {X3, Y3}, {X4, Y4});
}

void TCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    RequirePenAndBrush().Pie({X1, Y1, X2, Y2}, {X3, Y3}, {X4, Y4});
}

void TCanvas::Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    RequirePenAndBrush().Chord({X1, Y1, X2, Y2}, {X3, Y3}, {X4, Y4});
}

void TCanvas::FillRect(const TRect& R) { RequireBrush().FillRect(R, Brush); }

void TCanvas::FrameRect(const TRect& R) { RequireBrush().FrameRect(R, Brush); }

void TCanvas::TextOut(int X, int Y, const std::string& Text)
{
    // The brush goes first so its colour and background mode decide whether the text cell is
    // filled.
    RequireBrush();
    TDeviceContext& dc = RequireFont();
    dc.TextOut(X, Y, Text);
    // The text's width is measured and the pen moved to its right end at the same Y; text 40
    // pixels wide drawn at (10, 5) leaves the pen at (50, 5).
    dc.MoveTo(X + dc.TextExtent(Text).cx, Y);
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text)
{
    RequireBrush();
    // Clipping to R always applies; the fill flag is off only for a clear brush.
    RequireFont().ExtTextOut(X, Y, &R, Brush.Style != bsClear, Text);
}

void TCanvas::CharactersRect(const TRect& R, std::span<const int> X, int Y, const std::u32string& Text)
{
    RequireBrush();
    RequireFont().ExtCharactersOut(X, Y, R, Brush.Style != bsClear, Text);
}

int TCanvas::TextWidth(const std::string& Text) { return TextExtent(Text).cx; }

std::vector<int> TCanvas::CharacterWidths(const std::u32string& Text)
{
    TDeviceContext& dc = RequireFont();
    std::vector<int> widths;
    widths.reserve(Text.size());
    // One advance per character measured alone, so spacing between neighbouring characters is not
    // taken into account.
    for (const char32_t character : Text)
        widths.push_back(dc.CharacterAdvance(character));
    return widths;
}

// Every text of a font is as high as its character cells.
int TCanvas::TextHeight(const std::string&) { return RequireFont().LineHeight(); }

TSize TCanvas::TextExtent(const std::string& Text) { return RequireFont().TextExtent(Text); }

void TCanvas::Draw(int X, int Y, const TGraphic& Graphic)
{
    // The rectangle is the graphic's own size placed at (X, Y), so this is StretchDraw with no
    // stretching.
    Graphic.Draw(*this, Bounds(X, Y, Graphic.GetWidth(), Graphic.GetHeight()));
}

void TCanvas::StretchDraw(const TRect& R, const TGraphic& Graphic) { Graphic.Draw(*this, R); }

void TCanvas::CopyRect(const TRect& Dest, TCanvas& Source, const TRect& SourceRect)
{
    // The brush is selected so that a CopyMode combining with the pattern finds the canvas's
    // brush.
    RequireBrush();
    // Both handles come through GetHandle, so each canvas has its handle made and tools selected;
    // differing rectangle sizes stretch the copy.
    StretchBlt(GetHandle(), Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Source.GetHandle(), SourceRect.Left,
               SourceRect.Top, SourceRect.Width(), SourceRect.Height(), CopyMode);
}
