#pragma once
// The automation interfaces of the Excel stand-in: the members of Excel's
// object model that the program calls, late-bound by name. Getters of
// format properties give Null when the cells of a range differ.

#include "platform/com/dispatch_table.h"
#include "platform/com/word_bool.h"

#include <string>

class IExcelWorkbooks;
class IExcelWorkbook;
class IExcelWorksheet;
class IExcelRange;
class IExcelFont;
class IExcelInterior;
class IExcelBorder;
class IExcelCharacters;
class IExcelPageSetup;
class IExcelWindow;

class IExcelApplication : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{6B2E7A01-4C1D-4E5F-9A10-5E1C0E0A0001}");
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Workbooks(IExcelWorkbooks** Value) = 0;
    virtual HRESULT Get_Visible(WordBool* Value) = 0;
    virtual HRESULT Set_Visible(WordBool Value) = 0;
    virtual HRESULT Get_ScreenUpdating(WordBool* Value) = 0;
    virtual HRESULT Set_ScreenUpdating(WordBool Value) = 0;
    // The window of the active workbook; null when there is no workbook.
    virtual HRESULT Get_ActiveWindow(IExcelWindow** Value) = 0;
    // The folder a workbook is saved in when no name was given for it.
    virtual HRESULT Get_DefaultFilePath(std::u16string* Value) = 0;
    virtual HRESULT Set_DefaultFilePath(const std::u16string& Value) = 0;

protected:
    ~IExcelApplication() = default;
};

class IExcelWindow : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{6B2E7A01-4C1D-4E5F-9A10-5E1C0E0A0002}");
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    // True freezes the active sheet's panes above and left of its selection.
    virtual HRESULT Get_FreezePanes(WordBool* Value) = 0;
    virtual HRESULT Set_FreezePanes(WordBool Value) = 0;

protected:
    ~IExcelWindow() = default;
};

class IExcelWorkbooks : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{6B2E7A01-4C1D-4E5F-9A10-5E1C0E0A0003}");
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    // A new workbook of three sheets, which becomes the active one.
    virtual HRESULT Add(IExcelWorkbook** Result) = 0;

protected:
    ~IExcelWorkbooks() = default;
};

class IExcelWorkbook : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{6B2E7A01-4C1D-4E5F-9A10-5E1C0E0A0004}");
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    // Sheet Index, from 1.
    virtual HRESULT Get_Worksheets(int32_t Index, IExcelWorksheet** Value) = 0;
    virtual HRESULT Get_Saved(WordBool* Value) = 0;
    virtual HRESULT Set_Saved(WordBool Value) = 0;
    // Closes the workbook without asking and without writing it anywhere.
    virtual HRESULT Close() = 0;

protected:
    ~IExcelWorkbook() = default;
};

class IExcelWorksheet : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{6B2E7A01-4C1D-4E5F-9A10-5E1C0E0A0005}");
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Cells(int32_t Row, int32_t Column, IExcelRange** Value) = 0;
    // The smallest range holding both ranges of this sheet.
    virtual HRESULT Get_Range(IExcelRange* Cell1, IExcelRange* Cell2, IExcelRange** Value) = 0;
    virtual HRESULT Get_Columns(int32_t Index, IExcelRange** Value) = 0;
    virtual HRESULT Get_Name(std::u16string* Value) = 0;
    virtual HRESULT Set_Name(const std::u16string& Value) = 0;
    // Makes the sheet the active sheet of its workbook.
    virtual HRESULT Select() = 0;
    virtual HRESULT Get_PageSetup(IExcelPageSetup** Value) = 0;

protected:
    ~IExcelWorksheet() = default;
};

class IExcelPageSetup : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{6B2E7A01-4C1D-4E5F-9A10-5E1C0E0A0006}");
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Orientation(int32_t* Value) = 0;
    virtual HRESULT Set_Orientation(int32_t Value) = 0;

protected:
    ~IExcelPageSetup() = default;
};

class IExcelRange : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{6B2E7A01-4C1D-4E5F-9A10-5E1C0E0A0007}");
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    // A number, a text (a leading apostrophe only marks it as text), or
    // Empty to clear the cells.
    virtual HRESULT Get_Value(OleVariant* Value) = 0;
    virtual HRESULT Set_Value(const OleVariant& Value) = 0;
    virtual HRESULT Get_Font(IExcelFont** Value) = 0;
    virtual HRESULT Get_HorizontalAlignment(OleVariant* Value) = 0;
    virtual HRESULT Set_HorizontalAlignment(int32_t Value) = 0;
    virtual HRESULT Get_VerticalAlignment(OleVariant* Value) = 0;
    virtual HRESULT Set_VerticalAlignment(int32_t Value) = 0;
    virtual HRESULT Get_WrapText(OleVariant* Value) = 0;
    virtual HRESULT Set_WrapText(WordBool Value) = 0;
    virtual HRESULT Get_Interior(IExcelInterior** Value) = 0;
    virtual HRESULT Merge() = 0;
    // Index: xlEdgeLeft .. xlInsideHorizontal.
    virtual HRESULT Get_Borders(int32_t Index, IExcelBorder** Value) = 0;
    // Length characters from Start (1-based UTF-16 units) of each cell.
    virtual HRESULT Get_Characters(int32_t Start, int32_t Length, IExcelCharacters** Value) = 0;
    virtual HRESULT Select() = 0;

protected:
    ~IExcelRange() = default;
};

class IExcelFont : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{6B2E7A01-4C1D-4E5F-9A10-5E1C0E0A0008}");
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Bold(OleVariant* Value) = 0;
    virtual HRESULT Set_Bold(WordBool Value) = 0;

protected:
    ~IExcelFont() = default;
};

class IExcelInterior : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{6B2E7A01-4C1D-4E5F-9A10-5E1C0E0A0009}");
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    // An entry of the palette (excel_constants.h) or xlColorIndexNone.
    virtual HRESULT Get_ColorIndex(OleVariant* Value) = 0;
    virtual HRESULT Set_ColorIndex(int32_t Value) = 0;

protected:
    ~IExcelInterior() = default;
};

class IExcelBorder : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{6B2E7A01-4C1D-4E5F-9A10-5E1C0E0A000A}");
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    // xlContinuous or xlLineStyleNone.
    virtual HRESULT Get_LineStyle(OleVariant* Value) = 0;
    virtual HRESULT Set_LineStyle(int32_t Value) = 0;

protected:
    ~IExcelBorder() = default;
};

class IExcelCharacters : public IDispatch {
public:
    static constexpr GUID Iid = GuidLiteral("{6B2E7A01-4C1D-4E5F-9A10-5E1C0E0A000B}");
    using BaseInterface = IDispatch;
    static const TDispatchTable& DispatchTable();

    virtual HRESULT Get_Font(IExcelFont** Value) = 0;

protected:
    ~IExcelCharacters() = default;
};
