// Reading an SDR33 file of 200 000 records into a book: 2 000 stations in
// one traverse, each with a back sight, a fore sight and 97 side shots,
// through TSDRSurveyImports with the dialogs answered, the finish (and its
// recalculation of the book) included, the freeing of the book not; beside
// it the raw parse floor, the same file read line by line with its
// fixed fields cut.

#include <benchmark/benchmark.h>

#include "foundation/automation/automation_factories.h"
#include "platform/files/ansi_text_file.h"
#include "platform/com/class_factory.h"
#include "platform/forms/modal_responder.h"
#include "plugin-import/fixed_columns.h"
#include "plugin-import/sdr_survey_imports.h"
#include "survey/automation/geodesy_factories.h"
#include "tests/plugin-import/test_survey_editor.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int ShotsPerStation = 97;

std::string StationName(int Index)
{
    char name[16];
    std::snprintf(name, sizeof name, "ST%05d", Index);
    return name;
}

// The file of Stations stations, in the temporary folder.
std::string SdrFile(int Stations)
{
    const std::string name =
        (std::filesystem::temp_directory_path() / ("bench-sdr-" + std::to_string(Stations) + ".sdr")).string();
    if (std::filesystem::exists(name))
        return name;
    std::ofstream file(name, std::ios::binary);
    char line[160];
    const auto observation = [&](const std::string& From, const std::string& To, double Distance, double Angle) {
        std::snprintf(line, sizeof line, "09F1%-16s%-16s%16.3f%16.4f%16.4f%-16s\r\n", From.c_str(), To.c_str(),
                      Distance, 0.0, Angle, "");
        file << line;
    };
    file << "00NMSDR33                                1\r\n";
    file << "01NM                                              2\r\n";
    for (int i = 0; i < Stations; ++i) {
        const std::string station = StationName(i);
        std::snprintf(line, sizeof line, "02TP%-16s%16s%16s%16s%16.3f%s\r\n", station.c_str(),
                      i == 0 ? "1000.000" : "", i == 0 ? "2000.000" : "", i == 0 ? "100.000" : "", 1.5, "peg");
        file << line;
        if (i > 0)
            observation(station, StationName(i - 1), 100, 0);
        observation(station, StationName(i + 1), 100, 180);
        for (int j = 0; j < ShotsPerStation; ++j)
            observation(station, station + "P" + std::to_string(j), 10 + j * 0.5, j * 3.6);
    }
    return name;
}

void BM_SdrImport(benchmark::State& state)
{
    RegisterGeometryFactories();
    RegisterGeodesyFactories();
    const std::string file = SdrFile(int(state.range(0)));
    const TModalResponder previous = SetModalResponder([&](const TModalRequest& Request) -> TModalAnswer {
        if (Request.Kind == TModalKind::FileOpenDialog)
            return {mrOk, {{"FileName", file}}};
        return {Request.Text == "TImportParamsForm" ? mrOk : mrCancel, {}};
    });
    for (auto _ : state) {
        ComPtr<IGeodesyBook> book = CreateOleObject("KelvoSurvey.GeodesyBook").As<IGeodesyBook>();
        ComPtr<TTestSurveyEditor> editor = MakeComObject<TTestSurveyEditor>(book);
        auto importer = std::make_unique<TSDRSurveyImports>(editor.Get(), false, false);
        importer->RunGuarded([&] {
            importer->Execute();
            importer->ResolveAimingBeginPoints();
        });
        state.PauseTiming();  // freeing the book is no part of the import
        importer.reset();
        editor.Reset();
        book.Reset();
        state.ResumeTiming();
    }
    SetModalResponder(previous);
    state.SetItemsProcessed(state.iterations() * state.range(0) * (ShotsPerStation + 3));
}
BENCHMARK(BM_SdrImport)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// The floor: every line cut and upper-cased, its tag read and the fields of
// its record cut out.
void BM_SdrParseFloor(benchmark::State& state)
{
    const std::string name = SdrFile(int(state.range(0)));
    size_t total = 0;
    for (auto _ : state) {
        TAnsiTextFile file(name);
        file.Reset();
        std::string bytes;
        while (file.ReadLine(bytes)) {
            const std::string line = CutLine(bytes, true);
            const std::string tag = line.substr(0, 2);
            if (tag == "02") {
                for (const auto& [from, to] : {std::pair{5, 20}, {21, 36}, {37, 52}, {53, 68}, {69, 84}})
                    total += Columns(line, from, to).size();
                total += Columns(line, 85, 85 + 254).size();
            } else if (tag == "09") {
                for (const auto& [from, to] : {std::pair{5, 20}, {21, 36}, {37, 52}, {53, 68}, {69, 84}, {85, 100}})
                    total += Columns(line, from, to).size();
            }
        }
        file.Close();
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * state.range(0) * (ShotsPerStation + 3));
}
BENCHMARK(BM_SdrParseFloor)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
