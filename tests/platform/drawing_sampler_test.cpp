// One picture per drawing mode, saved in the build folder to look at:
// canvas_gdi.png (whole pixels, pen modes, text, the classic look) and
// canvas_gdiplus.png (antialiased figures, hatches, arcs, text).

#include "gui_application_environment.h"
#include "test_folders.h"

#include "platform/drawing/bitmap.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/draw_text.h"
#include "platform/drawing/gdiplus.h"

#include <gtest/gtest.h>

namespace {

// Draws a sampler of figures, pen styles and modes, text, edges and frame controls on a
// button-face background. It saves the result for a person to look at. Nothing is compared against
// pixels; the only check is that saving succeeds.
TEST(DrawingSampler, GdiMode)
{
    TBitmap bitmap;
    bitmap.SetSize(320, 200);
    TCanvas& c = bitmap.Canvas();
    c.Brush.Color = clBtnFace;
    c.FillRect(Rect(0, 0, 320, 200));
    c.Pen.Color = clNavy;
    c.Brush.Color = clSkyBlue;
    c.Rectangle(10, 10, 70, 50);
    c.Ellipse(80, 10, 140, 50);
    // (210, 30) and (180, 10) are the middles of the right and top edges of the box 150..210 x
    // 10..50, so they mark the pie's radials at the right and at the top.
    c.Pie(150, 10, 210, 50, 210, 30, 180, 10);
    c.Brush.Style = bsDiagCross;
    c.Brush.Color = clMaroon;
    c.RoundRect(220, 10, 310, 50, 16, 16);
    c.Brush.Style = bsSolid;
    c.Pen.Style = psDash;
    c.MoveTo(10, 60);
    c.LineTo(310, 60);
    c.Pen.Style = psSolid;
    c.Pen.Width = 3;
    // The yellow XOR pen combines with the pixels beneath, so the line's colour changes where it
    // crosses the drawn background.
    c.Pen.Mode = pmXor;
    c.Pen.Color = clYellow;
    c.MoveTo(10, 70);
    c.LineTo(150, 90);
    // Resets the pen so the XOR mode and width 3 do not carry into what follows.
    c.Pen = TPen();
    c.Font.Name = "MS Sans Serif";
    c.Font.Color = clWindowText;
    // A clear brush draws the text without filling its background.
    c.Brush.Style = bsClear;
    c.TextOut(10, 100, "Ход № 1: Станция &A");
    TRect r = Rect(160, 95, 310, 135);
    // Wraps the long title into the centred 150 x 40 rectangle, ends it with an ellipsis where it
    // does not fit, and underlines the letter after "&".
    DrawText(c.GetHandle(), "Геодезический журнал, очень длинное &название", r,
             DT_WORDBREAK | DT_CENTER | DT_END_ELLIPSIS);
    TRect edge = Rect(10, 140, 60, 190);
    // Draws a raised edge with its middle filled, then a sunken edge with only its border.
    DrawEdge(c.GetHandle(), edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    edge = Rect(70, 140, 120, 190);
    DrawEdge(c.GetHandle(), edge, EDGE_SUNKEN, BF_RECT);
    TRect control = Rect(130, 150, 143, 163);
    DrawFrameControl(c.GetHandle(), control, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    control = Rect(150, 150, 163, 163);
    DrawFrameControl(c.GetHandle(), control, DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED);
    control = Rect(170, 148, 186, 164);
    DrawFrameControl(c.GetHandle(), control, DFC_SCROLL, DFCS_SCROLLUP);
    control = Rect(190, 148, 206, 164);
    DrawFrameControl(c.GetHandle(), control, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_INACTIVE);
    control = Rect(210, 148, 226, 164);
    DrawFrameControl(c.GetHandle(), control, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
    DrawFocusRect(c.GetHandle(), Rect(240, 145, 310, 170));
    EXPECT_TRUE(bitmap.Image().save(PicturePath("canvas_gdi.png")));
}

TEST(DrawingSampler, GdiPlusMode)
{
    TBitmap bitmap;
    bitmap.SetSize(320, 200);
    bitmap.Canvas().FillRect(Rect(0, 0, 320, 200));
    // Draws on the bitmap through its canvas handle, and everything after SetSmoothingMode is
    // antialiased.
    TGpGraphics g(bitmap.Canvas().GetHandle());
    g.SetSmoothingMode(SmoothingModeHighQuality);
    TGpBrush fill;
    // MakeARGB takes alpha first, so 160 makes the star's fill partly transparent.
    fill.Fore = MakeARGB(160, 0, 120, 200);
    const TGpPointF star[] = {{40, 10}, {60, 70}, {10, 30}, {70, 30}, {20, 70}};
    // The five points, joined in star order, cross each other. The winding fill also fills the
    // central pentagon, which an alternate fill would leave empty.
    g.FillPolygon(fill, star, 5, FillModeWinding);
    TGpPen pen{MakeARGB(255, 150, 0, 0), 2.5f};
    pen.StartCap = pen.EndCap = LineCapRound;
    g.DrawEllipse(pen, 90, 10, 80, 50);
    pen.DashStyle = DashStyleDashDot;
    // Sweeps 240 degrees from 30 degrees in the dash-dot style just set, keeping the round caps.
    g.DrawArc(pen, 190, 10, 110, 60, 30, 240);
    TGpBrush hatch;
    hatch.Hatch = HatchStyleDiagonalCross;
    hatch.Fore = MakeARGB(255, 0, 100, 0);
    g.FillRectangle(hatch, 10, 90, 100, 40);
    const TGpPointF curve[] = {{130, 120}, {160, 80}, {220, 160}, {300, 90}};
    // Four points make one cubic Bézier: a start point, two control points and an end point.
    g.DrawBeziers(TGpPen{MakeARGB(255, 0, 0, 0), 1.5f}, curve, 4);
    TGpBrush text;
    text.Fore = MakeARGB(255, 30, 30, 30);
    // A layout rectangle of zero width and height places the text at (10, 150) with no box to wrap
    // in.
    g.DrawString("Сглаживание GDI+", GenericSansSerifFont(14, FontStyleBold, UnitPoint), {10, 150, 0, 0}, text);
    EXPECT_TRUE(bitmap.Image().save(PicturePath("canvas_gdiplus.png")));
}

}  // namespace
