// Which cells of the stations page's grids hold a value and which may be
// edited, as tables over the traverse types.

#include "editor/pages/cell_rules.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A traverse of the given type with two visible stations: a station list
// of three elements, so the stations grid has rows 0 .. 6 (0 .. 4 when
// hanging).
struct CellBook {
    // Book is declared before First and Second, so it is built before their initialisers call
    // AddFieldTraverse on it.
    TGeodesyBook Book;
    // Tests pair First with FirstTraverse = true and Second with false, so the link column can be
    // checked on a traverse that has one before it.
    TFieldTraverse* First = Book.AddFieldTraverse();
    TFieldTraverse* Second = Book.AddFieldTraverse();

    CellBook()
    {
        // Both traverses get the same stations, so whichever one a case picks, the grid has the
        // same rows.
        for (TFieldTraverse* t : {First, Second}) {
            t->AddStation();
            t->AddStation();
        }
    }
};

// The six cells of a row of the start grid as a string of 0 and 1.
std::string EndsRow(const TCellRuleState& State, TBookGrid Grid, int Row)
{
    // Each of columns 0 to 5 adds one character, '1' where IsCellUsed answers true, so "111000"
    // means number, X and Y hold values.
    std::string text;
    for (int column = 0; column < 6; ++column)
        text += IsCellUsed(State, Grid, {.Row = Row, .Column = column}) ? '1' : '0';
    return text;
}

TEST(CellRules, StartAndEndGridsFollowTheTypeTheAimingAndTheTraversePlace)
{
    // Columns: number, X, Y, H, direction angle, link.
    struct EndsCase {
        FieldTraverseConstants Type;
        bool DirAngle;
        bool First;
        const char* Aiming;
        const char* Standing;
    };
    // Reading the table: with direction angles the aiming row drops X and Y for the angle column
    // ("100010"), and a locked traverse keeps H there too ("100110"). A traverse without adjoining
    // has no aiming row at all. The link column is used only on the second traverse.
    const EndsCase cases[] = {
        {FieldTraverseOpened, false, true, "111000", "111100"},
        {FieldTraverseOpened, false, false, "111001", "111101"},
        {FieldTraverseOpened, true, true, "100010", "111100"},
        {FieldTraverseOpened, true, false, "100011", "111101"},
        {FieldTraverseLocked, false, true, "111100", "111100"},
        {FieldTraverseLocked, false, false, "111101", "111101"},
        {FieldTraverseLocked, true, true, "100110", "111100"},
        {FieldTraverseLocked, true, false, "100111", "111101"},
        {FieldTraverseClosed, false, true, "111000", "111100"},
        {FieldTraverseClosed, false, false, "111001", "111101"},
        {FieldTraverseClosed, true, true, "100010", "111100"},
        {FieldTraverseClosed, true, false, "100011", "111101"},
        {FieldTraverseWithoutAdjoining, false, true, "000000", "111100"},
        {FieldTraverseWithoutAdjoining, false, false, "000000", "111101"},
        {FieldTraverseWithoutAdjoining, true, true, "000000", "111100"},
        {FieldTraverseWithoutAdjoining, true, false, "000000", "111101"},
        {FieldTraverseHanging, false, true, "111000", "111100"},
        {FieldTraverseHanging, false, false, "111001", "111101"},
        {FieldTraverseHanging, true, true, "100010", "111100"},
        {FieldTraverseHanging, true, false, "100011", "111101"},
    };
    for (const EndsCase& c : cases) {
        // A fresh book for each case, so one case's type and aiming flag cannot carry into the
        // next.
        CellBook book;
        TFieldTraverse* t = c.First ? book.First : book.Second;
        t->SetFieldTraverseType(c.Type);
        t->IsAimingDirAngle = c.DirAngle;
        const TCellRuleState state{.Traverse = t, .FirstTraverse = c.First};
        SCOPED_TRACE(testing::Message() << "type " << c.Type << ", direction angles " << c.DirAngle
                                        << ", first " << c.First);
        // The start grid holds the aiming point in row 0 and the standing point in row 1; the end
        // grid mirrors this, so its rows swap the expectations.
        EXPECT_EQ(EndsRow(state, TBookGrid::StartPoints, 0), c.Aiming);
        EXPECT_EQ(EndsRow(state, TBookGrid::StartPoints, 1), c.Standing);
        EXPECT_EQ(EndsRow(state, TBookGrid::EndPoints, 0), c.Standing);
        EXPECT_EQ(EndsRow(state, TBookGrid::EndPoints, 1), c.Aiming);
        // Rows outside 0 and 1, above or below, hold nothing in either grid.
        EXPECT_EQ(EndsRow(state, TBookGrid::StartPoints, 2), "000000");
        EXPECT_EQ(EndsRow(state, TBookGrid::EndPoints, -1), "000000");
    }
}

TEST(CellRules, StationsGridRowsFollowTheColumnKind)
{
    // The class of each kind 0 .. 30: S shown on standing rows, H the
    // horizontal angle, L leg rows, A standing rows but row 0.
    const std::string classes = "SHLLLLSLLASLLLLAAAAAAAAASSSAAAS";
    // Guards the table against drifting from the 31 kinds the loop below indexes.
    ASSERT_EQ(classes.size(), 31u);
    // Rows 0 .. 7 of a station list of three elements, per class.
    struct StationCase {
        FieldTraverseConstants Type;
        const char* Standing;
        const char* Horizontal;
        const char* Leg;
        const char* Adjustment;
    };
    // Even rows are standing rows and odd rows legs. Row 7 is past the last row 6, so every string
    // ends in 0. A hanging traverse stops at row 4, and its last standing row has no horizontal
    // angle. Without adjoining, only the inner standing rows 2 and 4 have one.
    const StationCase cases[] = {
        {FieldTraverseOpened, "10101010", "10101010", "01010100", "00101010"},
        {FieldTraverseLocked, "10101010", "10101010", "01010100", "00101010"},
        {FieldTraverseClosed, "10101010", "10101010", "01010100", "00101010"},
        {FieldTraverseWithoutAdjoining, "10101010", "00101000", "01010100", "00101010"},
        {FieldTraverseHanging, "10101000", "10100000", "01010000", "00101000"},
    };
    for (const StationCase& c : cases) {
        // The expected strings depend only on the type, so every mix of aiming flag and traverse
        // place must give the same rows.
        for (bool dirAngle : {false, true})
            for (bool first : {false, true}) {
                CellBook book;
                TFieldTraverse* t = first ? book.First : book.Second;
                t->SetFieldTraverseType(c.Type);
                t->IsAimingDirAngle = dirAngle;
                const TCellRuleState state{.Traverse = t, .FirstTraverse = first};
                for (int kind = 0; kind < 31; ++kind) {
                    const char* expected = classes[kind] == 'S'   ? c.Standing
                                           : classes[kind] == 'H' ? c.Horizontal
                                           : classes[kind] == 'L' ? c.Leg
                                                                  : c.Adjustment;
                    std::string rows;
                    for (int row = 0; row < 8; ++row)
                        rows += IsCellUsed(state, TBookGrid::Stations, {.Row = row, .Column = kind}) ? '1' : '0';
                    EXPECT_EQ(rows, expected) << "type " << c.Type << ", kind " << kind;
                }
                // Column 31 lies past the last kind and holds nothing.
                EXPECT_FALSE(IsCellUsed(state, TBookGrid::Stations, {.Row = 2, .Column = 31}));
                // With a current traverse, the survey points grid reports a value even at row 9
                // and column 9.
                EXPECT_TRUE(IsCellUsed(state, TBookGrid::SurveyPoints, {.Row = 9, .Column = 9}));
            }
    }
}

TEST(CellRules, NoCellHoldsAValueWithoutACurrentTraverse)
{
    // A default state has no traverse, and every grid answers "no value" for it.
    const TCellRuleState none;
    for (TBookGrid grid : {TBookGrid::StartPoints, TBookGrid::EndPoints, TBookGrid::Stations, TBookGrid::SurveyPoints})
        EXPECT_FALSE(IsCellUsed(none, grid, {.Row = 1, .Column = 0}));
}

TEST(CellRules, FixedCoordinatesLeaveNumberCoordinatesAndTypeEditable)
{
    CellBook book;
    book.First->FixedXYZ = true;
    TSurvey* survey = book.First->AddSurvey();
    survey->FixedXYZ = true;
    // Kinds marked '1' (0, 24 to 26 and 30) stay editable while the coordinates are fixed; every
    // other kind becomes read-only.
    const std::string editableFixed = "1000000000000000000000001110001";
    ASSERT_EQ(editableFixed.size(), 31u);
    for (int kind = 0; kind < 31; ++kind) {
        const TCellRuleState state{.Traverse = book.First, .FirstTraverse = true, .Survey = survey};
        const bool fixedEditable = editableFixed[kind] == '1';
        // Kinds 24 to 26 are read-only on row 0 of the stations grid whether or not the
        // coordinates are fixed.
        const bool coordinate = kind >= 24 && kind <= 26;
        EXPECT_EQ(IsCellReadOnly(state, TBookGrid::Stations, {.Row = 2, .Column = kind}), !fixedEditable) << kind;
        EXPECT_EQ(IsCellReadOnly(state, TBookGrid::Stations, {.Row = 0, .Column = kind}), !fixedEditable || coordinate)
            << kind;
        EXPECT_EQ(IsCellReadOnly(state, TBookGrid::SurveyPoints, {.Row = 0, .Column = kind}), !fixedEditable) << kind;

        // The copy holds the same traverse and survey pointers, so clearing the flags below
        // affects it too. It exists so that KindEditable can be cleared without touching state.
        TCellRuleState free = state;
        book.First->FixedXYZ = false;
        survey->FixedXYZ = false;
        EXPECT_FALSE(IsCellReadOnly(free, TBookGrid::Stations, {.Row = 2, .Column = kind})) << kind;
        EXPECT_EQ(IsCellReadOnly(free, TBookGrid::Stations, {.Row = 0, .Column = kind}), coordinate) << kind;
        EXPECT_FALSE(IsCellReadOnly(free, TBookGrid::SurveyPoints, {.Row = 0, .Column = kind})) << kind;
        // With KindEditable false, every column of row 2 is read-only in both grids, even with
        // free coordinates.
        free.KindEditable = false;
        EXPECT_TRUE(IsCellReadOnly(free, TBookGrid::Stations, {.Row = 2, .Column = kind})) << kind;
        EXPECT_TRUE(IsCellReadOnly(free, TBookGrid::SurveyPoints, {.Row = 2, .Column = kind})) << kind;
        // The flags are restored so that the next kind starts from fixed coordinates again.
        book.First->FixedXYZ = true;
        survey->FixedXYZ = true;
    }
}

TEST(CellRules, LinkedEndPointsAreReadOnlyInTheirCoordinateAndAngleColumns)
{
    CellBook book;
    // The second traverse's begin point is linked to station 1 of the first traverse, and its
    // aiming end point to station 0.
    book.Second->BeginPoint->SetLinkedPoint(book.First->GetStation(1));
    book.Second->AimingEndPoint->SetLinkedPoint(book.First->GetStation(0));
    const TCellRuleState state{.Traverse = book.Second};
    struct LinkCase {
        TBookGrid Grid;
        int Row;
        const char* ReadOnly;  // columns 0 .. 5
    };
    // Row 1 of each grid holds the linked point, so its X, Y, H and direction angle are read-only
    // while number and link stay editable. Row 0 and row 2 are not linked.
    const LinkCase cases[] = {
        {TBookGrid::StartPoints, 0, "000000"},
        {TBookGrid::StartPoints, 1, "011110"},
        {TBookGrid::EndPoints, 0, "000000"},
        {TBookGrid::EndPoints, 1, "011110"},
        {TBookGrid::StartPoints, 2, "000000"},
    };
    for (const LinkCase& c : cases) {
        std::string text;
        for (int column = 0; column < 6; ++column)
            text += IsCellReadOnly(state, c.Grid, {.Row = c.Row, .Column = column}) ? '1' : '0';
        EXPECT_EQ(text, c.ReadOnly) << "row " << c.Row;
    }
}

TEST(CellRules, RowSelectionModeMakesEveryCellReadOnly)
{
    CellBook book;
    // Rows 0, 1 and 3 cover both end-point rows and a stations row; selection mode makes each of
    // them read-only in every grid.
    const TCellRuleState state{.Traverse = book.First, .RowSelectionMode = true};
    for (TBookGrid grid : {TBookGrid::StartPoints, TBookGrid::EndPoints, TBookGrid::Stations, TBookGrid::SurveyPoints})
        for (int row : {0, 1, 3})
            EXPECT_TRUE(IsCellReadOnly(state, grid, {.Row = row, .Column = 0}));
}

} // namespace
