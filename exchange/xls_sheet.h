#pragma once
// A worksheet of the Excel export as the export drives it: the few calls
// of Excel's object model it makes, late-bound by name through automation
// (Cells, Range, Value, Characters, Merge, Borders...), each member looked
// up once. Texts are the program's UTF-8; rows and columns count from 1.

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "platform/com/dispatch_client.h"

#include <string>
#include <string_view>

class TXlsSheet {
public:
    TXlsSheet(ComPtr<IDispatch> Application, ComPtr<IDispatch> Sheet);

    // Cell (Row, Column) holds Text (a leading apostrophe keeps a number as
    // text).
    void SetText(int Row, int Column, const std::string& Text);
    // Characters Start .. Start + Length - 1 (1-based, UTF-16) of the cell
    // in bold.
    void SetBold(int Row, int Column, int Start, int Length);
    // The caption format: centred both ways, wrapped, filled.
    void SetHeaderFormat(int Top, int Left, int Bottom, int Right, bool Wrap);
    void Merge(int Top, int Left, int Bottom, int Right);
    // Thin lines round the range and between all its cells.
    void Frame(int Top, int Left, int Bottom, int Right);
    void AlignRight(int Top, int Left, int Bottom, int Right);
    // Makes the sheet the active one and freezes its first column, the
    // cell selection then back at A1.
    void FreezeFirstColumn();
    // Landscape pages; a refusal (no printer) is passed over.
    void SetLandscape();
    void SetName(const std::string& Name);
    void Select();

private:
    ComPtr<IDispatch> Cell(int Row, int Column);
    ComPtr<IDispatch> Range(int Top, int Left, int Bottom, int Right);

    ComPtr<IDispatch> FApplication;
    ComPtr<IDispatch> FSheet;
    // The members called, by the kind of object they belong to.
    TDispatchMemberRef FCells{"Cells"}, FRange{"Range"}, FColumns{"Columns"}, FName{"Name"},
        FSheetSelect{"Select"}, FPageSetup{"PageSetup"};
    TDispatchMemberRef FValue{"Value"}, FCharacters{"Characters"}, FHorizontalAlignment{"HorizontalAlignment"},
        FVerticalAlignment{"VerticalAlignment"}, FWrapText{"WrapText"}, FInterior{"Interior"}, FMerge{"Merge"},
        FBorders{"Borders"}, FRangeSelect{"Select"};
    TDispatchMemberRef FFont{"Font"}, FBold{"Bold"}, FColorIndex{"ColorIndex"}, FLineStyle{"LineStyle"},
        FOrientation{"Orientation"};
    TDispatchMemberRef FActiveWindow{"ActiveWindow"}, FFreezePanes{"FreezePanes"};
};
