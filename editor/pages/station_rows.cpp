/*
 * Maps the stations grid and the start and end grids onto the points of a field traverse. Each
 * cell function first turns a row into points, then switches on the column kind to a getter, a
 * setter or a clear. For the stations grid, StationRowPoints is the shared step: Row / 2 picks the
 * pair, and the pair picks P, Q and their source points. StationCellText, SetStationCell and
 * ClearStationCell therefore read and write the same points for the same row. For the start and
 * end grids, EndsRowPoint plays that role, and IsEndsAimingRow decides which row shows and takes a
 * direction angle. No state is kept between calls.
 */
#include "editor/pages/station_rows.h"

#include "editor/pages/cell_rules.h"
#include "editor/pages/column_layouts.h"
#include "foundation/geometry/angles.h"
#include "foundation/numbers/values.h"
#include "survey/field_traverse.h"
#include "survey/value_text.h"

#include <cmath>

namespace {

TTraversePoint* SourceOf(const TTraversePoint* Point)
{
    // Returns nullptr for a null Point; the static_cast takes the source station to be a traverse
    // point.
    return Point ? static_cast<TTraversePoint*>(Point->GetSourceStation()) : nullptr;
}

// Sum of a value and its correction; NaN when either is unknown.
double Corrected(double Value, double Correction)
{
    // Example: 12.5 with a correction of -0.02 gives 12.48.
    return std::isnan(Value) || std::isnan(Correction) ? NaN : Value + Correction;
}

// The corrected angle of kind "Испр. угол": the effective angle plus the
// angular correction, turned back to a left angle where the traverse has
// left angles.
std::string CorrectedAngleText(const TFieldTraverse& Traverse, const TTraversePoint& Q)
{
    const double angle = Q.GetHorzAngle();
    // An unknown angle or correction leaves the cell empty instead of showing a partial sum.
    if (IsUndefined(angle) || IsUndefined(Q.Fa))
        return {};
    double corrected = angle + Q.Fa;
    if (Traverse.AnglesAreLeft)
        corrected = 2 * Pi - corrected;
    return AngleText(static_cast<double>(NormalizeAngle(corrected)));
}

// Name, horizontal angle, instrument height and code are read from S(Q) (the angle and its
// correction from Q), and the coordinates, increments and corrections from S(P). On the end
// point's pair Q is the aiming end point. The caller has already checked that SP and SQ are
// non-null.
std::string StandingRowText(const TFieldTraverse& Traverse, const TStationRowPoints& R, int Kind)
{
    TTraversePoint& sp = *R.SP;
    TTraversePoint& sq = *R.SQ;
    switch (Kind) {
    case ckNumber: return sq.GetDisplayName();
    case ckAngle: return R.Q->GetHorzAngleText();
    case ckInstrumentHeight: return sq.GetInstrumentHeightText();
    case ckFa:
        // A left angle is corrected the other way round.
        return AngleText(Traverse.AnglesAreLeft && !IsUndefined(R.Q->Fa) ? -R.Q->Fa : R.Q->Fa);
    case ckCorrectedAngle: return CorrectedAngleText(Traverse, *R.Q);
    case ckDx: return sp.GetDXText();
    case ckDy: return sp.GetDYText();
    case ckFx: return NumberText(sp.Fx);
    case ckFy: return NumberText(sp.Fy);
    case ckFh: return NumberText(sp.Fh);
    // The corrected increments add the stored Fx and Fy to the measured increments, so either one
    // unknown gives NaN.
    case ckCorrectedDx: return NumberText(Corrected(sp.GetDXDY().X, sp.Fx));
    case ckCorrectedDy: return NumberText(Corrected(sp.GetDXDY().Y, sp.Fy));
    case ckDh: return NumberText(sp.GetDH());
    case ckCorrectedDh: return NumberText(Corrected(sp.GetDH(), sp.Fh));
    case ckX: return sp.GetXText();
    case ckY: return sp.GetYText();
    case ckH: return sp.GetHeightText();
    // The link columns show the stored CorrectedX, CorrectedY and CorrectedH fields as they are,
    // with no computation.
    case ckLinkX: return NumberText(sp.CorrectedX);
    case ckLinkY: return NumberText(sp.CorrectedY);
    case ckLinkH: return NumberText(sp.CorrectedH);
    case ckType: return sq.KindDescription;
    default: return {};
    }
}

// Every leg cell reads P, the point the leg leads into; standing-row kinds fall to default and
// give empty text.
std::string LegRowText(TTraversePoint& p, int Kind)
{
    switch (Kind) {
    case ckLength: return p.GetLengthText();
    case ckBackLength: return p.GetBackLengthText();
    case ckVertAngle: return p.GetVertAngleText();
    case ckBackVertAngle: return p.GetBackVertAngleText();
    case ckVaneHeight: return p.GetVaneHeightText();
    case ckBackVaneHeight: return p.GetBackVaneHeightText();
    case ckDirAngle: return p.GetDirAngleText();
    // The corrected direction angle is normalized before formatting, while the plain direction
    // angle uses the point's own text getter.
    case ckCorrectedDirAngle: return AngleText(static_cast<double>(NormalizeAngle(p.GetCorrectedDirAngle())));
    case ckDl: return NumberText(p.GetMeasuredHorzLength());
    case ckBackDl: return NumberText(p.GetBackHorzLength());
    default: return {};
    }
}

} // namespace

// Example: 4 stations give 2 * 4 + 1 = 9 rows, where rows 0..7 are the four pairs and row 8 is the
// end point's standing row. A hanging traverse with 4 stations gives 7 rows, so pair 3 keeps only
// its standing row (row 6) and no end-point pair follows.
int StationGridRowCount(const TFieldTraverse& Traverse)
{
    const int count = Traverse.GetStationCount();
    const bool hanging = Traverse.GetFieldTraverseType() == FieldTraverseHanging;
    return 2 * (hanging ? count - 1 : count) + 1;
}

// A pair at or past the station count selects the end point, so only there does Q differ from P.
// Example: with 3 stations, pair 3 gives P = end point and Q = aiming end point, while pair 1
// gives P = Q = station 1.
TStationRowPoints StationRowPoints(const TFieldTraverse& Traverse, int Pair)
{
    TStationRowPoints r;
    const bool end = Pair >= Traverse.GetStationCount();
    r.P = end ? Traverse.EndPoint.get() : Traverse.GetStation(Pair);
    r.Q = end ? Traverse.AimingEndPoint.get() : r.P;
    r.SP = SourceOf(r.P);
    r.SQ = SourceOf(r.Q);
    return r;
}

std::string StationCellText(const TFieldTraverse& Traverse, int Row, int Kind)
{
    if (Row < 0)
        return {};
    // Example: row 5 is pair 2's odd row (the leg into station 2), and row 4 is the same pair's
    // standing row.
    const TStationRowPoints r = StationRowPoints(Traverse, Row / 2);
    if (Row % 2 == 1)
        return LegRowText(*r.P, Kind);
    // A standing row lacking either source point shows nothing, which is what lets StandingRowText
    // dereference both.
    if (!r.SP || !r.SQ)
        return {};
    return StandingRowText(Traverse, r, Kind);
}

// Odd rows write leg values into P. Even rows write name and instrument height into S(Q), the
// angle into Q, and coordinates and corrections into S(P). This mirrors StationCellText, so a cell
// edits the value it shows.
void SetStationCell(TFieldTraverse& Traverse, int Row, int Kind, const TCellInput& Input)
{
    if (Row < 0)
        return;
    const TStationRowPoints r = StationRowPoints(Traverse, Row / 2);
    TTraversePoint& p = *r.P;
    if (Row % 2 == 1) {
        switch (Kind) {
        case ckLength: p.SetLengthText(Input.Text); break;
        case ckVertAngle: p.SetVertAngleText(Input.Text); break;
        case ckVaneHeight: p.SetVaneHeightText(Input.Text); break;
        case ckDirAngle: p.SetDirAngleText(Input.Text); break;
        case ckBackLength: p.SetBackLengthText(Input.Text); break;
        case ckBackVertAngle: p.SetBackVertAngleText(Input.Text); break;
        case ckBackVaneHeight: p.SetBackVaneHeightText(Input.Text); break;
        // Horizontal lengths take ValueOrNaN, so an empty editor unsets them. The correction,
        // height-difference and link fields below take Value, which is what an empty editor holds.
        case ckDl: p.SetMeasuredHorzLength(Input.ValueOrNaN); break;
        case ckBackDl: p.SetBackHorzLength(Input.ValueOrNaN); break;
        default: break;
        }
        return;
    }
    TTraversePoint& sp = *r.SP;
    TTraversePoint& sq = *r.SQ;
    switch (Kind) {
    case ckNumber: sq.SetNumber(Input.Text); break;
    case ckAngle: r.Q->SetHorzAngleText(Input.Text); break;
    case ckInstrumentHeight: sq.SetInstrumentHeightText(Input.Text); break;
    case ckFx: sp.Fx = Input.Value; break;
    case ckFy: sp.Fy = Input.Value; break;
    case ckFh: sp.Fh = Input.Value; break;
    case ckDh: sp.SetDH(Input.Value); break;
    case ckX: sp.SetXText(Input.Text); break;
    case ckY: sp.SetYText(Input.Text); break;
    case ckH: sp.SetHeightText(Input.Text); break;
    case ckLinkX: sp.CorrectedX = Input.Value; break;
    case ckLinkY: sp.CorrectedY = Input.Value; break;
    case ckLinkH: sp.CorrectedH = Input.Value; break;
    default: break;
    }
}

// The row's parity is not checked here; the kind alone picks the target point, relying on callers
// clearing only cells that exist on that row.
void ClearStationCell(TFieldTraverse& Traverse, int Row, int Kind)
{
    if (Row < 0)
        return;
    const TStationRowPoints r = StationRowPoints(Traverse, Row / 2);
    TTraversePoint& p = *r.P;
    TTraversePoint& sp = *r.SP;
    TTraversePoint& sq = *r.SQ;
    switch (Kind) {
    case ckNumber: sq.SetNumber(""); break;
    case ckAngle: r.Q->SetHorzAngle(NaN); break;
    case ckLength: p.SetLength(NaN); break;
    case ckVertAngle: p.SetVertAngle(NaN); break;
    case ckVaneHeight: p.SetVaneHeight(NaN); break;
    case ckDirAngle: p.SetDirAngle(NaN); break;
    // The back measurements are assigned NaN as fields, not through setters as the forward ones
    // are.
    case ckBackLength: p.BackLength = NaN; break;
    case ckBackVertAngle: p.BackVertAngle = NaN; break;
    case ckBackVaneHeight: p.BackVaneHeight = NaN; break;
    case ckInstrumentHeight: sq.SetInstrumentHeightText(""); break;
    case ckFx: sp.Fx = NaN; break;
    case ckFy: sp.Fy = NaN; break;
    case ckFh: sp.Fh = NaN; break;
    case ckX: sp.SetXText(""); break;
    case ckY: sp.SetYText(""); break;
    case ckH: sp.SetHeight(NaN); break;
    case ckLinkX: sp.CorrectedX = NaN; break;
    case ckLinkY: sp.CorrectedY = NaN; break;
    case ckLinkH: sp.CorrectedH = NaN; break;
    // Clearing the code marks it unknown (-1) and empties its description together.
    case ckType:
        sq.KindCode = -1;
        sq.KindDescription.clear();
        break;
    default: break;
    }
}

// ------------------------------------------------------ start and end grids

TTraversePoint* EndsRowPoint(const TFieldTraverse& Traverse, TEndsGrid Grid, int Row)
{
    // Only rows 0 and 1 exist. The start grid puts the aiming point above the standing point; the
    // end grid puts the standing end point above its aiming point.
    if (Row < 0 || Row > 1)
        return nullptr;
    if (Grid == TEndsGrid::Start)
        return Row == 0 ? Traverse.AimingBeginPoint.get() : Traverse.BeginPoint.get();
    return Row == 0 ? Traverse.EndPoint.get() : Traverse.AimingEndPoint.get();
}

// The aiming row is 0 in the start grid and 1 in the end grid, matching EndsRowPoint's order.
bool IsEndsAimingRow(TEndsGrid Grid, int Row) { return Row == (Grid == TEndsGrid::Start ? 0 : 1); }

std::string LinkCaption(const TTraversePoint& Point)
{
    const TTraversePoint* linked = Point.GetLinkedPoint();
    if (!linked)
        return {};
    // Example: linked point 12 in traverse A gives "12 (A)".
    return linked->GetDisplayName() + " (" + linked->Traverse->Name + ")";
}

std::string EndsPointName(const std::string& Role, const std::string& Number)
{
    // Example: number 7 gives the role followed by " [7]"; an empty number shows the role alone.
    return Number.empty() ? Role : Role + " [" + Number + "]";
}

std::string EndsCellText(const TFieldTraverse& Traverse, TEndsGrid Grid, int Row, int Column)
{
    TTraversePoint* point = EndsRowPoint(Traverse, Grid, Row);
    if (!point)
        return {};
    const bool aiming = IsEndsAimingRow(Grid, Row);
    switch (Column) {
    case EndsColumnNumber: return EndsPointName(aiming ? EndsAimingCaption : EndsStandingCaption, point->Number);
    case EndsColumnX: return point->GetXText();
    case EndsColumnY: return point->GetYText();
    case EndsColumnH: return point->GetHeightText();
    case EndsColumnDirAngle: {
        // Only aiming rows carry a direction angle, and a traverse without adjoining shows none on
        // its start grid.
        if (!aiming || (Grid == TEndsGrid::Start && Traverse.GetFieldTraverseType() == FieldTraverseWithoutAdjoining))
            return {};
        if (!point->GetLinkedPoint())
            return point->GetDirAngleText();
        // A linked aiming point shows the orientation the closure works
        // with: from the standing point to the aiming point, as both stand
        // through their links (the linked point's own direction is that of
        // the leg into it, in its own traverse).
        const bool start = Grid == TEndsGrid::Start;
        const double direction = start ? Traverse.BeginPoint->GetDirAngle() : Traverse.AimingEndPoint->GetDirAngle();
        if (IsUndefined(direction))
            return {};
        // The start grid reverses the begin point's direction by π, while the end grid shows the
        // aiming end point's direction as it is. Example: a begin direction of 0.5 rad shows 0.5 +
        // π ≈ 3.64 rad.
        return AngleText(static_cast<double>(NormalizeAngle(start ? direction + Pi : direction)));
    }
    case EndsColumnLink: return LinkCaption(*point);
    default: return {};
    }
}

TTraversePoint* SetEndsCell(TFieldTraverse& Traverse, TEndsGrid Grid, int Row, int Column, const std::string& Text)
{
    TTraversePoint* point = EndsRowPoint(Traverse, Grid, Row);
    if (!point)
        return nullptr;
    switch (Column) {
    case EndsColumnNumber: point->SetNumber(Text); break;
    case EndsColumnX: point->SetXText(Text); break;
    case EndsColumnY: point->SetYText(Text); break;
    case EndsColumnH: point->SetHeightText(Text); break;
    case EndsColumnDirAngle:
        // The standing row takes no direction angle: it writes nothing and returns nullptr. The
        // link column also falls to default with nullptr.
        if (!IsEndsAimingRow(Grid, Row))
            return nullptr;
        point->SetDirAngleText(Text);
        break;
    default: return nullptr;
    }
    return point;
}

void ClearEndsCell(TFieldTraverse& Traverse, TEndsGrid Grid, int Row, int Column)
{
    TTraversePoint* point = EndsRowPoint(Traverse, Grid, Row);
    if (!point)
        return;
    // Number and direction angle have no clear here; the link column unlinks by setting a null
    // linked point.
    switch (Column) {
    case EndsColumnX: point->SetXText(""); break;
    case EndsColumnY: point->SetYText(""); break;
    case EndsColumnH: point->SetHeightText(""); break;
    case EndsColumnLink: point->SetLinkedPoint(nullptr); break;
    default: break;
    }
}
