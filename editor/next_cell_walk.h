#pragma once
// Where Return takes the user after an accepted edit: the next cell that
// exists and may be edited, walking to the right and then down.

#include <functional>

// Whether the cell (Row, Column) exists and may be edited.
using TCellEditable = std::function<bool(int Row, int Column)>;

struct TNextCell {
    bool Found = false;
    int Row = 0;
    int Column = 0;
};

// The stations grid, two rows per station: from the column after Column,
// each column is tried on the other row of Row's pair (when it exists) and
// then on Row; past the last column the walk goes on at column 0 of the
// next pair's standing row and stops at RowCount.
TNextCell NextStationCell(int Row, int Column, int RowCount, int ColumnCount, const TCellEditable& Editable);

// The start and end grids: plainly row by row.
TNextCell NextEndsCell(int Row, int Column, int RowCount, int ColumnCount, const TCellEditable& Editable);
