/*
 * Paints one image of an image list. The setters store a value and then either resize the box to
 * the list's images through AdjustSize or just repaint. Paint fills the background, then draws the
 * image at the corner or the centre.
 */
#include "controls/images/image_list_box.h"

#include "controls/windows/themed_parts.h"
#include "platform/forms/control_canvas.h"
#include "platform/drawing/image_list_glyphs.h"
#include "platform/drawing/themes.h"

#include <algorithm>

TImageListBox::TImageListBox(TComponent* owner) : TCustomControl(owner)
{
    SetBounds(0, 0, 32, 32);
}

void TImageListBox::SetAutoSize(bool value)
{
    if (value == BoxAutoSize)
        return;
    BoxAutoSize = value;
    AdjustSize();
}

void TImageListBox::SetCenter(bool value)
{
    if (value == BoxCenter)
        return;
    BoxCenter = value;
    // With AutoSize the box already matches the image, so centring moves nothing and no repaint is
    // needed.
    if (!BoxAutoSize)
        Invalidate();
}

void TImageListBox::SetImages(TCustomImageList* value)
{
    BoxImages = value;
    AdjustSize();
}

void TImageListBox::SetImageIndex(int value)
{
    value = std::max(value, -1);
    if (value == BoxImageIndex)
        return;
    BoxImageIndex = value;
    Invalidate();
}

void TImageListBox::SetDisableMode(TDisableDrawMode value)
{
    if (value == BoxDisableMode)
        return;
    BoxDisableMode = value;
    Invalidate();
}

void TImageListBox::SetEnabled(bool value)
{
    if (value == Enabled())
        return;
    // Paint draws the image according to Enabled, so the box is repainted.
    TCustomControl::SetEnabled(value);
    Invalidate();
}

void TImageListBox::AdjustSize()
{
    if (BoxAutoSize && BoxImages)
        SetBounds(Left(), Top(), BoxImages->GetWidth(), BoxImages->GetHeight());
    Invalidate();
}

void TImageListBox::Paint()
{
    TCanvas& canvas = *Canvas();
    const TRect client = ClientRect();
    if (ParentColor() && ThemesEnabled()) {
        DrawParentBackground(this, canvas, client);
    } else {
        canvas.Brush.Style = bsSolid;
        canvas.Brush.Color = Color();
        canvas.FillRect(client);
    }
    if (!BoxImages)
        return;
    int x = 0, y = 0;
    if (BoxCenter) {
        // A 32 x 32 box with 16 x 16 images puts the image at (8, 8); a box smaller than the
        // images gives negative offsets.
        x = (Width() - BoxImages->GetWidth()) / 2;
        y = (Height() - BoxImages->GetHeight()) / 2;
    }
    if (BoxDisableMode == ddmGray)
        BoxImages->Draw(canvas, x, y, BoxImageIndex, Enabled());
    else
        DrawImageListImage(&canvas, x, y, Enabled(), BoxImageIndex, BoxImages);
}
