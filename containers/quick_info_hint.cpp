/*
 * Draws the quick-info hint onto a canvas, as a plain framed box or as a balloon. The box path
 * measures one line of text and frames it directly. The balloon path measures word-wrapped text,
 * then passes the sizes to LayoutBalloon, which sizes an ellipse with BalloonWidening and places
 * the tail with BalloonTailPoint. It then paints, in order, the shadow, the ellipse, the text, the
 * tail, the outline and the picture. The style settings, shadow pattern and picture are
 * function-local statics built on first use and shared by every later drawing.
 */
#include "containers/quick_info_hint.h"

#include "platform/drawing/colors.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/draw_text.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/gdi_state.h"
#include "platform/forms/hints.h"
#include "platform/text/rounding.h"

#include <cmath>
#include <memory>

THintStyle& HintStyle()
{
    // One shared instance; a change to its fields switches the look of every hint drawn after it.
    static THintStyle style;
    return style;
}

namespace {

// The balloon's shadow pattern: every other pixel, so the mask darkens
// the half of what lies beneath.
const TBitmap& ShadowPattern()
{
    static std::unique_ptr<TBitmap> pattern = [] {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                bitmap->Canvas().SetPixels(x, y, (x + y) % 2 ? clWhite : clGray);
        return bitmap;
    }();
    return *pattern;
}

// The balloon's picture: a blue disc with a white "i" on a transparent
// fuchsia ground.
const TBitmap& HintImage()
{
    static std::unique_ptr<TBitmap> image = [] {
        auto bitmap = std::make_unique<TBitmap>();
        bitmap->SetSize(16, 16);
        TCanvas& c = bitmap->Canvas();
        c.Brush.Color = clFuchsia;
        c.FillRect({0, 0, 16, 16});
        c.Brush.Color = clBlue;
        c.Pen.Color = clNavy;
        c.Ellipse(0, 0, 16, 16);
        c.Brush.Color = clWhite;
        // Two white bars form the letter: a dot in rows 3 and 4 and a stem in rows 6 to 12, both
        // in columns 7 and 8.
        c.FillRect({7, 3, 9, 5});
        c.FillRect({7, 6, 9, 13});
        bitmap->Transparent = true;
        bitmap->SetTransparentColor(clFuchsia);
        return bitmap;
    }();
    return *image;
}

TPoint Moved(TPoint p, int dx, int dy) { return {p.X + dx, p.Y + dy}; }

}  // namespace

void DrawQuickInfoBox(int X, int Y, const std::string& Hint, const TRect& ClientRect, TCanvas& Canvas)
{
    (void)ClientRect;
    const std::string text = GetShortHint(Hint);
    Canvas.Font.Name = DefaultFontName();
    Canvas.Font.SetSize(8);
    Canvas.Font.Color = clInfoText;
    TRect measured{0, 0, 0, 0};
    // DT_CALCRECT draws nothing; it only grows the zero rect to the size of the single-line text.
    DrawText(Canvas.GetHandle(), text, measured, DT_CALCRECT | DT_LEFT | DT_NOPREFIX);
    const int w = measured.Width(), h = measured.Height();
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Mode = pmCopy;
    Canvas.Pen.Width = 1;
    Canvas.Pen.Color = clInfoText;
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = clInfoBk;
    // The frame is 6 wider and 4 taller than the text; for example, 50 x 13 text at 10, 20 gives a
    // rectangle from 10, 20 to 66, 37.
    Canvas.Rectangle(X, Y, X + w + 6, Y + h + 4);
    // With a clear brush the text is drawn without a background of its own, over the fill just
    // painted.
    Canvas.Brush.Style = bsClear;
    TRect textRect{X + 3, Y + 2, X + w + 3, Y + h + 2};
    DrawText(Canvas.GetHandle(), text, textRect, DT_LEFT | DT_NOPREFIX);
}

TPoint BalloonTailPoint(int a, int b, double k)
{
    // Returns offsets from the ellipse's centre. For example, a 30, b 20 and k -0.7 give s ≈
    // 0.0483 and t ≈ 8.58, so the result is 21, 14, which lies close to the ellipse since (21/30)²
    // + (14/20)² ≈ 0.98.
    const double s = std::sqrt(-2 * k / (double(a) * b));
    const double t = (1.0 / a - k / b - s) / ((k / b) * (k / b) + 1.0 / (double(a) * a));
    return {a - RoundToInt32(t + 0.5), b + RoundToInt32(k * t + 0.5)};
}

int BalloonWidening(int A, int B, int T)
{
    // A tail of no length leaves no room to widen for: the ellipse is the box's.
    if (T <= 0 || A <= 0)
        return 0;
    // Solves for the widening m that makes the ellipse with half axes A + m and B + T pass through
    // the box corner A, B, giving A + m = A / sqrt(1 - q²). For example, A 30, B 20, T 16 gives q
    // ≈ 0.556 and a result of 6.
    const double q = double(B) / (B + T);
    return RoundToInt32(A / std::sqrt(1 - q * q) - A);
}

TBalloonLayout LayoutBalloon(int X, int Y, int TextWidth, int TextHeight, int ImageWidth, int ImageHeight,
                             const TRect& ClientRect, const THintStyle& Style)
{
    TBalloonLayout r;
    const int t = 2 * Style.TailSize;
    const int so = Style.ShadowOffset;
    const int iw = ImageWidth > 0 ? ImageWidth + 5 : 0;
    const int w = TextWidth + iw, h = TextHeight + 3;
    const int a = w / 2 + 1, b = h / 2 + 1;
    const int m = BalloonWidening(a, b, t);
    // With the default style (t 16, so 4) and 39 x 13 text without a picture: a 20, b 9, m 1, so
    // Width is 46 and Height is 54.
    r.Width = so + 2 * (a + m);
    r.Height = so + 2 * (b + t);
    r.TextRect = {so + m + iw, t + 2, r.Width - m, r.Height - t - so - 1};
    r.ImagePos = {so + m, (r.TextRect.Top + r.TextRect.Bottom - ImageHeight) / 2};
    const TPoint q1 = BalloonTailPoint(a + m, b + t, -0.7);
    const TPoint q2 = BalloonTailPoint(a + m, b + t, -0.2);
    // cx, cy is the centre of the ellipse in balloon coordinates, so the tail points from
    // BalloonTailPoint can be added to it.
    const int cx = so + m + a, cy = t + b;
    // When the balloon opens left, it is shifted by its whole width, its tip moves to the
    // top-right corner and the tail points are mirrored. q1 and q2 also swap places, because the
    // outline arc runs from P1 to P2.
    r.OpensLeft = ClientRect.Width() < X + 10 + r.Width;
    if (r.OpensLeft) {
        X -= r.Width;
        r.P1 = {cx + q2.X, cy - q2.Y};
        r.P2 = {cx + q1.X, cy - q1.Y};
        r.Tip = {r.Width - 1, 0};
    } else {
        r.P1 = {cx - q1.X, cy - q1.Y};
        r.P2 = {cx - q2.X, cy - q2.Y};
        r.Tip = {so + 5, 0};
    }
    // Every part above is relative to the balloon's top-left corner; from here on, all of them are
    // moved by the final X, Y.
    r.X = X;
    r.Y = Y;
    r.P1 = Moved(r.P1, X, Y);
    r.P2 = Moved(r.P2, X, Y);
    r.Tip = Moved(r.Tip, X, Y);
    r.TextRect = {r.TextRect.Left + X, r.TextRect.Top + Y, r.TextRect.Right + X, r.TextRect.Bottom + Y};
    r.ImagePos = Moved(r.ImagePos, X, Y);
    r.Ellipse = {X + so, Y, X + r.Width, Y + r.Height - so};
    return r;
}

void DrawQuickInfoBalloon(int X, int Y, const std::string& Hint, const TRect& ClientRect, TCanvas& Canvas)
{
    const THintStyle& style = HintStyle();
    Canvas.Font.Name = DefaultFontName();
    Canvas.Font.SetSize(8);
    Canvas.Font.Style = 0;
    const std::string text = GetShortHint(Hint);
    // The text is measured with lines broken to fit a third of the client width; DT_CALCRECT sets
    // the height for that wrapping.
    TRect measured{0, 0, ClientRect.Width() / 3, 0};
    DrawText(Canvas.GetHandle(), text, measured, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    const TBitmap* image = style.ShowImage ? &HintImage() : nullptr;
    const TBalloonLayout r = LayoutBalloon(X, Y, measured.Width(), measured.Height(), image ? image->GetWidth() : 0,
                                           image ? image->GetHeight() : 0, ClientRect, style);
    const int so = style.ShadowOffset;

    // The shadow comes first: with no pen and pmMask, the checkered brush only darkens an ellipse
    // and tail shifted down and to the left by the shadow offset, and the balloon then covers most
    // of it.
    Canvas.Pen.Style = psClear;
    Canvas.Pen.Mode = pmMask;
    Canvas.Brush.Bitmap = &ShadowPattern();
    Canvas.Ellipse(r.X, r.Y + so, r.X + r.Width - so, r.Y + r.Height);
    const TPoint shadowTail[3] = {Moved(r.Tip, -so, so), Moved(r.P1, -so, so), Moved(r.P2, -so, so)};
    Canvas.Polygon(shadowTail);
    Canvas.Brush.Bitmap = nullptr;

    Canvas.Pen.Mode = pmCopy;
    Canvas.Brush.Style = bsSolid;
    // GetNearestColor gives a colour the device shows solid, so the balloon's fill is not
    // dithered.
    Canvas.Brush.Color = GetNearestColor(Canvas.GetHandle(), clInfoBk);
    Canvas.Ellipse(r.Ellipse);
    Canvas.Font.Color = clInfoText;
    Canvas.Brush.Style = bsClear;
    TRect textRect = r.TextRect;
    DrawText(Canvas.GetHandle(), text, textRect, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
    // The tail is filled while the pen is still clear, so it paints over the ellipse where the two
    // meet. Only the tail's two sides and the arc outside the tail are outlined after that.
    Canvas.Brush.Style = bsSolid;
    const TPoint tail[3] = {r.Tip, r.P1, r.P2};
    Canvas.Polygon(tail);
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Width = 1;
    Canvas.Pen.Color = clInfoText;
    Canvas.MoveTo(r.P1.X, r.P1.Y);
    Canvas.LineTo(r.Tip.X, r.Tip.Y);
    Canvas.LineTo(r.P2.X, r.P2.Y);
    Canvas.Arc(r.Ellipse.Left, r.Ellipse.Top, r.Ellipse.Right, r.Ellipse.Bottom, r.P1.X, r.P1.Y, r.P2.X, r.P2.Y);
    if (image)
        Canvas.Draw(r.ImagePos.X, r.ImagePos.Y, *image);
}
