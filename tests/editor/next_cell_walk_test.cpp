// Where Return takes the user after an accepted edit, under the cell rules
// of the stations grid and of the start grid.

#include "editor/pages/cell_rules.h"
#include "editor/pages/column_layouts.h"
#include "editor/pages/next_cell_walk.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The default layout shows the kinds 0 1 2 4 6 7 24 25 26 27 28 29 in this
// order; of them 0 .. 7 may be edited. With "X" editable too, column 6 is.
enum class Layout { Default, XEditable };

struct WalkCase {
    Layout Columns;
    FieldTraverseConstants Type;
    int Row;
    int Column;
    bool Found;
    int NextRow;
    int NextColumn;
};

TEST(NextCellWalk, StationsGridTriesTheOtherRowOfThePairFirst)
{
    const WalkCase cases[] = {
        // Leg row: the vertical angle beside the length.
        {Layout::Default, FieldTraverseOpened, 1, 2, true, 1, 3},
        // The instrument height lies on the standing row: back up.
        {Layout::Default, FieldTraverseOpened, 1, 3, true, 0, 4},
        {Layout::Default, FieldTraverseOpened, 0, 4, true, 1, 5},
        // Past the last editable column: the next pair's standing row.
        {Layout::Default, FieldTraverseOpened, 1, 5, true, 2, 0},
        {Layout::Default, FieldTraverseOpened, 2, 1, true, 3, 2},
        {Layout::Default, FieldTraverseOpened, 0, 0, true, 0, 1},
        // No angle on row 0 without adjoining angles, none on a hanging
        // traverse's last row.
        {Layout::Default, FieldTraverseWithoutAdjoining, 0, 0, true, 1, 2},
        {Layout::Default, FieldTraverseOpened, 4, 0, true, 4, 1},
        {Layout::Default, FieldTraverseHanging, 6, 0, true, 6, 4},
        // The end row's last cell: the walk stops at the end of the grid.
        {Layout::Default, FieldTraverseOpened, 4, 4, false, 0, 0},
        // X is editable on standing rows but row 0.
        {Layout::XEditable, FieldTraverseOpened, 3, 5, true, 2, 6},
        {Layout::XEditable, FieldTraverseOpened, 1, 5, true, 2, 0},
    };
    for (const WalkCase& c : cases) {
        TGeodesyBook book;
        TFieldTraverse* t = book.AddFieldTraverse();
        t->SetFieldTraverseType(c.Type);
        // Opened and without adjoining: 2 elements, 5 rows; hanging: 4
        // elements, 7 rows.
        const int elements = c.Type == FieldTraverseHanging ? 4 : 2;
        while (t->GetStationCount() < elements)
            t->AddStation();
        TColumnLayout layout = DefaultStationColumnLayouts;
        if (c.Columns == Layout::XEditable)
            layout[ckX].Editable = 1;
        TColumnKindList kinds;
        for (int kind = 0; kind < ColumnKindCount; ++kind)
            if (layout[kind].Visible)
                kinds.push_back(TColumnKind(kind));
        const int rows = c.Type == FieldTraverseHanging ? 7 : 5;
        const TNextCell next = NextStationCell(c.Row, c.Column, rows, int(kinds.size()), [&](int row, int column) {
            const int kind = kinds[size_t(column)];
            TCellRuleState state;
            state.Traverse = t;
            state.KindEditable = layout[kind].Editable != 0;
            const TGridCell cell{.Row = row, .Column = kind};
            return IsCellUsed(state, TBookGrid::Stations, cell) && !IsCellReadOnly(state, TBookGrid::Stations, cell);
        });
        const std::string where = "type " + std::to_string(c.Type) + " from " + std::to_string(c.Row) + "," +
                                  std::to_string(c.Column);
        ASSERT_EQ(next.Found, c.Found) << where;
        if (c.Found) {
            EXPECT_EQ(next.Row, c.NextRow) << where;
            EXPECT_EQ(next.Column, c.NextColumn) << where;
        }
    }
}

TEST(NextCellWalk, StartGridGoesRowByRow)
{
    struct EndsCase {
        bool First;
        int Row;
        int Column;
        bool Found;
        int NextRow;
        int NextColumn;
    };
    TGeodesyBook book;
    TFieldTraverse* t = book.AddFieldTraverse();
    // The aiming row has X and Y (no direction angle given), no H for an
    // opened traverse, and the link only after the book's first traverse.
    for (const EndsCase c : {EndsCase{false, 0, 0, true, 0, 1}, EndsCase{false, 0, 2, true, 0, 5},
                             EndsCase{false, 0, 5, true, 1, 0}, EndsCase{true, 0, 2, true, 1, 0},
                             EndsCase{false, 1, 3, true, 1, 5}, EndsCase{true, 1, 3, false, 0, 0}}) {
        TCellRuleState state;
        state.Traverse = t;
        state.FirstTraverse = c.First;
        const TNextCell next = NextEndsCell(c.Row, c.Column, 2, 6, [&](int row, int column) {
            const TGridCell cell{.Row = row, .Column = column};
            return IsCellUsed(state, TBookGrid::StartPoints, cell) &&
                   !IsCellReadOnly(state, TBookGrid::StartPoints, cell);
        });
        ASSERT_EQ(next.Found, c.Found) << c.Row << "," << c.Column;
        if (c.Found) {
            EXPECT_EQ(next.Row, c.NextRow) << c.Row << "," << c.Column;
            EXPECT_EQ(next.Column, c.NextColumn) << c.Row << "," << c.Column;
        }
    }
}

} // namespace
