#pragma once
// What the grid benchmarks compare against: cell (Row, Column) reads
// "Row.Column", shown by the program's grid or by a plain Qt table model.

#include <QAbstractTableModel>
#include <QString>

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
