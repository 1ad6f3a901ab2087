// The geometric net on a polygon's worth of overlap: 10 000 random
// rectangles with sides of 0.5 to 3 % of a unit square, many overlapping,
// built into a net and traced into even-odd contours; beside it GEOS's
// unary union of the same rectangles, as a yardstick for the same kind of
// planar overlay.

#include <benchmark/benchmark.h>

#include <geos_c.h>

#include <random>
#include <vector>

#include "foundation/geometry/polylines.h"
#include "graphics/geometric_net.h"

namespace {

constexpr int RectangleCount = 10000;

// The fixed seed 7 makes every call return the same rectangles. Drawing x in [0, 1 − w) keeps each
// rectangle inside the unit square.
TModelPointDynMatrix RandomRectangles()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> side(0.005, 0.03);
    std::uniform_real_distribution<double> unit(0, 1);
    TModelPointDynMatrix rings(RectangleCount);
    for (TModelPointDynArray& ring : rings) {
        const double w = side(random), h = side(random);
        const double x = unit(random) * (1 - w), y = unit(random) * (1 - h);
        // Each ring lists its four corners once, without repeating the first at the end.
        ring = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
    }
    return rings;
}

// The extent is set before parts are added, and the queued parts are inserted and linked into
// adjacency before the contours are traced.
TModelPointDynMatrix NetContours(const TModelPointDynMatrix& Rings)
{
    TGeometricNet net(1);
    net.SetExtent(ModelPointMatrixBounds(Rings));
    net.AddParts(Rings, nullptr, nullptr, 0, true);
    net.InsertQueued();
    net.BuildAdjacency();
    TModelPointDynMatrix contours;
    net.GetContours(contours, nullptr, nullptr, -1);
    return contours;
}

// The union of the rings; the caller destroys it.
GEOSGeometry* GeosUnion(GEOSContextHandle_t Context, const TModelPointDynMatrix& Rings)
{
    std::vector<GEOSGeometry*> polygons;
    polygons.reserve(Rings.size());
    for (const TModelPointDynArray& ring : Rings) {
        // GEOS needs closed rings, so the sequence gets one extra point. The index i % size wraps
        // the last one back to the first corner: for 4 corners there are 5 points, and index 4
        // takes corner 0.
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(Context, unsigned(ring.size() + 1), 2);
        for (unsigned i = 0; i <= ring.size(); ++i) {
            const TModelPoint& p = ring[i % ring.size()];
            GEOSCoordSeq_setXY_r(Context, sequence, i, p.X, p.Y);
        }
        // The polygon takes ownership of its ring, and the collection takes ownership of the
        // polygons, so destroying the collection alone frees them all.
        polygons.push_back(GEOSGeom_createPolygon_r(Context, GEOSGeom_createLinearRing_r(Context, sequence), nullptr, 0));
    }
    GEOSGeometry* collection = GEOSGeom_createCollection_r(Context, GEOS_MULTIPOLYGON, polygons.data(),
                                                           unsigned(polygons.size()));
    GEOSGeometry* merged = GEOSUnaryUnion_r(Context, collection);
    GEOSGeom_destroy_r(Context, collection);
    return merged;
}

void BM_GeometricNetContours(benchmark::State& state)
{
    const TModelPointDynMatrix rings = RandomRectangles();
    // One untimed run checks that the net yields contours of positive area before the timing
    // starts.
    const TModelPointDynMatrix check = NetContours(rings);
    if (check.empty() || PolygonsArea(check, false) <= 0) {
        state.SkipWithError("the net gave no contours of positive area");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(NetContours(rings));
}
BENCHMARK(BM_GeometricNetContours)->Unit(benchmark::kMillisecond);

void BM_GeosUnaryUnion(benchmark::State& state)
{
    const TModelPointDynMatrix rings = RandomRectangles();
    GEOSContextHandle_t context = GEOS_init_r();
    // A null result or an empty union skips the benchmark, and the context is finished before
    // returning.
    GEOSGeometry* check = GeosUnion(context, rings);
    const bool empty = !check || GEOSisEmpty_r(context, check) != 0;
    if (check)
        GEOSGeom_destroy_r(context, check);
    if (empty) {
        GEOS_finish_r(context);
        state.SkipWithError("GEOS gave an empty union");
        return;
    }
    for (auto _ : state) {
        // Each iteration rebuilds its input geometries and destroys its result, so the timing
        // includes building the input, as NetContours does, and memory does not accumulate.
        GEOSGeometry* merged = GeosUnion(context, rings);
        benchmark::DoNotOptimize(merged);
        GEOSGeom_destroy_r(context, merged);
    }
    GEOS_finish_r(context);
}
BENCHMARK(BM_GeosUnaryUnion)->Unit(benchmark::kMillisecond);

}  // namespace
