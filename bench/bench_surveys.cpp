// The surveys page with a survey of 100,000 points, each against the least
// such work can do, in one run:
// - ShowSurvey plus one paint of a page of the survey points grid, against
//   a table view over the same texts (within 2 times);
// - the column transform "#*2" on X over all the points, against the same
//   calculator evaluations and X setter calls in a plain loop (within 1.5
//   times).

#include <benchmark/benchmark.h>

#include "controls/calculator/calculator.h"
#include "controls/grids/rich_grid.h"
#include "editor/pages/column_transform.h"
#include "editor/window/geodesy_adapter.h"
#include "editor/window/geodesy_book_form.h"
#include "editor/program/program.h"
#include "cell_text_model.h"
#include "offscreen_application.h"
#include "platform/system/application.h"
#include "platform/widgets/page_control.h"
#include "platform/system/registry.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int SurveyPoints = 100000;
constexpr int PageWidth = 1000;
constexpr int PageHeight = 600;
constexpr int ColumnWidth = 80;

// The registry of the run in a scratch folder.
void UseScratchRegistry()
{
    static const std::filesystem::path folder = [] {
        char name[] = "/tmp/kelvo-bench-XXXXXX";
        if (!::mkdtemp(name))
            std::abort();
        std::filesystem::path path = name;
        SetRegistryFileOverride(TRegistryHive::CurrentUser, (path / "user.ini").string());
        SetRegistryFileOverride(TRegistryHive::LocalMachine, (path / "machine.ini").string());
        return path;
    }();
    benchmark::DoNotOptimize(folder.c_str());
}

void CloseWindow()
{
    delete GeodesyBookForm;
    GeodesyAdapter.reset();
    Application()->ProcessMessages();
}

// A survey of SurveyPoints points with X from 0 up, alone in its book.
TSurvey* AddLargeSurvey(TGeodesyBook& Book)
{
    TFieldTraverse* traverse = Book.GetFieldTraverseCount() > 0 ? Book.GetFieldTraverse(0) : Book.AddFieldTraverse();
    TSurvey* survey = traverse->AddSurvey();
    for (int i = 0; i < SurveyPoints; ++i) {
        TSurveyPoint* point = survey->AddSurveyPoint();
        point->SetNumber(std::to_string(i + 1));
        point->SetPosition({0.5 * i, 7});
    }
    return survey;
}

// The window on the surveys page showing the large survey.
TSurvey* OpenLargeSurvey()
{
    EnsureApplication();
    UseScratchRegistry();
    StartProgram({});
    TGeodesyBookForm& form = *GeodesyBookForm;
    TSurvey* survey = AddLargeSurvey(*form.GeodesyBook);
    form.PageControl->SetActivePage(form.SurveysTabSheet);
    form.FillSurveysList();
    return survey;
}

void BM_ShowSurveyAndPaint(benchmark::State& state)
{
    TSurvey* survey = OpenLargeSurvey();
    TGeodesyBookForm& form = *GeodesyBookForm;
    TRichGrid& grid = *form.SurveyPointRichGrid;
    grid.OnGetCellText = [](TObject*, int row, int column, std::string& text) { text = BenchCellText(row, column); };
    grid.SetAlign(alNone);
    grid.SetBounds(0, 0, PageWidth, PageHeight);
    grid.SetColumnsWidth(ColumnWidth);
    Application()->ProcessMessages();
    QImage image(PageWidth, PageHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        form.ShowSurvey(survey, true);
        grid.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    CloseWindow();
}
BENCHMARK(BM_ShowSurveyAndPaint)->Unit(benchmark::kMillisecond);

void BM_TableViewPage(benchmark::State& state)
{
    EnsureApplication();
    UseScratchRegistry();
    StartProgram({});
    const int columns = int(GeodesyBookForm->SurveyPointColumns.size());
    CloseWindow();
    RenderTableViewPages(state, SurveyPoints, columns, ColumnWidth, PageWidth, PageHeight);
}
BENCHMARK(BM_TableViewPage)->Unit(benchmark::kMillisecond);

// The dialog's run as "Заполнить" makes it: every point of the survey.
void BM_TransformXTimesTwo(benchmark::State& state)
{
    EnsureApplication();
    UseScratchRegistry();
    TGeodesyBook book;
    TSurvey* survey = AddLargeSurvey(book);
    TColumnTransform transform;
    transform.Kind = ckX;
    transform.Mode = tmExpression;
    transform.Expression = "#*2";
    const std::vector<TTransformRow> rows = SurveyTransformRows(*survey, {});
    for (auto _ : state) {
        ApplyColumnTransform(rows, transform);
        state.PauseTiming();
        for (int i = 0; i < SurveyPoints; ++i)
            survey->GetSurveyPoint(i)->SetPosition({0.5 * i, 7});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TransformXTimesTwo)->Unit(benchmark::kMillisecond);

// The floor: the same evaluations of prepared texts and X setter calls.
void BM_PlainCalculatorAndSetter(benchmark::State& state)
{
    EnsureApplication();
    TGeodesyBook book;
    TSurvey* survey = AddLargeSurvey(book);
    std::vector<std::string> expressions;
    for (int i = 0; i < SurveyPoints; ++i)
        expressions.push_back(std::to_string(0.5 * i) + "*2");
    TCalculator calculator;
    for (auto _ : state) {
        for (int i = 0; i < SurveyPoints; ++i) {
            const TExpResult result = calculator.Evaluate(expressions[size_t(i)]);
            survey->GetSurveyPoint(i)->SetXText(std::to_string(NumericValue(result)));
        }
        state.PauseTiming();
        for (int i = 0; i < SurveyPoints; ++i)
            survey->GetSurveyPoint(i)->SetPosition({0.5 * i, 7});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlainCalculatorAndSetter)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
