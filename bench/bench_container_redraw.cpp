// Redrawing a plan view: a 1920 x 1080 container whose content asks the
// figure set's R-tree for the figures in its buffer and draws each point
// figure as a 3 x 3 mark through a drawing surface mapped by the view,
// against the same marks drawn straight with a painter on an image. Then a
// view zoomed to 1 % of the extent over a million figures: the tree query
// against a scan of every bounding rectangle, and the redraw against
// drawing the same figures from a prepared list.

#include <benchmark/benchmark.h>

#include "containers/custom_container.h"
#include "foundation/geometry/rect_operations.h"
#include "graphics/figure_list.h"
#include "graphics/model_surface.h"
#include "graphics/shape_point.h"
#include "offscreen_application.h"
#include "platform/system/application.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWindow>

#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int ViewWidth = 1920;
constexpr int ViewHeight = 1080;
constexpr double ExtentSide = 100000;  // metres
constexpr TColor MarkColor = 0x800000;

// Count point figures spread evenly over the extent, with their tree built.
std::unique_ptr<TFigureList> MakeFigures(int Count)
{
    auto set = std::make_unique<TFigureList>(nullptr);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coord(0, ExtentSide);
    for (int i = 0; i < Count; ++i)
        set->Add(std::make_unique<TShapePoint>(TModelPoint{coord(random), coord(random)}));
    set->BuildTree();
    std::vector<void*> all;
    set->Tree().Search(set->GetExtent(), all);  // the queued figures go into the tree
    return set;
}

// Model points reach the device through the container's view.
class TViewSurface : public TModelSurface {
public:
    explicit TViewSurface(TCustomContainer& AContainer) : Container(AContainer) {}
    TPoint ModelToDevice(const TModelPoint& P) override { return Container.FlatToDevice(P); }
    TCustomContainer& Container;
};

class TPlanContainer : public TCustomContainer {
public:
    TPlanContainer(TFigureSet& ASet) : TCustomContainer(nullptr), Set(ASet)
    {
        resize(ViewWidth, ViewHeight);
        Show();
        for (int i = 0; i < 100 && !windowHandle()->isExposed(); ++i)
            QCoreApplication::processEvents();
    }

    bool DrawContent(TCanvas& Canvas, const TRect&, TDeadline) override
    {
        TViewSurface surface(*this);
        surface.Attach(Canvas.GetHandle(), false);
        surface.Canvas().Brush.Style = bsSolid;
        surface.Canvas().Brush.Color = MarkColor;
        if (!Prepared) {
            Found.clear();
            Set.Tree().Search(GetBufferRect(), Found);
        }
        // The tree gives the figures in map order, their memory lies in the
        // order they were made: each one is asked for a few figures ahead so
        // that its point is at hand when its turn comes.
        const std::vector<void*>& items = Prepared ? *Prepared : Found;
        constexpr size_t Ahead = 16;
        for (size_t i = 0; i < items.size(); ++i) {
            if (i + Ahead < items.size()) {
                const char* ahead = static_cast<const char*>(items[i + Ahead]);
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + sizeof(TShapePoint) - 1);
            }
            const TPoint p = surface.ModelToDevice(static_cast<TShapePoint*>(items[i])->GetPoint());
            surface.Canvas().FillRect({p.X - 1, p.Y - 1, p.X + 2, p.Y + 2});
        }
        surface.Detach();
        return true;
    }
    void Redraw()
    {
        RedrawAll(true, true);
        DrawContentNow();
    }

    TFigureSet& Set;
    std::vector<void*> Found;
    const std::vector<void*>* Prepared = nullptr;
};

TFigureList& Figures100k()
{
    static std::unique_ptr<TFigureList> set = MakeFigures(100000);
    return *set;
}

TFigureList& Figures1M()
{
    static std::unique_ptr<TFigureList> set = MakeFigures(1000000);
    return *set;
}

// The whole extent in view.
void ShowAll(TCustomContainer& Container)
{
    Container.SetViewScale(ViewHeight / ExtentSide);
    Container.SetViewOrigin({0, ExtentSide});
}

// 1 % of the extent's width and height around its centre.
void ShowOnePercent(TCustomContainer& Container)
{
    const double scale = 100 * ViewHeight / ExtentSide;
    Container.SetViewScale(scale);
    Container.SetViewOrigin({ExtentSide / 2 - ViewWidth / 2 / scale, ExtentSide / 2 + ViewHeight / 2 / scale});
}

void ContainerRedraw100k(benchmark::State& State)
{
    EnsureApplication();
    TPlanContainer container(Figures100k());
    ShowAll(container);
    for (auto _ : State)
        container.Redraw();
    State.counters["figures"] = double(container.Found.size());
}

void EmptyRedraw(benchmark::State& State)
{
    EnsureApplication();
    TPlanContainer container(Figures100k());
    ShowAll(container);
    const std::vector<void*> none;
    container.Prepared = &none;
    for (auto _ : State)
        container.Redraw();
}
BENCHMARK(EmptyRedraw)->Unit(benchmark::kMillisecond);

void PainterReference100k(benchmark::State& State)
{
    EnsureApplication();
    TPlanContainer container(Figures100k());
    ShowAll(container);
    std::vector<QPoint> points;
    for (int i = 0; i < Figures100k().GetCount(); ++i) {
        const TPoint p = container.FlatToDevice(static_cast<TShapePoint*>(Figures100k().GetFigure(i))->GetPoint());
        points.emplace_back(p.X, p.Y);
    }
    QImage image(ViewWidth, ViewHeight, QImage::Format_RGB32);
    for (auto _ : State) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        for (const QPoint& p : points)
            painter.fillRect(p.x() - 1, p.y() - 1, 3, 3, QColor(0, 0, 0x80));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void TreeQuery1M(benchmark::State& State)
{
    EnsureApplication();
    TPlanContainer container(Figures1M());
    ShowOnePercent(container);
    const TFlatRect visible = container.GetBufferRect();
    std::vector<void*> found;
    for (auto _ : State) {
        found.clear();
        Figures1M().Tree().Search(visible, found);
        benchmark::DoNotOptimize(found.data());
    }
    State.counters["figures"] = double(found.size());
}

void LinearScan1M(benchmark::State& State)
{
    EnsureApplication();
    TPlanContainer container(Figures1M());
    ShowOnePercent(container);
    const TFlatRect visible = container.GetBufferRect();
    std::vector<TModelRect> extents;
    for (int i = 0; i < Figures1M().GetCount(); ++i)
        extents.push_back(Figures1M().GetFigure(i)->GetExtent());
    std::vector<int> found;
    for (auto _ : State) {
        found.clear();
        for (int i = 0; i < int(extents.size()); ++i)
            if (ModelRectsIntersect(extents[size_t(i)], visible))
                found.push_back(i);
        benchmark::DoNotOptimize(found.data());
    }
    State.counters["figures"] = double(found.size());
}

void ZoomedRedraw1M(benchmark::State& State)
{
    EnsureApplication();
    TPlanContainer container(Figures1M());
    ShowOnePercent(container);
    for (auto _ : State)
        container.Redraw();
    State.counters["figures"] = double(container.Found.size());
}

void ZoomedPreparedList1M(benchmark::State& State)
{
    EnsureApplication();
    TPlanContainer container(Figures1M());
    ShowOnePercent(container);
    container.Redraw();
    const std::vector<void*> prepared = container.Found;
    container.Prepared = &prepared;
    for (auto _ : State)
        container.Redraw();
    State.counters["figures"] = double(prepared.size());
}

} // namespace

BENCHMARK(ContainerRedraw100k)->Unit(benchmark::kMillisecond);
BENCHMARK(PainterReference100k)->Unit(benchmark::kMillisecond);
BENCHMARK(TreeQuery1M)->Unit(benchmark::kMicrosecond);
BENCHMARK(LinearScan1M)->Unit(benchmark::kMicrosecond);
BENCHMARK(ZoomedRedraw1M)->Unit(benchmark::kMillisecond);
BENCHMARK(ZoomedPreparedList1M)->Unit(benchmark::kMillisecond);
