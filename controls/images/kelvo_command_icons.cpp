/*
 * Draws the program's command icons into one strip. DrawCommandIcons runs one group function after
 * another, and each icon is drawn in the square whose left edge Left derives from its image index.
 * The helpers here and in icon_strokes leave pen and brush colours set, so every icon sets the
 * colours it uses before it draws. No background is painted; the canvas must already hold the
 * strip's transparent colour and be wide enough for the highest index used.
 */
#include "controls/images/kelvo_command_icons.h"

#include "controls/images/icon_strokes.h"
#include "controls/images/kelvo_image_indices.h"

#include <array>
#include <initializer_list>

namespace {

// Shared colours keep icons of one kind alike; TraverseBlue and the station colours are the same
// values DrawTraverse uses for its course and known points.
const TColor Ink = RGB(32, 32, 32);
const TColor TraverseBlue = RGB(0, 0, 200);
const TColor PicketGreen = RGB(40, 170, 40);
const TColor PicketEdge = RGB(0, 64, 0);
const TColor StationRed = RGB(230, 40, 40);
const TColor StationEdge = RGB(128, 0, 0);

// For example, index 3 gives a left edge of 48.
int Left(int index) { return index * KelvoIconSize; }

// Right and bottom get one pixel more, so the circle covers the radius on both sides: radius 7 at
// (8, 8) gives the box 1 to 16.
void Dot(TCanvas& canvas, int x, TPoint at, int radius, TColor fill, TColor edge)
{
    canvas.Pen.Color = edge;
    canvas.Brush.Color = fill;
    canvas.Ellipse(x + at.X - radius, at.Y - radius, x + at.X + radius + 1, at.Y + radius + 1);
}

// Each picket is a 3 x 3 square centred on its point, filled by the brush with no outline.
void Pickets(TCanvas& canvas, int x, std::initializer_list<TPoint> points)
{
    canvas.Brush.Color = PicketGreen;
    for (const TPoint& p : points)
        canvas.FillRect({x + p.X - 1, p.Y - 1, x + p.X + 2, p.Y + 2});
}

// A 5 x 5 square centred on the point, outlined in StationEdge.
void StationSquare(TCanvas& canvas, int x, TPoint at)
{
    canvas.Pen.Color = StationEdge;
    canvas.Brush.Color = StationRed;
    canvas.Rectangle(x + at.X - 2, at.Y - 2, x + at.X + 3, at.Y + 3);
}

// The arrow of the mouse pointer with its tip at (X + DX, DY).
void Pointer(TCanvas& canvas, int x, int dx, int dy)
{
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clWhite;
    // For Pointer(canvas, x, 4, 2) the tip is at (4, 2) and the tail reaches y 14, inside the
    // square.
    const std::array<TPoint, 7> arrow {TPoint {x + dx, dy}, TPoint {x + dx, dy + 10}, TPoint {x + dx + 2, dy + 8},
        TPoint {x + dx + 4, dy + 12}, TPoint {x + dx + 6, dy + 11}, TPoint {x + dx + 4, dy + 7},
        TPoint {x + dx + 7, dy + 7}};
    canvas.Polygon(arrow);
}

// A magnifying glass, with a plus or a minus in its lens.
void Magnifier(TCanvas& canvas, int x, bool plus)
{
    // The handle is drawn first, so the lens drawn next covers its inner end.
    DrawPolyline(canvas, x, {{10, 10}, {14, 14}}, RGB(96, 64, 0), 3);
    canvas.Pen.Color = Ink;
    canvas.Brush.Color = RGB(220, 240, 255);
    canvas.Ellipse(x + 1, 1, x + 12, 12);
    canvas.Brush.Color = Ink;
    // The minus is a 5 x 1 bar at y 6; the plus adds a 1 x 5 bar crossing it at (6, 6).
    canvas.FillRect({x + 4, 6, x + 9, 7});
    if (plus)
        canvas.FillRect({x + 6, 4, x + 7, 9});
}

// An arrow turning round a circle, as drawn for a redraw.
void TurningArrow(TCanvas& canvas, int x, TColor color)
{
    canvas.Pen.Color = color;
    canvas.Pen.Width = 2;
    canvas.Brush.Style = bsClear;
    // An arc of the circle in the box (2, 2) to (14, 14), between the rays through (10, 1) and
    // (14, 4); the head drawn next sits at the top right of the circle.
    canvas.Arc(x + 2, 2, x + 14, 14, x + 10, 1, x + 14, 4);
    canvas.Brush.Style = bsSolid;
    // The width goes back to 1 before the head, so the head gets a thin outline.
    canvas.Pen.Width = 1;
    canvas.Brush.Color = color;
    canvas.Pen.Color = color;
    const std::array<TPoint, 3> head {TPoint {x + 10, 0}, TPoint {x + 15, 4}, TPoint {x + 9, 6}};
    canvas.Polygon(head);
}

void DrawModes(TCanvas& canvas)
{
    Magnifier(canvas, Left(kiModeZoomIn), true);
    Magnifier(canvas, Left(kiModeZoomOut), false);

    const int pan = Left(kiModePan);
    for (const auto& [dx, dy] : {std::array {1, 0}, std::array {-1, 0}, std::array {0, 1}, std::array {0, -1}})
        DrawArrow(canvas, pan + 8 - dx, 8 - dy, dx, dy, TraverseBlue);
    // The cross lines run from 1 to 15 through the centre (8, 8).
    canvas.Pen.Color = TraverseBlue;
    canvas.MoveTo(pan + 1, 8);
    canvas.LineTo(pan + 15, 8);
    canvas.MoveTo(pan + 8, 1);
    canvas.LineTo(pan + 8, 15);

    const int ruler = Left(kiModeMeasureDistance);
    canvas.Pen.Color = RGB(128, 96, 0);
    canvas.Brush.Color = RGB(250, 220, 110);
    canvas.Rectangle(ruler + 0, 5, ruler + 16, 11);
    canvas.Pen.Color = Ink;
    // Ticks at every second pixel from 2 to 14; every fourth one runs down to 9, the others to 7.
    for (int tick = 2; tick < 16; tick += 2) {
        canvas.MoveTo(ruler + tick, 5);
        canvas.LineTo(ruler + tick, tick % 4 == 0 ? 9 : 7);
    }

    const int area = Left(kiModeMeasureSquare);
    canvas.Pen.Color = RGB(0, 96, 0);
    canvas.Brush.Color = RGB(170, 230, 170);
    const std::array<TPoint, 5> field {TPoint {area + 1, 12}, TPoint {area + 3, 3}, TPoint {area + 11, 1},
        TPoint {area + 15, 9}, TPoint {area + 8, 15}};
    canvas.Polygon(field);
    // Two strokes of the same slope drawn over the field.
    DrawPolyline(canvas, area, {{4, 7}, {9, 12}}, RGB(0, 96, 0));
    DrawPolyline(canvas, area, {{6, 4}, {12, 10}}, RGB(0, 96, 0));

    const int info = Left(kiModeQuickInfo);
    Dot(canvas, info, {8, 8}, 7, RGB(0, 80, 200), RGB(0, 40, 120));
    canvas.Brush.Color = clWhite;
    // A white dot at y 3 to 5 over a bar from y 6 to 13.
    canvas.FillRect({info + 7, 3, info + 9, 5});
    canvas.FillRect({info + 7, 6, info + 9, 13});

    Pointer(canvas, Left(kiModeDefault), 4, 2);
}

void DrawBookCommands(TCanvas& canvas)
{
    const int book = Left(kiNewBook);
    DrawDocument(canvas, book);
    canvas.Pen.Color = RGB(200, 120, 0);
    canvas.Brush.Color = RGB(255, 220, 0);
    // A four-point diamond at the top right that overlaps the sheet's corner.
    const std::array<TPoint, 4> spark {
        TPoint {book + 12, 0}, TPoint {book + 15, 3}, TPoint {book + 12, 6}, TPoint {book + 9, 3}};
    canvas.Polygon(spark);

    // Adding and deleting share one course with only its start known, so the two icons differ only
    // in the plus or the cross drawn over their lower right.
    DrawTraverse(canvas, Left(kiAddTraverse), {{3, 11}, {6, 4}, {9, 8}, {13, 2}}, true, false);
    // With size 8, both bars of the plus span offsets 10 to 13 of the square.
    DrawPlus(canvas, Left(kiAddTraverse) + 8, 8, 8);
    DrawTraverse(canvas, Left(kiDeleteTraverse), {{3, 11}, {6, 4}, {9, 8}, {13, 2}}, true, false);
    DrawCross(canvas, Left(kiDeleteTraverse) + 9, 9, 6);
}

void DrawPlanSwitches(TCanvas& canvas)
{
    const int traverses = Left(kiDrawTraverses);
    DrawPolyline(canvas, traverses, {{1, 13}, {5, 5}, {10, 10}, {14, 3}}, TraverseBlue);
    // The dots are drawn after the line, so their white centres cover its corners; these points
    // must stay the same as the course above.
    for (const TPoint& p : {TPoint {1, 13}, TPoint {5, 5}, TPoint {10, 10}, TPoint {14, 3}})
        Dot(canvas, traverses, p, 1, clWhite, TraverseBlue);

    const int all = Left(kiDrawAllTraverses);
    DrawPolyline(canvas, all, {{1, 9}, {5, 2}, {10, 6}, {14, 1}}, RGB(0, 150, 0));
    DrawPolyline(canvas, all, {{1, 14}, {5, 8}, {10, 12}, {14, 7}}, TraverseBlue);

    const int pickets = Left(kiDrawSurveyPoints);
    StationSquare(canvas, pickets, {4, 12});
    // One station square with four pickets, against the nine pickets alone in the next icon.
    Pickets(canvas, pickets, {{3, 3}, {9, 2}, {13, 6}, {12, 12}});

    Pickets(canvas, Left(kiDrawAllSurveyPoints),
        {{2, 2}, {7, 3}, {13, 2}, {3, 8}, {9, 8}, {14, 9}, {2, 14}, {8, 13}, {13, 14}});

    const int names = Left(kiDrawPointNames);
    Dot(canvas, names, {3, 12}, 2, PicketGreen, PicketEdge);
    // Two strokes meeting at the top, with a crossbar, beside a picket dot.
    DrawPolyline(canvas, names, {{6, 14}, {10, 2}, {14, 14}}, Ink, 2);
    DrawPolyline(canvas, names, {{8, 9}, {12, 9}}, Ink);

    const int lengths = Left(kiDrawLengths);
    DrawPolyline(canvas, lengths, {{2, 13}, {14, 13}}, TraverseBlue);
    Dot(canvas, lengths, {2, 13}, 1, clWhite, TraverseBlue);
    Dot(canvas, lengths, {14, 13}, 1, clWhite, TraverseBlue);
    // Above the blue segment, a measuring line at y 5 between end ticks at x 2 and 14, with an
    // arrowhead at each end.
    DrawPolyline(canvas, lengths, {{2, 2}, {2, 9}}, Ink);
    DrawPolyline(canvas, lengths, {{14, 2}, {14, 9}}, Ink);
    DrawPolyline(canvas, lengths, {{2, 5}, {14, 5}}, Ink);
    DrawPolyline(canvas, lengths, {{5, 2}, {2, 5}, {5, 8}}, Ink);
    DrawPolyline(canvas, lengths, {{11, 2}, {14, 5}, {11, 8}}, Ink);

    TurningArrow(canvas, Left(kiAutoRedraw), TraverseBlue);
    // The automatic redraw differs from the plain redraw by its colour and the station dot at the
    // centre.
    Dot(canvas, Left(kiAutoRedraw), {8, 8}, 2, StationRed, StationEdge);
    TurningArrow(canvas, Left(kiRedraw), RGB(0, 140, 0));
}

void DrawWindowCommands(TCanvas& canvas)
{
    const int back = Left(kiPreviousView);
    // Two pixels wide: a path up from (14, 13) and then left to (3, 8), where the head's two
    // strokes meet.
    DrawPolyline(canvas, back, {{14, 13}, {14, 8}, {3, 8}}, TraverseBlue, 2);
    DrawPolyline(canvas, back, {{7, 4}, {3, 8}, {7, 12}}, TraverseBlue, 2);

    const int docking = Left(kiWindowDocking);
    canvas.Pen.Color = Ink;
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(docking + 1, 2, docking + 15, 14);
    canvas.Brush.Color = RGB(0, 0, 128);
    // A dark title band across the top of the frame and a grey pane along its right side.
    canvas.FillRect({docking + 2, 3, docking + 14, 5});
    canvas.Brush.Color = RGB(160, 160, 160);
    canvas.FillRect({docking + 10, 5, docking + 14, 13});

    const int mapPoint = Left(kiPointFromMap);
    // A clear brush leaves the circle unfilled; the brush is made solid again after it.
    canvas.Brush.Style = bsClear;
    canvas.Pen.Color = StationEdge;
    canvas.Ellipse(mapPoint + 3, 3, mapPoint + 14, 14);
    canvas.Brush.Style = bsSolid;
    // The four ticks stop short of the centre, leaving a gap where the red square from 7 to 10
    // sits.
    DrawPolyline(canvas, mapPoint, {{8, 0}, {8, 6}}, StationEdge);
    DrawPolyline(canvas, mapPoint, {{8, 11}, {8, 16}}, StationEdge);
    DrawPolyline(canvas, mapPoint, {{1, 8}, {6, 8}}, StationEdge);
    DrawPolyline(canvas, mapPoint, {{11, 8}, {16, 8}}, StationEdge);
    canvas.Brush.Color = StationRed;
    canvas.FillRect({mapPoint + 7, 7, mapPoint + 10, 10});

    const int rows = Left(kiRowSelection);
    canvas.Pen.Color = RGB(96, 96, 96);
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(rows + 1, 1, rows + 15, 15);
    canvas.Brush.Color = RGB(0, 0, 128);
    // A dark band from y 6 to 10, with grey lines along both of its edges.
    canvas.FillRect({rows + 2, 6, rows + 14, 10});
    canvas.Pen.Color = RGB(160, 160, 160);
    for (const int y : {5, 10}) {
        canvas.MoveTo(rows + 2, y);
        canvas.LineTo(rows + 14, y);
    }
    // The vertical line is drawn above and below the band, so it never crosses it.
    canvas.MoveTo(rows + 5, 2);
    canvas.LineTo(rows + 5, 6);
    canvas.MoveTo(rows + 5, 10);
    canvas.LineTo(rows + 5, 14);
}

void DrawSurveyCommands(TCanvas& canvas)
{
    const int place = Left(kiPlaceSurveyPoints);
    canvas.Pen.Color = RGB(0, 96, 0);
    canvas.Brush.Color = RGB(210, 240, 200);
    canvas.Rectangle(place + 1, 9, place + 15, 15);
    Pickets(canvas, place, {{4, 12}, {12, 12}});
    // For dx 0, dy 1 the shaft runs from (8, 0) down to y 11, and the barbs start at (5, 7) and
    // (11, 7) and meet at the tip (8, 10).
    DrawArrow(canvas, place + 8, 0, 0, 1, TraverseBlue);

    // The squares are drawn after the lines, so they cover the lines' ends; each track icon lists
    // its points for both and must keep them the same.
    const auto squares = [&canvas](int x, std::initializer_list<TPoint> points) {
        for (const TPoint& p : points)
            StationSquare(canvas, x, p);
    };
    DrawPolyline(canvas, Left(kiTrackLine), {{3, 12}, {13, 4}}, Ink);
    squares(Left(kiTrackLine), {{3, 12}, {13, 4}});
    DrawPolyline(canvas, Left(kiTrackPolyline), {{2, 12}, {5, 4}, {10, 10}, {14, 3}}, Ink);
    squares(Left(kiTrackPolyline), {{2, 12}, {5, 4}, {10, 10}, {14, 3}});
    DrawPolyline(canvas, Left(kiTrackLines), {{2, 7}, {7, 2}}, Ink);
    // Two separate segments, unlike the joined path of the polyline icon.
    DrawPolyline(canvas, Left(kiTrackLines), {{8, 14}, {14, 8}}, Ink);
    squares(Left(kiTrackLines), {{2, 7}, {7, 2}, {8, 14}, {14, 8}});

    const int polygon = Left(kiTrackPolygon);
    canvas.Pen.Color = Ink;
    canvas.Brush.Color = RGB(255, 240, 150);
    const std::array<TPoint, 4> figure {
        TPoint {polygon + 2, 12}, TPoint {polygon + 4, 3}, TPoint {polygon + 13, 2}, TPoint {polygon + 13, 13}};
    canvas.Polygon(figure);
    // Station squares on the four corners of the filled figure.
    squares(polygon, {{2, 12}, {4, 3}, {13, 2}, {13, 13}});

    const int onPlan = Left(kiPointsFromPlan);
    Dot(canvas, onPlan, {3, 3}, 2, PicketGreen, PicketEdge);
    // The pointer's tip at (6, 3) lies next to the picket dot.
    Pointer(canvas, onPlan, 6, 3);

    const int figurePoints = Left(kiPointsFromFigure);
    canvas.Pen.Color = RGB(0, 0, 160);
    // A dotted pen and a clear brush give an unfilled, dotted frame; both styles are put back to
    // solid straight after.
    canvas.Pen.Style = psDot;
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(figurePoints + 2, 2, figurePoints + 14, 14);
    canvas.Pen.Style = psSolid;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = Ink;
    // Dark 3 x 3 squares on the frame's four corners, from offsets 1 and 12, with one picket in
    // the middle.
    for (const TPoint& p : {TPoint {1, 1}, TPoint {12, 1}, TPoint {1, 12}, TPoint {12, 12}})
        canvas.FillRect({figurePoints + p.X, p.Y, figurePoints + p.X + 3, p.Y + 3});
    Pickets(canvas, figurePoints, {{8, 8}});
}

// A plug: its body with two pins and the cord.
void DrawPlugin(TCanvas& canvas)
{
    const int plug = Left(kiPlugin);
    // The cord is drawn first, so the body covers its upper end; the two grey pins come after the
    // body.
    DrawPolyline(canvas, plug, {{1, 15}, {4, 12}}, Ink, 2);
    canvas.Pen.Color = Ink;
    canvas.Brush.Color = RGB(90, 160, 220);
    const std::array<TPoint, 4> body{TPoint{plug + 3, 9}, TPoint{plug + 9, 3}, TPoint{plug + 13, 7},
                                     TPoint{plug + 7, 13}};
    canvas.Polygon(body);
    DrawPolyline(canvas, plug, {{10, 4}, {13, 1}}, RGB(128, 128, 128), 2);
    DrawPolyline(canvas, plug, {{12, 6}, {15, 3}}, RGB(128, 128, 128), 2);
}

void DrawProfileAxes(TCanvas& canvas)
{
    const int along = Left(kiProfileAlongTraverse);
    // A brown line two pixels wide above a blue base line at y 14, which has dots at its ends and
    // middle.
    DrawPolyline(canvas, along, {{1, 7}, {5, 3}, {9, 6}, {15, 2}}, RGB(140, 70, 0), 2);
    DrawPolyline(canvas, along, {{1, 14}, {15, 14}}, TraverseBlue);
    for (const TPoint& p : {TPoint {1, 14}, TPoint {8, 14}, TPoint {15, 14}})
        Dot(canvas, along, p, 1, clWhite, TraverseBlue);

    const int drawn = Left(kiProfileFromPlan);
    // The red stroke ends at (9, 6), the point where the pencil's polygon begins.
    DrawPolyline(canvas, drawn, {{1, 14}, {9, 6}}, RGB(200, 0, 0), 2);
    canvas.Pen.Color = RGB(128, 96, 0);
    canvas.Brush.Color = RGB(250, 200, 60);
    const std::array<TPoint, 4> pencil {
        TPoint {drawn + 9, 6}, TPoint {drawn + 14, 1}, TPoint {drawn + 15, 2}, TPoint {drawn + 10, 7}};
    canvas.Polygon(pencil);
}

} // namespace

// The groups draw into separate squares, so their order is free as long as no two indices name the
// same square.
void DrawCommandIcons(TCanvas& canvas)
{
    DrawModes(canvas);
    DrawBookCommands(canvas);
    DrawPlanSwitches(canvas);
    DrawWindowCommands(canvas);
    DrawSurveyCommands(canvas);
    DrawProfileAxes(canvas);
    DrawPlugin(canvas);
}
