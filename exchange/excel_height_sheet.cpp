/*
 * Writes the block of one traverse on the levelling sheet and computes the height differences of a
 * leg. THeightBlock writes a one-row header, then a row for each station and for each leg, then a
 * frame. While writing, it sums the lengths as shown and Σh as the mean of each leg's forward and
 * backward differences. WriteClosure passes these sums and the begin and end heights to
 * HeightClosureRows. ForwardHeightDifference and BackwardHeightDifference derive a difference from
 * a vertical angle, a length and the instrument and vane heights.
 */
#include "exchange/excel_height_sheet.h"

#include "exchange/excel_closure_rows.h"
#include "exchange/excel_report_columns.h"
#include "exchange/excel_sheet_texts.h"
#include "exchange/xls_sheet.h"
#include "foundation/numbers/number_format.h"
#include "foundation/progress.h"
#include "foundation/numbers/values.h"
#include "survey/field_traverse.h"

#include <cmath>

namespace {

// An unknown instrument or vane height counts as 0, so the difference still comes from the angle
// and the length.
double Bracket(double instrument, double vane)
{
    return std::isnan(instrument) || std::isnan(vane) ? 0 : instrument - vane;
}

class THeightBlock {
public:
    THeightBlock(TXlsSheet& sheet, TFieldTraverse& t, uint8_t columns)
        : FSheet(sheet), FTraverse(t), FColumns(columns, 7)
    {
    }

    int Write(int top)
    {
        WriteBlockTitle(FSheet, top, "Ход: ", FTraverse.Name);
        const int header = top + 1;
        const std::vector<std::string>& captions = HeightColumnCaptions();
        for (int item = 0; item < int(captions.size()); ++item)
            if (FColumns.IsChosen(item)) {
                FSheet.SetText(header, FColumns.Column(item), captions[item]);
                FSheet.SetHeaderFormat(header, FColumns.Column(item), header, FColumns.Column(item), true);
            }
        // Data rows begin right under the single header row.
        FRow = header + 1;
        const bool hanging = FTraverse.GetFieldTraverseType() == FieldTraverseHanging;
        const int n = FTraverse.GetStationCount();
        for (int i = 0; i < n; ++i) {
            TTraversePoint& s = *FTraverse.GetStation(i);
            StationRow(s, false);
            if (!(hanging && i == n - 1))
                LegRow(s);
        }
        // A non-hanging traverse ends with the aiming end point's row, which shows the height of
        // its source station's source point.
        if (!hanging)
            StationRow(*FTraverse.AimingEndPoint, true);
        const int last = FRow - 1;
        if (FColumns.Any()) {
            FSheet.Frame(header, 1, last, FColumns.LastColumn());
            if (last >= header + 1)
                FSheet.AlignRight(header + 1, 1, last, FColumns.LastColumn());
        }
        WriteClosure(last);
        FSheet.FreezeFirstColumn();
        FSheet.SetName("Ход (высоты)");
        // The closure rows fill the rows below last; the caller adds two more before the next
        // block.
        return last + 4;
    }

private:
    void Put(int item, const std::string& text)
    {
        if (FColumns.IsChosen(item) && !text.empty())
            FSheet.SetText(FRow, FColumns.Column(item), text);
    }

    void StationRow(TTraversePoint& s, bool aimingEnd)
    {
        auto& st = static_cast<TTraversePoint&>(*s.GetSourceStation());
        Put(hcStation, QuotedText(st.GetDisplayName()));
        // For the aiming end point the height comes one step further back, from the point its
        // source station stands on.
        TCustomGeoPoint& levelled = aimingEnd ? *st.GetSourceStation() : st;
        Put(hcHeight, QuotedNumber(levelled.GetCalcHeight()));
        Put(hcFh, QuotedNumber(st.Fh));
        Put(hcCorrectedHeight, QuotedNumber(st.CorrectedH));
        ++FRow;
        StepProgress(1);
    }

    void LegRow(TTraversePoint& s)
    {
        const double length = s.GetHorzLength();
        const std::string text = FormatNumber(-1, length);
        Put(hcLength, QuotedText(text));
        if (FColumns.IsChosen(hcLength) && !std::isnan(length))
            FSumLength += ParseFloat(text);
        // Without its column the forward difference takes no part in the sum.
        const double forward = FColumns.IsChosen(hcForward) ? ForwardHeightDifference(s) : NaN;
        // The backward difference is always computed; its column only decides whether it is shown.
        const double backward = BackwardHeightDifference(s);
        Put(hcForward, QuotedNumber(forward));
        Put(hcBackward, QuotedNumber(backward));
        // Example: forward +1.250 and backward −1.246 add their mean, 1.248; either one alone is
        // added as it stands.
        FSumHeights += MeanHeightDifference(forward, backward);
        ++FRow;
    }

    void WriteClosure(int last)
    {
        THeightClosure c;
        c.SumHeights = FSumHeights;
        c.SumLength = FSumLength;
        c.BeginHeight = FTraverse.BeginPoint->GetCalcHeight();
        c.EndHeight = FTraverse.EndPoint->GetCalcHeight();
        c.HeightLimit = FTraverse.HeightDiscrepancyLimit;
        c.LengthColumn = FColumns.Column(hcLength);
        // The height rows of the closure are placed in the backward difference column.
        c.HeightColumn = FColumns.Column(hcBackward);
        WriteClosureRows(FSheet, last, HeightClosureRows(c));
    }

    TXlsSheet& FSheet;
    TFieldTraverse& FTraverse;
    TReportColumns FColumns;
    int FRow = 0;
    long double FSumLength = 0;
    long double FSumHeights = 0;
};

} // namespace

double ForwardHeightDifference(TTraversePoint& Station)
{
    const double v = Station.GetCorrectedVertAngle();
    if (IsUndefined(v) || std::isnan(Station.Length))
        return NaN;
    // Example: v = 2° and a length of 100 m give sin v × L ≈ 3.490 m; with instrument 1.5 and vane
    // 1.7 the difference is 3.290 m.
    return Bracket(Station.GetInstrumentHeight(), Station.VaneHeight) + std::sin(v) * Station.Length;
}

double BackwardHeightDifference(const TTraversePoint& Station)
{
    const double v = Station.GetCorrectedBackVertAngle();
    if (IsUndefined(v) || std::isnan(Station.BackLength))
        return NaN;
    // The same formula with the back vertical angle, the back length and the back vane height; NaN
    // when the angle is undefined or the back length unknown.
    return Bracket(Station.InstrumentHeight, Station.BackVaneHeight) + std::sin(v) * Station.BackLength;
}

int WriteHeightBlock(TXlsSheet& Sheet, TFieldTraverse& Traverse, int Row, uint8_t Columns)
{
    // A new block for each traverse, so the sums start at zero.
    return THeightBlock(Sheet, Traverse, Columns).Write(Row);
}
