/*
 * Paints every icon side by side into one bitmap strip on a magenta background, then turns the
 * strip into an image list whose handle is lent out under a loan count. Each icon's square starts
 * at x = index * KelvoIconSize, so the drawing helpers take only that left edge and draw in
 * coordinates local to the square. GetKelvoImageListHandle builds the list on the first loan;
 * ReleaseKelvoImageListHandle destroys it when the count falls back to zero, and the next loan
 * builds it again. The only shared state is the static record behind Shared().
 */
#include "controls/images/kelvo_images.h"

#include "controls/images/icon_strokes.h"
#include "controls/images/kelvo_command_icons.h"
#include "controls/images/kelvo_image_indices.h"
#include "platform/drawing/bitmap.h"

#include <array>
#include <initializer_list>

namespace {

// The lent handle and the number of outstanding loans; the handle is built only while the count
// goes from zero to one.
struct TSharedIcons {
    HIMAGELIST Handle = 0;
    int Loans = 0;
};

// A function-local static, so the record is made on first use and does not depend on the order in
// which other files' statics start up.
TSharedIcons& Shared()
{
    static TSharedIcons icons;
    return icons;
}

// A tab along the top and the body below it; an open folder adds a lighter flap whose top edge is
// shifted right by two pixels, so it reads as tilted.
void DrawFolder(TCanvas& canvas, int x, bool open)
{
    canvas.Pen.Color = RGB(128, 96, 0);
    canvas.Brush.Color = RGB(240, 200, 80);
    canvas.Rectangle(x + 1, 3, x + 7, 6);
    canvas.Rectangle(x + 1, 4, x + 15, 14);
    if (open) {
        canvas.Brush.Color = RGB(255, 230, 140);
        const std::array<TPoint, 4> flap{TPoint{x + 3, 7}, TPoint{x + 15, 7}, TPoint{x + 13, 13}, TPoint{x + 1, 13}};
        canvas.Polygon(flap);
    }
}

// A red triangle with its apex at the top centre and one black pixel inside; the link menu's
// standing point reuses it.
void DrawStation(TCanvas& canvas, int x)
{
    canvas.Pen.Color = RGB(128, 0, 0);
    canvas.Brush.Color = RGB(230, 40, 40);
    const std::array<TPoint, 3> triangle{TPoint{x + 8, 2}, TPoint{x + 14, 13}, TPoint{x + 2, 13}};
    canvas.Polygon(triangle);
    canvas.SetPixels(x + 8, 9, clBlack);
}

void DrawPoint(TCanvas& canvas, int x)
{
    canvas.Pen.Color = RGB(0, 64, 0);
    canvas.Brush.Color = RGB(40, 170, 40);
    canvas.Ellipse(x + 4, 4, x + 12, 12);
}

// A point fixed by a construction: a ring crossed by two base lines.
void DrawAdditionalPoint(TCanvas& canvas, int x)
{
    canvas.Pen.Color = RGB(128, 128, 128);
    canvas.MoveTo(x + 1, 14);
    canvas.LineTo(x + 8, 8);
    canvas.MoveTo(x + 15, 14);
    canvas.LineTo(x + 8, 8);
    canvas.Pen.Color = RGB(160, 0, 160);
    canvas.Brush.Color = RGB(240, 120, 240);
    canvas.Ellipse(x + 5, 2, x + 12, 9);
}

// A survey: rays from a standing point to its pickets.
void DrawSurvey(TCanvas& canvas, int x)
{
    canvas.Pen.Color = RGB(0, 100, 0);
    for (const TPoint end : {TPoint{3, 3}, TPoint{9, 2}, TPoint{14, 6}}) {
        canvas.MoveTo(x + 4, 13);
        canvas.LineTo(x + end.X, end.Y);
    }
    canvas.Brush.Color = RGB(40, 170, 40);
    for (const TPoint end : {TPoint{3, 3}, TPoint{9, 2}, TPoint{14, 6}})
        canvas.Ellipse(x + end.X - 1, end.Y - 1, x + end.X + 2, end.Y + 2);
    canvas.Brush.Color = RGB(230, 40, 40);
    canvas.Pen.Color = RGB(128, 0, 0);
    canvas.Rectangle(x + 2, 11, x + 7, 16);
}

// A picket: a small green dot.
void DrawSurveyPoint(TCanvas& canvas, int x)
{
    canvas.Pen.Color = RGB(0, 64, 0);
    canvas.Brush.Color = RGB(40, 170, 40);
    canvas.Ellipse(x + 5, 5, x + 11, 11);
}

// The X arrow along (XX, XY) and the Y arrow along (YX, YY) from the corner
// that both point away from.
void DrawAxes(TCanvas& canvas, int x, int xx, int xy, int yx, int yy)
{
    // The origin goes to the corner both arrows point away from: a negative summed X direction
    // puts it at the right (x+13), otherwise the left; a positive summed Y direction, which points
    // down, puts it at the top (row 2), otherwise the bottom. Example: Xleft_Yup has xx = -1 and
    // yy = -1, so the origin is (x+13, 13), the bottom right.
    const int originX = x + (xx + yx < 0 ? 13 : 2);
    const int originY = xy + yy > 0 ? 2 : 13;
    DrawArrow(canvas, originX, originY, xx, xy, RGB(200, 0, 0));
    DrawArrow(canvas, originX, originY, yx, yy, RGB(0, 0, 200));
}

// A struck-through ring.
void DrawNoLink(TCanvas& canvas, int x)
{
    canvas.Pen.Color = RGB(160, 0, 0);
    canvas.Pen.Width = 2;
    canvas.Brush.Style = bsClear;
    canvas.Ellipse(x + 3, 3, x + 13, 13);
    canvas.MoveTo(x + 4, 12);
    canvas.LineTo(x + 12, 4);
    // Width and brush style go back to their defaults because the same canvas goes on to draw the
    // icons that follow.
    canvas.Pen.Width = 1;
    canvas.Brush.Style = bsSolid;
}

// A construction: grey lines (pairs of points), the base points as small
// red squares and the point found as a violet ring.
struct TConstructionIcon {
    // The image index; DrawConstructions multiplies it by KelvoIconSize to find the square's left
    // edge.
    int Index;
    // Consecutive pairs of points, each pair one segment.
    std::initializer_list<TPoint> Lines;
    // Each base point becomes a 3 x 3 red square centred on it.
    std::initializer_list<TPoint> Bases;
    TPoint Result;
};

void DrawConstruction(TCanvas& canvas, int x, const TConstructionIcon& icon)
{
    canvas.Pen.Color = RGB(112, 112, 112);
    // Steps two points at a time; p + 1 < end stops before an unpaired last point, so five points
    // would draw two segments.
    for (auto p = icon.Lines.begin(); p + 1 < icon.Lines.end(); p += 2) {
        canvas.MoveTo(x + p->X, p->Y);
        canvas.LineTo(x + (p + 1)->X, (p + 1)->Y);
    }
    canvas.Pen.Color = RGB(128, 0, 0);
    canvas.Brush.Color = RGB(230, 40, 40);
    for (const TPoint& p : icon.Bases)
        canvas.Rectangle(x + p.X - 1, p.Y - 1, x + p.X + 2, p.Y + 2);
    canvas.Pen.Color = RGB(160, 0, 160);
    canvas.Brush.Color = RGB(240, 120, 240);
    // Drawn last, as a 5 x 5 ring, so the found point covers any lines or base squares through it,
    // as in the linear intersection where both lines end at it.
    canvas.Ellipse(x + icon.Result.X - 2, icon.Result.Y - 2, x + icon.Result.X + 3, icon.Result.Y + 3);
}

void DrawConstructions(TCanvas& canvas)
{
    // The known-coordinates entry has no base points, so only its cross and ring appear.
    const TConstructionIcon icons[] = {
        {kiAddPointMeasure, {{2, 13}, {14, 13}, {2, 13}, {11, 3}}, {{2, 13}, {14, 13}}, {11, 3}},
        {kiAddPointFrom3, {{2, 13}, {9, 13}, {2, 13}, {6, 4}, {6, 4}, {13, 4}, {9, 13}, {13, 4}},
         {{2, 13}, {9, 13}, {6, 4}}, {13, 4}},
        {kiAddPointPolar, {{2, 13}, {14, 13}, {2, 13}, {10, 3}}, {{2, 13}, {14, 13}}, {10, 3}},
        {kiAddPointLinear, {{2, 13}, {8, 3}, {14, 13}, {8, 3}}, {{2, 13}, {14, 13}}, {8, 3}},
        {kiAddPointAngular, {{2, 13}, {14, 13}, {2, 13}, {8, 3}, {14, 13}, {8, 3}}, {{2, 13}, {14, 13}}, {8, 3}},
        {kiAddPointRange, {{2, 8}, {14, 8}}, {{2, 8}, {14, 8}}, {9, 8}},
        {kiAddPointParallel, {{2, 13}, {14, 13}, {3, 4}, {14, 4}}, {{2, 13}, {14, 13}, {3, 4}}, {12, 4}},
        {kiAddPointToRange, {{2, 12}, {14, 12}, {8, 3}, {8, 12}}, {{2, 12}, {14, 12}, {8, 3}}, {8, 12}},
        {kiAddPointFromRange, {{2, 12}, {14, 12}, {8, 12}, {8, 3}}, {{2, 12}, {14, 12}}, {8, 3}},
        {kiAddPointCross, {{2, 2}, {14, 14}, {2, 14}, {14, 2}}, {{2, 2}, {14, 14}, {2, 14}, {14, 2}}, {8, 8}},
        {kiAddPointKnown, {{8, 1}, {8, 15}, {1, 8}, {15, 8}}, {}, {8, 8}},
    };
    for (const TConstructionIcon& icon : icons)
        DrawConstruction(canvas, icon.Index * KelvoIconSize, icon);
}

void DrawThreeDots(TCanvas& canvas, int x)
{
    canvas.Brush.Color = clBlack;
    // Three 2 x 2 dots at x+3, x+7 and x+11 on rows 10 and 11.
    for (int dot = 0; dot < 3; ++dot)
        canvas.FillRect({x + 3 + 4 * dot, 10, x + 5 + 4 * dot, 12});
}

// Rows of a list with a cross over them.
void DrawDeleteAll(TCanvas& canvas, int x)
{
    canvas.Pen.Color = RGB(0, 0, 160);
    // List rows at y = 3, 6, 9 and 12; the next step, 15, passes 13 and ends the loop.
    for (int y = 3; y <= 13; y += 3) {
        canvas.MoveTo(x + 2, y);
        canvas.LineTo(x + 14, y);
    }
    DrawCross(canvas, x + 6, 6, 8);
}

// A text field with its caret.
void DrawRename(TCanvas& canvas, int x)
{
    canvas.Pen.Color = RGB(64, 64, 64);
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(x + 1, 4, x + 15, 12);
    canvas.Pen.Color = RGB(0, 0, 160);
    canvas.MoveTo(x + 3, 8);
    canvas.LineTo(x + 9, 8);
    canvas.Pen.Color = clBlack;
    // An I-beam caret: a vertical stroke at x+11 with short bars at rows 2 and 13.
    canvas.MoveTo(x + 11, 2);
    canvas.LineTo(x + 11, 14);
    canvas.MoveTo(x + 9, 2);
    canvas.LineTo(x + 14, 2);
    canvas.MoveTo(x + 9, 13);
    canvas.LineTo(x + 14, 13);
}

// A check box, ticked or empty.
void DrawCheckBox(TCanvas& canvas, int x, bool ticked)
{
    canvas.Pen.Color = RGB(64, 64, 64);
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(x + 2, 2, x + 14, 14);
    // An empty box stays just the white frame.
    if (!ticked)
        return;
    canvas.Pen.Color = RGB(0, 120, 0);
    canvas.Pen.Width = 2;
    canvas.MoveTo(x + 4, 8);
    canvas.LineTo(x + 7, 11);
    canvas.LineTo(x + 12, 4);
    // Back to a one-pixel pen for the icons drawn after this one.
    canvas.Pen.Width = 1;
}

// Four corners around a few points.
void DrawFitAll(TCanvas& canvas, int x)
{
    canvas.Pen.Color = RGB(0, 0, 160);
    // Each entry is a corner (cx, cy) and the directions (dx, dy) pointing into the square; the
    // arm runs four pixels along each edge. Example: {14, 1, -1, 1} draws from (14, 5) up to (14,
    // 1) and then left to (10, 1), the top-right corner.
    for (const auto& [cx, cy, dx, dy] : {std::array{1, 1, 1, 1}, std::array{14, 1, -1, 1}, std::array{1, 14, 1, -1},
                                         std::array{14, 14, -1, -1}}) {
        canvas.MoveTo(x + cx, cy + 4 * dy);
        canvas.LineTo(x + cx, cy);
        canvas.LineTo(x + cx + 4 * dx, cy);
    }
    canvas.Brush.Color = RGB(200, 0, 0);
    for (const TPoint& p : {TPoint{5, 9}, TPoint{8, 5}, TPoint{10, 10}})
        canvas.FillRect({x + p.X, p.Y, x + p.X + 2, p.Y + 2});
}

// The icons side by side on magenta, which the list takes as transparent.
HIMAGELIST BuildIcons()
{
    // One row KelvoImageCount squares wide, so every index has a square; squares that no helper
    // draws into stay magenta and come out fully transparent.
    TBitmap strip;
    strip.SetPixelFormat(pf24bit);
    strip.SetSize(KelvoIconSize * KelvoImageCount, KelvoIconSize);
    TCanvas& canvas = strip.Canvas();
    // The whole strip is filled with the transparent colour first, so pixels an icon leaves alone
    // are see-through.
    canvas.Brush.Color = clFuchsia;
    canvas.FillRect({0, 0, strip.GetWidth(), KelvoIconSize});
    DrawFolder(canvas, kiFolderClosed * KelvoIconSize, false);
    DrawFolder(canvas, kiFolderOpen * KelvoIconSize, true);
    DrawDocument(canvas, kiDocument * KelvoIconSize);
    DrawStation(canvas, kiStation * KelvoIconSize);
    DrawPoint(canvas, kiPoint * KelvoIconSize);
    DrawAdditionalPoint(canvas, kiTreeAdditionalPoint * KelvoIconSize);
    DrawSurvey(canvas, kiTreeSurvey * KelvoIconSize);
    DrawSurveyPoint(canvas, kiTreeSurveyPoint * KelvoIconSize);
    struct TAxesIcon {
        int Index, XX, XY, YX, YY;
    };
    // Unit directions of X and Y in screen terms, where y grows downward, so up is -1.
    for (const TAxesIcon& a : {TAxesIcon{kiAxesXright_Yup, 1, 0, 0, -1}, TAxesIcon{kiAxesXup_Yright, 0, -1, 1, 0},
                               TAxesIcon{kiAxesXright_Ydown, 1, 0, 0, 1}, TAxesIcon{kiAxesXdown_Yright, 0, 1, 1, 0},
                               TAxesIcon{kiAxesXleft_Yup, -1, 0, 0, -1}, TAxesIcon{kiAxesXup_Yleft, 0, -1, -1, 0},
                               TAxesIcon{kiAxesXleft_Ydown, -1, 0, 0, 1}, TAxesIcon{kiAxesXdown_Yleft, 0, 1, -1, 0}})
        DrawAxes(canvas, a.Index * KelvoIconSize, a.XX, a.XY, a.YX, a.YY);
    DrawTraverse(canvas, kiTraverseOpened * KelvoIconSize, {{2, 12}, {6, 5}, {10, 10}, {13, 3}}, true, true);
    DrawTraverse(canvas, kiTraverseLocked * KelvoIconSize, {{3, 12}, {2, 5}, {8, 2}, {14, 6}, {12, 13}, {3, 12}}, true,
                 false);
    DrawTraverse(canvas, kiTraverseClosed * KelvoIconSize, {{3, 13}, {4, 6}, {9, 2}, {14, 7}, {10, 12}, {3, 13}}, true,
                 true);
    DrawTraverse(canvas, kiTraverseWithoutAdjoining * KelvoIconSize, {{2, 12}, {6, 5}, {10, 10}, {14, 3}}, false, false);
    DrawTraverse(canvas, kiTraverseHanging * KelvoIconSize, {{3, 12}, {6, 5}, {10, 10}, {14, 3}}, true, false);
    // kiNoLink and kiDropCancel both name square 16, so this ring is the picture for both.
    DrawNoLink(canvas, kiNoLink * KelvoIconSize);
    DrawTraverse(canvas, kiLinkTraverse * KelvoIconSize, {{2, 12}, {6, 5}, {10, 10}, {13, 3}}, true, false);
    DrawStation(canvas, kiLinkStation * KelvoIconSize);
    DrawThreeDots(canvas, kiThreeDots * KelvoIconSize);
    // Each construction entry computes its own offset from its Index.
    DrawConstructions(canvas);
    DrawCross(canvas, kiDeleteItem * KelvoIconSize + 3, 3, 10);
    DrawDeleteAll(canvas, kiDeleteAll * KelvoIconSize);
    DrawRename(canvas, kiRename * KelvoIconSize);
    DrawPlus(canvas, kiAddItem * KelvoIconSize + 2, 2, 13);
    DrawArrow(canvas, kiMoveUp * KelvoIconSize + 8, 13, 0, -1, RGB(0, 0, 160));
    DrawArrow(canvas, kiMoveDown * KelvoIconSize + 8, 2, 0, 1, RGB(0, 0, 160));
    DrawCheckBox(canvas, kiCheckAll * KelvoIconSize, true);
    DrawCheckBox(canvas, kiUncheckAll * KelvoIconSize, false);
    DrawFitAll(canvas, kiFitAll * KelvoIconSize);
    // Takes only the canvas, so these icons are placed at their own indices inside the same strip.
    DrawCommandIcons(canvas);
    TCustomImageList list(KelvoIconSize, KelvoIconSize);
    // The masked add cuts the strip into KelvoIconSize squares from left to right, so square k
    // becomes image k, matching the index enum.
    list.AddMasked(strip, clFuchsia);
    // The store outlives this list: it belongs to the shared source now.
    list.ShareImages = true;
    return list.GetHandle();
}

} // namespace

HIMAGELIST GetKelvoImageListHandle()
{
    TSharedIcons& icons = Shared();
    // The post-increment tests the old count: only the loan that takes it from 0 to 1 builds the
    // list; later loans get the same handle.
    if (icons.Loans++ == 0)
        icons.Handle = BuildIcons();
    return icons.Handle;
}

void ReleaseKelvoImageListHandle()
{
    TSharedIcons& icons = Shared();
    // A release with no loan outstanding does nothing, so an extra call cannot drive the count
    // below zero; only the release that brings it to zero destroys the list.
    if (icons.Loans == 0 || --icons.Loans > 0)
        return;
    ImageList_Destroy(icons.Handle);
    // Zeroed so the handle is never reused after destruction; the next loan builds a fresh list.
    icons.Handle = 0;
}
