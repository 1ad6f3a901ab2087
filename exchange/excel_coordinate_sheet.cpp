/*
 * Writes the block of one traverse on the coordinate sheet and measures the length shown on its
 * type line. TCoordinateBlock walks the traverse once from top to bottom: each row's chosen items
 * go through Put at the current row FRow. While writing, it adds the angles, lengths and
 * increments to running sums exactly as they appear in the cells. WriteClosure then passes those
 * sums, with the begin and end points, to CoordinateClosureRows for the rows below the frame.
 * Write returns the row below the closure rows, and the caller counts the next block from there.
 */
#include "exchange/excel_coordinate_sheet.h"

#include "exchange/excel_closure_rows.h"
#include "exchange/excel_report_columns.h"
#include "exchange/excel_sheet_texts.h"
#include "exchange/xls_sheet.h"
#include "foundation/geometry/angles.h"
#include "foundation/numbers/number_format.h"
#include "foundation/progress.h"
#include "foundation/numbers/values.h"
#include "platform/system/exceptions.h"
#include "platform/text/wide_string.h"
#include "survey/field_traverse.h"
#include "survey/value_text.h"

#include <array>
#include <cmath>

namespace {

// Entries are taken by the value of the traverse type, so their order follows the type constants;
// at() throws for a value outside the five.
const std::array<const char*, 5> TypeNames{"Разомкнутый", "Замкнутый", "Сомкнутый", "Без примычных углов",
                                           "Висячий"};

// The type line, each value after a ':' in bold up to the next ';' (the
// last one up to the third-last character).
void WriteTypeLine(TXlsSheet& sheet, int row, TFieldTraverse& t)
{
    const std::string text = std::string("Тип хода: ") + TypeNames.at(t.GetFieldTraverseType())
                             + "; Углы по ходу: " + (t.AnglesAreLeft ? "Левые" : "Правые")
                             + "; Длина хода: " + FormatNumber(-1, TraverseSheetLength(t)) + " м.";
    sheet.SetText(row, 1, text);
    // Bold ranges are counted in the wide text, not in the UTF-8 bytes, where every Cyrillic
    // letter takes two bytes.
    const std::u16string wide = Utf8ToWide(text);
    const int length = int(wide.size());
    for (size_t colon = wide.find(u':'); colon != std::u16string::npos; colon = wide.find(u':', colon + 1)) {
        // Example: in "Тип хода: Замкнутый;" the ':' is at index 8, so first is 10 (the space),
        // the ';' at index 19 gives last 19, and 10 characters are bold: the space and the nine
        // letters.
        const int first = int(colon) + 2;  // 1-based, after the ':'
        const size_t semicolon = wide.find(u';', colon);
        // The length value has no ';' after it; stopping at length - 2 leaves the final " м."
        // unbolded except its space.
        const int last = semicolon == std::u16string::npos ? length - 2 : int(semicolon);
        sheet.SetBold(row, 1, first, last - first + 1);
    }
}

// The increments of the leg into P: the adjusted ones where the traverse
// spread a coordinate misclosure over its legs, else the difference of the
// places it laid the leg's ends at (a hanging traverse has no misclosure to
// spread, and its legs have their increments all the same).
TModelPoint LegIncrements(TTraversePoint& p)
{
    // A correction on either axis means the traverse adjusted this leg, so its own increments are
    // used.
    if (!std::isnan(p.Fx) || !std::isnan(p.Fy))
        return p.GetDXDY();
    TCustomGeoPoint* from = p.GetSourceStation();
    // Without a source station there is no leg, and both increments stay unknown.
    if (!from)
        return {NaN, NaN};
    const TModelPoint own = p.GetCorrectedPosition();
    const TModelPoint source = static_cast<TTraversePoint&>(*from).GetCorrectedPosition();
    return {own.X - source.X, own.Y - source.Y};
}

class TCoordinateBlock {
public:
    // The items in braces are written as X/Y pairs: they take two columns, which WriteHeader
    // splits and Put reaches with offset 1.
    TCoordinateBlock(TXlsSheet& sheet, TFieldTraverse& t, uint16_t columns)
        : FSheet(sheet), FTraverse(t), FColumns(columns, 16, {ccCoordinates, ccCorrectedCoordinates})
    {
    }

    // The order matters: rows first, because the frame, the alignment and the closure rows all
    // hang on the last row written.
    int Write(int top)
    {
        WriteBlockTitle(FSheet, top, "Ход: ", FTraverse.Name);
        WriteTypeLine(FSheet, top + 1, FTraverse);
        const int header = top + 2;
        WriteHeader(header);
        FRow = header + 2;
        WriteRows();
        const int last = FRow - 1;
        if (FColumns.Any()) {
            FSheet.Frame(header, 1, last, FColumns.LastColumn());
            // Only data rows are right-aligned; the two header rows keep their own format, and a
            // block with no rows skips this.
            if (last >= header + 2)
                FSheet.AlignRight(header + 2, 1, last, FColumns.LastColumn());
        }
        // The closure rows fill the rows below the last one; the extra row for the angle brought
        // to a whole turn pushes the next block down one more.
        const int next = WriteClosure(last) ? last + 8 : last + 7;
        FSheet.FreezeFirstColumn();
        FSheet.SetLandscape();
        FSheet.SetName("Ход (координаты)");
        return next;
    }

private:
    // An unchosen item or an empty text leaves the cell blank, so a value that formats to nothing
    // writes nothing.
    void Put(int item, const std::string& text, int offset = 0)
    {
        if (FColumns.IsChosen(item) && !text.empty())
            FSheet.SetText(FRow, FColumns.Column(item) + offset, text);
    }

    // A pair item merges its caption over two columns and puts X and Y in the second header row;
    // any other item merges over both rows. The data therefore begins at h + 2.
    void WriteHeader(int h)
    {
        const std::vector<std::string>& captions = CoordinateColumnCaptions();
        for (int item = 0; item < int(captions.size()); ++item) {
            if (!FColumns.IsChosen(item))
                continue;
            const int c = FColumns.Column(item);
            FSheet.SetText(h, c, captions[item]);
            FSheet.SetHeaderFormat(h, c, h, c, true);
            if (FColumns.IsPair(item)) {
                FSheet.Merge(h, c, h, c + 1);
                FSheet.SetText(h + 1, c, "X");
                FSheet.SetText(h + 1, c + 1, "Y");
                FSheet.SetHeaderFormat(h + 1, c, h + 1, c + 1, false);
            } else {
                FSheet.Merge(h, c, h + 1, c);
            }
        }
    }

    bool Hanging() const { return FTraverse.GetFieldTraverseType() == FieldTraverseHanging; }

    // Rows alternate between stations and legs. Example: an opened traverse with 3 stations gives
    // aiming begin, S0, leg, S1, leg, S2, leg, end point, aiming end, 9 rows. A hanging one has no
    // aiming end row and no end point row, and it gives no leg after its last station.
    void WriteRows()
    {
        const FieldTraverseConstants type = FTraverse.GetFieldTraverseType();
        if (type == FieldTraverseOpened || type == FieldTraverseClosed || type == FieldTraverseHanging)
            AimingRow(*FTraverse.AimingBeginPoint);
        const int n = FTraverse.GetStationCount();
        for (int i = 0; i < n; ++i) {
            TTraversePoint* s = FTraverse.GetStation(i);
            const bool lastOfHanging = Hanging() && i == n - 1;
            // The first station of a traverse without adjoining angles and the last one of a
            // hanging traverse get no angle.
            StationRow(*s, *s, (type == FieldTraverseWithoutAdjoining && i == 0) || lastOfHanging);
            if (!lastOfHanging)
                LegRow(*s);
        }
        if (!Hanging())
            StationRow(*FTraverse.EndPoint, *FTraverse.AimingEndPoint, false);
        if (type == FieldTraverseOpened)
            AimingRow(*FTraverse.AimingEndPoint);
    }

    void AimingRow(TTraversePoint& p)
    {
        Put(ccStation, QuotedText(p.GetDisplayName()));
        // An aiming point is given either by a direction angle or by its coordinates, never both,
        // as the traverse chooses.
        if (FTraverse.IsAimingDirAngle) {
            Put(ccDirAngle, p.GetDirAngleText());
        } else {
            const TModelPoint at = p.GetCalcPosition();
            Put(ccCoordinates, QuotedNumber(at.X));
            Put(ccCoordinates, QuotedNumber(at.Y), 1);
        }
        ++FRow;
    }

    // The row of the standing point of P (P is S, or the aiming end point
    // for the end point S).
    void StationRow(TTraversePoint& s, TTraversePoint& p, bool noAngle)
    {
        auto& st = static_cast<TTraversePoint&>(*p.GetSourceStation());
        auto& src = static_cast<TTraversePoint&>(*s.GetSourceStation());
        Put(ccStation, QuotedText(st.GetDisplayName()));
        // The traverse keeps its angles and their corrections clockwise; a
        // sheet of left angles writes them all counter-clockwise, so that
        // each row adds up and the sums are those of the angles listed.
        const bool left = FTraverse.AnglesAreLeft;
        if (FColumns.IsChosen(ccHorzAngle) && !noAngle) {
            Put(ccHorzAngle, p.GetHorzAngleText());
            const double angle = p.GetHorzAngle();
            if (!IsUndefined(angle))
                FSumAngles += left ? NormalizeAngle(2 * Pi - static_cast<long double>(angle)) : angle;
        }
        if (!IsUndefined(p.Fa))
            Put(ccFa, SheetAngle(std::fmod(static_cast<long double>(left ? -p.Fa : p.Fa), 2 * Pi)));
        // Example: 100° with a correction of +0.5' is 100°00.5' clockwise, and 259°59.5' on a left
        // sheet.
        long double corrected = AddOrUndefined(p.Fa, p.GetHorzAngle());
        if (!IsUndefined(corrected)) {
            if (left)
                corrected = 2 * Pi - corrected;
            Put(ccCorrectedAngle, SheetAngle(NormalizeAngle(corrected)));
        }
        const TModelPoint at = src.GetCalcPosition();
        Put(ccCoordinates, QuotedNumber(at.X));
        Put(ccCoordinates, QuotedNumber(at.Y), 1);
        Put(ccCorrectedCoordinates, QuotedNumber(src.CorrectedX));
        Put(ccCorrectedCoordinates, QuotedNumber(src.CorrectedY), 1);
        Put(ccKind, QuotedText(st.KindDescription));
        // No leg arrives at the begin point, so its row has no increments.
        if (&src != FTraverse.BeginPoint.get()) {
            const TModelPoint d = LegIncrements(src);
            Increments(ccDX, NumberText(d.X), d.X, src.Fx, FSumDX);
            Increments(ccDY, NumberText(d.Y), d.Y, src.Fy, FSumDY);
        }
        ++FRow;
        StepProgress(1);
    }

    // The increment, its correction and the corrected increment; the sum
    // takes the increments written, as they read.
    void Increments(int item, const std::string& text, double d, double correction, long double& sum)
    {
        // The sum parses the text as written, so Σ matches the rounded cells and not the unrounded
        // values.
        Put(item, QuotedText(text));
        if (FColumns.IsChosen(item) && !std::isnan(d))
            sum += ParseFloat(text);
        // The correction and the corrected increment sit in the two columns after the increment
        // item.
        Put(item + 1, QuotedNumber(correction));
        if (!std::isnan(d) && !std::isnan(correction))
            Put(item + 2, QuotedNumber(d + correction));
    }

    void LegRow(TTraversePoint& s)
    {
        // The leg row lies between two station rows and carries the length and the direction
        // angles of the leg out of S.
        const double length = s.GetHorzLength();
        const std::string text = FormatNumber(-1, length);
        Put(ccHorzLength, QuotedText(text));
        // As with the increments, the length is summed as it reads, and only when its column is
        // shown.
        if (FColumns.IsChosen(ccHorzLength) && !std::isnan(length))
            FSumLength += ParseFloat(text);
        Put(ccDirAngle, s.GetDirAngleText());
        const double direction = s.GetCorrectedDirAngle();
        if (!IsUndefined(direction))
            Put(ccCorrectedDirAngle, SheetAngle(NormalizeAngle(direction)));
        ++FRow;
    }

    // The closure rows below row L; whether they took a row more.
    bool WriteClosure(int last)
    {
        // The sums are complete only after WriteRows, so this must run after it.
        TCoordinateClosure c;
        c.Type = FTraverse.GetFieldTraverseType();
        c.StationCount = FTraverse.GetStationCount();
        c.SumAngles = FSumAngles;
        c.SumLength = FSumLength;
        c.SumDX = FSumDX;
        c.SumDY = FSumDY;
        c.Begin = FTraverse.BeginPoint->GetCalcPosition();
        c.End = FTraverse.EndPoint->GetCalcPosition();
        c.BeginDirAngle = FTraverse.BeginPoint->GetDirAngle();
        c.AimingEndDirAngle = FTraverse.AimingEndPoint->GetDirAngle();
        c.AnglesAreLeft = FTraverse.AnglesAreLeft;
        c.AngleLimit = FTraverse.AngleDiscrepancyLimit;
        // An undefined angular misclosure means the traverse has no angle check, and the angle
        // rows below the sums are dropped.
        c.AngleClosure = !IsUndefined(FTraverse.AngleDiscrepancy);
        c.AngleColumn = FColumns.Column(ccHorzAngle);
        c.LengthColumn = FColumns.Column(ccHorzLength);
        c.XColumn = FColumns.Column(ccDX);
        c.YColumn = FColumns.Column(ccDY);
        const TClosureRows rows = CoordinateClosureRows(c);
        WriteClosureRows(FSheet, last, rows.Cells);
        return rows.ExtraRow;
    }

    TXlsSheet& FSheet;
    TFieldTraverse& FTraverse;
    TReportColumns FColumns;
    int FRow = 0;
    long double FSumAngles = 0;
    long double FSumLength = 0;
    long double FSumDX = 0;
    long double FSumDY = 0;
};

} // namespace

// Example: with 3 stations the legs run begin point → S0 → S1 → end point; the last station's own
// place is not used.
long double TraverseSheetLength(TFieldTraverse& t)
{
    const int n = t.GetStationCount();
    if (n < 2)
        return 0;
    long double sum = 0;
    TModelPoint from = t.BeginPoint->GetCalcPosition();
    const auto leg = [&](const TModelPoint& to) {
        const double d = std::hypot(to.X - from.X, to.Y - from.Y);
        // An unknown leg stops the walk; from stays at the last known place and the partial sum is
        // returned.
        if (std::isnan(d))
            return false;
        // Each leg is added as shown, so the type line agrees with the rounded lengths.
        sum += ShownValue(d);
        from = to;
        return true;
    };
    // A station the traverse did not adjust counts at its computed place.
    for (int i = 0; i <= n - 2; ++i)
        if (!leg(t.GetStation(i)->GetCorrectedPosition()))
            return sum;
    if (t.GetFieldTraverseType() != FieldTraverseHanging)
        leg(t.EndPoint->GetCalcPosition());
    return sum;
}

int WriteCoordinateBlock(TXlsSheet& Sheet, TFieldTraverse& Traverse, int Row, uint16_t Columns)
{
    // A block object serves one traverse only; its sums start at zero for each call.
    return TCoordinateBlock(Sheet, Traverse, Columns).Write(Row);
}
