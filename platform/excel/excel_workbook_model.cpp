/*
 * Implements the workbook model that the automation objects change. Distinct cell formats are
 * interned into a table. Border requests become runs of cell sides. Cells live in a grid of row
 * vectors that grows on demand. Per-character boldness is kept in a side map keyed by row and
 * column. Writers create each cell they touch through Cell. Readers use FindCell, so asking about
 * untouched cells never grows the grid.
 */
#include "platform/excel/excel_workbook_model.h"

#include <functional>

// Mixes fields by multiplying by 1000003 and xoring in the next hash. Only fields of the format
// are used, so formats that compare equal always hash equal.
size_t TExcelCellFormatHash::operator()(const TExcelCellFormat& f) const
{
    size_t h = std::hash<int32_t>()(f.HorizontalAlignment);
    const auto mix = [&h](int32_t value) { h = h * 1000003u ^ std::hash<int32_t>()(value); };
    mix(f.VerticalAlignment);
    mix(f.ColorIndex);
    mix(f.LeftLine);
    mix(f.TopLine);
    mix(f.BottomLine);
    mix(f.RightLine);
    // Packs both flags into one value: bold only gives 1, wrap only gives 2, both give 3.
    mix((f.Bold ? 1 : 0) | (f.WrapText ? 2 : 0));
    return h;
}

// Maps one border index to strips of cells and the side of each cell that carries the line. For
// rows 2..4 and columns 3..5, xlInsideVertical gives RightLine on columns 3..4 and LeftLine on
// columns 4..5, so each inner line sits on both neighbouring cells. Any other index gives an empty
// vector.
std::vector<TExcelBorderSide> ExcelBorderSides(const TExcelArea& a, int32_t index)
{
    std::vector<TExcelBorderSide> sides;
    const auto add = [&](TExcelArea part, int32_t TExcelCellFormat::*line) {
        // Drops empty strips. For a single column 3..3, the inside-vertical strip runs from column
        // 3 to 2 and is skipped.
        if (part.Top <= part.Bottom && part.Left <= part.Right)
            sides.push_back({part, line});
    };
    switch (index) {
    case xlEdgeLeft:
        add({a.Top, a.Left, a.Bottom, a.Left}, &TExcelCellFormat::LeftLine);
        break;
    case xlEdgeTop:
        add({a.Top, a.Left, a.Top, a.Right}, &TExcelCellFormat::TopLine);
        break;
    case xlEdgeBottom:
        add({a.Bottom, a.Left, a.Bottom, a.Right}, &TExcelCellFormat::BottomLine);
        break;
    case xlEdgeRight:
        add({a.Top, a.Right, a.Bottom, a.Right}, &TExcelCellFormat::RightLine);
        break;
    case xlInsideVertical:
        add({a.Top, a.Left, a.Bottom, a.Right - 1}, &TExcelCellFormat::RightLine);
        add({a.Top, a.Left + 1, a.Bottom, a.Right}, &TExcelCellFormat::LeftLine);
        break;
    case xlInsideHorizontal:
        add({a.Top, a.Left, a.Bottom - 1, a.Right}, &TExcelCellFormat::BottomLine);
        add({a.Top + 1, a.Left, a.Bottom, a.Right}, &TExcelCellFormat::TopLine);
        break;
    }
    return sides;
}

TExcelFormatTable::TExcelFormatTable()
{
    // Interning the default first gives it index 0, which is what a new TExcelCell's Format
    // already holds.
    Intern(TExcelCellFormat());
}

uint32_t TExcelFormatTable::Intern(const TExcelCellFormat& format)
{
    // A format already present keeps its old index and is not pushed again, so the map's index
    // always equals the position in FFormats.
    const auto [it, added] = FIndex.try_emplace(format, static_cast<uint32_t>(FFormats.size()));
    if (added)
        FFormats.push_back(format);
    return it->second;
}

// row and column count from 1. Asking for row 10 of a shorter grid adds empty rows up to it.
TExcelCell& TExcelSheet::Cell(int32_t row, int32_t column)
{
    if (FRows.size() < size_t(row))
        FRows.resize(row);
    std::vector<TExcelCell>& cells = FRows[row - 1];
    if (cells.size() < size_t(column)) {
        // Rows of a table are alike: a new row takes the widest row's room
        // at once instead of growing cell by cell.
        FWidth = std::max(FWidth, size_t(column));
        // Example: the widest row has 5 cells and a new row is asked for column 2. That row
        // reserves 5 cells but holds only 2.
        cells.reserve(FWidth);
        cells.resize(column);
    }
    return cells[column - 1];
}

const TExcelCell* TExcelSheet::FindCell(int32_t row, int32_t column) const
{
    // Also null for a column past the end of an existing but shorter row.
    if (FRows.size() < size_t(row) || FRows[row - 1].size() < size_t(column))
        return nullptr;
    return &FRows[row - 1][column - 1];
}

const std::vector<bool>& TExcelSheet::BoldCharacters(int32_t row, int32_t column) const
{
    // at throws std::out_of_range for a cell without rich text, so callers check HasRichText
    // first, as CharactersBold does.
    return FBoldCharacters.at(Key(row, column));
}

std::vector<bool>& TExcelSheet::RichCharacters(const TExcelFormatTable& formats, int32_t row, int32_t column,
                                               TExcelCell& cell)
{
    std::vector<bool>& bold = FBoldCharacters[Key(row, column)];
    // The first call seeds every character with the cell's format Bold, so only the run changed
    // afterwards differs. Later calls return the stored vector.
    if (!cell.HasRichText) {
        bold.assign(cell.Text.size(), formats[cell.Format].Bold);
        cell.HasRichText = true;
    }
    return bold;
}

void TExcelSheet::DropRichText(int32_t row, int32_t column, TExcelCell& cell)
{
    if (cell.HasRichText) {
        FBoldCharacters.erase(Key(row, column));
        cell.HasRichText = false;
    }
}

void TExcelSheet::SetValue(const TExcelArea& area, TExcelValueKind kind, const std::u16string& text, double number)
{
    for (int32_t r = area.Top; r <= area.Bottom; ++r)
        for (int32_t c = area.Left; c <= area.Right; ++c) {
            TExcelCell& cell = Cell(r, c);
            // Rich text goes before the text is replaced, so a boldness vector never outlives the
            // text whose length it was sized to.
            DropRichText(r, c, cell);
            cell.Kind = kind;
            cell.Text = kind == TExcelValueKind::Text ? text : std::u16string();
            cell.Number = kind == TExcelValueKind::Number ? number : 0;
        }
}

void TExcelSheet::SetBorder(TExcelFormatTable& formats, const TExcelArea& area, int32_t index, int32_t style)
{
    for (const TExcelBorderSide& side : ExcelBorderSides(area, index))
        ChangeFormats(formats, side.Part, [&](TExcelCellFormat& f) { f.*side.Line = style; });
}

void TExcelSheet::SetBold(TExcelFormatTable& formats, const TExcelArea& area, bool bold)
{
    ChangeFormats(formats, area, [&](TExcelCellFormat& f) { f.Bold = bold; });
    // After the cell-wide change, characters stop carrying their own boldness, so the whole cell
    // follows its format again.
    for (int32_t r = area.Top; r <= area.Bottom; ++r)
        for (int32_t c = area.Left; c <= area.Right; ++c)
            DropRichText(r, c, Cell(r, c));
}

void TExcelSheet::SetCharactersBold(const TExcelFormatTable& formats, const TExcelArea& area, int32_t start,
                                    int32_t length, bool bold)
{
    for (int32_t r = area.Top; r <= area.Bottom; ++r)
        for (int32_t c = area.Left; c <= area.Right; ++c) {
            TExcelCell& cell = Cell(r, c);
            // The cell was already created by Cell. Only text cells ever gain rich text, which
            // CharactersBold relies on.
            if (cell.Kind != TExcelValueKind::Text)
                continue;
            std::vector<bool>& chars = RichCharacters(formats, r, c, cell);
            // Clamps the run to the text. For 5 units with start 4 and length 10, this covers
            // indices 3 and 4. For start 0 and length 3, it covers indices 0 and 1. The 64-bit
            // sums keep start - 1 + length from overflowing.
            const int64_t first = std::max<int64_t>(start, 1) - 1;
            const int64_t end = std::min<int64_t>(int64_t(start) - 1 + length, int64_t(chars.size()));
            for (int64_t i = first; i < end; ++i)
                chars[i] = bold;
        }
}

void TExcelSheet::Merge(const TExcelArea& area)
{
    // Every merge that overlaps area is removed first. A single cell therefore only undoes merges
    // and adds none.
    std::erase_if(Merges, [&](const TExcelArea& m) { return m.Intersects(area); });
    if (area.Top == area.Bottom && area.Left == area.Right)
        return;
    Merges.push_back(area);
    // Clears every cell except the top-left one. FindCell keeps untouched cells from being
    // created, and a one-cell SetValue also drops their rich text.
    for (int32_t r = area.Top; r <= area.Bottom; ++r)
        for (int32_t c = area.Left; c <= area.Right; ++c)
            if (r != area.Top || c != area.Left)
                if (const TExcelCell* cell = FindCell(r, c); cell && cell->Kind != TExcelValueKind::Empty)
                    SetValue({r, c, r, c}, TExcelValueKind::Empty, {}, 0);
}

std::optional<bool> TExcelSheet::CharactersBold(const TExcelFormatTable& formats, const TExcelArea& area,
                                                int32_t start, int32_t length) const
{
    std::optional<bool> common;
    // Records the first boldness seen and reports false at the first one that differs.
    const auto see = [&common](bool bold) {
        if (common && *common != bold)
            return false;
        common = bold;
        return true;
    };
    for (int32_t r = area.Top; r <= area.Bottom; ++r)
        for (int32_t c = area.Left; c <= area.Right; ++c) {
            const TExcelCell* cell = FindCell(r, c);
            if (cell == nullptr || !cell->HasRichText) {
                // Untouched cells count as not bold. Cells without rich text count their format's
                // Bold.
                if (!see(cell != nullptr && formats[cell->Format].Bold))
                    return std::nullopt;
                continue;
            }
            const std::vector<bool>& chars = BoldCharacters(r, c);
            const int64_t first = std::max<int64_t>(start, 1) - 1;
            const int64_t end = std::min<int64_t>(int64_t(start) - 1 + length, int64_t(chars.size()));
            for (int64_t i = first; i < end; ++i)
                if (!see(chars[i]))
                    return std::nullopt;
        }
    // Still empty when area holds no cells, or when every cell is rich and the run lies past the
    // end of its text.
    return common;
}

std::unique_ptr<TExcelWorkbookModel> NewExcelWorkbook()
{
    auto book = std::make_unique<TExcelWorkbookModel>();
    // Three sheets in a fixed order. ActiveSheet keeps its default of 0, the first of them.
    for (const char16_t* name : {u"Лист1", u"Лист2", u"Лист3"})
        book->Sheets.push_back(std::make_unique<TExcelSheet>(name));
    return book;
}
