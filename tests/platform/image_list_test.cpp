// Image lists: strips split into images, masks and key colours, changes to
// the list, the classic disabled look and shared images.

#include "gui_application_environment.h"
#include "pixel_art.h"

#include "platform/drawing/image_list.h"

#include <gtest/gtest.h>

namespace {

// A strip of Count 4 x 4 images: image i is filled with Colors[i] and has a
// white pixel at its top-left corner.
void MakeStrip(TBitmap& Strip, std::initializer_list<TColor> Colors)
{
    // Each colour adds one 4 pixel wide image to the strip.
    Strip.SetSize(4 * int(Colors.size()), 4);
    int x = 0;
    for (TColor c : Colors) {
        Strip.Canvas().Brush.Color = c;
        Strip.Canvas().FillRect(Rect(x, 0, x + 4, 4));
        // The white corner gives masks and key colours a visible pixel to hide.
        Strip.Canvas().SetPixels(x, 0, clWhite);
        x += 4;
    }
}

class ImageList : public testing::Test {
protected:
    void SetUp() override
    {
        Target.SetSize(8, 8);
        Target.Canvas().Brush.Color = clGray;
        // The gray fill shows wherever nothing is drawn.
        Target.Canvas().FillRect(Rect(0, 0, 8, 8));
    }
    TColor At(int X, int Y) { return PixelColor(Target.Image(), X, Y); }

    TCustomImageList List{4, 4};
    TBitmap Target;
};

TEST_F(ImageList, StripsSplitIntoImagesAndMasksHideTheirWhite)
{
    TBitmap strip, mask;
    MakeStrip(strip, {clRed, clBlue, clLime});
    mask.SetSize(12, 4);
    mask.Canvas().Brush.Color = clBlack;
    mask.Canvas().FillRect(Rect(0, 0, 12, 4));
    // White in the mask marks a transparent pixel, black an opaque one; strip x 5 is image 1's x
    // 1.
    mask.Canvas().SetPixels(5, 1, clWhite);  // image 1's pixel (1, 1) is transparent
    // Add returns the index of the first image it added.
    EXPECT_EQ(List.Add(strip, &mask), 0);
    EXPECT_EQ(List.Count(), 3);
    List.Draw(Target.Canvas(), 2, 2, 1);
    EXPECT_EQ(At(4, 4), clBlue);
    EXPECT_EQ(At(3, 3), clGray);
    // Image 1's white corner is black in the mask, so it is drawn at (2, 2).
    EXPECT_EQ(At(2, 2), clWhite);  // not masked: drawn
    EXPECT_EQ(At(6, 6), clGray);   // outside the image
}

TEST_F(ImageList, KeyColoursAreTransparent)
{
    TBitmap strip;
    MakeStrip(strip, {clRed, clBlue});
    EXPECT_EQ(List.AddMasked(strip, clWhite), 0);
    List.Draw(Target.Canvas(), 0, 0, 0);
    EXPECT_EQ(At(0, 0), clGray);
    EXPECT_EQ(At(1, 1), clRed);
    // clDefault takes the strip's bottom-left pixel (red) as the key.
    EXPECT_EQ(List.AddMasked(strip, clDefault), 2);
    // Index 2 because the list already holds images 0 and 1; the red key hides the red fill and
    // leaves the white corner.
    List.Draw(Target.Canvas(), 4, 4, 2);
    EXPECT_EQ(At(5, 5), clGray);
    EXPECT_EQ(At(4, 4), clWhite);
}

TEST_F(ImageList, ReplaceAndDeleteKeepTheOtherIndices)
{
    TBitmap strip, single;
    MakeStrip(strip, {clRed, clBlue, clLime});
    MakeStrip(single, {clYellow});
    List.Add(strip, nullptr);
    // Replace swaps only image 0; Delete(1) then removes blue, so lime moves to index 1.
    List.Replace(0, single, nullptr);
    List.Delete(1);
    EXPECT_EQ(List.Count(), 2);
    List.Draw(Target.Canvas(), 0, 0, 0);
    List.Draw(Target.Canvas(), 4, 4, 1);
    EXPECT_EQ(At(1, 1), clYellow);
    EXPECT_EQ(At(5, 5), clLime);
    // An index past the end throws, while Draw with such an index draws nothing.
    EXPECT_THROW(List.Delete(2), EListError);
    List.Draw(Target.Canvas(), 0, 4, 7);  // no such image: nothing
    EXPECT_EQ(At(1, 5), clGray);
}

TEST_F(ImageList, DisabledImagesShowTheirInkInHighlightAndShadow)
{
    TSystemColorTable table = ClassicSystemColors();
    // Distinct marker colours let the pixel art tell highlight from shadow.
    table[COLOR_BTNHIGHLIGHT] = RGB(2, 2, 2);
    table[COLOR_BTNSHADOW] = RGB(3, 3, 3);
    SetSystemColorTable(table);
    TBitmap strip;
    strip.SetSize(4, 4);
    strip.Canvas().Brush.Color = clWhite;
    strip.Canvas().FillRect(Rect(0, 0, 4, 4));
    strip.Canvas().SetPixels(1, 1, clRed);
    List.Add(strip, nullptr);
    // The last argument false draws the image disabled.
    List.Draw(Target.Canvas(), 0, 0, 0, false);
    // Restored right after drawing so later tests see the normal colours.
    SetSystemColorTable(std::nullopt);
    // White pixels are no ink: the background stays.
    EXPECT_EQ(PixelArt(Target.Image(), QRect(0, 0, 4, 4), {{clGray, 'g'}, {RGB(2, 2, 2), 'H'}, {RGB(3, 3, 3), 'S'}}),
              (TPixelArt{"gggg", "gSgg", "ggHg", "gggg"}));
}

TEST_F(ImageList, SharedImagesOutliveTheListThatShares)
{
    TBitmap strip;
    MakeStrip(strip, {clRed, clBlue});
    List.Add(strip, nullptr);
    {
        // The sharing list takes List's handle and reads the same images.
        TCustomImageList shared;
        shared.ShareImages = true;
        shared.SetHandle(List.GetHandle());
        EXPECT_EQ(shared.Count(), 2);
        EXPECT_EQ(shared.GetWidth(), 4);
    }
    // Destroying the sharing list leaves List's two images in place.
    EXPECT_EQ(List.Count(), 2);
    TBitmap image;
    List.GetBitmap(1, image);
    EXPECT_EQ(image.Canvas().GetPixels(2, 2), clBlue);
    // GetBitmap copies image 1, white corner included.
    EXPECT_EQ(image.Canvas().GetPixels(0, 0), clWhite);
}

TEST_F(ImageList, ChangesAreReported)
{
    int changes = 0;
    List.OnChange = [&] { ++changes; };
    TBitmap strip;
    MakeStrip(strip, {clRed});
    List.Add(strip, nullptr);
    List.Clear();
    List.SetSize(8, 8);
    // Add, Clear and SetSize each report one change.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(List.GetWidth(), 8);
}

}  // namespace
