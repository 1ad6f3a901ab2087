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
    // The cell lies in a row still to be appended (Row = RowCount).
    bool Append = false;
};

// The stations grid, two rows per station: from the column after Column,
// each column is tried on the other row of Row's pair (when it exists) and
// then on Row; past the last column the walk goes on at column 0 of the
// next pair's standing row and stops at RowCount.
TNextCell NextStationCell(int Row, int Column, int RowCount, int ColumnCount, const TCellEditable& Editable);

// The start and end grids: plainly row by row.
TNextCell NextEndsCell(int Row, int Column, int RowCount, int ColumnCount, const TCellEditable& Editable);

// The survey-points grid, one row per point: row by row; past the last row
// the walk goes on in a row appended for it, unless a row offers no
// editable cell at all (the cells do not depend on the row there), when it
// ends without a cell.
TNextCell NextSurveyPointCell(int Row, int Column, int RowCount, int ColumnCount, const TCellEditable& Editable);
