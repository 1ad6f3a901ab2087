/*
 * Declares the COM automation objects that expose an in-memory workbook model to a client program.
 * Calls go from the application to its workbooks, then to a workbook, a worksheet, a range, and a
 * range's font, interior, border or characters. Each step narrows to a smaller part of one model.
 * Every view holds a TExcelApplicationRef next to a plain reference or pointer into a model.
 * Range-level objects share their position as a copied TExcelRangeTarget value.
 */
#pragma once
// The automation objects of the Excel stand-in. The application owns the
// workbook models; every other object is a small view onto part of one and
// keeps the application alive, so the models outlive every view.

#include "platform/com/auto_object.h"
#include "platform/excel/excel_interfaces.h"
#include "platform/excel/excel_workbook_model.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TExcelApplication : public TAutoObject<IExcelApplication> {
public:
    TExcelApplication();
    ~TExcelApplication() override;

    HRESULT Get_Workbooks(IExcelWorkbooks** Value) override;
    HRESULT Get_Visible(WordBool* Value) override;
    HRESULT Set_Visible(WordBool Value) override;
    HRESULT Get_ScreenUpdating(WordBool* Value) override;
    HRESULT Set_ScreenUpdating(WordBool Value) override;
    HRESULT Get_ActiveWindow(IExcelWindow** Value) override;
    HRESULT Get_DefaultFilePath(std::u16string* Value) override;
    HRESULT Set_DefaultFilePath(const std::u16string& Value) override;

    TExcelWorkbookModel& AddWorkbook();
    // Only the address is stored, so book must stay alive for as long as it is the active
    // workbook. FActiveWorkbook stays null until the first call.
    void Activate(TExcelWorkbookModel& book) { FActiveWorkbook = &book; }

private:
    // Writes each workbook to a new file and shows it; a failure is shown
    // to the user, since it cannot be raised out of a release.
    void ShowWorkbooks() noexcept;
    // Without a program that opened it, the workbook is kept in the default
    // folder under its name, and the user told where.
    void KeepWorkbook(const TExcelWorkbookModel& book);
    std::u16string DefaultFilePath() const;

    // Each model sits behind its own unique_ptr, so its address does not move when the vector
    // grows. The references held by views and FActiveWorkbook therefore stay valid as workbooks
    // are added.
    std::vector<std::unique_ptr<TExcelWorkbookModel>> FWorkbooks;
    TExcelWorkbookModel* FActiveWorkbook = nullptr;
    // New applications start hidden, with screen updating on; the setters change these flags.
    bool FVisible = false;
    bool FScreenUpdating = true;
    // Set through automation; the user's documents folder until then.
    std::optional<std::u16string> FDefaultFilePath;
    int FWorkbookNumber = 0;
    uint32_t FRegistration = 0;
};

using TExcelApplicationRef = ComPtr<TExcelApplication>;

class TExcelWindow : public TAutoObject<IExcelWindow> {
public:
    TExcelWindow(TExcelApplicationRef application, TExcelWorkbookModel& book);

    HRESULT Get_FreezePanes(WordBool* Value) override;
    HRESULT Set_FreezePanes(WordBool Value) override;

private:
    // Holding the application is what keeps the plain FBook reference below from dangling.
    TExcelApplicationRef FApplication;
    TExcelWorkbookModel& FBook;
};

class TExcelWorkbooks : public TAutoObject<IExcelWorkbooks> {
public:
    explicit TExcelWorkbooks(TExcelApplicationRef application);

    HRESULT Add(IExcelWorkbook** Result) override;

private:
    TExcelApplicationRef FApplication;
};

class TExcelWorkbook : public TAutoObject<IExcelWorkbook> {
public:
    TExcelWorkbook(TExcelApplicationRef application, TExcelWorkbookModel& book);

    HRESULT Get_Worksheets(int32_t Index, IExcelWorksheet** Value) override;
    HRESULT Get_Saved(WordBool* Value) override;
    HRESULT Set_Saved(WordBool Value) override;
    HRESULT Close() override;

private:
    TExcelApplicationRef FApplication;
    TExcelWorkbookModel& FBook;
};

class TExcelWorksheet : public TAutoObject<IExcelWorksheet> {
public:
    // The sheet is held as an index into the book rather than as a reference, unlike
    // TExcelPageSetup.
    TExcelWorksheet(TExcelApplicationRef application, TExcelWorkbookModel& book, size_t index);

    HRESULT Get_Cells(int32_t Row, int32_t Column, IExcelRange** Value) override;
    HRESULT Get_Range(IExcelRange* Cell1, IExcelRange* Cell2, IExcelRange** Value) override;
    HRESULT Get_Columns(int32_t Index, IExcelRange** Value) override;
    HRESULT Get_Name(std::u16string* Value) override;
    HRESULT Set_Name(const std::u16string& Value) override;
    HRESULT Select() override;
    HRESULT Get_PageSetup(IExcelPageSetup** Value) override;

private:
    IExcelRange* NewRange(const TExcelArea& area);

    TExcelApplicationRef FApplication;
    TExcelWorkbookModel& FBook;
    // Position of this worksheet's sheet within FBook.
    size_t FIndex;
};

class TExcelPageSetup : public TAutoObject<IExcelPageSetup> {
public:
    // Keeps the sheet by reference. A sheet is owned through a unique_ptr in its workbook, so its
    // address stays fixed while the application lives.
    TExcelPageSetup(TExcelApplicationRef application, TExcelSheet& sheet);

    HRESULT Get_Orientation(int32_t* Value) override;
    HRESULT Set_Orientation(int32_t Value) override;

private:
    TExcelApplicationRef FApplication;
    TExcelSheet& FSheet;
};

// What the objects below a range work on.
struct TExcelRangeTarget {
    // The only owning member: Book and Sheet are raw pointers that stay valid because this
    // reference keeps their owner alive.
    TExcelApplicationRef Application;
    TExcelWorkbookModel* Book;
    TExcelSheet* Sheet;
    // Copied by value into each object made from a range, so later changes to one range's target
    // do not reach the others.
    TExcelArea Area;
};

class TExcelRange : public TAutoObject<IExcelRange> {
public:
    explicit TExcelRange(TExcelRangeTarget target);

    // Lets code holding a TExcelRange read its book, sheet and area without going through the
    // interface.
    const TExcelRangeTarget& Target() const { return FTarget; }

    HRESULT Get_Value(OleVariant* Value) override;
    HRESULT Set_Value(const OleVariant& Value) override;
    HRESULT Get_Font(IExcelFont** Value) override;
    HRESULT Get_HorizontalAlignment(OleVariant* Value) override;
    HRESULT Set_HorizontalAlignment(int32_t Value) override;
    HRESULT Get_VerticalAlignment(OleVariant* Value) override;
    HRESULT Set_VerticalAlignment(int32_t Value) override;
    HRESULT Get_WrapText(OleVariant* Value) override;
    HRESULT Set_WrapText(WordBool Value) override;
    HRESULT Get_Interior(IExcelInterior** Value) override;
    HRESULT Merge() override;
    HRESULT Get_Borders(int32_t Index, IExcelBorder** Value) override;
    HRESULT Get_Characters(int32_t Start, int32_t Length, IExcelCharacters** Value) override;
    HRESULT Select() override;

private:
    TExcelRangeTarget FTarget;
};

// The font of whole cells, or of characters Start .. Start + Length - 1 of
// each (Start 0: whole cells).
class TExcelFont : public TAutoObject<IExcelFont> {
public:
    TExcelFont(TExcelRangeTarget target, int32_t start = 0, int32_t length = 0);

    HRESULT Get_Bold(OleVariant* Value) override;
    HRESULT Set_Bold(WordBool Value) override;

private:
    TExcelRangeTarget FTarget;
    int32_t FStart;
    int32_t FLength;
};

class TExcelInterior : public TAutoObject<IExcelInterior> {
public:
    explicit TExcelInterior(TExcelRangeTarget target);

    HRESULT Get_ColorIndex(OleVariant* Value) override;
    HRESULT Set_ColorIndex(int32_t Value) override;

private:
    TExcelRangeTarget FTarget;
};

class TExcelBorder : public TAutoObject<IExcelBorder> {
public:
    // index picks a border the way ExcelBorderSides reads it, from the left, top, bottom and right
    // edges to the inside lines.
    TExcelBorder(TExcelRangeTarget target, int32_t index);

    HRESULT Get_LineStyle(OleVariant* Value) override;
    HRESULT Set_LineStyle(int32_t Value) override;

private:
    TExcelRangeTarget FTarget;
    int32_t FIndex;
};

class TExcelCharacters : public TAutoObject<IExcelCharacters> {
public:
    TExcelCharacters(TExcelRangeTarget target, int32_t start, int32_t length);

    HRESULT Get_Font(IExcelFont** Value) override;

private:
    TExcelRangeTarget FTarget;
    int32_t FStart;
    int32_t FLength;
};
