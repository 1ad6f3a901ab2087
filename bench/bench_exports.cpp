// The point exports on a book of 100,000 picket points on one traverse,
// the dialogs answered as a user would, against floors that do the least
// such work can do:
// - the DXF and the text export, against a loop writing X, Y and Z of each
//   point with std::snprintf to a file in the same folder (target: 3x);
// - the shapefile export, against TShapeFile alone writing the same points
//   with the same three fields (target: 2x).

#include <benchmark/benchmark.h>

#include "large_book.h"
#include "offscreen_application.h"

#include "exchange/dxf_export.h"
#include "exchange/exchange_host.h"
#include "exchange/shape_export.h"
#include "exchange/text_export.h"
#include "graphics/shape_file.h"
#include "graphics/shape_point.h"
#include "platform/forms/modal_responder.h"
#include "platform/system/registry.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"
#include "survey/survey_point.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int PointCount = 100000;

// The book and its one traverse as the exports' host.
class TBenchHost : public TExchangeHost {
public:
    TBenchHost()
    {
        Book = std::make_unique<TGeodesyBook>();
        Traverse = Book->AddFieldTraverse();
        TSurvey& survey = *Traverse->AddSurvey();
        for (int i = 0; i < PointCount; ++i) {
            TSurveyPoint& point = *survey.AddSurveyPoint();
            point.Number = std::to_string(i + 1);
            point.Position = {6000000 + i * 0.731, 400000 + i * 0.377};
            point.Height = 100 + (i % 1000) * 0.01;
        }
    }

    std::unique_ptr<TGeodesyBook> Book;
    TFieldTraverse* Traverse;

    TGeodesyBook* GetGeodesyBook() const override { return Book.get(); }
    TStorage* GetStorage() const override { return nullptr; }
    TFieldTraverse* GetActiveFieldTraverse() const override { return Traverse; }
    TSurvey* GetActiveSurvey() const override { return nullptr; }
    void SetActiveSurvey(TSurvey*) override {}
    void AddFieldTraverseExecute(TObject*) override {}
    void DelFieldTraverseExecute(TObject*) override {}
    void AddTraversePointExecute(TObject*) override {}
    void ShowFieldTraverse(int) override {}
    void FillSurveysList() override {}
    void UpdateStationGrids(TFieldTraverse*, bool) override {}
    void SetModified(bool) override {}
    TFlatRect GetPlanFullExtent() override { return {6000000, 440000, 6080000, 400000}; }
};

// The host, the folder and the answers of the export dialogs: OK to the
// options as they are, FileName to the save dialog.
struct TExportRun {
    TExportRun()
    {
        EnsureApplication();
        SetRegistryFileOverride(TRegistryHive::CurrentUser, Folder.File("user.ini"));
        SetRegistryFileOverride(TRegistryHive::LocalMachine, Folder.File("machine.ini"));
        previous = SetModalResponder([this](const TModalRequest& Request) {
            if (Request.Kind == TModalKind::FileSaveDialog)
                return TModalAnswer{mrOk, {{"FileName", FileName}}};
            return TModalAnswer{mrOk, {}};
        });
    }
    ~TExportRun()
    {
        SetModalResponder(previous);
        SetRegistryFileOverride(TRegistryHive::CurrentUser, std::nullopt);
        SetRegistryFileOverride(TRegistryHive::LocalMachine, std::nullopt);
    }

    large_book::TScratchFolder Folder;
    TBenchHost Host;
    std::string FileName;
    TModalResponder previous;
};

void RunExport(benchmark::State& state, const char* Name, void (*Export)(TExchangeHost&))
{
    TExportRun run;
    run.FileName = run.Folder.File(Name);
    // The first run also makes what Qt makes once for the first dialog.
    Export(run.Host);
    for (auto _ : state)
        Export(run.Host);
    state.SetItemsProcessed(state.iterations() * PointCount);
}

void BM_DxfExport(benchmark::State& state) { RunExport(state, "points.dxf", ExportBookToDxf); }
BENCHMARK(BM_DxfExport)->Unit(benchmark::kMillisecond);

void BM_TextExport(benchmark::State& state) { RunExport(state, "points.txt", ExportPointsToText); }
BENCHMARK(BM_TextExport)->Unit(benchmark::kMillisecond);

// X, Y and Z of each point by std::snprintf into a file of the same folder.
void BM_PlainNumbersFloor(benchmark::State& state)
{
    large_book::TScratchFolder folder;
    TBenchHost host;
    TSurvey& survey = *host.Traverse->GetSurvey(0);
    const std::string name = folder.File("plain.txt");
    for (auto _ : state) {
        FILE* file = std::fopen(name.c_str(), "wb");
        char line[128];
        for (int i = 0; i < survey.GetSurveyPointCount(); ++i) {
            const TSurveyPoint& point = *survey.GetSurveyPoint(i);
            const int n =
                std::snprintf(line, sizeof line, "%.2f %.2f %.2f\r\n", point.Position.X, point.Position.Y, point.Height);
            std::fwrite(line, 1, size_t(n), file);
        }
        std::fclose(file);
    }
    state.SetItemsProcessed(state.iterations() * PointCount);
}
BENCHMARK(BM_PlainNumbersFloor)->Unit(benchmark::kMillisecond);

void BM_ShapeExport(benchmark::State& state) { RunExport(state, "points.shp", ExportPointsToShapeFile); }
BENCHMARK(BM_ShapeExport)->Unit(benchmark::kMillisecond);

// The same points through TShapeFile alone.
void BM_ShapeFileFloor(benchmark::State& state)
{
    large_book::TScratchFolder folder;
    TBenchHost host;
    TSurvey& survey = *host.Traverse->GetSurvey(0);
    const std::string name = folder.File("floor.shp");
    for (auto _ : state) {
        const auto file = TShapeFile::CreateNew(name, stPointZ);
        TShapeField& height = file->AddField("Height", sftNumeric, 8, 3);
        TShapeField& number = file->AddField("Number", sftCharacter, 20, 0);
        TShapeField& kind = file->AddField("Kind", sftCharacter, 50, 0);
        for (int i = 0; i < survey.GetSurveyPointCount(); ++i) {
            const TSurveyPoint& point = *survey.GetSurveyPoint(i);
            auto& shape = static_cast<TShapePointZ&>(*file->GetSet().NewFigure());
            shape.SetX(point.Position.X);
            shape.SetY(point.Position.Y);
            shape.SetZ(point.Height);
            height.SetAsFloat(point.Height);
            number.SetAsString(point.Number);
            kind.SetAsString(point.KindDescription);
        }
        file->Save();
    }
    state.SetItemsProcessed(state.iterations() * PointCount);
}
BENCHMARK(BM_ShapeFileFloor)->Unit(benchmark::kMillisecond);

} // namespace
