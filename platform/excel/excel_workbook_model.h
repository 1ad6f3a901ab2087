#pragma once
// The in-memory workbook behind the Excel stand-in: sheets of cells with
// values and formats, merged areas, selection, frozen panes and page setup.
// The automation objects (excel_objects.h) are views onto it; the xlsx
// writer (excel_xlsx_writer.h) turns it into a file.
//
// Rows and columns count from 1, as Excel counts them. A cell's format is
// an index into the workbook's format table, which keeps each distinct
// format once, so a frame over thousands of cells holds a handful of them.

#include "platform/excel/excel_constants.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// A rectangle of cells, corners included.
struct TExcelArea {
    int32_t Top = 1;
    int32_t Left = 1;
    int32_t Bottom = 1;
    int32_t Right = 1;

    bool Contains(int32_t row, int32_t column) const
    {
        return row >= Top && row <= Bottom && column >= Left && column <= Right;
    }
    bool Intersects(const TExcelArea& other) const
    {
        return Top <= other.Bottom && other.Top <= Bottom && Left <= other.Right && other.Left <= Right;
    }
    friend bool operator==(const TExcelArea&, const TExcelArea&) = default;
};

// What a cell looks like; the values are Excel's constants.
struct TExcelCellFormat {
    bool Bold = false;
    int32_t HorizontalAlignment = xlGeneral;
    int32_t VerticalAlignment = xlBottom;
    bool WrapText = false;
    int32_t ColorIndex = xlColorIndexNone;
    int32_t LeftLine = xlLineStyleNone;
    int32_t TopLine = xlLineStyleNone;
    int32_t BottomLine = xlLineStyleNone;
    int32_t RightLine = xlLineStyleNone;

    friend bool operator==(const TExcelCellFormat&, const TExcelCellFormat&) = default;
};

struct TExcelCellFormatHash {
    size_t operator()(const TExcelCellFormat& format) const;
};

// The distinct formats of a workbook; index 0 is the default format.
class TExcelFormatTable {
public:
    TExcelFormatTable();

    // The index of Format, added when new.
    uint32_t Intern(const TExcelCellFormat& format);
    const TExcelCellFormat& operator[](uint32_t index) const { return FFormats[index]; }
    size_t Count() const { return FFormats.size(); }

private:
    std::vector<TExcelCellFormat> FFormats;
    std::unordered_map<TExcelCellFormat, uint32_t, TExcelCellFormatHash> FIndex;
};

// A border of a range as sides of its cells: Line of every cell of Part.
struct TExcelBorderSide {
    TExcelArea Part;
    int32_t TExcelCellFormat::*Line;
};

// The sides that border Index (xlEdgeLeft .. xlInsideHorizontal) of Area
// stands for; a line between two cells is a side of both. None for the
// inside lines of a single row or column.
std::vector<TExcelBorderSide> ExcelBorderSides(const TExcelArea& area, int32_t index);

enum class TExcelValueKind : uint8_t { Empty, Number, Text };

struct TExcelCell {
    std::u16string Text;
    double Number = 0;
    uint32_t Format = 0;
    TExcelValueKind Kind = TExcelValueKind::Empty;
    // The characters of Text carry their own boldness (BoldCharacters).
    bool HasRichText = false;
};

class TExcelSheet {
public:
    explicit TExcelSheet(std::u16string name) : Name(std::move(name)) {}

    std::u16string Name;
    bool Landscape = false;
    TExcelArea Selection;
    // Rows above and columns left of the frozen panes; none when both are 0.
    int32_t FrozenRows = 0;
    int32_t FrozenColumns = 0;
    std::vector<TExcelArea> Merges;

    // The cell, made when missing.
    TExcelCell& Cell(int32_t row, int32_t column);
    // The cell; null when it was never touched.
    const TExcelCell* FindCell(int32_t row, int32_t column) const;
    // Rows in order, each a run of cells from column 1 (row-major).
    const std::vector<std::vector<TExcelCell>>& Rows() const { return FRows; }

    // The boldness of each character of a cell with rich text.
    const std::vector<bool>& BoldCharacters(int32_t row, int32_t column) const;

    // Range operations: each changes every cell of Area.
    void SetValue(const TExcelArea& area, TExcelValueKind kind, const std::u16string& text, double number);
    template <class Change>
    void ChangeFormats(TExcelFormatTable& formats, const TExcelArea& area, Change change);
    // Border Index (xlEdgeLeft .. xlInsideHorizontal) in line style Style.
    void SetBorder(TExcelFormatTable& formats, const TExcelArea& area, int32_t index, int32_t style);
    // Cell-wide boldness; it replaces the boldness of single characters.
    void SetBold(TExcelFormatTable& formats, const TExcelArea& area, bool bold);
    // Boldness of Length characters of each text cell from character Start
    // (1-based UTF-16 units; the run stops at the end of the text).
    void SetCharactersBold(const TExcelFormatTable& formats, const TExcelArea& area, int32_t start, int32_t length,
                           bool bold);
    // Merges Area into one cell that keeps the top-left value; merged areas
    // it overlaps are undone first.
    void Merge(const TExcelArea& area);

    // The value Read gives for every cell of Area (untouched cells count as
    // default ones); none when the cells differ.
    template <class Read>
    auto Common(const TExcelArea& area, Read read) const -> std::optional<decltype(read(TExcelCell()))>;
    // Boldness of the characters Start .. Start + Length - 1 of each text
    // cell of Area (cell-wide boldness for other cells); none when mixed.
    std::optional<bool> CharactersBold(const TExcelFormatTable& formats, const TExcelArea& area, int32_t start,
                                       int32_t length) const;

private:
    static uint64_t Key(int32_t row, int32_t column) { return (uint64_t(uint32_t(row)) << 32) | uint32_t(column); }
    std::vector<bool>& RichCharacters(const TExcelFormatTable& formats, int32_t row, int32_t column,
                                      TExcelCell& cell);
    void DropRichText(int32_t row, int32_t column, TExcelCell& cell);

    std::vector<std::vector<TExcelCell>> FRows;
    size_t FWidth = 0;  // cells of the widest row
    std::unordered_map<uint64_t, std::vector<bool>> FBoldCharacters;
};

struct TExcelWorkbookModel {
    std::string Name;  // Excel's name of a new workbook: "Книга1", "Книга2"...
    TExcelFormatTable Formats;
    std::vector<std::unique_ptr<TExcelSheet>> Sheets;
    size_t ActiveSheet = 0;
    bool Saved = false;
    // Closed by the program: never shown nor kept. The model stays while
    // views onto it may live.
    bool Closed = false;
};

// A new workbook with Excel's default three sheets "Лист1", "Лист2", "Лист3".
std::unique_ptr<TExcelWorkbookModel> NewExcelWorkbook();

template <class Change>
void TExcelSheet::ChangeFormats(TExcelFormatTable& formats, const TExcelArea& area, Change change)
{
    // A range mostly holds a few formats: remember what each became.
    std::vector<std::pair<uint32_t, uint32_t>> changed;
    for (int32_t r = area.Top; r <= area.Bottom; ++r)
        for (int32_t c = area.Left; c <= area.Right; ++c) {
            TExcelCell& cell = Cell(r, c);
            auto it = std::find_if(changed.begin(), changed.end(),
                                   [&](const auto& p) { return p.first == cell.Format; });
            if (it == changed.end()) {
                TExcelCellFormat format = formats[cell.Format];
                change(format);
                it = changed.insert(changed.end(), {cell.Format, formats.Intern(format)});
            }
            cell.Format = it->second;
        }
}

template <class Read>
auto TExcelSheet::Common(const TExcelArea& area, Read read) const -> std::optional<decltype(read(TExcelCell()))>
{
    const TExcelCell blank;
    std::optional<decltype(read(TExcelCell()))> common;
    for (int32_t r = area.Top; r <= area.Bottom; ++r)
        for (int32_t c = area.Left; c <= area.Right; ++c) {
            const TExcelCell* cell = FindCell(r, c);
            auto value = read(cell ? *cell : blank);
            if (!common)
                common = std::move(value);
            else if (!(*common == value))
                return std::nullopt;
        }
    return common;
}
