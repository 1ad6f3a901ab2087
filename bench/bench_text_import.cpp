// Reading a delimited text file of 1 000 000 points (number, X, Y, height)
// through the import line reader, every column typed and every number
// column evaluated as the import driver evaluates it, against the floor of
// reading the same file line by line and splitting it at blanks. A second
// run puts the expression Val(#)*1000 on one column. Then the picket import
// (mode 2) of 100 000 rows into a new survey through the whole command,
// against a loop that reads them through the reader and makes the same
// survey points with the model's setters.

#include <benchmark/benchmark.h>

#include "controls/images/kelvo_image_list.h"
#include "exchange/geo_import_options.h"
#include "exchange/import_frame_state.h"
#include "exchange/import_text_engine.h"
#include "exchange/text_import_driver.h"
#include "offscreen_application.h"
#include "platform/files/ansi_text_file.h"
#include "platform/forms/modal_responder.h"
#include "platform/system/registry.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"
#include "survey/survey_point.h"
#include "tests/exchange/import_test_host.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Lines = 1000000;

std::string PointsFile()
{
    const std::string name = (std::filesystem::temp_directory_path() / "bench-text-import-points.txt").string();
    if (std::filesystem::exists(name))
        return name;
    std::ofstream file(name, std::ios::binary);
    char line[96];
    for (int i = 0; i < Lines; ++i) {
        std::snprintf(line, sizeof line, "P%d %.3f %.3f %.3f\r\n", i + 1, 5000 + 0.731 * (i % 9973),
                      7000 - 0.517 * (i % 8191), 100 + 0.013 * (i % 997));
        file << line;
    }
    return name;
}

void ReadThroughEngine(benchmark::State& state, const std::string& Expression)
{
    const std::string name = PointsFile();
    for (auto _ : state) {
        TImportTextEngine engine(name);
        const TColumnType number = engine.AddColumnType("Номер", true);
        const TColumnType x = engine.AddColumnType("X", true);
        const TColumnType y = engine.AddColumnType("Y", true);
        const TColumnType h = engine.AddColumnType("Высота", true);
        TImportFrameState frame(&engine);
        frame.SetColExpression(x, Expression);
        double sum = 0;
        size_t names = 0;
        int rows = engine.OpenImportFile();
        const auto row = [&] {
            names += frame.EvaluateText(engine.GetFieldText(number), number).size();
            sum += frame.EvaluateFloat(engine.GetFieldText(x), x) + frame.EvaluateFloat(engine.GetFieldText(y), y) +
                   frame.EvaluateFloat(engine.GetFieldText(h), h);
        };
        if (rows > 0) {
            row();
            while (!engine.ImportEof()) {
                engine.ReadNextLine();
                row();
            }
        }
        engine.CloseImportFile();
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(names);
    }
}

void BM_ImportReader(benchmark::State& state) { ReadThroughEngine(state, ""); }
void BM_ImportReaderWithExpression(benchmark::State& state) { ReadThroughEngine(state, "Val(#)*1000"); }

void BM_SplitAtBlanks(benchmark::State& state)
{
    const std::string name = PointsFile();
    for (auto _ : state) {
        TAnsiTextFile file(name);
        file.Reset();
        std::string line;
        std::vector<std::string> fields;
        size_t total = 0;
        while (file.ReadLine(line)) {
            fields.clear();
            size_t start = 0;
            while (start < line.size()) {
                const size_t end = line.find(' ', start);
                const size_t stop = end == std::string::npos ? line.size() : end;
                if (stop > start)
                    fields.emplace_back(line, start, stop - start);
                start = stop + 1;
            }
            total += fields.size();
        }
        benchmark::DoNotOptimize(total);
    }
}


// Mode 2: 100 000 picket rows (number, X, Y, height) into a new survey.

constexpr int PicketRows = 100000;

std::string PicketsFile()
{
    const std::string name = (std::filesystem::temp_directory_path() / "bench-text-import-pickets.txt").string();
    if (std::filesystem::exists(name))
        return name;
    std::ofstream file(name, std::ios::binary);
    char line[96];
    for (int i = 0; i < PicketRows; ++i) {
        std::snprintf(line, sizeof line, "p%d %.3f %.3f %.3f\r\n", i + 1, 5000 + 0.731 * (i % 9973),
                      7000 - 0.517 * (i % 8191), 100 + 0.013 * (i % 997));
        file << line;
    }
    return name;
}

// The settings of the benchmarks live in registries of their own, both
// hives.
void UseScratchRegistry()
{
    static const bool done = [] {
        const auto folder = std::filesystem::temp_directory_path() / "bench-text-import-registry";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        SetRegistryFileOverride(TRegistryHive::CurrentUser, (folder / "user.ini").string());
        SetRegistryFileOverride(TRegistryHive::LocalMachine, (folder / "machine.ini").string());
        return true;
    }();
    (void)done;
}

// The command with its dialogs answered: the open dialog chooses the saved
// setting "Пикеты" (number, X, Y, height), the wizard finishes.
void BM_ImportPicketsCommand(benchmark::State& state)
{
    EnsureApplication();
    // The shared pictures are unpacked once per program, outside the timing.
    ImageResources();
    UseScratchRegistry();
    const std::string name = PicketsFile();
    for (auto _ : state) {
        state.PauseTiming();
        // The book goes with the host, outside the timing as in the loop.
        auto owner = std::make_unique<TImportTestHost>();
        TImportTestHost& host = *owner;
        host.AddFieldTraverseExecute(nullptr);
        TGeoImportOptions setting;
        setting.Name = "Пикеты";
        setting.DataTypeRG_ItemIndex = 1;
        setting.FirstLineSe_Value = 1;
        setting.DelimeterCheck = dcBlanks;
        setting.ColCount = 4;
        setting.ColWidth = {5, 5, 5, 5};
        setting.ColTypes = {1, 7, 6, 8};  // "Номер", "X", "Y", "Высота"
        setting.Save(*host.Storage);
        const TModalResponder previous = SetModalResponder([&name](const TModalRequest& request) {
            if (request.Kind == TModalKind::FileOpenDialog)
                return TModalAnswer{mrOk, {{"FileName", name}, {"FilterIndex", "3"}}};
            return TModalAnswer{mrOk, {}};
        });
        state.ResumeTiming();
        ImportTextFile(host, imPickets);
        state.PauseTiming();
        SetModalResponder(previous);
        benchmark::DoNotOptimize(host.Active->GetSurvey(0)->GetSurveyPointCount());
        owner.reset();
        state.ResumeTiming();
    }
}

// The floor: the same file through the reader with the same evaluation of
// every field, and the same survey points made with the model's setters.
void BM_PicketsLoop(benchmark::State& state)
{
    const std::string name = PicketsFile();
    for (auto _ : state) {
        state.PauseTiming();
        TGeodesyBook book;
        TFieldTraverse* traverse = book.AddFieldTraverse();
        state.ResumeTiming();
        TSurvey* survey = traverse->AddSurvey();
        TImportTextEngine engine(name);
        for (const char* type : {"Номер", "Изм. угол", "Дир. угол", "Верт. угол", "Длина", "Y", "X", "Высота",
                                 "Высота рейки"})
            engine.AddColumnType(type, false);
        engine.SetColCount(4);
        const int types[] = {1, 7, 6, 8};
        for (int c = 0; c < 4; ++c)
            engine.SetColType(c, types[c]);
        TImportFrameState frame(&engine);
        frame.NumberType = 1;
        frame.MeasuredAngleType = 2;
        frame.DirAngleType = 3;
        frame.VertAngleType = 4;
        frame.LengthType = 5;
        frame.YType = 6;
        frame.XType = 7;
        frame.HeightType = 8;
        frame.StaffHeightType = 9;
        const auto row = [&] {
            const TImportRow r = ReadImportRow(engine, frame);
            auto point = std::make_unique<TSurveyPoint>(survey, &book);
            point->SetPosition({r.X, r.Y});
            point->SetVaneHeight(r.Vane);
            point->SetHeight(r.H);
            point->SetNumber(r.Name);
            survey->SurveyPoints.push_back(std::move(point));
        };
        if (engine.OpenImportFile() > 0) {
            row();
            while (!engine.ImportEof()) {
                engine.ReadNextLine();
                row();
            }
        }
        engine.CloseImportFile();
        benchmark::DoNotOptimize(survey->GetSurveyPointCount());
        state.PauseTiming();
        book.DeleteFieldTraverse(0);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_SplitAtBlanks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportReaderWithExpression)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PicketsLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportPicketsCommand)->Unit(benchmark::kMillisecond);
