// Reading a delimited text file of 1 000 000 points (number, X, Y, height)
// through the import line reader, every column typed and every number
// column evaluated as the import driver evaluates it, against the floor of
// reading the same file line by line and splitting it at blanks. A second
// run puts the expression Val(#)*1000 on one column.

#include <benchmark/benchmark.h>

#include "exchange/import_frame_state.h"
#include "exchange/import_text_engine.h"
#include "platform/ansi_text_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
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

} // namespace

BENCHMARK(BM_SplitAtBlanks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportReaderWithExpression)->Unit(benchmark::kMillisecond);
