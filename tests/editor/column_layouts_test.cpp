/*
 * Checks the column-layout tables, one record per column kind, that decide which grid columns show
 * and how. It compares their byte form with stored data files and round-trips a record field by
 * field. It then checks how SetupGridColumns turns a layout into grid columns plus a list of each
 * column's kind. The GridColumns fixture holds one TRichGrid and one TColumnKindList that each
 * SetupGridColumns call refills, so a later call in a test sees the widths an earlier one left.
 */
#include "gui_application_environment.h"
#include "test_folders.h"

#include "controls/grids/rich_grid.h"
#include "editor/pages/column_layouts.h"
#include "platform/text/text_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A file of tests/data, written by column_layouts.py.
std::vector<uint8_t> DataFile(const std::string& Name)
{
    // Binary mode keeps every byte as stored; a file that fails to open reads as an empty vector,
    // so the comparison fails.
    std::ifstream in(TestDataPath(Name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> Bytes(const TColumnLayout& Layout)
{
    // Copies the byte block into a vector so a layout compares, and prints on failure, in the same
    // form DataFile gives.
    const TColumnLayoutBytes bytes = ColumnLayoutToBytes(Layout);
    return {bytes.begin(), bytes.end()};
}

std::vector<std::string> Captions(const TRichGrid& Grid)
{
    std::vector<std::string> captions;
    // Captions are read by column ID 0 to count-1, so the list follows the IDs; Columns() is
    // reached through const_cast because it is called on a non-const grid.
    for (int i = 0; i < Grid.GetColumnCount(); ++i)
        captions.push_back(const_cast<TRichGrid&>(Grid).Columns().FindByID(i)->Caption());
    return captions;
}

TEST(ColumnLayouts, DefaultsAreStoredAsTheWorkedBlocks)
{
    EXPECT_EQ(Bytes(DefaultStationColumnLayouts), DataFile("station_columns.bin"));
    EXPECT_EQ(Bytes(DefaultSurveyPointColumnLayouts), DataFile("survey_point_columns.bin"));
    // The live tables StationColumnLayouts and SurveyPointColumnLayouts must start out byte-equal
    // to the defaults.
    EXPECT_EQ(Bytes(StationColumnLayouts), Bytes(DefaultStationColumnLayouts));
    EXPECT_EQ(Bytes(SurveyPointColumnLayouts), Bytes(DefaultSurveyPointColumnLayouts));
}

// Width is a little-endian integer at offset 2 of its 7-byte record.
TEST(ColumnLayouts, RecordsAreWrittenFieldByField)
{
    TColumnLayout layout = DefaultStationColumnLayouts;
    // Kind ckDx gets 1 and 0 in its first two bytes, width 0x01020304 and 200 in its last byte, so
    // the expected record shows the width bytes reversed: 4, 3, 2, 1.
    layout[ckDx] = {1, 0, 0x01020304, 200};
    // A negative width is kept signed: -2 is written with low byte 0xFE and reads back as -2.
    layout[ckType].Width = -2;
    const TColumnLayoutBytes bytes = ColumnLayoutToBytes(layout);
    // Records are packed by kind index, so kind k starts at byte 7*k.
    const std::vector<uint8_t> dx(bytes.begin() + 7 * ckDx, bytes.begin() + 7 * ckDx + 7);
    EXPECT_EQ(dx, (std::vector<uint8_t>{1, 0, 4, 3, 2, 1, 200}));
    EXPECT_EQ(bytes[7 * ckType + 2], 0xFE);
    EXPECT_EQ(Bytes(ColumnLayoutFromBytes(bytes)), Bytes(layout));
    EXPECT_EQ(ColumnLayoutFromBytes(bytes)[ckType].Width, -2);
}

class GridColumns : public testing::Test {
protected:
    // Parentless grid that every SetupGridColumns call in a test refills.
    TRichGrid Grid{nullptr};
    // Filled by SetupGridColumns with the kind of each grid column, by column index.
    TColumnKindList Kinds;
};

TEST_F(GridColumns, DefaultsShowTheUsualColumns)
{
    SetupGridColumns(DefaultStationColumnLayouts, Grid, Kinds);
    EXPECT_EQ(Captions(Grid), (std::vector<std::string>{"Номер", "Угол", "Расстояние", "Верт. угол",
                                                       "Высота прибора", "Высота наведения", "X", "Y", "H",
                                                       "X увяз.", "Y увяз.", "H увяз."}));
    // Column 4 of the default station grid is the one captioned "Высота прибора", so its kind is
    // ckInstrumentHeight.
    EXPECT_EQ(GetColumnKind(Kinds, 4), ckInstrumentHeight);
    SetupGridColumns(DefaultSurveyPointColumnLayouts, Grid, Kinds);
    EXPECT_EQ(Captions(Grid), (std::vector<std::string>{"Номер", "Угол", "Расстояние", "Верт. угол",
                                                       "Высота наведения", "X", "Y", "H"}));
    EXPECT_EQ(Kinds, (TColumnKindList{ckNumber, ckAngle, ckLength, ckVertAngle, ckVaneHeight, ckX, ckY, ckH}));
    // The survey-point defaults give 8 columns, so index 8 is out of range and GetColumnKind
    // throws EListError.
    EXPECT_THROW(GetColumnKind(Kinds, 8), EListError);
}

// Shown columns follow Order; equal orders keep kind order.
TEST_F(GridColumns, OrderDecidesThePlaces)
{
    // A value-initialised layout hides every kind; only the records set below are shown.
    TColumnLayout layout{};
    layout[ckNumber] = {1, 1, -1, 5};
    layout[ckAngle] = {1, 1, -1, 1};
    layout[ckType] = {1, 1, -1, 3};
    layout[ckX] = {0, 0, -1, 0};
    SetupGridColumns(layout, Grid, Kinds);
    // Orders 1, 3 and 5 place ckAngle, ckType and ckNumber in that order, and the hidden ckX takes
    // no column.
    EXPECT_EQ(Kinds, (TColumnKindList{ckAngle, ckType, ckNumber}));
    // Alignment comes with the kind, not the place: the angle column is right-justified, the type
    // column left-justified, the number column centred.
    EXPECT_EQ(Grid.Columns().FindByID(0)->Alignment(), taRightJustify);
    EXPECT_EQ(Grid.Columns().FindByID(1)->Alignment(), taLeftJustify);
    EXPECT_EQ(Grid.Columns().FindByID(2)->Alignment(), taCenter);
    layout[ckX] = {1, 0, -1, 3};
    layout[ckY] = {1, 0, -1, 3};
    SetupGridColumns(layout, Grid, Kinds);
    // ckX and ckY share order 3 with ckType and come before it, so kind order breaks the tie.
    EXPECT_EQ(Kinds, (TColumnKindList{ckAngle, ckX, ckY, ckType, ckNumber}));
}

// Widths 0 and -1 leave the grid's own width, grown to show the caption
// whole, and in an angle column an angle of three-digit degrees; a width
// above 0 is taken, but never narrower than the caption.
TEST_F(GridColumns, WidthsAboveZeroAreTaken)
{
    TColumnLayout layout{};
    // Each kind's order is its own kind value, so the four columns come in kind order with IDs 0
    // to 3.
    for (const auto kind : {ckNumber, ckAngle, ckLength, ckDx})
        layout[kind] = {1, 1, -1, uint8_t(kind)};
    SetupGridColumns(layout, Grid, Kinds);
    // Setting 33 on every column gives the second setup an own width to keep or replace.
    for (int i = 0; i < 4; ++i)
        Grid.Columns().FindByID(i)->SetWidth(33);
    layout[ckNumber].Width = 0;
    layout[ckLength].Width = 120;
    layout[ckDx].Width = 3;
    // The second setup sees ckNumber at width 0, ckAngle still at -1, ckLength at 120 and ckDx at
    // 3.
    SetupGridColumns(layout, Grid, Kinds);
    std::vector<int> widths;
    for (int i = 0; i < 4; ++i) {
        widths.push_back(Grid.Columns().FindByID(i)->Width());
        // Every column gets a minimum width of 10 whatever its layout width.
        EXPECT_EQ(Grid.Columns().FindByID(i)->MinWidth(), 10);
    }
    const int own = std::max(33, CaptionFitWidth(*Grid.Columns().FindByID(0)));
    TFont font = Grid.Font();
    // The angle column holds 358°58'58" with any digits in their places,
    // digits being of different widths in some fonts.
    int angle = std::max(33, CaptionFitWidth(*Grid.Columns().FindByID(1)));
    for (char d = '0'; d <= '9'; ++d) {
        const std::string two(2, d);
        angle = std::max(angle, Grid.CellFitWidth(1, std::string(3, d) + "°" + two + "'" + two + "\"", font));
    }
    // Width 3 is below the caption's fit width, checked to be above 3, so the caption width wins.
    const int dx = CaptionFitWidth(*Grid.Columns().FindByID(3));
    EXPECT_GT(dx, 3);
    EXPECT_EQ(widths, (std::vector<int>{own, angle, 120, dx}));
}

} // namespace
