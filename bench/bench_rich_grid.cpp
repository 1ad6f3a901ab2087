// Repainting one visible page of a rich grid of 100 000 rows x 20 columns
// whose short texts come from OnGetCellText, against a plain QTableView
// over a model with the same texts, both rendered into an off-screen image.

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QImage>
#include <QTableView>

#include "controls/rich_grid.h"
#include "platform/application.h"
#include "platform/forms.h"

#include <memory>
#include <string>

namespace {

constexpr int Rows = 100000;
constexpr int Columns = 20;
constexpr int PageWidth = 1000;
constexpr int PageHeight = 600;

std::string CellText(int row, int column) { return std::to_string(row) + "." + std::to_string(column); }

class TCellModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex&) const override { return Rows; }
    int columnCount(const QModelIndex&) const override { return Columns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return QString::fromStdString(CellText(index.row(), index.column()));
    }
};

void RichGridPage(benchmark::State& State)
{
    TForm host(nullptr);
    host.SetBounds(0, 0, PageWidth, PageHeight);
    auto* grid = new TRichGrid(&host);
    grid->SetBounds(0, 0, PageWidth, PageHeight);
    grid->SetParent(&host);
    grid->SetColumnCount(Columns);
    grid->SetRowCount(Rows);
    grid->OnGetCellText = [](TObject*, int row, int column, std::string& text) { text = CellText(row, column); };
    host.show();
    QImage image(PageWidth, PageHeight, QImage::Format_RGB32);
    for (auto _ : State) {
        grid->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void TableViewPage(benchmark::State& State)
{
    TCellModel model;
    QTableView view;
    view.resize(PageWidth, PageHeight);
    view.setModel(&model);
    for (int column = 0; column < Columns; ++column)
        view.setColumnWidth(column, 50);
    view.show();
    QImage image(PageWidth, PageHeight, QImage::Format_RGB32);
    for (auto _ : State) {
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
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
