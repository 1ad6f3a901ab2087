/*
 * Draws and measures owner-drawn menu items in a flat style, for menu bars and popups.
 * DrawFlatMenuItem fills the background, the image column and the selection frame, then draws the
 * separator or the glyph, the caption, the shortcut and the submenu arrow. MeasureFlatMenuItem
 * uses the same offsets (CaptionLeft, ShortCutGap, ShortCutRightMargin), so measured widths fit
 * what is drawn. InstallFlatMenus hands both to the platform, with the background colour of bars
 * and popups.
 */
#include "controls/windows/flat_menus.h"

#include "controls/text/formatted_text.h"
#include "controls/windows/menu_colors.h"
#include "platform/drawing/bitmap.h"
#include "platform/drawing/classic_look.h"
#include "platform/drawing/draw_text.h"
#include "platform/drawing/image_list.h"
#include "platform/drawing/system_colors.h"
#include "platform/drawing/system_metrics.h"
#include "platform/forms/menus.h"
#include "platform/system/shortcuts.h"

namespace {

// Room between the caption and the shortcut, and after the shortcut.
constexpr int ShortCutGap = 16;
constexpr int ShortCutRightMargin = 11;

// Null when the item belongs to no menu or the menu has no image list.
const TCustomImageList* ImagesOf(const TMenuItem& Item)
{
    const TMenu* menu = Item.GetParentMenu();
    return menu ? menu->Images : nullptr;
}

// Zero by default, which stands for a menu without images.
struct TImageSize {
    int Width = 0;
    int Height = 0;
};

TImageSize ImageSizeOf(const TMenuItem& Item)
{
    const TCustomImageList* images = ImagesOf(Item);
    return images ? TImageSize{images->GetWidth(), images->GetHeight()} : TImageSize{};
}

// The size of the box an item's own bitmap is drawn in.
constexpr int OwnBitmapSize = 16;

// Where a popup item's caption starts, from the item's left edge: past the
// image column, or past an own bitmap in a menu without images.
int CaptionLeft(const TMenuItem& Item)
{
    // With 16-pixel images the caption starts at 31. An own bitmap in a menu without images also
    // gives 31. Neither gives 15.
    if (!ImagesOf(Item) && Item.HasBitmap())
        return OwnBitmapSize + 15;
    return ImageSizeOf(Item).Width + 15;
}

std::string ShortCutTextOf(const TMenuItem& Item)
{
    const TShortCut key = Item.ShownShortCut();
    // A zero shortcut gives an empty text, which DrawCaptionText skips and the measuring leaves
    // out.
    return key ? ShortCutToText(key) : std::string();
}

// Draws Text into Rect (vertically centred, aligned by Format) in Color, or
// engraved when Disabled.
void DrawCaptionText(TCanvas& Canvas, const std::string& Text, const TRect& Rect, unsigned Format, TColor Color,
                     bool Disabled, bool Selected)
{
    if (Text.empty())
        return;
    // The text is measured first with DT_CALCRECT, then centred vertically. In a 20-pixel-high
    // rectangle, text 13 pixels high starts 3 pixels down, since (20 - 13) / 2 = 3 in integer
    // division.
    TRect measured = Rect;
    FormattedDrawText(&Canvas, Text, measured, Format | DT_CALCRECT);
    TRect r = Rect;
    r.Top = Rect.Top + (Rect.Height() - measured.Height()) / 2;
    r.Bottom = r.Top + measured.Height();
    Canvas.Brush.Style = bsClear;
    // An unselected disabled caption is drawn first in the highlight colour, one pixel down and
    // right, then in the shadow colour over it, which gives the engraved look.
    if (Disabled) {
        if (!Selected) {
            TRect shifted{r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1};
            Canvas.Font.Color = clBtnHighlight;
            FormattedDrawText(&Canvas, Text, shifted, Format);
        }
        const bool sameAsHighlight = ColorToRGB(clHighlight) == ColorToRGB(clBtnShadow);
        // A selected disabled caption has no highlight copy. It is drawn in the button highlight
        // colour when the system highlight and shadow colours are the same, and in the shadow
        // colour otherwise.
        Color = Selected && sameAsHighlight ? clBtnHighlight : clBtnShadow;
    }
    Canvas.Font.Color = Color;
    FormattedDrawText(&Canvas, Text, r, Format);
    // The brush is left solid again for the fills that follow.
    Canvas.Brush.Style = bsSolid;
}

void FillWith(TCanvas& Canvas, const TRect& Rect, TColor Color)
{
    Canvas.Brush.Style = bsSolid;
    Canvas.Brush.Color = Color;
    Canvas.FillRect(Rect);
}

// A rectangle filled with Fill inside a one-pixel frame in Frame.
void FramedBox(TCanvas& Canvas, const TRect& Rect, TColor Fill, TColor Frame)
{
    FillWith(Canvas, Rect, Fill);
    // FrameRect draws with the brush, so the frame colour goes into the brush after the fill.
    Canvas.Brush.Color = Frame;
    Canvas.FrameRect(Rect);
}

void DrawSeparator(TMenuItem& Item, TCanvas& Canvas, const TRect& Rect)
{
    const TImageSize image = ImageSizeOf(Item);
    // The line starts past the image column (image width + 15), or 8 pixels in without images. It
    // is 2 pixels high at the item's vertical middle.
    TRect line{Rect.Left + (ImagesOf(Item) ? image.Width + 15 : 8), Rect.Top + Rect.Height() / 2, Rect.Right,
               Rect.Top + Rect.Height() / 2 + 2};
    DrawEdge(Canvas.GetHandle(), line, EDGE_ETCHED, BF_TOP);
}

void DrawGlyph(TMenuItem& Item, TCanvas& Canvas, const TRect& Rect, TOwnerDrawState State)
{
    const TCustomImageList* images = ImagesOf(Item);
    // An image index outside the list counts as no image, and only then can the item's own bitmap
    // be used.
    const bool hasImage = images && Item.ImageIndex >= 0 && Item.ImageIndex < images->Count();
    const bool hasBitmap = !hasImage && Item.HasBitmap();
    const bool checked = State & odChecked;
    if (!hasImage && !hasBitmap && !checked)
        return;
    const TMenuColors& colors = MenuColors();
    const int markWidth = GetSystemMetrics(SM_CXMENUCHECK);
    const int markHeight = GetSystemMetrics(SM_CYMENUCHECK);
    // The box is 16 pixels square for a bitmap, the list's image size in a menu with images, and
    // the check mark's size otherwise. It sits 3 pixels in from the item's corner.
    const TImageSize size = hasBitmap ? TImageSize{OwnBitmapSize, OwnBitmapSize}
                            : images  ? ImageSizeOf(Item)
                                      : TImageSize{markWidth, markHeight};
    const TRect box{Rect.Left + 3, Rect.Top + 3, Rect.Left + 3 + size.Width, Rect.Top + 3 + size.Height};
    if (hasImage || hasBitmap) {
        if (checked) {
            // A checked image or bitmap gets a frame 2 pixels outside the box. It is filled with
            // the frame colour when selected and with the menu colour otherwise.
            const TRect grown{box.Left - 2, box.Top - 2, box.Right + 2, box.Bottom + 2};
            FramedBox(Canvas, grown, (State & odSelected) ? colors.SelectedFrameColor() : colors.MenuColor(),
                      colors.SelectedFrameColor());
        }
        if (hasImage) {
            // The last argument makes disabled items draw their image in the list's disabled
            // style.
            images->Draw(Canvas, box.Left, box.Top, Item.ImageIndex, !(State & odDisabled));
            return;
        }
        // Stretched into the box, or centred in it when smaller.
        TBitmap& bitmap = Item.Bitmap();
        const int w = bitmap.GetWidth(), h = bitmap.GetHeight();
        if (w <= box.Width() && h <= box.Height()) {
            // A 12 x 12 bitmap in a 16-pixel box is drawn at its own size, 2 pixels in from each
            // side.
            const int left = box.Left + (box.Width() - w) / 2, top = box.Top + (box.Height() - h) / 2;
            Canvas.StretchDraw({left, top, left + w, top + h}, bitmap);
        } else {
            Canvas.StretchDraw(box, bitmap);
        }
        return;
    }
    // With no image or bitmap, only a checked item gets here. The mark is centred in the box,
    // shifted 2 pixels right, and drawn as a bullet for radio items and a check otherwise.
    TRect mark{box.Left + (box.Width() - markWidth) / 2 + 2, box.Top + (box.Height() - markHeight) / 2, 0, 0};
    mark.Right = mark.Left + markWidth;
    mark.Bottom = mark.Top + markHeight;
    DrawFrameControl(Canvas.GetHandle(), mark, DFC_MENU,
                     (Item.RadioItem ? DFCS_MENUBULLET : DFCS_MENUCHECK) | DFCS_TRANSPARENT);
}

} // namespace

void DrawFlatMenuItem(TMenuItem& Item, TCanvas& Canvas, TRect Rect, TOwnerDrawState State, bool TopLevel)
{
    const TMenuColors& colors = MenuColors();
    const bool disabled = State & odDisabled;
    // Hot-lit bar items count as selected. A disabled item can be selected, but is never active,
    // so it keeps its normal text colour.
    const bool selected = State & (odSelected | odHotLight);
    const bool active = selected && !disabled;
    const TImageSize image = ImageSizeOf(Item);
    const bool withImages = ImagesOf(Item) != nullptr;

    TColor textColor = colors.MenuTextColor();
    if (active)
        textColor = colors.SelectedTextColor();
    else if (State & odInactive)
        textColor = colors.GrayTextColor();

    if (TopLevel) {
        FillWith(Canvas, Rect, colors.MenuBarColor());
        // Bar items are drawn from one pixel below their top.
        ++Rect.Top;
    } else if (withImages) {
        // In popups with images, the image column is image width + 7 pixels wide, and the item
        // background starts after it.
        FillWith(Canvas, {Rect.Left, Rect.Top, Rect.Left + image.Width + 7, Rect.Bottom}, colors.ImageColumnColor());
    }

    const TColor background = active ? colors.SelectedColor() : TopLevel ? colors.MenuBarColor() : colors.MenuColor();
    TRect backgroundRect = Rect;
    if (!TopLevel && withImages)
        backgroundRect.Left += image.Width + 7;
    FillWith(Canvas, backgroundRect, background);

    // Keyboard cues are always shown, so a selected disabled item is framed too.
    if (selected)
        FramedBox(Canvas, Rect, background, colors.SelectedFrameColor());

    // Separators get the background and, when selected, the frame, but no caption.
    if (Item.IsLine()) {
        DrawSeparator(Item, Canvas, Rect);
        return;
    }
    if (!TopLevel)
        DrawGlyph(Item, Canvas, Rect, State);

    Canvas.Font.Style = (State & odDefault) ? TFontStyles(fsBold) : TFontStyles(0);
    // Bar captions start 8 pixels in, which matches the 16 pixels added in MeasureFlatMenuItem.
    const int left = Rect.Left + (TopLevel ? 8 : CaptionLeft(Item));
    const TRect captionRect{left, Rect.Top, Rect.Right - 1, Rect.Bottom};
    DrawCaptionText(Canvas, Item.ShownCaption(), captionRect, DT_LEFT | DT_SINGLELINE | DT_EXPANDTABS, textColor,
                    disabled, selected);
    if (!TopLevel) {
        // The shortcut shares the caption's row, right-aligned and stopping ShortCutRightMargin
        // short of the edge.
        const TRect shortCutRect{left, Rect.Top, Rect.Right - ShortCutRightMargin, Rect.Bottom};
        DrawCaptionText(Canvas, ShortCutTextOf(Item), shortCutRect, DT_RIGHT | DT_SINGLELINE, textColor, disabled,
                        selected);
        if (Item.Count() > 0) {
            // The submenu arrow fills the right margin, 8 pixels high and centred vertically.
            TRect arrow{Rect.Right - ShortCutRightMargin, Rect.Top + (Rect.Height() - 8) / 2, Rect.Right - 3,
                        Rect.Top + (Rect.Height() - 8) / 2 + 8};
            DrawFrameControl(Canvas.GetHandle(), arrow, DFC_MENU, DFCS_MENUARROW | DFCS_TRANSPARENT);
        }
    }
}

void MeasureFlatMenuItem(TMenuItem& Item, TCanvas& Canvas, int& Width, int& Height, bool TopLevel)
{
    // Separators keep the width and height they are given.
    if (Item.IsLine())
        return;
    // Bold is set here too, so default items are measured as they are drawn.
    Canvas.Font.Style = Item.Default() ? TFontStyles(fsBold) : TFontStyles(0);
    TRect caption{0, 0, 0, 0};
    FormattedDrawText(&Canvas, Item.ShownCaption(), caption, DT_CALCRECT | DT_SINGLELINE | DT_EXPANDTABS);
    if (TopLevel) {
        Width = caption.Width() + 16;
        return;
    }
    // With 16-pixel images, a 60-pixel caption and a 40-pixel shortcut, the width is 31 + 60 + 11
    // + 16 + 40 = 158.
    int width = CaptionLeft(Item) + caption.Width() + ShortCutRightMargin;
    if (const std::string shortCut = ShortCutTextOf(Item); !shortCut.empty()) {
        TRect measured{0, 0, 0, 0};
        FormattedDrawText(&Canvas, shortCut, measured, DT_CALCRECT | DT_SINGLELINE);
        width += ShortCutGap + measured.Width();
    }
    Width = width;
    // Height is set only in menus with images: image height + 6. Otherwise the given height
    // stands.
    if (ImagesOf(Item))
        Height = ImageSizeOf(Item).Height + 6;
}

void InstallFlatMenus()
{
    TMenuItemDrawing drawing;
    drawing.DrawItem = DrawFlatMenuItem;
    drawing.MeasureItem = MeasureFlatMenuItem;
    // Bars and popups get separate background colours, as RGB values.
    drawing.BackgroundColor = [](TMenu&, bool menuBar) {
        return ColorToRGB(menuBar ? MenuColors().MenuBarColor() : MenuColors().MenuColor());
    };
    SetMenuItemDrawing(std::move(drawing));
}
