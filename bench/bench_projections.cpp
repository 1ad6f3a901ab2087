// Forward and inverse conversion of a million geographic points through
// Gauss-Krüger (Krasovsky, zone of 39 degrees), Mollweide's projection and
// Lambert's conformal conic, each array in one call as a shape or a preview
// converts its points. Each is also timed through PROJ's proj_trans_generic
// on the same map and points, for comparison.

#include "projections/conformal_conic_projections.h"
#include "projections/cylindrical_projections.h"
#include "projections/pseudocylindrical_projections.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <cstring>
#include <numbers>
#include <random>
#include <vector>

namespace {

// Times each in-house projection converting a million random geographic points in one array call,
// forward and inverse, beside PROJ's proj_trans_generic on an equivalent definition. Each
// projection comes from an accessor that keeps one static instance and sets its parameters on
// every call. Each point set is built once on first use and shared by the in-house and PROJ runs
// of that map. Inverse runs first project their points forward outside the timed loop, so only the
// inverse is measured, on plane coordinates.
constexpr int PointCount = 1000000;

std::vector<TModelPoint> RandomPoints(double lonMin, double lonMax, double latMin, double latMax)
{
    // A fixed seed keeps every run on the same points; all three sets share the seed, so they draw
    // the same sequence scaled into their own ranges.
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> lon(lonMin, lonMax), lat(latMin, latMax);
    std::vector<TModelPoint> points(PointCount);
    // X holds longitude and Y latitude, in degrees; braced initialisation evaluates left to right,
    // so each point takes its longitude draw before its latitude draw.
    for (auto& p : points)
        p = {lon(random), lat(random)};
    return points;
}

TGaussKrugerProjection& GaussKruger()
{
    // Static, so the same instance is returned each time; the assignments below rerun on each call
    // but always store the same values.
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

TLambertConformalConicProjection& Lambert()
{
    static TLambertConformalConicProjection projection;
    projection.SemiMajorAxis = 6378245;
    projection.SemiMinorAxis = 6356863.0188L;
    projection.StandardParallel = 45;
    projection.CentralMeridian = 30;
    return projection;
}

void Forward(benchmark::State& state, const TProjection& projection, const std::vector<TModelPoint>& source)
{
    // The output buffer is allocated once, outside the timing, so each pass measures conversion
    // alone and overwrites the same memory.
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
    // One untimed forward pass gives the inverse plane coordinates that the projection itself
    // produced.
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
    // Latitudes stop 0.1 degree short of each pole.
    static const std::vector<TModelPoint> points = RandomPoints(-180, 180, -89.9, 89.9);
    return points;
}

const std::vector<TModelPoint>& ConePoints()
{
    static const std::vector<TModelPoint> points = RandomPoints(0, 60, 35, 65);
    return points;
}

// PROJ's map of the same definition on the same points. It works in place
// on radians; each pass starts from a fresh copy of its input, made outside
// the timing.
void Proj(benchmark::State& state, const char* Definition, const std::vector<TModelPoint>& Points,
          PJ_DIRECTION Direction)
{
    PJ* pj = proj_create(PJ_DEFAULT_CTX, Definition);
    std::vector<TModelPoint> input = Points;
    // PROJ's generic transform takes angles in radians, so degrees are converted here, outside the
    // timing; for example 39 degrees becomes about 0.6807.
    for (auto& p : input)
        p = {p.X * std::numbers::pi / 180, p.Y * std::numbers::pi / 180};
    // For an inverse run the copy is first projected forward in place, so the timed input is plane
    // coordinates.
    if (Direction == PJ_INV)
        proj_trans_generic(pj, PJ_FWD, &input[0].X, sizeof(TModelPoint), PointCount, &input[0].Y,
                           sizeof(TModelPoint), PointCount, nullptr, 0, 0, nullptr, 0, 0);
    std::vector<TModelPoint> work(input.size());
    for (auto _ : state) {
        state.PauseTiming();
        // proj_trans_generic overwrites its input, so each pass restores the untouched copy with
        // timing paused.
        std::memcpy(work.data(), input.data(), input.size() * sizeof(TModelPoint));
        state.ResumeTiming();
        // A stride of sizeof(TModelPoint) lets PROJ walk the X and Y members of the interleaved
        // array; the null z and t arguments with zero counts leave those coordinates out.
        proj_trans_generic(pj, Direction, &work[0].X, sizeof(TModelPoint), PointCount, &work[0].Y,
                           sizeof(TModelPoint), PointCount, nullptr, 0, 0, nullptr, 0, 0);
        benchmark::DoNotOptimize(work.data());
    }
    state.SetItemsProcessed(state.iterations() * PointCount);
    proj_destroy(pj);
}

constexpr const char* ProjGaussKrugerMap = "+proj=tmerc +lon_0=39 +k=1 +ellps=krass";
constexpr const char* ProjMollweideMap = "+proj=moll +R=6370997";
// Our Lambert map's scale: the same plane coordinates.
constexpr const char* ProjLambertMap = "+proj=lcc +lat_1=45 +lat_0=0 +lon_0=30 +ellps=krass +k_0=0.6296140791043873";

void GaussKrugerForward(benchmark::State& state) { Forward(state, GaussKruger(), ZonePoints()); }
void GaussKrugerInverse(benchmark::State& state) { Inverse(state, GaussKruger(), ZonePoints()); }
void MollweideForward(benchmark::State& state) { Forward(state, Mollweide(), GlobePoints()); }
void MollweideInverse(benchmark::State& state) { Inverse(state, Mollweide(), GlobePoints()); }
void LambertForward(benchmark::State& state) { Forward(state, Lambert(), ConePoints()); }
void LambertInverse(benchmark::State& state) { Inverse(state, Lambert(), ConePoints()); }
void ProjGaussKrugerForward(benchmark::State& state) { Proj(state, ProjGaussKrugerMap, ZonePoints(), PJ_FWD); }
void ProjGaussKrugerInverse(benchmark::State& state) { Proj(state, ProjGaussKrugerMap, ZonePoints(), PJ_INV); }
void ProjMollweideForward(benchmark::State& state) { Proj(state, ProjMollweideMap, GlobePoints(), PJ_FWD); }
void ProjMollweideInverse(benchmark::State& state) { Proj(state, ProjMollweideMap, GlobePoints(), PJ_INV); }
void ProjLambertForward(benchmark::State& state) { Proj(state, ProjLambertMap, ConePoints(), PJ_FWD); }
void ProjLambertInverse(benchmark::State& state) { Proj(state, ProjLambertMap, ConePoints(), PJ_INV); }

} // namespace

// Each in-house projection is registered directly before its PROJ counterpart, so the two appear
// side by side in the report.
BENCHMARK(GaussKrugerForward)->Unit(benchmark::kMillisecond);
BENCHMARK(ProjGaussKrugerForward)->Unit(benchmark::kMillisecond);
BENCHMARK(GaussKrugerInverse)->Unit(benchmark::kMillisecond);
BENCHMARK(ProjGaussKrugerInverse)->Unit(benchmark::kMillisecond);
BENCHMARK(MollweideForward)->Unit(benchmark::kMillisecond);
BENCHMARK(ProjMollweideForward)->Unit(benchmark::kMillisecond);
BENCHMARK(MollweideInverse)->Unit(benchmark::kMillisecond);
BENCHMARK(ProjMollweideInverse)->Unit(benchmark::kMillisecond);
BENCHMARK(LambertForward)->Unit(benchmark::kMillisecond);
BENCHMARK(ProjLambertForward)->Unit(benchmark::kMillisecond);
BENCHMARK(LambertInverse)->Unit(benchmark::kMillisecond);
BENCHMARK(ProjLambertInverse)->Unit(benchmark::kMillisecond);
