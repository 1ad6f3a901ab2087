// The classic look in a fixed table of system colours: edges, the focus
// rectangle and frame controls.

#include "gui_application_environment.h"
#include "pixel_art.h"

#include "platform/drawing/bitmap.h"
#include "platform/drawing/classic_look.h"

#include <gtest/gtest.h>

namespace {

// Each 3-D colour distinct, so that pictures name them by letter.
const std::map<TColor, char> Keys = {{RGB(1, 1, 1), 'L'}, {RGB(2, 2, 2), 'H'}, {RGB(3, 3, 3), 'S'},
                                     {RGB(4, 4, 4), 'D'}, {RGB(5, 5, 5), 'F'}, {RGB(6, 6, 6), 'W'},
                                     {RGB(7, 7, 7), 'T'}, {RGB(8, 8, 8), 'G'}, {RGB(9, 9, 9), 'B'}};

// Each 3-D system colour is replaced by its own grey, RGB(1,1,1) to RGB(9,9,9), so Keys can print
// pictures by letter; TearDown restores the default table.
class ClassicLook : public testing::Test {
protected:
    void SetUp() override
    {
        TSystemColorTable table = ClassicSystemColors();
        table[COLOR_3DLIGHT] = RGB(1, 1, 1);
        table[COLOR_BTNHIGHLIGHT] = RGB(2, 2, 2);
        table[COLOR_BTNSHADOW] = RGB(3, 3, 3);
        table[COLOR_3DDKSHADOW] = RGB(4, 4, 4);
        table[COLOR_BTNFACE] = RGB(5, 5, 5);
        table[COLOR_WINDOW] = RGB(6, 6, 6);
        table[COLOR_WINDOWTEXT] = RGB(7, 7, 7);
        table[COLOR_GRAYTEXT] = RGB(8, 8, 8);
        table[COLOR_BTNTEXT] = RGB(9, 9, 9);
        SetSystemColorTable(table);
        Bitmap.SetSize(16, 16);
    }
    void TearDown() override { SetSystemColorTable(std::nullopt); }

    TPixelArt Art(int Width, int Height) { return PixelArt(Bitmap.Image(), QRect(0, 0, Width, Height), Keys); }
    TColor At(int X, int Y) { return PixelColor(Bitmap.Image(), X, Y); }

    TBitmap Bitmap;
    HDC DC = 0;
};

TEST_F(ClassicLook, RaisedEdgeLightAboveDarkBelow)
{
    TRect r = Rect(0, 0, 6, 5);
    // Raised means outer light above and left, dark shadow below and right, inner highlight and
    // shadow, and button face in the middle. BF_ADJUST shrinks the rectangle by the two border
    // pixels on each side, from (0,0,6,5) to (2,2,4,3).
    EXPECT_TRUE(DrawEdge(Bitmap.Canvas().GetHandle(), r, EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST));
    EXPECT_EQ(Art(6, 5), (TPixelArt{"LLLLLD", "LHHHSD", "LHFFSD", "LSSSSD", "DDDDDD"}));
    EXPECT_EQ(r, Rect(2, 2, 4, 3));
}

TEST_F(ClassicLook, SunkenEdgeAndSingleSides)
{
    TRect r = Rect(0, 0, 4, 4);
    // Sunken reverses this: outer shadow and highlight, inner dark shadow and light.
    DrawEdge(Bitmap.Canvas().GetHandle(), r, EDGE_SUNKEN, BF_RECT);
    EXPECT_EQ(Art(4, 4), (TPixelArt{"SSSH", "SDLH", "SLLH", "HHHH"}));
    EXPECT_EQ(r, Rect(0, 0, 4, 4));  // not adjusted

    Bitmap.Canvas().FillRect(Rect(0, 0, 16, 16));
    r = Rect(0, 0, 4, 3);
    // Only the top row is drawn, and with BF_ADJUST the rectangle's top moves down by that one
    // row.
    DrawEdge(Bitmap.Canvas().GetHandle(), r, BDR_RAISEDOUTER, BF_TOP | BF_ADJUST);
    EXPECT_EQ(Art(4, 3), (TPixelArt{"LLLL", "....", "...."}));
    EXPECT_EQ(r, Rect(0, 1, 4, 3));
}

TEST_F(ClassicLook, FocusRectangleInvertsEveryOtherPixelAndASecondCallRestores)
{
    const HDC dc = Bitmap.Canvas().GetHandle();
    DrawFocusRect(dc, Rect(1, 1, 6, 5));
    // Pixel (x, y) of the frame is inverted when x + y is even.
    EXPECT_EQ(PixelArt(Bitmap.Image(), QRect(0, 0, 7, 6)),
              (TPixelArt{".......", ".#.#.#.", ".......", ".#...#.", "..#.#..", "......."}));
    // Drawing the same frame again inverts the same pixels back, leaving six white rows.
    DrawFocusRect(dc, Rect(1, 1, 6, 5));
    EXPECT_EQ(PixelArt(Bitmap.Image(), QRect(0, 0, 7, 6)), TPixelArt(6, "......."));
}

TEST_F(ClassicLook, CheckBoxesShowTheirMarkWhenChecked)
{
    TRect r = Rect(0, 0, 13, 13);
    const HDC dc = Bitmap.Canvas().GetHandle();
    DrawFrameControl(dc, r, DFC_BUTTON, DFCS_BUTTONCHECK);
    EXPECT_EQ(At(0, 0), RGB(3, 3, 3));    // button shadow outside
    EXPECT_EQ(At(1, 1), RGB(4, 4, 4));    // dark shadow inside it
    EXPECT_EQ(At(12, 12), RGB(2, 2, 2));  // highlight below right
    EXPECT_EQ(At(6, 6), RGB(6, 6, 6));    // window colour
    DrawFrameControl(dc, r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    EXPECT_EQ(At(6, 6), RGB(7, 7, 7));  // the mark in window text
    DrawFrameControl(dc, r, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE);
    EXPECT_EQ(At(6, 6), RGB(8, 8, 8));
    EXPECT_EQ(At(3, 3), RGB(5, 5, 5));  // inactive boxes are button face
}

TEST_F(ClassicLook, PushButtonsAndScrollArrows)
{
    const HDC dc = Bitmap.Canvas().GetHandle();
    TRect r = Rect(0, 0, 16, 16);
    // DFCS_ADJUSTRECT shrinks the rectangle past the two-pixel raised frame: (0,0,16,16) becomes
    // (2,2,14,14).
    DrawFrameControl(dc, r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_ADJUSTRECT);
    EXPECT_EQ(At(0, 0), RGB(1, 1, 1));
    EXPECT_EQ(At(15, 15), RGB(4, 4, 4));
    EXPECT_EQ(r, Rect(2, 2, 14, 14));
    r = Rect(0, 0, 16, 16);
    // Pushed buttons show the shadow at the outer corner instead of the light.
    DrawFrameControl(dc, r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
    EXPECT_EQ(At(0, 0), RGB(3, 3, 3));

    // Drawn over the same full 16 by 16 rectangle, which the pushed call left unadjusted.
    DrawFrameControl(dc, r, DFC_SCROLL, DFCS_SCROLLDOWN);
    // A seven-pixel arrow pointing down, its wide row on top.
    EXPECT_EQ(PixelArt(Bitmap.Image(), QRect(4, 6, 7, 4), Keys),
              (TPixelArt{"BBBBBBB", "FBBBBBF", "FFBBBFF", "FFFBFFF"}));
    DrawFrameControl(dc, r, DFC_SCROLL, DFCS_SCROLLDOWN | DFCS_INACTIVE);
    // An inactive arrow is grey text with a highlight one pixel down and to the right of it.
    EXPECT_EQ(At(7, 9), RGB(8, 8, 8));
    EXPECT_EQ(At(8, 10), RGB(2, 2, 2));
}

TEST_F(ClassicLook, MenuMarksAreBlackOnWhiteAndTheGripShowsLines)
{
    const HDC dc = Bitmap.Canvas().GetHandle();
    TRect r = Rect(0, 0, 13, 13);
    // The menu check mark is black on white even though the system table was replaced.
    EXPECT_TRUE(DrawFrameControl(dc, r, DFC_MENU, DFCS_MENUCHECK));
    EXPECT_EQ(At(0, 0), clWhite);
    EXPECT_EQ(At(6, 6), clBlack);
    r = Rect(0, 0, 16, 16);
    EXPECT_TRUE(DrawFrameControl(dc, r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP));
    // The grip's background is button face.
    EXPECT_EQ(At(0, 0), RGB(5, 5, 5));
    // From the corner: two shadow lines, then a highlight.
    EXPECT_EQ(At(15, 15), RGB(3, 3, 3));
    EXPECT_EQ(At(14, 15), RGB(3, 3, 3));
    EXPECT_EQ(At(13, 15), RGB(2, 2, 2));
    EXPECT_EQ(At(12, 15), RGB(5, 5, 5));
    // DFC_CAPTION makes the call report failure.
    EXPECT_FALSE(DrawFrameControl(dc, r, DFC_CAPTION, 0));
}

}  // namespace
