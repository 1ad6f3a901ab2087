/*
 * Turns values into cell texts and writes the parts every sheet shares: a block's title and the
 * closure rows below it. Numbers are formatted at the default precision and prefixed with a quote,
 * so that Excel keeps them as text. ShownValue reads a formatted number back so that sums use the
 * same rounding the cells show.
 */
#include "exchange/excel_sheet_texts.h"

#include "exchange/excel_closure_rows.h"
#include "exchange/xls_sheet.h"
#include "foundation/geometry/angles.h"
#include "foundation/numbers/number_format.h"
#include "platform/com/ole_errors.h"
#include "platform/text/wide_string.h"

#include <cmath>
#include <set>

std::string QuotedText(const std::string& Text)
{
    // An empty text stays empty, so that callers can skip the cell.
    return Text.empty() ? Text : "'" + Text;
}

std::string QuotedNumber(double Value)
{
    return QuotedText(FormatNumber(-1, Value));
}

std::string SheetAngle(long double Angle)
{
    return FormatAngle(AngleModeDefault, true, Angle);
}

long double ShownValue(double Value)
{
    // If the default precision shows 1.23456 as 1.235, the value returned is 1.235, so totals
    // match the shown cells.
    return std::isnan(Value) ? Value : ParseFloat(FormatNumber(-1, Value));
}

void WriteBlockTitle(TXlsSheet& Sheet, int Row, const std::string& Caption, const std::string& Name)
{
    Sheet.SetText(Row, 1, Caption + Name);
    // Excel counts the characters of a cell in UTF-16 units.
    Sheet.SetBold(Row, 1, int(Utf8ToWide(Caption).size()) + 1, 255);
}

void WriteClosureRows(TXlsSheet& Sheet, int Last, const std::vector<TClosureCell>& Cells)
{
    // The set yields each distinct row once, in ascending order, whatever order the cells come in.
    std::set<int> rows;
    for (const TClosureCell& cell : Cells)
        rows.insert(cell.Row);
    for (const int row : rows) {
        // The try covers one row: an automation error stops the rest of that row's cells, those
        // already written stay, and later rows still run.
        try {
            for (const TClosureCell& cell : Cells) {
                if (cell.Row != row)
                    continue;
                Sheet.SetText(Last + row, cell.Column, cell.Text);
                if (cell.AlignRight)
                    Sheet.AlignRight(Last + row, cell.Column, Last + row, cell.Column);
            }
        } catch (const EOleError&) {
            // The row is left out; the block above it stands whole.
        }
    }
}
