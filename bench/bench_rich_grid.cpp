// Repainting one visible page of a rich grid of 100 000 rows x 20 columns
// whose short texts come from OnGetCellText, against a plain QTableView
// over a model with the same texts, both rendered into an off-screen image.

#include "cell_text_model.h"

#include "controls/grids/rich_grid.h"
#include "platform/system/application.h"
#include "platform/forms/forms.h"

#include <memory>
#include <string>

namespace {

constexpr int Rows = 100000;
constexpr int Columns = 20;
constexpr int PageWidth = 1000;
constexpr int PageHeight = 600;

void RichGridPage(benchmark::State& State)
{
    TForm host(nullptr);
    host.SetBounds(0, 0, PageWidth, PageHeight);
    auto* grid = new TRichGrid(&host);
    grid->SetBounds(0, 0, PageWidth, PageHeight);
    grid->SetParent(&host);
    grid->SetColumnCount(Columns);
    grid->SetRowCount(Rows);
    grid->OnGetCellText = [](TObject*, int row, int column, std::string& text) { text = BenchCellText(row, column); };
    host.show();
    QImage image(PageWidth, PageHeight, QImage::Format_RGB32);
    for (auto _ : State) {
        grid->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void TableViewPage(benchmark::State& State)
{
    RenderTableViewPages(State, Rows, Columns, 50, PageWidth, PageHeight);
}

BENCHMARK(RichGridPage)->Unit(benchmark::kMillisecond);
BENCHMARK(TableViewPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
