// Wide dashed polylines against the plain solid polyline: 100 000 random
// segments of 10 to 60 pixels on a 2048 x 2048 image, drawn with a psDash
// pen of width 2 (dashes and gaps of 12 pixels), the same seeded points
// for both. The dashed drawing should stay within 3 times the solid one.

#include <benchmark/benchmark.h>

#include <QImage>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "graphics/ext_lines.h"

namespace {

constexpr int Side = 2048;
constexpr int SegmentCount = 100000;

// A random walk of steps 10..60 pixels long, turned back at the borders.
const std::vector<TPoint>& Points()
{
    static const std::vector<TPoint> points = [] {
        std::mt19937 random(11);
        std::uniform_real_distribution<double> length(10, 60), angle(0, 2 * std::numbers::pi);
        std::vector<TPoint> result{{Side / 2, Side / 2}};
        while (int(result.size()) <= SegmentCount) {
            const double l = length(random), a = angle(random);
            const TPoint& p = result.back();
            const TPoint next{int(std::lround(p.X + l * std::cos(a))), int(std::lround(p.Y + l * std::sin(a)))};
            if (next.X >= 0 && next.X < Side && next.Y >= 0 && next.Y < Side)
                result.push_back(next);
        }
        return result;
    }();
    return points;
}

class TSurfaceImage {
public:
    TSurfaceImage() : image(Side, Side, QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        dc = CreateImageDC(image);
        DeviceContext(dc).SelectPen(TPen{clBlack, 2, psDash, pmCopy});
    }
    ~TSurfaceImage() { DeleteDC(dc); }
    QImage image;
    HDC dc = 0;
};

void SolidPolyline(benchmark::State& State)
{
    TSurfaceImage surface;
    const std::vector<TPoint>& points = Points();
    for (auto _ : State) {
        DeviceContext(surface.dc).Polyline(points.data(), int(points.size()));
        EndPaintingOn(surface.image);
    }
}
BENCHMARK(SolidPolyline)->Unit(benchmark::kMillisecond);

void DashedPolyline(benchmark::State& State)
{
    TSurfaceImage surface;
    const std::vector<TPoint>& points = Points();
    const double pattern[] = {12, 12};
    for (auto _ : State) {
        DrawDashedPolyline(surface.dc, points.data(), int(points.size()), pattern, 1, false, 1.0, false);
        EndPaintingOn(surface.image);
    }
}
BENCHMARK(DashedPolyline)->Unit(benchmark::kMillisecond);

}  // namespace
