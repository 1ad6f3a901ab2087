/*
 * Loads the world map's shape records from a compressed stream and draws them through a projection
 * into a canvas rectangle. Read inflates the stream and fills the areas, each with a colour index,
 * then the major and then the minor grid figures, in that order. DrawWorldMap fits the image of
 * the projection's whole domain to the rectangle through TPreviewMapping, then draws each figure
 * with DrawFigure. DrawFigure converts all of a figure's points with one Forward call into scratch
 * buffers shared by every call.
 */
#include "projections/world_map.h"

#include "foundation/collections/scratch_buffers.h"
#include "foundation/streams/stream_values.h"
#include "graphics/shape_factories.h"
#include "graphics/shape_records.h"
#include "platform/files/decompression_stream.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/resources.h"
#include "platform/files/memory_stream.h"
#include "platform/text/rounding.h"
#include "projections/projection.h"

#include <cmath>

namespace {

int32_t ReadCount(TStream& Stream)
{
    const int32_t count = StreamReadInteger(Stream);
    // A negative count is malformed; zero reads no figures.
    if (count < 0)
        RaiseStreamReadError();
    return count;
}

// One shape record; the map holds only polylines and polygons.
std::unique_ptr<TShapeMultipart> ReadFigure(TStream& Stream)
{
    std::unique_ptr<TShapeFigure> shape = LoadShapeFromStream(Stream);
    auto* multipart = dynamic_cast<TShapeMultipart*>(shape.get());
    if (!multipart)
        throw Exception(ShapeUnsupportedFormatText);
    // The cast succeeded, so ownership passes to the returned pointer; had the cast failed, shape
    // would still free the record when the exception leaves.
    shape.release();
    return std::unique_ptr<TShapeMultipart>(multipart);
}

void ReadFigures(TStream& Stream, std::vector<std::unique_ptr<TShapeMultipart>>& Figures)
{
    for (int32_t i = ReadCount(Stream); i > 0; --i)
        Figures.push_back(ReadFigure(Stream));
}

// Maps projected points into the preview rectangle: the image of the whole
// domain, Frame, fills Rect.
struct TPreviewMapping {
    TRect Rect;
    TModelRect Frame;

    // False when a coordinate lands on no pixel.
    bool ToPixel(const TModelPoint& P, TPoint& Pixel) const
    {
        // With Frame -180..180 and a 360-pixel-wide Rect, X = 0 gives x = 180 / 360 * 360 = 180. A
        // zero-width Frame divides by zero and gives a non-finite value, which is rejected below.
        const double x = (P.X - Frame.Left) / (Frame.Right - Frame.Left) * (Rect.Right - Rect.Left);
        const double y = (P.Y - Frame.Bottom) / (Frame.Top - Frame.Bottom) * (Rect.Bottom - Rect.Top);
        if (!std::isfinite(x) || !std::isfinite(y))
            return false;
        // Model Y grows upwards and pixel Y grows downwards, so y is subtracted from Rect.Bottom.
        Pixel = {Rect.Left + RoundToInt32(x), Rect.Bottom - RoundToInt32(y)};
        return true;
    }
};

enum class TFigureStyle { Lines, Areas };

// Converts the figure with one Forward call into the shared scratch
// buffers and draws its parts; nothing when a point lands on no pixel.
void DrawFigure(const TShapeMultipart& Figure, TFigureStyle Style, TCanvas& Canvas, const TProjection& Projection,
                const TPreviewMapping& Mapping)
{
    // Reused from figure to figure, so drawing allocates nothing per point
    // once they have grown.
    static TModelPointDynArray points;
    static std::vector<int> partCounts;
    // Both buffers are refilled for each figure; partCounts splits points into the figure's parts.
    Figure.GetPoints(points, partCounts);
    const int count = int(points.size());
    if (count == 0)
        return;
    TDoublePoint* projected = GetDoublePointBuffer(count);
    Projection.Forward(count, points.data(), projected);
    TPoint* pixels = GetPointBuffer(count);
    // A single unmappable point drops the whole figure, so no part is drawn distorted.
    for (int i = 0; i < count; ++i)
        if (!Mapping.ToPixel(projected[i], pixels[i]))
            return;
    const std::span<const TPoint> drawn(pixels, count);
    if (Style == TFigureStyle::Areas)
        Canvas.PolyPolygon(drawn, partCounts);
    else
        Canvas.PolyPolyline(drawn, partCounts);
}

void DrawFigures(const std::vector<std::unique_ptr<TShapeMultipart>>& Figures, TFigureStyle Style,
                 const std::vector<int>* Colors, TCanvas& Canvas, const TProjection& Projection,
                 const TPreviewMapping& Mapping)
{
    for (size_t i = 0; i < Figures.size(); ++i) {
        try {
            // Colors runs parallel to Figures, and Read has already checked each index against
            // WorldMapColorCount.
            if (Colors)
                Canvas.Brush.Color = WorldMapColors[(*Colors)[i]];
            DrawFigure(*Figures[i], Style, Canvas, Projection, Mapping);
        } catch (const Exception&) {
            // A figure the projection cannot convert is left out.
        }
    }
}

}  // namespace

TWorldMap::TWorldMap()
{
    const QByteArray bytes = LoadResourceData(WorldMapResourceName);
    TMemoryStream source;
    // The resource bytes are copied and the stream is rewound, so Read starts at the first byte.
    source.Write(bytes.constData(), int32_t(bytes.size()));
    source.Seek(0, soBeginning);
    Read(source);
}

TWorldMap::TWorldMap(TStream& Compressed) { Read(Compressed); }

void TWorldMap::Read(TStream& Compressed)
{
    TDecompressionStream data(Compressed);
    for (int32_t i = ReadCount(data); i > 0; --i) {
        Areas.push_back(ReadFigure(data));
        // Every area is followed by its colour, which keeps AreaColors the same length as Areas.
        const int32_t color = StreamReadInteger(data);
        if (color < 0 || color >= WorldMapColorCount)
            RaiseStreamReadError();
        AreaColors.push_back(color);
    }
    ReadFigures(data, MajorGridLines);
    ReadFigures(data, MinorGridLines);
}

const TWorldMap& GetWorldMap()
{
    // When the constructor raises, map stays null and the next call tries again.
    static std::unique_ptr<const TWorldMap> map;
    if (!map)
        map = std::make_unique<const TWorldMap>();
    return *map;
}

void DrawWorldMap(const TWorldMap& Map, TCanvas& Canvas, const TRect& Rect, const TProjection* Projection)
{
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = clWindow;
    Canvas.FillRect(Rect);
    Canvas.Pen.Style = psSolid;
    if (!Projection)
        return;
    // The empty rectangle asks for the whole domain; an exception here leaves only the fill done.
    const TPreviewMapping mapping{Rect, Projection->TransformRect(EmptyModelRect)};
    Canvas.Pen.Color = clSilver;
    // Drawing the minor grid, then the major grid, then the land lets each layer cover the one
    // before.
    DrawFigures(Map.MinorGridLines, TFigureStyle::Lines, nullptr, Canvas, *Projection, mapping);
    Canvas.Pen.Color = clGray;
    DrawFigures(Map.MajorGridLines, TFigureStyle::Lines, nullptr, Canvas, *Projection, mapping);
    DrawFigures(Map.Areas, TFigureStyle::Areas, &Map.AreaColors, Canvas, *Projection, mapping);
}
