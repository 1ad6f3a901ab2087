// The image box: sized to its list, and a disabled image drawn in the
// list's grey look or faded.

#include "gui_application_environment.h"
#include "platform/pixel_art.h"

#include "controls/images/image_list_box.h"

#include <QWindow>

#include <gtest/gtest.h>

namespace {

class ImageListBox : public testing::Test {
protected:
    ImageListBox() : List(4, 4)
    {
        SetSystemColorTable(ClassicSystemColors());
        TBitmap strip;
        strip.SetPixelFormat(pf24bit);
        strip.SetSize(4, 4);
        strip.Canvas().SetPixels(1, 1, RGB(200, 100, 50));
        List.AddMasked(strip, clWhite);
        Box.SetColor(clWhite);
        Box.SetImages(&List);
        Box.show();
        for (int i = 0; i < 100 && !Box.windowHandle()->isExposed(); ++i)
            QCoreApplication::processEvents();
    }
    ~ImageListBox() override
    {
        Box.SetImages(nullptr);
        SetSystemColorTable(std::nullopt);
    }
    TColor Shown(int X, int Y)
    {
        Box.repaint();
        return PixelColor(Box.grab().toImage(), X, Y);
    }

    TCustomImageList List;
    TImageListBox Box{nullptr};
};

TEST_F(ImageListBox, SizedToTheList)
{
    EXPECT_EQ(Box.Width(), 4);
    EXPECT_EQ(Box.Height(), 4);
    Box.SetImageIndex(-7);
    EXPECT_EQ(Box.ImageIndex(), -1);
    Box.SetImageIndex(0);
    EXPECT_EQ(Shown(1, 1), RGB(200, 100, 50));
    Box.SetAutoSize(false);
    Box.SetBounds(0, 0, 10, 10);
    EXPECT_EQ(Shown(4, 4), RGB(200, 100, 50));  // centred: (10 - 4) div 2 = 3
}

TEST_F(ImageListBox, DisabledLooks)
{
    Box.SetEnabled(false);
    // The list's own look: the drawn pixel in the button shadow, its copy
    // one pixel lower right in the button highlight.
    EXPECT_EQ(Shown(1, 1), clGray);
    Box.SetDisableMode(ddmFade);
    // Premultiplied by 128/255 (100), blended at alpha 128/255 over white:
    // 100 * 128/255 + 255 * (1 - 64/255) = 50 + 191.
    EXPECT_EQ(GetRValue(Shown(1, 1)), 241);
    EXPECT_EQ(Shown(0, 0), clWhite);  // untouched pixels leave the background
}

}  // namespace
