// Points from the plan and the height profile, each against the least such
// work can do, in one run:
// - picking on the large book of large_book.h (1,000 traverses of 10
//   station elements with one survey of 100 pickets each): one snap of the
//   cursor onto a book point with the snapping tree built, against one
//   nearest query on a point tree of the same positions (within 20 times)
//   and against a linear scan over them (below 1/100 of it); filling the
//   snapping tree against building that point tree (within 3 times);
// - the profile of a traverse of 10,000 stations (a seeded walk along a
//   mean heading, one survey of 10 pickets within 15 m of each station),
//   against projecting each station and picket onto the two axis segments
//   next to its station (within 5 times).

#include <benchmark/benchmark.h>

#include "containers/container.h"
#include "editor/plan_profile/geo_point_tree.h"
#include "editor/window/geodesy_book_form.h"
#include "editor/plan_profile/geodesy_profiler.h"
#include "foundation/geometry/point_tree.h"
#include "foundation/geometry/polylines.h"
#include "open_book_window.h"
#include "large_book.h"
#include "offscreen_application.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

// ---- Picking --------------------------------------------------------------

constexpr double PickRadius = 7;

class TPositionTree : public TPointTree {
public:
    TPositionTree() : TPointTree(TItemBounds::PointAtStart) {}

protected:
    void GetItemPoint(void* Item, TModelPoint& Point) const override { Point = *static_cast<TModelPoint*>(Item); }
};

// The snapped positions of the book and cursor positions near some of them.
struct TPickData {
    std::vector<TModelPoint> Positions;
    std::vector<TModelPoint> Cursors;
};

TPickData PickData(TGeodesyBookForm& Form)
{
    TPickData data;
    Form.ForEachDrawnPoint(
        [&](TCustomGeoPoint* p) {
            const TModelPoint c = p->GetCorrectedPosition();
            if (!std::isnan(c.X) && !std::isnan(c.Y))
                data.Positions.push_back(c);
        },
        false);
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> which(0, data.Positions.size() - 1);
    std::uniform_real_distribution<double> offset(-5, 5);
    for (int i = 0; i < 1000; ++i) {
        const TModelPoint p = data.Positions[which(random)];
        data.Cursors.push_back({p.X + offset(random), p.Y + offset(random)});
    }
    return data;
}

void BM_SnapCursor(benchmark::State& state)
{
    TBenchBookWindow window(large_book::BuildBook(1000));
    TGeodesyBookForm& form = window.Form();
    const TPickData data = PickData(form);
    TContainerTransformator& plan = form.SelfContainer->GetTransformator(0);
    std::vector<TFlatPoint> cursors;
    for (const TModelPoint& c : data.Cursors)
        cursors.push_back(plan.ModelPointToFlat(c));
    form.RebuildPointTree();
    size_t i = 0;
    for (auto _ : state) {
        TFlatPoint p = cursors[i++ % cursors.size()];
        benchmark::DoNotOptimize(form.SnapToBookPoint(p, *form.SelfContainer, PickRadius));
    }
}
BENCHMARK(BM_SnapCursor);

void BM_PointTreeNearest(benchmark::State& state)
{
    TBenchBookWindow window(large_book::BuildBook(1000));
    TPickData data = PickData(window.Form());
    TPositionTree tree;
    for (TModelPoint& p : data.Positions)
        tree.Add(&p);
    std::vector<void*> found;
    size_t i = 0;
    for (auto _ : state) {
        const TModelPoint q = data.Cursors[i++ % data.Cursors.size()];
        found.clear();
        tree.Search({q.X - PickRadius, q.Y + PickRadius, q.X + PickRadius, q.Y - PickRadius}, found);
        double best = 1.7e308;
        void* nearest = nullptr;
        for (void* item : found) {
            const auto* p = static_cast<TModelPoint*>(item);
            const double d = std::hypot(p->X - q.X, p->Y - q.Y);
            if (d < best) {
                best = d;
                nearest = item;
            }
        }
        benchmark::DoNotOptimize(nearest);
    }
}
BENCHMARK(BM_PointTreeNearest);

void BM_LinearNearest(benchmark::State& state)
{
    TBenchBookWindow window(large_book::BuildBook(1000));
    const TPickData data = PickData(window.Form());
    size_t i = 0;
    for (auto _ : state) {
        const TModelPoint q = data.Cursors[i++ % data.Cursors.size()];
        double best = 1.7e308;
        size_t nearest = 0;
        for (size_t k = 0; k < data.Positions.size(); ++k) {
            const double d = std::hypot(data.Positions[k].X - q.X, data.Positions[k].Y - q.Y);
            if (d < best) {
                best = d;
                nearest = k;
            }
        }
        benchmark::DoNotOptimize(nearest);
    }
}
BENCHMARK(BM_LinearNearest);

void BM_RebuildPointTree(benchmark::State& state)
{
    TBenchBookWindow window(large_book::BuildBook(1000));
    for (auto _ : state) {
        window.Form().RebuildPointTree();
        benchmark::DoNotOptimize(window.Form().PointTree->Count());
    }
}
BENCHMARK(BM_RebuildPointTree)->Unit(benchmark::kMillisecond);

void BM_BuildPointTree(benchmark::State& state)
{
    TBenchBookWindow window(large_book::BuildBook(1000));
    TPickData data = PickData(window.Form());
    for (auto _ : state) {
        TPositionTree tree;
        for (TModelPoint& p : data.Positions)
            tree.Add(&p);
        // The tree indexes its pending items on the first search.
        std::vector<void*> found;
        tree.Search({0, 1, 1, 0}, found);
        benchmark::DoNotOptimize(tree.Count());
    }
}
BENCHMARK(BM_BuildPointTree)->Unit(benchmark::kMillisecond);

// ---- The profile ----------------------------------------------------------

constexpr int ProfileStations = 10000;
constexpr int PicketsPerStation = 10;

// A walk of 10,000 stations along a mean heading of 30 degrees, legs of
// 20 to 60 m, heights wandering about 100 m; ten pickets within 15 m of
// each station.
std::unique_ptr<TGeodesyBook> ProfileBook()
{
    auto book = std::make_unique<TGeodesyBook>();
    TFieldTraverse* t = book->AddFieldTraverse();
    std::mt19937 random(20261215);
    std::normal_distribution<double> turn(0, 0.3);
    std::uniform_real_distribution<double> leg(20, 60);
    std::uniform_real_distribution<double> around(-10, 10);
    std::normal_distribution<double> climb(0, 0.5);
    TModelPoint at{0, 0};
    double height = 100;
    t->BeginPoint->Position = at;
    t->BeginPoint->Height = height;
    while (t->GetStationCount() < ProfileStations)
        t->AddStation();
    for (int k = 0; k < ProfileStations; ++k) {
        const double heading = 30 * M_PI / 180 + turn(random);
        const double l = leg(random);
        at = {at.X + l * std::cos(heading), at.Y + l * std::sin(heading)};
        height += climb(random);
        TTraversePoint* station = t->GetStation(k);
        station->Position = at;
        station->Height = height;
        TSurvey* survey = t->AddSurvey();
        survey->SetFromStation(station);
        for (int i = 0; i < PicketsPerStation; ++i) {
            TSurveyPoint* p = survey->AddSurveyPoint();
            p->Position = {at.X + around(random), at.Y + around(random)};
            p->Height = height + climb(random);
        }
    }
    return book;
}

void BM_ProfilerBuild(benchmark::State& state)
{
    TBenchBookWindow window(ProfileBook());
    TGeodesyBookForm& form = window.Form();
    for (auto _ : state) {
        form.Profiler->Build(form);
        benchmark::DoNotOptimize(form.Profiler->GetSurveyPointCount());
    }
    state.counters["pickets"] = form.Profiler->GetSurveyPointCount();
}
BENCHMARK(BM_ProfilerBuild)->Unit(benchmark::kMillisecond);

// Each station and picket snapped onto the two axis segments next to its
// station.
void BM_ProjectOntoNeighbouringSegments(benchmark::State& state)
{
    const std::unique_ptr<TGeodesyBook> book = ProfileBook();
    TFieldTraverse& t = *book->GetFieldTraverse(0);
    std::vector<TModelPoint> axis{t.BeginPoint->Position};
    for (int k = 0; k < t.GetStationCount(); ++k)
        axis.push_back(t.GetStation(k)->Position);
    for (auto _ : state) {
        double sum = 0;
        for (int k = 0; k < t.GetStationCount(); ++k) {
            const int first = std::max(0, k - 1);
            const int count = std::min(3, int(axis.size()) - first);
            TModelPoint foot;
            SnapToPolyline(t.GetStation(k)->Position, axis.data() + first, count, 1.7e308, foot);
            sum += foot.X;
            for (const auto& p : t.GetSurvey(k)->SurveyPoints) {
                SnapToPolyline(p->Position, axis.data() + first, count, 10, foot);
                sum += foot.X;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ProjectOntoNeighbouringSegments)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
