#pragma once
// What the grid benchmarks compare against: cell (Row, Column) reads
// "Row.Column", shown by the program's grid or by a plain Qt table model.

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QImage>
#include <QString>
#include <QTableView>

#include <string>

inline std::string BenchCellText(int Row, int Column)
{
    return std::to_string(Row) + "." + std::to_string(Column);
}

class TCellTextModel : public QAbstractTableModel {
public:
    TCellTextModel(int Rows, int Columns) : rows_(Rows), columns_(Columns) {}
    int rowCount(const QModelIndex&) const override { return rows_; }
    int columnCount(const QModelIndex&) const override { return columns_; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return QString::fromStdString(BenchCellText(index.row(), index.column()));
    }

private:
    int rows_;
    int columns_;
};

// Paints a page of Width x Height of a plain table view over the cell texts,
// Rows x Columns cells of ColumnWidth, once per benchmark round.
inline void RenderTableViewPages(benchmark::State& State, int Rows, int Columns, int ColumnWidth, int Width,
                                 int Height)
{
    TCellTextModel model(Rows, Columns);
    QTableView view;
    view.resize(Width, Height);
    view.setModel(&model);
    for (int column = 0; column < Columns; ++column)
        view.setColumnWidth(column, ColumnWidth);
    view.show();
    QImage image(Width, Height, QImage::Format_RGB32);
    for (auto _ : State) {
        view.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
