#include "exchange/xls_sheet.h"

#include "platform/com/dispatch_client.h"
#include "platform/exceptions.h"
#include "platform/wide_string.h"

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

ComPtr<IDispatch> Get(IDispatch* Object, std::string_view Name, const std::vector<OleVariant>& Indices = {})
{
    return DispatchGet(Object, Name, Indices).AsDispatch();
}

} // namespace

TXlsSheet::TXlsSheet(ComPtr<IDispatch> Application, ComPtr<IDispatch> Sheet)
    : FApplication(std::move(Application)), FSheet(std::move(Sheet))
{
}

ComPtr<IDispatch> TXlsSheet::Cell(int Row, int Column)
{
    return Get(FSheet.Get(), "Cells", {int32_t(Row), int32_t(Column)});
}

ComPtr<IDispatch> TXlsSheet::Range(int Top, int Left, int Bottom, int Right)
{
    return Get(FSheet.Get(), "Range", {OleVariant(Cell(Top, Left)), OleVariant(Cell(Bottom, Right))});
}

void TXlsSheet::SetText(int Row, int Column, const std::string& Text)
{
    DispatchPut(Cell(Row, Column).Get(), "Value", OleVariant(Utf8ToWide(Text)));
}

void TXlsSheet::SetBold(int Row, int Column, int Start, int Length)
{
    const ComPtr<IDispatch> chars = Get(Cell(Row, Column).Get(), "Characters", {int32_t(Start), int32_t(Length)});
    DispatchPut(Get(chars.Get(), "Font").Get(), "Bold", true);
}

void TXlsSheet::SetHeaderFormat(int Top, int Left, int Bottom, int Right, bool Wrap)
{
    const ComPtr<IDispatch> range = Range(Top, Left, Bottom, Right);
    DispatchPut(range.Get(), "HorizontalAlignment", xlCenter);
    DispatchPut(range.Get(), "VerticalAlignment", xlCenter);
    if (Wrap)
        DispatchPut(range.Get(), "WrapText", true);
    DispatchPut(Get(range.Get(), "Interior").Get(), "ColorIndex", HeaderColorIndex);
}

void TXlsSheet::Merge(int Top, int Left, int Bottom, int Right)
{
    DispatchCall(Range(Top, Left, Bottom, Right).Get(), "Merge");
}

void TXlsSheet::Frame(int Top, int Left, int Bottom, int Right)
{
    const ComPtr<IDispatch> range = Range(Top, Left, Bottom, Right);
    const auto line = [&](int32_t index) {
        DispatchPut(Get(range.Get(), "Borders", {index}).Get(), "LineStyle", xlContinuous);
    };
    for (int32_t edge = FirstBorder; edge < InsideVertical; ++edge)
        line(edge);
    if (Right > Left)
        line(InsideVertical);
    if (Bottom > Top)
        line(InsideHorizontal);
}

void TXlsSheet::AlignRight(int Top, int Left, int Bottom, int Right)
{
    DispatchPut(Range(Top, Left, Bottom, Right).Get(), "HorizontalAlignment", xlRight);
}

void TXlsSheet::FreezeFirstColumn()
{
    DispatchCall(FSheet.Get(), "Select");
    const ComPtr<IDispatch> window = Get(FApplication.Get(), "ActiveWindow");
    DispatchPut(window.Get(), "FreezePanes", false);
    DispatchCall(Get(FSheet.Get(), "Columns", {int32_t(2)}).Get(), "Select");
    DispatchPut(window.Get(), "FreezePanes", true);
    DispatchCall(Cell(1, 1).Get(), "Select");
}

void TXlsSheet::SetLandscape()
{
    try {
        DispatchPut(Get(FSheet.Get(), "PageSetup").Get(), "Orientation", xlLandscape);
    } catch (const Exception&) {
        // Excel refuses page settings without a printer; the sheet is
        // complete without them.
    }
}

void TXlsSheet::SetName(const std::string& Name)
{
    DispatchPut(FSheet.Get(), "Name", OleVariant(Utf8ToWide(Name)));
}

void TXlsSheet::Select()
{
    DispatchCall(FSheet.Get(), "Select");
}
