#include "exchange/excel_sheet_texts.h"

#include "exchange/xls_sheet.h"
#include "foundation/angles.h"
#include "foundation/number_format.h"
#include "platform/wide_string.h"

#include <cmath>

std::string QuotedText(const std::string& Text)
{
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
    return std::isnan(Value) ? Value : ParseFloat(FormatNumber(-1, Value));
}

void WriteBlockTitle(TXlsSheet& Sheet, int Row, const std::string& Caption, const std::string& Name)
{
    Sheet.SetText(Row, 1, Caption + Name);
    // Excel counts the characters of a cell in UTF-16 units.
    Sheet.SetBold(Row, 1, int(Utf8ToWide(Caption).size()) + 1, 255);
}
