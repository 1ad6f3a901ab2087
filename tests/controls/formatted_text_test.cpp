// The markup: plain text of every code, the layout rules measured against
// the canvas's own character widths, alignment and the ellipsis compared
// between drawings, and the colours probed on a few pixels.

#include "gui_application_environment.h"
#include "test_folders.h"
#include "platform/pixel_art.h"

#include "controls/text/formatted_text.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/draw_text.h"
#include "platform/text/utf32_text.h"

#include <gtest/gtest.h>

namespace {

// One row of the plain-text table; OmitEscapedAmpersand decides whether an escaped ampersand is
// kept, as the two "$&x" rows show.
struct TPlainCase {
    const char* Text;
    bool OmitEscapedAmpersand;
    const char* Plain;
};

// Besides each code, the table covers the edge cases: rows with a short or invalid parameter, such
// as "$c12" and "$f7", give empty text, the unknown "$z" drops two characters, and a lone trailing
// "$" is dropped.
const TPlainCase PlainCases[] = {
    {"plain text", false, "plain text"},
    {"a$$b", false, "a$b"},
    {"$&x", false, "&x"},
    {"$&x", true, "x"},
    {"a$+bB$*bC", false, "aBC"},
    {"$+", false, ""},
    {"$-", false, "-"},
    {"$1$2$3", false, "123"},
    {"$<$=$>", false, "(=)"},
    {"$^x$_y$~z", false, "xyz"},
    {"$c00FF00green", false, "green"},
    {"$c12", false, ""},
    {"$dH", false, "dH"},
    {"$e", false, "..."},
    {"$f12$f14$f34$f18$f38$f58$f78", false, "½¼¾⅛⅜⅝⅞"},
    {"$f68", false, ""},
    {"$f7", false, ""},
    {"$g", false, "°"},
    {"$i1Alt$iw", false, "Alt"},
    {"$i", false, ""},
    {"$m", false, "*"},
    {"$n", false, "N"},
    {"$o", false, "Ом"},
    {"$p", false, "."},
    {"$r$t", false, "®©"},
    {"$s", false, "±"},
    {"$u0416", false, "Ж"},
    {"$u41", false, "A"},
    {"$x41", false, "A"},
    {"$x1F", false, ""},
    {"$xG1", false, ""},
    {"$x4G", false, "@"},
    {"$0$%$.x", false, "x"},
    {"$zq", false, "q"},
    {"abc$", false, "abc"},
};

TEST(FormattedTextPlain, EveryCodeOfThePlainTable)
{
    // The streamed text labels any failure with the source string.
    for (const TPlainCase& c : PlainCases)
        EXPECT_EQ(FormattedTextToPlain(c.Text, c.OmitEscapedAmpersand), c.Plain) << c.Text;
}

class FormattedTextLayout : public testing::Test {
protected:
    FormattedTextLayout()
    {
        // The classic table resolves clWindowText to black, which the colour tests look for; the
        // destructor clears the table again.
        TSystemColorTable table = ClassicSystemColors();
        SetSystemColorTable(table);
        image.SetPixelFormat(pf24bit);
        image.SetSize(200, 60);
        Clear(clWhite);
        // A negative height sets the character height, here 20 pixels.
        canvas().Font.Height = -20;
        canvas().Font.Style = fsBold;
        canvas().Font.Color = clWindowText;
    }
    ~FormattedTextLayout() override { SetSystemColorTable(std::nullopt); }

    TCanvas& canvas() { return image.Canvas(); }
    void Clear(TColor Color)
    {
        canvas().Brush.Style = bsSolid;
        canvas().Brush.Color = Color;
        canvas().FillRect(Rect(0, 0, 200, 60));
    }
    int W(const char* Text) { return canvas().TextWidth(Text); }
    // A line measured with the default 2-pixel top and bottom offsets is one pixel taller than the
    // text.
    int LineHeight() { return canvas().TextHeight("Gg") + 1; }
    TSize Measure(const std::string& Text, int Top = 2, int Bottom = 2)
    {
        return MeasureFormattedText(&canvas(), Text, true, nullptr, Top, Bottom);
    }
    void Draw(const std::string& Text, const TRect& R, TAlignment Alignment, bool Enabled = true,
              bool EndEllipsis = true)
    {
        DrawFormattedText(&canvas(), Text, R, nullptr, 2, 2, nullptr, true, Enabled, EndEllipsis, Alignment);
    }
    // Copied so that later drawing into the bitmap does not alter a picture already taken.
    QImage Shown() { return image.Image().copy(); }
    // Whether a pixel of Color lies in the columns [Left, Right).
    bool Holds(const QImage& Picture, TColor Color, int Left, int Right)
    {
        // Every row is searched, so only the column range matters.
        for (int y = 0; y < Picture.height(); ++y)
            for (int x = Left; x < Right; ++x)
                if (PixelColor(Picture, x, y) == Color)
                    return true;
        return false;
    }

    TBitmap image;
};

TEST_F(FormattedTextLayout, LinesRunsAndPixels)
{
    const int h = LineHeight();
    EXPECT_EQ(Measure(""), (TSize{0, 0}));
    // Each run is one pixel wider than its characters; a line is X end - X start + 1.
    EXPECT_EQ(Measure("ab"), (TSize{W("a") + W("b") + 2, h}));
    EXPECT_EQ(Measure("a$.b"), (TSize{W("a") + W("b") + 4, h}));
    EXPECT_EQ(Measure("$i1a$iwb"), (TSize{W("a") + W("b") + 3, h}));
    // The two \x01 characters add two pixels of height and no width.
    EXPECT_EQ(Measure("\x01\x01" "ab"), (TSize{W("a") + W("b") + 2, h + 2}));
    // A lone carriage return still makes one line, one pixel wide.
    EXPECT_EQ(Measure("\r"), (TSize{1, h}));
    // The trailing line break opens no third line, and the width is that of the widest line,
    // "abc", plus 2.
    EXPECT_EQ(Measure("ab\r\nabc\r\n"), (TSize{W("a") + W("b") + W("c") + 2, 2 * h}));
    // A bare line feed does not break the line.
    EXPECT_EQ(Measure("a\nb"), (TSize{W("a") + W("b") + 2, h}));
    // The height follows TextHeight + Top + Bottom - 3: with 2 and 2 that is the line height, and
    // with 3 and 4 it is TextHeight + 4.
    EXPECT_EQ(Measure("ab", 3, 4).cy, canvas().TextHeight("Gg") + 4);
    // A lone "$" at the end is dropped; an unknown code takes two characters.
    EXPECT_EQ(Measure("ab$"), Measure("ab"));
    EXPECT_EQ(Measure("a$zb"), Measure("ab"));
}

TEST_F(FormattedTextLayout, RightAndCentreAlignTheBlock)
{
    const std::string text = "Wide$i1x";
    const int width = Measure(text).cx;
    Draw(text, Rect(0, 0, 200, 30), taLeftJustify);
    const int left = InkBounds(Shown()).left();
    Clear(clWhite);
    Draw(text, Rect(0, 0, 200, 30), taRightJustify);
    // Right alignment shifts the ink by 200 - width - 1 and centring shifts it by 100 - width / 2,
    // both measured from the left-aligned ink.
    EXPECT_EQ(InkBounds(Shown()).left(), left + 200 - width - 1);
    Clear(clWhite);
    Draw(text, Rect(0, 0, 200, 30), taCenter);
    EXPECT_EQ(InkBounds(Shown()).left(), left + 100 - width / 2);
    // Never left of the rectangle.
    Clear(clWhite);
    // In a rectangle half the text's width the right-aligned shift would be negative, so the block
    // stays where left alignment puts it.
    Draw(text, Rect(0, 0, width / 2, 30), taRightJustify);
    EXPECT_EQ(InkBounds(Shown()).left(), left);
}

TEST_F(FormattedTextLayout, EllipsisOnlyForLeftAlignedTextThatDoesNotFit)
{
    const std::string text = "Too wide a caption";
    const TRect narrow = Rect(0, 0, 80, 30);
    auto drawn = [&](TAlignment alignment, bool ellipsis) {
        Clear(clWhite);
        Draw(text, narrow, alignment, true, ellipsis);
        return Shown();
    };
    const QImage left = drawn(taLeftJustify, true);
    EXPECT_NE(left, drawn(taLeftJustify, false));
    // The ink stays inside the 80-pixel rectangle.
    EXPECT_LE(InkBounds(left).right(), 79);
    // The ellipsis stands where the text stopped: after "Too" and its reserve.
    const int reserve = canvas().TextWidth(ToUtf8(U"\u2026")) + 10;
    // The bound reduces to 70 + W("W"), because the ellipsis width cancels out of 80 - (ellipsis +
    // 10) + ellipsis.
    EXPECT_LT(InkBounds(left).right(), 80 - reserve + canvas().TextWidth(ToUtf8(U"\u2026")) + W("W"));
    // Right-aligned and centred drawings ignore the ellipsis flag.
    EXPECT_EQ(drawn(taRightJustify, true), drawn(taRightJustify, false));
    EXPECT_EQ(drawn(taCenter, true), drawn(taCenter, false));
    // A caption that fits gets no ellipsis.
    Clear(clWhite);
    Draw("ab", narrow, taLeftJustify, true, true);
    const QImage fits = Shown();
    Clear(clWhite);
    Draw("ab", narrow, taLeftJustify, true, false);
    EXPECT_EQ(fits, Shown());
}

TEST_F(FormattedTextLayout, ColourCodes)
{
    Draw("$i1Alt$iw rest", Rect(0, 0, 200, 30), taLeftJustify);
    const QImage shown = Shown();
    // The "Alt" run spans its three characters plus its one extra pixel.
    const int alt = W("A") + W("l") + W("t") + 1;
    EXPECT_TRUE(Holds(shown, clNavy, 0, alt));
    EXPECT_FALSE(Holds(shown, clBlack, 0, alt));
    EXPECT_TRUE(Holds(shown, clBlack, alt, 200));
    EXPECT_FALSE(Holds(shown, clNavy, alt, 200));
    Clear(clWhite);
    Draw("$cFF0000Red$i4Maroon", Rect(0, 0, 200, 30), taLeftJustify);
    EXPECT_TRUE(Holds(Shown(), clRed, 0, 200));
    EXPECT_TRUE(Holds(Shown(), clMaroon, 0, 200));
    // Drawn over the previous picture without clearing; this drawing is only saved, scaled four
    // times, for viewing.
    Draw("\r\x01\x01S = 5 м$2, $dH $s0.5 $f12 $+bbold$*b $+iit$*i &Key a$^10$~b $e", Rect(0, 0, 200, 60),
         taLeftJustify);
    image.Image().scaled(800, 240).save(PicturePath("formatted_text_colours.png"));
}

TEST_F(FormattedTextLayout, DisabledTextIsEngravedWithoutColours)
{
    // A yellow background keeps the white and grey of the engraving apart from the background;
    // since neither navy nor black may appear, disabled text ignores both the colour codes and the
    // font colour.
    Clear(clYellow);
    Draw("$i1Alt$iw rest", Rect(0, 0, 200, 30), taLeftJustify, false);
    const QImage shown = Shown();
    EXPECT_TRUE(Holds(shown, clWhite, 0, 200));
    EXPECT_TRUE(Holds(shown, clGray, 0, 200));  // the classic button shadow
    EXPECT_FALSE(Holds(shown, clNavy, 0, 200));
    EXPECT_FALSE(Holds(shown, clBlack, 0, 200));
}

TEST_F(FormattedTextLayout, DrawTextReplacementMeasuresWithOffsetsOfOne)
{
    TRect r = Rect(5, 6, 5, 6);
    // DT_CALCRECT grows the empty rectangle at (5, 6) instead of drawing. Its width is the runs
    // plus 2 and its height TextHeight - 1, which matches TextHeight + Top + Bottom - 3 with
    // offsets of 1.
    FormattedDrawText(&canvas(), "ab", r, DT_CALCRECT);
    EXPECT_EQ(r, Rect(5, 6, 5 + W("a") + W("b") + 2, 6 + canvas().TextHeight("Gg") - 1));
}

}  // namespace
