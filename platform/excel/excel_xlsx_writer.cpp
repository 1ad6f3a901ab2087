/*
 * Translates an in-memory workbook model into an .xlsx file through libxlsxwriter.
 * WriteXlsxWorkbook builds a TXlsxWriter whose Write creates the libxlsxwriter workbook, writes
 * each sheet and then closes the workbook, which is when the file is produced. For each sheet it
 * writes merges, then cells row by row, then frozen panes, selection, orientation and the active
 * flag. Model formats become libxlsxwriter formats lazily, cached by index, and rich text may add
 * formats to a private copy of the format table. Any libxlsxwriter error is raised as
 * EExcelWriteError naming the file.
 */
#include "platform/excel/excel_xlsx_writer.h"

#include "platform/files/temp_files.h"
#include "platform/text/wide_string.h"

#include <xlsxwriter.h>

#include <utility>
#include <vector>

namespace {

// Only continuous lines become borders, drawn thin; every other style gives no border.
uint8_t LxwLine(int32_t style)
{
    return style == xlContinuous ? LXW_BORDER_THIN : LXW_BORDER_NONE;
}

// A horizontal alignment other than left, center or right, such as general, leaves the alignment
// unset.
uint8_t LxwHorizontal(int32_t alignment)
{
    switch (alignment) {
    case xlLeft: return LXW_ALIGN_LEFT;
    case xlCenter: return LXW_ALIGN_CENTER;
    case xlRight: return LXW_ALIGN_RIGHT;
    default: return LXW_ALIGN_NONE;
    }
}

uint8_t LxwVertical(int32_t alignment)
{
    switch (alignment) {
    case xlTop: return LXW_ALIGN_VERTICAL_TOP;
    case xlCenter: return LXW_ALIGN_VERTICAL_CENTER;
    default: return LXW_ALIGN_NONE;  // bottom, Excel's default
    }
}

class TXlsxWriter {
public:
    // The format table is copied so that WriteRichText can intern new formats without changing the
    // book.
    TXlsxWriter(const TExcelWorkbookModel& book, const std::string& fileName)
        : FBook(book), FFileName(fileName), FFormats(book.Formats), FTempFolder(PrivateTempFolder())
    {
    }

    ~TXlsxWriter()
    {
        // An unfinished workbook is closed only to free it; its file is
        // incomplete, and the error that stopped the work is what counts.
        if (FWorkbook != nullptr)
            workbook_close(FWorkbook);
    }

    void Write()
    {
        lxw_workbook_options options{};
        // The pointer refers into FTempFolder, which lives as long as the writer and so as long as
        // the workbook.
        options.tmpdir = FTempFolder.data();
        FWorkbook = workbook_new_opt(FFileName.c_str(), &options);
        if (FWorkbook == nullptr)
            Fail(LXW_ERROR_MEMORY_MALLOC_FAILED);
        // One empty slot per format of the table; Format fills a slot on its first use.
        FLxwFormats.assign(FFormats.Count(), nullptr);
        for (size_t i = 0; i < FBook.Sheets.size(); ++i)
            WriteSheet(*FBook.Sheets[i], i == FBook.ActiveSheet);
        // The member is cleared before closing, so that when closing fails and Check throws, the
        // destructor does not close the workbook a second time.
        lxw_workbook* workbook = std::exchange(FWorkbook, nullptr);
        Check(workbook_close(workbook));
    }

private:
    [[noreturn]] void Fail(lxw_error error) const
    {
        throw EExcelWriteError("Не удалось записать книгу Excel в файл \"" + FFileName + "\": "
                               + lxw_strerror(error));
    }

    void Check(lxw_error error) const
    {
        if (error != LXW_NO_ERROR)
            Fail(error);
    }

    // The libxlsxwriter format of format Index; null for the default one.
    lxw_format* Format(uint32_t index)
    {
        // Index 0 is the default format, for which libxlsxwriter takes a null pointer.
        if (index == 0)
            return nullptr;
        // Formats interned after Write sized the cache lie beyond its end, so the cache grows on
        // demand.
        if (index >= FLxwFormats.size())
            FLxwFormats.resize(index + 1, nullptr);
        if (FLxwFormats[index] == nullptr) {
            const TExcelCellFormat& f = FFormats[index];
            lxw_format* x = workbook_add_format(FWorkbook);
            if (f.Bold)
                format_set_bold(x);
            // Both alignments go through format_set_align, one kind per call; the model's
            // defaults, general and bottom, are left unset.
            if (f.HorizontalAlignment != xlGeneral)
                format_set_align(x, LxwHorizontal(f.HorizontalAlignment));
            if (f.VerticalAlignment != xlBottom)
                format_set_align(x, LxwVertical(f.VerticalAlignment));
            if (f.WrapText)
                format_set_text_wrap(x);
            // A palette index without a color leaves the cell unfilled; one with a color gives a
            // solid fill of it.
            if (const std::optional<uint32_t> color = ExcelPaletteColor(f.ColorIndex)) {
                format_set_pattern(x, LXW_PATTERN_SOLID);
                format_set_bg_color(x, *color);
            }
            // All four sides are set on every format; a side that is not continuous is set to no
            // border.
            format_set_left(x, LxwLine(f.LeftLine));
            format_set_top(x, LxwLine(f.TopLine));
            format_set_bottom(x, LxwLine(f.BottomLine));
            format_set_right(x, LxwLine(f.RightLine));
            FLxwFormats[index] = x;
        }
        return FLxwFormats[index];
    }

    // The single format for bold rich-text fragments, created on first need and shared by all of
    // them.
    lxw_format* BoldFont()
    {
        if (FBoldFont == nullptr) {
            FBoldFont = workbook_add_format(FWorkbook);
            format_set_bold(FBoldFont);
        }
        return FBoldFont;
    }

    void WriteSheet(const TExcelSheet& sheet, bool active)
    {
        // A null worksheet is reported as a sheet name already in use.
        lxw_worksheet* ws = workbook_add_worksheet(FWorkbook, WideToUtf8(sheet.Name).c_str());
        if (ws == nullptr)
            Fail(LXW_ERROR_SHEETNAME_ALREADY_USED);
        // Merges come before the cells: merging writes an empty string into the first cell in that
        // cell's format, and the later cell write puts the value there.
        for (const TExcelArea& m : sheet.Merges) {
            const TExcelCell* first = sheet.FindCell(m.Top, m.Left);
            // The model counts rows and columns from 1, libxlsxwriter from 0: model rows 2 to 3
            // and columns 1 to 4 become rows 1 to 2 and columns 0 to 3.
            Check(worksheet_merge_range(ws, m.Top - 1, m.Left - 1, m.Bottom - 1, m.Right - 1, "",
                                        Format(first ? first->Format : 0)));
        }
        const std::vector<std::vector<TExcelCell>>& rows = sheet.Rows();
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c)
                WriteCell(sheet, ws, lxw_row_t(r), lxw_col_t(c), rows[r][c]);
        if (sheet.FrozenRows > 0 || sheet.FrozenColumns > 0)
            worksheet_freeze_panes(ws, sheet.FrozenRows, sheet.FrozenColumns);
        const TExcelArea& s = sheet.Selection;
        worksheet_set_selection(ws, s.Top - 1, s.Left - 1, s.Bottom - 1, s.Right - 1);
        if (sheet.Landscape)
            worksheet_set_landscape(ws);
        if (active)
            worksheet_activate(ws);
    }

    void WriteCell(const TExcelSheet& sheet, lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, const TExcelCell& cell)
    {
        switch (cell.Kind) {
        case TExcelValueKind::Empty:
            // An empty cell is written only when it carries a non-default format, so that its look
            // survives.
            if (cell.Format != 0)
                Check(worksheet_write_blank(ws, r, c, Format(cell.Format)));
            break;
        case TExcelValueKind::Number:
            Check(worksheet_write_number(ws, r, c, cell.Number, Format(cell.Format)));
            break;
        case TExcelValueKind::Text:
            // Boldness per character is looked up with 1-based coordinates: the cell at rows[2][0]
            // asks for row 3, column 1.
            if (cell.HasRichText)
                WriteRichText(ws, r, c, cell, sheet.BoldCharacters(int32_t(r) + 1, int32_t(c) + 1));
            else
                Check(worksheet_write_string(ws, r, c, WideToUtf8(cell.Text).c_str(), Format(cell.Format)));
            break;
        }
    }

    // libxlsxwriter takes rich text as two or more non-empty fragments; a
    // text of one boldness throughout is a plain string in a format of that
    // boldness.
    void WriteRichText(lxw_worksheet* ws, lxw_row_t r, lxw_col_t c, const TExcelCell& cell,
                       const std::vector<bool>& bold)
    {
        std::vector<std::string> texts;
        std::vector<lxw_rich_string_tuple> fragments;
        // Splits the text into runs of equal boldness: bold flags 1,1,0,0,0 give a bold run of two
        // characters and a plain run of three, two fragments.
        for (size_t i = 0; i < bold.size();) {
            size_t j = i;
            while (j < bold.size() && bold[j] == bold[i])
                ++j;
            texts.push_back(WideToUtf8(std::u16string_view(cell.Text).substr(i, j - i)));
            fragments.push_back({bold[i] ? BoldFont() : nullptr, nullptr});
            i = j;
        }
        // One run, or none, is written as plain text: the cell's format with Bold set to the run's
        // boldness, interned to get its index.
        if (fragments.size() < 2) {
            TExcelCellFormat f = FFormats[cell.Format];
            f.Bold = !bold.empty() && bold[0];
            Check(worksheet_write_string(ws, r, c, WideToUtf8(cell.Text).c_str(), Format(FFormats.Intern(f))));
            return;
        }
        // String pointers are taken only after texts is complete, since growing that vector can
        // move its strings' characters.
        std::vector<lxw_rich_string_tuple*> list;
        for (size_t i = 0; i < fragments.size(); ++i) {
            fragments[i].string = texts[i].data();
            list.push_back(&fragments[i]);
        }
        // libxlsxwriter expects the fragment list to end with a null pointer.
        list.push_back(nullptr);
        Check(worksheet_write_rich_string(ws, r, c, list.data(), Format(cell.Format)));
    }

    const TExcelWorkbookModel& FBook;
    std::string FFileName;
    // The book's formats, grown by those that rich text written as plain
    // text needs.
    TExcelFormatTable FFormats;
    std::string FTempFolder;
    lxw_workbook* FWorkbook = nullptr;
    std::vector<lxw_format*> FLxwFormats;
    lxw_format* FBoldFont = nullptr;
};

} // namespace

void WriteXlsxWorkbook(const TExcelWorkbookModel& Book, const std::string& FileName)
{
    // The writer is a temporary, so if Write throws, its destructor still frees the workbook.
    TXlsxWriter(Book, FileName).Write();
}
