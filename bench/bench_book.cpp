// The large field book of large_book.h, measured against floors that do
// the least such work can do:
// - a whole-book recalculation from the first traverse's begin point, against
//   one sin, cos and atan2 per point of the book;
// - saving the book file and loading it back, against writing the same
//   number of bytes through the same file replacement in one buffer and
//   reading them back in one buffer.

#include <benchmark/benchmark.h>

#include "large_book.h"
#include "platform/files/file_replacement.h"
#include "platform/files/file_stream.h"
#include "platform/files/memory_stream.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace large_book;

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
