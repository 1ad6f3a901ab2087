// Text on a canvas: the reference point is the top-left corner of the
// character cell unless the text alignment names another, the cell takes
// the brush colour unless the brush is clear.

#include "gui_application_environment.h"
#include "pixel_art.h"

#include "platform/drawing/bitmap.h"
#include "platform/drawing/fonts.h"
#include "platform/drawing/gdi_state.h"
#include "platform/drawing/system_colors.h"
#include "platform/text/utf32_text.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

class CanvasText : public testing::Test {
protected:
    void SetUp() override
    {
        Bitmap.SetSize(200, 80);
        Canvas.Font.Name = "Courier New";
        Canvas.Font.Height = -13;
        Canvas.Font.Color = clBlack;
        Canvas.Brush.Color = clWhite;
        Extent = Canvas.TextExtent("Wy");
        Ascent = QFontMetrics(Canvas.RequireFont().CurrentFont()).ascent();
    }
    QRect Ink() { return InkBounds(Bitmap.Image()); }
    // The rectangle of pixels in colour Color.
    QRect Area(TColor Color)
    {
        QRect r;
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 200; ++x)
                if (PixelColor(Bitmap.Image(), x, y) == Color)
                    r |= QRect(x, y, 1, 1);
        return r;
    }

    TBitmap Bitmap;
    TCanvas& Canvas = Bitmap.Canvas();
    TSize Extent;
    int Ascent = 0;
};

TEST_F(CanvasText, TextOutAnchorsTheTopLeftCornerAndMovesThePenPosition)
{
    EXPECT_EQ(Extent.cx, Canvas.TextWidth("Wy"));
    EXPECT_EQ(Extent.cy, Canvas.TextHeight("Wy"));
    Canvas.TextOut(20, 30, "Wy");
    const QRect ink = Ink();
    EXPECT_GE(ink.left(), 20);
    EXPECT_GE(ink.top(), 30);
    EXPECT_LT(ink.right(), 20 + Extent.cx);
    EXPECT_LT(ink.bottom(), 30 + Extent.cy);
    EXPECT_GT(ink.bottom(), 30 + Ascent - 1);  // "y" reaches below the baseline
    EXPECT_EQ(Canvas.GetPenPos(), Point(20 + Extent.cx, 30));
}

TEST_F(CanvasText, TheCellTakesTheBrushColourUnlessTheBrushIsClear)
{
    Canvas.Brush.Color = clAqua;
    Canvas.TextOut(10, 10, "Wy");
    EXPECT_EQ(Area(clAqua), QRect(10, 10, Extent.cx, Extent.cy));
    Canvas.Brush.Color = clWhite;
    Canvas.FillRect(Rect(0, 0, 200, 80));
    Canvas.Brush.Color = clAqua;
    Canvas.Brush.Style = bsClear;
    Canvas.TextOut(10, 10, "Wy");
    EXPECT_TRUE(Area(clAqua).isEmpty());
    const HDC dc = Canvas.GetHandle();
    Canvas.Brush.Style = bsSolid;
    Canvas.RequireBrush();
    SetBkMode(dc, TRANSPARENT);  // the context's own background mode
    DeviceContext(dc).TextOut(10, 40, "Wy");
    EXPECT_TRUE(Area(clAqua).isEmpty());
}

TEST_F(CanvasText, TextAlignmentMovesTheReferencePoint)
{
    struct TCase {
        unsigned Align;
        int Left;  // of the cell, for the reference point (100, 40)
        int Top;
    };
    const TCase cases[] = {
        {TA_LEFT | TA_TOP, 100, 40},
        {TA_RIGHT | TA_TOP, 100 - Extent.cx, 40},
        {TA_CENTER | TA_TOP, 100 - Extent.cx / 2, 40},
        {TA_LEFT | TA_BOTTOM, 100, 40 - Extent.cy},
        {TA_LEFT | TA_BASELINE, 100, 40 - Ascent},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Align);
        Canvas.Brush.Color = clWhite;
        Canvas.FillRect(Rect(0, 0, 200, 80));
        Canvas.Brush.Color = clAqua;
        SetTextAlign(Canvas.GetHandle(), c.Align);
        Canvas.TextOut(100, 40, "Wy");
        EXPECT_EQ(Area(clAqua), QRect(c.Left, c.Top, Extent.cx, Extent.cy));
    }
}

TEST_F(CanvasText, TextRectClipsToItsRectangleAndFillsIt)
{
    Canvas.Brush.Color = clAqua;
    Canvas.TextRect(Rect(10, 10, 30, 50), 15, 12, "WWWWWWWW");
    EXPECT_EQ(Ink(), QRect(10, 10, 20, 40));  // the filled rectangle
    EXPECT_LT(Ink().right(), 30);
}

// Characters drawn one by one inside their clip rectangle, in plain, italic,
// underlined and struck-out faces and a font change between them, give the
// pixels of the same characters drawn by a painter clipped to the rectangle;
// a clip cutting through a character cuts its glyph as the painter's does.
TEST_F(CanvasText, CharactersInsideOrAcrossTheirClipMatchThePainter)
{
    Canvas.Brush.Style = bsClear;
    const TFontStyles faces[] = {0, fsItalic, fsUnderline, fsStrikeOut, fsBold | fsItalic};
    const TRect clips[] = {Rect(5, 5, 195, 75), Rect(5, 5, 37, 21)};
    for (const TRect& clip : clips) {
        Bitmap.Canvas().Brush.Style = bsSolid;
        Bitmap.Canvas().FillRect(Rect(0, 0, 200, 80));
        QImage expected = Bitmap.Image().convertToFormat(QImage::Format_RGB32);
        QPainter painter(&expected);
        Canvas.Brush.Style = bsClear;
        int x = 10;
        int y = 8;
        for (const TFontStyles face : faces) {
            Canvas.Font.Style = face;
            Canvas.Font.Color = face & fsItalic ? clBlue : clBlack;
            const QFont font = ToQFont(Canvas.Font);
            for (const char* character : {"W", "f", "j", "\xd0\x96", "g"}) {
                Canvas.TextRect(clip, x, y, character);
                painter.save();
                painter.setClipRect(QRect(clip.Left, clip.Top, clip.Width(), clip.Height()));
                painter.setFont(font);
                painter.setPen(ToQColor(Canvas.Font.Color));
                painter.drawText(QPoint(x, y + QFontMetrics(font).ascent()), QString::fromUtf8(character));
                painter.restore();
                x += Canvas.TextWidth(character);
            }
            y += 12;
            x = 10 + y / 2;
        }
        painter.end();
        EXPECT_EQ(Bitmap.Image().convertToFormat(QImage::Format_RGB32), expected) << clip.Right;
    }
}

// A row of characters drawn in one call gives the pixels of the same
// characters drawn one by one with TextRect: overlapping glyphs,
// a character the font lacks, lined faces, a clip through the glyphs (deep
// enough to cut the ink of whichever fixed-pitch face is installed), other
// text alignments and an opaque brush.
TEST_F(CanvasText, CharacterRowsMatchCharactersDrawnOneByOne)
{
    const std::u32string text = U"Wfjf\u0416gy";
    struct TCase {
        std::u32string Text;
        TFontStyles Face;
        unsigned Align;
        TBrushStyle Brush;
        TRect Clip;
    };
    const TCase cases[] = {
        {text, 0, TA_LEFT | TA_TOP, bsClear, Rect(5, 5, 195, 75)},
        {text, fsItalic, TA_LEFT | TA_TOP, bsClear, Rect(5, 5, 195, 75)},
        {text, fsBold | fsItalic, TA_LEFT | TA_TOP, bsClear, Rect(31, 12, 60, 30)},
        {text + U"\u4E01", fsItalic, TA_LEFT | TA_TOP, bsClear, Rect(5, 5, 195, 75)},
        {text, fsUnderline, TA_LEFT | TA_TOP, bsClear, Rect(5, 5, 195, 75)},
        {text, fsStrikeOut | fsItalic, TA_LEFT | TA_TOP, bsClear, Rect(31, 12, 60, 30)},
        {text, fsItalic, TA_CENTER | TA_BASELINE, bsClear, Rect(5, 5, 195, 75)},
        {text, fsItalic, TA_RIGHT | TA_BOTTOM, bsClear, Rect(5, 5, 195, 75)},
        {text, 0, TA_LEFT | TA_TOP, bsSolid, Rect(20, 10, 90, 40)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(&c - cases));
        Canvas.Font.Style = c.Face;
        SetTextAlign(Canvas.GetHandle(), c.Align);
        std::vector<int> lefts;
        int x = 10;
        for (const int width : Canvas.CharacterWidths(c.Text)) {
            lefts.push_back(x);
            x += width - 2;  // neighbours overlap
        }
        const auto draw = [&](bool row) {
            Canvas.Brush.Style = bsSolid;
            Canvas.Brush.Color = clWhite;
            Canvas.FillRect(Rect(0, 0, 200, 80));
            Canvas.Brush.Color = clYellow;
            Canvas.Brush.Style = c.Brush;
            if (row) {
                Canvas.CharactersRect(c.Clip, lefts, 20, c.Text);
            } else {
                for (size_t i = 0; i < c.Text.size(); ++i)
                    Canvas.TextRect(c.Clip, lefts[i], 20, ToUtf8(c.Text.substr(i, 1)));
            }
            return Bitmap.Image().convertToFormat(QImage::Format_RGB32);
        };
        const QImage expected = draw(false);
        EXPECT_NE(InkBounds(expected), QRect());
        EXPECT_EQ(draw(true), expected);
    }
}

}  // namespace
