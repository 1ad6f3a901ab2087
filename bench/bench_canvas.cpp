// Drawing through the canvas against drawing with a plain painter: a
// 2000 x 2000 image filled, then 100 000 short lines of varying colours,
// the same seeded lines for both.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <random>
#include <vector>

#include "platform/drawing/canvas.h"

namespace {

// Both benchmarks draw the same cached, seeded lines onto a 2000 x 2000 RGB32 image: one through a
// QPainter with antialiasing off, the other through a TCanvas bound to a device context made over
// the image. Each iteration fills the image white, draws every line in its own colour, then ends
// painting before handing the image bits to DoNotOptimize.
constexpr int Side = 2000;
constexpr int LineCount = 100000;

struct TLine {
    int X1, Y1, X2, Y2;
    TColor Color;
};

// Lines of at most 20 pixels (each offset within 14) in random colours.
const std::vector<TLine>& Lines()
{
    // Built once on first call, so generating the lines stays outside both timed loops.
    static const std::vector<TLine> lines = [] {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> coord(0, Side - 1), offset(-14, 14), color(0, 0xFFFFFF);
        std::vector<TLine> result(LineCount);
        for (TLine& l : result) {
            l.X1 = coord(random);
            l.Y1 = coord(random);
            // Endpoints can land up to 14 pixels outside the image when the start lies near an
            // edge.
            l.X2 = l.X1 + offset(random);
            l.Y2 = l.Y1 + offset(random);
            l.Color = TColor(color(random));
        }
        return result;
    }();
    return lines;
}

void PlainPainter(benchmark::State& State)
{
    QImage image(Side, Side, QImage::Format_RGB32);
    for (auto _ : State) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(0, 0, Side, Side, Qt::white);
        for (const TLine& l : Lines()) {
            // Width 0 gives a one-pixel cosmetic pen.
            p.setPen(QPen(QColor(GetRValue(l.Color), GetGValue(l.Color), GetBValue(l.Color)), 0));
            p.drawLine(l.X1, l.Y1, l.X2, l.Y2);
        }
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void CanvasInGdiMode(benchmark::State& State)
{
    QImage image(Side, Side, QImage::Format_RGB32);
    // The context is made once and deleted after the loop; each iteration only builds a new
    // TCanvas on it.
    const HDC dc = CreateImageDC(image);
    for (auto _ : State) {
        TCanvas canvas(dc);
        canvas.Brush.Color = clWhite;
        canvas.FillRect(Rect(0, 0, Side, Side));
        for (const TLine& l : Lines()) {
            canvas.Pen.Color = l.Color;
            canvas.MoveTo(l.X1, l.Y1);
            canvas.LineTo(l.X2, l.Y2);
        }
        DeviceContext(dc).EndPainting();
        benchmark::DoNotOptimize(image.constBits());
    }
    DeleteDC(dc);
}

BENCHMARK(PlainPainter)->Unit(benchmark::kMillisecond);
BENCHMARK(CanvasInGdiMode)->Unit(benchmark::kMillisecond);

}  // namespace
