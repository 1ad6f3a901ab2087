// The world-map preview in Mollweide's projection into a 400 x 200 image,
// against a raw loop over the same figures in the same run: one Forward per
// figure into a ready buffer, then the same canvas calls with pixels
// rounded before the timing starts. The preview should stay within 1.5
// times the raw loop.

#include <benchmark/benchmark.h>

#include <QImage>

#include <vector>

#include "platform/drawing/colors.h"
#include "platform/drawing/canvas.h"
#include "platform/text/rounding.h"
#include "projections/pseudocylindrical_projections.h"
#include "projections/world_map.h"

namespace {

// The preview image size, used by both benchmarks and by the pixel mapping in RawFigures.
constexpr int Width = 400;
constexpr int Height = 200;

// One figure with its points flattened, and its pixels in the preview.
struct TRawFigure {
    // Points hold all parts flattened, and PartCounts give each part's length. Pixels has one
    // entry per point.
    std::vector<TModelPoint> Points;
    std::vector<int> PartCounts;
    std::vector<TPoint> Pixels;
    bool Area = false;
    TColor Color = 0;
};

std::vector<TRawFigure> RawFigures(const TWorldMap& Map, const TProjection& Projection)
{
    // The rect the projection returns for EmptyModelRect is the frame mapped onto the image.
    const TModelRect frame = Projection.TransformRect(EmptyModelRect);
    std::vector<TRawFigure> figures;
    auto add = [&](const TShapeMultipart& Figure, bool Area, TColor Color) {
        TRawFigure raw;
        Figure.GetPoints(raw.Points, raw.PartCounts);
        std::vector<TModelPoint> projected(raw.Points.size());
        Projection.Forward(int(raw.Points.size()), raw.Points.data(), projected.data());
        // x = round((X − Left) / width × 400) and y = 200 − round((Y − Bottom) / height × 200),
        // flipping Y. For example, the frame's centre becomes (200, 100).
        for (const TModelPoint& p : projected)
            raw.Pixels.push_back(
                {RoundToInt32((p.X - frame.Left) / (frame.Right - frame.Left) * Width),
                 Height - RoundToInt32((p.Y - frame.Bottom) / (frame.Top - frame.Bottom) * Height)});
        raw.Area = Area;
        raw.Color = Color;
        figures.push_back(std::move(raw));
    };
    // Figures are kept in drawing order: minor grid lines, then major grid lines, then areas, so
    // areas are drawn over the grid. AreaColors needs an entry for each area.
    for (const auto& f : Map.MinorGridLines)
        add(*f, false, clSilver);
    for (const auto& f : Map.MajorGridLines)
        add(*f, false, clGray);
    for (size_t i = 0; i < Map.Areas.size(); ++i)
        add(*Map.Areas[i], true, WorldMapColors[Map.AreaColors[i]]);
    return figures;
}

void WorldMapPreview(benchmark::State& State)
{
    TPointEllipticConformalPseudocylinderProjection mollweide;
    const TWorldMap& map = GetWorldMap();
    QImage image(Width, Height, QImage::Format_RGB32);
    // One device context over the image serves every iteration, with a new canvas each time.
    const HDC dc = CreateImageDC(image);
    for (auto _ : State) {
        TCanvas canvas(dc);
        DrawWorldMap(map, canvas, TRect{0, 0, Width, Height}, &mollweide);
        // Painting is ended before the pixels are read.
        DeviceContext(dc).EndPainting();
        benchmark::DoNotOptimize(image.constBits());
    }
    DeleteDC(dc);
}

void RawLoop(benchmark::State& State)
{
    TPointEllipticConformalPseudocylinderProjection mollweide;
    const std::vector<TRawFigure> figures = RawFigures(GetWorldMap(), mollweide);
    // A reused buffer receives each figure's Forward output, which is then discarded, since the
    // pixels were rounded beforehand.
    std::vector<TModelPoint> buffer(4096);
    QImage image(Width, Height, QImage::Format_RGB32);
    const HDC dc = CreateImageDC(image);
    for (auto _ : State) {
        TCanvas canvas(dc);
        canvas.Brush.Color = clWindow;
        canvas.FillRect(TRect{0, 0, Width, Height});
        // Keeps the frame computation the preview also pays for.
        benchmark::DoNotOptimize(mollweide.TransformRect(EmptyModelRect));
        for (const TRawFigure& f : figures) {
            mollweide.Forward(int(f.Points.size()), f.Points.data(), buffer.data());
            benchmark::DoNotOptimize(buffer.data());
            // Area outlines are drawn gray, filled with the area's colour. Lines use the figure's
            // own colour.
            canvas.Pen.Color = f.Area ? clGray : f.Color;
            if (f.Area) {
                canvas.Brush.Color = f.Color;
                canvas.PolyPolygon(f.Pixels, f.PartCounts);
            } else {
                canvas.PolyPolyline(f.Pixels, f.PartCounts);
            }
        }
        DeviceContext(dc).EndPainting();
        benchmark::DoNotOptimize(image.constBits());
    }
    DeleteDC(dc);
}

// Both are registered in one binary, so they are compared within the same run.
BENCHMARK(WorldMapPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(RawLoop)->Unit(benchmark::kMillisecond);

}  // namespace
