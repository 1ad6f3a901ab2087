// The Excel stand-in as a client sees it: every call late-bound by name.

#include "platform/com/class_factory.h"
#include "platform/com/dispatch_client.h"
#include "platform/com/ole_errors.h"
#include "platform/com/running_objects.h"
#include "platform/excel/excel_application.h"
#include "platform/excel/excel_constants.h"
#include "excel_dispatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs call and returns the HRESULT of any EOleSysError it throws, or S_OK when it returns
// normally; other exceptions pass through to the test.
HRESULT FailureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const EOleSysError& e) {
        return e.ErrorCode;
    }
    return S_OK;
}

class ExcelModel : public testing::Test {
protected:
    void SetUp() override
    {
        // Registration must come before CreateOleObject so the name resolves. Each test then
        // starts with a fresh application, a workbook added through Workbooks.Add, and that
        // workbook's first sheet, indexed from 1.
        RegisterExcelApplication();
        App = CreateOleObject("Excel.Application");
        Book = DispatchCall(Get(App.Get(), "Workbooks").Get(), "Add").AsDispatch();
        Sheet = Get(Book.Get(), "Worksheets", {int32_t(1)});
    }

    ComPtr<IDispatch> Cell(int32_t row, int32_t column)
    {
        return Get(Sheet.Get(), "Cells", {row, column});
    }
    ComPtr<IDispatch> Range(int32_t top, int32_t left, int32_t bottom, int32_t right)
    {
        // Range takes its two corner cells as dispatch arguments, top-left first and bottom-right
        // second.
        return Get(Sheet.Get(), "Range", {OleVariant(Cell(top, left)), OleVariant(Cell(bottom, right))});
    }
    // The lines of a cell's sides as "LTBR", '-' where a side has none.
    std::string Lines(int32_t row, int32_t column)
    {
        std::string lines;
        for (auto [index, letter] : {std::pair{xlEdgeLeft, 'L'}, {xlEdgeTop, 'T'}, {xlEdgeBottom, 'B'},
                                     {xlEdgeRight, 'R'}}) {
            // Borders is fetched from a fresh Cell object for each side. A side counts as drawn
            // only when its LineStyle reads back as xlContinuous; any other style shows as '-'.
            const ComPtr<IDispatch> border = Get(Cell(row, column).Get(), "Borders", {index});
            lines += DispatchGet(border.Get(), "LineStyle").AsInt32() == xlContinuous ? letter : '-';
        }
        return lines;
    }
    OleVariant CharactersBold(int32_t start, int32_t length)
    {
        // Characters takes a 1-based start and a length. Bold reads back as null when the span
        // mixes bold and plain characters.
        const ComPtr<IDispatch> chars = Get(Cell(1, 1).Get(), "Characters", {start, length});
        return DispatchGet(Get(chars.Get(), "Font").Get(), "Bold");
    }

    ComPtr<IDispatch> App, Book, Sheet;
};

TEST_F(ExcelModel, ANewWorkbookHasThreeSheetsAndRefusesAFourth)
{
    const char16_t* names[] = {u"Лист1", u"Лист2", u"Лист3"};
    for (int32_t i = 1; i <= 3; ++i)
        EXPECT_EQ(DispatchGet(Get(Book.Get(), "WorkSheets", {i}).Get(), "Name").AsString(), names[i - 1]);
    // Index 4 is past the three sheets and index 0 is below the 1-based range; both fail with
    // DISP_E_BADINDEX.
    EXPECT_EQ(FailureOf([&] { Get(Book.Get(), "Worksheets", {int32_t(4)}); }), DISP_E_BADINDEX);
    EXPECT_EQ(FailureOf([&] { Get(Book.Get(), "Worksheets", {int32_t(0)}); }), DISP_E_BADINDEX);
}

TEST_F(ExcelModel, CellsOutsideTheGridAreBadIndices)
{
    // The last row and the last column of the grid are still valid cells. Zero in either
    // coordinate, or one past either limit, is a bad index.
    EXPECT_EQ(FailureOf([&] { Cell(ExcelMaxRows, ExcelMaxColumns); }), S_OK);
    for (auto [row, column] : {std::pair{0, 1}, {1, 0}, {ExcelMaxRows + 1, 1}, {1, ExcelMaxColumns + 1}})
        EXPECT_EQ(FailureOf([&] { Cell(row, column); }), DISP_E_BADINDEX) << row << "," << column;
    // An out-of-range index given through Columns fails the same way as one given through Cells.
    EXPECT_EQ(FailureOf([&] { Get(Sheet.Get(), "Columns", {int32_t(16385)}); }), DISP_E_BADINDEX);
}

TEST_F(ExcelModel, NamesMatchWithoutRegardToCaseAndUnknownOnesFail)
{
    // A put under an all-lower-case name must succeed, and a get under the usual spelling must see
    // the change.
    EXPECT_EQ(FailureOf([&] { DispatchPut(App.Get(), "screenupdating", false); }), S_OK);
    EXPECT_FALSE(DispatchGet(App.Get(), "ScreenUpdating").AsBool());
    // Names the model does not know fail with DISP_E_UNKNOWNNAME rather than being silently
    // ignored.
    EXPECT_EQ(FailureOf([&] { DispatchGet(App.Get(), "ActiveWorkbook"); }), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(FailureOf([&] { DispatchCall(Cell(1, 1).Get(), "AutoFit"); }), DISP_E_UNKNOWNNAME);
}

TEST_F(ExcelModel, BordersOfARangeLineItsEdgesAndTheLinesBetweenItsCells)
{
    // Rows 2..4, columns 2..3, each cell read back side by side.
    struct Case {
        std::vector<int32_t> Borders;
        std::vector<std::string> Expected;  // rows 1..5 of columns 1..4
    };
    // Each expected row lists columns 1 to 4 in LTBR form. Edge borders mark only the outer sides
    // of the block, so cell (2,2) gets "LT--". Inside borders mark both cells along each shared
    // side, so cell (3,2) gets "-TBR" but not its outer left side. Cells outside the block never
    // show a line.
    const Case cases[] = {
        {{xlEdgeLeft, xlEdgeTop, xlEdgeBottom, xlEdgeRight},
         {"---- ---- ---- ----",
          "---- LT-- -T-R ----",
          "---- L--- ---R ----",
          "---- L-B- --BR ----",
          "---- ---- ---- ----"}},
        {{xlInsideVertical, xlInsideHorizontal},
         {"---- ---- ---- ----",
          "---- --BR L-B- ----",
          "---- -TBR LTB- ----",
          "---- -T-R LT-- ----",
          "---- ---- ---- ----"}},
    };
    for (const Case& c : cases) {
        // SetUp runs again so each case starts on a new application and sheet, without the borders
        // left by the previous case.
        SetUp();
        const ComPtr<IDispatch> range = Range(2, 2, 4, 3);
        for (int32_t index : c.Borders)
            DispatchPut(Get(range.Get(), "Borders", {index}).Get(), "LineStyle", xlContinuous);
        for (int32_t row = 1; row <= 5; ++row) {
            std::string seen;
            for (int32_t column = 1; column <= 4; ++column)
                seen += (column > 1 ? " " : "") + Lines(row, column);
            // The first border index in the list tells the two cases apart in the failure message.
            EXPECT_EQ(seen, c.Expected[row - 1]) << "row " << row << " after border " << c.Borders.front();
        }
    }
}

TEST_F(ExcelModel, BoldCharactersOfTwoCallsMerge)
{
    // The text has 12 characters. Bold is set from character 6 with a length longer than the text,
    // then on characters 1 and 2, and the two runs must combine rather than the second replacing
    // the first.
    DispatchPut(Cell(1, 1).Get(), "Value", OleVariant(u"Ход: Главный"));
    DispatchPut(Get(Get(Cell(1, 1).Get(), "Characters", {int32_t(6), int32_t(255)}).Get(), "Font").Get(), "Bold",
                true);
    DispatchPut(Get(Get(Cell(1, 1).Get(), "Characters", {int32_t(1), int32_t(2)}).Get(), "Font").Get(), "Bold",
                true);
    struct Span {
        int32_t Start, Length;
        const char* Bold;  // "1", "0" or "null"
    };
    // Spans {1,2} and {6,7} lie inside bold runs and {3,3} covers only the plain ": " part.
    // {6,1000} runs past the end and still reads bold. {1,12} and {5,2} straddle plain and bold
    // text, so they read null; for {5,2}, character 5 is the plain space and character 6 is bold.
    for (const Span& s : {Span{1, 2, "1"}, Span{3, 3, "0"}, Span{6, 7, "1"}, Span{6, 1000, "1"}, Span{1, 12, "null"},
                          Span{5, 2, "null"}}) {
        const OleVariant bold = CharactersBold(s.Start, s.Length);
        EXPECT_EQ(bold.IsNull() ? "null" : bold.AsBool() ? "1" : "0", std::string(s.Bold))
            << s.Start << "+" << s.Length;
    }
    // The whole cell's Font.Bold reads null because the cell holds both bold and plain characters.
    EXPECT_TRUE(DispatchGet(Get(Cell(1, 1).Get(), "Font").Get(), "Bold").IsNull());
    // A new value drops the characters' own boldness.
    DispatchPut(Cell(1, 1).Get(), "Value", OleVariant(u"Ход: Второй"));
    EXPECT_FALSE(CharactersBold(1, 11).AsBool());
}

TEST_F(ExcelModel, AStringWithALeadingApostropheIsTextWithoutIt)
{
    struct Case {
        OleVariant Put;
        VARTYPE Type;
        std::u16string Text;  // for texts
        double Number;        // for numbers
    };
    // A leading apostrophe marks text and is dropped once: "''x" keeps one apostrophe, and a lone
    // "'" leaves the cell empty. "12.500" without an apostrophe also stays text, so strings are
    // not parsed as numbers. Numbers given as int or double both read back as VT_R8.
    const Case cases[] = {
        {OleVariant(u"'12.500"), VT_BSTR, u"12.500", 0},
        {OleVariant(u"12.500"), VT_BSTR, u"12.500", 0},
        {OleVariant(u"''x"), VT_BSTR, u"'x", 0},
        {OleVariant(u"'Σβ изм.= √ Δ"), VT_BSTR, u"Σβ изм.= √ Δ", 0},
        {OleVariant(u"'"), VT_EMPTY, u"", 0},
        {OleVariant(12.5), VT_R8, u"", 12.5},
        {OleVariant(int32_t(7)), VT_R8, u"", 7},
    };
    for (const Case& c : cases) {
        DispatchPut(Cell(3, 2).Get(), "Value", c.Put);
        const OleVariant value = DispatchGet(Cell(3, 2).Get(), "Value");
        ASSERT_EQ(value.Type(), c.Type) << c.Put.AsUtf8();
        if (c.Type == VT_BSTR) {
            EXPECT_EQ(value.AsString(), c.Text);
        }
        if (c.Type == VT_R8) {
            EXPECT_EQ(value.AsDouble(), c.Number);
        }
    }
}

TEST_F(ExcelModel, RangeFormatsReadBackAsOneValueOrNullWhenTheCellsDiffer)
{
    DispatchPut(Range(1, 1, 2, 2).Get(), "HorizontalAlignment", xlCenter);
    DispatchPut(Cell(2, 2).Get(), "HorizontalAlignment", xlRight);
    EXPECT_EQ(DispatchGet(Range(1, 1, 2, 1).Get(), "HorizontalAlignment").AsInt32(), xlCenter);
    // Cell (2,2) was changed after the 2x2 put, so the whole range no longer agrees and reads
    // null. Column 1 still agrees on xlCenter.
    EXPECT_TRUE(DispatchGet(Range(1, 1, 2, 2).Get(), "HorizontalAlignment").IsNull());
    DispatchPut(Get(Range(1, 1, 1, 2).Get(), "Interior").Get(), "ColorIndex", int32_t(34));
    EXPECT_EQ(DispatchGet(Get(Cell(1, 2).Get(), "Interior").Get(), "ColorIndex").AsInt32(), 34);
    // Cell (2,2) lay outside the range whose interior was set, so it keeps xlColorIndexNone.
    EXPECT_EQ(DispatchGet(Get(Cell(2, 2).Get(), "Interior").Get(), "ColorIndex").AsInt32(), xlColorIndexNone);
    // A colour index or alignment outside the accepted values is refused rather than stored; the
    // test checks only that some failure occurs.
    EXPECT_NE(FailureOf([&] { DispatchPut(Get(Cell(1, 1).Get(), "Interior").Get(), "ColorIndex", int32_t(99)); }),
              S_OK);
    EXPECT_NE(FailureOf([&] { DispatchPut(Cell(1, 1).Get(), "HorizontalAlignment", int32_t(12345)); }), S_OK);
}

TEST_F(ExcelModel, FreezingTakesTheSelectionOfTheActiveSheet)
{
    // The sheet is selected first so ActiveWindow refers to it. FreezePanes is cleared, column 2
    // is selected, and freezing then uses that selection.
    DispatchCall(Sheet.Get(), "Select");
    const ComPtr<IDispatch> window = Get(App.Get(), "ActiveWindow");
    DispatchPut(window.Get(), "FreezePanes", false);
    DispatchCall(Get(Sheet.Get(), "Columns", {int32_t(2)}).Get(), "Select");
    DispatchPut(window.Get(), "FreezePanes", true);
    EXPECT_TRUE(DispatchGet(window.Get(), "FreezePanes").AsBool());
    DispatchPut(window.Get(), "FreezePanes", false);
    EXPECT_FALSE(DispatchGet(window.Get(), "FreezePanes").AsBool());
}

TEST_F(ExcelModel, SheetNamesFollowExcelsRules)
{
    DispatchPut(Sheet.Get(), "Name", OleVariant(u"Ход (координаты)"));
    EXPECT_EQ(DispatchGet(Sheet.Get(), "Name").AsString(), u"Ход (координаты)");
    const ComPtr<IDispatch> second = Get(Book.Get(), "Worksheets", {int32_t(2)});
    // The refused names are: an empty name, one differing from the first sheet's name only in
    // letter case, ones containing '/' or brackets, one starting with an apostrophe, and one of 32
    // characters. After every refusal the second sheet keeps its default name.
    for (const char16_t* bad : {u"", u"ход (КООРДИНАТЫ)", u"a/b", u"[x]", u"'x", u"0123456789012345678901234567890x"})
        EXPECT_NE(FailureOf([&] { DispatchPut(second.Get(), "Name", OleVariant(bad)); }), S_OK);
    EXPECT_EQ(DispatchGet(second.Get(), "Name").AsString(), u"Лист2");
}

TEST(ExcelRunningObject, GetActiveOleObjectFindsTheLiveApplicationUntilItIsReleased)
{
    // The running-object lookup fails with MK_E_UNAVAILABLE before any application exists, and
    // again after the last reference leaves its scope.
    RegisterExcelApplication();
    EXPECT_EQ(FailureOf([] { GetActiveOleObject("Excel.Application"); }), MK_E_UNAVAILABLE);
    {
        const ComPtr<IDispatch> app = CreateOleObject("Excel.Application");
        const ComPtr<IDispatch> found = GetActiveOleObject("Excel.Application");
        // Identity is compared through IUnknown, the COM rule for telling whether two interface
        // pointers are the same object.
        EXPECT_EQ(found.As<IUnknown>().Get(), app.As<IUnknown>().Get());
    }
    EXPECT_EQ(FailureOf([] { GetActiveOleObject("Excel.Application"); }), MK_E_UNAVAILABLE);
}

} // namespace
