/*
 * Builds every cursor picture in code from a table of recipes: each named cursor combines a base
 * shape, an optional mark inside the shape's badge box and an optional corner mark.
 * LoadCursorPicture strips the "CURSOR_" prefix, finds the recipe by name, and Draw paints it onto
 * a new transparent 32 x 32 image. DrawShape paints the shape, returns the hot spot and sets the
 * badge rectangle; DrawMark then scales a mark drawn in 12 x 12 units into that rectangle. Stroke
 * and Fill put a white halo under every line and area, so the picture shows on dark and light
 * backgrounds alike.
 */
#include "foundation/cursors/cursor_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cmath>
#include <numbers>

namespace {

// Side of the square image in pixels. Every coordinate in DrawShape, and the corner box in Draw,
// assumes this size, so changing it means redrawing the shapes.
constexpr int PictureSize = 32;

// The base shape of a group of cursors.
enum class TShape {
    Arrow,       // the pointer: selecting and commands on objects
    Cross,       // a cross-hair: placing and measuring
    Clip,        // a cross-hair with a crop corner: clipping regions
    Hand,        // an open hand: panning
    Grip,        // a closed hand: panning in progress
    Magnifier,   // zooming
    Rotate,      // a circular arrow
    Move,        // four arrows
    DoubleArrow, // resizing; the argument is the direction in degrees
    Shear,       // a parallelogram
    BigArrow,    // a broad arrow; the argument is its direction in degrees
    Scissors,    // cutting figures
    Tool,        // a handle whose head (the mark) is the painting tool
    Aim,         // a ring sight
    IBeam,       // text
    Blank,       // nothing at all
    Dot,         // a single small dot
};

// The small mark that tells the cursors of one shape apart.
enum class TMark {
    None, Plus, Minus, Xor, Check, Accept, Delete, Star, Link, Rect, FillRect, DashRect,
    Next, Layers, Copy, PlusBox, Info, Hint, Ruler, Area, Angle, Picket, Network, Turn,
    Flag, Film, Play, Triangles, FillTriangle, PointXyz, Derrick, Sheet, Tree, BarAbove,
    BarBelow, Eye, Lock, Unlock, Gear, Brush, Brushes, Switch, Bolt, Table, Line, Node,
    Segment, Point, Multipoint, Polyline, Circle, FillCircle, Ellipse, FillEllipse,
    Polygon, FillPolygon, Nodes, MoveArrows, Dot, Side, ShearArrow, Digit, Crossing,
    Adjust, Bucket, Nib, Spray, Drop, Eraser, Finger, Blades, Smudge, Stamp,
};

// One named cursor. ShapeArg is read only by DoubleArrow and BigArrow, as a rotation in degrees.
// MarkArg is read only by Side, ShearArrow and Digit, as an index into SidePositions, ShearArrows
// or DigitLit. The defaulted members let a table entry stop after the last field it needs.
struct TRecipe {
    const char* Name;
    TShape Shape;
    int ShapeArg = 0;
    TMark Mark = TMark::None;
    int MarkArg = 0;
    // The corner mark is drawn with argument 0 in a 10 x 10 box at the top right, after the shape
    // and the main mark, so it lies over both.
    TMark Corner = TMark::None;  // a second mark in the top-right corner
};

// Sides of a rotation handle, in the order of the ROTATE_... cursors.
constexpr QPointF SidePositions[] = {
    {6, 10.5}, {6, 1.5}, {1.5, 6}, {1.5, 1.5}, {1.5, 10.5}, {10.5, 6}, {10.5, 1.5}, {10.5, 10.5},
};

// Edge and direction of a shear arrow, in the order of the SHEAR_... cursors:
// start and end of the arrow along the edge of the square.
constexpr QLineF ShearArrows[] = {
    {9.5, 2.5, 1, 2.5},   {2.5, 2.5, 11, 2.5},  {9.5, 9.5, 1, 9.5},   {2.5, 9.5, 11, 9.5},
    {2.5, 9.5, 2.5, 1},   {2.5, 2.5, 2.5, 11},  {9.5, 9.5, 9.5, 1},   {9.5, 2.5, 9.5, 11},
};

// Segments a..g of a seven-segment digit, and the segments each digit lights.
constexpr QLineF DigitSegments[] = {
    {3, 1, 9, 1}, {9, 1, 9, 6}, {9, 6, 9, 11}, {3, 11, 9, 11}, {3, 6, 3, 11}, {3, 1, 3, 6}, {3, 6, 9, 6},
};
// The index is the digit; each letter picks a segment by its distance from 'a' in DigitSegments.
// NUMBER7 (MarkArg 7) reads "abc" and strokes segments 0, 1 and 2: the top bar and both right-hand
// uprights.
constexpr const char* DigitLit[] = {"", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};

// Palette shared by all shapes and marks. Paper is the halo colour of Stroke and Fill and the fill
// of most shape bodies, so the black outline always sits on white.
const QColor Ink(Qt::black);
const QColor Paper(Qt::white);
const QColor Shade(96, 96, 96);
const QColor Green(0, 140, 0);
const QColor Red(200, 0, 0);
const QColor Gold(230, 180, 0);
const QColor Blue(0, 90, 200);

// A line drawing with a white halo, visible on any background.
void Stroke(QPainter& p, const QPainterPath& path, const QColor& color = Ink,
            Qt::PenStyle style = Qt::SolidLine, double width = 1.2)
{
    // The halo is the same path stroked 2 units wider in white first; the coloured pen then covers
    // its middle and leaves a 1-unit white rim on each side. For the default width 1.2 that is a
    // 3.2-wide white line under a 1.2-wide one.
    p.strokePath(path, QPen(Paper, width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(path, QPen(color, width, style, Qt::RoundCap, Qt::RoundJoin));
}

// A filled area with a black outline and a white halo.
void Fill(QPainter& p, const QPainterPath& path, const QColor& color = Ink)
{
    // Order matters: the 3-unit white halo goes down first, the fill then covers its inner half,
    // and the 1-unit black outline comes last on the boundary, so 1 unit of white shows beyond the
    // outline.
    p.strokePath(path, QPen(Paper, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.fillPath(path, color);
    p.strokePath(path, QPen(Ink, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Outlines drawn together. QPainterPath's own + forms the union of areas,
// which would lose open lines; this one keeps every outline as it is.
struct TPath {
    QPainterPath Path;
    // The conversion lets a TPath go wherever Stroke, Fill or QPainter expect a QPainterPath, and
    // lets a TPath be the right-hand operand of +.
    operator const QPainterPath&() const { return Path; }
};

// Takes the left side by value, appends the right path as further subpaths and returns the copy. A
// chain such as Polyline(a) + Polyline(b) + Ellipse(...) therefore builds one path and leaves each
// operand untouched; Gear and Digit grow a path by assigning the result back inside a loop.
TPath operator+(TPath a, const QPainterPath& b)
{
    a.Path.addPath(b);
    return a;
}

// The first point opens the path with moveTo and each following point adds a straight segment.
// With closed set, the last point is joined back to the first, so Fill gets an outline with no
// gap.
TPath Polyline(std::initializer_list<QPointF> points, bool closed = false)
{
    TPath result;
    QPainterPath& path = result.Path;
    path.moveTo(*points.begin());
    for (auto it = points.begin() + 1; it != points.end(); ++it)
        path.lineTo(*it);
    if (closed)
        path.closeSubpath();
    return result;
}

// An axis-aligned rectangle with top-left corner (x, y), wrapped so that it can join a + chain.
TPath Rect(double x, double y, double w, double h)
{
    TPath result;
    result.Path.addRect(x, y, w, h);
    return result;
}

// An ellipse given by its centre and radii, wrapped for + chains; equal radii give a circle.
TPath Ellipse(QPointF centre, double rx, double ry)
{
    TPath result;
    result.Path.addEllipse(centre, rx, ry);
    return result;
}

// A filled triangular head at Tip pointing along Direction (any length).
void ArrowHead(QPainter& p, QPointF tip, QPointF direction, double size)
{
    // Direction is normalised and then scaled to size, so only its angle counts. d runs from the
    // base back to the tip, and n is perpendicular to it at 0.7 of its length. For
    // SHEAR_BOTTOM_LEFT the tip is (1, 9.5), the direction (-8.5, 0) and the size 3, so d = (-3,
    // 0) and n = (0, -2.1), giving the triangle (1, 9.5), (4, 7.4), (4, 11.6).
    const double len = std::hypot(direction.x(), direction.y());
    const QPointF d = direction / len * size;
    const QPointF n(-d.y() * 0.7, d.x() * 0.7);
    Fill(p, Polyline({tip, tip - d + n, tip - d - n}, true));
}

// Node handles: a filled 2.6 x 2.6 square centred on each point, used by the Node, Segment and
// Nodes marks.
void Squares(QPainter& p, std::initializer_list<QPointF> centres)
{
    for (const QPointF& c : centres)
        Fill(p, Rect(c.x() - 1.3, c.y() - 1.3, 2.6, 2.6));
}

// Bristles of a brush in mark units: a closed outline whose curved tip reaches (0.5, 11.5). Brush
// and Brushes stroke the handle down to (7, 5.5) before filling this shape, so the bristles cover
// the handle's end.
QPainterPath BrushPath()
{
    QPainterPath path;
    path.moveTo(6.5, 4.5);
    path.lineTo(3, 8);
    path.quadTo(1.5, 10, 0.5, 11.5);
    path.quadTo(3, 11, 4.5, 9.5);
    path.lineTo(8, 6);
    path.closeSubpath();
    return path;
}

// Lock shackle raised by lift units. With lift 0 both legs run down to y 6, inside the lock body
// that starts at y 5.5 and is filled over them afterwards. With lift 2 the whole arch rises by 2,
// and the right leg's end is raised by 2 * lift, to y 2, where the arch ends; only the left leg
// then remains, open above the body.
QPainterPath ShacklePath(double lift)
{
    QPainterPath path;
    path.moveTo(3.5, 6 - lift);
    path.lineTo(3.5, 4 - lift);
    path.cubicTo(3.5, 0.5 - lift, 8.5, 0.5 - lift, 8.5, 4 - lift);
    path.lineTo(8.5, 6 - (lift > 0 ? 2 * lift : 0));
    return path;
}

QPainterPath StarPath()
{
    QPainterPath path;
    // Ten vertices alternate between radius 5.8 (points) and 2.3 (notches), 36 degrees apart,
    // starting straight up at -90 degrees. i = 0 gives the first point (6, 0.5) and opens the
    // path; the rest extend it.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 2.3 : 5.8;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF point(6 + r * std::cos(a), 6.3 + r * std::sin(a));
        i ? path.lineTo(point) : path.moveTo(point);
    }
    path.closeSubpath();
    return path;
}

// Draws a mark in a 12 x 12 unit box mapped onto Box.
void DrawMark(QPainter& p, const QRectF& box, TMark mark, int arg)
{
    // Save and restore bracket the scaling, so the next DrawMark call or shape sees the painter
    // unchanged. Pen widths are scaled as well, so in a 13-unit badge a 1.2-unit line becomes 1.3
    // pixels wide.
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 12, box.height() / 12);
    switch (mark) {
    // Nothing is drawn; only the save and restore around the switch run.
    case TMark::None: break;
    case TMark::Plus: Stroke(p, Polyline({{2, 6}, {10, 6}}) + Polyline({{6, 2}, {6, 10}}), Ink, Qt::SolidLine, 1.6); break;
    case TMark::Minus: Stroke(p, Polyline({{2, 6}, {10, 6}}), Ink, Qt::SolidLine, 1.6); break;
    // The white disc comes first so the cross stands out on whatever the shape painted; the cross
    // then runs almost to the disc's rim.
    case TMark::Xor:
        Fill(p, Ellipse({6, 6}, 4.8, 4.8), Paper);
        Stroke(p, Polyline({{1.2, 6}, {10.8, 6}}) + Polyline({{6, 1.2}, {6, 10.8}}));
        break;
    case TMark::Check: Stroke(p, Polyline({{1.5, 6.5}, {4.5, 9.5}, {10.5, 2.5}}), Green, Qt::SolidLine, 1.8); break;
    case TMark::Accept:
        Fill(p, Rect(1, 1, 10, 10), Paper);
        Stroke(p, Polyline({{3, 6}, {5, 8.5}, {9, 3.5}}), Green, Qt::SolidLine, 1.6);
        break;
    case TMark::Delete: Stroke(p, Polyline({{2.5, 2.5}, {9.5, 9.5}}) + Polyline({{9.5, 2.5}, {2.5, 9.5}}), Red, Qt::SolidLine, 2); break;
    case TMark::Star: Fill(p, StarPath(), Gold); break;
    case TMark::Link: Stroke(p, Ellipse({4, 6}, 3.5, 2.5) + Ellipse({8, 6}, 3.5, 2.5)); break;
    case TMark::Rect: Stroke(p, Rect(1.5, 2.5, 9, 7)); break;
    case TMark::FillRect: Fill(p, Rect(1.5, 2.5, 9, 7), Shade); break;
    case TMark::DashRect: Stroke(p, Rect(1.5, 2.5, 9, 7), Ink, Qt::DotLine, 1); break;
    case TMark::Next: Stroke(p, Polyline({{2, 2}, {6, 6}, {2, 10}}) + Polyline({{6, 2}, {10, 6}, {6, 10}})); break;
    case TMark::Layers:
        Stroke(p, Polyline({{1, 9}, {6, 11.5}, {11, 9}}) + Polyline({{1, 6.5}, {6, 9}, {11, 6.5}}));
        Fill(p, Polyline({{6, 1}, {11, 3.5}, {6, 6}, {1, 3.5}}, true), Paper);
        break;
    case TMark::Copy:
        Fill(p, Polyline({{2, 0.5}, {7.5, 0.5}, {10, 3}, {10, 11.5}, {2, 11.5}}, true), Paper);
        Stroke(p, Polyline({{4, 7}, {8, 7}}) + Polyline({{6, 5}, {6, 9}}), Ink, Qt::SolidLine, 1);
        break;
    case TMark::PlusBox:
        Fill(p, Rect(1, 1, 10, 10), Paper);
        Stroke(p, Polyline({{3.5, 6}, {8.5, 6}}) + Polyline({{6, 3.5}, {6, 8.5}}), Ink, Qt::SolidLine, 1.4);
        break;
    case TMark::Info:
        Fill(p, Ellipse({6, 6}, 5.5, 5.5), Paper);
        Fill(p, Ellipse({6, 3.3}, 0.9, 0.9), Blue);
        Stroke(p, Polyline({{6, 5.5}, {6, 9.5}}), Blue, Qt::SolidLine, 1.6);
        break;
    // Unlike TPath's +, united merges bubble and tail into one area, so Fill outlines the combined
    // shape and draws no line where the tail joins the bubble.
    case TMark::Hint: {
        QPainterPath path;
        path.addRoundedRect(0.5, 0.5, 11, 7.5, 2, 2);
        path = path.united(Polyline({{3, 7.5}, {2.5, 11.5}, {6.5, 7.5}}, true));
        Fill(p, path, QColor(255, 255, 200));
        break;
    }
    case TMark::Ruler:
        Stroke(p, Polyline({{1, 6}, {11, 6}}) + Polyline({{1, 3}, {1, 9}}) + Polyline({{11, 3}, {11, 9}}) +
                      Polyline({{4.3, 6}, {4.3, 4.5}}) + Polyline({{7.7, 6}, {7.7, 4.5}}));
        break;
    case TMark::Area:
        Stroke(p, Rect(1.5, 1.5, 9, 9) + Polyline({{1.5, 6}, {6, 1.5}}) + Polyline({{1.5, 10.5}, {10.5, 1.5}}) +
                      Polyline({{6, 10.5}, {10.5, 6}}));
        break;
    // The arc lies on a circle of radius 5 centred on the vertex (1.5, 10.5). It starts at 0
    // degrees on the base arm and sweeps 50 degrees counter-clockwise, about the slope of the arm
    // that rises to (9, 1.5).
    case TMark::Angle: {
        QPainterPath arc;
        arc.arcMoveTo(QRectF(-3.5, 5.5, 10, 10), 0);
        arc.arcTo(QRectF(-3.5, 5.5, 10, 10), 0, 50);
        Stroke(p, Polyline({{1.5, 10.5}, {11, 10.5}}) + Polyline({{1.5, 10.5}, {9, 1.5}}) + arc);
        break;
    }
    case TMark::Picket:
        Fill(p, Rect(4.5, 0.5, 3, 11), Paper);
        // fillRect paints the red bands with no halo or outline, inside the white post that was
        // filled just before.
        p.fillRect(QRectF(4.5, 2.5, 3, 2), Red);
        p.fillRect(QRectF(4.5, 6.5, 3, 2), Red);
        break;
    case TMark::Network:
        // The triangle outline comes first, so the node discs filled afterwards sit on top of its
        // corners.
        Stroke(p, Polyline({{2, 10}, {10, 10}, {6, 2}}, true));
        for (const QPointF c : {QPointF(2, 10), QPointF(10, 10), QPointF(6, 2)})
            Fill(p, Ellipse(c, 1.6, 1.6));
        break;
    case TMark::Turn: {
        QPainterPath path;
        path.moveTo(3, 11.5);
        path.lineTo(3, 5);
        path.cubicTo(3, 0.5, 9, 0.5, 9, 5);
        path.lineTo(9, 8);
        Stroke(p, path);
        // The head's tip is at y 11.5 and, with size 3, its base is at y 8.5, just past where the
        // path stops at y 8.
        ArrowHead(p, {9, 11.5}, {0, 1}, 3);
        break;
    }
    case TMark::Flag:
        Stroke(p, Polyline({{2, 11.5}, {2, 0.5}}));
        Fill(p, Polyline({{2, 1}, {10.5, 3.5}, {2, 6}}, true), Red);
        break;
    case TMark::Film:
        Fill(p, Rect(0.5, 2, 11, 8));
        // Sprocket holes every 3 units from x 1.5: four pairs, at 1.5, 4.5, 7.5 and 10.5, painted
        // in white on the black strip.
        for (double x = 1.5; x < 11; x += 3) {
            p.fillRect(QRectF(x, 2.8, 1.5, 1.4), Paper);
            p.fillRect(QRectF(x, 7.8, 1.5, 1.4), Paper);
        }
        break;
    case TMark::Play: Fill(p, Polyline({{3, 1.5}, {10.5, 6}, {3, 10.5}}, true), Green); break;
    case TMark::Triangles:
        // The left half is shaded first; the outline and the dividing line are then stroked over
        // it.
        Fill(p, Polyline({{1, 10.5}, {6, 1.5}, {6, 10.5}}, true), Shade);
        Stroke(p, Polyline({{1, 10.5}, {6, 1.5}, {11, 10.5}}, true) + Polyline({{6, 1.5}, {6, 10.5}}));
        break;
    case TMark::FillTriangle: Fill(p, Polyline({{1, 10.5}, {6, 1.5}, {11, 10.5}}, true), Shade); break;
    case TMark::PointXyz:
        Stroke(p, Polyline({{4, 8}, {4, 0.5}}) + Polyline({{4, 8}, {11.5, 8}}) + Polyline({{4, 8}, {0.5, 11.5}}));
        Fill(p, Ellipse({4, 8}, 1.6, 1.6), Red);
        break;
    case TMark::Derrick:
        Stroke(p, Polyline({{2, 11.5}, {6, 0.5}, {10, 11.5}}) + Polyline({{3.5, 7.5}, {8.5, 7.5}}) +
                      Polyline({{4.6, 4.5}, {7.4, 4.5}}) + Polyline({{3.5, 7.5}, {7.4, 4.5}}));
        break;
    case TMark::Sheet:
        Fill(p, Rect(2, 0.5, 8, 11), Paper);
        Stroke(p, Polyline({{3.5, 3.5}, {8.5, 3.5}}) + Polyline({{3.5, 6}, {8.5, 6}}) + Polyline({{3.5, 8.5}, {7, 8.5}}),
               Ink, Qt::SolidLine, 0.8);
        break;
    case TMark::Tree:
        Stroke(p, Polyline({{2.5, 3.5}, {2.5, 10}, {6, 10}}) + Polyline({{2.5, 6}, {6, 6}}), Ink, Qt::SolidLine, 1);
        Fill(p, Rect(0.5, 0.5, 4, 3));
        Fill(p, Rect(6, 4.5, 5, 3), Paper);
        Fill(p, Rect(6, 8.5, 5, 3), Paper);
        break;
    case TMark::BarAbove:
        Fill(p, Rect(0.5, 0.5, 11, 2.5));
        Stroke(p, Rect(2, 5, 8, 6));
        break;
    case TMark::BarBelow:
        Stroke(p, Rect(2, 1, 8, 6));
        Fill(p, Rect(0.5, 9, 11, 2.5));
        break;
    case TMark::Eye: {
        QPainterPath path;
        path.moveTo(0.5, 6);
        path.quadTo(6, -1, 11.5, 6);
        path.quadTo(6, 13, 0.5, 6);
        Fill(p, path, Paper);
        Fill(p, Ellipse({6, 6}, 2, 2), Blue);
        break;
    }
    case TMark::Lock:
        Stroke(p, ShacklePath(0), Ink, Qt::SolidLine, 1.4);
        Fill(p, Rect(1.5, 5.5, 9, 6), Gold);
        break;
    case TMark::Unlock:
        Stroke(p, ShacklePath(2), Ink, Qt::SolidLine, 1.4);
        Fill(p, Rect(1.5, 5.5, 9, 6), Gold);
        break;
    case TMark::Gear: {
        TPath spokes;
        // Eight spokes 45 degrees apart, each running from radius 3.5 to 5.5. The 3.8-radius body
        // filled next covers their inner ends, and the white 1.3-radius disc forms the hole.
        for (int i = 0; i < 8; ++i) {
            const double a = i * std::numbers::pi / 4;
            spokes = spokes + Polyline({{6 + 3.5 * std::cos(a), 6 + 3.5 * std::sin(a)}, {6 + 5.5 * std::cos(a), 6 + 5.5 * std::sin(a)}});
        }
        Stroke(p, spokes, Ink, Qt::SolidLine, 1.6);
        Fill(p, Ellipse({6, 6}, 3.8, 3.8), Shade);
        Fill(p, Ellipse({6, 6}, 1.3, 1.3), Paper);
        break;
    }
    case TMark::Brush:
        Stroke(p, Polyline({{11, 0.5}, {7, 5.5}}), QColor(140, 80, 20), Qt::SolidLine, 1.8);
        Fill(p, BrushPath());
        break;
    case TMark::Brushes:
        Stroke(p, Polyline({{11, 0.5}, {7, 5.5}}), QColor(140, 80, 20), Qt::SolidLine, 1.8);
        Fill(p, BrushPath());
        Stroke(p, Polyline({{0.5, 3}, {5, 3}}) + Polyline({{2.75, 0.75}, {2.75, 5.25}}));
        break;
    case TMark::Switch: {
        QPainterPath path;
        path.addRoundedRect(0.5, 3, 11, 6, 3, 3);
        Fill(p, path, Paper);
        Fill(p, Ellipse({8.5, 6}, 2, 2), Green);
        break;
    }
    case TMark::Bolt:
        Fill(p, Polyline({{7, 0.5}, {2, 7}, {5.5, 7}, {4, 11.5}, {10, 4.5}, {6.5, 4.5}, {8, 0.5}}, true), Gold);
        break;
    case TMark::Table:
        Fill(p, Rect(0.5, 1.5, 11, 9), Paper);
        Stroke(p, Polyline({{4.2, 1.5}, {4.2, 10.5}}) + Polyline({{7.8, 1.5}, {7.8, 10.5}}) +
                      Polyline({{0.5, 4.5}, {11.5, 4.5}}) + Polyline({{0.5, 7.5}, {11.5, 7.5}}),
               Ink, Qt::SolidLine, 0.8);
        break;
    case TMark::Line: Stroke(p, Polyline({{1, 11}, {11, 1}})); break;
    case TMark::Node:
        Stroke(p, Polyline({{0.5, 9}, {6, 6}, {11.5, 9}}));
        Squares(p, {{6, 6}});
        break;
    case TMark::Segment:
        Stroke(p, Polyline({{1.5, 10}, {10.5, 2}}));
        Squares(p, {{1.5, 10}, {10.5, 2}});
        break;
    case TMark::Point: Fill(p, Ellipse({6, 6}, 2, 2)); break;
    case TMark::Multipoint:
        for (const QPointF c : {QPointF(2.5, 9), QPointF(6, 3), QPointF(9.5, 8.5)})
            Fill(p, Ellipse(c, 1.5, 1.5));
        break;
    case TMark::Polyline: Stroke(p, Polyline({{0.5, 10}, {4, 3}, {8, 9}, {11.5, 2}})); break;
    case TMark::Circle: Stroke(p, Ellipse({6, 6}, 5, 5)); break;
    case TMark::FillCircle: Fill(p, Ellipse({6, 6}, 5, 5), Shade); break;
    case TMark::Ellipse: Stroke(p, Ellipse({6, 6}, 5.5, 3.5)); break;
    case TMark::FillEllipse: Fill(p, Ellipse({6, 6}, 5.5, 3.5), Shade); break;
    case TMark::Polygon: Stroke(p, Polyline({{6, 0.5}, {11.5, 4.5}, {9.5, 11.5}, {2.5, 11.5}, {0.5, 4.5}}, true)); break;
    case TMark::FillPolygon:
        Fill(p, Polyline({{6, 0.5}, {11.5, 4.5}, {9.5, 11.5}, {2.5, 11.5}, {0.5, 4.5}}, true), Shade);
        break;
    case TMark::Nodes:
        Stroke(p, Polyline({{1, 10}, {5, 3}, {11, 8}}));
        Squares(p, {{1, 10}, {5, 3}, {11, 8}});
        break;
    case TMark::MoveArrows:
        // The shafts stop at 2 and 10; each head, with its tip at 0.5 or 11.5 and size 2.5,
        // reaches back past the shaft's end.
        Stroke(p, Polyline({{6, 2}, {6, 10}}) + Polyline({{2, 6}, {10, 6}}), Ink, Qt::SolidLine, 1);
        ArrowHead(p, {6, 0.5}, {0, -1}, 2.5);
        ArrowHead(p, {6, 11.5}, {0, 1}, 2.5);
        ArrowHead(p, {0.5, 6}, {-1, 0}, 2.5);
        ArrowHead(p, {11.5, 6}, {1, 0}, 2.5);
        break;
    case TMark::Dot: Fill(p, Ellipse({6, 6}, 2.5, 2.5), Red); break;
    case TMark::Side: {
        Stroke(p, Rect(1.5, 1.5, 9, 9), Ink, Qt::DotLine, 1);
        // SidePositions follows the ROTATE_... order, so ROTATE_TOP's 1 gives (6, 1.5), the middle
        // of the dotted square's top edge, where a red 3 x 3 square is centred. The table holds
        // indexes 0 to 7 only, so the recipes and the table must stay in step.
        const QPointF c = SidePositions[arg];
        Fill(p, Rect(c.x() - 1.5, c.y() - 1.5, 3, 3), Red);
        break;
    }
    case TMark::ShearArrow: {
        // The arrow runs along one edge of the dotted square from p1 to p2 and goes past the
        // square's corner to 1 or 11, so the head lies outside it. ArrowHead takes p2 - p1 as its
        // direction.
        const QLineF line = ShearArrows[arg];
        Stroke(p, Rect(2.5, 2.5, 7, 7), Ink, Qt::DotLine, 1);
        Stroke(p, Polyline({line.p1(), line.p2()}), Red, Qt::SolidLine, 1.4);
        ArrowHead(p, line.p2(), line.p2() - line.p1(), 3);
        break;
    }
    case TMark::Digit: {
        TPath path;
        // All lit segments form one path, so Stroke lays the halo under every segment before any
        // ink, and no halo cuts across a lit segment.
        for (const char* s = DigitLit[arg]; *s; ++s)
            path = path + Polyline({DigitSegments[*s - 'a'].p1(), DigitSegments[*s - 'a'].p2()});
        Stroke(p, path, Ink, Qt::SolidLine, 1.6);
        break;
    }
    case TMark::Crossing:
        Stroke(p, Polyline({{1, 1}, {11, 11}}) + Polyline({{1, 11}, {11, 1}}));
        Fill(p, Ellipse({6, 6}, 1.8, 1.8), Red);
        break;
    case TMark::Adjust:
        Stroke(p, Polyline({{2, 6}, {10, 6}}) + Polyline({{6, 3}, {6, 9}}));
        ArrowHead(p, {0.5, 6}, {-1, 0}, 3);
        ArrowHead(p, {11.5, 6}, {1, 0}, 3);
        break;
    case TMark::Bucket: {
        QPainterPath handle;
        handle.moveTo(3, 4);
        handle.cubicTo(3, -0.5, 10, -0.5, 10, 4);
        Stroke(p, handle, Ink, Qt::SolidLine, 1);
        Fill(p, Polyline({{2, 4}, {3.5, 11.5}, {9.5, 11.5}, {11, 4}}, true), Paper);
        Fill(p, Ellipse({1.2, 8}, 1, 1.8), Blue);
        break;
    }
    case TMark::Nib:
        Fill(p, Polyline({{6, 0.5}, {10, 5}, {6, 11.5}, {2, 5}}, true));
        // A thin white line along the lower half serves as the nib's slit; it is drawn over the
        // black fill.
        Stroke(p, Polyline({{6, 11}, {6, 6}}), Paper, Qt::SolidLine, 0.8);
        break;
    case TMark::Spray:
        Fill(p, Rect(5, 4, 6, 7.5), Paper);
        Fill(p, Rect(6.5, 2, 3, 2));
        // Four small spray dots painted with fillRect, without halo, to the left of the can.
        for (const QPointF c : {QPointF(1, 2), QPointF(2.5, 4.5), QPointF(1, 6.5), QPointF(3.2, 1)})
            p.fillRect(QRectF(c.x() - 0.6, c.y() - 0.6, 1.2, 1.2), Ink);
        break;
    case TMark::Drop: {
        QPainterPath path;
        path.moveTo(6, 0.5);
        path.cubicTo(8, 4, 10, 6, 10, 8);
        path.cubicTo(10, 10.5, 8, 11.5, 6, 11.5);
        path.cubicTo(4, 11.5, 2, 10.5, 2, 8);
        path.cubicTo(2, 6, 4, 4, 6, 0.5);
        Fill(p, path, Blue);
        break;
    }
    case TMark::Eraser:
        Fill(p, Polyline({{1, 8}, {7, 2}, {11, 6}, {5, 12}}, true), QColor(250, 170, 190));
        Stroke(p, Polyline({{4, 5}, {8, 9}}), Ink, Qt::SolidLine, 1);
        break;
    case TMark::Finger: {
        QPainterPath path;
        path.addRoundedRect(3.5, 0.5, 5, 11, 2.5, 2.5);
        Fill(p, path, Paper);
        Stroke(p, Rect(4.7, 1.7, 2.6, 2.6), Ink, Qt::SolidLine, 0.8);
        break;
    }
    case TMark::Blades:
        Stroke(p, Polyline({{2, 1}, {9, 8.5}}) + Polyline({{10, 1}, {3, 8.5}}));
        Stroke(p, Ellipse({2.5, 10}, 1.5, 1.5) + Ellipse({9.5, 10}, 1.5, 1.5));
        break;
    case TMark::Smudge: {
        QPainterPath path;
        path.moveTo(0.5, 6);
        path.cubicTo(3, 1, 5, 11, 7, 6);
        path.cubicTo(9, 1, 11, 9, 11.5, 6);
        Stroke(p, path, Shade, Qt::SolidLine, 2);
        break;
    }
    case TMark::Stamp:
        Fill(p, Ellipse({6, 2.5}, 2, 2), Shade);
        Fill(p, Rect(5, 4, 2, 3), Shade);
        Fill(p, Rect(1.5, 7, 9, 3), Red);
        Stroke(p, Polyline({{1, 11.5}, {11, 11.5}}));
        break;
    }
    // Undoes the translation and scaling, whatever case ran.
    p.restore();
}

// Draws a base shape; returns its hot spot and sets Badge to where its mark goes.
QPoint DrawShape(QPainter& p, TShape shape, int arg, QRectF& badge)
{
    // By default the badge is the lower-right 13 x 13 corner; shapes that need another place
    // override it before returning. DoubleArrow, BigArrow, IBeam, Blank and Dot keep the default.
    badge = QRectF(18, 18, 13, 13);
    switch (shape) {
    case TShape::Arrow:
        // A white arrow whose tip at (1, 1) is also the hot spot; its badge is one unit larger
        // than the default.
        Fill(p, Polyline({{1, 1}, {1, 22}, {6, 17}, {10, 26}, {13, 25}, {9, 16}, {16, 16}}, true), Paper);
        badge = QRectF(17, 17, 14, 14);
        return {1, 1};
    case TShape::Clip:
        // Clip draws its crop corner at the top left and then falls through to draw the same
        // cross-hair, with the same hot spot, as Cross.
        Stroke(p, Polyline({{1, 8}, {1, 1}, {8, 1}}) + Polyline({{4, 8}, {4, 4}, {8, 4}}), Ink, Qt::SolidLine, 1);
        [[fallthrough]];
    case TShape::Cross:
        // The four arms leave a gap from 8 to 14 around the centre, so the spot under the hot spot
        // stays visible; a single pixel at (10.5, 10.5) marks it.
        Stroke(p, Polyline({{11, 0}, {11, 8}}) + Polyline({{11, 14}, {11, 22}}) + Polyline({{0, 11}, {8, 11}}) +
                      Polyline({{14, 11}, {22, 11}}),
               Ink, Qt::SolidLine, 1);
        p.fillRect(QRectF(10.5, 10.5, 1, 1), Ink);
        return {11, 11};
    case TShape::Hand:
    case TShape::Grip: {
        // The silhouette is the union of fingers, palm and thumb; lines
        // between the fingers are drawn over it.
        QPainterPath path;
        // Winding fill makes the overlapping fingers, palm and thumb count as one area; simplified
        // then removes the inner overlaps, so Fill's outline follows only the silhouette.
        path.setFillRule(Qt::WindingFill);
        const bool open = shape == TShape::Hand;
        // Finger tops of the open hand; each rounded finger runs down to y 16, well into the palm
        // that starts at y 11. The closed hand uses 4 x 6 knuckle ellipses starting at y 8
        // instead.
        const double tops[] = {5, 3, 4, 6};
        for (int i = 0; i < 4; ++i) {
            if (open)
                path.addRoundedRect(8 + i * 4, tops[i], 4, 16 - tops[i], 2, 2);
            else
                path.addEllipse(8 + i * 4, 8, 4, 6);
        }
        path.addRoundedRect(8, 11, 16, 15, 4, 4);
        // Thumb: for the open hand it starts at x 3 and is 4 high, for the closed hand at x 5 and
        // 6 high.
        path.addRoundedRect(open ? 3 : 5, 14, 6, open ? 4 : 6, 2, 2);
        Fill(p, path.simplified(), Paper);
        TPath gaps;
        // Three lines at x 12, 16 and 20 separate the four fingers. They are drawn with a plain
        // pen and no halo because they lie inside the white silhouette.
        for (int i = 1; i < 4; ++i)
            gaps = gaps + Polyline({{8 + i * 4.0, open ? 7.0 : 9.0}, {8 + i * 4.0, open ? 15.0 : 12.5}});
        p.strokePath(gaps, QPen(Ink, 1));
        badge = QRectF(20, 20, 12, 12);
        return {15, 15};
    }
    case TShape::Magnifier:
        // The thick handle is drawn first and the white lens filled over its inner end. The badge
        // lies inside the lens (radius 8.5 around (11, 11)), so ZOOM_IN's plus is drawn within the
        // glass.
        Stroke(p, Polyline({{17.5, 17.5}, {28, 28}}), Ink, Qt::SolidLine, 4);
        Fill(p, Ellipse({11, 11}, 8.5, 8.5), Paper);
        badge = QRectF(5, 5, 12, 12);
        return {11, 11};
    case TShape::Rotate: {
        const QRectF circle(4, 4, 18, 18);
        QPainterPath arc;
        arc.arcMoveTo(circle, 120);
        arc.arcTo(circle, 120, 260);
        Stroke(p, arc, Ink, Qt::SolidLine, 2);
        // The arc ends at 120 + 260 = 380, that is 20 degrees. With Qt's counter-clockwise angles
        // and y pointing down, the end is (13 + 9 cos a, 13 - 9 sin a), about (21.5, 9.9). (-sin
        // a, -cos a) points along the arc's direction of travel there, so the head's tip is placed
        // 3 units further on, near (20.4, 7.1).
        const double a = (120 + 260) * std::numbers::pi / 180;
        const QPointF end(13 + 9 * std::cos(a), 13 - 9 * std::sin(a));
        ArrowHead(p, end + QPointF(-std::sin(a), -std::cos(a)) * 3, {-std::sin(a), -std::cos(a)}, 5);
        badge = QRectF(20, 20, 12, 12);
        return {13, 13};
    }
    case TShape::Move:
        // The shafts stop 4 units short of the edges, where heads of size 5 with tips at 1 and 29
        // take over.
        Stroke(p, Polyline({{15, 4}, {15, 26}}) + Polyline({{4, 15}, {26, 15}}), Ink, Qt::SolidLine, 1.5);
        ArrowHead(p, {15, 1}, {0, -1}, 5);
        ArrowHead(p, {15, 29}, {0, 1}, 5);
        ArrowHead(p, {1, 15}, {-1, 0}, 5);
        ArrowHead(p, {29, 15}, {1, 0}, 5);
        badge = QRectF(20, 20, 11, 11);
        return {15, 15};
    case TShape::DoubleArrow:
    case TShape::BigArrow: {
        // The base outlines are centred on (15, 15): BigArrow points right, and DoubleArrow points
        // both left and right.
        QPainterPath path = shape == TShape::DoubleArrow
            ? Polyline({{3, 15}, {9, 9}, {9, 13}, {21, 13}, {21, 9}, {27, 15}, {21, 21}, {21, 17}, {9, 17}, {9, 21}}, true)
            : Polyline({{28, 15}, {16, 3}, {16, 10}, {3, 10}, {3, 20}, {16, 20}, {16, 27}}, true);
        // The transform turns the outline about (15, 15). Because y runs down, rotate(-arg) turns
        // it counter-clockwise on screen, so ARROW_UP's 90 points the arrow up and
        // RESIZE_DIAGONAL_RIGHT_UP's 45 tilts the double arrow towards the upper right.
        const QTransform turn = QTransform().translate(15, 15).rotate(-arg).translate(-15, -15);
        Fill(p, turn.map(path), Paper);
        return {15, 15};
    }
    case TShape::Shear:
        // A white parallelogram; its badge is the largest corner badge, 15 x 15, so the shear
        // arrows stay readable.
        Fill(p, Polyline({{3, 24}, {11, 6}, {28, 6}, {20, 24}}, true), Paper);
        badge = QRectF(17, 17, 15, 15);
        return {15, 15};
    case TShape::Scissors:
        // The blades cross near (12.5, 12.8), next to the hot spot (12, 12); the badge lies to the
        // right, between the blade tips and the finger rings.
        Stroke(p, Polyline({{9.5, 22}, {16, 2}}) + Polyline({{15.5, 22}, {9, 2}}), Ink, Qt::SolidLine, 2);
        Stroke(p, Ellipse({8, 25.5}, 3.5, 3.5) + Ellipse({17, 25.5}, 3.5, 3.5), Ink, Qt::SolidLine, 1.5);
        badge = QRectF(19, 8, 12, 12);
        return {12, 12};
    case TShape::Tool:
        // Only the handle and its black tip are drawn. The 18 x 18 badge at the top right receives
        // the tool's head from the mark, and the hot spot is the tip at (2, 29).
        Stroke(p, Polyline({{4, 27}, {13, 18}}), QColor(140, 80, 20), Qt::SolidLine, 3);
        Stroke(p, Polyline({{2, 29}, {4, 27}}), Ink, Qt::SolidLine, 1.5);
        badge = QRectF(12, 2, 18, 18);
        return {2, 29};
    case TShape::Aim:
        // A ring of radius 10 with four ticks that stop 4 units short of the centre, so the aimed
        // point stays clear.
        Stroke(p, Ellipse({15, 15}, 10, 10) + Polyline({{15, 1}, {15, 11}}) + Polyline({{15, 19}, {15, 29}}) +
                      Polyline({{1, 15}, {11, 15}}) + Polyline({{19, 15}, {29, 15}}));
        badge = QRectF(21, 21, 11, 11);
        return {15, 15};
    case TShape::IBeam:
        Stroke(p, Polyline({{15, 5}, {15, 25}}) + Polyline({{11, 4}, {19, 4}}) + Polyline({{11, 26}, {19, 26}}));
        return {15, 15};
    case TShape::Blank:
        return {15, 15};
    case TShape::Dot:
        Fill(p, Ellipse({15.5, 15.5}, 1.5, 1.5));
        return {15, 15};
    }
    // Every TShape enumerator returns inside the switch; this line is reached only by a value
    // outside them, and gives the top-left corner as hot spot.
    return {0, 0};
}

// Searched front to back by LoadCursorPicture, by name without the CURSOR_ prefix. For Side,
// ShearArrow and Digit the last number is the table index; for DoubleArrow and BigArrow the third
// field is the angle in degrees, with 0 pointing right.
const TRecipe Recipes[] = {
    {"PAN", TShape::Hand},
    {"PANNING", TShape::Grip},
    {"ZOOM_IN", TShape::Magnifier, 0, TMark::Plus},
    {"ZOOM_OUT", TShape::Magnifier, 0, TMark::Minus},
    {"ADJUST", TShape::Cross, 0, TMark::Adjust},
    {"MOVING", TShape::Move, 0, TMark::Dot},
    {"HOT_LINK", TShape::Hand, 0, TMark::Link},
    {"MASTER_PAN", TShape::Hand, 0, TMark::Star},
    {"MASTER_PANNING", TShape::Grip, 0, TMark::Star},
    {"MASTER_SELECT", TShape::Arrow, 0, TMark::Star},
    {"SELECT", TShape::Arrow},
    {"SELECT_PLUS", TShape::Arrow, 0, TMark::Plus},
    {"SELECT_MINUS", TShape::Arrow, 0, TMark::Minus},
    {"SELECT_XOR", TShape::Arrow, 0, TMark::Xor},
    {"ROTATE", TShape::Rotate},
    {"ROTATING", TShape::Rotate, 0, TMark::Dot},
    {"MOVE", TShape::Move},
    {"COPY", TShape::Arrow, 0, TMark::Copy},
    {"SELECTING", TShape::Arrow, 0, TMark::DashRect},
    {"FORMAT", TShape::Arrow, 0, TMark::Brush},
    {"SERVICE", TShape::Arrow, 0, TMark::Gear},
    {"SWITCH", TShape::Arrow, 0, TMark::Switch},
    {"SHORT_CIRCUIT", TShape::Arrow, 0, TMark::Bolt},
    {"DATA", TShape::Arrow, 0, TMark::Table},
    {"FORMAT_MULTI", TShape::Arrow, 0, TMark::Brushes},
    {"MEASURE_DISTANCE", TShape::Cross, 0, TMark::Ruler},
    {"MEASURE_SQUARE", TShape::Cross, 0, TMark::Area},
    {"INFO", TShape::Arrow, 0, TMark::Info},
    {"HINT", TShape::Arrow, 0, TMark::Hint},
    {"DELETE", TShape::Arrow, 0, TMark::Delete},
    {"SELECT_NEXT", TShape::Arrow, 0, TMark::Next},
    {"SELECT_NEXT_LAYER", TShape::Arrow, 0, TMark::Layers},
    {"NETWORK", TShape::Cross, 0, TMark::Network},
    {"TURN", TShape::Arrow, 0, TMark::Turn},
    {"GOAL", TShape::Cross, 0, TMark::Flag},
    {"CUT", TShape::Scissors},
    {"CUT_RECT", TShape::Scissors, 0, TMark::Rect},
    {"CUT_LINE", TShape::Scissors, 0, TMark::Line},
    {"VIDEO_ROW", TShape::Arrow, 0, TMark::Film},
    {"VIDEO_ROW_PLAY", TShape::Arrow, 0, TMark::Play},
    {"ARROW_UP", TShape::BigArrow, 90},
    {"ARROW_DOWN", TShape::BigArrow, 270},
    {"ARROW_LEFT", TShape::BigArrow, 180},
    {"ARROW_RIGHT", TShape::BigArrow, 0},
    {"CUT_NODE", TShape::Scissors, 0, TMark::Node},
    {"CUT_SEGMENT", TShape::Scissors, 0, TMark::Segment},
    {"SIGHT", TShape::Cross, 0, TMark::Eye},
    {"MEASURE_ANGLE", TShape::Cross, 0, TMark::Angle},
    {"MEASURE_PICKET", TShape::Cross, 0, TMark::Picket},
    {"FLIP_TRIANGLES", TShape::Cross, 0, TMark::Triangles},
    {"ADD_POINT_XYZ", TShape::Cross, 0, TMark::PointXyz},
    {"DERRICK", TShape::Cross, 0, TMark::Derrick},
    {"SHEET", TShape::Arrow, 0, TMark::Sheet},
    {"TREE", TShape::Arrow, 0, TMark::Tree},
    {"TRIANGLE_PAINT", TShape::Tool, 0, TMark::FillTriangle},
    {"DRAG_PLUS", TShape::Arrow, 0, TMark::PlusBox},
    {"DRAG_INSERT_BEFORE", TShape::Arrow, 0, TMark::BarAbove},
    {"DRAG_INSERT_AFTER", TShape::Arrow, 0, TMark::BarBelow},
    {"EYE", TShape::Arrow, 0, TMark::Eye},
    {"LOCK", TShape::Arrow, 0, TMark::Lock},
    {"UNLOCK", TShape::Arrow, 0, TMark::Unlock},
    {"NONE", TShape::Blank},
    {"NONE_SMALL", TShape::Dot},
    {"ACCEPT", TShape::Arrow, 0, TMark::Accept},
    {"SELECT_CHECK", TShape::Arrow, 0, TMark::Check},
    {"TEXT", TShape::IBeam},
    {"POINT", TShape::Cross, 0, TMark::Point},
    {"MULTIPOINT", TShape::Cross, 0, TMark::Multipoint},
    {"LINE", TShape::Cross, 0, TMark::Line},
    {"POLYLINE", TShape::Cross, 0, TMark::Polyline},
    {"CIRCLE", TShape::Cross, 0, TMark::Circle},
    {"FILL_CIRCLE", TShape::Cross, 0, TMark::FillCircle},
    {"ELLIPSE", TShape::Cross, 0, TMark::Ellipse},
    {"FILL_ELLIPSE", TShape::Cross, 0, TMark::FillEllipse},
    {"POLYGON", TShape::Cross, 0, TMark::Polygon},
    {"FILL_POLYGON", TShape::Cross, 0, TMark::FillPolygon},
    {"RECTANGLE", TShape::Cross, 0, TMark::Rect},
    {"FILL_RECTANGLE", TShape::Cross, 0, TMark::FillRect},
    {"RESIZE_VERTICAL", TShape::DoubleArrow, 90},
    {"RESIZE_HORIZONTAL", TShape::DoubleArrow, 0},
    {"RESIZE_DIAGONAL_RIGHT_UP", TShape::DoubleArrow, 45},
    {"RESIZE_DIAGONAL_RIGHT_DOWN", TShape::DoubleArrow, -45},
    {"ROTATE_SIMPLE", TShape::Rotate, 0, TMark::Rect},
    {"ROTATE_BOTTOM", TShape::Rotate, 0, TMark::Side, 0},
    {"ROTATE_TOP", TShape::Rotate, 0, TMark::Side, 1},
    {"ROTATE_LEFT", TShape::Rotate, 0, TMark::Side, 2},
    {"ROTATE_LEFT_TOP", TShape::Rotate, 0, TMark::Side, 3},
    {"ROTATE_LEFT_BOTTOM", TShape::Rotate, 0, TMark::Side, 4},
    {"ROTATE_RIGHT", TShape::Rotate, 0, TMark::Side, 5},
    {"ROTATE_RIGHT_TOP", TShape::Rotate, 0, TMark::Side, 6},
    {"ROTATE_RIGHT_BOTTOM", TShape::Rotate, 0, TMark::Side, 7},
    {"PAINT", TShape::Tool, 0, TMark::Bucket},
    {"PEN", TShape::Tool, 0, TMark::Nib},
    {"AIR_PEN", TShape::Tool, 0, TMark::Spray},
    {"DROPPER", TShape::Tool, 0, TMark::Drop},
    {"BRUSH", TShape::Tool, 0, TMark::Brush},
    {"ERASER", TShape::Tool, 0, TMark::Eraser},
    {"MAGIC", TShape::Tool, 0, TMark::Star},
    {"FINGER_TIPS", TShape::Tool, 0, TMark::Finger},
    {"SCISSORS", TShape::Tool, 0, TMark::Blades},
    {"SMUDGE", TShape::Tool, 0, TMark::Smudge},
    {"STAMP", TShape::Tool, 0, TMark::Stamp},
    {"CLIP_AREA", TShape::Clip, 0, TMark::Area},
    {"CLIP_NODES", TShape::Clip, 0, TMark::Nodes},
    {"CLIP_NODES_MOVE", TShape::Clip, 0, TMark::Nodes, 0, TMark::MoveArrows},
    {"CLIP_NODES_MOVING", TShape::Clip, 0, TMark::Nodes, 0, TMark::Dot},
    {"CLIP_CIRCLE", TShape::Clip, 0, TMark::Circle},
    {"CLIP_CIRCLE_MINUS", TShape::Clip, 0, TMark::Circle, 0, TMark::Minus},
    {"CLIP_CIRCLE_PLUS", TShape::Clip, 0, TMark::Circle, 0, TMark::Plus},
    {"CLIP_CIRCLE_XOR", TShape::Clip, 0, TMark::Circle, 0, TMark::Xor},
    {"CLIP_ELLIPSE", TShape::Clip, 0, TMark::Ellipse},
    {"CLIP_ELLIPSE_MINUS", TShape::Clip, 0, TMark::Ellipse, 0, TMark::Minus},
    {"CLIP_ELLIPSE_PLUS", TShape::Clip, 0, TMark::Ellipse, 0, TMark::Plus},
    {"CLIP_ELLIPSE_XOR", TShape::Clip, 0, TMark::Ellipse, 0, TMark::Xor},
    {"CLIP_RECT", TShape::Clip, 0, TMark::Rect},
    {"CLIP_RECT_MINUS", TShape::Clip, 0, TMark::Rect, 0, TMark::Minus},
    {"CLIP_RECT_PLUS", TShape::Clip, 0, TMark::Rect, 0, TMark::Plus},
    {"CLIP_RECT_XOR", TShape::Clip, 0, TMark::Rect, 0, TMark::Xor},
    {"CLIP_POLYGON", TShape::Clip, 0, TMark::Polygon},
    {"CLIP_POLYGON_MINUS", TShape::Clip, 0, TMark::Polygon, 0, TMark::Minus},
    {"CLIP_POLYGON_PLUS", TShape::Clip, 0, TMark::Polygon, 0, TMark::Plus},
    {"CLIP_POLYGON_XOR", TShape::Clip, 0, TMark::Polygon, 0, TMark::Xor},
    {"RESIZE", TShape::Move, 0, TMark::Rect},
    {"SHEAR", TShape::Shear},
    {"SHEAR_TOP_LEFT", TShape::Shear, 0, TMark::ShearArrow, 0},
    {"SHEAR_TOP_RIGHT", TShape::Shear, 0, TMark::ShearArrow, 1},
    {"SHEAR_BOTTOM_LEFT", TShape::Shear, 0, TMark::ShearArrow, 2},
    {"SHEAR_BOTTOM_RIGHT", TShape::Shear, 0, TMark::ShearArrow, 3},
    {"SHEAR_LEFT_UP", TShape::Shear, 0, TMark::ShearArrow, 4},
    {"SHEAR_LEFT_DOWN", TShape::Shear, 0, TMark::ShearArrow, 5},
    {"SHEAR_RIGHT_UP", TShape::Shear, 0, TMark::ShearArrow, 6},
    {"SHEAR_RIGHT_DOWN", TShape::Shear, 0, TMark::ShearArrow, 7},
    {"AIM", TShape::Aim},
    {"AIM_MINUS", TShape::Aim, 0, TMark::Minus},
    {"AIM_PLUS", TShape::Aim, 0, TMark::Plus},
    {"AIM_XOR", TShape::Aim, 0, TMark::Xor},
    {"AIM_CHECK", TShape::Aim, 0, TMark::Check},
    {"AIM_ACCEPT", TShape::Aim, 0, TMark::Accept},
    {"AIM_DELETE", TShape::Aim, 0, TMark::Delete},
    {"CROSSING", TShape::Cross, 0, TMark::Crossing},
    {"NUMBER1", TShape::Arrow, 0, TMark::Digit, 1},
    {"NUMBER2", TShape::Arrow, 0, TMark::Digit, 2},
    {"NUMBER3", TShape::Arrow, 0, TMark::Digit, 3},
    {"NUMBER4", TShape::Arrow, 0, TMark::Digit, 4},
    {"NUMBER5", TShape::Arrow, 0, TMark::Digit, 5},
    {"NUMBER6", TShape::Arrow, 0, TMark::Digit, 6},
    {"NUMBER7", TShape::Arrow, 0, TMark::Digit, 7},
    {"NUMBER8", TShape::Arrow, 0, TMark::Digit, 8},
    {"NUMBER9", TShape::Arrow, 0, TMark::Digit, 9},
};

// Each call paints a new image, cleared to transparent so that everything outside the drawing
// stays see-through, and drawn with antialiasing. The shape goes first because it sets the badge
// the mark needs; the main mark and then the corner mark follow, each with its own white halo.
// With Corner None the second DrawMark draws nothing.
TCursorPicture Draw(const TRecipe& recipe)
{
    TCursorPicture picture;
    picture.Image = QImage(PictureSize, PictureSize, QImage::Format_ARGB32_Premultiplied);
    picture.Image.fill(Qt::transparent);
    QPainter p(&picture.Image);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF badge;
    picture.HotSpot = DrawShape(p, recipe.Shape, recipe.ShapeArg, badge);
    DrawMark(p, badge, recipe.Mark, recipe.MarkArg);
    DrawMark(p, QRectF(21, 1, 10, 10), recipe.Corner, 0);
    return picture;
}

} // namespace

std::optional<TCursorPicture> LoadCursorPicture(const std::string& ResourceName)
{
    static const std::string prefix = "CURSOR_";
    // The length-limited compare checks only the first seven characters. A shorter name or one
    // with another prefix gets nullopt, so only resource names that begin exactly with CURSOR_ are
    // served here.
    if (ResourceName.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::string name = ResourceName.substr(prefix.size());
    // Exact, case-sensitive match against each recipe. For example, CURSOR_ZOOM_IN yields
    // "ZOOM_IN", a magnifier with a plus in its lens and hot spot (11, 11); a name with no recipe
    // falls through to nullopt.
    for (const TRecipe& recipe : Recipes)
        if (name == recipe.Name)
            return Draw(recipe);
    return std::nullopt;
}
