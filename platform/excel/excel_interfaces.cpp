#include "platform/excel/excel_interfaces.h"

#include "platform/excel/excel_constants.h"

#include <utility>
#include <vector>

namespace {

// Member whose last index arguments may be left out.
TDispatchMember WithDefaults(TDispatchMember member, std::vector<OleVariant> defaults)
{
    // The member is taken by value and returned changed, so it can wrap a Disp entry inline inside
    // a table's initialiser.
    member.Defaults = std::move(defaults);
    return member;
}

} // namespace

const TDispatchTable& IExcelApplication::DispatchTable()
{
    // Getter and setter of a property share its name and id, as Visible does with id 2. Ids start
    // from 1 in each table, so one number names different members in different interfaces.
    static const TDispatchTable table{Iid, {
        DispGet<&IExcelApplication::Get_Workbooks>("Workbooks", 1),
        DispGet<&IExcelApplication::Get_Visible>("Visible", 2),
        DispPut<&IExcelApplication::Set_Visible>("Visible", 2),
        DispGet<&IExcelApplication::Get_ScreenUpdating>("ScreenUpdating", 3),
        DispPut<&IExcelApplication::Set_ScreenUpdating>("ScreenUpdating", 3),
        DispGet<&IExcelApplication::Get_ActiveWindow>("ActiveWindow", 4),
        DispGet<&IExcelApplication::Get_DefaultFilePath>("DefaultFilePath", 5),
        DispPut<&IExcelApplication::Set_DefaultFilePath>("DefaultFilePath", 5),
    }};
    return table;
}

const TDispatchTable& IExcelWindow::DispatchTable()
{
    static const TDispatchTable table{Iid, {
        DispGet<&IExcelWindow::Get_FreezePanes>("FreezePanes", 1),
        DispPut<&IExcelWindow::Set_FreezePanes>("FreezePanes", 1),
    }};
    return table;
}

const TDispatchTable& IExcelWorkbooks::DispatchTable()
{
    // Add is registered as a function because it returns the new workbook, while Close and Select
    // are methods that return nothing.
    static const TDispatchTable table{Iid, {
        DispFunction<&IExcelWorkbooks::Add>("Add", 1),
    }};
    return table;
}

const TDispatchTable& IExcelWorkbook::DispatchTable()
{
    static const TDispatchTable table{Iid, {
        DispGet<&IExcelWorkbook::Get_Worksheets>("Worksheets", 1),
        DispGet<&IExcelWorkbook::Get_Saved>("Saved", 2),
        DispPut<&IExcelWorkbook::Set_Saved>("Saved", 2),
        DispMethod<&IExcelWorkbook::Close>("Close", 3),
    }};
    return table;
}

const TDispatchTable& IExcelWorksheet::DispatchTable()
{
    // Cells, Range and Columns are getters that take index arguments, which arrive as the leading
    // parameters of the getter before its out value.
    static const TDispatchTable table{Iid, {
        DispGet<&IExcelWorksheet::Get_Cells>("Cells", 1),
        DispGet<&IExcelWorksheet::Get_Range>("Range", 2),
        DispGet<&IExcelWorksheet::Get_Columns>("Columns", 3),
        DispGet<&IExcelWorksheet::Get_Name>("Name", 4),
        DispPut<&IExcelWorksheet::Set_Name>("Name", 4),
        DispMethod<&IExcelWorksheet::Select>("Select", 5),
        DispGet<&IExcelWorksheet::Get_PageSetup>("PageSetup", 6),
    }};
    return table;
}

const TDispatchTable& IExcelPageSetup::DispatchTable()
{
    static const TDispatchTable table{Iid, {
        DispGet<&IExcelPageSetup::Get_Orientation>("Orientation", 1),
        DispPut<&IExcelPageSetup::Set_Orientation>("Orientation", 1),
    }};
    return table;
}

const TDispatchTable& IExcelRange::DispatchTable()
{
    // Characters gets the defaults 1 and ExcelMaxCellText, so a call with no arguments covers each
    // cell's whole text, the same span TExcelFont reads for whole-cell bold.
    static const TDispatchTable table{Iid, {
        DispGet<&IExcelRange::Get_Value>("Value", 1),
        DispPut<&IExcelRange::Set_Value>("Value", 1),
        DispGet<&IExcelRange::Get_Font>("Font", 2),
        DispGet<&IExcelRange::Get_HorizontalAlignment>("HorizontalAlignment", 3),
        DispPut<&IExcelRange::Set_HorizontalAlignment>("HorizontalAlignment", 3),
        DispGet<&IExcelRange::Get_VerticalAlignment>("VerticalAlignment", 4),
        DispPut<&IExcelRange::Set_VerticalAlignment>("VerticalAlignment", 4),
        DispGet<&IExcelRange::Get_WrapText>("WrapText", 5),
        DispPut<&IExcelRange::Set_WrapText>("WrapText", 5),
        DispGet<&IExcelRange::Get_Interior>("Interior", 6),
        DispMethod<&IExcelRange::Merge>("Merge", 7),
        DispGet<&IExcelRange::Get_Borders>("Borders", 8),
        WithDefaults(DispGet<&IExcelRange::Get_Characters>("Characters", 9),
                     {OleVariant(int32_t(1)), OleVariant(int32_t(ExcelMaxCellText))}),
        DispMethod<&IExcelRange::Select>("Select", 10),
    }};
    return table;
}

const TDispatchTable& IExcelFont::DispatchTable()
{
    static const TDispatchTable table{Iid, {
        DispGet<&IExcelFont::Get_Bold>("Bold", 1),
        DispPut<&IExcelFont::Set_Bold>("Bold", 1),
    }};
    return table;
}

const TDispatchTable& IExcelInterior::DispatchTable()
{
    static const TDispatchTable table{Iid, {
        DispGet<&IExcelInterior::Get_ColorIndex>("ColorIndex", 1),
        DispPut<&IExcelInterior::Set_ColorIndex>("ColorIndex", 1),
    }};
    return table;
}

const TDispatchTable& IExcelBorder::DispatchTable()
{
    static const TDispatchTable table{Iid, {
        DispGet<&IExcelBorder::Get_LineStyle>("LineStyle", 1),
        DispPut<&IExcelBorder::Set_LineStyle>("LineStyle", 1),
    }};
    return table;
}

const TDispatchTable& IExcelCharacters::DispatchTable()
{
    static const TDispatchTable table{Iid, {
        DispGet<&IExcelCharacters::Get_Font>("Font", 1),
    }};
    return table;
}
