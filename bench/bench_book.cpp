// A large field book: a chain of opened traverses of 10 station elements
// each, every one starting on the end of the one before, with one picket
// survey of 100 points on each (1,000 traverses hold 100,000 pickets).
//
// Measured against floors that do the least such work can do:
// - a whole-book recalculation from the first traverse's begin point, against
//   one sin, cos and atan2 per point of the book;
// - saving the book file and loading it back, against writing the same
//   number of bytes through the same file replacement in one buffer and
//   reading them back in one buffer.

#include <benchmark/benchmark.h>

#include "foundation/angles.h"
#include "platform/file_replacement.h"
#include "platform/file_stream.h"
#include "platform/memory_stream.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int StationElements = 10;
constexpr int PicketsPerSurvey = 100;
constexpr double LegLength = 100;
constexpr double Degree = M_PI / 180;

// Lays each traverse out due east: straight angles, legs of 100 m, its
// end given a few centimetres off where the legs land.
void AddTraverse(TGeodesyBook& Book, TFieldTraverse* Before, int Index)
{
    TFieldTraverse* t = Book.AddFieldTraverse();
    while (t->GetStationCount() < StationElements)
        t->AddStation();
    const double y0 = Index * StationElements * LegLength;
    if (Before) {
        t->BeginPoint->SetLinkedPoint(Before->EndPoint.get());
        t->AimingBeginPoint->SetLinkedPoint(Before->Stations[StationElements - 2].get());
    } else {
        t->AimingBeginPoint->Position = {0, y0 - LegLength};
        t->BeginPoint->Position = {0, y0};
        t->BeginPoint->Height = 150;
    }
    t->BeginPoint->InstrumentHeight = 1.5;
    for (int i = 0; i < StationElements; ++i) {
        TTraversePoint* s = t->Stations[i].get();
        s->HorzAngle = Pi + (i % 3 - 1) * 10 / 3600.0 * Degree;
        s->Length = LegLength + (i % 5) * 0.001;
        s->VertAngle = (i % 4 - 1.5) * 0.5 * Degree;
        s->VaneHeight = 1.7;
        s->InstrumentHeight = 1.5;
    }
    const double yEnd = y0 + StationElements * LegLength;
    t->EndPoint->Position = {0.03, yEnd + 0.02};
    t->EndPoint->Height = 150.05;
    t->AimingEndPoint->Position = {0.03, yEnd + LegLength};
    t->AimingEndPoint->HorzAngle = Pi;

    TSurvey* survey = t->AddSurvey();
    survey->SetFromStation(t->Stations[4].get());
    survey->AimingStation = t->Stations[3].get();
    survey->InstrumentHeight = 1.45;
    for (int k = 0; k < PicketsPerSurvey; ++k) {
        TSurveyPoint* p = survey->AddSurveyPoint();
        p->SetNumber(std::to_string(k + 1));
        p->HorzAngle = k * 3.6 * Degree;
        p->Length = 20 + k % 40;
        p->VertAngle = (k % 7 - 3) * 0.25 * Degree;
        p->VaneHeight = 2;
    }
}

std::unique_ptr<TGeodesyBook> BuildBook(int Traverses)
{
    auto book = std::make_unique<TGeodesyBook>();
    TFieldTraverse* before = nullptr;
    for (int i = 0; i < Traverses; ++i) {
        AddTraverse(*book, before, i);
        before = book->FieldTraverses.back().get();
    }
    TFieldTraverse* first = book->GetFieldTraverse(0);
    first->Recalculate(first->BeginPoint.get());
    return book;
}

int PointCount(TGeodesyBook& Book)
{
    int count = 0;
    for (const auto& t : Book.FieldTraverses)
        t->ForEachPoint([&count](TCustomGeoPoint*) { ++count; });
    return count;
}

// A scratch folder of its own, removed with its files.
class TScratchFolder {
public:
    TScratchFolder()
    {
        char name[] = "/tmp/kelvo-bench-XXXXXX";
        if (!::mkdtemp(name))
            std::abort();
        FPath = name;
    }
    ~TScratchFolder() { std::filesystem::remove_all(FPath); }
    std::string File(const std::string& Name) const { return (FPath / Name).string(); }

private:
    std::filesystem::path FPath;
};

// ---- Recalculation ------------------------------------------------------------

void BM_RecalculateBook(benchmark::State& state)
{
    auto book = BuildBook(static_cast<int>(state.range(0)));
    TFieldTraverse* first = book->GetFieldTraverse(0);
    for (auto _ : state)
        first->Recalculate(first->BeginPoint.get());
    state.counters["points"] = PointCount(*book);
    state.SetItemsProcessed(state.iterations() * PointCount(*book));
}
BENCHMARK(BM_RecalculateBook)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

// One sin, cos and atan2 per point of the same book.
void BM_RecalculateFloor(benchmark::State& state)
{
    const int points = PointCount(*BuildBook(static_cast<int>(state.range(0))));
    std::vector<double> angles(points);
    for (int i = 0; i < points; ++i)
        angles[i] = i * 1e-3;
    for (auto _ : state) {
        double sum = 0;
        for (const double a : angles)
            sum += std::atan2(std::sin(a) * 100, std::cos(a) * 100 + 1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(BM_RecalculateFloor)->Arg(1000)->Unit(benchmark::kMillisecond);

// ---- Book file ------------------------------------------------------------------

void BM_SaveAndLoadBook(benchmark::State& state)
{
    auto book = BuildBook(static_cast<int>(state.range(0)));
    TScratchFolder folder;
    const std::string name = folder.File("large.vgb");
    int64_t bytes = 0;
    for (auto _ : state) {
        book->SaveToFile(name);
        auto loaded = std::make_unique<TGeodesyBook>();
        loaded->LoadFromFile(name);
        state.PauseTiming();  // freeing the loaded book is no part of it
        loaded.reset();
        bytes = static_cast<int64_t>(std::filesystem::file_size(name));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_SaveAndLoadBook)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same number of bytes, written in one buffer through the same
// replacement of the file and read back in one buffer.
void BM_SaveAndLoadFloor(benchmark::State& state)
{
    auto book = BuildBook(static_cast<int>(state.range(0)));
    TMemoryStream record;
    book->SaveToStream(record);
    const auto size = static_cast<int32_t>(record.GetSize());
    std::vector<uint8_t> back(size);
    TScratchFolder folder;
    const std::string name = folder.File("large.vgb");
    for (auto _ : state) {
        ReplaceFileAtomically(name, folder.File("large.v~~"), folder.File("large.vg~"),
                              [&](TStream& file) { file.WriteBuffer(record.Memory(), size); });
        TFileStream file(name, fmOpenRead);
        file.ReadBuffer(back.data(), size);
        benchmark::DoNotOptimize(back.data());
    }
    state.SetBytesProcessed(state.iterations() * int64_t{size});
}
BENCHMARK(BM_SaveAndLoadFloor)->Arg(1000)->Unit(benchmark::kMillisecond);

// The book record alone, through memory: what the file adds on top of it
// is the floor above.
void BM_StreamBook(benchmark::State& state)
{
    auto book = BuildBook(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TMemoryStream record;
        book->SaveToStream(record);
        record.SetPosition(0);
        TGeodesyBook loaded;
        loaded.LoadFromStream(record);
    }
}
BENCHMARK(BM_StreamBook)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
