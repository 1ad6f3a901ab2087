/*
 * Checks the flat menu drawing installed over Qt menus by rendering menus to images, saving them
 * in the picture folder and probing single pixels. The fixture switches to the classic colour
 * table with themes off and fills a 16 x 16 image list with one red square. It then builds a popup
 * of five items and copies it into a QMenu; each test picks the active action and grabs the
 * result. The themed test switches themes on and off itself, and the menu bar and own-bitmap tests
 * build their own menus on the same colours.
 */
#include "controls/colours/color_arithmetic.h"
#include "controls/windows/flat_menus.h"
#include "controls/windows/menu_colors.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/image_list.h"
#include "platform/drawing/system_colors.h"
#include "platform/drawing/themes.h"
#include "platform/forms/menus.h"
#include "platform/system/virtual_keys.h"
#include "tests/gui_application_environment.h"

#include "test_folders.h"

#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace {

// Converted to TColor so pixels compare directly with RGB values, cl constants and GetSysColor
// results.
TColor PixelAt(const QImage& image, int x, int y)
{
    return FromQColor(image.pixelColor(x, y));
}

// The first column, from Left on, in which row Y of the item differs from
// Background; -1 when none.
int FirstInk(const QImage& image, const QRect& item, int left, TColor background)
{
    // Columns are scanned left to right and each one top to bottom, so the result is the first
    // column holding any differing pixel, measured from the item's left; the item's rightmost
    // column is not scanned.
    for (int x = item.left() + left; x < item.right(); ++x)
        for (int y = item.top(); y <= item.bottom(); ++y)
            if (PixelAt(image, x, y) != background)
                return x - item.left();
    return -1;
}

// A popup menu with a 16 x 16 image list: an item with an image and a
// shortcut, a checked item without an image, a separator, a disabled item
// and a default item.
class FlatMenus : public testing::Test {
protected:
    void SetUp() override
    {
        SetSystemColorTable(ClassicSystemColors());
        SetThemesEnabled(false);
        InstallFlatMenus();
        TBitmap red;
        red.SetSize(16, 16);
        red.Canvas().Brush.Color = clRed;
        red.Canvas().FillRect({0, 0, 16, 16});
        // With clNone as the mask colour the whole square stays red, which the image probes rely
        // on.
        Images.AddMasked(red, clNone);
        Menu.Images = &Images;
        // Open and Default use image 0; the other items have index -1 and so no image.
        Open = AddItem("Открыть", 0);
        Open->SetShortCut(ShortCut('O', ssCtrl));
        Checked = AddItem("Показать сетку", -1);
        Checked->SetChecked(true);
        AddItem("-", -1);
        Disabled = AddItem("Печать", -1);
        Disabled->SetEnabled(false);
        Default = AddItem("Свойства", 0);
        Default->SetDefault(true);
        // Copies the items into the QMenu; it comes after every property is set so that the Qt
        // actions carry them.
        Menu.Items()->FillQtMenu(Popup);
    }
    // Only the colour table is reset here, which is why the themed test switches themes off again
    // itself.
    void TearDown() override { SetSystemColorTable(std::nullopt); }

    TMenuItem* AddItem(const std::string& caption, int image)
    {
        // Each item is created with the menu as its owner before it is added to the menu's items.
        auto* item = new TMenuItem(&Menu);
        item->SetCaption(caption);
        item->ImageIndex = image;
        Menu.Items()->Add(item);
        return item;
    }

    QImage Grab(const char* name)
    {
        // Sizing the popup first makes the grab cover all of its items.
        Popup.adjustSize();
        QImage image = Popup.grab().toImage();
        image.save(PicturePath(QString("flat_menu_%1.png").arg(name)));
        return image;
    }

    TCustomImageList Images{16, 16};
    TPopupMenu Menu{nullptr};
    QMenu Popup;
    TMenuItem* Open = nullptr;
    TMenuItem* Checked = nullptr;
    TMenuItem* Disabled = nullptr;
    TMenuItem* Default = nullptr;
};

TEST_F(FlatMenus, ClassicSelectedItemImageColumnAndCaption)
{
    Popup.setActiveAction(Open->QtAction());
    const QImage image = Grab("classic");
    const QRect open = Popup.actionGeometry(Open->QtAction());
    const QRect disabled = Popup.actionGeometry(Disabled->QtAction());
    // An item is the 16-pixel image plus 6.
    EXPECT_EQ(open.height(), 16 + 6);
    const int y = open.center().y();
    // The selection: light blue framed in dark blue over the whole item.
    EXPECT_EQ(PixelAt(image, open.left(), y), RGB(49, 105, 198));
    EXPECT_EQ(PixelAt(image, open.right(), y), RGB(49, 105, 198));
    EXPECT_EQ(PixelAt(image, open.right() - 3, y), RGB(198, 211, 239));
    EXPECT_EQ(PixelAt(image, open.left() + 1, y), RGB(198, 211, 239));
    // The image at (3, 3) inside the item.
    EXPECT_EQ(PixelAt(image, open.left() + 3, open.top() + 3), clRed);
    // The image spans 3 to 18, i.e. 3 + 16 - 1, in both directions.
    EXPECT_EQ(PixelAt(image, open.left() + 18, open.top() + 18), clRed);
    // An unselected item: the image column W + 7 wide, then the menu colour.
    const int dy = disabled.center().y();
    // Column 22 still belongs to the 16 + 7 = 23-pixel image column; column 23 no longer does.
    EXPECT_EQ(PixelAt(image, disabled.left() + 22, dy), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(PixelAt(image, disabled.left() + 23, dy), GetSysColor(COLOR_WINDOW));
    // The caption of an unselected enabled item starts at W + 15.
    const QRect checked = Popup.actionGeometry(Checked->QtAction());
    // Searching from column 23 skips the image column; the 2-pixel slack allows for where the
    // first glyph begins to ink.
    const int firstInk = FirstInk(image, checked, 23, GetSysColor(COLOR_WINDOW));
    EXPECT_GE(firstInk, 16 + 15);
    EXPECT_LE(firstInk, 16 + 15 + 2);
}

TEST_F(FlatMenus, ThemedSelectionMixesHighlightAndMenu)
{
    // Switched off again at the end, because the fixture's tear-down resets only the colour table.
    SetThemesEnabled(true);
    Popup.setActiveAction(Open->QtAction());
    const QImage image = Grab("themed");
    const QRect open = Popup.actionGeometry(Open->QtAction());
    const int y = open.center().y();
    EXPECT_EQ(PixelAt(image, open.left(), y), GetSysColor(COLOR_HIGHLIGHT));
    // Inside the frame the fill is MixColors of the highlight and menu colours with weights 1 and
    // 2.
    EXPECT_EQ(PixelAt(image, open.right() - 3, y), MixColors(clHighlight, clMenu, 1, 2));
    SetThemesEnabled(false);
}

TEST_F(FlatMenus, MenuBarItemsOnTheBarColour)
{
    TMainMenu mainMenu(nullptr);
    mainMenu.Images = &Images;
    auto* file = new TMenuItem(&mainMenu);
    file->SetCaption("Файл");
    mainMenu.Items()->Add(file);
    auto* sub = new TMenuItem(&mainMenu);
    sub->SetCaption("Выход");
    file->Add(sub);
    QMenuBar bar;
    mainMenu.Items()->FillQtMenu(bar);
    // At 200 wide the bar has room past its one item, so the probe at x 190 checks the bare bar
    // background.
    bar.resize(200, bar.sizeHint().height());
    const QImage image = bar.grab().toImage();
    image.save(PicturePath("flat_menu_bar.png"));
    const QRect item = bar.actionGeometry(file->QtAction());
    EXPECT_EQ(PixelAt(image, item.left() + 2, item.center().y()), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(PixelAt(image, 190, item.center().y()), GetSysColor(COLOR_BTNFACE));
}

// Runs without the fixture, so it sets and resets the classic colours itself; the menu has no
// image list and draws its items itself.
TEST(FlatMenusWithoutImages, OwnBitmapsMoveTheCaptionTo31)
{
    SetSystemColorTable(ClassicSystemColors());
    InstallFlatMenus();
    TPopupMenu menu(nullptr);
    menu.OwnerDraw = true;
    auto* plain = new TMenuItem(&menu);
    plain->SetCaption("Обычный");
    menu.Items()->Add(plain);
    auto* pictured = new TMenuItem(&menu);
    pictured->SetCaption("С картинкой");
    pictured->Bitmap().SetSize(8, 8);
    pictured->Bitmap().Canvas().Brush.Color = clBlue;
    pictured->Bitmap().Canvas().FillRect({0, 0, 8, 8});
    menu.Items()->Add(pictured);
    QMenu popup;
    menu.Items()->FillQtMenu(popup);
    popup.adjustSize();
    const QImage image = popup.grab().toImage();
    image.save(PicturePath("flat_menu_own_bitmap.png"));
    const TColor window = GetSysColor(COLOR_WINDOW);
    const QRect withBitmap = popup.actionGeometry(pictured->QtAction());
    // An 8 x 8 bitmap centred in the 16 x 16 box at (3, 3).
    EXPECT_EQ(PixelAt(image, withBitmap.left() + 7, withBitmap.top() + 7), clBlue);
    EXPECT_EQ(PixelAt(image, withBitmap.left() + 6, withBitmap.top() + 6), window);
    // The scan starts at 20, past the bitmap's last column, 14; the bitmap moves the caption to
    // about 31, while the plain item's caption starts at about 15.
    const int pictureCaption = FirstInk(image, withBitmap, 20, window);
    EXPECT_GE(pictureCaption, 31);
    EXPECT_LE(pictureCaption, 33);
    const int plainCaption = FirstInk(image, popup.actionGeometry(plain->QtAction()), 0, window);
    EXPECT_GE(plainCaption, 15);
    EXPECT_LE(plainCaption, 17);
    SetSystemColorTable(std::nullopt);
}

} // namespace
