// The plan's full extent over the large book of large_book.h (1,000
// traverses, 114,000 points, every draw switch on), against a plain loop
// over the same points' computed positions with the flat conversion, in
// one run. The extent should stay within 2 times that loop.

#include <benchmark/benchmark.h>

#include "containers/container.h"
#include "editor/window/geodesy_book_form.h"
#include "foundation/geometry/rect_operations.h"
#include "open_book_window.h"
#include "large_book.h"
#include "offscreen_application.h"
#include "survey/geo_point.h"

#include <cmath>
#include <vector>

namespace {

void BM_PlanFullExtent(benchmark::State& state)
{
    TBenchBookWindow window(large_book::BuildBook(1000));
    TGeodesyBookForm& form = window.Form();
    for (auto _ : state) {
        TFlatRect extent;
        form.SelfContainerGetFullExtent(form.SelfContainer, extent);
        benchmark::DoNotOptimize(extent);
    }
}
BENCHMARK(BM_PlanFullExtent)->Unit(benchmark::kMillisecond);

void BM_PlainExtentLoop(benchmark::State& state)
{
    TBenchBookWindow window(large_book::BuildBook(1000));
    TGeodesyBookForm& form = window.Form();
    std::vector<TCustomGeoPoint*> points;
    form.ForEachDrawnPoint([&points](TCustomGeoPoint* p) { points.push_back(p); }, true);
    TContainerTransformator& transformator = form.SelfContainer->GetTransformator(0);
    for (auto _ : state) {
        TFlatRect extent = EmptyFlatRect;
        for (TCustomGeoPoint* p : points) {
            const TModelPoint m = p->GetCalcPosition();
            if (!std::isnan(m.X) && !std::isnan(m.Y))
                extent = ExtendFlatRect(extent, transformator.ModelPointToFlat(m));
        }
        benchmark::DoNotOptimize(extent);
    }
    state.counters["points"] = double(points.size());
}
BENCHMARK(BM_PlainExtentLoop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
