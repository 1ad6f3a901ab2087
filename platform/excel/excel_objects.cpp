#include "platform/excel/excel_objects.h"

#include "platform/com/class_factory.h"
#include "platform/com/ole_errors.h"
#include "platform/com/running_objects.h"
#include "platform/excel/excel_application.h"
#include "platform/excel/excel_xlsx_writer.h"
#include "platform/forms/file_dialogs.h"
#include "platform/files/file_operations.h"
#include "platform/text/format.h"
#include "platform/forms/message_dialogs.h"
#include "platform/system/show_document.h"
#include "platform/system/system_info.h"
#include "platform/files/temp_files.h"
#include "platform/text/wide_string.h"

#include <QString>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace {

const TComClassInfo ExcelApplicationClass{GuidLiteral("{00024500-0000-0000-C000-000000000046}"),
                                          "Excel.Application",
                                          "Application",
                                          "Microsoft Excel",
                                          IExcelApplication::Iid,
                                          ciMultiInstance,
                                          tmBoth,
                                          {}};

// The code Excel fails a call with when it refuses a value.
constexpr HRESULT ExcelCallRefused = MakeHResult(0x800A03EC);

// Throws the refused-call error with a message naming the member and class; because it is
// noreturn, callers such as Set_Name need no code after it.
[[noreturn]] void Refuse(const std::string& member, const std::string& className)
{
    throw EOleSysError(ExcelCallRefused,
                       "Не удалось задать свойство " + member + " класса " + className);
}

// The value must equal one of allowed exactly. For example, Set_Orientation(3) matches neither
// xlPortrait nor xlLandscape and is refused.
void CheckOneOf(int32_t value, std::initializer_list<int32_t> allowed, const char* member, const char* className)
{
    if (std::find(allowed.begin(), allowed.end(), value) == allowed.end())
        Refuse(member, className);
}

// Coordinates are 1-based and include the grid's limits, so Cells(1048576, 16384) passes, while
// Cells(0, 1) fails with DISP_E_BADINDEX rather than the refused-call code.
void CheckCell(int32_t row, int32_t column)
{
    if (row < 1 || row > ExcelMaxRows || column < 1 || column > ExcelMaxColumns)
        throw EOleSysError(DISP_E_BADINDEX);
}

template <class T>
OleVariant VariantOrNull(const std::optional<T>& value)
{
    // A shared value becomes a variant, and an absent one, meaning the cells differ, becomes Null.
    return value ? OleVariant(*value) : OleVariant::Null();
}

// Excel's rules for a sheet name: 1 to 31 characters, none of : \ / ? * [ ],
// no apostrophe at either end, and none taken by another sheet of the book
// (letter case aside).
bool ValidSheetName(const TExcelWorkbookModel& book, const TExcelSheet& self, const std::u16string& name)
{
    // The size counts UTF-16 units, so the limit of 31 is in those units; an apostrophe inside the
    // name, away from both ends, is allowed.
    if (name.empty() || name.size() > 31 || name.front() == u'\'' || name.back() == u'\'')
        return false;
    if (name.find_first_of(u":\\/?*[]") != std::u16string::npos)
        return false;
    const QString wanted = QString::fromStdU16String(name);
    // The sheet being renamed is skipped, so a sheet may take its own name in another letter case;
    // going through QString folds the case of non-ASCII letters as well.
    return std::none_of(book.Sheets.begin(), book.Sheets.end(), [&](const auto& sheet) {
        return sheet.get() != &self
            && QString::fromStdU16String(sheet->Name).compare(wanted, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

void RegisterExcelApplication()
{
    // The ProgID is looked up first, so a second call finds the factory already there and
    // registers nothing.
    if (ComClassManager().GetFactoryFromProgID(ExcelApplicationClass.ProgID) == nullptr)
        RegisterAutoObjectFactory<TExcelApplication>(ExcelApplicationClass);
}

// --- Application --------------------------------------------------------

TExcelApplication::TExcelApplication()
{
    // Registering at construction lets GetActiveOleObject find this application; FRegistration
    // keeps the handle that the destructor revokes.
    RegisterActiveObject(GetUnknown(), ExcelApplicationClass.ClassID, &FRegistration);
}

TExcelApplication::~TExcelApplication()
{
    // The object is revoked first, so the running-object lookup no longer hands it out while its
    // workbooks are being written and shown; this happens only if the program made it visible.
    RevokeActiveObject(FRegistration);
    if (FVisible)
        ShowWorkbooks();
}

void TExcelApplication::ShowWorkbooks() noexcept
{
    // Closed workbooks are skipped, since Close only marks them and they stay in FWorkbooks.
    for (const std::unique_ptr<TExcelWorkbookModel>& book : FWorkbooks) {
        if (book->Closed)
            continue;
        std::string fileName;
        try {
            ::close(CreatePrivateTempFile(book->Name + "-", ".xlsx", fileName));
            WriteXlsxWorkbook(*book, fileName);
            // When no program opens the file, the temporary copy is removed and the book is kept
            // under DefaultFilePath. Clearing fileName stops the handlers below from removing that
            // path again if KeepWorkbook throws.
            if (!ShowDocument(fileName)) {
                std::remove(fileName.c_str());
                fileName.clear();
                KeepWorkbook(*book);
            }
        } catch (const Exception& e) {
            // One failing workbook does not stop the loop: its partial file is removed, the
            // message is shown, and the next book follows; catching everything is what lets the
            // method be noexcept.
            if (!fileName.empty())
                std::remove(fileName.c_str());
            try {
                MessageDlg(e.Message, mtError, mbOK);
            } catch (...) {
                // Nowhere left to report to while the object is being freed.
            }
        } catch (...) {
            // Exceptions of any other type get the same cleanup but no message.
            if (!fileName.empty())
                std::remove(fileName.c_str());
        }
    }
}

void TExcelApplication::KeepWorkbook(const TExcelWorkbookModel& book)
{
    // Trailing slashes are trimmed but a lone root slash is kept, so "/home/u/Docs//" gives the
    // file "/home/u/Docs/Книга1.xlsx".
    std::string folder = WideToUtf8(DefaultFilePath());
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    std::string fileName = folder + "/" + book.Name + ".xlsx";
    // An existing file is replaced only on Yes. On No, a save dialog opens at the same path, and
    // cancelling it leaves the book unwritten with no message.
    if (FileExists(fileName)
        && MessageDlg(Format("Файл \"%s\" уже существует.\nЗаменить его?", {fileName}), mtConfirmation,
                      mbYes | mbNo) != mrYes) {
        TFileDialogOptions options;
        options.Title = "Сохранение книги Excel";
        options.Filter = "Книги Excel (*.xlsx)|*.xlsx";
        options.DefaultExt = ".xlsx";
        options.FileName = fileName;
        options.OverwritePrompt = true;
        if (!PromptForSaveFileName(options, fileName))
            return;
    }
    // The information message comes only after the write succeeds; a write error propagates to
    // ShowWorkbooks, which reports it.
    WriteXlsxWorkbook(book, fileName);
    MessageDlg(Format("Не найдена программа, которая открыла бы книгу Excel.\nКнига сохранена в файле\n%s",
                      {fileName}),
               mtInformation, mbOK);
}

std::u16string TExcelApplication::DefaultFilePath() const
{
    // An unset path reads as the documents folder converted from UTF-8; a path that was set is
    // returned exactly as given.
    return FDefaultFilePath ? *FDefaultFilePath : Utf8ToWide(DocumentsFolder());
}

TExcelWorkbookModel& TExcelApplication::AddWorkbook()
{
    // Books are held by unique_ptr, so growing the vector moves only pointers; FActiveWorkbook and
    // the book references held by window, workbook and sheet objects stay valid.
    FWorkbooks.push_back(NewExcelWorkbook());
    // The counter only grows and also counts closed books, so names run Книга1, Книга2 and so on,
    // and no name is used twice.
    FWorkbooks.back()->Name = "Книга" + std::to_string(++FWorkbookNumber);
    // A new book becomes the active one, which Get_ActiveWindow then reports.
    FActiveWorkbook = FWorkbooks.back().get();
    return *FActiveWorkbook;
}

HRESULT TExcelApplication::Get_Workbooks(IExcelWorkbooks** Value)
{
    // Each call builds a new collection object that reaches the books through the application.
    return SafeCall([&] { *Value = MakeComObject<TExcelWorkbooks>(TExcelApplicationRef(this)).Detach(); });
}

HRESULT TExcelApplication::Get_Visible(WordBool* Value)
{
    return SafeCall([&] { *Value = FVisible; });
}

HRESULT TExcelApplication::Set_Visible(WordBool Value)
{
    // Visibility is read only by the destructor, where it decides whether the workbooks are
    // written and shown.
    return SafeCall([&] { FVisible = bool(Value); });
}

HRESULT TExcelApplication::Get_ScreenUpdating(WordBool* Value)
{
    return SafeCall([&] { *Value = FScreenUpdating; });
}

HRESULT TExcelApplication::Set_ScreenUpdating(WordBool Value)
{
    return SafeCall([&] { FScreenUpdating = bool(Value); });
}

HRESULT TExcelApplication::Get_DefaultFilePath(std::u16string* Value)
{
    return SafeCall([&] { *Value = DefaultFilePath(); });
}

HRESULT TExcelApplication::Set_DefaultFilePath(const std::u16string& Value)
{
    return SafeCall([&] { FDefaultFilePath = Value; });
}

HRESULT TExcelApplication::Get_ActiveWindow(IExcelWindow** Value)
{
    // The result is null until the first Workbooks.Add; after that, the window is bound to
    // whichever book was active at this call.
    return SafeCall([&] {
        *Value = FActiveWorkbook == nullptr
                     ? nullptr
                     : MakeComObject<TExcelWindow>(TExcelApplicationRef(this), *FActiveWorkbook).Detach();
    });
}

// --- Window -------------------------------------------------------------

TExcelWindow::TExcelWindow(TExcelApplicationRef application, TExcelWorkbookModel& book)
    : FApplication(std::move(application)), FBook(book)
{
}

HRESULT TExcelWindow::Get_FreezePanes(WordBool* Value)
{
    return SafeCall([&] {
        // The book's active sheet is read on every call, so a later Select of another sheet
        // changes which sheet this window reports and freezes.
        const TExcelSheet& sheet = *FBook.Sheets[FBook.ActiveSheet];
        *Value = sheet.FrozenRows > 0 || sheet.FrozenColumns > 0;
    });
}

HRESULT TExcelWindow::Set_FreezePanes(WordBool Value)
{
    return SafeCall([&] {
        TExcelSheet& sheet = *FBook.Sheets[FBook.ActiveSheet];
        // Rows above and columns left of the selection's top-left cell are frozen. A selection
        // starting at C4 freezes 3 rows and 2 columns; one at A1 freezes nothing, so FreezePanes
        // then reads back false.
        sheet.FrozenRows = Value ? sheet.Selection.Top - 1 : 0;
        sheet.FrozenColumns = Value ? sheet.Selection.Left - 1 : 0;
    });
}

// --- Workbooks and workbook ---------------------------------------------

TExcelWorkbooks::TExcelWorkbooks(TExcelApplicationRef application) : FApplication(std::move(application)) {}

HRESULT TExcelWorkbooks::Add(IExcelWorkbook** Result)
{
    return SafeCall([&] {
        // The application creates and owns the book; the returned workbook object only refers to
        // it.
        TExcelWorkbookModel& book = FApplication->AddWorkbook();
        *Result = MakeComObject<TExcelWorkbook>(FApplication, book).Detach();
    });
}

TExcelWorkbook::TExcelWorkbook(TExcelApplicationRef application, TExcelWorkbookModel& book)
    : FApplication(std::move(application)), FBook(book)
{
}

HRESULT TExcelWorkbook::Get_Worksheets(int32_t Index, IExcelWorksheet** Value)
{
    return SafeCall([&] {
        // Index is 1-based: with three sheets, 1 to 3 map to positions 0 to 2, and any other value
        // fails with DISP_E_BADINDEX.
        if (Index < 1 || size_t(Index) > FBook.Sheets.size())
            throw EOleSysError(DISP_E_BADINDEX);
        *Value = MakeComObject<TExcelWorksheet>(FApplication, FBook, size_t(Index - 1)).Detach();
    });
}

HRESULT TExcelWorkbook::Get_Saved(WordBool* Value)
{
    return SafeCall([&] { *Value = FBook.Saved; });
}

HRESULT TExcelWorkbook::Set_Saved(WordBool Value)
{
    return SafeCall([&] { FBook.Saved = bool(Value); });
}

HRESULT TExcelWorkbook::Close()
{
    // The book is only marked closed and not removed, so objects still referring to it stay valid,
    // and ShowWorkbooks skips it.
    return SafeCall([&] { FBook.Closed = true; });
}

// --- Worksheet and page setup -------------------------------------------

TExcelWorksheet::TExcelWorksheet(TExcelApplicationRef application, TExcelWorkbookModel& book, size_t index)
    : FApplication(std::move(application)), FBook(book), FIndex(index)
{
}

IExcelRange* TExcelWorksheet::NewRange(const TExcelArea& area)
{
    // Every range made here points at the sheet object itself, which Get_Range compares to tell
    // whether two ranges share a sheet.
    return MakeComObject<TExcelRange>(TExcelRangeTarget{FApplication, &FBook, FBook.Sheets[FIndex].get(), area})
        .Detach();
}

HRESULT TExcelWorksheet::Get_Cells(int32_t Row, int32_t Column, IExcelRange** Value)
{
    return SafeCall([&] {
        // The cell is checked before the range is built, so no range object is ever made for a
        // cell outside the grid.
        CheckCell(Row, Column);
        *Value = NewRange({Row, Column, Row, Column});
    });
}

HRESULT TExcelWorksheet::Get_Range(IExcelRange* Cell1, IExcelRange* Cell2, IExcelRange** Value)
{
    return SafeCall([&] {
        const auto* first = dynamic_cast<const TExcelRange*>(Cell1);
        const auto* second = dynamic_cast<const TExcelRange*>(Cell2);
        const TExcelSheet* sheet = FBook.Sheets[FIndex].get();
        if (first == nullptr || second == nullptr || first->Target().Sheet != sheet
            || second->Target().Sheet != sheet)
            throw EOleSysError(ExcelCallRefused, "Метод Range класса Worksheet завершен неверно");
        const TExcelArea& a = first->Target().Area;
        // The result spans both areas: Cells(5, 2) with Cells(2, 4) gives rows 2 to 5 and columns
        // 2 to 4.
        const TExcelArea& b = second->Target().Area;
        *Value = NewRange({std::min(a.Top, b.Top), std::min(a.Left, b.Left), std::max(a.Bottom, b.Bottom),
                           std::max(a.Right, b.Right)});
    });
}

HRESULT TExcelWorksheet::Get_Columns(int32_t Index, IExcelRange** Value)
{
    return SafeCall([&] {
        // The column is checked with row 1, and the range covers all ExcelMaxRows rows of that
        // column.
        CheckCell(1, Index);
        *Value = NewRange({1, Index, ExcelMaxRows, Index});
    });
}

HRESULT TExcelWorksheet::Get_Name(std::u16string* Value)
{
    return SafeCall([&] { *Value = FBook.Sheets[FIndex]->Name; });
}

HRESULT TExcelWorksheet::Set_Name(const std::u16string& Value)
{
    return SafeCall([&] {
        TExcelSheet& sheet = *FBook.Sheets[FIndex];
        // A refused name leaves the old one in place.
        if (!ValidSheetName(FBook, sheet, Value))
            Refuse("Name", "Worksheet");
        sheet.Name = Value;
    });
}

HRESULT TExcelWorksheet::Select()
{
    return SafeCall([&] {
        // The book's active sheet is set before the application is told of the book through
        // Activate.
        FBook.ActiveSheet = FIndex;
        FApplication->Activate(FBook);
    });
}

HRESULT TExcelWorksheet::Get_PageSetup(IExcelPageSetup** Value)
{
    // The page setup refers to the sheet object itself, not to its index.
    return SafeCall(
        [&] { *Value = MakeComObject<TExcelPageSetup>(FApplication, *FBook.Sheets[FIndex]).Detach(); });
}

TExcelPageSetup::TExcelPageSetup(TExcelApplicationRef application, TExcelSheet& sheet)
    : FApplication(std::move(application)), FSheet(sheet)
{
}

HRESULT TExcelPageSetup::Get_Orientation(int32_t* Value)
{
    return SafeCall([&] { *Value = FSheet.Landscape ? xlLandscape : xlPortrait; });
}

HRESULT TExcelPageSetup::Set_Orientation(int32_t Value)
{
    return SafeCall([&] {
        // Only the two orientations are accepted, and Landscape stores the choice as a flag.
        CheckOneOf(Value, {xlPortrait, xlLandscape}, "Orientation", "PageSetup");
        FSheet.Landscape = Value == xlLandscape;
    });
}

// --- Range --------------------------------------------------------------

TExcelRange::TExcelRange(TExcelRangeTarget target) : FTarget(std::move(target)) {}

HRESULT TExcelRange::Get_Value(OleVariant* Value)
{
    return SafeCall([&] {
        // Kind, number and text are compared together, so a value comes back only when every cell
        // of the area agrees on all three.
        const auto value = FTarget.Sheet->Common(FTarget.Area, [](const TExcelCell& cell) {
            return std::make_tuple(cell.Kind, cell.Number, cell.Text);
        });
        // Differing cells give Null, while cells that are all empty give Empty from the last
        // branch.
        if (!value)
            *Value = OleVariant::Null();
        else if (std::get<0>(*value) == TExcelValueKind::Number)
            *Value = std::get<1>(*value);
        else if (std::get<0>(*value) == TExcelValueKind::Text)
            *Value = std::get<2>(*value);
        else
            *Value = OleVariant();
    });
}

HRESULT TExcelRange::Set_Value(const OleVariant& Value)
{
    return SafeCall([&] {
        switch (Value.Type()) {
        case VT_EMPTY:
        case VT_NULL:
            // Null clears the cells just as Empty does, passing empty text and the number 0.
            FTarget.Sheet->SetValue(FTarget.Area, TExcelValueKind::Empty, {}, 0);
            break;
        case VT_I2:
        case VT_I4:
        case VT_UI1:
        case VT_R4:
        case VT_R8: {
            // Every numeric variant is stored as a double; infinity and NaN are refused and leave
            // the cells unchanged.
            const double number = Value.AsDouble();
            if (!std::isfinite(number))
                Refuse("Value", "Range");
            FTarget.Sheet->SetValue(FTarget.Area, TExcelValueKind::Number, {}, number);
            break;
        }
        case VT_BSTR: {
            // A leading apostrophe marks the rest as text; it is not part of it.
            std::u16string text = Value.AsString();
            // Only one leading apostrophe is removed: "'007" is stored as the text 007, and "''x"
            // as 'x.
            if (!text.empty() && text.front() == u'\'')
                text.erase(0, 1);
            // An empty string, or a lone apostrophe, clears the cells rather than storing empty
            // text.
            FTarget.Sheet->SetValue(FTarget.Area, text.empty() ? TExcelValueKind::Empty : TExcelValueKind::Text,
                                    text, 0);
            break;
        }
        default:
            // Any other variant type, booleans and dates among them, is a type mismatch.
            throw EOleSysError(DISP_E_TYPEMISMATCH);
        }
    });
}

HRESULT TExcelRange::Get_Font(IExcelFont** Value)
{
    return SafeCall([&] { *Value = MakeComObject<TExcelFont>(FTarget).Detach(); });
}

HRESULT TExcelRange::Get_HorizontalAlignment(OleVariant* Value)
{
    return SafeCall([&] {
        *Value = VariantOrNull(FTarget.Sheet->Common(FTarget.Area, [&](const TExcelCell& cell) {
            // Cells hold an index into the book's format table, so the comparison is between
            // format fields, not between indices.
            return FTarget.Book->Formats[cell.Format].HorizontalAlignment;
        }));
    });
}

HRESULT TExcelRange::Set_HorizontalAlignment(int32_t Value)
{
    return SafeCall([&] {
        CheckOneOf(Value, {xlGeneral, xlLeft, xlCenter, xlRight}, "HorizontalAlignment", "Range");
        // Edits go through the book's format table, which the cells of the area index.
        FTarget.Sheet->ChangeFormats(FTarget.Book->Formats, FTarget.Area,
                                     [&](TExcelCellFormat& f) { f.HorizontalAlignment = Value; });
    });
}

HRESULT TExcelRange::Get_VerticalAlignment(OleVariant* Value)
{
    return SafeCall([&] {
        *Value = VariantOrNull(FTarget.Sheet->Common(FTarget.Area, [&](const TExcelCell& cell) {
            return FTarget.Book->Formats[cell.Format].VerticalAlignment;
        }));
    });
}

HRESULT TExcelRange::Set_VerticalAlignment(int32_t Value)
{
    return SafeCall([&] {
        // Vertical alignment has no general value, so xlGeneral is refused here although the
        // horizontal setter accepts it.
        CheckOneOf(Value, {xlTop, xlCenter, xlBottom}, "VerticalAlignment", "Range");
        FTarget.Sheet->ChangeFormats(FTarget.Book->Formats, FTarget.Area,
                                     [&](TExcelCellFormat& f) { f.VerticalAlignment = Value; });
    });
}

HRESULT TExcelRange::Get_WrapText(OleVariant* Value)
{
    return SafeCall([&] {
        *Value = VariantOrNull(FTarget.Sheet->Common(
            FTarget.Area, [&](const TExcelCell& cell) { return FTarget.Book->Formats[cell.Format].WrapText; }));
    });
}

HRESULT TExcelRange::Set_WrapText(WordBool Value)
{
    return SafeCall([&] {
        // No value is refused; any true WordBool turns wrapping on.
        FTarget.Sheet->ChangeFormats(FTarget.Book->Formats, FTarget.Area,
                                     [&](TExcelCellFormat& f) { f.WrapText = bool(Value); });
    });
}

HRESULT TExcelRange::Get_Interior(IExcelInterior** Value)
{
    return SafeCall([&] { *Value = MakeComObject<TExcelInterior>(FTarget).Detach(); });
}

HRESULT TExcelRange::Merge()
{
    return SafeCall([&] { FTarget.Sheet->Merge(FTarget.Area); });
}

HRESULT TExcelRange::Get_Borders(int32_t Index, IExcelBorder** Value)
{
    return SafeCall([&] {
        // Index must lie from xlEdgeLeft to xlInsideHorizontal; the border object keeps it and
        // turns it into sides only when it is read or written.
        if (Index < xlEdgeLeft || Index > xlInsideHorizontal)
            throw EOleSysError(DISP_E_BADINDEX);
        *Value = MakeComObject<TExcelBorder>(FTarget, Index).Detach();
    });
}

HRESULT TExcelRange::Get_Characters(int32_t Start, int32_t Length, IExcelCharacters** Value)
{
    return SafeCall([&] {
        // A length of 0 is accepted; only a start before the first character or a negative length
        // is refused.
        if (Start < 1 || Length < 0)
            throw EOleSysError(ExcelCallRefused, "Не удалось получить свойство Characters класса Range");
        *Value = MakeComObject<TExcelCharacters>(FTarget, Start, Length).Detach();
    });
}

HRESULT TExcelRange::Select()
{
    // Set_FreezePanes later reads this selection, so the anchor cell must be selected before
    // freezing.
    return SafeCall([&] { FTarget.Sheet->Selection = FTarget.Area; });
}

// --- Font, interior, border, characters ---------------------------------

TExcelFont::TExcelFont(TExcelRangeTarget target, int32_t start, int32_t length)
    : FTarget(std::move(target)), FStart(start), FLength(length)
{
}

HRESULT TExcelFont::Get_Bold(OleVariant* Value)
{
    return SafeCall([&] {
        // A start of 0 marks a font of whole cells, since Get_Characters never passes less than 1;
        // such a font reads bold over characters 1 to ExcelMaxCellText.
        const TExcelFormatTable& formats = FTarget.Book->Formats;
        *Value = VariantOrNull(
            FStart == 0 ? FTarget.Sheet->CharactersBold(formats, FTarget.Area, 1, ExcelMaxCellText)
                        : FTarget.Sheet->CharactersBold(formats, FTarget.Area, FStart, FLength));
    });
}

HRESULT TExcelFont::Set_Bold(WordBool Value)
{
    return SafeCall([&] {
        // Whole-cell bold goes through SetBold, while a character font goes through
        // SetCharactersBold with its own start and length.
        if (FStart == 0)
            FTarget.Sheet->SetBold(FTarget.Book->Formats, FTarget.Area, bool(Value));
        else
            FTarget.Sheet->SetCharactersBold(FTarget.Book->Formats, FTarget.Area, FStart, FLength, bool(Value));
    });
}

TExcelInterior::TExcelInterior(TExcelRangeTarget target) : FTarget(std::move(target)) {}

HRESULT TExcelInterior::Get_ColorIndex(OleVariant* Value)
{
    return SafeCall([&] {
        *Value = VariantOrNull(FTarget.Sheet->Common(
            FTarget.Area, [&](const TExcelCell& cell) { return FTarget.Book->Formats[cell.Format].ColorIndex; }));
    });
}

HRESULT TExcelInterior::Set_ColorIndex(int32_t Value)
{
    return SafeCall([&] {
        // The value must be xlColorIndexNone or an index that ExcelPaletteColor knows; anything
        // else is refused before any format changes.
        if (Value != xlColorIndexNone && !ExcelPaletteColor(Value))
            Refuse("ColorIndex", "Interior");
        FTarget.Sheet->ChangeFormats(FTarget.Book->Formats, FTarget.Area,
                                     [&](TExcelCellFormat& f) { f.ColorIndex = Value; });
    });
}

TExcelBorder::TExcelBorder(TExcelRangeTarget target, int32_t index) : FTarget(std::move(target)), FIndex(index) {}

HRESULT TExcelBorder::Get_LineStyle(OleVariant* Value)
{
    return SafeCall([&] {
        std::optional<int32_t> style = xlLineStyleNone;
        // ExcelBorderSides gives the parts of the area that this border index covers, each with
        // the format member holding its line; an empty list reads as no line.
        const std::vector<TExcelBorderSide> sides = ExcelBorderSides(FTarget.Area, FIndex);
        if (!sides.empty())
            style = FTarget.Sheet->Common(sides.front().Part, [&](const TExcelCell& cell) {
                return FTarget.Book->Formats[cell.Format].*sides.front().Line;
            });
        *Value = VariantOrNull(style);
    });
}

HRESULT TExcelBorder::Set_LineStyle(int32_t Value)
{
    return SafeCall([&] {
        CheckOneOf(Value, {xlContinuous, xlLineStyleNone}, "LineStyle", "Border");
        FTarget.Sheet->SetBorder(FTarget.Book->Formats, FTarget.Area, FIndex, Value);
    });
}

TExcelCharacters::TExcelCharacters(TExcelRangeTarget target, int32_t start, int32_t length)
    : FTarget(std::move(target)), FStart(start), FLength(length)
{
}

HRESULT TExcelCharacters::Get_Font(IExcelFont** Value)
{
    // The new font carries this span, so its Bold reads and writes only those characters of each
    // cell.
    return SafeCall([&] { *Value = MakeComObject<TExcelFont>(FTarget, FStart, FLength).Detach(); });
}
