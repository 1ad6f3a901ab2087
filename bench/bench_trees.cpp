// Point trees at the size of a large survey: 100 000 points scattered over
// a 10 km square, inserted in one burst, searched with view-sized windows
// and snapping-sized boxes, and moved one by one.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "foundation/geometry/point_tree.h"
#include "foundation/geometry/rect_operations.h"

namespace {

constexpr int PointCount = 100000;
constexpr double Side = 10000;

class TSurveyPointTree : public TPointTree {
protected:
    void GetItemPoint(void* Item, TModelPoint& Point) const override { Point = *static_cast<TModelPoint*>(Item); }
};

std::vector<TModelPoint> ScatteredPoints()
{
    std::mt19937 random(1);
    std::uniform_real_distribution<double> coord(0, Side);
    std::vector<TModelPoint> points(PointCount);
    for (auto& p : points)
        p = {coord(random), coord(random)};
    return points;
}

void Fill(TSurveyPointTree& tree, std::vector<TModelPoint>& points)
{
    for (auto& p : points)
        tree.Add(&p);
    tree.InsertPending();
}

void BM_InsertPoints(benchmark::State& state)
{
    auto points = ScatteredPoints();
    for (auto _ : state) {
        TSurveyPointTree tree;
        Fill(tree, points);
        benchmark::DoNotOptimize(tree.Height());
    }
    state.SetItemsProcessed(state.iterations() * PointCount);
}
BENCHMARK(BM_InsertPoints)->Unit(benchmark::kMillisecond);

// Square windows of the given side in metres: 10 m for snapping a point
// under the cursor, 500 m for a zoomed-in plan view.
void BM_SearchWindow(benchmark::State& state)
{
    auto points = ScatteredPoints();
    TSurveyPointTree tree;
    Fill(tree, points);
    const double size = double(state.range(0));
    std::mt19937 random(2);
    std::uniform_real_distribution<double> coord(0, Side - size);
    std::vector<void*> found;
    size_t total = 0;
    for (auto _ : state) {
        const double x = coord(random), y = coord(random);
        tree.Search(MakeModelRect(x, y, x + size, y + size), found);
        total += found.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["found"] = benchmark::Counter(double(total), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SearchWindow)->Arg(10)->Arg(500);

// Moving a point: its new position, ItemChanged, and the search that puts
// it back into the tree.
void BM_MovePoint(benchmark::State& state)
{
    auto points = ScatteredPoints();
    TSurveyPointTree tree;
    Fill(tree, points);
    std::mt19937 random(3);
    std::uniform_int_distribution<int> pick(0, PointCount - 1);
    std::uniform_real_distribution<double> coord(0, Side);
    std::vector<void*> found;
    for (auto _ : state) {
        TModelPoint& p = points[pick(random)];
        p = {coord(random), coord(random)};
        tree.ItemChanged(&p);
        tree.Search(ModelPointRect(p), found);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MovePoint);

} // namespace
