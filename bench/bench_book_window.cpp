// Starting the program on a large book: StartProgram with a .vgb of
// 100,000 points (1,000 opened traverses of 10 station elements, each with
// one survey of 90 pickets) up to the shown window, against loading and
// recalculating the same file alone, which is the least the start can do.
// The start should stay within 1.5 times that floor.

#include <benchmark/benchmark.h>

#include "editor/geodesy_adapter.h"
#include "editor/geodesy_book_form.h"
#include "editor/program.h"
#include "platform/application.h"
#include "platform/registry.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>

namespace {

constexpr int Traverses = 1000;
constexpr int StationElements = 10;
constexpr int Pickets = 90;
constexpr double Leg = 100;  // metres

// Traverse Index runs due north from (1000 * Index, 0) over straight
// angles to a given end; its survey stands on the fifth station.
void AddTraverse(TGeodesyBook& Book, int Index)
{
    TFieldTraverse* t = Book.AddFieldTraverse();
    while (t->GetStationCount() < StationElements)
        t->AddStation();
    const double y = 1000.0 * Index;
    t->AimingBeginPoint->Position = {-Leg, y};
    t->BeginPoint->Position = {0, y};
    t->BeginPoint->Height = 100;
    for (int i = 0; i < StationElements; ++i) {
        t->Stations[i]->HorzAngle = M_PI;
        t->Stations[i]->Length = Leg + 0.001 * (i % 3);
        t->Stations[i]->VertAngle = 0.001 * (i % 5);
    }
    t->EndPoint->Position = {StationElements * Leg + 0.02, y};
    t->AimingEndPoint->Position = {(StationElements + 1) * Leg, y};
    t->AimingEndPoint->HorzAngle = M_PI;
    TSurvey* survey = t->AddSurvey();
    survey->SetFromStation(t->Stations[4].get());
    survey->AimingStation = t->Stations[3].get();
    for (int k = 0; k < Pickets; ++k) {
        TSurveyPoint* p = survey->AddSurveyPoint();
        p->SetNumber(std::to_string(k + 1));
        p->HorzAngle = k * 4 * M_PI / 180;
        p->Length = 10 + k % 30;
        p->VertAngle = 0.002 * (k % 7);
    }
}

// The book file, written once into a scratch folder; the registry hives
// lie there too.
class TBookFile {
public:
    TBookFile()
    {
        char name[] = "/tmp/kelvo-bench-XXXXXX";
        if (!::mkdtemp(name))
            std::abort();
        Folder = name;
        SetRegistryFileOverride(TRegistryHive::CurrentUser, (Folder / "user.ini").string());
        SetRegistryFileOverride(TRegistryHive::LocalMachine, (Folder / "machine.ini").string());
        TGeodesyBook book;
        for (int i = 0; i < Traverses; ++i)
            AddTraverse(book, i);
        Name = (Folder / "large.vgb").string();
        book.SaveToFile(Name);
    }
    ~TBookFile() { std::filesystem::remove_all(Folder); }

    std::filesystem::path Folder;
    std::string Name;
};

const TBookFile& BookFile()
{
    static const TBookFile file;
    return file;
}

void EnsureApplication()
{
    static std::unique_ptr<TApplication> application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        return std::make_unique<TApplication>(argc, argv);
    }();
}

// Frees what an iteration made outside the timing. The allocator then
// gives the freed memory back at once, instead of during the next
// iteration's first large request.
template <class F>
void FreeUntimed(benchmark::State& state, F&& Free)
{
    state.PauseTiming();
    Free();
    ::malloc_trim(0);
    state.ResumeTiming();
}

void BM_LoadAndRecalculate(benchmark::State& state)
{
    const std::string& file = BookFile().Name;
    for (auto _ : state) {
        auto book = std::make_unique<TGeodesyBook>();
        book->LoadFromFile(file);
        TFieldTraverse* first = book->GetFieldTraverse(0);
        first->Recalculate(first->GetStation(0));
        benchmark::DoNotOptimize(book->LastId);
        FreeUntimed(state, [&] { book.reset(); });
    }
}
BENCHMARK(BM_LoadAndRecalculate)->Unit(benchmark::kMillisecond);

void BM_StartProgram(benchmark::State& state)
{
    EnsureApplication();
    const std::string file = state.range(0) ? BookFile().Name : "";
    for (auto _ : state) {
        StartProgram({file});
        benchmark::DoNotOptimize(GeodesyBookForm->GeodesyBook->LastId);
        FreeUntimed(state, [] {
            delete GeodesyBookForm;
            GeodesyAdapter.reset();
            Application()->ProcessMessages();
        });
    }
}
// Argument 0 starts on a new book (the window alone), 1 on the large book.
BENCHMARK(BM_StartProgram)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
