// DrawText on the fixed-pitch face: positions and sizes in character cells
// of the measured width, shortened and broken lines compared with the
// same text put out plainly.

#include "gui_application_environment.h"
#include "pixel_art.h"

#include "platform/drawing/bitmap.h"
#include "platform/drawing/draw_text.h"

#include <gtest/gtest.h>

namespace {

// Draws with DrawText into Drawn and builds the expected picture in Expected with plain TextOut.
// Both are 400 x 120 in Courier New at Font.Height -13. W and H hold one character cell's width
// and height, measured once, so tests can give positions in cells and lines.
class DrawTextTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (TBitmap* b : {&Drawn, &Expected}) {
            b->SetSize(400, 120);
            b->Canvas().Font.Name = "Courier New";
            b->Canvas().Font.Height = -13;
            b->Canvas().Font.Color = clBlack;
        }
        W = Drawn.Canvas().TextWidth("M");
        H = Drawn.Canvas().TextHeight("M");
    }

    // Returns DrawText's result; the alignment cases show it is the bottom of the text, in pixels,
    // within the rectangle.
    int Draw(const std::string& Text, TRect R, unsigned Format)
    {
        return DrawText(Drawn.Canvas().GetHandle(), Text, R, Format);
    }
    // R is a copy, so DT_CALCRECT updates that copy and Measure returns it without touching the
    // caller's rectangle.
    TRect Measure(const std::string& Text, TRect R, unsigned Format)
    {
        DrawText(Drawn.Canvas().GetHandle(), Text, R, Format | DT_CALCRECT);
        return R;
    }
    QRect Ink() { return InkBounds(Drawn.Image()); }
    // Compares every pixel, so Drawn and Expected must be cleared alike before each comparison.
    bool SameAsExpected() { return Drawn.Image() == Expected.Image(); }

    TBitmap Drawn;
    TBitmap Expected;
    int W = 0;
    int H = 0;
};

TEST_F(DrawTextTest, TheFixedPitchFaceHasEqualCells)
{
    EXPECT_GT(W, 0);
    // Narrow and wide letters take the same width, which all the cell arithmetic below relies on.
    EXPECT_EQ(Drawn.Canvas().TextWidth("iMiMi"), 5 * W);
}

TEST_F(DrawTextTest, SingleLinesAlignInTheirRectangle)
{
    struct TCase {
        unsigned Format;
        int Left;  // cells
        int Top;   // lines
        int Result;
    };
    const TCase cases[] = {
        {DT_LEFT | DT_TOP, 0, 0, 1}, {DT_CENTER, 9, 0, 1},
        {DT_RIGHT, 18, 0, 1},        {DT_VCENTER, 0, 2, 3},  // (5 - 1) / 2 lines down; the result is the text's bottom
        {DT_BOTTOM, 0, 4, 5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Format);
        // Clears the previous case's ink with the canvas's brush.
        Drawn.Canvas().FillRect(Rect(0, 0, 400, 120));
        EXPECT_EQ(Draw("MM", Rect(0, 0, 20 * W, 5 * H), c.Format | DT_SINGLELINE), c.Result * H);
        const QRect ink = Ink();
        EXPECT_GE(ink.left(), c.Left * W);
        EXPECT_LT(ink.right(), (c.Left + 2) * W);
        EXPECT_GE(ink.top(), c.Top * H);
        EXPECT_LT(ink.bottom(), (c.Top + 1) * H);
    }
}

TEST_F(DrawTextTest, CalcRectMeasuresWithoutDrawing)
{
    // From an empty rectangle at (5, 7), DT_CALCRECT widens it to four cells and one line.
    EXPECT_EQ(Measure("abcd", Rect(5, 7, 5, 7), DT_SINGLELINE), Rect(5, 7, 5 + 4 * W, 7 + H));
    // Without DT_SINGLELINE each "\n" starts a line, and the longest line, "cdef", sets the width.
    EXPECT_EQ(Measure("ab\ncdef\ng", Rect(0, 0, 0, 0), 0), Rect(0, 0, 4 * W, 3 * H));
    // Broken between words: "aaa bbb" fits seven cells, six only "aaa".
    EXPECT_EQ(Measure("aaa bbb ccc", Rect(0, 0, 7 * W, 0), DT_WORDBREAK), Rect(0, 0, 7 * W, 2 * H));
    // With six cells only one word fits a line, so the width shrinks to 3 cells over three lines.
    EXPECT_EQ(Measure("aaa bbb ccc", Rect(0, 0, 6 * W, 0), DT_WORDBREAK), Rect(0, 0, 3 * W, 3 * H));
    // Measuring leaves no ink on the bitmap.
    EXPECT_TRUE(Ink().isEmpty());
}

TEST_F(DrawTextTest, WordBreakPutsWordsOnFollowingLines)
{
    Draw("aaa bbb ccc", Rect(0, 0, 7 * W, 5 * H), DT_WORDBREAK);
    Expected.Canvas().TextOut(0, 0, "aaa bbb");
    Expected.Canvas().TextOut(0, H, "ccc");
    EXPECT_TRUE(SameAsExpected());
}

TEST_F(DrawTextTest, EditControlBreaksLongWordsAndDropsAPartialLastLine)
{
    // Without DT_EDITCONTROL a word longer than the line stays whole and widens the rectangle to 8
    // cells. With it the word breaks into 3, 3 and 2 cells over three lines.
    EXPECT_EQ(Measure("abcdefgh", Rect(0, 0, 3 * W, 0), DT_WORDBREAK), Rect(0, 0, 8 * W, H));
    EXPECT_EQ(Measure("abcdefgh", Rect(0, 0, 3 * W, 0), DT_WORDBREAK | DT_EDITCONTROL), Rect(0, 0, 3 * W, 3 * H));
    Draw("abcdefgh", Rect(0, 0, 3 * W, 2 * H + H / 2), DT_WORDBREAK | DT_EDITCONTROL);
    // The rectangle is two and a half lines high, and the third line, which would be cut, is not
    // drawn at all.
    EXPECT_LT(Ink().bottom(), 2 * H);
}

TEST_F(DrawTextTest, EllipsesShortenToTheRectangle)
{
    // The shortened text fills exactly 6 cells: three letters and three dots.
    EXPECT_EQ(Measure("abcdefghij", Rect(0, 0, 6 * W, 0), DT_SINGLELINE | DT_END_ELLIPSIS).Right, 6 * W);
    Draw("abcdefghij", Rect(0, 0, 6 * W, H), DT_SINGLELINE | DT_END_ELLIPSIS);
    Expected.Canvas().TextOut(0, 0, "abc...");
    EXPECT_TRUE(SameAsExpected());

    // The part from the last separator stays; the rest is cut before it.
    Drawn.Canvas().FillRect(Rect(0, 0, 400, 120));
    Expected.Canvas().FillRect(Rect(0, 0, 400, 120));
    // The output is 14 cells: "/u..." takes 5 and "/file.txt" takes 9.
    Draw("/usr/share/long/file.txt", Rect(0, 0, 14 * W, H), DT_SINGLELINE | DT_PATH_ELLIPSIS);
    Expected.Canvas().TextOut(0, 0, "/u.../file.txt");
    EXPECT_TRUE(SameAsExpected());
}

TEST_F(DrawTextTest, PrefixesUnderlineTheirCharacter)
{
    // A doubled "&" draws a single "&".
    Draw("a&&b", Rect(0, 0, 10 * W, H), DT_SINGLELINE);
    Expected.Canvas().TextOut(0, 0, "a&b");
    EXPECT_TRUE(SameAsExpected());

    Drawn.Canvas().FillRect(Rect(0, 0, 400, 120));
    Expected.Canvas().FillRect(Rect(0, 0, 400, 120));
    // With DT_NOPREFIX every "&" is drawn as it stands.
    Draw("&&F&ile", Rect(0, 0, 10 * W, 2 * H), DT_SINGLELINE | DT_NOPREFIX);
    Expected.Canvas().TextOut(0, 0, "&&F&ile");
    EXPECT_TRUE(SameAsExpected());

    // "F&ile": "File" with a mark under the "i" only.
    Drawn.Canvas().FillRect(Rect(0, 0, 400, 120));
    Expected.Canvas().FillRect(Rect(0, 0, 400, 120));
    Draw("F&ile", Rect(0, 0, 10 * W, 2 * H), DT_SINGLELINE);
    Expected.Canvas().TextOut(0, 0, "File");
    const QImage drawn = Drawn.Image(), expected = Expected.Image();
    QRect differs;
    // Collects the box around every pixel that differs from plain "File". That box must be the
    // one-pixel-high mark within the second cell, under the "i".
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != expected.pixel(x, y))
                differs |= QRect(x, y, 1, 1);
    EXPECT_FALSE(differs.isEmpty());
    EXPECT_GE(differs.left(), W);
    EXPECT_LT(differs.right(), 2 * W);
    EXPECT_EQ(differs.height(), 1);
}

TEST_F(DrawTextTest, TabsExpandToEightCells)
{
    // A tab after the first cell moves on to cell 8, the next multiple of eight.
    Draw("a\tb", Rect(0, 0, 40 * W, H), DT_SINGLELINE | DT_EXPANDTABS);
    Expected.Canvas().TextOut(0, 0, "a");
    Expected.Canvas().TextOut(8 * W, 0, "b");
    EXPECT_TRUE(SameAsExpected());
}

TEST_F(DrawTextTest, TextIsClippedToTheRectangleUnlessNoClip)
{
    // Clipped, the ink ends within 2 cells. The second draw is not cleared first, so ink reaching
    // 5 cells can only come from the unclipped line.
    Draw("MMMMMM", Rect(0, 0, 2 * W, H), DT_SINGLELINE);
    EXPECT_LT(Ink().right(), 2 * W);
    Draw("MMMMMM", Rect(0, H, 2 * W, 2 * H), DT_SINGLELINE | DT_NOCLIP);
    EXPECT_GE(Ink().right(), 5 * W);
}

}  // namespace
