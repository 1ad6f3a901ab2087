/*
 * Drives one worksheet for the export through automation. Every operation first reaches its cells
 * through Cell or Range, which ask the sheet's Cells and Range members. It then puts a property,
 * or calls a method, on what comes back. The member references are kept as fields and reused by
 * every call. FreezeFirstColumn works through the application's active window, so it selects the
 * sheet and moves the selection, then leaves it on the first cell.
 */
#include "exchange/xls_sheet.h"

#include "platform/system/exceptions.h"
#include "platform/text/wide_string.h"

#include <utility>

namespace {

// Excel's constants.
constexpr int32_t xlCenter = -4108;
constexpr int32_t xlRight = -4152;
constexpr int32_t xlContinuous = 1;
constexpr int32_t xlLandscape = 2;
constexpr int32_t HeaderColorIndex = 34;  // light turquoise
constexpr int32_t FirstBorder = 7;       // xlEdgeLeft .. xlEdgeRight,
constexpr int32_t InsideVertical = 11;   // then the lines between
constexpr int32_t InsideHorizontal = 12; // columns and between rows

} // namespace

TXlsSheet::TXlsSheet(ComPtr<IDispatch> Application, ComPtr<IDispatch> Sheet)
    : FApplication(std::move(Application)), FSheet(std::move(Sheet))
{
}

ComPtr<IDispatch> TXlsSheet::Cell(int Row, int Column)
{
    // Row and Column are passed as 32-bit integers to Cells, which counts both from 1.
    return FCells.Get(FSheet.Get(), {int32_t(Row), int32_t(Column)}).AsDispatch();
}

ComPtr<IDispatch> TXlsSheet::Range(int Top, int Left, int Bottom, int Right)
{
    // The range is given by its two corner cells, so Range(2, 1, 3, 4) covers rows 2 to 3 and
    // columns 1 to 4.
    return FRange.Get(FSheet.Get(), {OleVariant(Cell(Top, Left)), OleVariant(Cell(Bottom, Right))}).AsDispatch();
}

void TXlsSheet::SetText(int Row, int Column, const std::string& Text)
{
    FValue.Put(Cell(Row, Column).Get(), OleVariant(Utf8ToWide(Text)));
}

void TXlsSheet::SetBold(int Row, int Column, int Start, int Length)
{
    // Characters gives a part of the cell's text, and only that part's font is made bold; the rest
    // of the cell keeps its format.
    const ComPtr<IDispatch> chars =
        FCharacters.Get(Cell(Row, Column).Get(), {int32_t(Start), int32_t(Length)}).AsDispatch();
    FBold.Put(FFont.Get(chars.Get()).AsDispatch().Get(), true);
}

void TXlsSheet::SetHeaderFormat(int Top, int Left, int Bottom, int Right, bool Wrap)
{
    const ComPtr<IDispatch> range = Range(Top, Left, Bottom, Right);
    FHorizontalAlignment.Put(range.Get(), xlCenter);
    FVerticalAlignment.Put(range.Get(), xlCenter);
    if (Wrap)
        FWrapText.Put(range.Get(), true);
    // The fill colour is set on the range's Interior object, not on the range itself.
    FColorIndex.Put(FInterior.Get(range.Get()).AsDispatch().Get(), HeaderColorIndex);
}

void TXlsSheet::Merge(int Top, int Left, int Bottom, int Right)
{
    FMerge.Call(Range(Top, Left, Bottom, Right).Get());
}

void TXlsSheet::Frame(int Top, int Left, int Bottom, int Right)
{
    const ComPtr<IDispatch> range = Range(Top, Left, Bottom, Right);
    const auto line = [&](int32_t index) {
        FLineStyle.Put(FBorders.Get(range.Get(), {index}).AsDispatch().Get(), xlContinuous);
    };
    // Indices from FirstBorder up to InsideVertical are the four outer edges.
    for (int32_t edge = FirstBorder; edge < InsideVertical; ++edge)
        line(edge);
    // Inside lines are set only when the range has more than one column, or more than one row for
    // the horizontal ones.
    if (Right > Left)
        line(InsideVertical);
    if (Bottom > Top)
        line(InsideHorizontal);
}

void TXlsSheet::AlignRight(int Top, int Left, int Bottom, int Right)
{
    FHorizontalAlignment.Put(Range(Top, Left, Bottom, Right).Get(), xlRight);
}

void TXlsSheet::FreezeFirstColumn()
{
    // Freezing acts on the active window, so the sheet is made active first.
    FSheetSelect.Call(FSheet.Get());
    const ComPtr<IDispatch> window = FActiveWindow.Get(FApplication.Get()).AsDispatch();
    // Any earlier freeze is cleared, so the new split falls just left of the selected column 2.
    FFreezePanes.Put(window.Get(), false);
    FRangeSelect.Call(FColumns.Get(FSheet.Get(), {int32_t(2)}).AsDispatch().Get());
    FFreezePanes.Put(window.Get(), true);
    // The selection is moved back to the first cell instead of staying on the whole second column.
    FRangeSelect.Call(Cell(1, 1).Get());
}

void TXlsSheet::SetLandscape()
{
    try {
        FOrientation.Put(FPageSetup.Get(FSheet.Get()).AsDispatch().Get(), xlLandscape);
    } catch (const Exception&) {
        // Excel refuses page settings without a printer; the sheet is
        // complete without them.
    }
}

void TXlsSheet::SetName(const std::string& Name)
{
    FName.Put(FSheet.Get(), OleVariant(Utf8ToWide(Name)));
}

void TXlsSheet::Select()
{
    FSheetSelect.Call(FSheet.Get());
}
