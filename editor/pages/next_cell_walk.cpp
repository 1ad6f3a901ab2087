/*
 * Three walks look for the next editable cell after (Row, Column), testing each candidate through
 * the Editable callback. The ends walk is the plain row-by-row one. The survey-points walk reuses
 * it and then tries a single appended row.
 */
#include "editor/pages/next_cell_walk.h"

TNextCell NextStationCell(int Row, int Column, int RowCount, int ColumnCount, const TCellEditable& Editable)
{
    int row = Row;
    int column = Column + 1;
    while (row >= 0 && row < RowCount) {
        if (column >= ColumnCount) {
            // Goes to the even row of the next pair: from 2 or from 3 the walk goes on at row 4.
            row += 2 - row % 2;
            column = 0;
            continue;
        }
        // The partner row is tried before Row itself: for row 2 that is 3, for row 3 it is 2.
        const int other = row % 2 == 1 ? row - 1 : row + 1;
        if (other < RowCount && Editable(other, column))
            return {true, other, column};
        if (Editable(row, column))
            return {true, row, column};
        ++column;
    }
    return {};
}

TNextCell NextEndsCell(int Row, int Column, int RowCount, int ColumnCount, const TCellEditable& Editable)
{
    int row = Row;
    int column = Column + 1;
    while (row >= 0 && row < RowCount) {
        if (column >= ColumnCount) {
            ++row;
            column = 0;
            continue;
        }
        if (Editable(row, column))
            return {true, row, column};
        ++column;
    }
    return {};
}

TNextCell NextSurveyPointCell(int Row, int Column, int RowCount, int ColumnCount, const TCellEditable& Editable)
{
    TNextCell next = NextEndsCell(Row, Column, RowCount, ColumnCount, Editable);
    // A negative Row gets no appended row. Otherwise only row RowCount is probed, and the result
    // is flagged Append.
    if (next.Found || Row < 0)
        return next;
    for (int column = 0; column < ColumnCount; ++column)
        if (Editable(RowCount, column))
            return {.Found = true, .Row = RowCount, .Column = column, .Append = true};
    return {};
}
