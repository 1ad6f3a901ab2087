#pragma once
// What the three sheets of the Excel export share: how values become cell
// texts, and the title line of a block.

#include <string>
#include <vector>

struct TClosureCell;
class TXlsSheet;

// "'" + Text, so that Excel keeps a number or name as text; empty for an
// empty Text.
std::string QuotedText(const std::string& Text);
// A number at the default precision, quoted; empty when unknown.
std::string QuotedNumber(double Value);
// An angle at the default angle mode with two-digit minutes and seconds;
// empty when undefined.
std::string SheetAngle(long double Angle);
// A value as the sheet shows it, read back as a number: the amount the
// sums add up. NaN stays NaN.
long double ShownValue(double Value);

// Row's first cell holds Caption + Name with Name in bold.
void WriteBlockTitle(TXlsSheet& Sheet, int Row, const std::string& Caption, const std::string& Name);

// Writes the closure rows below the block's last row Last, row by row. A
// row that Excel refuses (an error of automation) is left out; the rows
// after it are still written.
void WriteClosureRows(TXlsSheet& Sheet, int Last, const std::vector<TClosureCell>& Cells);
