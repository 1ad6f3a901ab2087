// Filling the parameter list of an anamorphous projection: 10 x 10 cells
// against 1000 x 1000 (two million vector rows by the list's count). Beside
// the time, the heap the filled list holds ("heap_bytes") and its rows.

#include <benchmark/benchmark.h>

#include "projections/anamorphous_projection.h"
#include "projections/property_list.h"

#include <malloc.h>

namespace {

void BM_AnamorphousParameters(benchmark::State& state)
{
    TAnamorphousProjection projection;
    projection.SetCellsX(int(state.range(0)));
    projection.SetCellsY(int(state.range(0)));
    size_t heap = 0;
    int rows = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        TPropertyList list;
        projection.FillParameters(list);
        heap = mallinfo2().uordblks - before;
        rows = list.Count();
        benchmark::DoNotOptimize(list.Items(rows - 1).Text);
    }
    state.counters["heap_bytes"] = double(heap);
    state.counters["rows"] = rows;
}
BENCHMARK(BM_AnamorphousParameters)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
