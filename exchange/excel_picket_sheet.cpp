/*
 * Writes one survey's block on the picket sheet. The block has a bold title, then lines for the
 * standing point, aiming point, instrument height and limb setting, then a header of the chosen
 * items and one row per survey point, framed and right-aligned. PointLine builds the two point
 * lines. TReportColumns maps each chosen item to a sheet column, so items left out leave no gap.
 * The returned row leaves two blank rows before the next block.
 */
#include "exchange/excel_picket_sheet.h"

#include "exchange/excel_report_columns.h"
#include "exchange/excel_sheet_texts.h"
#include "exchange/xls_sheet.h"
#include "foundation/numbers/number_format.h"
#include "foundation/progress.h"
#include "platform/text/format.h"
#include "survey/survey.h"

namespace {

// "Caption: name (x;y)" of a standing or aiming point: the adjusted
// coordinates of a measured point, the computed ones of any other.
std::string PointLine(const char* Pattern, TCustomGeoPoint& Point)
{
    double x, y;
    // A measured point reports its corrected coordinates; any other geo point falls back to its
    // computed position.
    if (auto* measured = dynamic_cast<TCustomSurveyPoint*>(&Point)) {
        x = measured->GetCorrectedX();
        y = measured->GetCorrectedY();
    } else {
        const TModelPoint at = Point.GetCalcPosition();
        x = at.X;
        y = at.Y;
    }
    // The pattern's three %s take the name, x and y in that order, the numbers at the default
    // precision.
    return Format(Pattern, {Point.GetDisplayName(), FormatNumber(-1, x), FormatNumber(-1, y)});
}

} // namespace

int WritePicketBlock(TXlsSheet& Sheet, TSurvey& Survey, int Row, uint16_t Columns)
{
    // 9 is the count of picket items, pcPoint through pcKind; no pairs are given, so each chosen
    // item takes one column.
    const TReportColumns columns(Columns, 9);
    int row = Row;
    WriteBlockTitle(Sheet, row++, "Пикетаж: ", Survey.Name);
    // A line takes a row only when its point exists, so with no standing or aiming point the
    // header moves up.
    if (TCustomGeoPoint* from = Survey.GetFromStation())
        Sheet.SetText(row++, 1, PointLine("Точка стояния: %s (%s;%s)", *from));
    if (Survey.AimingStation)
        Sheet.SetText(row++, 1, PointLine("Точка наведения: %s (%s;%s)", *Survey.AimingStation));
    Sheet.SetText(row++, 1, Format("Высота прибора: %s", {FormatNumber(-1, Survey.InstrumentHeight)}));
    Sheet.SetText(row++, 1, Format("Установка лимба: %s", {SheetAngle(Survey.Limb)}));

    // header keeps the header row's number for the frame and alignment below; row moves on to the
    // first data row.
    const int header = row++;
    const std::vector<std::string>& captions = PicketColumnCaptions();
    for (int item = 0; item < int(captions.size()); ++item)
        if (columns.IsChosen(item)) {
            Sheet.SetText(header, columns.Column(item), captions[item]);
            Sheet.SetHeaderFormat(header, columns.Column(item), header, columns.Column(item), true);
        }
    // With no item chosen, no data rows are written and the survey's points do not advance the
    // progress.
    if (columns.Any()) {
        for (const auto& point : Survey.SurveyPoints) {
            // put skips unchosen items and empty texts, so an unknown value leaves its cell blank
            // instead of holding a lone quote.
            const auto put = [&](int item, const std::string& text) {
                if (columns.IsChosen(item) && !text.empty())
                    Sheet.SetText(row, columns.Column(item), text);
            };
            const TModelPoint at = point->GetCalcPosition();
            put(pcPoint, QuotedText(point->GetDisplayName()));
            put(pcHorzAngle, point->GetHorzAngleText());
            put(pcHorzLength, QuotedNumber(point->GetHorzLength()));
            put(pcVertAngle, point->GetVertAngleText());
            put(pcDirAngle, point->GetDirAngleText());
            put(pcX, QuotedNumber(at.X));
            put(pcY, QuotedNumber(at.Y));
            put(pcHeight, QuotedNumber(point->Height));
            put(pcKind, QuotedText(point->KindDescription));
            ++row;
            StepProgress(1);
        }
        // The frame runs from the header to the last data row; with no points it frames the header
        // row alone.
        Sheet.Frame(header, 1, row - 1, columns.LastColumn());
        // Right alignment needs at least one data row, e.g. header 6 and three points align rows 7
        // to 9.
        if (row - 1 > header)
            Sheet.AlignRight(header + 1, 1, row - 1, columns.LastColumn());
    }
    // row is one past the last written row; adding 2 leaves two empty rows before the next block.
    return row + 2;
}
