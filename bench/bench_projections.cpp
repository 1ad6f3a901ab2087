// Forward and inverse conversion of a million geographic points through
// Gauss-Krüger (Krasovsky, zone of 39 degrees) and Mollweide's projection,
// each array in one call as a shape or a preview converts its points.

#include "projections/cylindrical_projections.h"
#include "projections/pseudocylindrical_projections.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int PointCount = 1000000;

std::vector<TModelPoint> RandomPoints(double lonMin, double lonMax, double latMin, double latMax)
{
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> lon(lonMin, lonMax), lat(latMin, latMax);
    std::vector<TModelPoint> points(PointCount);
    for (auto& p : points)
        p = {lon(random), lat(random)};
    return points;
}

TGaussKrugerProjection& GaussKruger()
{
    static TGaussKrugerProjection projection;
    projection.SemiMajorAxis = 6378245;
    projection.SemiMinorAxis = 6356863.0188L;
    projection.CentralMeridian = 39;
    return projection;
}

TPointEllipticConformalPseudocylinderProjection& Mollweide()
{
    static TPointEllipticConformalPseudocylinderProjection projection;
    projection.SphereRadius = 6370997;
    return projection;
}

void Forward(benchmark::State& state, const TProjection& projection, const std::vector<TModelPoint>& source)
{
    std::vector<TModelPoint> plane(source.size());
    for (auto _ : state) {
        projection.Forward(PointCount, source.data(), plane.data());
        benchmark::DoNotOptimize(plane.data());
    }
    state.SetItemsProcessed(state.iterations() * PointCount);
}

void Inverse(benchmark::State& state, const TProjection& projection, const std::vector<TModelPoint>& source)
{
    std::vector<TModelPoint> plane(source.size());
    std::vector<TModelPoint> back(source.size());
    projection.Forward(PointCount, source.data(), plane.data());
    for (auto _ : state) {
        projection.Inverse(PointCount, plane.data(), back.data());
        benchmark::DoNotOptimize(back.data());
    }
    state.SetItemsProcessed(state.iterations() * PointCount);
}

const std::vector<TModelPoint>& ZonePoints()
{
    static const std::vector<TModelPoint> points = RandomPoints(36, 42, 40, 70);
    return points;
}

const std::vector<TModelPoint>& GlobePoints()
{
    static const std::vector<TModelPoint> points = RandomPoints(-180, 180, -89.9, 89.9);
    return points;
}

void GaussKrugerForward(benchmark::State& state) { Forward(state, GaussKruger(), ZonePoints()); }
void GaussKrugerInverse(benchmark::State& state) { Inverse(state, GaussKruger(), ZonePoints()); }
void MollweideForward(benchmark::State& state) { Forward(state, Mollweide(), GlobePoints()); }
void MollweideInverse(benchmark::State& state) { Inverse(state, Mollweide(), GlobePoints()); }

} // namespace

BENCHMARK(GaussKrugerForward)->Unit(benchmark::kMillisecond);
BENCHMARK(GaussKrugerInverse)->Unit(benchmark::kMillisecond);
BENCHMARK(MollweideForward)->Unit(benchmark::kMillisecond);
BENCHMARK(MollweideInverse)->Unit(benchmark::kMillisecond);
