/*
 * Paints the book onto a canvas in one pass, through a short-lived painter that holds the canvas,
 * the drawing's inputs and the standing point found once from the active station. Draw walks the
 * traverses back to front, and each one draws its surveys, additional points, stations and begin
 * and end sides as the switches allow. The current traverse then gets its adjusted course and the
 * standing mark on top. Every model point goes through Project, so a point with a NaN coordinate
 * or no device place is skipped. Pen, brush and font are shared canvas state, so each helper sets
 * what it needs before it draws.
 */
#include "editor/plan_profile/book_drawing.h"

#include "foundation/numbers/values.h"
#include "platform/drawing/canvas.h"
#include "platform/drawing/gdi_state.h"
#include "survey/additional_point.h"
#include "survey/book_dependents.h"
#include "survey/field_traverse.h"
#include "survey/geodesy_book.h"
#include "survey/survey.h"

#include <cmath>
#include <string>

namespace {

class TBookPainter {
public:
    TBookPainter(TCanvas& Canvas, const TBookDrawing& Drawing)
        : C(Canvas), D(Drawing), Standing(StandingPointOf(Drawing.ActiveStation))
    {
    }

    void Draw();

private:
    // A dynamic_cast of a null station yields null too, so a drawing with no active station, or
    // with one that is no TCustomSurveyPoint, has no standing point.
    static TCustomGeoPoint* StandingPointOf(TCustomGeoPoint* Station)
    {
        const auto* point = dynamic_cast<const TCustomSurveyPoint*>(Station);
        return point ? point->GetSourceStation() : nullptr;
    }

    // NaN coordinates are rejected before ToDevice is asked, so the callbacks never see them;
    // Device holds a value only when true is returned.
    bool Project(const TModelPoint& P, TPoint& Device) const
    {
        return !std::isnan(P.X) && !std::isnan(P.Y) && D.ToDevice(P, Device);
    }

    void Pen(TColor Color, int Width, TPenStyle Style)
    {
        C.Pen.Color = Color;
        C.Pen.Width = Width;
        C.Pen.Style = Style;
    }
    void Fill(TColor Color)
    {
        C.Brush.Color = Color;
        C.Brush.Style = bsSolid;
    }
    void Hollow() { C.Brush.Style = bsClear; }
    // The circle from (P - Before) to (P + After).
    void Circle(TPoint P, int Before, int After) { C.Ellipse(P.X - Before, P.Y - Before, P.X + After, P.Y + After); }
    void Line(TPoint A, TPoint B)
    {
        C.MoveTo(A.X, A.Y);
        C.LineTo(B.X, B.Y);
    }
    // A label beside a point at P, on a transparent background. Straight
    // through the context: the canvas's TextOut would also measure the text
    // to move the pen, which nothing here uses.
    void Label(TPoint P, const std::string& Text, bool Bold)
    {
        C.Font.Style = Bold ? fsBold : 0;
        Hollow();
        C.RequireBrush();
        // The text sits 5 pixels right of the point, with its top-left corner there because Draw
        // sets TA_LEFT | TA_TOP on the context.
        C.RequireFont().TextOut(P.X + 5, P.Y, Text);
    }

    void DrawTraverse(TFieldTraverse& T);
    void DrawStations(TFieldTraverse& T);
    void DrawSurvey(TSurvey& S);
    void DrawAdditionalPoint(TAdditionalPoint& P);
    void DrawAiming(TFieldTraverse& T, TTraversePoint& S, TTraversePoint& A);
    void DrawStandingPoint(TTraversePoint& P, std::string Text);
    void DrawAdjustedCourse(TFieldTraverse& T);
    void DrawActiveStanding();

    TCanvas& C;
    const TBookDrawing& D;
    TCustomGeoPoint* Standing;  // the standing point of the stations grid's current row
};

void TBookPainter::Draw()
{
    // Returns before touching the canvas when there is no current traverse.
    TFieldTraverse* current = D.CurrentTraverse;
    if (!current)
        return;
    // The scope object lives until Draw returns, so every helper below runs inside it.
    const TDependentsScope dependents(D.Book);
    // The alignment is set on the device context itself, because Label writes through the context
    // rather than through the canvas.
    SetTextAlign(C.GetHandle(), TA_LEFT | TA_TOP);
    Pen(D.Colors.SurveyPoint, 1, psSolid);
    C.Font.Name = "Arial";
    C.Font.SetSize(8);
    C.Font.Style = 0;

    const auto& traverses = D.Book->FieldTraverses;
    // Reverse order, so the book's first traverse is painted last, on top of the others.
    for (auto t = traverses.rbegin(); t != traverses.rend(); ++t) {
        TFieldTraverse& traverse = **t;
        // Without AllTraverses only the current traverse is drawn; hidden traverses and traverses
        // without stations are always skipped.
        if ((!D.Switches.AllTraverses && &traverse != current) || !traverse.Visible || traverse.Stations.empty())
            continue;
        DrawTraverse(traverse);
    }
    // A hidden current traverse shows nothing, not even its marks.
    if (!current->Visible)
        return;
    // The adjusted course and the standing mark come after all the traverses, so they lie over
    // them.
    if (D.Switches.Traverses)
        DrawAdjustedCourse(*current);
    DrawActiveStanding();
}

void TBookPainter::DrawTraverse(TFieldTraverse& T)
{
    // Survey and additional points go first, so the traverse lines and marks are drawn over them;
    // with the Traverses switch off, only these points are drawn.
    if (D.Switches.SurveyPoints) {
        // This font colour holds for every survey and additional point label below, because
        // neither helper changes it.
        C.Font.Color = D.Colors.SurveyPoint;
        C.Pen.Color = D.Colors.SurveyPoint;
        // Without AllSurveyPoints only the current survey is drawn; the reverse order puts the
        // first survey on top.
        for (auto s = T.Surveys.rbegin(); s != T.Surveys.rend(); ++s)
            if ((*s)->Visible && (D.Switches.AllSurveyPoints || s->get() == D.CurrentSurvey))
                DrawSurvey(**s);
        for (const auto& point : T.AdditionalPoints)
            DrawAdditionalPoint(*point);
    }
    if (!D.Switches.Traverses)
        return;
    DrawStations(T);
    DrawAiming(T, *T.BeginPoint, *T.AimingBeginPoint);
    DrawStandingPoint(*T.BeginPoint, D.Label(*T.BeginPoint));
    // A locked traverse draws no end side of its own.
    if (T.GetFieldTraverseType() != FieldTraverseLocked) {
        DrawAiming(T, *T.EndPoint, *T.AimingEndPoint);
        DrawStandingPoint(*T.EndPoint, D.Label(*T.EndPoint));
    }
}

void TBookPainter::DrawStations(TFieldTraverse& T)
{
    const size_t count = T.Stations.size();
    const bool hanging = T.GetFieldTraverseType() == FieldTraverseHanging;
    for (size_t i = 0; i < count; ++i) {
        TTraversePoint& station = *T.Stations[i];
        const bool last = i + 1 == count;
        // Pen, brush and font are set again for each station, because the previous pass left width
        // 1 and a white brush.
        Pen(T.Color, T.LineWidth, psSolid);
        Hollow();
        C.Font.Color = T.Color;
        TPoint at;
        if (!Project(station.GetCalcPosition(), at))
            continue;
        // The last station of a hanging traverse gets no line from its source.
        if (!(last && hanging))
            if (TCustomGeoPoint* source = station.GetSourceStation()) {
                TPoint from;
                if (Project(source->GetCalcPosition(), from))
                    Line(from, at);
            }
        // The last station gets no mark, and under AllTraverses a linked station is not marked
        // here, as in DrawStandingPoint.
        if (last || (station.GetLinkedPoint() && D.Switches.AllTraverses))
            continue;
        Label(at, D.Label(station), &station == Standing);
        Fill(clWhite);
        C.Pen.Width = 1;
        // Circle(at, 3, 4) spans at.X - 3 to at.X + 4 with the far edge exclusive, which makes a
        // 7-pixel circle centred on the point.
        Circle(at, 3, 4);
    }
}

void TBookPainter::DrawSurvey(TSurvey& S)
{
    TPoint origin;
    bool oriented = false;
    // The origin is projected only with the Lines switch on; otherwise oriented stays false, and
    // the triangle, the rays and the origin circle are all dropped.
    if (D.Switches.Lines)
        if (TCustomGeoPoint* from = S.GetFromStation())
            oriented = Project({from->GetCorrectedX(), from->GetCorrectedY()}, origin);

    Pen(D.Colors.SurveyLines, 1, psSolid);
    if (oriented) {
        Hollow();
        // A triangle about the origin, with its apex 8 pixels up and a base 12 pixels wide, 5
        // pixels down.
        const TPoint triangle[] = {{origin.X, origin.Y - 8}, {origin.X + 6, origin.Y + 5}, {origin.X - 6, origin.Y + 5}};
        C.Polygon(triangle);
    }
    const bool current = &S == D.CurrentSurvey;
    const int count = S.GetSurveyPointCount();
    for (int i = 0; i < count; ++i) {
        TSurveyPoint& point = *S.SurveyPoints[i];
        TPoint at;
        if (!Project(point.GetPosition(), at))
            continue;
        if (oriented) {
            // The pen is set to dotted for each ray, because the point circle below leaves it
            // solid.
            Pen(D.Colors.SurveyLines, 1, psDot);
            Line(origin, at);
        }
        if (D.Switches.Labels)
            Label(at, D.Label(point), current && i == D.SurveyPointRow);
        Pen(D.Colors.SurveyPoint, 1, psSolid);
        Fill(clWhite);
        Circle(at, 3, 4);
    }
    // The origin circle comes after the points, so it lies over the rays; it is hollow, so the
    // triangle stays visible.
    if (oriented) {
        Pen(D.Colors.Traverse, 1, psSolid);
        Hollow();
        Circle(origin, 3, 4);
    }
    // The row is range-checked because the grid row can be -1 or beyond this survey's points;
    // Circle(at, 4, 5) lays a filled 9-pixel disc over the point's white circle.
    if (current && D.SurveyPointRow >= 0 && D.SurveyPointRow < count) {
        TPoint at;
        if (Project(S.SurveyPoints[D.SurveyPointRow]->GetPosition(), at)) {
            Pen(D.Colors.SurveyPoint, 1, psSolid);
            Fill(D.Colors.SurveyPoint);
            Circle(at, 4, 5);
        }
    }
}

void TBookPainter::DrawAdditionalPoint(TAdditionalPoint& P)
{
    TPoint at;
    if (!Project(P.GetPosition(), at))
        return;
    // The selected point gets a bold label and a fill in the point colour; the inner circle from
    // -1 to +2 adds a dot to each point.
    const bool selected = &P == D.SelectedAdditionalPoint;
    if (D.Switches.Labels)
        Label(at, D.Label(P), selected);
    Pen(D.Colors.SurveyPoint, 1, psSolid);
    Fill(selected ? D.Colors.SurveyPoint : clWhite);
    Circle(at, 3, 4);
    Circle(at, 1, 2);
}

// Draws the dash-dot-dot line from a standing point to its aiming. With IsAimingDirAngle the
// aiming is a stub, StubLength long, along the direction angle, with X taking the cosine and Y the
// sine; only the line is drawn then, with no square or label.
void TBookPainter::DrawAiming(TFieldTraverse& T, TTraversePoint& S, TTraversePoint& A)
{
    if (T.GetFieldTraverseType() == FieldTraverseWithoutAdjoining)
        return;
    const TModelPoint s = S.GetCalcPosition();
    TPoint standing;
    const bool standingShown = Project(s, standing);
    TPoint aiming;
    if (!T.IsAimingDirAngle) {
        if (!Project(A.GetCalcPosition(), aiming))
            return;
    } else {
        const double direction = A.GetDirAngle();
        // A direction stub starts from the standing point, so it needs that point on screen.
        if (!standingShown || IsUndefined(direction))
            return;
        const TModelPoint stub{s.X + std::cos(direction) * D.StubLength, s.Y + std::sin(direction) * D.StubLength};
        if (!Project(stub, aiming))
            return;
    }
    C.Pen.Color = T.Color;
    // When only the aiming point projects, its square and label are still drawn, without the line.
    if (standingShown) {
        C.Pen.Width = 1;
        C.Pen.Style = psDashDotDot;
        Line(standing, aiming);
    }
    if (T.IsAimingDirAngle)
        return;
    C.Pen.Style = psSolid;
    Fill(clWhite);
    // A 5-pixel square, from -2 to +3 with the far edges exclusive.
    C.Rectangle(aiming.X - 2, aiming.Y - 2, aiming.X + 3, aiming.Y + 3);
    Label(aiming, D.Label(A), false);
}

// Text is taken by value because it may be replaced below.
void TBookPainter::DrawStandingPoint(TTraversePoint& P, std::string Text)
{
    if (P.GetLinkedPoint() && D.Switches.AllTraverses)
        return;  // the linked traverse draws the point
    TPoint at;
    if (!Project(P.GetCalcPosition(), at))
        return;
    // When the label is just the point's own display name, the link end's display name is shown
    // instead.
    if (Text == P.GetDisplayName())
        Text = P.GetLinkEnd()->GetDisplayName();
    Label(at, Text, &P == Standing);
    C.Pen.Width = 1;
    C.Pen.Style = psSolid;
    Fill(clWhite);
    Circle(at, 3, 4);
    // Two diagonals cross the circle, and they reach one pixel past its 7-pixel span.
    Line({at.X - 3, at.Y - 3}, {at.X + 4, at.Y + 4});
    Line({at.X + 3, at.Y - 3}, {at.X - 4, at.Y + 4});
}

void TBookPainter::DrawAdjustedCourse(TFieldTraverse& T)
{
    // Draws a polyline from the begin point's computed position through each station's corrected
    // position. It stops at the first station that does not project, and the last station gets no
    // circle.
    TPoint previous;
    if (!Project(T.BeginPoint->GetCalcPosition(), previous))
        return;
    Pen(D.Colors.CorrectTraverse, 1, psSolid);
    Hollow();
    const size_t count = T.Stations.size();
    for (size_t i = 0; i < count; ++i) {
        TTraversePoint& station = *T.Stations[i];
        TPoint at;
        if (!Project({station.GetCorrectedX(), station.GetCorrectedY()}, at))
            break;
        Line(previous, at);
        if (i + 1 < count)
            Circle(at, 2, 3);
        previous = at;
    }
}

void TBookPainter::DrawActiveStanding()
{
    TPoint at;
    // Draws nothing without a standing point; otherwise a 9-pixel disc in the current traverse's
    // colour covers the standing point's mark.
    if (!Standing || !Project(Standing->GetCalcPosition(), at))
        return;
    Pen(D.CurrentTraverse->Color, 1, psSolid);
    Fill(D.CurrentTraverse->Color);
    Circle(at, 4, 5);
}

} // namespace

// The painter lives only for this call, so no canvas or drawing reference outlives it.
void DrawBook(TCanvas& Canvas, const TBookDrawing& Drawing) { TBookPainter(Canvas, Drawing).Draw(); }
